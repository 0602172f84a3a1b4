/*
 * Turns a DB2 model's objects into SQL text by specialising the generic PMSqlWriter. The
 * constructor hands the base class the DB2 naming dialect from db2Names and a Words value that
 * sets the generic switches (comment statements, index comments, the sequence option keywords, the
 * stored-code ending). The overrides build the column line, the index, the distinct type and the
 * stored-code statements themselves. formatDataType is the one place a type's arguments are spelt,
 * and both column lines and CREATE DISTINCT TYPE use it. Column names go through name(), while
 * indexes, distinct types and tables go through table().
 */
#include "DB2Sql.h"

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMSqlNames.h"
#include "PMTableBase.h"

namespace {

// The words DB2 reserves: a name spelt as one of them is quoted.
const char *const db2Reserved[] = {
    "ADD",       "AFTER",      "ALL",        "ALTER",     "AND",        "ANY",        "AS",        "ASC",
    "BEFORE",    "BEGIN",      "BETWEEN",    "BY",        "CALL",       "CASE",       "CAST",      "CHECK",
    "CLOSE",     "COLLATE",    "COLUMN",     "COMMENT",   "COMMIT",     "CONSTRAINT", "CREATE",    "CROSS",
    "CURRENT",   "CURSOR",     "DECLARE",    "DEFAULT",   "DELETE",     "DESC",       "DISTINCT",  "DO",
    "DROP",      "EACH",       "ELSE",       "END",       "ESCAPE",     "EXCEPT",     "EXECUTE",   "EXISTS",
    "FETCH",     "FOR",        "FOREIGN",    "FROM",      "FULL",       "FUNCTION",   "GRANT",     "GROUP",
    "HAVING",    "IF",         "IN",         "INDEX",     "INNER",      "INSERT",     "INTERSECT", "INTO",
    "IS",        "JOIN",       "KEY",        "LEFT",      "LIKE",       "NOT",        "NULL",      "OF",
    "ON",        "OPEN",       "OR",         "ORDER",     "OUTER",      "PRIMARY",    "PROCEDURE", "REFERENCES",
    "RETURN",    "REVOKE",     "RIGHT",      "ROLLBACK",  "SELECT",     "SEQUENCE",   "SET",       "SOME",
    "TABLE",     "THEN",       "TO",         "TRIGGER",   "UNION",      "UNIQUE",     "UPDATE",    "USER",
    "USING",     "VALUES",     "VIEW",       "WHEN",      "WHERE",      "WHILE",      "WITH",
};

// Compares exactly and case-sensitively against each listed word, so callers pass an upper-cased
// type; "varchar" then still matches "VARCHAR". An empty list gives false.
bool oneOf(const QString &word, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

} // namespace

// The Words value is built by a lambda that runs at once, so the base constructor receives a
// finished value before any override can run.
DB2SqlWriter::DB2SqlWriter()
    : PMSqlWriter(db2Names(), [] {
        Words w;
        w.domainAsType = false;
        w.referencesGapInTable = QString();
        w.indexComments = true;
        // Each sequence option goes after a line break and a blank rather than on the CREATE
        // SEQUENCE line.
        w.sequenceSeparator = QStringLiteral("\n ");
        w.sequenceWords = {{Minimum, QStringLiteral("MINVALUE")},
                           {Maximum, QStringLiteral("MAXVALUE")},
                           {Start, QStringLiteral("START WITH")},
                           {Increment, QStringLiteral("INCREMENT BY")},
                           {Cache, QStringLiteral("CACHE")}};
        // Together with the keyword map, this asks the base class for whole-number option values;
        // the sequences case expects an option that is no number to be left out.
        w.sequenceWholeNumbers = true;
        w.commentStatements = true;
        w.columnCommentComment = QStringLiteral("\n-- Add comments to the columns\n");
        // storedCodeCreate appends this ending after each definition.
        w.codeEnd = QStringLiteral(";\n");
        return w;
    }())
{
}

const PMSqlNames &DB2SqlWriter::db2Names()
{
    // The function-local static builds the dialect once, on the first call, with thread-safe
    // initialisation under C++11. Every writer then shares this one object by reference.
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        // A plain name starts with a letter, @, # or $ and goes on with letters, digits, _, @, #
        // or $. So "PAY$" and "ROW#NO" match, but "_X" does not, because it starts with an
        // underscore.
        d.plain = QStringLiteral("[A-Za-z@#$][A-Za-z0-9_@#$]*");
        d.fold = PMSqlNames::Fold::Upper;
        d.keepCase = false;
        // Every entry of db2Reserved goes into the dialect's reserved set, so adding a word to
        // that table is all it takes to have it treated as reserved.
        for (const char *word : db2Reserved)
            d.reserved << QLatin1String(word);
        return d;
    }());
    return names;
}

