#pragma once
// Coordinates and sizes read from files, pastes and property sheets are kept
// within +/-limit before any integer arithmetic is done on them.

#include <QDomElement>
#include <QString>

namespace DCoordinates {

constexpr double limit = 1e7;

// v within +/-limit; a value beyond it is pulled to the limit, one that is
// not finite becomes fallback, both with a warning naming what.
double bounded(double v, const QString &what, double fallback = 0.0);
// The same, rounded.
int boundedInt(double v, const QString &what, int fallback = 0);
// The number in e's attribute name, bounded; missing when there is no such
// attribute, 0 when it is no finite number.
double attribute(const QDomElement &e, const QString &name, double missing = 0.0);
int attributeInt(const QDomElement &e, const QString &name, int missing = 0);

} // namespace DCoordinates
