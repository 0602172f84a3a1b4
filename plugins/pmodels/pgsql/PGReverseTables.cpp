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
#include "PMCatalogRows.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "QTConnection.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// One name list: "schema.name" per row (the parts noted with the model, so
// a name holding "." is not split again).
QStringList pgReverseNames(PGModel *model, QTConnection *connection, const char *key, const QVariantList &values = {})
{
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement(key), values, model))
        return {};
    return pmrows::names(model, query);
}

} // namespace

// --- name lists ---

const PMCatalogStatement *PGModel::getCatalogStatements(std::size_t *count) const
{
    return pgcatalog::statements(count);
}

QStringList PGModel::getTableNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "tableNames");
}

QStringList PGModel::getViewNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "viewNames");
}

QStringList PGModel::getFunctionNames(QTConnection *connection)
{
    // The subscript of the first argument type.
    return pgReverseNames(this, connection, "functionNames", {0});
}

QStringList PGModel::getSequenceNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "sequenceNames");
}

QStringList PGModel::getTriggerNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "triggerNames");
}

QStringList PGModel::getDomainNames(QTConnection *connection)
{
    return pgReverseNames(this, connection, "domainNames");
}

bool PGModel::getIsSystemSchema(const QString &schema) const
{
    return PMModel::getIsSystemSchema(schema) || schema.startsWith(QLatin1String("pg_"));
}

QStringList PGModel::getOwnSchemas(QTConnection *connection)
{
    QStringList out;
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("ownSchemas"), {}, this))
        return out;
    while (query.next())
        if (!query.text(0).isEmpty())
            out << query.text(0);
    return out;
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

namespace {

PGTableExtras *pgReverseExtras(PMTableBase *t)
{
    if (auto *plain = qobject_cast<PGTable *>(t))
        return &plain->extras;
    if (auto *derived = qobject_cast<PGTableDerived *>(t))
        return &derived->extras;
    return nullptr;
}

// The columns of the table schema.name (and the table's id, comment,
// whether it inherits, its partition key and, for a partition, its bound);
// with localOnly the inherited columns are left to the tables it inherits
// from. No row: no such table, nothing read.
bool pgReverseColumns(PMTableBase *t, QTConnection *connection, const QString &schema, const QString &table,
                      QVariant *oid, bool *inherits, bool localOnly, QString *bound = nullptr)
{
    *oid = QVariant();
    *inherits = false;
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("tableColumns"), {schema, table}, t->getModel()))
        return false;
    PGTableExtras *extras = pgReverseExtras(t);
    while (query.next()) {
        if (oid->isNull()) {
            *oid = query.field(PMCatalogField::TableId);
            if (!query.field(PMCatalogField::TableComment).isEmpty())
                t->setComment(query.field(PMCatalogField::TableComment));
            *inherits = query.flag(PMCatalogField::Inherits);
            if (extras)
                extras->partitionBy = query.text(15);
            if (bound)
                *bound = query.text(16);
        }
        const PMColumnRow row = PMColumnRow::read(query);
        if (row.name.isEmpty() || (localOnly && !query.flag(PMCatalogField::Local)))
            continue;
        const int dimensions = query.number(PMCatalogField::Dimensions);
        PMColumn *column = pmrows::column(t, row, [dimensions](PMColumn *c, const PMColumnRow &r) {
            PGTable::setCatalogueType(c, r.type, dimensions);
        });
        if (!column)
            continue;
        column->setDataTypeWithArgs();
        if (auto *pg = qobject_cast<PGColumn *>(column)) {
            // A generated column's expression is its default's place.
            pg->generated = query.text(13) == QLatin1String("s");
            const QString identity = query.text(12);
            const QString options = query.text(14);
            if (identity == QLatin1String("a") || identity == QLatin1String("d"))
                pg->identity = (identity == QLatin1String("a") ? QStringLiteral("ALWAYS") : QStringLiteral("BY DEFAULT"))
                               + (options.isEmpty() ? QString() : QStringLiteral(" (") + options + QLatin1Char(')'));
        }
    }
    return true;
}

