/*
 * Translates Qt pen and brush styles to the names stored in settings and document files, and back,
 * using two constant tables that are searched linearly. Lookups by style return a name from the
 * table. Lookups by name first trim the text, then compare it without regard to case. Either
 * direction falls back to a fixed default when nothing matches. The order of each table is also
 * the order of the name lists handed to choosers.
 */
#include "PLWStyleNames.h"

#include <iterator>

namespace {

struct PenName
{
    Qt::PenStyle style;
    const char *name;
};

struct BrushName
{
    Qt::BrushStyle style;
    const char *name;
};

// Order here is the chooser order returned by penStyleNames(). Each style appears once, so the
// first match in a scan is the only match.
constexpr PenName penNames[] = {
    {Qt::NoPen, "None"},          {Qt::SolidLine, "Solid"},    {Qt::DashLine, "Dash"},
    {Qt::DotLine, "Dot"},         {Qt::DashDotLine, "DashDot"}, {Qt::DashDotDotLine, "DashDotDot"},
};

constexpr BrushName brushNames[] = {
    {Qt::NoBrush, "none"},          {Qt::SolidPattern, "Solid"},
    {Qt::Dense1Pattern, "Dense1"},  {Qt::Dense2Pattern, "Dense2"},
    {Qt::Dense3Pattern, "Dense3"},  {Qt::Dense4Pattern, "Dense4"},
    {Qt::Dense5Pattern, "Dense5"},  {Qt::Dense6Pattern, "Dense6"},
    {Qt::Dense7Pattern, "Dense7"},  {Qt::HorPattern, "Horizontal"},
    {Qt::VerPattern, "Vertical"},   {Qt::CrossPattern, "Cross"},
    {Qt::BDiagPattern, "BDiag"},    {Qt::FDiagPattern, "FDiag"},
    {Qt::DiagCrossPattern, "DiagCross"},
};

} // namespace

const char *PLWStyleNames::penStyleName(Qt::PenStyle style)
{
    for (const PenName &p : penNames)
        if (p.style == style)
            return p.name;
    // Reached for styles not in the table, such as Qt::CustomDashLine, so a custom dash is written
    // out as a plain solid line.
    return "Solid";
}

Qt::PenStyle PLWStyleNames::penStyle(const QString &name)
{
    // Trimming plus case-insensitive comparison means " dashdot " reads as Qt::DashDotLine and
    // "NONE" reads as Qt::NoPen.
    const QString trimmed = name.trimmed();
    for (const PenName &p : penNames)
        if (trimmed.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return p.style;
    // An empty or unknown name reads as a solid pen, matching the fallback of penStyleName().
    return Qt::SolidLine;
}

const char *PLWStyleNames::brushStyleName(Qt::BrushStyle style)
{
    for (const BrushName &b : brushNames)
        if (b.style == style)
            return b.name;
    // Gradient and texture brushes have no entry here, so they are written as "none".
    return "none";
}

Qt::BrushStyle PLWStyleNames::brushStyle(const QString &name)
{
    const QString trimmed = name.trimmed();
    for (const BrushName &b : brushNames)
        if (trimmed.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return b.style;
    // An empty or unknown name, including one that was written for a gradient, reads back as no
    // brush.
    return Qt::NoBrush;
}

QStringList PLWStyleNames::penStyleNames()
{
    QStringList names;
    for (const PenName &p : penNames)
        names << QLatin1String(p.name);
    return names;
}

QStringList PLWStyleNames::brushStyleNames()
{
    QStringList names;
    for (const BrushName &b : brushNames)
        names << QLatin1String(b.name);
    return names;
}
