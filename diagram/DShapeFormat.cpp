/*
 * Reads and writes a model's text and drawing format as element attributes, and builds the formats
 * of new shapes from settings. writeFormat writes every attribute. readFormat starts from the
 * model's current font, pens and brush and changes only what is present and valid. storedDefaults
 * does the same against the settings store, with fixed fallback colours and styles.
 */
#include "DShapeFormat.h"

#include "MVCModel.h"
#include "PLWSettings.h"
#include "PLWStyleNames.h"

#include <QColor>
#include <QLocale>

namespace DShapeFormat {

namespace {
// found stays false unless the attribute exists and names a valid QColor. In that case out is left
// untouched, so callers test found rather than the colour.
void readColor(const QDomElement &e, const char *name, QColor *out, bool *found)
{
    *found = false;
    const QString key = QLatin1String(name);
    if (!e.hasAttribute(key))
        return;
    const QColor c(e.attribute(key));
    if (!c.isValid())
        return;
    *out = c;
    *found = true;
}
} // namespace

// Index 1 is applied only when above 0. The flags treat any non-zero number as true, so "2" means
// bold, while text that is not a number reads as 0, which is false.
void readFont(const QDomElement &e, const char *const names[6], QFont *f)
{
    auto has = [&](int i) { return e.hasAttribute(QLatin1String(names[i])); };
    auto number = [&](int i) { return e.attribute(QLatin1String(names[i])).toInt(); };
    if (has(0))
        f->setFamily(e.attribute(QLatin1String(names[0])));
    if (has(1) && number(1) > 0)
        f->setPointSize(number(1));
    // Only Bold or Normal is set, so any weight in between is lost on reading.
    if (has(2))
        f->setWeight(number(2) != 0 ? QFont::Bold : QFont::Normal);
    if (has(3))
        f->setItalic(number(3) != 0);
    if (has(4))
        f->setUnderline(number(4) != 0);
    if (has(5))
        f->setStrikeOut(number(5) != 0);
}

// Any weight above Normal counts, so DemiBold also gives 1.
int boldFlag(const QFont &font) { return font.weight() > QFont::Normal ? 1 : 0; }

bool readBool(const QString &text, bool *value)
{
    // Surrounding spaces are trimmed and the words match in any case, so " TRUE " is true. "yes"
    // returns false and leaves *value unchanged.
    const QString t = text.trimmed();
    if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        *value = true;
        return true;
    }
    if (t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        *value = false;
        return true;
    }
    return false;
}