bool pgReverseIndexes(PMTableBase *t, QTConnection *connection, const QVariant &oid)
{
    if (oid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("tableIndexes"), {oid}, t->getModel()))
        return false;
    // A row per index column: a new index where the oid changes.
    pmrows::IndexBuilder indexes(t);
    while (query.next()) {
        // A partition's copy of its parent's index comes with the partition.
        if (PMCatalogQuery::flag(query.text(11)))
            continue;
        const pmrows::IndexBuilder::Added added = indexes.add(PMIndexColumnRow::read(query));
        const QString method = query.field(PMCatalogField::Method);
        if (auto *pg = qobject_cast<PGIndex *>(added.index); pg && added.made && !method.isEmpty())
            pg->setAccessMethod(method);
        // An expression or a WHERE the index's columns cannot hold: the
        // server's own statement is the index's text.
        if (added.index && added.made && query.flag(PMCatalogField::Extra)) {
            added.index->setCreateSQLCreateManual(query.field(PMCatalogField::Definition) + QStringLiteral(";\n"));
            added.index->setCreateSQLCreateManual(true);
        }
        // An exclusion constraint is made, and dropped, as a constraint.
        if (added.index && added.made && !query.text(9).isEmpty()) {
            added.index->setCreateSQLCreateManual(query.text(9) + QLatin1Char('\n'));
            added.index->setCreateSQLCreateManual(true);
            added.index->setCreateSQLDropManual(query.text(10) + QLatin1Char('\n'));
            added.index->setCreateSQLDropManual(true);
        }
    }
    return true;
}

bool pgReverseKeys(PMTableBase *t, QTConnection *connection, const QVariant &oid)
{
    if (oid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("tableKeys"), {oid}, t->getModel()))
        return false;
    // A row per key column, the primary key first.
    QList<PMKeyColumnRow> rows;
    while (query.next())
        rows << PMKeyColumnRow::read(query);
    pmrows::keys(t, rows);
    return true;
}

// With localOnly the inherited checks are left to the tables it inherits from.
bool pgReverseChecks(PMTableBase *t, QTConnection *connection, const QVariant &oid, bool localOnly)
{
    if (oid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("tableChecks"), {oid}, t->getModel()))
        return false;
    while (query.next()) {
        if (localOnly && !query.flag(PMCatalogField::Local))
            continue;
        // A column holds one check, written as a constraint of the table:
        // the check's first column, else the first column without one (a
        // check that names no column, a second check of a column); else
        // the table itself (a derived table's check on an inherited column).
        PMColumn *holder = nullptr;
        const QString first = query.field(PMCatalogField::Column);
        for (PMColumn *column : t->getColumns())
            if (!first.isEmpty() && column->getName() == first && column->getServerCheckName().isEmpty())
                holder = column;
        if (!holder)
            for (PMColumn *column : t->getColumns())
                if (column->getServerCheckName().isEmpty()) {
                    holder = column;
                    break;
                }
        const QString name = query.field(PMCatalogField::Name);
        if (!holder) {
            if (PGTableExtras *extras = pgReverseExtras(t))
                extras->checks.append({name, query.field(PMCatalogField::Definition)});
            else if (PMModel *model = t->getModel())
                model->reportNotRead(pmkinds::Kind::Table, QStringLiteral("check"), t->getName() + QLatin1Char('.') + name,
                                     PMModel::tr("no column of the table holds it"));
            continue;
        }
        holder->setServerCheckName(name);
        holder->setServerCheck(query.field(PMCatalogField::Definition));
    }
    return true;
}

// The tables a table inherits from ("schema.name"), in their order; false
// when the statement failed.
bool pgReverseParents(PMModel *model, QTConnection *connection, const QVariant &oid, QStringList *parents)
{
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("tableParents"), {oid}, model))
        return false;
    while (query.next())
        parents->append(query.field(PMCatalogField::Schema) + QLatin1Char('.') + query.field(PMCatalogField::Name));
    return true;
}

