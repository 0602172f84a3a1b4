// The Firebird catalogue readers: the name lists, domains, tables (columns,
// indexes, primary key, checks, comments), generators, views, procedures,
// triggers and external functions, from the RDB$ system tables through
// the data-source connection (ODBC or native). Every value is bound; the
// system tables' CHAR padding is taken off every name.
#include "FBCatalog.h"
#include "FBCatalogText.h"
#include "FBModel.h"
#include "FBObjects.h"
#include "FBSql.h"

#include "Logger.h"
#include "PMCatalogQuery.h"
#include "PMKey.h"
#include "PMIndex.h"
#include "PMRefExpression.h"
#include "PMSqlNames.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Looks a catalogue statement up by key in fbcatalog; every query in this file passes one of these
// keys.
const PMCatalogStatement *fbStatement(const char *key) { return fbcatalog::statement(key); }

// simplified() trims both ends and also collapses inner whitespace runs to one space, so a name
// with inner spaces changes too.
QString simple(const QString &text) { return text.simplified(); }

// The names of one list: "OWNER.NAME" for owned kinds (a row without
// owner or name left out), else the name.
QStringList fbNames(PMModel *model, QTConnection *connection, const char *key, bool owned)
{
    // A failed query yields an empty list. Rows with an empty name are skipped, and in owned mode
    // so are rows with an empty owner.
    QStringList out;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement(key), {}, model))
        return out;
    while (q.next()) {
        const QString name = simple(q.field(PMCatalogField::Name));
        if (name.isEmpty())
            continue;
        if (!owned) {
            out << name;
            continue;
        }
        const QString owner = simple(q.field(PMCatalogField::Schema));
        if (owner.isEmpty())
            continue;
        // The listed text is whatever addCatalogName builds from an empty catalog part, the owner
        // and the name.
        out << model->addCatalogName({QString(), owner, name});
    }
    return out;
}

// The character set of the database (columns in it name none of their own).
QString fbDatabaseCharacterSet(QTConnection *connection)
{
    PMCatalogQuery q(connection);
    // Gives an empty string when the query fails or returns no row. fbSetCharacterSet then
    // compares a field's set against that empty string.
    return q.run(fbStatement("databaseCharacterSet")) && q.next() ? simple(q.text(0)) : QString();
}

// A field's array bounds as the writer takes them: "1:5,0:2".
QString fbDimensions(QTConnection *connection, const QString &field, PMModel *model, bool *ok)
{
    // On failure *ok becomes false, but it is never set back to true. Callers therefore start with
    // true and let one failure stick across several calls. A field with no bound rows yields an
    // empty string.
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("dimensions"), {field}, model)) {
        *ok = false;
        return QString();
    }
    QStringList bounds;
    while (q.next())
        bounds << QStringLiteral("%1:%2").arg(q.number(1)).arg(q.number(2));
    return bounds.join(QLatin1Char(','));
}

// The type columns of a row: field type, sub-type, length, length in
// characters, precision, scale, segment length, from position at on.
struct FieldType {
    // Every member starts at zero, so fields a reader leaves unset (such as segment for function
    // arguments) stay zero.
    int type = 0, subType = 0, length = 0, characters = 0, precision = 0, scale = 0, segment = 0;
    // Reads seven consecutive columns starting at at. The domain query starts at 0, the columns
    // query at 2 and the parameters query at 3.
    static FieldType read(const PMCatalogQuery &q, int at)
    {
        FieldType t;
        t.type = q.number(at);
        t.subType = q.number(at + 1);
        t.length = q.number(at + 2);
        t.characters = q.number(at + 3);
        t.precision = q.number(at + 4);
        t.scale = q.number(at + 5);
        t.segment = q.number(at + 6);
        return t;
    }
    QString declaration() const
    {
        return fbcatalog::declaration(type, subType, length, characters, precision, scale, segment);
    }
};

