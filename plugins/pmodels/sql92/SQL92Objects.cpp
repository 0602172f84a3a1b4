#include "SQL92Objects.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMSqlNames.h"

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

SQL92TableDerived::SQL92TableDerived(const QPoint &point, PMModel *model, const char *name)
    : PMTableDerived(point, model, name)
{
}

SQL92TableDerived::~SQL92TableDerived() = default;

PMColumn *SQL92TableDerived::getNewColumn()
{
    auto *column = new PMColumn(this, nullptr);
    column->setListViewItem(getFolderColumns()->MVCModel::getListViewItem());
    return column;
}

PMIndex *SQL92TableDerived::getNewIndex()
{
    auto *index = new PMIndex(this, nullptr);
    index->setListViewItem(getFolderIndexs()->MVCModel::getListViewItem());
    return index;
}

SQL92View::SQL92View(const QPoint &point, PMModel *model, const char *name)
    : PMView(point, model, name)
{
}

SQL92View::~SQL92View() = default;

QString SQL92View::getSQLCreate(bool)
{
    QString body = getDef().trimmed();
    if (!body.endsWith(QLatin1Char(';')))
        body += QLatin1Char(';');
    return QStringLiteral("CREATE VIEW ") + PMSqlNames::of(getModel()).qualified(getName()) + QStringLiteral(" AS ")
           + body;
}

QString SQL92View::getSQLDrop(bool)
{
    return QStringLiteral("DROP VIEW ") + PMSqlNames::of(getModel()).qualified(getName()) + QLatin1Char(';');
}
