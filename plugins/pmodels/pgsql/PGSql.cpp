/*
 * Turns the model's objects into PostgreSQL DDL text by filling in the hooks of the shared SQL
 * writer. The constructor fixes the dialect's word choices, and pgNames holds the identifier rules
 * used by every name and table call. Most hooks take the base writer's text and add PostgreSQL
 * clauses to it, using state kept on the PG subclasses: a column's generated flag and identity
 * text, a table's partition key and checks no column holds, a sequence's data type and owning
 * column, and an index's access method. Free-standing values pasted into the text must first pass
 * the plain-word pattern through fits.
 */
#include "PGSql.h"

#include "Logger.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMSequence.h"
#include "PMSqlNames.h"
#include "PGObjects.h"
#include "PMTableBase.h"

#include <QRegularExpression>

namespace {

// The words PostgreSQL reserves: a name spelt as one of them is quoted.
const char *const pgSqlReserved[] = {
    "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AUTHORIZATION", "BINARY", "BOTH",
    "CASE", "CAST", "CHECK", "COLLATE", "COLLATION", "COLUMN", "CONCURRENTLY", "CONSTRAINT", "CREATE", "CROSS",
    "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_TIME", "CURRENT_TIMESTAMP",
    "CURRENT_USER", "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE", "END", "EXCEPT", "FALSE", "FETCH", "FOR",
    "FOREIGN", "FREEZE", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "ILIKE", "IN", "INITIALLY", "INNER", "INTERSECT",
    "INTO", "IS", "ISNULL", "JOIN", "LATERAL", "LEADING", "LEFT", "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP",
    "NATURAL", "NOT", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY", "OR", "ORDER", "OUTER", "OVERLAPS", "PLACING",
    "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT", "SESSION_USER", "SIMILAR", "SOME", "SYMMETRIC",
    "SYSTEM_USER", "TABLE", "TABLESAMPLE", "THEN", "TO", "TRAILING", "TRUE", "UNION", "UNIQUE", "USER", "USING",
    "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW", "WITH",
};

// Matches one unquoted word: a letter or underscore, then letters, digits or underscores. "gist"
// passes, but "double precision" fails on its space, so such a sequence type or access method is
// left out of the text.
const QRegularExpression &pgSqlWord()
{
    // Static, so the pattern is compiled once and shared by every call.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return word;
}

} // namespace

// The word choices are built by a lambda that runs once per writer and is handed to the base
// writer along with the shared name rules.
PGSqlWriter::PGSqlWriter()
    : PMSqlWriter(pgNames(), [] {
        Words w;
        w.writeNoAction = false;
        w.domainAsType = false;
        w.sequenceWords = {{Increment, QStringLiteral("INCREMENT")},
                           {Minimum, QStringLiteral("MINVALUE")},
                           {Maximum, QStringLiteral("MAXVALUE")},
                           {Start, QStringLiteral("START")},
                           {Cache, QStringLiteral("CACHE")}};
        w.sequenceWholeNumbers = true;
        w.commentStatements = true;
        w.checkComment = QStringLiteral("\n--Check Constraints\n");
        w.checkAdd = QStringLiteral(" ADD \n   CONSTRAINT ");
        w.checkGap = QStringLiteral(" ");
        w.indexEnd = QStringLiteral("\n);\n\n");
        w.functionsBeforeViews = true;
        return w;
    }())
{
}

// Built on first use and shared by every writer: unquoted names fold to lower case, and a name
// spelt as a reserved word, or not matching the plain pattern, is left to the name rules to quote.
const PMSqlNames &PGSqlWriter::pgNames()
{
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        // Unlike pgSqlWord, "$" may follow the first character, so "a$b" counts as a plain name
        // here.
        d.plain = QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*");
        d.fold = PMSqlNames::Fold::Lower;
        d.keepCase = false;
        for (const char *word : pgSqlReserved)
            d.reserved << QLatin1String(word);
        return d;
    }());
    return names;
}

// --- tables and columns ---