// Sets a column's or domain's type: its arguments first, then the type.
void fbSetType(PMTypeDef *def, QObject *object, const FieldType &t)
{
    // The object parameter gets the BLOB and text properties through QObject::setProperty by name,
    // while def takes the typed setters.
    const QString name = fbcatalog::typeName(t.type, t.subType, t.precision);
    if (name == QLatin1String("CHAR") || name == QLatin1String("VARCHAR")) {
        // Character length is preferred over byte length. For example, characters 10 with length
        // 40 gives "10", and characters 0 with length 40 gives "40".
        def->setLength(QString::number(t.characters > 0 ? t.characters : t.length));
    } else if (name == QLatin1String("NUMERIC") || name == QLatin1String("DECIMAL")) {
        // The digits are taken from the declaration text between the first '(' and the following
        // ','. A declaration without '(' leaves them empty. The scale is negated, so a stored -2
        // becomes "2".
        const QString digits = fbcatalog::declaration(t.type, t.subType, t.length, t.characters, t.precision, t.scale, 0)
                                   .section(QLatin1Char('('), 1)
                                   .section(QLatin1Char(','), 0, 0);
        def->setLength(digits);
        def->setPrecision1(digits);
        def->setScale(QString::number(-t.scale));
    } else if (name == QLatin1String("BLOB")) {
        // Sub-type 0 and segment sizes of 0 or 80 set no property, so only other values appear on
        // the BLOB rows.
        if (t.subType != 0)
            object->setProperty("BlobSubType", QString::number(t.subType));
        if (t.segment > 0 && t.segment != 80)
            object->setProperty("BlobSegmentSize", QString::number(t.segment));
    }
    def->setDataType(name);
}

// The character set and collation of a field where they are not the
// database's own.
void fbSetCharacterSet(QObject *object, const QString &type, const QString &characterSet, const QString &collation,
                       int collationId, const QString &databaseSet)
{
    // Only CHAR, VARCHAR and BLOB fields with a named set are touched. The set is recorded unless
    // it is the database's or NONE.
    const bool text = type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR") || type == QLatin1String("BLOB");
    if (!text || characterSet.isEmpty())
        return;
    if (characterSet != databaseSet && characterSet != QLatin1String("NONE"))
        object->setProperty("CharacterSet", characterSet);
    // A collation id of 0, an empty collation or one named like its set leaves Collate unset. For
    // example, set UTF8 with collation UNICODE and id 1 sets Collate to UNICODE.
    if (collationId != 0 && !collation.isEmpty() && collation != characterSet)
        object->setProperty("Collate", collation);
}

// An action of a foreign key as the key keeps it; RESTRICT (Firebird's
// word when none was given) is NO ACTION's twin and left out.
QString fbAction(const QString &rule)
{
    // Simplified and upper-cased, so " cascade " yields "CASCADE". RESTRICT, NO ACTION and an
    // empty rule all give an empty string.
    const QString r = simple(rule).toUpper();
    return r == QLatin1String("RESTRICT") || r == QLatin1String("NO ACTION") ? QString() : r;
}

// A check as the catalogue keeps it ("CHECK (VALUE >= 0)") as the model
// keeps it: the condition alone, which the writer puts in CHECK (...).
QString fbCheckBody(const QString &source)
{
    // After checkExpression, at most one enclosing pair of parentheses is removed. For example,
    // "(A > 0)" becomes "A > 0", while "(A > 0) AND (B > 0)" keeps its parentheses. The first '('
    // there closes at index 6, not at the last character. "((A))" loses only its outer pair.
    QString body = PMSqlWriter::checkExpression(source.trimmed());
    if (body.startsWith(QLatin1Char('(')) && body.endsWith(QLatin1Char(')'))) {
        // Only parentheses that enclose the whole condition.
        int depth = 0;
        qsizetype i = 0;
        for (; i < body.size(); ++i) {
            if (body.at(i) == QLatin1Char('('))
                ++depth;
            else if (body.at(i) == QLatin1Char(')') && --depth == 0)
                break;
        }
        // When the first parenthesis never closes, i ends at size, which differs from size - 1, so
        // the text is kept.
        if (i == body.size() - 1)
            body = body.mid(1, body.size() - 2).trimmed();
    }
    return body;
}