// Examples: 12.5 gives "12.5" and 100 gives "100".
QString number(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

void writeFormat(QDomElement *e, const MVCModel *model)
{
    const QFont f = model->getFont();
    e->setAttribute(QStringLiteral("FontFamily"), f.family());
    e->setAttribute(QStringLiteral("FontPointSize"), f.pointSize());
    e->setAttribute(QStringLiteral("FontBold"), boldFlag(f));
    // Taken from style(), so an oblique font is also written as italic.
    e->setAttribute(QStringLiteral("FontItalic"), f.style() != QFont::StyleNormal ? 1 : 0);
    e->setAttribute(QStringLiteral("FontUnderline"), f.underline() ? 1 : 0);
    e->setAttribute(QStringLiteral("FontStrikeOut"), f.strikeOut() ? 1 : 0);
    // name() writes #rrggbb, so any alpha is not stored.
    e->setAttribute(QStringLiteral("FontColor"), model->getPenFont().color().name());
    e->setAttribute(QStringLiteral("Align"), model->getAlign());
    e->setAttribute(QStringLiteral("TextFlag"), model->getTextFlag());
    const QPen pen = model->getPen();
    e->setAttribute(QStringLiteral("LineColor"), pen.color().name());
    e->setAttribute(QStringLiteral("LineStyle"), QLatin1String(PLWStyleNames::penStyleName(pen.style())));
    e->setAttribute(QStringLiteral("LineWidth"), pen.width());
    const QBrush brush = model->getBrush();
    e->setAttribute(QStringLiteral("FillColor"), brush.color().name());
    e->setAttribute(QStringLiteral("FillStyle"), QLatin1String(PLWStyleNames::brushStyleName(brush.style())));
}

void readFormat(const QDomElement &e, MVCModel *model)
{
    static const char *const fontNames[6] = {"FontFamily", "FontPointSize", "FontBold",
                                             "FontItalic", "FontUnderline", "FontStrikeOut"};
    QFont f = model->getFont();
    readFont(e, fontNames, &f);
    model->setFont(f);

    bool found = false;
    QColor c;
    // readColor resets found on every call, so c and found are reused for all three colours.
    readColor(e, "FontColor", &c, &found);
    if (found) {
        QPen p = model->getPenFont();
        p.setColor(c);
        model->setPenFont(p);
    }
    // Align and TextFlag values that do not parse set 0.
    if (e.hasAttribute(QStringLiteral("Align")))
        model->setAlign(e.attribute(QStringLiteral("Align")).toInt());
    if (e.hasAttribute(QStringLiteral("TextFlag")))
        model->setTextFlag(e.attribute(QStringLiteral("TextFlag")).toInt());

    QPen pen = model->getPen();
    readColor(e, "LineColor", &c, &found);
    if (found)
        pen.setColor(c);
    if (e.hasAttribute(QStringLiteral("LineStyle")))
        pen.setStyle(PLWStyleNames::penStyle(e.attribute(QStringLiteral("LineStyle"))));
    if (e.hasAttribute(QStringLiteral("LineWidth")))
        pen.setWidth(qMax(0, e.attribute(QStringLiteral("LineWidth")).toInt()));
    model->setPen(pen);

    QBrush brush = model->getBrush();
    readColor(e, "FillColor", &c, &found);
    if (found)
        brush.setColor(c);
    if (e.hasAttribute(QStringLiteral("FillStyle")))
        brush.setStyle(PLWStyleNames::brushStyle(e.attribute(QStringLiteral("FillStyle"))));
    model->setBrush(brush);
}

StoredDefaults storedDefaults(const MVCModel *fallback)
{
    PLWSettings settings;
    const QString root = QStringLiteral("/Plinthwork/DDiagram/Defaults/");
    StoredDefaults out;
    QFont f = fallback->getFont();
    f.setFamily(settings.readEntry(root + QStringLiteral("Font/Family"), f.family()));
    const int size = settings.readNumEntry(root + QStringLiteral("Font/PointSize"), f.pointSize());
    // A stored size of 0 or below is ignored, and the fallback's size is kept.
    if (size > 0)
        f.setPointSize(size);
    // Bold, italic, underline and strike-out default to false, whatever the fallback's font has.
    f.setWeight(settings.readBoolEntry(root + QStringLiteral("Font/Bold"), false) ? QFont::Bold : QFont::Normal);
    f.setItalic(settings.readBoolEntry(root + QStringLiteral("Font/Italic"), false));
    f.setUnderline(settings.readBoolEntry(root + QStringLiteral("Font/Underline"), false));
    f.setStrikeOut(settings.readBoolEntry(root + QStringLiteral("Font/StrikeOut"), false));
    out.font = f;

    // A stored colour that is not valid falls back to the named default, so "nonsense" under
    // Line/Color gives black.
    auto color = [&](const QString &key, const char *defaultName) {
        const QColor c(settings.readEntry(root + key, QLatin1String(defaultName)));
        return c.isValid() ? c : QColor(QLatin1String(defaultName));
    };
    out.fontPen = fallback->getPenFont();
    out.fontPen.setColor(color(QStringLiteral("Font/Color"), "black"));

    out.line = fallback->getPen();
    out.line.setColor(color(QStringLiteral("Line/Color"), "black"));
    out.line.setStyle(PLWStyleNames::penStyle(settings.readEntry(root + QStringLiteral("Line/Style"), QStringLiteral("Solid"))));
    out.line.setWidth(qMax(0, settings.readNumEntry(root + QStringLiteral("Line/Width"), 1)));

    out.fill = fallback->getBrush();
    out.fill.setColor(color(QStringLiteral("Fill/Color"), "white"));
    out.fill.setStyle(PLWStyleNames::brushStyle(settings.readEntry(root + QStringLiteral("Fill/Style"), QStringLiteral("none"))));

    // Wordwrap on gives 0x1000 and off gives 0x100; Truncate false adds 0x200, so both off gives
    // 0x300.
    out.textFlags = settings.readBoolEntry(root + QStringLiteral("Text/Wordwrap"), true) ? 0x1000 : 0x100;
    if (!settings.readBoolEntry(root + QStringLiteral("Text/Truncate"), true))
        out.textFlags |= 0x200;
    out.textField = settings.readNumEntry(root + QStringLiteral("Text/Field"), 2);
    return out;
}

} // namespace DShapeFormat
