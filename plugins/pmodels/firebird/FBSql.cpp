/*
 * Writes Firebird DDL text by overriding PMSqlWriter's per-object hooks for tables, columns, keys,
 * indexes, domains, views, stored code and generators, each returning one piece of script. Names
 * pass through a dialect built once in fbNames, which folds to upper case and quotes the reserved
 * words. Extra Firebird settings come from the objects' dynamic properties such as "BlobSubType"
 * or "Collate", and a free-text value is written only when fits accepts it against a shape.
 * Procedures and triggers are wrapped in SET TERM blocks, while external functions end like plain
 * statements.
 */
#include "FBSql.h"

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "Logger.h"
#include "PMModel.h"
#include "PMSequence.h"
#include "PMSqlNames.h"
#include "PMTableBase.h"

#include <QRegularExpression>

namespace {

// The words Firebird 3 reserves: a name spelt as one of them is quoted.
const char *const fbReserved[] = {
    "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BIT_LENGTH",
    "BLOB", "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH", "CHARACTER", "CHARACTER_LENGTH", "CHECK",
    "CLOSE", "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT", "CORR", "COUNT", "COVAR_POP", "COVAR_SAMP",
    "CREATE", "CROSS", "CURRENT", "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_TRANSACTION", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC", "DECIMAL", "DECLARE",
    "DEFAULT", "DELETE", "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE", "DROP", "ELSE", "END",
    "ESCAPE", "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FLOAT", "FOR", "FOREIGN",
    "FROM", "FULL", "FUNCTION", "GDSCODE", "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR", "IN", "INDEX", "INNER",
    "INSENSITIVE", "INSERT", "INSERTING", "INT", "INTEGER", "INTO", "IS", "JOIN", "LEADING", "LEFT", "LIKE", "LONG",
    "LOWER", "MAX", "MERGE", "MIN", "MINUTE", "MONTH", "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL",
    "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET", "ON", "ONLY", "OPEN", "OR", "ORDER", "OUTER", "OVER", "PARAMETER",
    "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PRIMARY", "PROCEDURE", "RDB$DB_KEY", "RDB$RECORD_VERSION",
    "REAL", "RECORD_VERSION", "RECREATE", "RECURSIVE", "REFERENCES", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT",
    "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "RELEASE", "RETURN",
    "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROW_COUNT", "ROWS", "SAVEPOINT", "SCROLL",
    "SECOND", "SELECT", "SENSITIVE", "SET", "SIMILAR", "SMALLINT", "SOME", "SQLCODE", "SQLSTATE", "START",
    "STDDEV_POP", "STDDEV_SAMP", "SUM", "TABLE", "THEN", "TIME", "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM",
    "TRUE", "UNION", "UNIQUE", "UNKNOWN", "UPDATE", "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES",
    "VAR_POP", "VAR_SAMP", "VARCHAR", "VARIABLE", "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR",
};

// The procedures and triggers of a script run in Firebird's console client
// with "^" ending each, between these lines.
const QString termOpen = QStringLiteral("SET TERM ^ ;\n");
const QString termClose = QStringLiteral("^\nSET TERM ; ^\n");

// A type written with a CHARACTER SET: a BLOB and the character types
// (not the national ones, whose set is fixed).
bool takesCharacterSet(const QString &type)
{
    // The test is case-sensitive, so "blob" or "varchar" never takes a CHARACTER SET; the "CHAR"
    // prefix also covers CHARACTER and CHARACTER VARYING, and "VARC" covers VARCHAR.
    return type == QLatin1String("BLOB") || type.startsWith(QLatin1String("CHAR")) || type.startsWith(QLatin1String("NCHAR"))
           || type.startsWith(QLatin1String("VARC"));
}

const QRegularExpression &subTypeShape()
{
    // Accepts a signed whole number such as "-1" or a bare word of letters and underscores, and
    // nothing with spaces or digits mixed into a word; the expression is built once on first call.
    static const QRegularExpression shape(QStringLiteral("^(-?[0-9]+|[A-Za-z_]+)$"));
    return shape;
}

const QRegularExpression &orderShape()
{
    // The four spellings of an index order, in any case; the value is later written as given, not
    // normalized.
    static const QRegularExpression shape(QStringLiteral("^(ASC|ASCENDING|DESC|DESCENDING)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return shape;
}

// The text without white space and ";" at its end.
QString withoutEnd(QString text)
{
    // Strips repeatedly, so "END ;\n;" becomes "END"; an all-blank text becomes empty.
    while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
        text.chop(1);
    return text;
}

// An expression in one pair of parentheses (COMPUTED BY needs them).
QString parenthesized(const QString &expression)
{
    const QString e = expression.trimmed();
    // A leading "(" alone is not enough: in "(a)+(b)" the first parenthesis closes at index 2, not
    // at the end, so the whole is wrapped again as "((a)+(b))".
    if (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')'))) {
        int depth = 0;
        qsizetype i = 0;
        for (; i < e.size(); ++i) {
            if (e.at(i) == QLatin1Char('('))
                ++depth;
            else if (e.at(i) == QLatin1Char(')') && --depth == 0)
                break;
        }
        // Only when the first "(" closes at the last character, as in "(a+b)", is the text kept;
        // unbalanced text like "((a)" never returns depth to 0, leaves i at e.size() and gets
        // wrapped.
        if (i == e.size() - 1)
            return e;
    }
    return QLatin1Char('(') + e + QLatin1Char(')');
}

} // namespace