// A constraint name the server made for a constraint declared without one
// ("INTEG_12"): written as the name, it would meet the names the server
// makes on the database the script runs on. Such a constraint gets a name
// of its own from its table (and column), cut to Firebird's 31 characters.
QString fbConstraintName(const QString &name, const QString &table, const QString &column, const char *suffix)
{
    // The pattern is compiled once and shared by all calls. Any name not of the form INTEG_
    // followed by digits is returned unchanged.
    static const QRegularExpression made(QStringLiteral("^INTEG_[0-9]+$"));
    if (!made.match(name).hasMatch())
        return name;
    QString own = table;
    if (!column.isEmpty())
        own += QLatin1Char('_') + column;
    own += QLatin1Char('_') + QLatin1String(suffix);
    // For example, name INTEG_12, table ORDERS, column QTY and suffix CK give ORDERS_QTY_CK.
    // Longer results are cut at 31 characters.
    return own.left(31);
}

// A parameter's or argument's type: a domain by its name, else the SQL
// type with its arguments.
QString fbParameterType(const QString &fieldSource, const FieldType &t)
{
    // A source beginning RDB$ is not treated as a domain, so the SQL type built from the type
    // columns is written instead.
    const QString source = simple(fieldSource);
    if (!source.isEmpty() && !source.startsWith(QLatin1String("RDB$")))
        return FBSqlWriter::fbNames().identifier(source);
    return t.declaration();
}

} // namespace

// --- name lists ---

QStringList FBModel::getTableNames(QTConnection *connection) { return fbNames(this, connection, "tableNames", true); }
// Tables, views, procedures and triggers are listed with their owner; functions, sequences and
// domains by name alone.
QStringList FBModel::getViewNames(QTConnection *connection) { return fbNames(this, connection, "viewNames", true); }
QStringList FBModel::getProcedureNames(QTConnection *connection)
{
    return fbNames(this, connection, "procedureNames", true);
}
QStringList FBModel::getFunctionNames(QTConnection *connection)
{
    return fbNames(this, connection, "functionNames", false);
}
QStringList FBModel::getSequenceNames(QTConnection *connection)
{
    return fbNames(this, connection, "sequenceNames", false);
}
QStringList FBModel::getTriggerNames(QTConnection *connection) { return fbNames(this, connection, "triggerNames", true); }
QStringList FBModel::getDomainNames(QTConnection *connection) { return fbNames(this, connection, "domainNames", false); }

// Offers the single NamesWithoutSchema choice with its label and help text.
QList<PMModel::CreateChoice> FBModel::getCreateChoices() const
{
    return {{NamesWithoutSchema, "Names without owner",
             "write the names of tables, views, keys and code without the owner they were read with\n"
             "(Firebird names no owner in SQL), so the script builds them in the database it runs in",
             true}};
}

// Only the table argument is used. The call fails without a key, with an unnamed key or on a
// failed query. A server-made key name becomes TABLE_FK on both the key and the reference; for
// example, INTEG_7 on table ITEMS becomes ITEMS_FK.
bool FBModel::doLoadReferencesOptions(QTConnection *connection, PMReference *reference, QString &, QString &table,
                                      QString &, QString &)
{
    PMKey *key = reference ? reference->getKey() : nullptr;
    if (!key || key->getName().isEmpty())
        return false;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("referenceActions"), {key->getName()}, this))
        return false;
    // Once per key: a renamed key is no longer in the catalogue.
    if (!q.next())
        return true;
    key->setOnUpdate(fbAction(q.field(PMCatalogField::OnUpdate)));
    key->setOnDelete(fbAction(q.field(PMCatalogField::OnDelete)));
    const QString own = fbConstraintName(key->getName(), table, QString(), "FK");
    if (own != key->getName()) {
        key->setName(own);
        reference->setName(own);
    }
    return true;
}

// --- domains ---

bool FBDomain::doLoad(QTConnection *connection, const QString &name)
{
    // The name is set before the query, so the domain keeps it even when loading fails. A missing
    // row only warns and counts as success.
    setName(name);
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("domain"), {name}, getModel()))
        return false;
    if (!q.next()) {
        emit signalMessageGeneral(QStringLiteral("WARNING"), QStringLiteral("No definition for domain (%1)").arg(name));
        return true;
    }
    const FieldType type = FieldType::read(q, 0);
    const QString typeName = fbcatalog::typeName(type.type, type.subType, type.precision);
    const QString characterSet = simple(q.text(12));
    const QString collation = simple(q.text(13));
    const int collationId = q.number(14);
    const int dimensions = q.number(10);
    // Mandatory is only ever set, never cleared, by a zero flag in column 7.
    if (q.number(7) != 0)
        setMandatory(true);
    // Default and server check are always overwritten, while the comment is written only when
    // non-empty and kept raw, not simplified.
    setDefault(fbcatalog::defaultValue(q.field(PMCatalogField::Default)));
    setServerCheck(fbCheckBody(q.field(PMCatalogField::Definition)));
    const QString comment = q.field(PMCatalogField::Comment);
    if (!comment.isEmpty())
        setComment(comment);
    bool ok = true;
    if (dimensions > 0)
        setArray(fbDimensions(connection, name, getModel(), &ok));
    // The character set is applied before fbSetType, and the database set is queried afresh for
    // each domain.
    fbSetCharacterSet(this, typeName, characterSet, collation, collationId, fbDatabaseCharacterSet(connection));
    fbSetType(this, this, type);
    return ok;
}

