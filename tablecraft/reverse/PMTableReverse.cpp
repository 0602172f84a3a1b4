// The generic reverse loaders of a table: its columns, indexes and primary
// key from the ODBC catalogue of the connection's driver, through the row
// shapes' builders.

#include "PMTableBase.h"

#include "Logger.h"
#include "PMCatalogQuery.h"
#include "PMCatalogRows.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QHash>
#include <QSqlDatabase>

namespace {

// SQLite's driver gives a column's declared type without its arguments
// and a text default without its quotes; the file's own catalogue has both
// as they were written.
const PMCatalogStatement sqliteColumns{"sqliteColumns", "SELECT name, type, dflt_value FROM pragma_table_info(?)"};

// A column's type and default as SQLite's own catalogue holds them; sqliteDeclared keys these by
// column name.
struct DeclaredColumn {
    QString type;
    QString defaultValue;
};

QHash<QString, DeclaredColumn> sqliteDeclared(QTConnection *connection, const QString &table)
{
    QHash<QString, DeclaredColumn> out;
    if (!connection || !connection->getRDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return out;
    PMCatalogQuery q(connection);
    if (!q.run(&sqliteColumns, {table}))
        return out;
    while (q.next())
        out.insert(q.text(0), {q.text(1).trimmed(), q.text(2)});
    return out;
}

// Each loader returns false when this gives null, which happens with no connection or an invalid
// database.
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
    // Any error type other than NoError counts as a failed read. The warning goes out only when
    // there is a model, but false is returned either way.
    if (error.type() == QSqlError::NoError)
        return true;
    if (model)
        model->log()->warning(QStringLiteral("The %1 of %2 could not be read: %3")
                                  .arg(QLatin1String(what), table, error.text()));
    return false;
}
} // namespace

// The table's name comes from filter, parsed by the model when there is one. Columns, indexes, the
// primary key and check constraints are then loaded in that order. The first loader to return
// false stops the rest, and that false is the result.
bool PMTableBase::doLoad(QTConnection *connection, const QString &filter)
{
    PMModel *model = getModel();
    const PMCatalogName name = model ? model->getCatalogName(filter) : PMCatalogName::parse(filter);
    setName(name.boxName());
    // Keeps the current top-left corner of the bounding rectangle and sets the size to 50 by 50.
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
    // The model may hand over columns it has already read. Only when it has none, or there is no
    // model, is the driver's catalogue asked.
    if (!model || !model->takeReverseColumns(connection, catalog, schema, table, &fields)) {
        const QSqlDriver *driver = tableReverseDriver(connection);
        if (!driver)
            return false;
        QSqlError error;
        fields = sqlext::catalogRecord(driver, catalog, schema, table, QString(), &error);
        if (!tableReverseRead(model, error, "columns", table))
            return false;
    }
    const QHash<QString, DeclaredColumn> declared = sqliteDeclared(connection, table);
    for (const sqlext::CatalogField &field : std::as_const(fields)) {
        PMColumnRow row;
        row.name = field.name();
        row.type = field.dataType().trimmed();
        row.mandatory = field.requiredStatus() == QSqlField::Required;
        row.comment = field.comment();
        row.defaultValue = field.defaultText();
        const auto exact = declared.constFind(row.name);
        if (exact != declared.cend()) {
            row.defaultValue = exact->defaultValue;
            if (!exact->type.isEmpty())
                row.type = exact->type;
        }
        // When the declared type carries its own arguments, such as "varchar(20)", the driver's
        // length and scale are not set again. A type with no "(" takes both from the field: a
        // driver length of 20 becomes setLength("20"). A precision of -1 leaves the scale unset.
        pmrows::column(this, row, [&field, exact, &declared](PMColumn *column, const PMColumnRow &row) {
            if (exact == declared.cend() || !exact->type.contains(QLatin1Char('('))) {
                column->setLength(QString::number(field.length()));
                if (field.precision() != -1)
                    column->setScale(QString::number(field.precision()));
            }
            column->setDataType(row.type);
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
    // The primary key's own index (SQLite's driver lists its internal one)
    // belongs to the key and is not made again.
    const QSqlIndex primary = sqlext::primaryIndex(driver, catalog, schema, table);
    // The key's columns are kept in key order. The comparison below is order-sensitive, so a
    // unique index on (a, b) is skipped only when the key is also (a, b). With no primary key this
    // list is empty and nothing is skipped on its account.
    QStringList keyColumns;
    for (int i = 0; i < primary.count(); ++i)
        keyColumns << primary.fieldName(i);
    pmrows::IndexBuilder builder(this);
    QList<PMKeyColumnRow> uniqueKeys;
    for (const sqlext::CatalogIndex &entry : indexes) {
        // Entries without a name are passed over.
        if (entry.name().isEmpty())
            continue;
        QStringList columns;
        for (int i = 0; i < entry.count(); ++i)
            columns << entry.fieldName(i);
        if (entry.isUnique() && !keyColumns.isEmpty() && columns == keyColumns)
            continue;
        // SQLite's index of a UNIQUE constraint has a name no statement may
        // give: the constraint comes back as a unique key.
        if (entry.isUnique() && entry.name().startsWith(QLatin1String("sqlite_autoindex_"))) {
            // For table "orders" with columns code and region, the key is named
            // "orders_code_region_key", with one row per column. Their flag is false, where the
            // primary key's rows have true.
            const QString key = getName() + QLatin1Char('_') + columns.join(QLatin1Char('_')) + QStringLiteral("_key");
            for (const QString &column : std::as_const(columns))
                uniqueKeys.append({key, column, false});
            continue;
        }
        // The builder first gets the index's own row, with no column set. It then gets one row per
        // column, carrying that column and its order, DESC or ASC.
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
    // All unique keys found above are built in one call after the loop.
    pmrows::keys(this, uniqueKeys);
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
    // Only here does a failed key read stop the load. doLoadIndexs asks without an error, so a
    // failure there just leaves no key columns to skip.
    const QSqlIndex primary = sqlext::primaryIndex(driver, catalog, schema, table, &error);
    if (!tableReverseRead(getModel(), error, "primary key", table))
        return false;
    // No primary key is no failure.
    if (primary.count() == 0)
        return true;
    // An unnamed key of table "orders" is named "orders_pk".
    const QString keyName = primary.name().isEmpty() ? getName() + QStringLiteral("_pk") : primary.name();
    QList<PMKeyColumnRow> rows;
    for (int i = 0; i < primary.count(); ++i)
        rows.append({keyName, primary.fieldName(i), true});
    pmrows::keys(this, rows);
    return true;
}

// The base reads no check constraints and reports success, so doLoad's chain is not stopped here.
bool PMTableBase::doLoadCheckConstraints(QTConnection *, const QString &, const QString &, const QString &)
{
    return true;
}
