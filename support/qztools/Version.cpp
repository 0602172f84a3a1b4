/*
 * Keeps a version as three integers read from dotted text and orders versions part by part, major
 * first. The text constructor and text assignment both go through parse, which overwrites all
 * three parts, and toString writes them back as text.
 */
#include "Version.h"

#include <QStringList>

Version::Version() = default;

Version::Version(const Version &other) = default;

Version::Version(const QString &text)
{
    parse(text);
}

Version &Version::operator=(const Version &other) = default;

Version &Version::operator=(const QString &text)
{
    parse(text);
    return *this;
}

// Missing, empty or non-numeric parts read as 0; parts after the third are ignored.
void Version::parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    int *fields[] = {&major, &minor, &release};
    for (int i = 0; i < 3; ++i)
        *fields[i] = i < parts.size() ? parts.at(i).toInt() : 0;
}

QString Version::toString() const
{
    // Always writes three parts, so the text "2.1" comes back as "2.1.0".
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
}

bool Version::operator==(const Version &other) const
{
    return major == other.major && minor == other.minor && release == other.release;
}

bool Version::operator!=(const Version &other) const
{
    return !(*this == other);
}

bool Version::operator>(const Version &other) const
{
    // Parts compare as numbers, not text: 1.10.0 > 1.9.5 is decided at minor, because 10 > 9.
    // Release decides only when major and minor are equal.
    if (major != other.major)
        return major > other.major;
    if (minor != other.minor)
        return minor > other.minor;
    return release > other.release;
}

bool Version::operator>=(const Version &other) const
{
    // Built on == and >, so it agrees with them for every pair of versions.
    return *this == other || *this > other;
}