// Returns the type as given, in its own case, with the arguments appended; only the upper-cased
// copy is used for matching. For example, ("decimal", "10", "2", "", false) gives "decimal(10,2)",
// and ("DECIMAL", "", "2", ...) gives plain "DECIMAL", because a scale without a length is
// dropped.
QString DB2SqlWriter::formatDataType(const QString &type, const QString &length, const QString &scale,
                                     const QString &unit, bool forBitData)
{
    QString text = type;
    const QString upper = type.toUpper();
    if (oneOf(upper, {"DECIMAL", "DEC", "NUMERIC", "NUM"})) {
        if (!length.isEmpty()) {
            text += QLatin1Char('(') + length;
            if (!scale.isEmpty())
                text += QLatin1Char(',') + scale;
            text += QLatin1Char(')');
        }
    } else if (oneOf(upper, {"FLOAT", "CHARACTER", "CHAR", "CHARACTER VARYING", "CHAR VARYING", "VARCHAR", "GRAPHIC",
                             "VARGRAPHIC", "DATALINK"})) {
        if (!length.isEmpty())
            text += QLatin1Char('(') + length + QLatin1Char(')');
    } else if (oneOf(upper, {"BLOB", "CLOB", "DBCLOB"})) {
        if (!length.isEmpty()) {
            text += QLatin1Char('(') + length;
            if (!unit.isEmpty())
                text += QLatin1Char(' ') + unit;
            text += QLatin1Char(')');
        }
    }
    // This is checked apart from the argument branches, so LONG VARCHAR gets it too. GRAPHIC and
    // CLOB never get it, even when forBitData is true.
    if (forBitData && oneOf(upper, {"CHARACTER", "CHAR", "CHARACTER VARYING", "CHAR VARYING", "VARCHAR", "LONG VARCHAR"}))
        text += QStringLiteral(" FOR BIT DATA");
    return text;
}

// Writes the name, then the type, then NOT NULL, then at most one of a default, an identity or a
// generated expression, tried in that order.
QString DB2SqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    // A column with a distinct type writes only the type's name, qualified as a table is. The
    // column's own length, scale and ForBitData are then ignored.
    if (PMDomain *domain = column->getDomain())
        text += QLatin1Char(' ') + table(domain->getName());
    else
        text += QLatin1Char(' ')
                + formatDataType(column->getDataType(), column->getLength(), column->getScale(),
                                 column->property("LOBLengthUnit").toString(), column->property("ForBitData").toBool());
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    // This is computed for every column but is used only by the identity and generated branches.
    const QString byDefault =
        column->property("GeneratedByDefault").toBool() ? QStringLiteral(" BY DEFAULT") : QStringLiteral(" ALWAYS");
    const QString generated = column->property("Generated").toString();
    // A default wins over everything else. A column with default "0" that is also marked Identity
    // writes " WITH DEFAULT 0" and no identity.
    if (!column->getDefault().isEmpty()) {
        text += QStringLiteral(" WITH DEFAULT ") + column->getDefault();
    } else if (column->property("Identity").toBool()) {
        text += QStringLiteral(" GENERATED") + byDefault + QStringLiteral(" AS IDENTITY");
        const QString start = column->property("IdentityStartWith").toString();
        const QString increment = column->property("IdentityIncrementBy").toString();
        // The parenthesised part needs a start value. An increment on its own is dropped, so
        // increment 5 with no start gives only " GENERATED ALWAYS AS IDENTITY". Start 100 with
        // increment 10 gives " (START WITH 100, INCREMENT BY 10 )".
        if (!start.isEmpty()) {
            text += QStringLiteral(" (START WITH ") + start;
            if (!increment.isEmpty())
                text += QStringLiteral(", INCREMENT BY ") + increment;
            text += QStringLiteral(" )");
        }
    } else if (!generated.isEmpty()) {
        // Generated "A + B" with no GeneratedByDefault gives " GENERATED ALWAYS AS (A + B)".
        text += QStringLiteral(" GENERATED") + byDefault + QStringLiteral(" AS (") + generated + QLatin1Char(')');
    }
    return text;
}

