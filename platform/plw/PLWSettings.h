#pragma once

#include <QBrush>
#include <QPen>
#include <QSettings>

// The program's settings (organisation and application of the running
// program). Pens and brushes are kept as entries below a key prefix:
//   <prefix>Line/Color, <prefix>Line/Style, <prefix>Line/Width
//   <prefix>Fill/Color, <prefix>Fill/Style
// with colours as "#rrggbb" (or "#aarrggbb") and styles by their stored names.
class PLWSettings : public QSettings
{
    Q_OBJECT

public:
    explicit PLWSettings(QObject *parent = nullptr);
    ~PLWSettings() override;

    // The pen or brush stored below the prefix; parts that are missing or
    // unreadable come from the default.
    QPen readLinePrefEntry(const QString &prefix, const QPen &defaultPen) const;
    QBrush readFillPrefEntry(const QString &prefix, const QBrush &defaultBrush) const;
    void writeEntry(const QString &prefix, const QPen &pen);
    void writeEntry(const QString &prefix, const QBrush &brush);

    QString readEntry(const QString &key, const QString &defaultValue = QString(),
                      bool *ok = nullptr) const;
    int readNumEntry(const QString &key, int defaultValue = 0, bool *ok = nullptr) const;
    bool readBoolEntry(const QString &key, bool defaultValue = false, bool *ok = nullptr) const;
    void writeEntry(const QString &key, const QString &value);
    void writeEntry(const QString &key, const char *value);
    void writeEntry(const QString &key, int value);
    void writeEntry(const QString &key, bool value);

    // The prefix with exactly one '/' at its end.
    static QString keyPrefix(const QString &prefix);
};
