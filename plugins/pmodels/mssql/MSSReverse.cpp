// Reverse engineering of SQL Server databases: the model's name lists and
// foreign keys, and the catalogue readers of tables, columns, user data
// types, views and stored code. Every statement is a row of MSSCatalog.cpp
// run through PMCatalogQuery with its values bound; names travel as
// "catalogue.schema.name". A statement that cannot be prepared or executed
// is reported through the connection and its reader answers false; an
// empty answer is no failure.

#include "MSSCatalog.h"
#include "MSSModel.h"
#include "MSSObjects.h"

#include "Logger.h"
#include "PMCatalogRows.h"
#include "PMKinds.h"
#include "PMRefExpression.h"
#include "QTConnection.h"

#include <QHash>

namespace {

const PMCatalogStatement *mssStatement(const char *key) { return msscatalog::statement(key); }

// The longest text INFORMATION_SCHEMA.VIEWS gives of a definition.
constexpr qsizetype mssViewDefinitionLimit = 4000;

// The parts of a listed name.
PMCatalogName mssParts(PMModel *model, const QString &name)
{
    return model ? model->getCatalogName(name) : PMCatalogName::parse(name);
}

// "schema.name", or the name alone without a schema.
QString mssObjectName(const PMCatalogName &parts)
{
    return parts.schema.isEmpty() ? parts.name : parts.schema + QLatin1Char('.') + parts.name;
}

// A name for the server's object functions: "[schema].[table]" with "]"
// doubled, so that the table is found in its own schema.
QString mssBracketed(const QString &schema, const QString &table)
{
    const auto part = [](QString text) {
        return QLatin1Char('[') + text.replace(QLatin1Char(']'), QStringLiteral("]]")) + QLatin1Char(']');
    };
    return schema.isEmpty() ? part(table) : part(schema) + QLatin1Char('.') + part(table);
}

// Every row's first column, joined in order (stored code kept in several
// rows of syscomments).
QString mssJoined(PMCatalogQuery &query)
{
    QString text;
    while (query.next())
        text += query.field(PMCatalogField::Definition);
    return text;
}

QString mssWithoutCarriageReturns(QString text) { return text.replace(QChar(13), QLatin1Char(' ')); }

} // namespace

// --- the model's name lists ---

const PMCatalogStatement *MSSModel::getCatalogStatements(std::size_t *count) const
{
    return msscatalog::statements(count);
}

QStringList MSSModel::namesOf(QTConnection *connection, const char *key)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(mssStatement(key), {}, this))
        return {};
    return pmrows::names(this, q);
}

QStringList MSSModel::getTableNames(QTConnection *connection) { return namesOf(connection, "tableNames"); }
QStringList MSSModel::getViewNames(QTConnection *connection) { return namesOf(connection, "viewNames"); }
QStringList MSSModel::getProcedureNames(QTConnection *connection) { return namesOf(connection, "procedureNames"); }
QStringList MSSModel::getFunctionNames(QTConnection *connection) { return namesOf(connection, "functionNames"); }
QStringList MSSModel::getTriggerNames(QTConnection *connection) { return namesOf(connection, "triggerNames"); }
QStringList MSSModel::getDomainNames(QTConnection *connection) { return namesOf(connection, "domainNames"); }

// --- foreign keys ---

bool MSSModel::doLoadReferences(QTConnection *connection, const QStringList &tables)
{
    // The model's tables by name, looked up once for every row.
    QHash<QString, QList<PMTableBase *>> byName;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(m);
        byName[table->getName()].append(table);
    }
    QList<PMForeignKeyTable> children;
    for (const QString &listed : tables) {
        const PMCatalogName name = getCatalogName(listed);
        // The table of that name made last (an earlier run may have made
        // one of the same name); one without an owner is not asked for.
        PMTableBase *child = nullptr;
        for (PMTableBase *table : byName.value(name.boxName()))
            if (qobject_cast<MSSTable *>(table))
                child = table;
        if (child && !name.schema.isEmpty() && !name.name.isEmpty())
            children.append({child, name});
    }
    PMCatalogQuery q(connection);
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        if (!q.runOrReport(mssStatement("foreignKeys"), {child.name.schema, child.name.name}, this))
            return false;
        // Keys are told apart by FK_NAME and their pairs put in KEY_SEQ
        // order when they are built; the rules are not read.
        while (q.next()) {
            PMForeignKeyRow row = PMForeignKeyRow::read(q);
            if (!row.parentSchema.isEmpty() && row.sequence > 0)
                rows->append(row);
        }
        return true;
    };
    const auto findParent = [&](const QString &name) -> PMTableBase * {
        const QList<PMTableBase *> found = byName.value(name);
        return found.size() == 1 ? found.front() : nullptr;
    };
    return doLoadForeignKeys(connection, tr("Loading table references..."), children, read, findParent)
           == PMForeignKeysEnd::Done;
}

