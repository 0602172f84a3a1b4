// Reverse engineering of PostgreSQL databases, the table half: the name
// lists of every kind, a table's columns, indexes, keys and checks, and the
// references between the tables a run made. Every statement is a row of
// the dialect's catalogue table (PGCatalog.cpp); a statement that cannot
// be prepared or executed is reported through the connection, never read
// as an empty result.

#include "PGModel.h"

#include "Logger.h"
#include "MVCEditor.h"
#include "PGCatalog.h"
#include "PGObjects.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "QTConnection.h"

#include <QCoreApplication>
#include <QHash>
#include <QProgressDialog>
#include <QRegularExpression>

namespace {

// A catalogue boolean as the driver sends it: "1"/"0" or "t"/"f"
// (also "true", and any other non-zero number).
bool pgReverseFlag(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("y") || t == QLatin1String("yes"))
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n != 0;
}

// Runs the statement of key; on failure reports it through the connection
// and logs it, and answers false.
bool pgReverseRun(PMCatalogQuery &query, PMModel *model, const char *key, const QVariantList &values)
{
    if (query.run(pgcatalog::statement(key), values))
        return true;
    query.report();
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(query.message()));
    return false;
}

// One name list: column 0 the schema (or owner), column 1 the name; a
// name is the two joined by "." (its parts noted with the model, so a name
// holding "." is not split again). With bareWithoutSchema a row without a
// schema gives the bare name (domains); otherwise it is skipped.
QStringList pgReverseNames(PGModel *model, QTConnection *connection, const char *key, const QVariantList &values,
                           bool bareWithoutSchema)
{
    QStringList out;
    PMCatalogQuery query(connection);
    if (!pgReverseRun(query, model, key, values))
        return out;
    while (query.next()) {
        const QString schema = query.text(0);
        const QString name = query.text(1);
        if (name.isEmpty() || (schema.isEmpty() && !bareWithoutSchema))
            continue;
        out << model->addCatalogName({QString(), schema, name});
    }
    return out;
}

// The links of a column pair to its column; warns when there is none.
void pgReverseBindPair(PMRefExpression *pair, unsigned char side, PMTableBase *table, const QString &columnName)
{
    if (PMColumn *column = table->getColumn(columnName)) {
        pair->bindColumn(side, column);
        return;
    }
    if (PMModel *model = table->getModel())
        model->log()->warning(QStringLiteral("[%1][%2] Could not find column %3 in table %4")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(columnName, table->getName()));
}

} // namespace

// --- name lists ---

QStringList PGModel::getTableNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "tableNames", {}, false);
}

QStringList PGModel::getViewNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "viewNames", {}, false);
}

QStringList PGModel::getFunctionNames(QTConnection *connection)
{
    // The subscript of the first argument type.
    return pgReverseNames(this, connection, "functionNames", {0}, false);
}

QStringList PGModel::getSequenceNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "sequenceNames", {}, false);
}

QStringList PGModel::getTriggerNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "triggerNames", {}, false);
}

QStringList PGModel::getDomainNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "domainNames", {}, true);
}

// --- a column's type ---

void PGTable::setCatalogueType(PMColumn *column, const QString &typeText, int dimensions)
{
    QString text = typeText.trimmed();
    if (text.isEmpty())
        return;
    // An array column's type ends with "[]": the brackets become the vector
    // (PostgreSQL does not hold arrays to their declared dimensions).
    if (dimensions > 0 && text.endsWith(QLatin1String("[]"))) {
        text.chop(2);
        column->setVector(QStringLiteral("1"));
    }
    // "timestamp(3) with time zone": the name is what stands around the
    // first pair of parentheses, the arguments what stands inside.
    QString name = text;
    QString arguments;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = open >= 0 ? text.indexOf(QLatin1Char(')'), open) : -1;
    if (open >= 0 && close > open) {
        arguments = text.mid(open + 1, close - open - 1);
        name = text.left(open).trimmed();
        const QString after = text.mid(close + 1).trimmed();
        if (!after.isEmpty())
            name += QLatin1Char(' ') + after;
    }
    const QStringList parts = arguments.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!parts.isEmpty()) {
        column->setLength(parts.at(0).trimmed());
        column->setPrecision1(parts.at(0).trimmed());
    }
    if (parts.size() >= 2)
        column->setScale(parts.at(1).trimmed());
    name = name.toLower();
    if (!name.isEmpty())
        column->setDataType(name);
}