// --- tables ---

bool FBTable::doLoad(QTConnection *connection, const QString &name)
{
    // The name must split into owner and table, or the load stops with a warning. The base load's
    // result is returned, unless the comment query fails, which forces false.
    PMModel *model = getModel();
    QString owner;
    QString table;
    if (!model || !model->getCatalogParts(name, &owner, &table)) {
        if (model)
            model->log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
        return false;
    }
    // Names the table and reads columns, indexes, key and checks.
    bool ok = PMTableNormal::doLoad(connection, name);
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("tableComment"), {owner, table}, model))
        return false;
    if (q.next()) {
        // Unlike the domain's, the table's comment is simplified, so line breaks in it collapse to
        // single spaces.
        const QString comment = simple(q.field(PMCatalogField::Comment));
        if (!comment.isEmpty())
            setComment(comment);
    }
    return ok;
}

// All rows are buffered before any column is created. The later queries for the database set and
// the dimensions therefore run only after this result has been read to the end.
bool FBTable::doLoadColumns(QTConnection *connection, const QString &, const QString &, const QString &table)
{
    PMModel *model = getModel();
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("columns"), {table}, model))
        return false;
    struct Read {
        QString name, source, defaultValue, computed, comment, characterSet, collation;
        FieldType type;
        bool mandatory = false;
        int dimensions = 0, collationId = 0;
    };
    QList<Read> rows;
    while (q.next()) {
        Read r;
        // Column layout: 0 name, 1 field source, 2-8 type, 9 not-null flag, 10 default, 11
        // computed expression, 12 dimensions, 13 comment, 14-16 set, collation and collation id.
        r.name = simple(q.text(0));
        r.source = simple(q.text(1));
        r.type = FieldType::read(q, 2);
        r.mandatory = q.number(9) != 0;
        r.defaultValue = fbcatalog::defaultValue(q.text(10));
        r.computed = q.text(11).trimmed();
        r.dimensions = q.number(12);
        r.comment = simple(q.text(13));
        r.characterSet = simple(q.text(14));
        r.collation = simple(q.text(15));
        r.collationId = q.number(16);
        if (!r.name.isEmpty())
            rows.append(r);
    }
    const QString databaseSet = fbDatabaseCharacterSet(connection);
    bool ok = true;
    for (const Read &r : std::as_const(rows)) {
        // If the new column is not an FBColumn, loading stops with false, and the columns already
        // made stay in the table.
        auto *column = qobject_cast<FBColumn *>(getNewColumn());
        if (!column)
            return false;
        column->setName(r.name);
        if (r.mandatory)
            column->setMandatory(true);
        if (!r.defaultValue.isEmpty())
            column->setDefault(r.defaultValue);
        if (!r.comment.isEmpty())
            column->setComment(r.comment);
        const QString typeName = fbcatalog::typeName(r.type.type, r.type.subType, r.type.precision);
        // A domain of the model by its name; one the run did not read
        // leaves the column with the domain's type.
        PMDomain *domain = nullptr;
        // The first model found under the source's name that casts to PMDomain is used. A source
        // beginning RDB$ or a table without a model skips the lookup.
        if (!r.source.startsWith(QLatin1String("RDB$")) && model)
            for (MVCModel *m : model->getModels(r.source, QString(), QStringLiteral("PMDomain"), -1))
                if ((domain = qobject_cast<PMDomain *>(m)))
                    break;
        // A domain column takes no type, set or dimensions of its own, and a computed column gets
        // no type either.
        if (domain) {
            column->setDomain(domain);
            continue;
        }
        if (!r.computed.isEmpty()) {
            column->setComputedBy(r.computed);
            continue;
        }
        // Dimensions are looked up by the field source, the same key used for a domain's array
        // bounds.
        if (r.dimensions > 0)
            column->setVector(fbDimensions(connection, r.source, model, &ok));
        fbSetCharacterSet(column, typeName, r.characterSet, r.collation, r.collationId, databaseSet);
        fbSetType(column, column, r.type);
    }
    return ok;
}

