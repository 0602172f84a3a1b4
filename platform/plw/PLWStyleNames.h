#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

// The names under which pen and brush styles are stored in settings and
// document files, in both directions. An unknown name reads as a solid pen or
// as no brush; a style without a name (custom dashes, gradients, textures) is
// written as "Solid" (pen) or "none" (brush).
class PLWStyleNames
{
public:
    static const char *penStyleName(Qt::PenStyle style);
    static Qt::PenStyle penStyle(const QString &name);
    static const char *brushStyleName(Qt::BrushStyle style);
    static Qt::BrushStyle brushStyle(const QString &name);

    // All names in chooser order.
    static QStringList penStyleNames();
    static QStringList brushStyleNames();
};
