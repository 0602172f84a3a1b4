// Reverse engineering of SQLBase databases: the model's name readers and
// foreign keys, and the catalogue readers of tables, views, procedures and
// triggers. Every statement is a row of SBCatalog.cpp run through
// PMCatalogQuery; a statement that fails is reported through the
// connection and makes its reader answer false, while a catalogue that
// holds nothing for a name is no failure.

#include "SBCatalog.h"
#include "SBModel.h"
#include "SBObjects.h"

#include "Logger.h"
#include "PMCatalogRows.h"
#include "PMRefExpression.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QHash>
#include <QSqlDatabase>

namespace {

// Looks up a statement of SBCatalog.cpp by its key, such as "columns" or "deleteRule".
const PMCatalogStatement *sbStatement(const char *key) { return sbcatalog::statement(key); }

// The schema and name of a listed CREATOR.NAME; false, with the warning
// (what: "Table", "View" …), for a name of another form.
bool sbParts(PMModel *model, const QString &listed, const char *what, const char *form, QString *schema,
             QString *name)
{
    // The model's own parser is tried first. Without a model, the name is split at dots with empty
    // parts dropped and must give exactly two parts: "HR.EMP" and "HR..EMP" both give HR and EMP,
    // while "EMP" or "A.B.C" fail.
    if (model && model->getCatalogParts(listed, schema, name))
        return true;
    if (!model) {
        const QStringList parts = listed.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (parts.size() == 2) {
            *schema = parts.at(0);
            *name = parts.at(1);
            return true;
        }
        return false;
    }
    // Only a failure with a model is logged, because there is nowhere else to write it; what and
    // form fill the message, as in SCHEMA.TABLE.
    model->log()->warning("[%s][%d] Given %s name is not in the form SCHEMA.%s", __FILE__, __LINE__, what, form);
    return false;
}

// The delete rule of a catalogue code; empty for another.
QString sbDeleteRule(const QString &code)
{
    // The comparison is exact and the caller trims first; lowercase or any other code gives an
    // empty rule, which is stored as the key's delete rule.
    if (code == QLatin1String("R"))
        return QStringLiteral("RESTRICT");
    if (code == QLatin1String("C"))
        return QStringLiteral("CASCADE");
    if (code == QLatin1String("N"))
        return QStringLiteral("SET NULL");
    return QString();
}

// Runs the delete-rule statement of one foreign key; false (reported) when
// it fails, *rule empty when the catalogue has none.
bool sbReadDeleteRule(QTConnection *connection, PMModel *model, const QStringList &values, QString *rule)
{
    PMCatalogQuery q(connection);
    // The five values bind, in order, the child schema, child table, parent schema, parent table
    // and constraint name, so values must hold at least five entries.
    if (!q.runOrReport(sbStatement("deleteRule"), {values.at(0), values.at(1), values.at(2), values.at(3), values.at(4)},
                       model))
        return false;
    rule->clear();
    // Only the first row counts; no row leaves rule empty and still succeeds.
    if (q.next())
        *rule = sbDeleteRule(q.field(PMCatalogField::OnDelete).trimmed());
    return true;
}

} // namespace

// --- name readers ---

const PMCatalogStatement *SBModel::getCatalogStatements(std::size_t *count) const
{
    return sbcatalog::statements(count);
}

QStringList SBModel::namesOf(QTConnection *connection, const char *key)
{
    PMCatalogQuery q(connection);
    // A failed statement gives an empty list, the same as an empty catalogue; the two differ in
    // the report made on the connection.
    if (!q.runOrReport(sbStatement(key), {}, this))
        return {};
    QStringList out;
    while (q.next()) {
        const QString schema = q.field(PMCatalogField::Schema);
        const QString name = q.field(PMCatalogField::Name);
        // Rows missing either part are skipped. Each kept row is registered through
        // addCatalogName, and its returned text is what the list holds.
        if (!schema.isEmpty() && !name.isEmpty())
            out << addCatalogName({QString(), schema, name});
    }
    return out;
}

