#include "SQL92Objects.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMIndex.h"

SQL92Table::SQL92Table(const QPoint &point, PMModel *model, const char *name)
    : PMTableNormal(point, model, name)
{
}

SQL92Table::~SQL92Table() = default;

PMColumn *SQL92Table::getNewColumn()
{
    auto *column = new PMColumn(this, nullptr);
    column->setListViewItem(getFolderColumns()->MVCModel::getListViewItem());
    return column;
}

PMIndex *SQL92Table::getNewIndex()
{
    auto *index = new PMIndex(this, nullptr);
    index->setListViewItem(getFolderIndexs()->MVCModel::getListViewItem());
    return index;
}

SQL92Domain::SQL92Domain(PMModel *model, const char *name)
    : PMDomain(model, name)
{
}

SQL92Domain::~SQL92Domain() = default;

QString SQL92Domain::getSQLCreate(bool) { return QString(); }
QString SQL92Domain::getSQLDrop(bool) { return QString(); }
