// Catalogue access of a connection: the ODBC driver's catalogue calls, or
// for a native Firebird database its system tables (RDB$INDICES,
// RDB$INDEX_SEGMENTS, RDB$RELATION_CONSTRAINTS, RDB$REF_CONSTRAINTS), and
// the SQL file's catalogue listings of such a database in the columns of
// the ODBC ones.
#include "QTConnection.h"

#include "SqlExt.h"

#include <QtCore/QHash>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

namespace {

// Rows come ordered by segment position, so the columns follow the key's own order rather than the
// table's. Every row repeats the constraint name, and getPrimaryIndex reads it from the first row
// only.
const char primaryKeyText[] =
    "SELECT rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_NAME"
    " FROM RDB$RELATION_CONSTRAINTS rc"
    " JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME"
    " WHERE rc.RDB$RELATION_NAME = ? AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
    " ORDER BY s.RDB$FIELD_POSITION";

// An index without segments is one on an expression: it is listed, with no
// fields.
const char indexesText[] =
    "SELECT i.RDB$INDEX_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE, s.RDB$FIELD_NAME"
    " FROM RDB$INDICES i"
    " LEFT JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
    " WHERE i.RDB$RELATION_NAME = ?"
    " ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION";

// A foreign key (rc) with its key (ref), the key it refers to (pk) and
// their columns in pairs (s, ps).
#define SW_FOREIGN_KEY_JOINS                                                                                       \
    " FROM RDB$RELATION_CONSTRAINTS rc"                                                                            \
    " JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME"                            \
    " JOIN RDB$RELATION_CONSTRAINTS pk ON pk.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ"                          \
    " JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME"                                           \
    " JOIN RDB$INDEX_SEGMENTS ps ON ps.RDB$INDEX_NAME = pk.RDB$INDEX_NAME"                                         \
    " AND ps.RDB$FIELD_POSITION = s.RDB$FIELD_POSITION"

// Gives one row per column pair of each foreign key on the bound table. Values 8 and 9 are the
// owners of the referenced and the referencing table. The LEFT JOINs keep a row even when no
// RDB$RELATIONS row matches, in which case the owner is NULL.
const char foreignKeysText[] =
    "SELECT rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_NAME, s.RDB$FIELD_POSITION,"
    " pk.RDB$RELATION_NAME, ps.RDB$FIELD_NAME, pk.RDB$CONSTRAINT_NAME,"
    " ref.RDB$UPDATE_RULE, ref.RDB$DELETE_RULE, pr.RDB$OWNER_NAME, cr.RDB$OWNER_NAME"
    SW_FOREIGN_KEY_JOINS
    " LEFT JOIN RDB$RELATIONS pr ON pr.RDB$RELATION_NAME = pk.RDB$RELATION_NAME"
    " LEFT JOIN RDB$RELATIONS cr ON cr.RDB$RELATION_NAME = rc.RDB$RELATION_NAME"
    " WHERE rc.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND rc.RDB$RELATION_NAME = ?"
    " ORDER BY rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION";

// Lets every caller pass a null pointer when it has no use for the error.
void setError(QSqlError *error, const QSqlError &e)
{
    if (error)
        *error = e;
}

} // namespace

// Prepares each catalogue statement once per connection and keeps it in nativeStatements for later
// calls; the caller binds the table name and runs it. On a closed database or a failed prepare it
// returns null with the error set. A statement that fails to prepare is not stored, so the next
// call tries again.
QSqlQuery *QTConnection::nativeStatement(const char *text, QSqlError *error)
{
    // The error is reset first, so a value the caller left in it (the tests pass "stale") never
    // survives a call that succeeds.
    setError(error, QSqlError());
    const QSqlDatabase db = getSqlDatabase(true, QString());
    if (!db.isOpen()) {
        setError(error, QSqlError(QStringLiteral("The data source is not connected"), QString(),
                                  QSqlError::ConnectionError));
        return nullptr;
    }
    auto it = nativeStatements.find(text);
    if (it == nativeStatements.end()) {
        auto query = std::make_shared<QSqlQuery>(db);
        // Forward-only, since the catalogue rows are read once, front to back.
        query->setForwardOnly(true);
        if (!query->prepare(QString::fromLatin1(text))) {
            setError(error, query->lastError());
            return nullptr;
        }
        it = nativeStatements.insert(text, query);
    }
    (*it)->finish();
    // Before returning, finish() closes any result set a previous caller left open, so the stored
    // statement can run again. The pointer is owned by the shared_ptr kept in nativeStatements,
    // and callers must not delete it.
    return it->get();
}