QStringList SBModel::getTableNames(QTConnection *connection) { return namesOf(connection, "tableNames"); }
QStringList SBModel::getViewNames(QTConnection *connection) { return namesOf(connection, "viewNames"); }
QStringList SBModel::getProcedureNames(QTConnection *connection) { return namesOf(connection, "procedureNames"); }

// Triggers are listed by bare name, with no creator, and are not registered through
// addCatalogName, unlike tables, views and procedures.
QStringList SBModel::getTriggerNames(QTConnection *connection)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(sbStatement("triggerNames"), {}, this))
        return {};
    QStringList out;
    while (q.next()) {
        const QString name = q.field(PMCatalogField::Name);
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// --- foreign keys ---

bool SBModel::doLoadReferences(QTConnection *connection, const QStringList &tables)
{
    // The model's tables by name, looked up once for every row.
    QHash<QString, QList<PMTableBase *>> byName;
    // Every table of the model, of any kind, is indexed by name once, so each lookup below is a
    // single hash access; a name shared by several tables keeps them all in its list.
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(m);
        byName[table->getName()].append(table);
    }
    bool result = true;
    QList<PMForeignKeyTable> children;
    for (const QString &listed : tables) {
        // The table of that name made last (an earlier run may have made
        // one of the same name).
        PMTableBase *child = nullptr;
        // The listed CREATOR.NAME is turned into the name a table box carries; only SBTable
        // matches count, and the last one in the list wins.
        for (PMTableBase *table : byName.value(getCatalogName(listed).boxName()))
            if (qobject_cast<SBTable *>(table))
                child = table;
        // A listed table with no box in the model is skipped silently and does not make the result
        // false.
        if (!child)
            continue;
        PMCatalogName name;
        // The name's parts are checked only after a box is found, so a malformed name with no box
        // is never logged.
        if (!sbParts(this, listed, "table", "TABLE", &name.schema, &name.name)) {
            result = false;
            continue;
        }
        children.append({child, name});
    }
    // One query object serves every child table in turn; delete rules run on their own queries
    // inside sbReadDeleteRule, after all of q's rows are copied into rows.
    PMCatalogQuery q(connection);
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        // A failed foreign-key statement makes read return false for that child, and the outcome
        // is left to doLoadForeignKeys.
        if (!q.runOrReport(sbStatement("foreignKeys"), {child.name.schema, child.name.name}, this))
            return false;
        while (q.next())
            rows->append(PMForeignKeyRow::read(q));
        // The delete rule of each key, once, by its constraint.
        QHash<QString, QString> rules;
        // A key over several columns comes back as one row per column under the same constraint
        // name, so the rule is fetched once per name: two rows of FK_ORD both take the rule of a
        // single lookup.
        for (PMForeignKeyRow &row : *rows) {
            if (!rules.contains(row.name)) {
                QString rule;
                if (!sbReadDeleteRule(connection, this,
                                      {child.name.schema, child.name.name, row.parentSchema, row.parentTable, row.name},
                                      &rule)) {
                    // A failed rule lookup is logged and stored as empty so it is not retried. It
                    // makes the whole load false, but read still returns true so the rows are
                    // kept.
                    log()->warning("%s", "Failed to load reference delete rule specification!");
                    result = false;
                }
                rules.insert(row.name, rule);
            }
            row.onDelete = rules.value(row.name);
        }
        return true;
    };
    // A parent is resolved by name only when exactly one table has that name; zero or several
    // matches give null.
    const auto findParent = [&](const QString &name) -> PMTableBase * {
        const QList<PMTableBase *> found = byName.value(name);
        return found.size() == 1 ? found.front() : nullptr;
    };
    // doLoadForeignKeys drives the children with this progress text; success needs its end state
    // to be Done and no earlier failure.
    const PMForeignKeysEnd end = doLoadForeignKeys(connection, tr("Loading table references..."), children, read, findParent);
    return result && end == PMForeignKeysEnd::Done;
}

// --- tables ---

