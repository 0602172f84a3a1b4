// Reverse engineering of DB2 databases: the model's name lists and foreign
// keys, and the catalogue readers of tables, distinct types, views, stored
// code and sequences. Every statement is a row of DB2Catalog.cpp run
// through PMCatalogQuery with its values bound; names travel as
// SCHEMA.NAME. A statement that cannot be prepared or executed is reported
// through the connection and its reader answers false; an empty answer is
// no failure. Catalogue values are read as text; a code letter the
// readers do not know is logged and leaves its option unset.

#include "DB2Catalog.h"
#include "DB2Model.h"
#include "DB2Objects.h"

#include "Logger.h"
#include "PMCatalogRows.h"
#include "QTConnection.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

// Every reader below fetches its statement through this one lookup.
const PMCatalogStatement *db2Statement(const char *key) { return db2catalog::statement(key); }

// Positions of the values the column maps do not name.
enum ColumnValue { ColLength = 2, ColScale = 3, ColIdentity = 6, ColGenerated = 7, ColStart = 9, ColIncrement = 10 };
// Index row positions read by number; IdxCount bounds how many names are taken from COLNAMES.
enum IndexValue { IdxCount = 4, IdxType = 5, IdxPctFree = 6, IdxMinPctUsed = 7, IdxReverseScans = 8 };
enum DistinctTypeValue { DtLength = 1, DtScale = 2 };
// Unlike the other enums the sequence positions start at 0; SeqCycle and SeqOrder hold Y or N
// letters.
enum SequenceValue { SeqStart, SeqMin, SeqMax, SeqIncrement, SeqCycle, SeqOrder, SeqCache };

// The schema and name of a listed SCHEMA.NAME, by the model's one splitter.
bool db2Parts(PMModel *model, const QString &name, QString *schema, QString *object)
{
    // With a model its splitter decides alone. Without one, empty pieces are dropped before
    // counting, so "A.B" and "A..B" both give A and B, while ".B" and "A.B.C" are refused.
    if (model)
        return model->getCatalogParts(name, schema, object);
    const QStringList parts = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    *schema = parts.at(0);
    *object = parts.at(1);
    return true;
}

// Logs a code of a catalogue column that the readers do not know (an
// empty one is quietly nothing).
void db2Unknown(PMModel *model, const QString &code, const char *column, const QString &owner)
{
    // Without a model nothing is logged either.
    if (!code.isEmpty() && model)
        model->log()->warning(QStringLiteral("[%1][%2] Unknown %3 code \"%4\" of %5 left unset")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(QLatin1String(column), code, owner));
}

// The code of a catalogue column: true or false for the letters given,
// unset for another (logged).
std::optional<bool> db2Code(PMModel *model, const QString &value, const char *yes, const char *no, const char *column,
                            const QString &owner)
{
    // Trimming lets "Y " match "Y".
    const QString code = value.trimmed();
    if (code == QLatin1String(yes))
        return true;
    if (code == QLatin1String(no))
        return false;
    // Anything else, blank included, reaches db2Unknown, which logs only non-blank codes; the
    // caller gets nullopt and skips its setter.
    db2Unknown(model, code, column, owner);
    return std::nullopt;
}

// A numeric catalogue value as its text, empty for none or zero.
QString db2NonZero(const QString &value)
{
    const QString text = value.trimmed();
    bool number = false;
    const double v = text.toDouble(&number);
    // Text that does not parse as a number comes back unchanged; "0", "0.00" and " 0 " all give
    // empty.
    return number && v == 0 ? QString() : text;
}

// The key option of a DELETERULE or UPDATERULE letter; empty (logged) for
// a letter that rule does not have.
QString db2Rule(PMModel *model, const QString &value, bool onDelete, const QString &key)
{
    const QString code = value.trimmed();
    // NO ACTION and RESTRICT hold for both rules, CASCADE and SET NULL only for deletes, so an
    // UPDATERULE of "C" is logged and gives empty.
    if (code == QLatin1String("A"))
        return QStringLiteral("NO ACTION");
    if (code == QLatin1String("R"))
        return QStringLiteral("RESTRICT");
    if (onDelete && code == QLatin1String("C"))
        return QStringLiteral("CASCADE");
    if (onDelete && code == QLatin1String("N"))
        return QStringLiteral("SET NULL");
    db2Unknown(model, code, onDelete ? "DELETERULE" : "UPDATERULE", key);
    return QString();
}

} // namespace