// An inheritance line from derived to base, glued at both ends.
void pgReverseInherit(PMModel *model, PMTableBase *derived, PMTableBase *base)
{
    PMInherit *line = model->getNewInherit(QPoint(0, 0));
    if (!line)
        return;
    const auto centre = [](PMTableBase *t) { return t->boundingRect().toRect().center(); };
    line->moveHandleBy(line->getHandleBegin(), centre(derived));
    line->moveHandleBy(line->getHandleEnd(), centre(base));
    derived->glue(line->getHandleBegin());
    base->glue(line->getHandleEnd());
}

} // namespace

bool PGTable::doLoadColumns(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    return pgReverseColumns(this, connection, schema, table, &tableOid, &inheritsTables, false);
}

bool PGTable::doLoadIndexs(QTConnection *connection, const QString &, const QString &, const QString &)
{
    return pgReverseIndexes(this, connection, tableOid);
}

bool PGTable::doLoadPrimaryKeys(QTConnection *connection, const QString &, const QString &, const QString &)
{
    return pgReverseKeys(this, connection, tableOid);
}

bool PGTable::doLoadCheckConstraints(QTConnection *connection, const QString &, const QString &, const QString &)
{
    return pgReverseChecks(this, connection, tableOid, false);
}

bool PGTableDerived::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    const PMCatalogName parts = model ? model->getCatalogName(name) : PMCatalogName::parse(name);
    setName(parts.boxName());
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    QVariant oid;
    bool inherits = false;
    QString bound;
    bool ok = pgReverseColumns(this, connection, parts.schema, parts.name, &oid, &inherits, true, &bound);
    if (ok && !bound.isEmpty()) {
        // A partition: the server's own statement with its own indexes and
        // checks (its columns, keys and the rest are its parent's).
        PMCatalogQuery query(connection);
        ok = query.runOrReport(pgcatalog::statement("partitionDefinition"), {oid}, model);
        if (ok && query.next()) {
            setCreateSQLCreateManual(query.text(0) + QLatin1Char('\n'));
            setCreateSQLCreateManual(true);
        }
    } else if (ok) {
        ok = pgReverseIndexes(this, connection, oid) && pgReverseKeys(this, connection, oid)
             && pgReverseChecks(this, connection, oid, true);
    }
    QStringList parents;
    if (ok && inherits && model)
        ok = pgReverseParents(model, connection, oid, &parents);
    for (const QString &parent : std::as_const(parents)) {
        const MVCModelList found = model->getModels(parent, QString(), QStringLiteral("PMTableBase"), -1);
        if (found.size() == 1 && found.front() != this)
            pgReverseInherit(model, this, static_cast<PMTableBase *>(found.front()));
    }
    return ok;
}

// --- references ---