// --- tables and columns ---

bool MSSTable::doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                             const QString &table)
{
    QStringList names;
    {
        PMCatalogQuery q(connection);
        if (!q.runOrReport(mssStatement("columns"), {catalog, schema, table}, getModel()))
            return false;
        while (q.next()) {
            const QString name = q.field(PMCatalogField::Name);
            if (!name.isEmpty())
                names << name;
        }
    }
    // A column whose statements fail ends the reader (reported once).
    for (const QString &name : std::as_const(names))
        if (auto *column = qobject_cast<MSSColumn *>(getNewColumn()))
            if (!column->doLoad(connection, catalog, schema, table, name))
                return false;
    return true;
}

bool MSSColumn::doLoad(QTConnection *connection, const QString &catalog, const QString &schema, const QString &table,
                       const QString &column)
{
    setName(column);
    PMModel *model = getModel();
    const QString object = mssBracketed(schema, table);
    {
        PMCatalogQuery q(connection);
        if (!q.runOrReport(mssStatement("columnDetails"),
                           {object, object, object, object, object, catalog, schema, table, column}, model))
            return false;
        if (q.next()) {
            if (q.text(9).trimmed() == QLatin1String("1")) {
                setAutoInc(true);
                // A bigint identity's seed and increment pass the int range;
                // no number reads 0.
                setSeed(q.text(10).trimmed().toLongLong());
                setIncrement(q.text(11).trimmed().toLongLong());
            }
            setDefault(q.field(PMCatalogField::Default));
            setMandatory(q.field(PMCatalogField::Nullable).trimmed().toUpper() != QLatin1String("YES"));
            setScale(q.text(3));
            setPrecision1(q.text(2));
            // A (MAX) type's length reads -1.
            const QString length = q.text(1).trimmed();
            setLength(length == QLatin1String("-1") ? QStringLiteral("MAX") : length);
            setDataType(q.field(PMCatalogField::Type).toUpper());
        }
    }
    return doLoadServerCheck(connection, catalog, schema, table, column);
}

bool MSSColumn::doLoadServerCheck(QTConnection *connection, const QString &catalog, const QString &schema,
                                  const QString &table, const QString &column)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(mssStatement("columnCheck"), {catalog, schema, table, column}, getModel()))
        return false;
    if (q.next()) {
        setServerCheckName(q.field(PMCatalogField::Name));
        setServerCheck(q.field(PMCatalogField::Definition));
    }
    return true;
}

bool MSSTable::doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                            const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(mssStatement("indexes"), {catalog, schema, table}, getModel()))
        return false;
    pmrows::IndexBuilder builder(this);
    while (q.next()) {
        // The table's own statistics row names no index.
        PMIndexColumnRow row;
        row.name = q.field(PMCatalogField::Name);
        if (row.name.isEmpty())
            continue;
        row.index = row.name;
        row.unique = q.number(PMCatalogField::NonUnique, 1) != 1;
        row.column = q.field(PMCatalogField::Column);
        const QString collation = q.field(PMCatalogField::Descending);
        if (collation.contains(QLatin1Char('D')))
            row.order = QStringLiteral("DESC");
        else if (collation.contains(QLatin1Char('A')))
            row.order = QStringLiteral("ASC");
        builder.add(row);
    }
    return true;
}

bool MSSTable::doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                                 const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runOrReport(mssStatement("keys"), {catalog, schema, table}, getModel()))
        return false;
    QList<PMKeyColumnRow> rows;
    while (q.next()) {
        PMKeyColumnRow row{q.field(PMCatalogField::Name), q.field(PMCatalogField::Column),
                           q.field(PMCatalogField::Type).trimmed() == QLatin1String("PRIMARY KEY")};
        if (row.key.isEmpty())
            row.key = getName() + QStringLiteral("_pk");
        rows << row;
    }
    // A column the table lacks is logged; the pair keeps its name.
    pmrows::keys(this, rows);
    return true;
}