// --- the model's name lists ---

const PMCatalogStatement *DB2Model::getCatalogStatements(std::size_t *count) const
{
    return db2catalog::statements(count);
}

QStringList DB2Model::namesOf(QTConnection *connection, const char *key)
{
    PMCatalogQuery q(connection);
    // A failed run gives an empty list, just like a catalogue with no rows; only the report tells
    // them apart.
    if (!q.runOrReport(db2Statement(key), {}, this))
        return {};
    QStringList out;
    while (q.next()) {
        const QString schema = q.field(PMCatalogField::Schema).trimmed();
        const QString name = q.field(PMCatalogField::Name).trimmed();
        // Rows with a blank name are dropped; the listed text is what addCatalogName returns for
        // an empty first part, the schema and the name.
        if (!name.isEmpty())
            out << addCatalogName({QString(), schema, name});
    }
    return out;
}

QStringList DB2Model::getTableNames(QTConnection *connection) { return namesOf(connection, "tableNames"); }
QStringList DB2Model::getViewNames(QTConnection *connection) { return namesOf(connection, "viewNames"); }
QStringList DB2Model::getProcedureNames(QTConnection *connection) { return namesOf(connection, "procedureNames"); }
QStringList DB2Model::getFunctionNames(QTConnection *connection) { return namesOf(connection, "functionNames"); }
QStringList DB2Model::getSequenceNames(QTConnection *connection) { return namesOf(connection, "sequenceNames"); }
QStringList DB2Model::getTriggerNames(QTConnection *connection) { return namesOf(connection, "triggerNames"); }

QStringList DB2Model::getDomainNames(QTConnection *connection)
{
    // The schema as the catalogue gives it, always before the point.
    PMCatalogQuery q(connection);
    if (!q.runOrReport(db2Statement("domainNames"), {}, this))
        return {};
    QStringList out;
    // No trimming and no addCatalogName here, so any padding the catalogue gives stays in the
    // listed name.
    while (q.next())
        out << q.field(PMCatalogField::Schema) + QLatin1Char('.') + q.field(PMCatalogField::Name);
    return out;
}

// --- foreign keys ---