// An error from getIndexes is stored in lastError and signalled with its address. The indexes that
// back foreign keys are then dropped by name.
bool FBTable::doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                           const QString &table)
{
    if (!connection)
        return false;
    QSqlError error;
    const QList<sqlext::CatalogIndex> listed = connection->getIndexes(catalog, schema, table, &error);
    if (error.isValid()) {
        connection->lastError = error;
        emit connection->errorMessage(&connection->lastError);
        return false;
    }
    // A foreign key makes its own index: it is not one of the table's.
    QSet<QString> ofForeignKeys;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("foreignKeyIndexes"), {table}, getModel()))
        return false;
    while (q.next())
        ofForeignKeys.insert(simple(q.field(PMCatalogField::Index)));
    for (const sqlext::CatalogIndex &entry : listed) {
        if (ofForeignKeys.contains(entry.name()))
            continue;
        auto *index = qobject_cast<FBIndex *>(getNewIndex());
        if (!index)
            return false;
        index->setName(entry.name().isEmpty() ? QStringLiteral("Unknown") : entry.name());
        index->setUnique(entry.isUnique());
        // The index is marked DESC only when every column added was descending. For example, two
        // DESC columns give DESC, one ASC column leaves the order unset, and an empty field list
        // sets nothing. Fields skipped by the continues do not count.
        bool descending = entry.count() > 0;
        for (int i = 0; i < entry.count(); ++i) {
            if (entry.fieldName(i).isEmpty())
                continue;
            PMIndexColumn *column = index->getNewIndexColumn();
            if (!column)
                continue;
            column->setName(entry.fieldName(i));
            column->setOrder(entry.isDescending(i) ? QStringLiteral("DESC") : QStringLiteral("ASC"));
            descending = descending && entry.isDescending(i);
        }
        // Firebird orders a whole index: the index keeps the direction.
        if (descending)
            index->setOrder(QStringLiteral("DESC"));
    }
    return true;
}

// No primary key returns true. An unnamed key is called TABLE_pk, and a server-made name becomes
// TABLE_PK.
bool FBTable::doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                                const QString &table)
{
    if (!connection)
        return false;
    QSqlError error;
    const QSqlIndex primary = connection->getPrimaryIndex(catalog, schema, table, &error);
    if (error.isValid()) {
        connection->lastError = error;
        emit connection->errorMessage(&connection->lastError);
        return false;
    }
    // No primary key is no failure: the checks are read all the same.
    if (primary.isEmpty())
        return true;
    PMKey *key = getNewKey();
    if (!key)
        return false;
    key->setName(primary.name().isEmpty() ? table + QStringLiteral("_pk")
                                          : fbConstraintName(primary.name(), table, QString(), "PK"));
    // Linking uses only indexes already loaded into the table. If one carries the key's name, only
    // that one is linked; otherwise each unique index whose name begins with RDB$PRIMARY is
    // linked. Links are made in both directions.
    const QList<PMIndex *> indexes = getIndexes();
    PMIndex *named = nullptr;
    for (PMIndex *index : indexes)
        if (index->getName() == key->getName()) {
            named = index;
            break;
        }
    for (PMIndex *index : indexes) {
        if (named ? index != named : !(index->getUnique() && index->getName().left(11) == QLatin1String("RDB$PRIMARY")))
            continue;
        key->doUsesAdd(index);
        index->doUsedByAdd(key);
    }
    // One pair per key field. A field with no matching column keeps only its name, unbound.
    for (int i = 0; i < primary.count(); ++i) {
        PMRefExpression *pair = key->getNewRefExpression();
        if (!pair)
            continue;
        pair->setChildColumn(primary.fieldName(i));
        if (PMColumn *column = getColumn(primary.fieldName(i)))
            pair->bindColumn(0, column);
    }
    key->setPrimary(true);
    return true;
}

