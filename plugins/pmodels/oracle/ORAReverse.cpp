// Reverse engineering of Oracle databases: the model's name lists and
// foreign keys, and the catalogue readers of tables, object types, views,
// stored code and sequences. Every statement is a row of ORACatalog.cpp
// run through PMCatalogQuery with its values bound; names travel as
// "owner.name". A statement that cannot be prepared or executed is
// reported through the connection and its reader answers false; an empty
// answer is no failure.

#include "ORACatalog.h"
#include "ORAModel.h"
#include "ORAObjects.h"
#include "ORASql.h"

#include "Logger.h"
#include "PMCatalogRows.h"
#include "PMRefExpression.h"
#include "QTConnection.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const PMCatalogStatement *orarevStatement(const char *key) { return oracatalog::statement(key); }

// The owner and name of a listed name, by the model's one splitter.
bool orarevParts(PMModel *model, const QString &name, QString *owner, QString *object)
{
    return model && model->getCatalogParts(name, owner, object);
}

// Oracle's own NOT NULL check of a column: "COL" IS NOT NULL on that column.
bool orarevNotNullCheck(const QString &condition, const QString &column)
{
    static const QRegularExpression notNull(QStringLiteral("^\"((?:[^\"]|\"\")+)\"\\s+IS\\s+NOT\\s+NULL$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = notNull.match(condition.trimmed());
    return m.hasMatch() && m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")) == column;
}

// A source read line by line, joined as it came.
QString orarevLines(PMCatalogQuery &query)
{
    QString text;
    while (query.next())
        text += query.text(0);
    return text;
}

} // namespace

// --- the model's name lists ---

const PMCatalogStatement *ORAModel::getCatalogStatements(std::size_t *count) const
{
    return oracatalog::statements(count);
}

QStringList ORAModel::getDomainNames(QTConnection *connection) { return objectNames(connection, "TYPE"); }
QStringList ORAModel::getProcedureNames(QTConnection *connection) { return objectNames(connection, "PROCEDURE"); }
QStringList ORAModel::getFunctionNames(QTConnection *connection) { return objectNames(connection, "FUNCTION"); }
QStringList ORAModel::getSequenceNames(QTConnection *connection) { return objectNames(connection, "SEQUENCE"); }
QStringList ORAModel::getTriggerNames(QTConnection *connection) { return objectNames(connection, "TRIGGER"); }

QStringList ORAModel::objectNames(QTConnection *connection, const char *type)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(orarevStatement("objectNames"), {QString::fromLatin1(type)}))
        return {};
    return pmrows::names(this, q);
}

// --- foreign keys ---

bool ORAModel::doLoadReferences(QTConnection *connection, const QStringList &tables)
{
    // The model's tables by name, looked up once for every row.
    QHash<QString, QList<PMTableBase *>> byName;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(m);
        byName[table->getName()].append(table);
    }
    bool result = true;
    QList<PMForeignKeyTable> children;
    for (const QString &listed : tables) {
        PMCatalogName name;
        if (!getCatalogParts(listed, &name.schema, &name.name)) {
            log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
            result = false;
            continue;
        }
        // The table of that name made last (an earlier run may have made
        // one of the same name).
        PMTableBase *child = nullptr;
        for (PMTableBase *table : byName.value(name.schema + QLatin1Char('.') + name.name))
            if (qobject_cast<ORATable *>(table))
                child = table;
        if (child)
            children.append({child, name});
    }
    PMCatalogQuery q(connection);
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        if (!q.runOrReport(orarevStatement("foreignKeys"), {child.name.schema, child.name.name}))
            return false;
        while (q.next()) {
            PMForeignKeyRow row = PMForeignKeyRow::read(q);
            // A row without its position belongs to no key.
            if (row.sequence <= 0)
                continue;
            // The dictionary's words: DEFERRABLE or NOT DEFERRABLE,
            // DEFERRED or IMMEDIATE, CASCADE, SET NULL or NO ACTION.
            row.deferrable = row.deferrable.trimmed() == QLatin1String("DEFERRABLE") ? QStringLiteral("1")
                                                                                     : QStringLiteral("0");
            row.deferred = row.deferred.trimmed() == QLatin1String("DEFERRED") ? QStringLiteral("1") : QString();
            row.onDelete = row.onDelete.trimmed();
            if (row.onDelete == QLatin1String("NO ACTION"))
                row.onDelete.clear();
            rows->append(row);
        }
        return true;
    };
    const auto findParent = [&](const QString &name) -> PMTableBase * {
        const QList<PMTableBase *> found = byName.value(name);
        return found.size() == 1 ? found.front() : nullptr;
    };
    const PMForeignKeysEnd end = doLoadForeignKeys(connection, tr("Loading table references..."), children, read, findParent);
    return result && end == PMForeignKeysEnd::Done;
}

// --- tables ---

bool ORATable::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString table;
    if (!orarevParts(model, name, &owner, &table)) {
        // Nothing is read under a name that is not owner.table.
        setName(name);
        if (model)
            model->log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
        return false;
    }
    setName(owner + QLatin1Char('.') + table);
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    // A step that fails stops the ones after it and fails the load.
    const bool steps = doLoadColumns(connection, QString(), owner, table)
                       && doLoadIndexs(connection, QString(), owner, table)
                       && doLoadPrimaryKeys(connection, QString(), owner, table)
                       && doLoadCheckConstraints(connection, QString(), owner, table);
    PMCatalogQuery q(connection);
    if (!q.runOrReport(orarevStatement("tableComment"), {owner, table}, model))
        return false;
    if (q.next())
        setComment(q.field(PMCatalogField::Comment));
    return steps;
}