QString PGSqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    PMModel *model = column->getModel();
    // A column with no model gets its name alone, without a type or any clause.
    if (!model)
        return text;
    // A domain column is typed by the domain's name, written through table(), and never gets array
    // brackets.
    if (PMDomain *domain = column->getDomain()) {
        text += QLatin1Char(' ') + table(domain->getName());
    } else {
        text += QLatin1Char(' ') + typeText(column);
        // An array: "[3]", or "[]" for one of any size.
        static const QRegularExpression dimension(QStringLiteral("^[0-9]*$"));
        // Only a vector of digits is written: "3" gives "int4[3]". The value "1" set when reading
        // an array gives "[1]".
        const QString vector = column->getVector();
        if (!vector.isEmpty() && fits(model, dimension, vector, "Vector", column->getName()))
            text += QLatin1Char('[') + vector + QLatin1Char(']');
    }
    auto *pg = qobject_cast<PGColumn *>(column);
    // A generated column uses its default as the expression. A generated column with no default
    // writes neither clause.
    if (pg && pg->generated && !column->getDefault().isEmpty())
        text += QStringLiteral(" GENERATED ALWAYS AS (") + column->getDefault() + QStringLiteral(") STORED");
    else if (!column->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + column->getDefault();
    // "ALWAYS" or "BY DEFAULT", then the options of its sequence in parentheses.
    if (pg && !pg->identity.isEmpty()) {
        // The text before "(" is the kind and the rest is the options. For example, "BY DEFAULT
        // (START WITH 10)" has open at 11 and is written as " GENERATED BY DEFAULT AS IDENTITY
        // (START WITH 10)".
        const qsizetype open = pg->identity.indexOf(QLatin1Char('('));
        text += QStringLiteral(" GENERATED ") + (open < 0 ? pg->identity : pg->identity.left(open)).trimmed()
                + QStringLiteral(" AS IDENTITY") + (open < 0 ? QString() : QLatin1Char(' ') + pg->identity.mid(open));
    }
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    return text;
}

namespace {

// Both table classes carry the same extras, and any other table yields null, which callers treat
// as having no extras.
const PGTableExtras *pgExtras(PMTableBase *t)
{
    if (auto *plain = qobject_cast<PGTable *>(t))
        return &plain->extras;
    if (auto *derived = qobject_cast<PGTableDerived *>(t))
        return &derived->extras;
    return nullptr;
}

} // namespace

QString PGSqlWriter::tableTail(PMTableBase *t) const
{
    QString text;
    // "INHERITS ()" is no statement: a table that inherits nothing says nothing.
    const QStringList bases = t->getInheritedTableNames();
    // Each base is written through table() and joined by "," with no space: two bases give "
    // INHERITS (x,y)".
    if (!bases.isEmpty()) {
        QStringList written;
        for (const QString &base : bases)
            written << table(base);
        text = QStringLiteral(" INHERITS (") + written.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // The partition key is pasted as read, after any INHERITS clause.
    if (const PGTableExtras *extras = pgExtras(t); extras && !extras->partitionBy.isEmpty())
        text += QStringLiteral(" PARTITION BY ") + extras->partitionBy;
    return text;
}

QString PGSqlWriter::tableComments(PMTableBase *t) const
{
    QString text = PMSqlWriter::tableComments(t);
    const QString tableName = table(t->getName());
    // The checks no column holds, then the sequences this table's columns own.
    if (const PGTableExtras *extras = pgExtras(t))
        for (const auto &[checkName, check] : extras->checks)
            text += QStringLiteral("\nALTER TABLE ") + tableName + words().checkAdd + checkEntry(checkName, check)
                    + QStringLiteral(";\n");
    // Every PGSequence in the model is checked for each table. A sequence is tied by ownedByTable
    // matching this table's name, and it also needs a column name.
    if (PMModel *model = t->getModel())
        for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PGSequence"), -1)) {
            auto *sequence = static_cast<PGSequence *>(m);
            if (sequence->ownedByTable == t->getName() && !sequence->ownedByColumn.isEmpty())
                text += QStringLiteral("ALTER SEQUENCE ") + table(sequence->getName()) + QStringLiteral(" OWNED BY ")
                        + tableName + QLatin1Char('.') + name(sequence->ownedByColumn) + QStringLiteral(";\n");
        }
    return text;
}