bool DB2Model::doLoadReferences(QTConnection *connection, const QStringList &tables)
{
    // The model's tables by name, looked up once for every row.
    QHash<QString, QList<PMTableBase *>> byName;
    // Every PMTableBase is indexed by name; a name shared by several tables keeps them all, which
    // findParent then treats as no match.
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(m);
        byName[table->getName()].append(table);
    }
    bool result = true;
    QList<PMForeignKeyTable> children;
    for (const QString &listed : tables) {
        PMForeignKeyTable child;
        // The last DB2Table with the listed name wins; tables of other kinds are ignored, and a
        // name with no DB2Table is skipped silently.
        for (PMTableBase *table : byName.value(listed))
            if (qobject_cast<DB2Table *>(table))
                child.table = table;
        if (!child.table)
            continue;
        // A name the splitter refuses fails the whole load but the remaining names are still read.
        if (!getCatalogParts(listed, &child.name.schema, &child.name.name)) {
            log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
            result = false;
            continue;
        }
        children.append(child);
    }
    struct Constraint {
        QString name;
        QString parentKey;
        QString parentSchema;
        QString parentTable;
        QString onDelete;
        QString onUpdate;
    };
    const auto findParent = [&](const QString &name) -> PMTableBase * {
        const QList<PMTableBase *> found = byName.value(name);
        // Exactly one holder counts; zero or several give null.
        return found.size() == 1 ? found.front() : nullptr;
    };
    // One query object serves both lambdas, so read copies every constraint row out before
    // keyColumns runs its own statement on it.
    PMCatalogQuery q(connection);
    // The columns of a key in key order; false (reported) when the
    // statement fails.
    const auto keyColumns = [&](const QString &key, const QString &schema, const QString &table, QStringList *columns) {
        // Columns are appended to the caller's list, which read starts empty for each constraint.
        if (!q.runOrReport(db2Statement("keyColumns"), {key, schema, table}, this))
            return false;
        while (q.next())
            *columns << q.field(PMCatalogField::Column).trimmed();
        return true;
    };
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        if (!q.runOrReport(db2Statement("references"), {child.name.schema, child.name.name}, this))
            return false;
        QList<Constraint> constraints;
        while (q.next())
            constraints.append({q.field(PMCatalogField::Name).trimmed(), q.field(PMCatalogField::Key).trimmed(),
                                q.field(PMCatalogField::ParentSchema).trimmed(),
                                q.field(PMCatalogField::ParentTable).trimmed(),
                                q.field(PMCatalogField::OnDelete), q.field(PMCatalogField::OnUpdate)});
        for (const Constraint &c : std::as_const(constraints)) {
            // A key towards a table the model does not hold (once) is left
            // out without a word.
            if (!findParent(c.parentSchema + QLatin1Char('.') + c.parentTable))
                continue;
            // A key whose columns cannot be read is passed over; the other
            // keys and tables are still read.
            QStringList parentColumns;
            QStringList childColumns;
            if (!keyColumns(c.parentKey, c.parentSchema, c.parentTable, &parentColumns)
                || !keyColumns(c.name, child.name.schema, child.name.name, &childColumns)) {
                result = false;
                continue;
            }
            // An unknown letter gives an empty rule but the key is still loaded.
            const QString onDelete = db2Rule(this, c.onDelete, true, c.name);
            const QString onUpdate = db2Rule(this, c.onUpdate, false, c.name);
            // The pairs in key order, as many as both sides have.
            const qsizetype pairs = qMin(parentColumns.size(), childColumns.size());
            for (qsizetype i = 0; i < pairs; ++i) {
                PMForeignKeyRow row;
                row.name = c.name;
                row.column = childColumns.at(i);
                row.parentSchema = c.parentSchema;
                row.parentTable = c.parentTable;
                row.parentColumn = parentColumns.at(i);
                row.sequence = int(i + 1);
                row.onDelete = onDelete;
                row.onUpdate = onUpdate;
                rows->append(row);
            }
        }
        return true;
    };
    // doLoadForeignKeys runs read for each child under the given progress text; true needs every
    // name split, every key's columns read and an end of Done.
    const PMForeignKeysEnd end = doLoadForeignKeys(connection, tr("Loading table references..."), children, read, findParent);
    return result && end == PMForeignKeysEnd::Done;
}

// --- tables ---

bool DB2Table::doLoad(QTConnection *connection, const QString &name)
{
    // The base load runs first and its result is combined below, but a name that will not split
    // still returns false.
    const bool loaded = PMTableNormal::doLoad(connection, name);
    PMModel *model = getModel();
    QString schema;
    QString table;
    if (!db2Parts(model, name, &schema, &table)) {
        if (model)
            model->log()->warning(QStringLiteral("[%1][%2] Given table name is not in the form SCHEMA.TABLE")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__));
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runNamedOrReport(db2Statement("tableComment"),
                                        {{QStringLiteral(":owner"), schema}, {QStringLiteral(":table_name"), table}}, model);
    // The comment is set only when the statement ran and gave a row.
    if (ran && q.next())
        setComment(q.field(PMCatalogField::Comment));
    // The name is rebuilt as SCHEMA.TABLE from the parts, whether or not the comment was read.
    setName(schema + QLatin1Char('.') + table);
    return loaded && ran;
}