bool ORATable::doLoadColumns(QTConnection *connection, const QString &catalog, const QString &owner,
                             const QString &table)
{
    // The columns from the driver's catalogue, then their comments.
    if (!PMTableNormal::doLoadColumns(connection, catalog, owner, table))
        return false;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(orarevStatement("columnComments"), {owner, table}, getModel()))
        return false;
    while (q.next())
        if (PMColumn *column = getColumn(q.field(PMCatalogField::Name)))
            column->setComment(q.field(PMCatalogField::Comment));
    return true;
}

bool ORATable::doLoadPrimaryKeys(QTConnection *connection, const QString &, const QString &owner,
                                 const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(orarevStatement("keys"), {owner, table}, getModel()))
        return false;
    // A key of the name of an index of the table uses that index.
    QList<PMKeyColumnRow> rows;
    while (q.next())
        rows.append({q.field(PMCatalogField::Name), q.field(PMCatalogField::Column),
                     q.field(PMCatalogField::Type).trimmed() == QLatin1String("P")});
    pmrows::keys(this, rows);
    return true;
}

bool ORATable::doLoadCheckConstraints(QTConnection *connection, const QString &, const QString &owner,
                                      const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(orarevStatement("checks"), {owner, table}, getModel()))
        return false;
    // Oracle's own NOT NULL checks are the columns' mandatory flags.
    QList<PMCheckRow> rows;
    while (q.next()) {
        PMCheckRow row{q.field(PMCatalogField::Name), q.field(PMCatalogField::Column), q.field(PMCatalogField::Definition)};
        if (!orarevNotNullCheck(row.definition, row.column))
            rows.append(row);
    }
    pmrows::columnChecks(this, rows);
    return true;
}

// --- object types, views, stored code, sequences ---

bool ORADomain::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString type;
    if (!orarevParts(model, name, &owner, &type)) {
        if (model)
            model->log()->warning("[%s][%d] Given domain name is not in the form SCHEMA.DOMAIN", __FILE__, __LINE__);
        return false;
    }
    setName(name);
    PMCatalogQuery q(connection);
    if (!q.runOrReport(orarevStatement("domainSource"), {owner, type}, model))
        return false;
    // The type's source is its text in the script: a PL/SQL unit.
    setCreateSQLCreateManual(ORASqlWriter::unit(QStringLiteral("CREATE OR REPLACE ") + orarevLines(q)));
    setCreateSQLCreateManual(true);
    return true;
}

bool ORAView::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString view;
    if (!orarevParts(model, name, &owner, &view)) {
        if (model)
            model->log()->warning("[%s][%d] Given view name is not in the form SCHEMA.VIEW", __FILE__, __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(orarevStatement("view"), {owner, view}, model);
    if (ran && q.next()) {
        setDef(q.field(PMCatalogField::Definition));
        setComment(q.field(PMCatalogField::Comment));
    }
    setName(name);
    return ran;
}

namespace {

// A procedure's or function's source lines; named owner.name.
template <class Routine>
bool orarevLoadRoutine(Routine *routine, QTConnection *connection, const QString &name, const char *key)
{
    PMModel *model = routine->getModel();
    QString owner;
    QString object;
    if (!orarevParts(model, name, &owner, &object)) {
        if (model) {
            if (qstrcmp(key, "functionSource") == 0)
                model->log()->warning("[%s][%d] Given function name is not in the form SCHEMA.FUNCTION", __FILE__,
                                      __LINE__);
            else
                model->log()->warning("[%s][%d] Given procedure name is not in the form SCHEMA.PROCEDURE", __FILE__,
                                      __LINE__);
        }
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(orarevStatement(key), {owner, object}, model);
    if (ran)
        routine->setDef(orarevLines(q));
    routine->setName(owner + QLatin1Char('.') + object);
    return ran;
}

} // namespace

bool ORAProcedure::doLoad(QTConnection *connection, const QString &name)
{
    return orarevLoadRoutine(this, connection, name, "procedureSource");
}

bool ORAFunction::doLoad(QTConnection *connection, const QString &name)
{
    return orarevLoadRoutine(this, connection, name, "functionSource");
}

bool ORATrigger::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString trigger;
    if (!orarevParts(model, name, &owner, &trigger)) {
        if (model)
            model->log()->warning("[%s][%d] Given trigger name is not in the form SCHEMA.TRIGGER", __FILE__, __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(orarevStatement("trigger"), {owner, trigger}, model);
    if (ran) {
        // The description ("NAME BEFORE INSERT ON TABLE FOR EACH ROW"),
        // then the body.
        QString definition;
        if (q.next())
            definition = q.field(PMCatalogField::Definition) + q.field(PMCatalogField::Extra);
        setDef(definition);
    }
    setName(name);
    return ran;
}

bool ORASequence::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString sequence;
    if (!orarevParts(model, name, &owner, &sequence)) {
        if (model)
            model->log()->warning("[%s][%d] Given sequence name is not in the form SCHEMA.SEQUENCE", __FILE__,
                                  __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(orarevStatement("sequence"), {owner, sequence}, model);
    if (ran && q.next()) {
        // The numbers as the dictionary writes them (a maximum of 28
        // digits stays whole); no start value.
        setMinValue(q.text(0).trimmed());
        setMaxValue(q.text(1).trimmed());
        setIncrementBy(q.text(2).trimmed());
        setCycle(q.text(3).trimmed() == QLatin1String("Y"));
        setOrder(q.text(4).trimmed() == QLatin1String("Y"));
        setCacheAmount(q.text(5).trimmed());
    }
    setName(name);
    return ran;
}
