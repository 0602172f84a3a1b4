// The generic reverse loaders of a table: its columns, indexes and primary
// key from the ODBC catalogue of the connection's driver, through the row
// shapes' builders.

#include "PMTableBase.h"

#include "Logger.h"
#include "PMCatalogRows.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QSqlDatabase>

namespace {
const QSqlDriver *tableReverseDriver(QTConnection *connection)
{
    if (!connection)
        return nullptr;
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    return db.isValid() ? db.driver() : nullptr;
}

// False, logged, when the catalogue call failed.
bool tableReverseRead(PMModel *model, const QSqlError &error, const char *what, const QString &table)
{
    if (error.type() == QSqlError::NoError)
        return true;
    if (model)
        model->log()->warning(QStringLiteral("The %1 of %2 could not be read: %3")
                                  .arg(QLatin1String(what), table, error.text()));
    return false;
}
} // namespace

bool PMTableBase::doLoad(QTConnection *connection, const QString &filter)
{
    PMModel *model = getModel();
    const PMCatalogName name = model ? model->getCatalogName(filter) : PMCatalogName::parse(filter);
    setName(name.boxName());
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    bool ok = doLoadColumns(connection, name.catalog, name.schema, name.name);
    if (ok)
        ok = doLoadIndexs(connection, name.catalog, name.schema, name.name);
    if (ok)
        ok = doLoadPrimaryKeys(connection, name.catalog, name.schema, name.name);
    if (ok)
        ok = doLoadCheckConstraints(connection, name.catalog, name.schema, name.name);
    return ok;
}

bool PMTableBase::doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                                const QString &table)
{
    QList<sqlext::CatalogField> fields;
    PMModel *model = getModel();
    if (!model || !model->takeReverseColumns(connection, catalog, schema, table, &fields)) {
        const QSqlDriver *driver = tableReverseDriver(connection);
        if (!driver)
            return false;
        QSqlError error;
        fields = sqlext::catalogRecord(driver, catalog, schema, table, QString(), &error);
        if (!tableReverseRead(model, error, "columns", table))
            return false;
    }
    for (const sqlext::CatalogField &field : std::as_const(fields)) {
        PMColumnRow row;
        row.name = field.name();
        row.type = field.dataType().trimmed();
        row.mandatory = field.requiredStatus() == QSqlField::Required;
        row.comment = field.comment();
        pmrows::column(this, row, [&field](PMColumn *column, const PMColumnRow &) {
            column->setLength(QString::number(field.length()));
            if (field.precision() != -1)
                column->setScale(QString::number(field.precision()));
            column->setDataType(field.dataType().trimmed());
        });
    }
    return true;
}

bool PMTableBase::doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                               const QString &table)
{
    const QSqlDriver *driver = tableReverseDriver(connection);
    if (!driver)
        return false;
    QSqlError error;
    const QList<sqlext::CatalogIndex> indexes = sqlext::catalogIndexes(driver, catalog, schema, table, &error);
    if (!tableReverseRead(getModel(), error, "indexes", table))
        return false;
    pmrows::IndexBuilder builder(this);
    for (const sqlext::CatalogIndex &entry : indexes) {
        if (entry.name().isEmpty())
            continue;
        PMIndexColumnRow row;
        row.index = row.name = entry.name();
        row.unique = entry.isUnique();
        builder.add(row);
        for (int i = 0; i < entry.count(); ++i) {
            row.column = entry.fieldName(i);
            row.order = entry.isDescending(i) ? QStringLiteral("DESC") : QStringLiteral("ASC");
            builder.add(row);
        }
    }
    return true;
}

bool PMTableBase::doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                                    const QString &table)
{
    const QSqlDriver *driver = tableReverseDriver(connection);
    if (!driver)
        return false;
    // The parts go apart: a name holding "." is not split again.
    QSqlError error;
    const QSqlIndex primary = sqlext::primaryIndex(driver, catalog, schema, table, &error);
    if (!tableReverseRead(getModel(), error, "primary key", table))
        return false;
    // No primary key is no failure.
    if (primary.count() == 0)
        return true;
    const QString keyName = primary.name().isEmpty() ? getName() + QStringLiteral("_pk") : primary.name();
    QList<PMKeyColumnRow> rows;
    for (int i = 0; i < primary.count(); ++i)
        rows.append({keyName, primary.fieldName(i), true});
    pmrows::keys(this, rows);
    return true;
}

bool PMTableBase::doLoadCheckConstraints(QTConnection *, const QString &, const QString &, const QString &)
{
    return true;
}
