#include "PGSql.h"

#include "Logger.h"
#include "PGObjects.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMSqlNames.h"
#include "PMTableDerived.h"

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

// A text from the model that goes into a statement only when it has the
// shape the statement needs there; otherwise it is left out and logged.
bool pgSqlFits(PMModel *model, const QRegularExpression &shape, const QString &text, const char *what, const QString &owner)
{
    if (shape.match(text).hasMatch())
        return true;
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3 \"%4\" of %5 left out of the SQL")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(QLatin1String(what), text, owner));
    return false;
}

const QRegularExpression &pgSqlWholeNumber()
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    return number;
}

const QRegularExpression &pgSqlWord()
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return word;
}

} // namespace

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
        return w;
    }())
{
}

const PMSqlNames &PGSqlWriter::pgNames()
{
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        d.plain = QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*");
        d.fold = PMSqlNames::Fold::Lower;
        d.keepCase = false;
        for (const char *word : pgSqlReserved)
            d.reserved << QLatin1String(word);
        return d;
    }());
    return names;
}

const PGSqlWriter &PGSqlWriter::instance()
{
    static const PGSqlWriter writer;
    return writer;
}

// --- tables and columns ---

QString PGSqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    PMModel *model = column->getModel();
    if (!model)
        return text;
    if (PMDomain *domain = column->getDomain()) {
        text += QLatin1Char(' ') + table(domain->getName());
    } else {
        text += QLatin1Char(' ') + typeText(column);
        // An array: "[3]", or "[]" for one of any size.
        static const QRegularExpression dimension(QStringLiteral("^[0-9]*$"));
        const QString vector = column->getVector();
        if (!vector.isEmpty() && pgSqlFits(model, dimension, vector, "Vector", column->getName()))
            text += QLatin1Char('[') + vector + QLatin1Char(']');
    }
    if (!column->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + column->getDefault();
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    return text;
}