// --- the table readers ---

bool PGTable::doLoadColumns(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    tableOid = QVariant();
    PMModel *model = getModel();
    PMCatalogQuery query(connection);
    if (!pgReverseRun(query, model, "tableColumns", {schema, table}))
        return false;
    // No row: no such table (no columns, and the later readers read nothing).
    while (query.next()) {
        if (tableOid.isNull()) {
            tableOid = query.text(7);
            if (!query.text(8).isEmpty())
                setComment(query.text(8));
        }
        if (query.text(0).isEmpty())
            continue;
        PMColumn *column = getNewColumn();
        if (!column)
            continue;
        setCatalogueType(column, query.text(1), query.number(6));
        if (!query.text(2).isEmpty())
            column->setMandatory(pgReverseFlag(query.text(2)));
        if (!query.text(4).isEmpty())
            column->setDefault(query.text(4));
        if (!query.text(5).isEmpty())
            column->setComment(query.text(5));
        if (!query.text(0).isEmpty())
            column->setName(query.text(0));
        column->setDataTypeWithArgs();
    }
    return true;
}

bool PGTable::doLoadIndexs(QTConnection *connection, const QString &, const QString &, const QString &)
{
    if (tableOid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!pgReverseRun(query, getModel(), "tableIndexes", {tableOid}))
        return false;
    // A row per index column: a new index where the oid changes.
    QString current;
    PMIndex *index = nullptr;
    while (query.next()) {
        const QString oid = query.text(0);
        if (!index || oid != current) {
            current = oid;
            index = getNewIndex();
            if (!index)
                continue;
            index->setUnique(pgReverseFlag(query.text(2)));
            if (auto *pg = qobject_cast<PGIndex *>(index); pg && !query.text(3).isEmpty())
                pg->setAccessMethod(query.text(3));
            if (!query.text(4).isEmpty())
                index->setComment(query.text(4));
            if (!query.text(1).isEmpty())
                index->setName(query.text(1));
        }
        // An expression has no column.
        if (query.text(5).isEmpty())
            continue;
        if (PMIndexColumn *column = index->getNewIndexColumn()) {
            column->setName(query.text(5));
            if (pgReverseFlag(query.text(6)))
                column->setOrder(QStringLiteral("DESC"));
        }
    }
    return true;
}

bool PGTable::doLoadPrimaryKeys(QTConnection *connection, const QString &, const QString &, const QString &)
{
    if (tableOid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!pgReverseRun(query, getModel(), "tableKeys", {tableOid}))
        return false;
    // A row per key column, the primary key first: a key per index.
    QString current;
    PMKey *key = nullptr;
    bool existed = false;
    while (query.next()) {
        const QString keyName = query.text(0);
        if (keyName.isEmpty())
            continue;
        if (!key || keyName != current) {
            current = keyName;
            const MVCModelList same = getModels(keyName, QString(), QStringLiteral("PMKey"), -1);
            // A key of that name made before is the one read.
            existed = !same.empty();
            key = existed ? static_cast<PMKey *>(same.front()) : getNewKey();
            if (!key)
                continue;
            if (!existed) {
                key->setName(keyName);
                if (PMIndex *index = getIndex(keyName))
                    key->setIndex(index);
            }
            if (pgReverseFlag(query.text(2)))
                key->setPrimary(true);
            else
                key->setUnique(true);
        }
        const QString columnName = query.text(1);
        if (columnName.isEmpty())
            continue;
        if (existed && key->getColumnNames().contains(columnName))
            continue;
        if (PMRefExpression *pair = key->getNewRefExpression()) {
            pair->setChildColumn(columnName);
            pgReverseBindPair(pair, 0, this, columnName);
        }
    }
    return true;
}