// The query uses the named :table_name binding, unlike the positional ones above.
bool FBTable::doLoadCheckConstraints(QTConnection *connection, const QString &, const QString &,
                                     const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runNamedOrReport(fbStatement("checks"), {{QStringLiteral(":table_name"), table}}, getModel()))
        return false;
    while (q.next()) {
        const QString columnName = simple(q.field(PMCatalogField::Column));
        const QString name = fbConstraintName(simple(q.field(PMCatalogField::Name)), table, columnName, "CK");
        const QString source = q.field(PMCatalogField::Definition).trimmed();
        PMColumn *column = getColumn(columnName);
        // A check of no column is the table's own (one of them).
        if (!column) {
            if (getCheck().isEmpty())
                setCheck(fbCheckBody(source));
            continue;
        }
        // A column holds one server check. A row with the name already stored is ignored, while a
        // differently named later check replaces the earlier one.
        if (column->getServerCheckName() != name) {
            column->setServerCheckName(name);
            column->setServerCheck(fbCheckBody(source));
        }
    }
    return true;
}

// --- generators, views and stored code ---

bool FBGenerator::doLoad(QTConnection *connection, const QString &name)
{
    // The name is set whether or not the query succeeded, and the query's result is returned.
    PMCatalogQuery q(connection);
    const bool ok = q.runOrReport(fbStatement("generator"), {name}, getModel());
    if (ok && q.next()) {
        const QString comment = q.field(PMCatalogField::Comment);
        if (!comment.isEmpty())
            setComment(comment);
    }
    setName(name);
    return ok;
}

bool FBView::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString view;
    if (!model || !model->getCatalogParts(name, &owner, &view)) {
        if (model)
            model->log()->warning("[%s][%d] Given view name is not in the form SCHEMA.VIEW", __FILE__, __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    bool ok = q.runNamedOrReport(fbStatement("view"),
                                 {{QStringLiteral(":owner"), owner}, {QStringLiteral(":view_name"), view}}, model);
    // The comment is set even when empty, and the stored name is the full owner-qualified one.
    if (ok && q.next()) {
        const QString definition = q.field(PMCatalogField::Definition).trimmed();
        setComment(q.field(PMCatalogField::Comment));
        setDef(definition);
    }
    setName(name);
    return ok;
}

bool FBProcedure::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString procedure;
    if (!model || !model->getCatalogParts(name, &owner, &procedure)) {
        if (model)
            model->log()->warning("[%s][%d] Given procedure name is not in the form SCHEMA.PROCEDURE", __FILE__,
                                  __LINE__);
        return false;
    }
    setName(name);
    PMCatalogQuery q(connection);
    if (!q.runNamedOrReport(fbStatement("procedure"),
                            {{QStringLiteral(":owner"), owner}, {QStringLiteral(":proc_name"), procedure}}, model))
        return false;
    // Without a row, the definition already held is kept as the body.
    QString source = getDef();
    if (q.next()) {
        source = q.field(PMCatalogField::Definition).trimmed();
        setComment(q.field(PMCatalogField::Comment));
    }
    // The parameters in their order, each with its SQL type (or domain).
    if (!q.runNamedOrReport(fbStatement("procedureParameters"), {{QStringLiteral(":proc_name"), procedure}}, model))
        return false;
    QStringList inputs;
    QStringList outputs;
    while (q.next()) {
        QString piece = FBSqlWriter::fbNames().identifier(simple(q.field(PMCatalogField::Name))) + QLatin1Char(' ')
                        + fbParameterType(q.text(2), FieldType::read(q, 3));
        if (q.number(10) != 0)
            piece += QStringLiteral(" NOT NULL");
        const QString defaultValue = fbcatalog::defaultValue(q.field(PMCatalogField::Default));
        if (!defaultValue.isEmpty())
            piece += QStringLiteral(" = ") + defaultValue;
        (q.number(1) != 0 ? outputs : inputs) << piece;
    }
    // For example, input piece p and output piece r give " (p)\nRETURNS (r)\nAS\n" followed by the
    // body. With no parameters the text starts with "\nAS\n".
    QString definition;
    if (!inputs.isEmpty())
        definition += QStringLiteral(" (") + inputs.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!outputs.isEmpty())
        definition += QStringLiteral("\nRETURNS (") + outputs.join(QStringLiteral(", ")) + QLatin1Char(')');
    setDef(definition + QStringLiteral("\nAS\n") + source);
    return true;
}

