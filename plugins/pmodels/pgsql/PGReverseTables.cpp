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
#include "PMInherit.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "QTConnection.h"

#include <QCoreApplication>
#include <QHash>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// One name list: column 0 the schema (or owner), column 1 the name; a
// name is the two joined by "." (its parts noted with the model, so a name
// holding "." is not split again). With bareWithoutSchema a row without a
// schema gives the bare name (domains); otherwise it is skipped.
QStringList pgReverseNames(PGModel *model, QTConnection *connection, const char *key, const QVariantList &values,
                           bool bareWithoutSchema)
{
    QStringList out;
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, model, key, values))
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

bool PGModel::getIsSystemSchema(const QString &schema) const
{
    return PMModel::getIsSystemSchema(schema) || schema.startsWith(QLatin1String("pg_"));
}

QStringList PGModel::getOwnSchemas(QTConnection *connection)
{
    QStringList out;
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, this, "ownSchemas"))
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

// The columns of the table schema.name (and the table's id, comment and
// whether it inherits); with localOnly the inherited columns are left to
// the tables it inherits from. No row: no such table, nothing read.
bool pgReverseColumns(PMTableBase *t, QTConnection *connection, const QString &schema, const QString &table,
                      QVariant *oid, bool *inherits, bool localOnly)
{
    *oid = QVariant();
    *inherits = false;
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, t->getModel(), "tableColumns", {schema, table}))
        return false;
    while (query.next()) {
        if (oid->isNull()) {
            *oid = query.text(7);
            if (!query.text(8).isEmpty())
                t->setComment(query.text(8));
            *inherits = pgcatalog::flag(query.text(10));
        }
        if (query.text(0).isEmpty() || (localOnly && !pgcatalog::flag(query.text(11))))
            continue;
        PMColumn *column = t->getNewColumn();
        if (!column)
            continue;
        PGTable::setCatalogueType(column, query.text(1), query.number(6));
        if (!query.text(2).isEmpty())
            column->setMandatory(pgcatalog::flag(query.text(2)));
        if (!query.text(4).isEmpty())
            column->setDefault(query.text(4));
        if (!query.text(5).isEmpty())
            column->setComment(query.text(5));
        column->setName(query.text(0));
        column->setDataTypeWithArgs();
    }
    return true;
}

bool pgReverseIndexes(PMTableBase *t, QTConnection *connection, const QVariant &oid)
{
    if (oid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, t->getModel(), "tableIndexes", {oid}))
        return false;
    // A row per index column: a new index where the oid changes.
    QString current;
    PMIndex *index = nullptr;
    while (query.next()) {
        const QString indexOid = query.text(0);
        if (!index || indexOid != current) {
            current = indexOid;
            index = t->getNewIndex();
            if (!index)
                continue;
            index->setUnique(pgcatalog::flag(query.text(2)));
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
            if (pgcatalog::flag(query.text(6)))
                column->setOrder(QStringLiteral("DESC"));
        }
    }
    return true;
}

bool pgReverseKeys(PMTableBase *t, QTConnection *connection, const QVariant &oid)
{
    if (oid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, t->getModel(), "tableKeys", {oid}))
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
            const MVCModelList same = t->getModels(keyName, QString(), QStringLiteral("PMKey"), -1);
            // A key of that name made before is the one read.
            existed = !same.empty();
            key = existed ? static_cast<PMKey *>(same.front()) : t->getNewKey();
            if (!key)
                continue;
            if (!existed) {
                key->setName(keyName);
                if (PMIndex *index = t->getIndex(keyName))
                    key->setIndex(index);
            }
            if (pgcatalog::flag(query.text(2)))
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
            pair->bindColumn(0, t, columnName);
        }
    }
    return true;
}

// With localOnly the inherited checks are left to the tables it inherits from.
bool pgReverseChecks(PMTableBase *t, QTConnection *connection, const QVariant &oid, bool localOnly)
{
    if (oid.isNull())
        return true;
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, t->getModel(), "tableChecks", {oid}))
        return false;
    while (query.next()) {
        if (localOnly && !pgcatalog::flag(query.text(3)))
            continue;
        // At its first column; a later check of the column replaces it.
        const MVCModelList columns = t->getModels(query.text(0), QString(), QStringLiteral("PGColumn"), -1);
        if (columns.empty())
            continue;
        auto *column = static_cast<PMColumn *>(columns.front());
        column->setServerCheckName(query.text(1));
        column->setServerCheck(query.text(2));
    }
    return true;
}

// The tables a table inherits from ("schema.name"), in their order; false
// when the statement failed.
bool pgReverseParents(PMModel *model, QTConnection *connection, const QVariant &oid, QStringList *parents)
{
    PMCatalogQuery query(connection);
    if (!pgcatalog::run(query, model, "tableParents", {oid}))
        return false;
    while (query.next())
        parents->append(query.text(0) + QLatin1Char('.') + query.text(1));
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
    bool ok = pgReverseColumns(this, connection, parts.schema, parts.name, &oid, &inherits, true)
              && pgReverseIndexes(this, connection, oid) && pgReverseKeys(this, connection, oid)
              && pgReverseChecks(this, connection, oid, true);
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
        if (!pgcatalog::run(query, this, "references", {name.schema, name.name}))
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
                    key->setDeferrable(pgcatalog::flag(query.text(9)));
                if (pgcatalog::flag(query.text(10)))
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
                pair->bindColumn(0, child, query.text(5));
                pair->bindColumn(1, parent, query.text(8));
            }
        }
    }
    emit signalMessageReverse(QStringLiteral("INFO"), tr("Processed %1 tables for references").arg(total));
    return true;
}
