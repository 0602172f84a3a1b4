// The foreign keys of reverse engineering: the one reading of a run's
// foreign keys (progress, cancel, the builder of references, keys and
// column pairs from PMForeignKeyRow), the one splitter of listed names, and
// the generic reader over the driver's ODBC foreign-key catalogue.

#include "PMModel.h"

#include "Logger.h"
#include "MVCEditor.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseProgress.h"
#include "PMReverseState.h"
#include "PMCatalogQuery.h"
#include "PMTableNormal.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

#include <algorithm>
#include <memory>

namespace {
// A backquoted catalogue name without its backquotes.
QString referencesUnquote(QString text)
{
    // A leading backquote keeps only the text up to the next backquote, so "`orders`" gives
    // "orders" and the end check below no longer applies.
    const QChar quote(96);
    if (text.startsWith(quote))
        text = text.section(quote, 1, 1);
    if (text.endsWith(quote))
        text = text.section(quote, -2, -1);
    return text;
}

// The rows of one foreign key, in key order.
struct ReferencesKey {
    // The constraint name; empty for a key grouped by sequence alone.
    QString name;
    QList<PMForeignKeyRow> rows;
};

// Groups the rows by constraint name, then by key sequence where the
// catalogue gives one; rows of keys without a name go together while they
// name one parent and follow one another in sequence.
QList<ReferencesKey> referencesGroup(const QList<PMForeignKeyRow> &rows)
{
    // Keys in the order their first row comes. byName holds each constraint's index in keys;
    // unnamed holds the index of the unnamed key still open, or -1 when none is.
    QList<ReferencesKey> keys;
    QHash<QString, qsizetype> byName;
    qsizetype unnamed = -1;
    for (const PMForeignKeyRow &row : rows) {
        // A named row joins its constraint wherever it comes, even when rows of other keys lie
        // between.
        if (!row.name.isEmpty()) {
            const auto it = byName.constFind(row.name);
            if (it != byName.constEnd()) {
                keys[*it].rows.append(row);
                continue;
            }
            byName.insert(row.name, keys.size());
            keys.append({row.name, {row}});
            // A named row closes the open unnamed key, so the next unnamed row starts a new one.
            unnamed = -1;
            continue;
        }
        // An unnamed row continues the open key only if its sequence is above 1 and above the last
        // row's, with the same parent schema and table. Unnamed rows with sequences 1, 2, 1 on one
        // parent give two keys, [1, 2] and [1]. A row with sequence -1 never continues, so each
        // such row is a key of its own.
        const bool continues = unnamed >= 0 && row.sequence > 1
                               && keys[unnamed].rows.last().sequence < row.sequence
                               && keys[unnamed].rows.last().parentSchema == row.parentSchema
                               && keys[unnamed].rows.last().parentTable == row.parentTable;
        if (continues) {
            keys[unnamed].rows.append(row);
            continue;
        }
        unnamed = keys.size();
        keys.append({QString(), {row}});
    }
    // The sort is stable, so rows of equal sequence (all -1, say) keep their catalogue order.
    for (ReferencesKey &key : keys)
        std::stable_sort(key.rows.begin(), key.rows.end(),
                         [](const auto &a, const auto &b) { return a.sequence < b.sequence; });
    return keys;
}
} // namespace

// Names held by the run's state come before the model's noted names. A noted name lacking a schema
// or a name is not split at all.
bool PMModel::getCatalogParts(const QString &text, QString *schema, QString *name) const
{
    // Parts a reader noted are the name's, also when they are no two-part
    // name (a bare "s.t" of an older server is one name, never s and t).
    const PMCatalogName *noted = nullptr;
    if (reverseState) {
        const auto it = reverseState->catalogNames.constFind(text);
        if (it != reverseState->catalogNames.constEnd())
            noted = &*it;
    }
    if (!noted)
        noted = getNotedName(text);
    if (noted) {
        if (noted->schema.isEmpty() || noted->name.isEmpty())
            return false;
        *schema = noted->schema;
        *name = noted->name;
        return true;
    }
    // Empty parts are dropped: "s..t" gives s and t, while "c.s.t" or "t" gives false and leaves
    // schema and name untouched.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    *schema = parts.at(0);
    *name = parts.at(1);
    return true;
}

