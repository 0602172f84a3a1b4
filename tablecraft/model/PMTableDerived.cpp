/*
 * Draws a derived table as a table box with a rule under its header row, and makes inherit lines
 * end on the table itself. It finds its base tables by following each glue-sink handle to the
 * begin handle of a PMInherit line. Those bases give its inherited table names and dependencies. A
 * recursive walk collects column names from the normal tables it inherits from, directly or
 * through other derived tables.
 */
#include "PMTableDerived.h"

#include "DHandle.h"
#include "PMInherit.h"
#include "PMModel.h"
#include "PMTableNormal.h"

#include <QPainter>

PMTableDerived::PMTableDerived(const QPoint &point, PMModel *model, const char *name)
    : PMTableBase(point, model, name)
{
    cacheIcon(QStringLiteral("tableDerivedIcon"), QStringLiteral(":/TableDerived16x16.png"));
}

PMTableDerived::~PMTableDerived() = default;

QPixmap PMTableDerived::getIcon() const { return cachedIcon(QStringLiteral("tableDerivedIcon")); }

void PMTableDerived::doPaint(QPainter *painter)
{
    PMTableBase::doPaint(painter);
    if (!painter)
        return;
    const QRectF b = boundingRect();
    // The rule sits one row height (font height plus 2) below the box's top, plus 1. For a font
    // height of 14 and a top at 100 it lands at 117.
    const int y = int((painter->fontMetrics().height() + 2) + b.y() + 1);
    painter->setPen(getPen());
    painter->drawLine(int(b.x()), y, int(b.x() + b.width()), y);
}

MVCModel *PMTableDerived::getProxyUses(const MVCModel *line)
{
    if (line && line->inherits("PMInherit"))
        return this;
    return PMTableBase::getProxyUses(line);
}

QList<PMTableBase *> PMTableDerived::getBaseTables() const
{
    QList<PMTableBase *> out;
    for (DHandle *sink : getHandles()) {
        if (sink->getHandleConnectType() != DHandle::GlueSink)
            continue;
        // Only a glued end that is an inherit line's Begin handle counts. An unglued sink or a
        // line of another kind is skipped.
        DHandle *end = sink->getGluedTo();
        DObject *owner = end && end->getHandleType() == DHandle::Begin ? end->getParent() : nullptr;
        if (!owner || !owner->inherits("PMInherit"))
            continue;
        if (PMTableBase *base = static_cast<PMInherit *>(owner)->getTableBase())
            out.append(base);
    }
    return out;
}

QStringList PMTableDerived::getInheritedTableNames()
{
    QStringList out;
    for (PMTableBase *base : getBaseTables()) {
        // Bases without a name are left out, and a name that repeats is listed once.
        if (!base->getName().isEmpty() && !out.contains(base->getName()))
            out.append(base->getName());
    }
    return out;
}

void PMTableDerived::inherited(int filter, QStringList *out, QSet<const PMTableDerived *> *seen) const
{
    // The seen set holds only the current path, since the entry is removed on return. So a cycle
    // is cut, but a base reached along two paths adds its columns each time.
    seen->insert(this);
    for (PMTableBase *base : getBaseTables()) {
        if (auto *derived = qobject_cast<PMTableDerived *>(base)) {
            // A table already on the walk contributes nothing again.
            if (!seen->contains(derived))
                derived->inherited(filter, out, seen);
        } else if (base->inherits("PMTableNormal")) {
            // Bases of any kind other than derived or normal add nothing.
            out->append(base->getColumnNames(filter));
        }
    }
    seen->remove(this);
}

QStringList PMTableDerived::getInheritedColumnNames(QStringList list)
{
    QSet<const PMTableDerived *> seen;
    inherited(0, &list, &seen);
    return list;
}

QStringList PMTableDerived::getInheritedPrimaryColumnNames(QStringList list)
{
    QSet<const PMTableDerived *> seen;
    inherited(KeyPrimary, &list, &seen);
    return list;
}

QStringList PMTableDerived::getInheritedForeignColumnNames(QStringList list)
{
    QSet<const PMTableDerived *> seen;
    inherited(KeyForeign, &list, &seen);
    return list;
}

QTreeWidgetItem *PMTableDerived::getDependencies(QTreeWidgetItem *parent)
{
    QTreeWidgetItem *item = PMTableBase::getDependencies(parent);
    if (!item)
        return nullptr;
    // A base already on the path answers null itself.
    for (PMTableBase *base : getBaseTables())
        base->getDependencies(item);
    return item;
}