bool SBTable::doLoad(QTConnection *connection, const QString &name)
{
    // The base loads columns, indexes and the primary key first. Its result is returned only if
    // the percent-free step also succeeds.
    const bool loaded = PMTableNormal::doLoad(connection, name);
    PMModel *model = getModel();
    QString schema;
    QString table;
    // A name of another form, or a failed statement, gives false even when the base load
    // succeeded.
    if (!sbParts(model, name, "Table", "TABLE", &schema, &table))
        return false;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(sbStatement("tablePctFree"), {schema, table}, model))
        return false;
    // If several rows come back, the last one's value wins; no row keeps whatever value was there
    // before.
    while (q.next())
        pctFree = q.text(0).trimmed();
    return loaded;
}

// The catalogue argument is unused; rows are selected by schema and table.
bool SBTable::doLoadColumns(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(sbStatement("columns"), {schema, table}, getModel()))
        return false;
    while (q.next()) {
        // Each row makes a new column even when its name is empty, and then the column keeps the
        // name it was created with.
        PMColumn *column = getNewColumn();
        const QString name = q.field(PMCatalogField::Name);
        if (!name.isEmpty())
            column->setName(name.trimmed());
        const QString type = q.field(PMCatalogField::Type).trimmed();
        // Positions 2, 3 and 6 are read as length, scale and label, so the columns statement must
        // keep that layout.
        const QString length = q.text(2).trimmed();
        const QString scale = q.text(3).trimmed();
        // The length of an exact number is its precision, which the
        // syntax of NUMBER and DEC takes as their first precision.
        if (!length.isEmpty()) {
            column->setLength(length);
            if (type == QLatin1String("NUMBER") || type == QLatin1String("DEC"))
                column->setPrecision1(length);
        }
        if (!scale.isEmpty())
            column->setScale(scale);
        column->setDataType(type);
        // A Nullable value containing Y, in any case, gives an optional column; anything else,
        // empty included, gives a mandatory one.
        column->setMandatory(!q.field(PMCatalogField::Nullable).contains(QLatin1Char('Y'), Qt::CaseInsensitive));
        column->setComment(q.field(PMCatalogField::Comment));
        // The label is set through the Qt property, so SBColumn's setter stores it; an empty text
        // is stored as it is.
        column->setProperty("Label", q.text(6));
    }
    return true;
}

bool SBTable::doLoadIndexs(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(sbStatement("indexes"), {schema, table}, getModel()))
        return false;
    // The rows hold one index column each. A new index starts whenever the name differs from the
    // previous row, so the rows of one index must be consecutive: names A, A, B, A give three
    // indexes.
    QString previous;
    PMIndex *current = nullptr;
    while (q.next()) {
        const QString full = q.field(PMCatalogField::Name);
        if (!current || full != previous) {
            current = getNewIndex();
            previous = full;
            current->setName(full);
            current->setUnique(q.field(PMCatalogField::Unique).trimmed() == QLatin1String("U"));
        }
        // The percent free is set again on every row of the index, leaving the last row's value.
        current->setProperty("PctFree", q.text(2).trimmed());
        const QString column = q.field(PMCatalogField::Column).trimmed();
        // A row without a column still makes the index but adds no column to it.
        if (column.isEmpty())
            continue;
        PMIndexColumn *indexColumn = current->getNewIndexColumn();
        indexColumn->setName(column);
        // Any order text containing A, in any case, gives ASC; all others, empty included, give
        // DESC.
        indexColumn->setOrder(q.text(4).contains(QLatin1Char('A'), Qt::CaseInsensitive) ? QStringLiteral("ASC")
                                                                                          : QStringLiteral("DESC"));
    }
    return true;
}

