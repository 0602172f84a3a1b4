/*
 * Reads and writes the program's settings and stores each pen or brush as several entries under a
 * prefix that keyPrefix normalises. Colours are written as hex names and read back through
 * QColor::fromString; pen and brush styles go through PLWStyleNames in both directions. Each read
 * falls back to the default one part at a time, so a bad colour keeps the default colour while a
 * stored style still applies. The plain read helpers report through ok whether the stored value
 * was usable.
 */
#include "PLWSettings.h"

#include "PLWStyleNames.h"

#include <QColor>

namespace {

QColor readColor(const QSettings &settings, const QString &key, const QColor &fallback)
{
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return fallback;
    // A stored text that is not a colour name gives an invalid QColor, and the fallback is used
    // instead.
    const QColor color = QColor::fromString(stored.toString().trimmed());
    return color.isValid() ? color : fallback;
}

QString colorName(const QColor &color)
{
    // Opaque colours are written as #rrggbb and the others as #aarrggbb, so alpha survives a round
    // trip.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

} // namespace

PLWSettings::PLWSettings(QObject *parent) : QSettings(parent) {}

PLWSettings::~PLWSettings() = default;

QString PLWSettings::keyPrefix(const QString &prefix)
{
    QString p = prefix;
    // "Graph//" and "Graph" both become "Graph/", and an empty prefix becomes "/".
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p + QLatin1Char('/');
}

QPen PLWSettings::readLinePrefEntry(const QString &prefix, const QPen &defaultPen) const
{
    const QString base = keyPrefix(prefix) + QStringLiteral("Line/");
    QPen pen = defaultPen;
    pen.setColor(readColor(*this, base + QStringLiteral("Color"), defaultPen.color()));
    const QVariant style = value(base + QStringLiteral("Style"));
    if (style.isValid())
        pen.setStyle(PLWStyleNames::penStyle(style.toString()));
    bool ok = false;
    const int width = value(base + QStringLiteral("Width")).toInt(&ok);
    // A width outside 0 to 1000, or a stored text that is not a number, leaves the default width.
    if (ok && width >= 0 && width <= 1000)
        pen.setWidth(width);
    return pen;
}

QBrush PLWSettings::readFillPrefEntry(const QString &prefix, const QBrush &defaultBrush) const
{
    const QString base = keyPrefix(prefix) + QStringLiteral("Fill/");
    QBrush brush = defaultBrush;
    brush.setColor(readColor(*this, base + QStringLiteral("Color"), defaultBrush.color()));
    const QVariant style = value(base + QStringLiteral("Style"));
    if (style.isValid())
        brush.setStyle(PLWStyleNames::brushStyle(style.toString()));
    return brush;
}

void PLWSettings::writeEntry(const QString &prefix, const QPen &pen)
{
    const QString base = keyPrefix(prefix) + QStringLiteral("Line/");
    setValue(base + QStringLiteral("Color"), colorName(pen.color()));
    setValue(base + QStringLiteral("Style"), QString::fromLatin1(PLWStyleNames::penStyleName(pen.style())));
    setValue(base + QStringLiteral("Width"), pen.width());
}

void PLWSettings::writeEntry(const QString &prefix, const QBrush &brush)
{
    const QString base = keyPrefix(prefix) + QStringLiteral("Fill/");
    setValue(base + QStringLiteral("Color"), colorName(brush.color()));
    setValue(base + QStringLiteral("Style"),
             QString::fromLatin1(PLWStyleNames::brushStyleName(brush.style())));
}

QString PLWSettings::readEntry(const QString &key, const QString &defaultValue, bool *ok) const
{
    const QVariant stored = value(key);
    if (ok)
        *ok = stored.isValid();
    return stored.isValid() ? stored.toString() : defaultValue;
}

int PLWSettings::readNumEntry(const QString &key, int defaultValue, bool *ok) const
{
    bool converted = false;
    const QVariant stored = value(key);
    // ok is true only when the stored value converts to an int, so "abc" gives the default and
    // false.
    const int number = stored.isValid() ? stored.toInt(&converted) : 0;
    if (ok)
        *ok = converted;
    return converted ? number : defaultValue;
}

bool PLWSettings::readBoolEntry(const QString &key, bool defaultValue, bool *ok) const
{
    const QVariant stored = value(key);
    // ok first reports whether the key exists; it is cleared below when the text is not a known
    // boolean.
    if (ok)
        *ok = stored.isValid();
    if (!stored.isValid())
        return defaultValue;
    const QString text = stored.toString().trimmed().toLower();
    // Case and surrounding spaces are ignored, so " TRUE " reads as true; any other text, such as
    // "yes", gives the default.
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    if (ok)
        *ok = false;
    return defaultValue;
}

void PLWSettings::writeEntry(const QString &key, const QString &value)
{
    setValue(key, value);
}

void PLWSettings::writeEntry(const QString &key, const char *value)
{
    // This overload keeps a string literal from going to the bool overload, because converting a
    // pointer to bool would win over building a QString.
    setValue(key, QString::fromUtf8(value));
}

void PLWSettings::writeEntry(const QString &key, int value)
{
    setValue(key, value);
}

void PLWSettings::writeEntry(const QString &key, bool value)
{
    setValue(key, value);
}