bool DB2Table::doLoadColumns(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    PMModel *model = getModel();
    PMCatalogQuery q(connection);
    if (!q.runOrReport(db2Statement("columns"), {schema, table}, model))
        return false;
    // A column comes once, whatever a second sequence of the table's time
    // would add.
    QSet<QString> made;
    while (q.next()) {
        const QString name = q.field(PMCatalogField::Name).trimmed();
        // A blank name is never skipped as a duplicate, so every blank-named row makes a column,
        // which keeps whatever name getNewColumn gave it.
        if (!name.isEmpty() && made.contains(name))
            continue;
        made.insert(name);
        auto *column = qobject_cast<DB2Column *>(getNewColumn());
        // Stops with false; the columns already made stay on the table.
        if (!column)
            return false;
        // Names the column as SCHEMA.TABLE.COLUMN in every warning below.
        const QString owner = schema + QLatin1Char('.') + table + QLatin1Char('.') + name;
        const QString type = q.field(PMCatalogField::Type).trimmed();
        if (!type.isEmpty())
            column->setDataType(type);
        const QString length = db2NonZero(q.text(ColLength));
        if (!length.isEmpty())
            column->setLength(length);
        const QString scale = db2NonZero(q.text(ColScale));
        if (!scale.isEmpty())
            column->setScale(scale);
        // Called after type, length and scale are set, so it sees all three.
        column->setDataTypeWithArgs();
        const QString defaultValue = q.field(PMCatalogField::Default).trimmed();
        if (!defaultValue.isEmpty())
            column->setDefault(defaultValue);
        if (const std::optional<bool> nullable =
                db2Code(model, q.field(PMCatalogField::Nullable), "Y", "N", "NULLS", owner))
            column->setMandatory(!*nullable);
        if (const std::optional<bool> identity = db2Code(model, q.text(ColIdentity), "Y", "N", "IDENTITY", owner)) {
            column->setIdentity(*identity);
            if (*identity) {
                // A start of 0 is a start too.
                const QString start = q.text(ColStart).trimmed();
                if (!start.isEmpty())
                    column->setIdentityStartWith(start);
                // An increment of 0 is dropped, unlike a start of 0.
                const QString increment = db2NonZero(q.text(ColIncrement));
                if (!increment.isEmpty())
                    column->setIdentityIncrementBy(increment);
            }
        }
        // A (always) or D (by default); blank for a column that is not
        // generated.
        if (const std::optional<bool> byDefault = db2Code(model, q.text(ColGenerated), "D", "A", "GENERATED", owner))
            column->setGeneratedByDefault(*byDefault);
        const QString comment = q.field(PMCatalogField::Comment);
        // The comment is taken untrimmed.
        if (!comment.isEmpty())
            column->setComment(comment);
        if (!name.isEmpty())
            column->setName(name);
    }
    return true;
}

bool DB2Table::doLoadIndexs(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    PMModel *model = getModel();
    PMCatalogQuery q(connection);
    if (!q.runOrReport(db2Statement("indexes"), {schema, table}, model))
        return false;
    // The names of COLNAMES, each after its "+" (ascending) or "-"
    // (descending).
    static const QRegularExpression piece(QStringLiteral("([+-])([^+-]+)"));
    while (q.next()) {
        auto *index = qobject_cast<DB2Index *>(getNewIndex());
        if (!index)
            return false;
        const QString name =
            q.field(PMCatalogField::Schema).trimmed() + QLatin1Char('.') + q.field(PMCatalogField::Name).trimmed();
        const QString unique = q.field(PMCatalogField::Unique).trimmed();
        // U and P both make it unique, D leaves it alone, any other letter is logged.
        if (unique == QLatin1String("U") || unique == QLatin1String("P"))
            index->setUnique(true);
        else if (unique != QLatin1String("D"))
            db2Unknown(model, unique, "UNIQUERULE", name);
        const QString type = q.text(IdxType).trimmed();
        // REG, DIM and BLOK are known but set nothing; only CLUS sets an option.
        if (type == QLatin1String("CLUS"))
            index->setCluster(true);
        else if (type != QLatin1String("REG") && type != QLatin1String("DIM") && type != QLatin1String("BLOK"))
            db2Unknown(model, type, "INDEXTYPE", name);
        // DB2 keeps -1 for the default percentage, which no statement takes.
        const QString pctFree = q.text(IdxPctFree).trimmed();
        // Any value starting with "-" is skipped, so "-1" is dropped while "10" is kept; a
        // MINPCTUSED of 0 is kept as it is.
        if (!pctFree.isEmpty() && !pctFree.startsWith(QLatin1Char('-')))
            index->setPCTFree(pctFree);
        const QString minPctUsed = q.text(IdxMinPctUsed).trimmed();
        if (!minPctUsed.isEmpty())
            index->setMinPCTUsed(minPctUsed);
        if (const std::optional<bool> reverse = db2Code(model, q.text(IdxReverseScans), "Y", "N", "REVERSE_SCANS", name))
            index->setAllowReverseScan(*reverse);
        const QString comment = q.field(PMCatalogField::Comment);
        if (!comment.isEmpty())
            index->setComment(comment);
        index->setName(name);
        const int count = q.number(IdxCount, 0);
        QRegularExpressionMatchIterator it = piece.globalMatch(q.field(PMCatalogField::Column));
        // The count bounds the parse: with a count of 2 and COLNAMES "+A-B+C" only A and B are
        // made, B descending.
        for (int made = 0; made < count && it.hasNext(); ++made) {
            const QRegularExpressionMatch m = it.next();
            PMIndexColumn *column = index->getNewIndexColumn();
            if (!column)
                break;
            column->setName(m.captured(2).trimmed());
            // A "+" leaves the column's order untouched.
            if (m.captured(1) == QLatin1String("-"))
                column->setOrder(QStringLiteral("DESC"));
        }
    }
    return true;
}

