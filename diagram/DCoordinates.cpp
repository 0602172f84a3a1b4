/*
 * Reads numbers from DOM attributes and clamps them to plus or minus limit, logging each replaced
 * value; the int forms round the bounded double with qRound.
 */
#include "DCoordinates.h"

#include "DFLog.h"

#include <QtMath>

#include <cmath>

namespace DCoordinates {

double bounded(double v, const QString &what, double fallback)
{
    if (!qIsFinite(v)) {
        docframe::logWarning(QStringLiteral("%1 is not a finite number; %2 is taken").arg(what).arg(fallback));
        return fallback;
    }
    if (std::fabs(v) <= limit)
        return v;
    // For example 3e7 becomes 1e7 and -3e7 becomes -1e7.
    const double kept = v < 0 ? -limit : limit;
    docframe::logWarning(QStringLiteral("%1 %2 is out of range; %3 is taken").arg(what).arg(v).arg(kept));
    return kept;
}

int boundedInt(double v, const QString &what, int fallback)
{
    return qRound(bounded(v, what, fallback));
}

double attribute(const QDomElement &e, const QString &name, double missing)
{
    if (!e.hasAttribute(name))
        return missing;
    bool ok = false;
    const double v = e.attribute(name).toDouble(&ok);
    // A missing attribute returns missing without bounding it; an unparsable one returns 0 with no
    // warning. Only a parsed value is bounded, named by its tag and attribute.
    return ok ? bounded(v, e.tagName() + QLatin1Char(' ') + name) : 0.0;
}

int attributeInt(const QDomElement &e, const QString &name, int missing)
{
    return qRound(attribute(e, name, missing));
}

} // namespace DCoordinates
