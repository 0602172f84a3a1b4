#pragma once
// The attribute forms shared by the diagram's root element and every
// shape's element: the font, text colour, alignment, text flags, line and
// fill of a model, and the number forms that read back exactly.

#include <QDomElement>
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QString>

class MVCModel;

namespace DShapeFormat {

// "FontFamily" ... "FillStyle" of model, written into / read from e (each
// attribute read only when present; a number that does not parse is 0).
void writeFormat(QDomElement *e, const MVCModel *model);
void readFormat(const QDomElement &e, MVCModel *model);

// Applies the font attributes of e that are present, named (in this order)
// family, point size, bold, italic, underline, strike-out.
void readFont(const QDomElement &e, const char *const names[6], QFont *font);

// 1 when the font is heavier than normal (the file's bold flag).
int boldFlag(const QFont &font);
// "1" / "true" and "0" / "false"; false for anything else (*value kept).
bool readBool(const QString &text, bool *value);
// Shortest text that reads back as the same double.
QString number(double value);

// The formats of new shapes kept in the settings under
// "/Plinthwork/DDiagram/Defaults/"; what is not stored comes from fallback.
struct StoredDefaults
{
    QFont font;
    QPen fontPen;
    QPen line;
    QBrush fill;
    int textFlags = 0;
    int textField = 2;
};
StoredDefaults storedDefaults(const MVCModel *fallback);

} // namespace DShapeFormat
