// A three-part version number, major.minor.release, ordered part by part.
#ifndef QZTOOLS_VERSION_H
#define QZTOOLS_VERSION_H

#include <QString>

class Version
{
public:
    Version();
    Version(const Version &other);
    Version(const QString &text);

    Version &operator=(const Version &other);
    Version &operator=(const QString &text);

    QString toString() const;

    bool operator==(const Version &other) const;
    bool operator!=(const Version &other) const;
    bool operator>(const Version &other) const;
    bool operator>=(const Version &other) const;

    // Initialised in class: sys/sysmacros.h defines function-like macros
    // named major and minor, which a mem-initializer would expand.
    int major = 0;
    int minor = 0;
    int release = 0;

private:
    void parse(const QString &text);
};

#endif // QZTOOLS_VERSION_H