bool PGTable::doLoadCheckConstraints(QTConnection *connection, const QString &, const QString &, const QString &)
{
    if (tableOid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!pgReverseRun(query, getModel(), "tableChecks", {tableOid}))
        return false;
    while (query.next()) {
        // At its first column; a later check of the column replaces it.
        const MVCModelList columns = getModels(query.text(0), QString(), QStringLiteral("PGColumn"), -1);
        if (columns.empty())
            continue;
        auto *column = static_cast<PMColumn *>(columns.front());
        column->setServerCheckName(query.text(1));
        column->setServerCheck(query.text(2));
    }
    return true;
}

// --- references ---

bool PGModel::doLoadReferences(QTConnection *connection, const QStringList &tableNames)
{
    // The model's tables by name, looked up once.
    QHash<QString, QList<PMTableBase *>> byName;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PGTable"), -1))
        byName[m->getName()].append(static_cast<PMTableBase *>(m));
    const auto findTable = [&](const QString &name) -> PMTableBase * {
        const auto it = byName.constFind(name);
        return it != byName.constEnd() && it->size() == 1 ? it->first() : nullptr;
    };
    // The listed tables the model holds; a name without a schema and a
    // table part binds nothing: warned about and skipped.
    QList<PMCatalogName> tables;
    for (const QString &text : tableNames) {
        const PMCatalogName name = getCatalogName(text);
        if (name.schema.isEmpty() || name.name.isEmpty()) {
            log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
            continue;
        }
        if (findTable(name.boxName()))
            tables << name;
    }
    const int total = int(tables.size());

    QProgressDialog progress(tr("Loading Reference information..."), tr("Cancel"), 0, total, getEditor());
    progress.setWindowModality(Qt::WindowModal);
    emit signalMessageReverse(QStringLiteral("INFO"), tr("References..."));
    PMCatalogQuery query(connection);
    for (int done = 0; done < total; ++done) {
        const PMCatalogName &name = tables.at(done);
        progress.setValue(done + 1);
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            const QString halted = tr("Reverse engineer halted before complete");
            messageGeneral(QStringLiteral("WARNING"), halted);
            emit signalMessageReverse(QStringLiteral("WARNING"), halted);
            messageGeneral(QStringLiteral("INFO"), tr("Processed %1 of %2 tables for references").arg(done).arg(total));
            return false;
        }
        PMTableBase *child = findTable(name.boxName());
        if (!pgReverseRun(query, this, "references", {name.schema, name.name}))
            return false;
        // A row per column pair, grouped by constraint in key order.
        QString current;
        PMKey *key = nullptr;
        PMTableBase *parent = nullptr;
        while (query.next()) {
            const QString constraint = query.text(2);
            if (!key || constraint != current) {
                current = constraint;
                key = nullptr;
                parent = findTable(query.text(6) + QLatin1Char('.') + query.text(7));
                if (!child || !parent)
                    continue;
                PMReference *reference = getNewReference(QPoint(0, 0));
                key = reference ? child->getNewKey() : nullptr;
                if (!key)
                    continue;
                reference->doSetUp(child, parent);
                if (!constraint.isEmpty())
                    reference->setName(constraint);
                key->setName(constraint);
                key->doUsesAdd(reference);
                reference->doUsedByAdd(key);
                key->setForeign(true);
                if (!query.text(9).isEmpty())
                    key->setDeferrable(pgReverseFlag(query.text(9)));
                if (pgReverseFlag(query.text(10)))
                    key->setDeferred(true);
                if (query.text(11) != QLatin1String("NONE"))
                    key->setMatch(query.text(11));
                if (!query.text(12).isEmpty())
                    key->setOnUpdate(query.text(12));
                if (!query.text(13).isEmpty())
                    key->setOnDelete(query.text(13));
            }
            if (!key)
                continue;
            if (PMRefExpression *pair = key->getNewRefExpression()) {
                pair->setChildColumn(query.text(5));
                pair->setParentColumn(query.text(8));
                pgReverseBindPair(pair, 0, child, query.text(5));
                pgReverseBindPair(pair, 1, parent, query.text(8));
            }
        }
    }
    emit signalMessageReverse(QStringLiteral("INFO"), tr("Processed %1 tables for references").arg(total));
    return true;
}