bool PGModel::doLoadReferences(QTConnection *connection, const QStringList &tableNames)
{
    // The model's tables by name, looked up once.
    QHash<QString, QList<PMTableBase *>> byName;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1))
        byName[m->getName()].append(static_cast<PMTableBase *>(m));
    const auto findTable = [&](const QString &name) -> PMTableBase * {
        const auto it = byName.constFind(name);
        return it != byName.constEnd() && it->size() == 1 ? it->first() : nullptr;
    };
    // A listed table that inherits from tables of the model becomes a
    // derived table with inheritance lines to them, in the place of the
    // plain one (read with the inherited columns) made by the run; bases
    // before the tables that inherit from them, so every line ends at the
    // box that stays.
    struct Derivation {
        QString text;
        PGTable *plain;
        QStringList parents;
    };
    QList<Derivation> pending;
    for (const QString &text : tableNames) {
        auto *plain = qobject_cast<PGTable *>(findTable(getCatalogName(text).boxName()));
        if (!plain || !plain->getInheritsTables())
            continue;
        QStringList parents;
        if (!pgReverseParents(this, connection, plain->getTableOid(), &parents))
            return false;
        const bool basesHeld = std::all_of(parents.cbegin(), parents.cend(), [&](const QString &p) {
            PMTableBase *base = findTable(p);
            return base && base != plain;
        });
        if (!parents.isEmpty() && basesHeld)
            pending.append({text, plain, parents});
    }
    while (!pending.isEmpty()) {
        QSet<QString> waiting;
        for (const Derivation &d : std::as_const(pending))
            waiting.insert(d.plain->getName());
        const auto ready = std::find_if(pending.begin(), pending.end(), [&](const Derivation &d) {
            return std::none_of(d.parents.cbegin(), d.parents.cend(), [&](const QString &p) { return waiting.contains(p); });
        });
        if (ready == pending.end())
            break;
        const Derivation d = *ready;
        pending.erase(ready);
        const QString boxName = d.plain->getName();
        PMTableDerived *derived = getNewTableDerived(d.plain->boundingRect().toRect().topLeft());
        if (!derived)
            continue;
        // The plain box goes first, so the derived one is the only of its name.
        byName[boxName].removeAll(d.plain);
        slotDelete(d.plain, false);
        const bool read = derived->doLoad(connection, d.text);
        derived->doAdjustToText();
        byName[boxName].append(derived);
        if (!read)
            return false;
    }

    // The listed tables the model holds; a name without a schema and a
    // table part binds nothing: warned about and skipped.
    QList<PMForeignKeyTable> tables;
    for (const QString &text : tableNames) {
        PMCatalogName name;
        if (!getCatalogParts(text, &name.schema, &name.name)) {
            log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
            continue;
        }
        if (PMTableBase *child = findTable(name.boxName()))
            tables.append({child, name});
    }
    // What no kind holds, in the schemas of the run.
    QStringList schemas;
    for (const QString &text : tableNames) {
        const QString schema = getCatalogName(text).schema;
        if (!schema.isEmpty() && !schemas.contains(schema))
            schemas << schema;
    }
    // Each placeholder is the schema; an object of two schemas (a
    // publication) is reported once.
    const PMCatalogStatement *notReadStatement = pgcatalog::statement("notRead");
    const qsizetype placeholders = QByteArray(notReadStatement->text).count('?');
    QSet<QString> reported;
    for (const QString &schema : std::as_const(schemas)) {
        PMCatalogQuery unread(connection);
        if (!unread.runOrReport(notReadStatement, QVariantList(placeholders, schema), this))
            return false;
        while (unread.next()) {
            const QString key = unread.text(1) + QLatin1Char(' ') + unread.text(2);
            if (reported.contains(key))
                continue;
            reported.insert(key);
            const pmkinds::Row *row = pmkinds::ofSuffix(unread.text(0));
            reportNotRead(row ? row->kind : pmkinds::Kind::Table, unread.text(1), unread.text(2), unread.text(3));
        }
    }
    emit signalMessageReverse(QStringLiteral("INFO"), tr("References..."));
    PMCatalogQuery query(connection);
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        if (!query.runOrReport(pgcatalog::statement("references"), {child.name.schema, child.name.name}, this))
            return false;
        while (query.next())
            rows->append(PMForeignKeyRow::read(query));
        return true;
    };
    const auto readSchema = [&](const QString &schema, QHash<QString, QList<PMForeignKeyRow>> *rows) {
        if (!query.runOrReport(pgcatalog::statement("schemaReferences"), {schema}, this))
            return false;
        while (query.next())
            (*rows)[query.text(4)].append(PMForeignKeyRow::read(query));
        return true;
    };
    return doLoadForeignKeys(connection, tr("Loading Reference information..."), tables,
                             foreignKeysBySchema(tables, readSchema, read), findTable)
           == PMForeignKeysEnd::Done;
}