bool DB2Table::doLoadPrimaryKeys(QTConnection *connection, const QString &, const QString &schema,
                                 const QString &table)
{
    PMModel *model = getModel();
    PMCatalogQuery q(connection);
    if (!q.runOrReport(db2Statement("keys"), {schema, table}, model))
        return false;
    QList<PMKeyColumnRow> rows;
    while (q.next()) {
        const QString key = q.field(PMCatalogField::Name).trimmed();
        // P marks a primary key, U a unique one; any other type is logged and its row dropped, so
        // that key is not made.
        const std::optional<bool> primary = db2Code(model, q.field(PMCatalogField::Type), "P", "U", "TYPE", key);
        if (primary)
            rows.append({key, q.field(PMCatalogField::Column).trimmed(), *primary});
    }
    pmrows::keys(this, rows);
    // A new key uses the index of its name in the table's schema.
    for (PMKey *key : getKeys())
        if (!key->getForeign() && !key->getIndex())
            if (PMIndex *index = getIndex(schema + QLatin1Char('.') + key->getName()))
                key->setIndex(index);
    return true;
}

bool DB2Table::doLoadCheckConstraints(QTConnection *connection, const QString &, const QString &schema,
                                      const QString &table)
{
    PMCatalogQuery q(connection);
    if (!q.runNamedOrReport(db2Statement("checks"),
                            {{QStringLiteral(":owner"), schema}, {QStringLiteral(":table_name"), table}}, getModel()))
        return false;
    QList<PMCheckRow> rows;
    while (q.next())
        rows.append({q.field(PMCatalogField::Name).trimmed(), q.field(PMCatalogField::Column).trimmed(),
                     q.field(PMCatalogField::Definition)});
    pmrows::columnChecks(this, rows);
    return true;
}

// --- distinct types, views, stored code, sequences ---

bool DB2DistinctType::doLoad(QTConnection *connection, const QString &qualifiedName)
{
    PMModel *model = getModel();
    QString schema;
    QString type;
    if (!db2Parts(model, qualifiedName, &schema, &type)) {
        if (model)
            model->log()->warning("[%s][%d] Given type name is not in the form SCHEMA.TYPE", __FILE__, __LINE__);
        // A refused name clears the object's name before failing.
        setName(QString());
        return false;
    }
    // The bare name is set before the query, so it stays even when the statement fails.
    setName(type);
    PMCatalogQuery q(connection);
    if (!q.runOrReport(db2Statement("distinctType"), {schema, type}, model))
        return false;
    if (!q.next()) {
        if (model)
            model->log()->warning(QStringLiteral("[%1][%2] Could not find type %3.%4")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(schema, type));
        // A missing row is logged but leaves the type with only its name.
        return true;
    }
    const QString source = q.field(PMCatalogField::Type);
    if (!source.trimmed().isEmpty())
        setDataType(source.trimmed());
    const QString length = db2NonZero(q.text(DtLength));
    if (!length.isEmpty())
        setLength(length);
    const QString scale = db2NonZero(q.text(DtScale));
    if (!scale.isEmpty())
        setScale(scale);
    const QString comment = q.field(PMCatalogField::Comment);
    if (!comment.isEmpty())
        setComment(comment);
    return true;
}