QString PGSqlWriter::sequenceCreate(PMSequence *sequence) const
{
    QString text = PMSqlWriter::sequenceCreate(sequence);
    auto *pg = qobject_cast<PGSequence *>(sequence);
    // With no PG sequence, no type, or a type failing the word pattern, the base text is returned
    // untouched.
    if (!pg || pg->dataType.isEmpty() || !fits(sequence->getModel(), pgSqlWord(), pg->dataType, "Data type", sequence->getName()))
        return text;
    const QString head = QStringLiteral("CREATE SEQUENCE ") + table(sequence->getName());
    // The type goes right after the head, so "CREATE SEQUENCE s START 1" becomes "CREATE SEQUENCE
    // s AS bigint START 1". If the base text begins any other way, it is kept as it is.
    if (text.startsWith(head))
        text.insert(head.size(), QStringLiteral(" AS ") + pg->dataType);
    return text;
}

// A derived table writes every key after itself.
bool PGSqlWriter::keysInTable(PMTableBase *t) const { return !t->inherits("PMTableDerived"); }

// --- keys, indexes and domains ---

QString PGSqlWriter::keyOptions(PMKey *key) const
{
    // MATCH and the referential actions belong to foreign keys only.
    QString suffix = key->getForeign() ? PMSqlWriter::keyOptions(key) : QString();
    // INITIALLY DEFERRED is refused on a key that is not DEFERRABLE.
    if (key->getDeferrable() || key->getDeferred())
        suffix += QStringLiteral(" DEFERRABLE");
    // A key marked deferred but not deferrable still gets " DEFERRABLE" from the line above, so it
    // ends " DEFERRABLE INITIALLY DEFERRED".
    if (key->getDeferred())
        suffix += QStringLiteral(" INITIALLY DEFERRED");
    return suffix;
}