namespace {

// Runs a catalogue statement with the table name bound; false with error set.
bool runCatalogue(QSqlQuery *query, const QString &table, QSqlError *error)
{
    // A null query means nativeStatement has already filled in the error, so nothing more is set
    // here.
    if (!query)
        return false;
    // Every catalogue statement here has one placeholder, the table name. It is compared with =,
    // so it must match the stored name exactly and no pattern characters apply.
    query->addBindValue(table);
    if (!sqlext::exec(*query, sqlext::ExecutePrepared)) {
        setError(error, query->lastError());
        return false;
    }
    return true;
}

// A system-table name: CHAR columns come padded with blanks.
QString nameAt(const QSqlQuery &query, int column)
{
    // A NULL value, such as the field of a LEFT JOIN with no segment row, gives a null string. Any
    // other value has its blanks trimmed from both ends.
    const QVariant v = query.value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The ODBC number of a Firebird referential action.
int ruleNumber(const QString &rule)
{
    // Built once. The keys are the upper-case action texts, each mapped to its ODBC rule number.
    static const QHash<QString, int> rules{{QStringLiteral("CASCADE"), 0},  {QStringLiteral("RESTRICT"), 1},
                                           {QStringLiteral("SET NULL"), 2}, {QStringLiteral("NO ACTION"), 3},
                                           {QStringLiteral("SET DEFAULT"), 4}};
    // Trimming and upper-casing let padded or lower-case texts match. Any other text, including an
    // empty or null one, maps to 3, the NO ACTION number.
    return rules.value(rule.trimmed().toUpper(), 3);
}

} // namespace

QSqlIndex QTConnection::getPrimaryIndex(const QString &catalog, const QString &schema, const QString &table,
                                        QSqlError *error)
{
    const QSqlDatabase db = getSqlDatabase(true, QString());
    // Other connections use the ODBC catalogue call through sqlext with all three names. The
    // native path below uses only the table name and ignores catalog and schema.
    if (!getIsNative())
        return sqlext::primaryIndex(db.driver(), catalog, schema, table, error);
    QSqlIndex out;
    QSqlQuery *query = nativeStatement(primaryKeyText, error);
    // On a closed database or a failed statement, the empty index comes back with the error set. A
    // table without a key, or a table that does not exist, gives an empty index and no error.
    if (!runCatalogue(query, table, error))
        return out;
    while (query->next()) {
        // The constraint name repeats on every row, so only the first row sets it.
        if (out.name().isEmpty())
            out.setName(nameAt(*query, 0));
        // Rows arrive by segment position. For PARENT, declared with B before A but keyed PRIMARY
        // KEY (A, B), the fields come out A then B.
        out.append(QSqlField(nameAt(*query, 1)));
    }
    // finish() releases the result, so the stored statement is not left in the middle of a read
    // for the next caller.
    query->finish();
    return out;
}

QList<sqlext::CatalogIndex> QTConnection::getIndexes(const QString &catalog, const QString &schema,
                                                     const QString &table, QSqlError *error)
{
    const QSqlDatabase db = getSqlDatabase(true, QString());
    if (!getIsNative())
        return sqlext::catalogIndexes(db.driver(), catalog, schema, table, error);
    QList<sqlext::CatalogIndex> out;
    QSqlQuery *query = nativeStatement(indexesText, error);
    if (!runCatalogue(query, table, error))
        return out;
    // Rows are ordered by index name, so the segments of one index are adjacent, and each change
    // of name starts a new entry. For IX_CHILD_DESC, the rows PB and PA build one index with two
    // fields.
    while (query->next()) {
        const QString name = nameAt(*query, 0);
        if (out.isEmpty() || out.last().name() != name) {
            sqlext::CatalogIndex index(name);
            // A unique flag of 1 makes the index unique. NULL or 0 reads as not unique.
            index.setUnique(query->value(1).toInt() == 1);
            out.append(index);
        }
        // An index with no segment row gets a null field from the LEFT JOIN, so it stays in the
        // list with no fields.
        const QString field = nameAt(*query, 3);
        // The index type belongs to the whole index, so every field of an index of type 1 is
        // appended as descending.
        if (!field.isEmpty())
            out.last().append(QSqlField(field), query->value(2).toInt() == 1);
    }
    query->finish();
    return out;
}

QList<sqlext::QSqlForeignKey> QTConnection::getForeignKeys(const QString &catalog, const QString &schema,
                                                           const QString &table, QSqlError *error)
{
    const QSqlDatabase db = getSqlDatabase(true, QString());
    // On the ODBC path, the given catalog, schema and table go into the last three name places,
    // after three empty ones.
    if (!getIsNative())
        return sqlext::catalogForeignKeys(db.driver(), QString(), QString(), QString(), catalog, schema, table, error);
    QList<sqlext::QSqlForeignKey> out;
    QSqlQuery *query = nativeStatement(foreignKeysText, error);
    if (!runCatalogue(query, table, error))
        return out;
    while (query->next()) {
        // The eight names form two groups of catalogue, owner, table and column: first the
        // referenced side, then this table's side, with both catalogues empty. The tests read the
        // owner back as the schema.
        const QStringList names{QString(),           nameAt(*query, 8), nameAt(*query, 3), nameAt(*query, 4),
                                QString(),           nameAt(*query, 9), table,             nameAt(*query, 1)};
        // Segment positions start at 0, so 1 is added; the two pairs of FK_CHILD get key sequences
        // 1 and 2. Each pair becomes its own entry, and each entry repeats both constraint names.
        out.append(sqlext::QSqlForeignKey::make(names, query->value(2).toInt() + 1, ruleNumber(nameAt(*query, 6)),
                                                ruleNumber(nameAt(*query, 7)), nameAt(*query, 0), nameAt(*query, 5)));
    }
    query->finish();
    return out;
}

// --- the SQL file's catalogue listings ---------------------------------------------

namespace {

using sqlext::Listing;

// One listing: its ODBC columns, the statement (a filter on the bound name,
// or one for the user's own objects) and how a row is made of its values.
struct NativeListing {
    // The ODBC column names. Every row that nativeRow makes for this kind must hold exactly as
    // many values, in this order.
    QStringList headers;
    // Ends in WHERE or AND, so either of the two conditions can follow it directly.
    const char *select;
    // This condition holds the only placeholder, and nativeListing binds the name only when it
    // picks this one.
    const char *named;  // the condition with the bound name
    const char *own;    // the condition without a name
    // Appended last. Its numbers are positions in the select list.
    const char *order;
};

// Value 0 is the name and value 1 the description. Tables and views share this select and differ
// only in their conditions.
const char relationsSelect[] = "SELECT r.RDB$RELATION_NAME, r.RDB$DESCRIPTION FROM RDB$RELATIONS r WHERE ";
// A NULL system flag counts as 0, so user relations with no flag stored are kept.
const char ownRelation[] = "COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0";

// A column's or parameter's type: field type, sub-type, length, character
// length, precision, scale, then further values.
const char columnsSelect[] =
    "SELECT rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH,"
    " f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE,"
    " COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), rf.RDB$DESCRIPTION,"
    " COALESCE(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), rf.RDB$FIELD_POSITION"
    " FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
    " JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME WHERE ";

// Values 0 to 11 match columnsSelect, so typedValues serves both selects. Value 12, the parameter
// type, tells inputs from outputs in nativeRow.
const char parametersSelect[] =
    "SELECT p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH,"
    " f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE,"
    " COALESCE(p.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), p.RDB$DESCRIPTION,"
    " COALESCE(p.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE), p.RDB$PARAMETER_NUMBER, p.RDB$PARAMETER_TYPE"
    " FROM RDB$PROCEDURE_PARAMETERS p JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE"
    " JOIN RDB$PROCEDURES pr ON pr.RDB$PROCEDURE_NAME = p.RDB$PROCEDURE_NAME WHERE ";

// Fourteen names that match, place by place, the fourteen values typedValues returns, so the two
// must change together.
const QStringList typedHeaders{"DATA_TYPE",      "TYPE_NAME",        "COLUMN_SIZE",       "BUFFER_LENGTH",
                               "DECIMAL_DIGITS", "NUM_PREC_RADIX",   "NULLABLE",          "REMARKS",
                               "COLUMN_DEF",     "SQL_DATA_TYPE",    "SQL_DATETIME_SUB",  "CHAR_OCTET_LENGTH",
                               "ORDINAL_POSITION", "IS_NULLABLE"};

// Each listing is built once, on first use. A kind without an entry gives null, which
// offersListing and nativeListing use to refuse that kind.
const NativeListing *nativeListingOf(Listing kind)
{
    // A relation with a NULL view BLR is a table, and one with a view BLR is a view. The own
    // condition also leaves out system relations.
    static const NativeListing tables{
        {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"},
        relationsSelect, "r.RDB$VIEW_BLR IS NULL AND r.RDB$RELATION_NAME = ?",
        "r.RDB$VIEW_BLR IS NULL AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0", " ORDER BY 1"};
    static const NativeListing views{
        {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "TABLE_TYPE", "REMARKS"},
        relationsSelect, "r.RDB$VIEW_BLR IS NOT NULL AND r.RDB$RELATION_NAME = ?",
        "r.RDB$VIEW_BLR IS NOT NULL AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0", " ORDER BY 1"};
    // With a name, the columns of any relation of that name are listed, a view's included. Without
    // a name, only the columns of user tables are listed. Rows are ordered by table, then by
    // position.
    static const NativeListing columns{
        QStringList{"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME"} + typedHeaders, columnsSelect,
        "rf.RDB$RELATION_NAME = ?", "r.RDB$VIEW_BLR IS NULL AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0",
        " ORDER BY 1, rf.RDB$FIELD_POSITION"};
    // Within each table, unique indexes come first (NULL flag counted as 0), then indexes go by
    // name, then fields by segment position (select value 5).
    static const NativeListing indexes{
        {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "NON_UNIQUE", "INDEX_QUALIFIER", "INDEX_NAME", "TYPE",
         "ORDINAL_POSITION", "COLUMN_NAME", "ASC_OR_DESC", "CARDINALITY", "PAGES", "FILTER_CONDITION"},
        "SELECT i.RDB$RELATION_NAME, i.RDB$INDEX_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE, s.RDB$FIELD_POSITION,"
        " s.RDB$FIELD_NAME FROM RDB$INDICES i JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = i.RDB$RELATION_NAME"
        " LEFT JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE ",
        "i.RDB$RELATION_NAME = ?", "r.RDB$VIEW_BLR IS NULL AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0",
        " ORDER BY 1, COALESCE(i.RDB$UNIQUE_FLAG, 0) DESC, 2, 5"};
    // Ordered by table, then by segment position, which is the key's column order.
    static const NativeListing primaryKey{
        {"TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "KEY_SEQ", "PK_NAME"},
        "SELECT rc.RDB$RELATION_NAME, s.RDB$FIELD_NAME, s.RDB$FIELD_POSITION, rc.RDB$CONSTRAINT_NAME"
        " FROM RDB$RELATION_CONSTRAINTS rc JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME"
        " JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME"
        " WHERE rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND ",
        "rc.RDB$RELATION_NAME = ?", ownRelation, " ORDER BY 1, 3"};
    // Ordered by the referencing table, then the constraint name, then the segment position. The
    // nine selected values fill the places nativeRow expects for this kind.
    static const NativeListing foreignKeys{
        {"PKTABLE_CAT", "PKTABLE_SCHEM", "PKTABLE_NAME", "PKCOLUMN_NAME", "FKTABLE_CAT", "FKTABLE_SCHEM",
         "FKTABLE_NAME", "FKCOLUMN_NAME", "KEY_SEQ", "UPDATE_RULE", "DELETE_RULE", "FK_NAME", "PK_NAME",
         "DEFERRABILITY"},
        "SELECT pk.RDB$RELATION_NAME, ps.RDB$FIELD_NAME, rc.RDB$RELATION_NAME, s.RDB$FIELD_NAME,"
        " s.RDB$FIELD_POSITION, ref.RDB$UPDATE_RULE, ref.RDB$DELETE_RULE, rc.RDB$CONSTRAINT_NAME,"
        " pk.RDB$CONSTRAINT_NAME" SW_FOREIGN_KEY_JOINS
        " JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rc.RDB$RELATION_NAME"
        " WHERE rc.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND ",
        "rc.RDB$RELATION_NAME = ?", ownRelation, " ORDER BY 3, 8, 5"};
    // Only the name, the input and output counts and the description are read; nativeRow fills the
    // remaining places with fixed values.
    static const NativeListing procedures{
        {"PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME", "NUM_INPUT_PARAMS", "NUM_OUTPUT_PARAMS",
         "NUM_RESULT_SETS", "REMARKS", "PROCEDURE_TYPE"},
        "SELECT pr.RDB$PROCEDURE_NAME, pr.RDB$PROCEDURE_INPUTS, pr.RDB$PROCEDURE_OUTPUTS, pr.RDB$DESCRIPTION"
        " FROM RDB$PROCEDURES pr WHERE ",
        "pr.RDB$PROCEDURE_NAME = ?", "COALESCE(pr.RDB$SYSTEM_FLAG, 0) = 0", " ORDER BY 1"};
    // Within each procedure, inputs (type 0) come before outputs, each group by parameter number.
    static const NativeListing procedureColumns{
        QStringList{"PROCEDURE_CAT", "PROCEDURE_SCHEM", "PROCEDURE_NAME", "COLUMN_NAME", "COLUMN_TYPE"} + typedHeaders,
        parametersSelect, "p.RDB$PROCEDURE_NAME = ?", "COALESCE(pr.RDB$SYSTEM_FLAG, 0) = 0",
        " ORDER BY 1, p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER"};
    switch (kind) {
    case Listing::Tables: return &tables;
    case Listing::Views: return &views;
    case Listing::Columns: return &columns;
    case Listing::Indexes: return &indexes;
    case Listing::PrimaryKey: return &primaryKey;
    case Listing::ForeignKeys: return &foreignKeys;
    case Listing::Procedures: return &procedures;
    case Listing::ProcedureColumns: return &procedureColumns;
    // Any other kind has no native statement.
    default: return nullptr;
    }
}

// A value as the listing shows it: null stays null, text BLOBs (Qt's
// driver gives bytes) as UTF-8, CHAR padding taken off.
QString listed(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Other values use QVariant's own text form.
    QString text = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    // Only trailing blanks are removed, so a value with leading blanks keeps them.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // An empty but non-null value becomes a non-null empty string, so the listing can still tell
    // it apart from NULL.
    return text.isNull() ? QLatin1String("") : text;
}

QString number(qint64 n) { return QString::number(n); }

// The ODBC type of a Firebird field: the SQL type number, its name, the
// column size and the radix of a number (0: none).
struct OdbcType {
    int code = 0;
    const char *name = "";
    // Characters for text types, digits for numbers, and a fixed width for dates and times.
    qint64 size = 0;
    // 10 marks an exact number, which also makes typedValues fill DECIMAL_DIGITS. The floating
    // types get 2.
    int radix = 0;
};

OdbcType odbcType(int fieldType, int subType, int precision, int length, int characters)
{
    // For the three integer field types, the sub-type decides the result: 1, or 0 with a
    // precision, gives NUMERIC; 2 gives DECIMAL; anything else keeps the integer type. The size is
    // the precision when positive, else the type's digit count. For example, fieldType 16 with
    // sub-type 2 and precision 18 gives {3, DECIMAL, 18, 10}, and fieldType 8 with sub-type 0 and
    // precision 0 gives {4, INTEGER, 10, 10}.
    const auto exact = [&](int code, const char *name, int digits) -> OdbcType {
        if (subType == 1 || (subType == 0 && precision > 0))
            return {2, "NUMERIC", precision > 0 ? precision : digits, 10};
        if (subType == 2)
            return {3, "DECIMAL", precision > 0 ? precision : digits, 10};
        return {code, name, digits, 10};
    };
    // The character length when it is positive, otherwise the byte length. Length 40 with
    // character length 10 gives 10; character length 0 with length 40 gives 40.
    const qint64 chars = characters > 0 ? characters : length;
    switch (fieldType) {
    case 7: return exact(5, "SMALLINT", 5);
    case 8: return exact(4, "INTEGER", 10);
    case 16: return exact(-5, "BIGINT", 19);
    case 10: return {7, "FLOAT", 7, 2};
    case 27: return {8, "DOUBLE PRECISION", 15, 2};
    case 12: return {91, "DATE", 10, 0};
    case 13: return {92, "TIME", 13, 0};
    case 35: return {93, "TIMESTAMP", 24, 0};
    case 14: return {1, "CHAR", chars, 0};
    case 37: return {12, "VARCHAR", chars, 0};
    case 23: return {-7, "BOOLEAN", 1, 0};
    // Sub-type 1 is the text BLOB and any other sub-type is binary. Both take the largest int as
    // their size.
    case 261: return subType == 1 ? OdbcType{-1, "BLOB SUB_TYPE TEXT", 2147483647, 0}
                                  : OdbcType{-4, "BLOB", 2147483647, 0};
    // An unknown field type keeps its byte length as the size, with code 0 and an empty name.
    default: return {0, "", length, 0};
    }
}

// The typed columns of a column or parameter row, from value 2 on (type,
// sub-type, length, character length, precision, scale, null flag,
// description, default, position).
QStringList typedValues(const QSqlQuery &q)
{
    const int fieldType = q.value(2).toInt(), subType = q.value(3).toInt(), length = q.value(4).toInt();
    const int scale = q.value(7).toInt();
    // Argument order: precision is value 6 and character length is value 5.
    const OdbcType t = odbcType(fieldType, subType, q.value(6).toInt(), length, q.value(5).toInt());
    // The CHAR, VARCHAR and text BLOB codes. CHAR_OCTET_LENGTH is filled only for these, with the
    // byte length.
    const bool text = t.code == 1 || t.code == 12 || t.code == -1;
    // The DATE, TIME and TIMESTAMP codes, 91 to 93.
    const bool dateTime = t.code >= 91 && t.code <= 93;
    // The select already merges the column's and the domain's null flags, giving 0 when both are
    // NULL.
    const bool mandatory = q.value(8).toInt() == 1;
    // A stored default begins with its keyword, so "DEFAULT 'x'" gives 'x'. The keyword match
    // ignores case.
    QString def = listed(q.value(10)).trimmed();
    if (def.startsWith(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
        def = def.mid(7).trimmed();
    // DECIMAL_DIGITS is the negated scale for exact numbers: scale -4 gives 4, and plain integers
    // give 0. Floating and other types leave it null. The date and time types take SQL_DATA_TYPE 9
    // with a sub-code of their code minus 90, so TIMESTAMP (93) gives 3. Positions start at 0, so
    // ORDINAL_POSITION adds 1.
    return {number(t.code),
            QLatin1String(t.name),
            number(t.size),
            number(length),
            t.radix == 10 ? number(-scale) : QString(),
            t.radix ? number(t.radix) : QString(),
            mandatory ? QStringLiteral("0") : QStringLiteral("1"),
            listed(q.value(9)),
            q.value(10).isNull() ? QString() : def,
            dateTime ? QStringLiteral("9") : number(t.code),
            dateTime ? number(t.code - 90) : QString(),
            text ? number(length) : QString(),
            number(q.value(11).toInt() + 1),
            mandatory ? QStringLiteral("NO") : QStringLiteral("YES")};
}

// One answer row in the listing's columns.
QStringList nativeRow(Listing kind, const QSqlQuery &q)
{
    // A null string for the places with no value here, such as the catalogue and the schema.
    const QString none;
    switch (kind) {
    case Listing::Tables:
    case Listing::Views:
        return {none, none, listed(q.value(0)), kind == Listing::Views ? QStringLiteral("VIEW") : QStringLiteral("TABLE"),
                listed(q.value(1))};
    case Listing::Columns: return QStringList{none, none, listed(q.value(0)), listed(q.value(1))} + typedValues(q);
    case Listing::Indexes:
        // NON_UNIQUE is "0" only for a unique flag of 1. An index without segments has a null
        // ordinal and a null column. Index type 1 gives D and every other type gives A. The row
        // has thirteen values, one per header.
        return {none, none, listed(q.value(0)), q.value(2).toInt() == 1 ? QStringLiteral("0") : QStringLiteral("1"),
                none, listed(q.value(1)), QStringLiteral("3"),
                q.value(4).isNull() ? none : number(q.value(4).toInt() + 1), listed(q.value(5)),
                q.value(3).toInt() == 1 ? QStringLiteral("D") : QStringLiteral("A"), none, none, none};
    case Listing::PrimaryKey:
        return {none, none, listed(q.value(0)), listed(q.value(1)), number(q.value(2).toInt() + 1),
                listed(q.value(3))};
    case Listing::ForeignKeys:
        // The referenced table and column fill the PK places, and the bound table's fill the FK
        // places. Key sequence and rules are derived as in getForeignKeys.
        return {none, none, listed(q.value(0)), listed(q.value(1)), none, none, listed(q.value(2)),
                listed(q.value(3)), number(q.value(4).toInt() + 1), number(ruleNumber(listed(q.value(5)))),
                number(ruleNumber(listed(q.value(6)))), listed(q.value(7)), listed(q.value(8)),
                QStringLiteral("7")};
    case Listing::Procedures:
        // NUM_RESULT_SETS is 1 when the procedure has outputs and 0 otherwise. NULL counts read as
        // 0.
        return {none, none, listed(q.value(0)), number(q.value(1).toInt()), number(q.value(2).toInt()),
                number(q.value(2).toInt() > 0 ? 1 : 0), listed(q.value(3)), QStringLiteral("1")};
    case Listing::ProcedureColumns:
        // Inputs (type 0) are input parameters, outputs output ones.
        return QStringList{none, none, listed(q.value(0)), listed(q.value(1)),
                           q.value(12).toInt() == 0 ? QStringLiteral("1") : QStringLiteral("4")}
               + typedValues(q);
    // nativeListing returns before reading rows for any kind that nativeListingOf refuses, so this
    // case is not reached from there.
    default: return {};
    }
}

} // namespace

// Over ODBC every kind is offered. A native connection offers only the kinds that nativeListingOf
// knows.
bool QTConnection::offersListing(sqlext::Listing kind) const { return !getIsNative() || nativeListingOf(kind); }

sqlext::CatalogueListing QTConnection::nativeListing(const QSqlDatabase &db, sqlext::Listing kind,
                                                     const QString &name, QSqlError *error)
{
    // The headers stay empty after any early failure, since they are set only once both checks
    // pass.
    sqlext::CatalogueListing out;
    setError(error, QSqlError());
    const NativeListing *listing = nativeListingOf(kind);
    if (!listing) {
        setError(error, QSqlError(QStringLiteral("This listing is not available on a native data source"), QString(),
                                  QSqlError::StatementError));
        return out;
    }
    if (!db.isOpen()) {
        setError(error, QSqlError(QStringLiteral("The data source is not connected"), QString(),
                                  QSqlError::ConnectionError));
        return out;
    }
    out.headers = listing->headers;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // An empty name lists the user's own objects with nothing bound, while a non-empty name
    // filters on exactly that name. For example, Tables with "CHILD" runs relationsSelect, then
    // the named table condition, then " ORDER BY 1".
    const bool named = !name.isEmpty();
    const QString text = QLatin1String(listing->select) + QLatin1String(named ? listing->named : listing->own)
                         + QLatin1String(listing->order);
    // Prepared anew on every call, unlike the statements that the get methods keep in
    // nativeStatements.
    if (!q.prepare(text)) {
        setError(error, q.lastError());
        return out;
    }
    if (named)
        q.addBindValue(name);
    if (!sqlext::exec(q, sqlext::ExecutePrepared)) {
        setError(error, q.lastError());
        return out;
    }
    while (q.next())
        out.rows.append(nativeRow(kind, q));
    // An error raised while fetching is reported, but the rows read up to that point are still
    // returned.
    if (q.lastError().isValid())
        setError(error, q.lastError());
    return out;
}