bool DB2View::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString schema;
    QString view;
    if (!db2Parts(model, name, &schema, &view)) {
        if (model)
            model->log()->warning("[%s][%d] Given view name is not in the form SCHEMA.VIEW", __FILE__, __LINE__);
        setName(QString());
        return false;
    }
    // The view is given a 50 by 50 box at its current top-left corner.
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(db2Statement("view"), {schema, view}, model);
    QString text;
    if (ran && q.next())
        text = q.field(PMCatalogField::Definition);
    setName(view);
    // The catalogue keeps the whole CREATE VIEW statement: its query starts
    // at the first SELECT.
    static const QRegularExpression select(QStringLiteral("\\bSELECT\\s"), QRegularExpression::CaseInsensitiveOption);
    // "CREATE VIEW S.V AS SELECT A FROM T" keeps "SELECT A FROM T"; text with no SELECT followed
    // by whitespace is kept whole.
    const qsizetype at = text.indexOf(select);
    setDef(at >= 0 ? text.mid(at) : text);
    // A run that gives no row still answers true, with an empty definition.
    return ran;
}

namespace {

// A procedure's, function's or trigger's definition and comment from
// key's statement; named with the name alone.
bool db2LoadCode(PMStoredCode *code, QTConnection *connection, const QString &name, const char *key, const char *what,
                 const char *form)
{
    PMModel *model = code->getModel();
    QString schema;
    QString object;
    if (!db2Parts(model, name, &schema, &object)) {
        if (model)
            model->log()->warning("[%s][%d] Given %s name is not in the form SCHEMA.%s", __FILE__, __LINE__, what, form);
        code->setName(QString());
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runOrReport(db2Statement(key), {schema, object}, model);
    // Blank definition or comment leaves the stored one in place.
    if (ran && q.next()) {
        const QString definition = q.field(PMCatalogField::Definition);
        if (!definition.isEmpty())
            code->setDef(definition);
        const QString comment = q.field(PMCatalogField::Comment);
        if (!comment.isEmpty())
            code->setComment(comment);
    }
    // The bare name is set even when the statement failed.
    code->setName(object);
    return ran;
}

} // namespace

bool DB2Procedure::doLoad(QTConnection *connection, const QString &name)
{
    return db2LoadCode(this, connection, name, "procedure", "procedure", "PROCEDURE");
}

bool DB2Function::doLoad(QTConnection *connection, const QString &name)
{
    return db2LoadCode(this, connection, name, "function", "function", "FUNCTION");
}

bool DB2Trigger::doLoad(QTConnection *connection, const QString &name)
{
    return db2LoadCode(this, connection, name, "trigger", "Trigger", "Trigger");
}

bool DB2Sequence::doLoad(QTConnection *connection, const QString &name)
{
    PMModel *model = getModel();
    QString schema;
    QString sequence;
    if (!db2Parts(model, name, &schema, &sequence)) {
        if (model)
            model->log()->warning("[%s][%d] Given sequence name is not in the form SCHEMA.SEQUENCE", __FILE__, __LINE__);
        // A refused name returns before any setter, leaving the name untouched.
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.runNamedOrReport(db2Statement("sequence"),
                                        {{QStringLiteral(":owner"), schema}, {QStringLiteral(":name"), sequence}}, model);
    if (ran && q.next()) {
        // The numbers as the catalogue writes them: a BIGINT or DECIMAL
        // bound stays whole.
        setStartValue(q.text(SeqStart).trimmed());
        setMinValue(q.text(SeqMin).trimmed());
        setMaxValue(q.text(SeqMax).trimmed());
        setIncrementBy(q.text(SeqIncrement).trimmed());
        setCacheAmount(q.text(SeqCache).trimmed());
        // The warning owner is the name as listed.
        if (const std::optional<bool> cycle = db2Code(model, q.text(SeqCycle), "Y", "N", "CYCLE", name))
            setCycle(*cycle);
        if (const std::optional<bool> ordered = db2Code(model, q.text(SeqOrder), "Y", "N", "ORDER", name))
            setOrder(*ordered);
    }
    // Unlike distinct types, views and stored code, a sequence keeps its SCHEMA.NAME form, set
    // even when the statement failed.
    setName(schema + QLatin1Char('.') + sequence);
    return ran;
}
