#pragma once
// PMTableDerived: a table that inherits the columns of other tables through
// inheritance lines (PMInherit: Begin end glued here, End end on the base
// table). The relation is read from the diagram each time; the walks stop
// at a table they have already passed, so a cycle of lines ends. Each
// plug-in that has inheritance derives its class from it.

#include "PMTableBase.h"

#include <QSet>

class Q_DECL_EXPORT PMTableDerived : public PMTableBase
{
    Q_OBJECT

public:
    PMTableDerived(const QPoint &point, PMModel *model, const char *name);
    ~PMTableDerived() override;

    using PMTableBase::doPaint;

    QPixmap getIcon() const override;
    // The base's box with a second line under the title.
    void doPaint(QPainter *painter) override;
    MVCModel *getProxyUses(const MVCModel *line) override;
    // The base's item, with the items of the base tables under it.
    QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent) override;
    // Its own page: the tables it inherits from, the inherited columns by
    // name and its own columns' rows (no column details, no indexes).
    QString getExportDescription(MVCExportHTML *html, bool print) override;

    // The direct base tables of the inheritance lines that leave this
    // table, in handle order, each once; bases without a name are left out.
    QStringList getInheritedTableNames() override;
    // list followed by the names the table inherits: all columns of a
    // normal base, what a derived base inherits itself (not its own
    // columns); not made unique.
    virtual QStringList getInheritedColumnNames(QStringList list);
    virtual QStringList getInheritedPrimaryColumnNames(QStringList list);
    virtual QStringList getInheritedForeignColumnNames(QStringList list);

    // The base tables of the lines that leave this table, in handle order.
    QList<PMTableBase *> getBaseTables() const;

private:
    void inherited(int filter, QStringList *out, QSet<const PMTableDerived *> *seen) const;
};