bool FBTrigger::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString owner;
    QString trigger;
    if (!model || !model->getCatalogParts(name, &owner, &trigger)) {
        if (model)
            model->log()->warning("[%s][%d] Given Trigger name is not in the form OWNER.TRIGGER", __FILE__, __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("trigger"), {owner, trigger}, model))
        return false;
    QString definition;
    if (q.next()) {
        // The type decoded (phase, events, activity), the position as the
        // signed 16-bit number it is.
        const int type = q.number(PMCatalogField::Type);
        // The cast reinterprets the low 16 bits, so a read value of 65535 gives position -1.
        const int position = qint16(q.number(PMCatalogField::Sequence));
        const bool inactive = q.number(4) != 0;
        definition = fbcatalogtext::triggerDefinition(FBSqlWriter::fbNames(), simple(q.field(PMCatalogField::ParentTable)),
                                                      type, inactive, position,
                                                      q.field(PMCatalogField::Definition).trimmed());
        const QString comment = q.field(PMCatalogField::Comment);
        if (!comment.isEmpty())
            setComment(comment);
    }
    // Unlike the view and procedure, the trigger is named without its owner. A missing row still
    // succeeds with an empty definition.
    setName(trigger);
    setDef(definition);
    return true;
}

bool FBFunction::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    PMCatalogQuery q(connection);
    if (!q.runOrReport(fbStatement("function"), {name}, model))
        return false;
    QString module;
    QString entryPoint;
    QString returns;
    QStringList arguments;
    int returnArgument = 0;
    bool found = false;
    // The first row alone supplies comment, module (1), entry point (2) and return argument (3). A
    // row whose column 4 is null adds no piece.
    while (q.next()) {
        if (!found) {
            found = true;
            const QString comment = q.field(PMCatalogField::Comment);
            if (!comment.isEmpty())
                setComment(comment);
            module = q.text(1).trimmed();
            entryPoint = q.text(2).trimmed();
            returnArgument = q.number(3);
        }
        if (q.text(4).isNull())
            continue;
        // The SQL type and how it is passed: by reference unless said
        // (0 by value, 2 by descriptor, 5 NULL allowed; negative: the
        // returned value is freed, FREE_IT).
        FieldType t;
        // These columns come in their own order, so FieldType::read is not used, and segment stays
        // 0.
        t.type = q.number(6);
        t.subType = q.number(7);
        t.precision = q.number(8);
        t.scale = q.number(9);
        t.length = q.number(10);
        t.characters = q.number(11);
        QString piece = t.declaration();
        const int mechanism = q.number(5);
        switch (qAbs(mechanism)) {
        case 0: piece += QStringLiteral(" BY VALUE"); break;
        case 2: piece += QStringLiteral(" BY DESCRIPTOR"); break;
        case 5: piece += QStringLiteral(" NULL"); break;
        default: break;
        }
        const int position = qint16(q.number(4));
        // Position 0 is the returned value, and FREE_IT is added only there. Other positions are
        // kept in row order as arguments.
        if (position == 0) {
            returns = piece + (mechanism < 0 ? QStringLiteral(" FREE_IT") : QString());
        } else {
            arguments << piece;
        }
    }
    QString definition = arguments.join(QStringLiteral(",\n"));
    // A non-zero return argument takes precedence. For example, 2 gives "\nRETURNS PARAMETER 2"
    // and drops any position-0 piece.
    if (returnArgument != 0)
        definition += QStringLiteral("\nRETURNS PARAMETER %1").arg(returnArgument);
    else if (!returns.isEmpty())
        definition += QStringLiteral("\nRETURNS ") + returns;
    const QString clauses = fbcatalogtext::externalFunctionClauses(FBSqlWriter::fbNames(), entryPoint, module);
    if (!clauses.isEmpty())
        definition += QLatin1Char('\n') + clauses;
    // The function is named and defined even when no row came back. Its definition is then only
    // whatever clauses are built from the empty entry point and module.
    setName(name);
    setDef(definition);
    return true;
}