// --- user data types, views and stored code ---

bool MSSDomain::doLoad(QTConnection *connection, const QString &name)
{
    const PMCatalogName parts = mssParts(getModel(), name);
    setName(parts.name);
    PMCatalogQuery q(connection);
    if (!q.runOrReport(mssStatement("domain"), {parts.catalog, parts.schema, parts.name}, getModel()))
        return false;
    if (!q.next()) {
        messageGeneral(QStringLiteral("WARNING"), tr("No definition for domain (") + name + QLatin1Char(')'));
        return true;
    }
    setLength(q.text(4));
    setPrecision1(q.text(12));
    setScale(q.text(14));
    setDefault(q.field(PMCatalogField::Default));
    setDataType(q.field(PMCatalogField::Type).toUpper());
    return true;
}

bool MSSView::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    const PMCatalogName parts = mssParts(model, name);
    setName(mssObjectName(parts));
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    const QVariantList values{parts.catalog, parts.schema, parts.name};
    QString text;
    bool result = true;
    {
        PMCatalogQuery q(connection);
        result = q.runOrReport(mssStatement("view"), values, model);
        if (result && q.next())
            text = q.field(PMCatalogField::Definition);
    }
    // The standard view cuts a long definition; syscomments keeps it whole.
    if (result && text.size() >= mssViewDefinitionLimit) {
        PMCatalogQuery q(connection);
        result = q.runOrReport(mssStatement("viewText"), values, model);
        const QString whole = result ? mssJoined(q) : QString();
        if (whole.size() > text.size())
            text = whole;
        else if (result && model)
            model->reportNotRead(pmkinds::Kind::View, tr("definition of view"), getName(),
                                 tr("the catalogue gives its first %L1 characters only").arg(mssViewDefinitionLimit));
    }
    const qsizetype select = text.indexOf(QLatin1String("SELECT "), 0, Qt::CaseInsensitive);
    setDef(mssWithoutCarriageReturns(select >= 0 ? text.mid(select) : text));
    return result;
}

namespace {

// The text of a procedure or function: all its rows in order, named
// schema.name. A function without a row gets a WARNING.
bool mssLoadCode(PMStoredCode *code, QTConnection *connection, const QString &name, const char *key,
                 const QString &missing)
{
    const PMCatalogName parts = mssParts(code->getModel(), name);
    code->setName(mssObjectName(parts));
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(mssStatement(key), {parts.catalog, parts.schema, parts.name}, code->getModel());
    QString text;
    bool found = false;
    while (ran && q.next()) {
        found = true;
        text += q.field(PMCatalogField::Definition);
    }
    if (ran && !found && !missing.isEmpty())
        code->messageGeneral(QStringLiteral("WARNING"), missing + name + QLatin1Char(')'));
    code->setDef(mssWithoutCarriageReturns(text));
    return ran;
}

} // namespace

bool MSSProcedure::doLoad(QTConnection *connection, const QString &name)
{
    return mssLoadCode(this, connection, name, "procedure", QString());
}

bool MSSFunction::doLoad(QTConnection *connection, const QString &name)
{
    return mssLoadCode(this, connection, name, "function", tr("No definition for function ("));
}

bool MSSTrigger::doLoad(QTConnection *connection, const QString &name)
{
    const PMCatalogName parts = mssParts(getModel(), name);
    setName(mssObjectName(parts));
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(mssStatement("trigger"), {parts.catalog, parts.schema, parts.name}, getModel());
    QString text;
    bool encrypted = false;
    while (ran && q.next()) {
        // An encrypted flag read as NULL counts as encrypted.
        const QString flag = q.field(PMCatalogField::Extra);
        encrypted = encrypted || flag.isNull() || PMCatalogQuery::flag(flag);
        text += q.field(PMCatalogField::Definition);
    }
    setDef(encrypted ? QStringLiteral("Definition is encrypted ...") : mssWithoutCarriageReturns(text));
    return ran;
}