// The statement begins with a line break and ends with ";" and a blank line, so successive indexes
// stand apart in the script.
QString DB2SqlWriter::indexCreate(PMIndex *index) const
{
    QString text = index->getUnique() ? QStringLiteral("\nCREATE UNIQUE INDEX") : QStringLiteral("\nCREATE INDEX");
    // When the index reports no table, nothing follows ON.
    PMTableBase *t = index->getTable();
    // An index has a schema of its own: SCHEMA.INDEX is qualified.
    text += QLatin1Char(' ') + table(index->getName()) + QStringLiteral(" ON ") + (t ? table(t->getName()) : QString())
            + QStringLiteral("\n(\n");
    bool first = true;
    // Only children reported as PMIndexColumn are taken, in the order returned, and the
    // static_cast relies on that filter. The first flag puts ",\n" between the columns and not
    // before the first.
    for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto *column = static_cast<PMIndexColumn *>(m);
        if (!first)
            text += QStringLiteral(",\n");
        first = false;
        text += QStringLiteral("  ") + name(column->getName());
        const QString order = column->getOrder();
        // A sort order is written only when fits accepts it against wordsShape; otherwise the
        // column stands bare.
        if (!order.isEmpty() && fits(index->getModel(), wordsShape(), order, "Order", index->getName()))
            text += QLatin1Char(' ') + order;
    }
    text += QStringLiteral("\n)");
    // The DB2 options follow the column list in this fixed order. PCTFREE and MINPCTUSED appear
    // only when their text passes the numberShape check.
    if (index->property("SpecificationOnly").toBool())
        text += QStringLiteral(" SPECIFICATION ONLY");
    if (index->property("Cluster").toBool())
        text += QStringLiteral(" CLUSTER");
    const QString pctFree = index->property("PCTFree").toString();
    if (!pctFree.isEmpty() && fits(index->getModel(), numberShape(), pctFree, "PCTFREE", index->getName()))
        text += QStringLiteral(" PCTFREE ") + pctFree;
    const QString minPctUsed = index->property("MinPCTUsed").toString();
    if (!minPctUsed.isEmpty() && fits(index->getModel(), numberShape(), minPctUsed, "MINPCTUSED", index->getName()))
        text += QStringLiteral(" MINPCTUSED ") + minPctUsed;
    if (index->property("AllowReverseScan").toBool())
        text += QStringLiteral(" ALLOW REVERSE SCANS");
    return text + QStringLiteral(";\n\n");
}

QString DB2SqlWriter::indexDrop(PMIndex *index) const
{
    // The index name is qualified as a table name is, and no table is named.
    return QStringLiteral("DROP INDEX ") + table(index->getName()) + QStringLiteral(";\n");
}

QString DB2SqlWriter::domainCreate(PMDomain *domain) const
{
    // The distinct type's base is spelt by formatDataType, so its length, scale, unit and FOR BIT
    // DATA follow the same rules as a column's.
    QString text = QStringLiteral("CREATE DISTINCT TYPE ") + table(domain->getName()) + QStringLiteral(" AS ")
                   + formatDataType(domain->getDataType(), domain->getLength(), domain->getScale(), domain->getUnit(),
                                    domain->property("ForBitData").toBool());
    if (domain->property("WithComparisons").toBool())
        text += QStringLiteral(" WITH COMPARISONS");
    // The COMMENT ON statement, if commentStatement gives one, follows the type's own ";".
    return text + QStringLiteral(";\n")
           + commentStatement(domain->getModel(), QStringLiteral("DISTINCT TYPE"), domain->getName(), domain->getComment());
}

QString DB2SqlWriter::domainDrop(PMDomain *domain) const
{
    return QStringLiteral("DROP DISTINCT TYPE ") + table(domain->getName()) + QStringLiteral(";\n");
}

QString DB2SqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // The definition is written through codeStatement with false, then the ";\n" set as codeEnd in
    // the constructor.
    return codeStatement(code, false) + words().codeEnd;
}