// Without a reverse state the progress is not kept, and doLoadForeignKeys then opens a dialog of
// its own.
void PMModel::setReverseProgress(PMReverseProgress *progress)
{
    if (reverseState)
        reverseState->referencesProgress = progress;
}

// Uses the run's progress when one is set; otherwise it opens a dialog held by the unique_ptr,
// which closes it on every return.
PMForeignKeysEnd PMModel::doLoadForeignKeys(QTConnection *connection, const QString &label,
                                            const QList<PMForeignKeyTable> &tables, const ForeignKeyReader &read,
                                            const TableFinder &findParent)
{
    std::unique_ptr<PMReverseProgress> dialog;
    PMReverseProgress *progress = reverseState ? reverseState->referencesProgress : nullptr;
    if (!progress) {
        dialog = PMReverseProgress::dialog(getEditor());
        progress = dialog.get();
    }
    const int total = int(tables.size());
    progress->start(label, total);
    QList<PMForeignKeyRow> rows;
    // advance is asked before each table. A false answer ends the run as Cancelled, and the
    // message counts the tables done so far; keys already built stay in the model.
    for (int done = 0; done < total; ++done) {
        if (!progress->advance(done)) {
            progress->finish();
            const QString halted = tr("Reverse engineer halted before complete");
            messageGeneral(QStringLiteral("WARNING"), halted);
            emit signalMessageReverse(QStringLiteral("WARNING"), halted);
            messageGeneral(QStringLiteral("INFO"), tr("Processed %1 of %2 tables for references").arg(done).arg(total));
            return PMForeignKeysEnd::Cancelled;
        }
        // The reader appends to rows, so the list is emptied for each table.
        rows.clear();
        // A failed read ends the run as Failed without a message of its own. While a run is going,
        // this table and every table after it are named as failed; keys already built stay.
        if (!read(tables.at(done), &rows)) {
            progress->finish();
            // A run names the tables whose foreign keys it could not read.
            if (reverseState && reverseState->running)
                for (int left = done; left < total; ++left)
                    reverseState->failedReferences.append(tables.at(left).name.qualified());
            return PMForeignKeysEnd::Failed;
        }
        doBuildForeignKeys(connection, tables.at(done), rows, findParent);
    }
    progress->finish();
    emit signalMessageReverse(QStringLiteral("INFO"), tr("Processed %1 tables for references").arg(total));
    return PMForeignKeysEnd::Done;
}

// Counts the listed tables of each schema, but only for names with a schema and no catalog. The
// returned reader shares one cache through the shared_ptr, so every copy of it sees each schema
// read once.
PMModel::ForeignKeyReader PMModel::foreignKeysBySchema(const QList<PMForeignKeyTable> &tables,
                                                       const SchemaForeignKeyReader &readSchema,
                                                       const ForeignKeyReader &readTable)
{
    // A schema of this many listed tables is read whole.
    constexpr int batchFrom = 16;
    QHash<QString, int> perSchema;
    for (const PMForeignKeyTable &table : tables)
        if (table.name.catalog.isEmpty() && !table.name.schema.isEmpty())
            ++perSchema[table.name.schema];
    struct Schemas {
        QHash<QString, int> listed;
        QSet<QString> read;
        QHash<QString, QList<PMForeignKeyRow>> rows; // by schema and table
    };
    auto schemas = std::make_shared<Schemas>();
    schemas->listed = std::move(perSchema);
    return [schemas, readSchema, readTable](const PMForeignKeyTable &table, QList<PMForeignKeyRow> *rows) {
        const QString &schema = table.name.schema;
        // A table named with a catalog, or one whose schema has fewer than batchFrom listed
        // tables, is read on its own.
        if (!table.name.catalog.isEmpty() || schemas->listed.value(schema) < batchFrom)
            return readTable(table, rows);
        if (!schemas->read.contains(schema)) {
            QHash<QString, QList<PMForeignKeyRow>> read;
            // When the schema read fails, the schema stays unmarked, so the next table of that
            // schema tries the schema read again.
            if (!readSchema(schema, &read))
                return false;
            schemas->read.insert(schema);
            for (auto it = read.begin(); it != read.end(); ++it)
                schemas->rows.insert(schema + QChar(0x1f) + it.key(), std::move(it.value()));
        }
        // take removes the entry, so each table gets its rows once. A table without foreign keys,
        // or one asked for a second time, gets an empty list.
        rows->append(schemas->rows.take(schema + QChar(0x1f) + table.name.name));
        return true;
    };
}