QString PGSqlWriter::checkExpression(const QString &text)
{
    static const QRegularExpression keyword(QStringLiteral("^\\s*CHECK\\b(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = keyword.match(text);
    return (m.hasMatch() ? m.captured(1) : text).trimmed();
}

QString PGSqlWriter::checkEntry(const QString &checkName, const QString &text) const
{
    return name(checkName) + QStringLiteral("\n CHECK (") + checkExpression(text) + QLatin1Char(')');
}

QString PGSqlWriter::tableTail(PMTableBase *t) const
{
    auto *derived = qobject_cast<PMTableDerived *>(t);
    if (!derived)
        return QString();
    // "INHERITS ()" is no statement: a table that inherits nothing says nothing.
    const QStringList bases = derived->getInheritedTableNames();
    if (bases.isEmpty())
        return QString();
    QStringList written;
    for (const QString &base : bases)
        written << table(base);
    return QStringLiteral(" INHERITS (") + written.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString PGSqlWriter::tableComments(PMTableBase *t) const
{
    PMModel *model = t->getModel();
    if (!model || !model->getScriptCreateComments())
        return QString();
    QString text;
    if (!t->getComment().isEmpty()) {
        if (model->getScriptCreateScriptComments())
            text += QStringLiteral("\n-- Add comments to the table\n");
        text += commentOn(QStringLiteral("TABLE"), t->getName(), QString(), t->getComment());
    }
    for (PMColumn *column : t->getColumns()) {
        if (!column->getComment().isEmpty())
            text += commentOn(QStringLiteral("COLUMN"), t->getName(), column->getName(), column->getComment());
    }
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
    if (key->getDeferred())
        suffix += QStringLiteral(" INITIALLY DEFERRED");
    return suffix;
}

QString PGSqlWriter::indexUsing(PMIndex *index) const
{
    auto *pg = qobject_cast<PGIndex *>(index);
    const QString method = pg ? pg->getAccessMethod() : QString();
    if (method.isEmpty() || !pgSqlFits(index->getModel(), pgSqlWord(), method, "Access method", index->getName()))
        return QString();
    return QStringLiteral(" USING ") + method;
}

QString PGSqlWriter::domainCreate(PMDomain *domain) const
{
    QString text = QStringLiteral("CREATE DOMAIN ") + table(domain->getName()) + QStringLiteral(" AS ") + typeText(domain);
    if (domain->isMandatory())
        text += QStringLiteral(" NOT NULL");
    if (!domain->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + domain->getDefault();
    const QString check = checkExpression(domain->getServerCheck());
    const QString values = domain->getValues().join(QLatin1Char(','));
    if (!values.isEmpty() && !check.isEmpty())
        text += QStringLiteral("\n   CHECK ( VALUE IN (") + values + QStringLiteral(") AND (") + check + QStringLiteral(") )");
    else if (!values.isEmpty())
        text += QStringLiteral("\n   CHECK ( VALUE IN (") + values + QStringLiteral(") )");
    else if (!check.isEmpty())
        text += QStringLiteral("\n   CHECK (") + check + QLatin1Char(')');
    return text + QStringLiteral(";\n");
}

// --- views, sequences, functions and triggers ---

QString PGSqlWriter::comment(PMModel *model, const QString &what, const QString &object, const QString &text) const
{
    if (!model || !model->getScriptCreateComments() || text.isEmpty())
        return QString();
    return commentOn(what, object, QString(), text);
}

QString PGSqlWriter::viewCreate(PMModel *model, const QString &viewName, const QString &definition, const QString &text) const
{
    return PMSqlWriter::viewCreate(viewName, definition) + comment(model, QStringLiteral("VIEW"), viewName, text);
}

QString PGSqlWriter::sequenceOption(PMSequence *sequence, const QString &word, const QString &value) const
{
    if (!pgSqlFits(sequence->getModel(), pgSqlWholeNumber(), value, word.toLatin1().constData(), sequence->getName()))
        return QString();
    return PMSqlWriter::sequenceOption(sequence, word, value);
}

QString PGSqlWriter::functionCreate(PMModel *model, const Function &f) const
{
    const QString signature = table(f.name) + QLatin1Char('(') + f.argumentTypes.trimmed() + QLatin1Char(')');
    QString text = QStringLiteral("CREATE OR REPLACE FUNCTION ") + signature + QStringLiteral(" RETURNS ") + f.returnType.trimmed()
                   + QStringLiteral(" AS ") + names().literal(QLatin1Char('\n') + f.body + QLatin1Char('\n'));
    if (!f.language.isEmpty())
        text += QStringLiteral(" LANGUAGE ") + name(f.language);
    text += QStringLiteral(";\n");
    if (model && model->getScriptCreateComments() && !f.comment.isEmpty())
        text += QStringLiteral("COMMENT ON FUNCTION ") + signature + QStringLiteral(" IS ") + names().literal(f.comment)
                + QStringLiteral(";\n");
    return text;
}

QString PGSqlWriter::functionDrop(const QString &functionName) const
{
    return storedCodeDrop(QStringLiteral("FUNCTION"), functionName);
}

QString PGSqlWriter::triggerDefinition(const QString &definition)
{
    static const QRegularExpression call(QStringLiteral("EXECUTE\\s+(?:PROCEDURE|FUNCTION)\\s+[^\\s(;]+()\\s*;?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = definition;
    const QRegularExpressionMatch m = call.match(text);
    if (m.hasMatch())
        text.insert(m.capturedStart(1), QStringLiteral("()"));
    return text;
}

QString PGSqlWriter::triggerCreate(const QString &triggerName, const QString &definition) const
{
    QString body = triggerDefinition(definition);
    // The statement's own ";" ends it once.
    while (!body.isEmpty() && (body.back().isSpace() || body.back() == QLatin1Char(';')))
        body.chop(1);
    return QStringLiteral("CREATE TRIGGER ") + name(triggerName) + QLatin1Char('\n') + body + QStringLiteral(";\n");
}

QString PGSqlWriter::triggerDrop(const QString &triggerName, const QString &tableName, const QString &definition) const
{
    QString on = tableName.isEmpty() ? QString() : table(tableName);
    if (on.isEmpty()) {
        static const QRegularExpression onTable(QStringLiteral("\\bON\\s+(\"(?:[^\"]|\"\")+\"(?:\\.\"(?:[^\"]|\"\")+\"|\\.[^\\s;\"]+)?|[^\\s;]+)"),
                                                QRegularExpression::CaseInsensitiveOption);
        on = onTable.match(definition).captured(1);
    }
    return QStringLiteral("DROP TRIGGER ") + name(triggerName) + QStringLiteral(" ON ") + on + QStringLiteral(";\n");
}