FBSqlWriter::FBSqlWriter()
    : PMSqlWriter(fbNames(), [] {
        // The settings are built in a lambda called in place because the base class takes them in
        // its constructor, before this body could run.
        Words w;
        w.domainAsType = false;
        w.commentStatements = true;
        w.columnCommentComment = QStringLiteral("\n-- Add comments to the columns\n");
        // External functions are declared before the views and procedures
        // that call them; those and the triggers follow their uses.
        w.functionsBeforeViews = true;
        w.codeInUseOrder = true;
        return w;
    }())
{
}

const PMSqlNames &FBSqlWriter::fbNames()
{
    // Built once on first call and shared by every writer; each word of fbReserved is copied into
    // the dialect's reserved list.
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        d.plain = QStringLiteral("[A-Za-z][A-Za-z0-9_$]*");
        d.fold = PMSqlNames::Fold::Upper;
        d.keepCase = false;
        for (const char *word : fbReserved)
            d.reserved << QLatin1String(word);
        return d;
    }());
    return names;
}

QString FBSqlWriter::typeName(const QString &typeWithArgs, const QString &type)
{
    // Only the INT64 spelling, in any case, is replaced, and then by a bare BIGINT; every other
    // type keeps its full text with arguments.
    if (type.compare(QLatin1String("INT64"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("BIGINT");
    return typeWithArgs;
}

QString FBSqlWriter::dimensions(const QString &text)
{
    const QString t = text.trimmed();
    // "1:10" becomes "[1:10]"; text already starting with "[" is kept as it stands after trimming.
    return t.startsWith(QLatin1Char('[')) ? t : QLatin1Char('[') + t + QLatin1Char(']');
}

// --- tables and columns ---

QString FBSqlWriter::tableCreate(PMTableBase *t) const
{
    // The base text is expected to start exactly with head, so inserting at head.size() puts the
    // EXTERNAL FILE clause right after the table name, e.g. after "\nCREATE TABLE T" at offset 15;
    // any other start would misplace it.
    QString text = PMSqlWriter::tableCreate(t);
    const QString spec = t->property("FileSpec").toString().trimmed();
    if (!spec.isEmpty()) {
        const QString head = QStringLiteral("\nCREATE TABLE ") + table(t->getName());
        text.insert(head.size(), QStringLiteral(" EXTERNAL FILE ") + names().literal(spec));
    }
    return text;
}

QString FBSqlWriter::tableComments(PMTableBase *t) const
{
    QString text;
    const QString check = t->property("Check").toString();
    // A table check is written as a separate ALTER TABLE ahead of the base comments, and only when
    // the cleaned expression is not empty.
    if (!checkExpression(check).isEmpty())
        text += QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" ADD CHECK (")
                + checkExpression(check) + QStringLiteral(");\n");
    return text + PMSqlWriter::tableComments(t);
}

QString FBSqlWriter::columnLine(PMColumn *column) const
{
    // Without a model only the bare name is returned, since the checks below need a model.
    QString text = name(column->getName());
    PMModel *model = column->getModel();
    if (!model)
        return text;
    QString type;
    const QString computed = column->property("ComputedBy").toString();
    QString written;
    // Exactly one of domain, COMPUTED BY or own type is written, with the domain winning; type
    // stays empty in the first two cases, so the BLOB, dimension and character set steps below
    // apply only to an own type.
    if (PMDomain *domain = column->getDomain()) {
        text += QLatin1Char(' ') + table(domain->getName());
    } else if (!computed.trimmed().isEmpty()) {
        text += QStringLiteral(" COMPUTED BY ") + parenthesized(computed);
    } else {
        type = column->getDataType();
        written = typeName(typeText(column), type);
        text += QLatin1Char(' ') + written;
    }
    // The BLOB test is exact and upper-case; a sub-type or segment size that fails its shape is
    // left out while the rest of the line is still written.
    if (type == QLatin1String("BLOB")) {
        const QString subType = column->property("BlobSubType").toString().trimmed();
        if (!subType.isEmpty() && fits(model, subTypeShape(), subType, "BlobSubType", column->getName()))
            text += QStringLiteral(" SUB_TYPE ") + subType;
        const QString segment = column->property("BlobSegmentSize").toString().trimmed();
        if (!segment.isEmpty() && fits(model, numberShape(), segment, "BlobSegmentSize", column->getName()))
            text += QStringLiteral(" SEGMENT SIZE ") + segment;
    } else if (!written.isEmpty() && !column->getVector().trimmed().isEmpty()) {
        // Only a column's own type takes dimensions: Firebird refuses them
        // after a domain (whose own dimensions count) or COMPUTED BY.
        text += QLatin1Char(' ') + dimensions(column->getVector());
    }
    const QString characterSet = column->property("CharacterSet").toString().trimmed();
    // Skipped when the type text already carries a CHARACTER SET, e.g. "VARCHAR(20) CHARACTER SET
    // UTF8", so the clause is never doubled.
    if (!characterSet.isEmpty() && takesCharacterSet(type) && !written.contains(QLatin1String("CHARACTER SET")))
        text += QStringLiteral(" CHARACTER SET ") + name(characterSet);
    // DEFAULT comes before NOT NULL and COLLATE comes last, the order of Firebird's column
    // definition.
    if (!column->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + column->getDefault();
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    const QString collate = column->property("Collate").toString().trimmed();
    if (!collate.isEmpty())
        text += QStringLiteral(" COLLATE ") + name(collate);
    return text;
}

QString FBSqlWriter::keyOptions(PMKey *key) const
{
    PMModel *model = key->getModel();
    // MATCH is only reported and never written; with no model there is no log, and the key is
    // still written.
    if (!key->getMatch().isEmpty() && model)
        model->log()->warning(QStringLiteral("[%1][%2] MATCH %3 of key %4: Firebird has no MATCH; left out of the SQL")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(key->getMatch(), key->getName()));
    QString suffix;
    const std::pair<const char *, QString> options[] = {{" ON DELETE ", key->getOnDelete()}, {" ON UPDATE ", key->getOnUpdate()}};
    // Each action is checked on its own, so an ON UPDATE that fails its shape does not drop a
    // valid ON DELETE; the result reads like " ON DELETE CASCADE ON UPDATE NO ACTION".
    for (const auto &[word, value] : options) {
        if (!value.isEmpty() && fits(model, wordsShape(), value, word, key->getName()))
            suffix += QLatin1String(word) + value;
    }
    return suffix;
}

// --- indexes and domains ---

QString FBSqlWriter::indexCreate(PMIndex *index) const
{
    QString text = QStringLiteral("CREATE");
    if (index->getUnique())
        text += QStringLiteral(" UNIQUE");
    const QString order = index->property("Order").toString().trimmed();
    // The order word goes between UNIQUE and INDEX, e.g. "CREATE UNIQUE DESC INDEX"; a value that
    // fails orderShape is dropped.
    if (!order.isEmpty() && fits(index->getModel(), orderShape(), order, "Order", index->getName()))
        text += QLatin1Char(' ') + order;
    PMTableBase *t = index->getTable();
    // An index with no table gets nothing after ON.
    text += QStringLiteral(" INDEX ") + name(index->getName()) + QStringLiteral(" ON ") + (t ? table(t->getName()) : QString())
            + QStringLiteral("\n(\n");
    QStringList columns;
    // Only PMIndexColumn children are listed, each on its own line indented two spaces and joined
    // by ",\n".
    for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1))
        columns << QStringLiteral("  ") + name(static_cast<PMIndexColumn *>(m)->getName());
    return text + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n);\n");
}