void PMModel::doBuildForeignKeys(QTConnection *connection, const PMForeignKeyTable &childTable,
                                 const QList<PMForeignKeyRow> &rows, const TableFinder &findParent)
{
    PMTableBase *child = childTable.table;
    if (!child)
        return;
    // Each group becomes at most one reference and one key. The first usable row makes them, and
    // every usable row adds a column pair.
    for (const ReferencesKey &group : referencesGroup(rows)) {
        PMReference *reference = nullptr;
        PMKey *key = nullptr;
        PMTableBase *parent = nullptr;
        bool started = false;
        for (const PMForeignKeyRow &row : group.rows) {
            // A row lacking a parent table, a parent column or a column, or having sequence 0, is
            // passed over; the next usable row may then start the key.
            if (row.parentTable.isEmpty() || row.parentColumn.isEmpty() || row.column.isEmpty() || row.sequence == 0)
                continue;
            QString parentSchema = row.parentSchema;
            // A parent without a schema is looked up in the model's default schema, when there is
            // one.
            if (parentSchema.isEmpty() && !getDefaultSchema().isEmpty())
                parentSchema = getDefaultSchema();
            if (!started) {
                started = true;
                // An unnamed key is named after the child table and the first usable row's column:
                // orders and customer_id give "orders_customer_id_fk".
                const QString name = group.name.isEmpty()
                                         ? childTable.name.name + QLatin1Char('_') + row.column + QStringLiteral("_fk")
                                         : group.name;
                // With no parent found (none, or several of that name), the whole group is
                // dropped.
                parent = findParent(parentSchema.isEmpty() ? row.parentTable
                                                           : parentSchema + QLatin1Char('.') + row.parentTable);
                if (!parent)
                    break;
                reference = getNewReference(QPoint(0, 0));
                key = reference ? child->getNewKey() : nullptr;
                if (!key)
                    break;
                reference->setName(name);
                key->setName(name);
                // Links both ways: the key uses the reference, the reference is used by the key,
                // and the reference is set up from child to parent.
                key->doUsesAdd(reference);
                reference->doUsedByAdd(key);
                reference->doSetUp(child, parent);
                key->setForeign(true);
                // The options come from the first usable row only. Each is set only when the row
                // carries it, and a match of "NONE" is left unset.
                if (!row.deferrable.isEmpty())
                    key->setDeferrable(PMCatalogQuery::flag(row.deferrable));
                if (PMCatalogQuery::flag(row.deferred))
                    key->setDeferred(true);
                if (!row.match.isNull() && row.match != QLatin1String("NONE"))
                    key->setMatch(row.match);
                if (!row.onUpdate.isEmpty())
                    key->setOnUpdate(row.onUpdate);
                if (!row.onDelete.isEmpty())
                    key->setOnDelete(row.onDelete);
            }
            // The pair binds the child's column on side 0 and the parent's column on side 1.
            if (PMRefExpression *pair = key->getNewRefExpression()) {
                pair->setChildColumn(row.column);
                pair->setParentColumn(row.parentColumn);
                pair->bindColumn(0, child, row.column);
                pair->bindColumn(1, parent, row.parentColumn);
            }
            // Copies, because doLoadReferencesOptions takes non-const references. It is called for
            // each usable row, and its result is not used.
            QString schema = childTable.name.schema;
            QString table = childTable.name.name;
            QString parentTable = row.parentTable;
            doLoadReferencesOptions(connection, reference, schema, table, parentSchema, parentTable);
        }
        // The key's columns are foreign-key columns, as a reopened model
        // marks them.
        if (key)
            key->setForeign(true);
    }
}