bool SBTable::doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                                const QString &table)
{
    // The primary key comes from the Qt driver through sqlext, not from a catalogue statement.
    // Without a valid database and driver this fails without a report.
    const QSqlDatabase db = connection ? connection->getSqlDatabase(true, QString()) : QSqlDatabase();
    if (!db.isValid() || !db.driver())
        return false;
    QSqlError error;
    const QSqlIndex primary = sqlext::primaryIndex(db.driver(), catalog, schema, table, &error);
    // An error is stored on the connection and signalled, and it is also logged when there is a
    // model.
    if (error.type() != QSqlError::NoError) {
        connection->lastError = error;
        emit connection->errorMessage(&connection->lastError);
        if (PMModel *model = getModel())
            model->log()->warning(QStringLiteral("The primary key of %1 could not be read: %2").arg(getName(), error.text()));
        return false;
    }
    // A key with no columns is not a failure: the table simply gets no primary key.
    if (primary.count() == 0)
        return true;
    PMKey *key = getNewKey();
    // An unnamed key gets the table's name plus _pk, as in EMP_pk. When several unique indexes
    // contain XPK, the loop that follows leaves the last of them set.
    key->setName(primary.name().isEmpty() ? getName() + QStringLiteral("_pk") : primary.name());
    // The index of the key's name, else every unique index named XPK….
    if (PMIndex *index = getIndex(key->getName()))
        key->setIndex(index);
    else
        for (PMIndex *index : getIndexes())
            if (index->getUnique() && index->getName().contains(QLatin1String("XPK")))
                key->setIndex(index);
    // Each key field becomes one pair in driver order; it is bound only when a column of that name
    // was loaded, otherwise it stays unbound.
    for (int i = 0; i < primary.count(); ++i)
        if (PMRefExpression *pair = key->getNewRefExpression()) {
            pair->setChildColumn(primary.fieldName(i));
            if (PMColumn *column = getColumn(primary.fieldName(i)))
                pair->bindColumn(0, column);
        }
    key->setPrimary(true);
    return true;
}

// --- views and stored code ---

bool SBView::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString view;
    // A name of another form fails before the view is changed.
    if (!sbParts(getModel(), name, "View", "VIEW", &schema, &view))
        return false;
    // The box is reset to 50 by 50 at its current top-left corner.
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    bool result = true;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(sbStatement("viewColumns"), {schema, view}, getModel())) {
        result = false;
    } else {
        // The definition is built as the column list, then AS, then the text rows: columns NAME
        // and ID give "( \nNAME,\nID) \n AS \n", followed by the query lines.
        QString definition = QStringLiteral("( \n");
        while (q.next()) {
            const QString column = q.field(PMCatalogField::Name);
            if (!column.isEmpty())
                definition += column + QStringLiteral(",\n");
        }
        // Chopping two characters drops the last comma and newline; with no column rows it cuts "(
        // \n" down to "(".
        definition.chop(2);
        definition += QStringLiteral(") \n AS \n");
        // The same query object is reused for the text statement once the column rows have been
        // read.
        if (!q.runOrReport(sbStatement("viewText"), {schema, view}, getModel())) {
            result = false;
        } else {
            while (q.next()) {
                const QString row = q.field(PMCatalogField::Definition);
                if (!row.isEmpty())
                    definition += row + QLatin1Char('\n');
            }
            setParse(false);
            // The stored text begins with "(", so SBSqlWriter::viewCreate writes it without adding
            // AS.
            setDef(definition);
        }
    }
    // The name is set to SCHEMA.VIEW even when a statement failed.
    setName(schema + QLatin1Char('.') + view);
    return result;
}

namespace {

// The text of stored code CREATOR.NAME (the first row of key's statement)
// into its definition, and its name; false when the name has another form
// or the statement fails (reported).
bool sbLoadCode(PMStoredCode *code, QTConnection *connection, const QString &name, const char *what, const char *form,
                const char *key)
{
    QString schema;
    QString object;
    // A name of another form fails before the code object is changed.
    if (!sbParts(code->getModel(), name, what, form, &schema, &object))
        return false;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(sbStatement(key), {schema, object}, code->getModel()))
        return false;
    // Only the first row is taken. No row leaves the definition unchanged but still succeeds and
    // sets the name.
    if (q.next())
        code->setDef(q.field(PMCatalogField::Definition));
    code->setName(schema + QLatin1Char('.') + object);
    return true;
}

} // namespace

bool SBProcedure::doLoad(QTConnection *connection, const QString &name)
{
    // The two words fill the warning and its expected form; procedureText and triggerText are the
    // statement keys.
    return sbLoadCode(this, connection, name, "Procedure", "PROCEDURE", "procedureText");
}

bool SBTrigger::doLoad(QTConnection *connection, const QString &name)
{
    return sbLoadCode(this, connection, name, "Trigger", "TRIGGER", "triggerText");
}