QString FBSqlWriter::domainCreate(PMDomain *domain) const
{
    PMModel *model = domain->getModel();
    const QString type = domain->getDataType();
    const QString written = typeName(typeText(domain), type);
    QString text = QStringLiteral("CREATE DOMAIN ") + table(domain->getName()) + QStringLiteral(" AS ") + written;
    // As in columnLine, except that the dimensions come from the "Array" property, and a domain
    // adds its server CHECK between NOT NULL and COLLATE.
    if (type == QLatin1String("BLOB")) {
        const QString subType = domain->property("BlobSubType").toString().trimmed();
        if (!subType.isEmpty() && fits(model, subTypeShape(), subType, "BlobSubType", domain->getName()))
            text += QStringLiteral(" SUB_TYPE ") + subType;
        const QString segment = domain->property("BlobSegmentSize").toString().trimmed();
        if (!segment.isEmpty() && fits(model, numberShape(), segment, "BlobSegmentSize", domain->getName()))
            text += QStringLiteral(" SEGMENT SIZE ") + segment;
    } else if (!domain->property("Array").toString().trimmed().isEmpty()) {
        text += QLatin1Char(' ') + dimensions(domain->property("Array").toString());
    }
    const QString characterSet = domain->property("CharacterSet").toString().trimmed();
    if (!characterSet.isEmpty() && takesCharacterSet(type) && !written.contains(QLatin1String("CHARACTER SET")))
        text += QStringLiteral(" CHARACTER SET ") + name(characterSet);
    if (!domain->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + domain->getDefault();
    if (domain->isMandatory())
        text += QStringLiteral(" NOT NULL");
    const QString check = checkExpression(domain->getServerCheck());
    if (!check.isEmpty())
        text += QStringLiteral(" CHECK (") + check + QLatin1Char(')');
    const QString collate = domain->property("Collate").toString().trimmed();
    if (!collate.isEmpty())
        text += QStringLiteral(" COLLATE ") + name(collate);
    return text + QStringLiteral(";\n")
           + commentStatement(model, QStringLiteral("DOMAIN"), domain->getName(), domain->getComment());
}

// --- views, stored code and generators ---

QString FBSqlWriter::viewCreate(const View &view) const
{
    // The view text gets its ending from terminated and is followed by its comment statement under
    // the kind VIEW.
    return QStringLiteral("CREATE VIEW ") + table(view.name) + QStringLiteral(" AS \n") + terminated(view.definition)
           + QLatin1Char('\n') + commentStatement(view.model, QStringLiteral("VIEW"), view.name, view.comment);
}

QString FBSqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // An external function is named EXTERNAL FUNCTION in its comment statement but keeps its own
    // word elsewhere.
    const bool function = code.word == QLatin1String("FUNCTION");
    const QString kind = function ? QStringLiteral("EXTERNAL FUNCTION") : code.word;
    // createText, when set, wins over definition as the body.
    const QString body = code.createText.isEmpty() ? code.definition : code.createText;
    // A body that already opens with one of these words, after any leading white space, is used
    // whole; the "\b" keeps a word such as "CREATED" from matching.
    static const QRegularExpression whole(QStringLiteral("^\\s*(CREATE|RECREATE|ALTER|DECLARE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString statement;
    if (whole.match(body).hasMatch()) {
        statement = body.trimmed();
    } else if (function) {
        statement = QStringLiteral("DECLARE EXTERNAL FUNCTION ") + table(code.name) + QLatin1Char('\n') + body;
    } else if (code.word == QLatin1String("TRIGGER")) {
        statement = QStringLiteral("CREATE OR ALTER TRIGGER ") + table(code.name) + QLatin1Char('\n') + body;
    } else {
        // The parameters follow the name directly; anything else after a
        // line break, so the name and the body's first word stay apart.
        const bool joined = body.isEmpty() || body.front().isSpace() || body.front() == QLatin1Char('(');
        // With body "(A INT) AS BEGIN END" this gives "CREATE PROCEDURE P(A INT) AS ..."; with "AS
        // BEGIN END" it gives "CREATE PROCEDURE P" and the body on the next line.
        statement = QStringLiteral("CREATE ") + code.word + QLatin1Char(' ') + table(code.name)
                    + (joined ? QString() : QStringLiteral("\n")) + body;
    }
    // Procedures and triggers lose their trailing ";" so "^" alone ends them, e.g. "...END;"
    // becomes "SET TERM ^ ;\n...END^\nSET TERM ; ^\n"; external functions skip SET TERM.
    QString text = function ? terminated(statement) + QLatin1Char('\n')
                            : termOpen + withoutEnd(statement) + termClose;
    return text + commentStatement(code.model, kind, code.name, code.comment);
}

QString FBSqlWriter::storedCodeDrop(const StoredCode &code) const
{
    // Uses the same FUNCTION-to-EXTERNAL FUNCTION mapping as storedCodeCreate, so every other kind
    // is dropped by its own word.
    const QString kind = code.word == QLatin1String("FUNCTION") ? QStringLiteral("EXTERNAL FUNCTION") : code.word;
    return QStringLiteral("DROP ") + kind + QLatin1Char(' ') + table(code.name) + QStringLiteral(";\n");
}

QString FBSqlWriter::sequenceCreate(const QString &sequenceName) const
{
    // Firebird's GENERATOR stands for a sequence here; this name-only form writes no comment.
    return QStringLiteral("CREATE GENERATOR ") + table(sequenceName) + QStringLiteral(";\n");
}

QString FBSqlWriter::sequenceCreate(PMSequence *sequence) const
{
    // The object form adds a comment statement of kind GENERATOR to the name-only statement.
    return sequenceCreate(sequence->getName())
           + commentStatement(sequence->getModel(), QStringLiteral("GENERATOR"), sequence->getName(), sequence->getComment());
}

QString FBSqlWriter::sequenceDrop(const QString &sequenceName) const
{
    // The counterpart of the name-only sequenceCreate, ending in ";\n" like it.
    return QStringLiteral("DROP GENERATOR ") + table(sequenceName) + QStringLiteral(";\n");
}