bool PMModel::doLoadReferences(QTConnection *connection, const QStringList &tableNames)
{
    PMReverseState *state = reverseState;
    // Without a connection or a valid database the driver is null; the reader then returns no
    // rows, and the run ends Done with no keys.
    const QSqlDatabase db = connection ? connection->getSqlDatabase(true, QString()) : QSqlDatabase();
    const QSqlDriver *driver = db.isValid() ? db.driver() : nullptr;

    // Each listed name is mapped to its box on its own: the box is named
    // schema.name (or name), the catalog dropped.
    QHash<QString, PMCatalogName> wanted;
    // Keys are box names, so two listed names that differ only in catalog share one entry, and the
    // last one wins.
    for (const QString &text : tableNames) {
        const PMCatalogName name = getCatalogName(text);
        wanted.insert(name.boxName(), name);
    }
    // The tables: those this run made, else the model's of those names.
    QList<PMTableNormal *> tables;
    QSet<PMTableNormal *> seen;
    // During a run only this run's tables are read, each once, and only those whose names were
    // listed.
    if (state && state->running) {
        for (const QPointer<PMTableBase> &box : std::as_const(state->runTables)) {
            auto *table = qobject_cast<PMTableNormal *>(box.data());
            if (table && wanted.contains(table->getName()) && !seen.contains(table)) {
                seen.insert(table);
                tables.append(table);
            }
        }
    } else {
        const QStringList names = wanted.keys();
        for (MVCModel *m : getModels(names, QString(), QStringLiteral("PMTableNormal"), -1))
            if (auto *table = qobject_cast<PMTableNormal *>(m))
                tables.append(table);
    }
    // Parents: a table of this run first, else the one table of the model
    // of that name.
    QHash<QString, QList<PMTableNormal *>> runByName;
    // findParent prefers the run's tables. A name the run holds more than once gives nullptr, even
    // when the model has a single table of that name.
    for (PMTableNormal *table : std::as_const(tables))
        runByName[table->getName()].append(table);
    QHash<QString, QList<PMTableNormal *>> modelByName;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
        if (auto *table = qobject_cast<PMTableNormal *>(m))
            modelByName[table->getName()].append(table);
    auto findParent = [&](const QString &name) -> PMTableBase * {
        const auto run = runByName.constFind(name);
        if (run != runByName.constEnd())
            return run->size() == 1 ? run->first() : nullptr;
        const auto all = modelByName.constFind(name);
        return all != modelByName.constEnd() && all->size() == 1 ? all->first() : nullptr;
    };

    // A table missing from wanted takes the parts parsed from its own name.
    QList<PMForeignKeyTable> children;
    for (PMTableNormal *table : std::as_const(tables))
        children.append({table, wanted.value(table->getName(), PMCatalogName::parse(table->getName()))});
    // The connection's foreign-key catalogue (the driver's, or a native
    // database's system tables), its names unquoted; a key named "NULL"
    // has no name.
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        // A table without a name, or a connection without a driver, counts as read with no keys.
        if (child.name.name.isEmpty() || !driver)
            return true;
        QSqlError error;
        const QList<sqlext::QSqlForeignKey> keys =
            connection->getForeignKeys(child.name.catalog, child.name.schema, child.name.name, &error);
        // A catalogue error is logged and fails this table, which makes doLoadForeignKeys stop the
        // whole run.
        if (error.type() != QSqlError::NoError) {
            log()->warning(QStringLiteral("The foreign keys of %1 could not be read: %2")
                               .arg(child.name.qualified(), error.text()));
            return false;
        }
        for (const sqlext::QSqlForeignKey &key : keys) {
            PMForeignKeyRow row;
            // With the name emptied, the rows of such a key are grouped by sequence and parent.
            row.name = key.nameFK() == QLatin1String("NULL") ? QString() : key.nameFK();
            row.column = referencesUnquote(key.columnFK());
            // The parent schema is taken as given, without the unquoting used for table and
            // columns.
            row.parentSchema = key.schemaPK();
            row.parentTable = referencesUnquote(key.tablePK());
            row.parentColumn = referencesUnquote(key.columnPK());
            row.sequence = key.keySequence();
            rows->append(row);
        }
        return true;
    };
    // A cancelled run still returns true; only a failed read gives false.
    return doLoadForeignKeys(connection, tr("Loading table references..."), children, read, findParent)
           != PMForeignKeysEnd::Failed;
}

// Reads no options and returns false.
bool PMModel::doLoadReferencesOptions(QTConnection *, PMReference *, QString &, QString &, QString &, QString &)
{
    return false;
}