// A trailing NOT VALID is moved outside the base writer's entry. For "CHECK (x > 0) NOT VALID",
// capturedStart points at ")", so the base gets "CHECK (x > 0)" and " NOT VALID" is added after
// it.
QString PGSqlWriter::checkEntry(const QString &checkName, const QString &text) const
{
    static const QRegularExpression notValid(QStringLiteral("\\)\\s+NOT\\s+VALID\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = notValid.match(text);
    if (!m.hasMatch())
        return PMSqlWriter::checkEntry(checkName, text);
    return PMSqlWriter::checkEntry(checkName, text.left(m.capturedStart() + 1)) + QStringLiteral(" NOT VALID");
}

QString PGSqlWriter::indexUsing(PMIndex *index) const
{
    // Read by property name, so an index without that property, or one where it is empty, gets no
    // USING clause.
    const QString method = index->property("accessMethod").toString();
    if (method.isEmpty() || !fits(index->getModel(), pgSqlWord(), method, "Access method", index->getName()))
        return QString();
    return QStringLiteral(" USING ") + method;
}

QString PGSqlWriter::domainCreate(PMDomain *domain) const
{
    QString text = QStringLiteral("CREATE DOMAIN ") + table(domain->getName()) + QStringLiteral(" AS ") + typeText(domain);
    // NOT NULL comes before DEFAULT and carries its own trailing space.
    if (domain->isMandatory())
        text += QStringLiteral(" NOT NULL ");
    if (!domain->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + domain->getDefault();
    const QString check = checkExpression(domain->getServerCheck());
    const QString values = domain->getValues().join(QLatin1Char(','));
    // The check's own name where it has one.
    const QString checkName = domain->getServerCheckName();
    // The constraint name is written only together with a check expression. A values-only check
    // stays unnamed.
    const QString head = QStringLiteral("\n   ")
                         + (checkName.isEmpty() || check.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + name(checkName) + QLatin1Char(' '));
    // With both values and a check, one CHECK joins them: "CHECK ( VALUE IN ('a','b') AND (x > 0)
    // )".
    if (!values.isEmpty() && !check.isEmpty())
        text += head + QStringLiteral("CHECK ( VALUE IN (") + values + QStringLiteral(") AND (") + check + QStringLiteral(") )");
    else if (!values.isEmpty())
        text += head + QStringLiteral("CHECK ( VALUE IN (") + values + QStringLiteral(") )");
    else if (!check.isEmpty())
        text += head + QStringLiteral("CHECK (") + check + QLatin1Char(')');
    return text + QStringLiteral(";\n");
}

// --- views, sequences, functions and triggers ---

QString PGSqlWriter::functionCreate(const StoredCode &f) const
{
    const QString signature = table(f.name) + QStringLiteral("( ") + f.arguments + QStringLiteral(" )");
    // A body may call functions written after it: the server checks
    // bodies when they run, not when they are made. The body as read.
    QString text = QStringLiteral("SET check_function_bodies = false;\nCREATE OR REPLACE FUNCTION ") + signature
                   + QStringLiteral(" RETURNS ") + f.returns.trimmed() + QStringLiteral(" AS ") + names().literal(f.definition);
    // The language follows the body's closing quote; without one the
    // clause is left out (PostgreSQL refuses an empty LANGUAGE).
    if (!f.language.isEmpty())
        text += QStringLiteral("LANGUAGE ") + name(f.language);
    // Attributes are pasted as read, after the language clause.
    if (!f.attributes.isEmpty())
        text += QLatin1Char(' ') + f.attributes;
    text += QStringLiteral(";\n");
    // A comment names the function by its name alone where its arguments
    // have defaults (which COMMENT ON does not take).
    if (writesComments(f.model) && !f.comment.isEmpty())
        text += QStringLiteral("COMMENT ON FUNCTION ")
                + (f.arguments.contains(QLatin1String(" DEFAULT "), Qt::CaseInsensitive) ? table(f.name) : signature)
                + QStringLiteral(" IS ") + names().literal(f.comment) + QStringLiteral(";\n");
    return text;
}

QString PGSqlWriter::triggerDefinition(const QString &definition)
{
    // Matches a trigger call whose function name has no argument list. The empty group marks the
    // spot right after the name. A name already followed by "(" does not match and is left alone.
    static const QRegularExpression call(QStringLiteral("EXECUTE\\s+(?:PROCEDURE|FUNCTION)\\s+[^\\s(;]+()\\s*;?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = definition;
    const QRegularExpressionMatch m = call.match(text);
    // "EXECUTE FUNCTION audit;" becomes "EXECUTE FUNCTION audit();".
    if (m.hasMatch())
        text.insert(m.capturedStart(1), QStringLiteral("()"));
    return text;
}

QString PGSqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // Functions have their own writer, and kinds other than triggers go to the base writer.
    if (code.word == QLatin1String("FUNCTION"))
        return functionCreate(code);
    if (code.word != QLatin1String("TRIGGER"))
        return PMSqlWriter::storedCodeCreate(code);
    // Any run of trailing spaces and semicolons is stripped before one ";\n" is added, so
    // "audit();  \n" ends as "audit();\n".
    QString body = triggerDefinition(code.definition);
    // The statement's own ";" ends it once.
    while (!body.isEmpty() && (body.back().isSpace() || body.back() == QLatin1Char(';')))
        body.chop(1);
    return QStringLiteral("CREATE TRIGGER ") + name(code.name) + QLatin1Char('\n') + body + QStringLiteral(";\n");
}

QString PGSqlWriter::storedCodeDrop(const StoredCode &code) const
{
    if (code.word != QLatin1String("TRIGGER"))
        return PMSqlWriter::storedCodeDrop(code);
    // The trigger's table, when known, is written through table(). Otherwise the target is taken
    // from the definition's text.
    QString on = code.table.isEmpty() ? QString() : table(code.table);
    if (on.isEmpty()) {
        // Captures the word after ON: a double-quoted name, whose doubled quotes are kept,
        // optionally followed by a dot and a quoted or plain part, or else an unquoted run up to a
        // space or ";". For 'ON "My Tab" FOR EACH ROW' it captures "\"My Tab\"".
        static const QRegularExpression onTable(QStringLiteral("\\bON\\s+(\"(?:[^\"]|\"\")+\"(?:\\.\"(?:[^\"]|\"\")+\"|\\.[^\\s;\"]+)?|[^\\s;]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        on = onTable.match(code.definition).captured(1);
    }
    return QStringLiteral("DROP TRIGGER ") + name(code.name) + QStringLiteral(" ON ") + on + QStringLiteral(";\n");
}
