#include "SQL92Objects.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMModel.h"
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

SQL92Procedure::SQL92Procedure(PMModel *model, const char *name)
    : PMProcedure(model, name)
{
}

SQL92Procedure::~SQL92Procedure() = default;

QString SQL92Procedure::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    return getDef() + QLatin1Char('\n');
}

QString SQL92Procedure::getSQLDrop(bool)
{
    if (getIsCreateSQLDropManual())
        return getCreateSQLDropManual();
    return QStringLiteral("DROP PROCEDURE ") + PMSqlNames::of(getModel()).qualified(getName()) + QStringLiteral(";\n");
}

SQL92Sequence::SQL92Sequence(PMModel *model, const char *name)
    : PMSequence(model, name)
{
}

SQL92Sequence::~SQL92Sequence() = default;

QString SQL92Sequence::getSQLCreate(bool)
{
    return QStringLiteral("CREATE SEQUENCE ") + PMSqlNames::of(getModel()).qualified(getName()) + QStringLiteral(";\n");
}

QString SQL92Sequence::getSQLDrop(bool)
{
    return QStringLiteral("DROP SEQUENCE ") + PMSqlNames::of(getModel()).qualified(getName()) + QStringLiteral(";\n");
}
