// The catalogue readers of the PostgreSQL domains, functions, triggers,
// sequences and views: each reads the one object a name list named
// ("schema.name", for triggers "schema.table.name") through the dialect's
// statement table. A statement that cannot be prepared or executed is
// reported through the connection and the reader answers false; a name
// the catalogue no longer holds is warned about.

#include "PGObjects.h"

#include "Logger.h"
#include "PGCatalog.h"
#include "PGSql.h"
#include "PMCatalogQuery.h"
#include "PMModel.h"
#include "PMSqlNames.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The two parts of a name ("schema.name"), by the model's
// one splitter.
bool pgReverseParts(PMModel *model, const QString &name, QString *first, QString *second)
{
    // A null model gives false without touching *first or *second, so the callers treat it like a
    // badly formed name.
    return model && model->getCatalogParts(name, first, second);
}

// The general message for a name the catalogue does not hold (any more).
void pgReverseMissing(MVCModel *object, const char *kind, const QString &name)
{
    // Only a message: every reader that calls this goes on to answer true, leaving an object that
    // is named but otherwise unread.
    object->messageGeneral(QStringLiteral("WARNING"),
                           QStringLiteral("No definition for %1 (%2)").arg(QLatin1String(kind), name));
}

// The model's log line for a name not of two parts.
void pgReverseNameWarning(PMModel *model, const char *file, int line, const char *kind, const char *form)
{
    // Without a model the warning is dropped, yet the caller still answers false.
    if (model)
        model->log()->warning("[%s][%d] Given %s name is not in the form %s", file, line, kind, form);
}

// A schema-qualified name written into a definition.
QString pgReverseQualified(const QString &schema, const QString &name)
{
    const PMSqlNames &names = PGSqlWriter::pgNames();
    // An empty schema gives the bare identifier alone; otherwise schema and name each go through
    // the dialect's identifier rule and are joined with one dot.
    return schema.isEmpty() ? names.identifier(name) : names.identifier(schema) + QLatin1Char('.') + names.identifier(name);
}

// What a function is besides its body, from columns 5-8, 11-13, 15 and 16
// of its definition: WINDOW, volatility, STRICT, SECURITY DEFINER,
// LEAKPROOF, PARALLEL, COST, ROWS and its SET clauses, each only where it
// is not the default.
QString pgReverseFunctionAttributes(const PMCatalogQuery &query)
{
    // The words come in a fixed order whatever the row holds: WINDOW, volatility, STRICT, SECURITY
    // DEFINER, LEAKPROOF, PARALLEL, COST, ROWS, then the SET clauses. An empty result means no
    // word applied.
    QStringList words;
    if (query.text(8) == QLatin1String("w"))
        words << QStringLiteral("WINDOW");
    // Only i and s give a word; any other value in column 5 adds nothing.
    if (query.text(5) == QLatin1String("i"))
        words << QStringLiteral("IMMUTABLE");
    else if (query.text(5) == QLatin1String("s"))
        words << QStringLiteral("STABLE");
    if (PMCatalogQuery::flag(query.text(6)))
        words << QStringLiteral("STRICT");
    if (PMCatalogQuery::flag(query.text(7)))
        words << QStringLiteral("SECURITY DEFINER");
    if (PMCatalogQuery::flag(query.text(11)))
        words << QStringLiteral("LEAKPROOF");
    if (query.text(12) == QLatin1String("s"))
        words << QStringLiteral("PARALLEL SAFE");
    else if (query.text(12) == QLatin1String("r"))
        words << QStringLiteral("PARALLEL RESTRICTED");
    // COST and ROWS take the column text as read, e.g. '100' gives COST 100.
    if (!query.text(15).isEmpty())
        words << QStringLiteral("COST ") + query.text(15);
    if (!query.text(16).isEmpty())
        words << QStringLiteral("ROWS ") + query.text(16);
    const PMSqlNames &names = PGSqlWriter::pgNames();
    // Column 13 holds one key=value pair per line. For example 'search_path=public, pg_temp' gives
    // SET search_path TO with two literals, public and pg_temp, while 'work_mem=64MB' gives one
    // literal, 64MB.
    for (const QString &setting : query.text(13).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        // A line with no '=' (-1) or one starting with '=' (0) has no key and is skipped.
        if (equals <= 0)
            continue;
        const QString key = setting.left(equals);
        // Everything after the first '=' is the value, so a value may itself hold '='.
        const QString value = setting.mid(equals + 1);
        QStringList values;
        // A list setting is a list of values.
        if (key == QLatin1String("search_path"))
            for (const QString &part : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
                values << names.literal(part.trimmed());
        else
            values << names.literal(value);
        words << QStringLiteral("SET ") + names.identifier(key) + QStringLiteral(" TO ") + values.join(QStringLiteral(", "));
    }
    return words.join(QLatin1Char(' '));
}

// The CREATE AGGREGATE statement of the aggregate oid; *why says what the
// statement cannot say (and the text is empty then).
QString pgReverseAggregate(QTConnection *connection, const QString &oid, const QString &signature, QString *why)
{
    // Each of the three failures below sets *why and returns empty text; the caller tests *why,
    // not the text.
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("aggregateDefinition"), {oid})) {
        *why = PMModel::tr("its definition could not be read");
        return QString();
    }
    if (!query.next()) {
        *why = PMModel::tr("the catalogue holds no definition");
        return QString();
    }
    // Only column 0 equal to n with column 7 unset gets through; any other kind, or a set column
    // 7, is refused.
    if (query.text(0) != QLatin1String("n") || PMCatalogQuery::flag(query.text(7))) {
        *why = PMModel::tr("ordered-set and moving aggregates are not written");
        return QString();
    }
    // SFUNC and STYPE are always written. The other four options come only when their column is
    // non-empty, in the order FINALFUNC, INITCOND, COMBINEFUNC, SORTOP. Only INITCOND is made a
    // literal; the rest are used as read.
    QStringList options{QStringLiteral("SFUNC = ") + query.text(1), QStringLiteral("STYPE = ") + query.text(2)};
    if (!query.text(3).isEmpty())
        options << QStringLiteral("FINALFUNC = ") + query.text(3);
    if (!query.text(4).isEmpty())
        options << QStringLiteral("INITCOND = ") + PGSqlWriter::pgNames().literal(query.text(4));
    if (!query.text(5).isEmpty())
        options << QStringLiteral("COMBINEFUNC = ") + query.text(5);
    if (!query.text(6).isEmpty())
        options << QStringLiteral("SORTOP = ") + query.text(6);
    // The signature is used as given, so a signature of s.agg(integer) with columns f and integer
    // gives CREATE AGGREGATE s.agg(integer) (SFUNC = f, STYPE = integer);
    return QStringLiteral("CREATE AGGREGATE ") + signature + QStringLiteral(" (") + options.join(QStringLiteral(", "))
           + QStringLiteral(");\n");
}

} // namespace

// --- domains ---

bool PGDomain::doLoad(QTConnection *connection, const QString &name)
{
    // Every path below answers true except a failed statement, so a missing or unsupported type
    // still leaves a named domain.
    QString schema;
    QString domain;
    if (!pgReverseParts(getModel(), name, &schema, &domain)) {
        // Named as given; no catalogue row can match.
        setName(name);
        pgReverseMissing(this, "domain", name);
        return true;
    }
    // The stored name is rebuilt from the split parts, so it follows the model's splitter rather
    // than the text given.
    setName(schema + QLatin1Char('.') + domain);
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("domainDefinition"), {schema, domain}))
        return false;
    if (!query.next()) {
        // An enum or composite type: a domain whose text is the type's.
        if (!query.runOrReport(pgcatalog::statement("typeDefinition"), {schema, domain}))
            return false;
        if (!query.next()) {
            pgReverseMissing(this, "domain", name);
            return true;
        }
        // Column 0 is the type's kind; only e and c get a text of their own, and anything else is
        // reported as not read.
        const QString kind = query.text(0);
        const QString qualified = pgReverseQualified(schema, domain);
        if (kind != QLatin1String("e") && kind != QLatin1String("c")) {
            if (PMModel *model = getModel())
                model->reportNotRead(pmkinds::Kind::Domain, QStringLiteral("type"), name,
                                     PMModel::tr("the model has no kind for types of this kind"));
            // Each setter is called twice, first with the text and then with the flag that marks
            // it manual. Here both texts are empty.
            setCreateSQLCreateManual(QString());
            setCreateSQLCreateManual(true);
            setCreateSQLDropManual(QString());
            setCreateSQLDropManual(true);
            return true;
        }
        // Column 1 goes between the parentheses as read, so labels of 'sad','ok' give CREATE TYPE
        // with the qualified name, AS ENUM ('sad','ok'); and a closing semicolon.
        QString text = QStringLiteral("CREATE TYPE ") + qualified
                       + (kind == QLatin1String("e") ? QStringLiteral(" AS ENUM (") : QStringLiteral(" AS (")) + query.text(1)
                       + QStringLiteral(");\n");
        if (!query.text(2).isEmpty())
            text += QStringLiteral("COMMENT ON TYPE ") + qualified + QStringLiteral(" IS ")
                    + PGSqlWriter::pgNames().literal(query.text(2)) + QStringLiteral(";\n");
        setCreateSQLCreateManual(text);
        setCreateSQLCreateManual(true);
        // The drop text is always written for enums and composites, whether or not a comment was
        // added.
        setCreateSQLDropManual(QStringLiteral("DROP TYPE ") + qualified + QStringLiteral(";\n"));
        setCreateSQLDropManual(true);
        return true;
    }
    // "character varying(20)", "numeric(10,2)", "timestamp(3) with time
    // zone": the type is the text around the parentheses, the arguments
    // the text inside.
    const QString type = query.text(0);
    // Example 'numeric(10,2)': open is 7, close is 12, inside is '10,2' and base is 'numeric'. For
    // 'timestamp(3) with time zone', base becomes 'timestamp with time zone'.
    const qsizetype open = type.indexOf(QLatin1Char('('));
    QString base = type;
    if (open >= 0) {
        const qsizetype close = type.indexOf(QLatin1Char(')'), open);
        // An unclosed parenthesis takes all the rest as arguments and leaves only the text before
        // it as the base.
        const QString inside = type.mid(open + 1, close < 0 ? -1 : close - open - 1);
        base = type.left(open) + (close < 0 ? QString() : type.mid(close + 1));
        const QStringList arguments = inside.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!arguments.isEmpty()) {
            // The first argument is stored as both length and precision, since the text alone
            // cannot tell which the type uses; a second argument is the scale.
            setLength(arguments.at(0).trimmed());
            setPrecision1(arguments.at(0).trimmed());
        }
        if (arguments.size() >= 2)
            setScale(arguments.at(1).trimmed());
    }
    setDefault(query.text(1));
    setMandatory(PMCatalogQuery::flag(query.text(2)));
    setServerCheck(query.text(3));
    setServerCheckName(query.text(4));
    // The base is lowercased and its runs of blanks collapsed. A base left empty, as from '(10)',
    // keeps the current data type.
    base = base.simplified().toLower();
    if (!base.isEmpty())
        setDataType(base);
    // A domain holds one check: the others are reported.
    while (query.next())
        if (PMModel *model = getModel())
            model->reportNotRead(pmkinds::Kind::Domain, QStringLiteral("check"), name + QLatin1Char('.') + query.text(4),
                                 PMModel::tr("a domain holds one check"));
    return true;
}

// --- functions and triggers ---

bool PGFunction::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString function;
    if (!pgReverseParts(getModel(), name, &schema, &function)) {
        pgReverseNameWarning(getModel(), "PGFunction", __LINE__, "procedure", "SCHEMA.PROCEDURE");
        // Unlike the domain reader, a badly formed name fails the load and leaves the name unset.
        return false;
    }
    PMCatalogQuery query(connection);
    const bool ran = query.runOrReport(pgcatalog::statement("functionDefinition"), {schema, function});
    // A failed statement is logged here; the function is still named below, and false is returned
    // at the end.
    if (!ran) {
        if (PMModel *model = getModel())
            model->log()->warning(QStringLiteral("[%1][%2] Could not find procedure %3.%4")
                                      .arg(QStringLiteral("PGFunction"))
                                      .arg(__LINE__)
                                      .arg(schema, function));
    } else if (query.next()) {
        // Columns 0 to 2 are stored as read, blanks included; the dialog compares them trimmed, so
        // untouched fields keep this text.
        returnType = query.text(0);
        argumentTypes = query.text(1);
        language = query.text(2);
        // The body as the catalogue holds it, line ends and all: the writer
        // makes the literal.
        const QString source = query.text(3);
        if (!source.isEmpty())
            setDef(source);
        const QString comment = query.text(4);
        if (!comment.isEmpty())
            setComment(comment);
        // Stored whole, as one space-separated string from the helper above.
        attributes = pgReverseFunctionAttributes(query);
        const QString kind = query.text(8);
        const QString oid = query.text(10);
        // Column 14 is the argument list, so schema s, function f and 'integer, text' give the
        // qualified name followed by (integer, text). DROP, COMMENT and the report below all use
        // it.
        const QString signature = pgReverseQualified(schema, function) + QLatin1Char('(') + query.text(14) + QLatin1Char(')');
        QString own;
        QString drop;
        // A kind f with an empty column 9 matches neither branch, so own and drop stay empty and
        // no manual text is set.
        if (kind == QLatin1String("p") || (kind == QLatin1String("f") && !query.text(9).isEmpty())) {
            // A procedure, or a function with a standard body (no literal
            // holds it): a function whose text is the server's statement.
            own = query.text(9).trimmed() + QStringLiteral(";\n");
            drop = (kind == QLatin1String("p") ? QStringLiteral("DROP PROCEDURE ") : QStringLiteral("DROP FUNCTION "))
                   + signature + QStringLiteral(";\n");
        } else if (kind == QLatin1String("a")) {
            drop = QStringLiteral("DROP AGGREGATE ") + signature + QStringLiteral(";\n");
            QString why;
            own = pgReverseAggregate(connection, oid, signature, &why);
            // A refused aggregate clears both texts. The block below still runs for kind a and
            // stores them empty and manual.
            if (!why.isEmpty()) {
                if (PMModel *model = getModel())
                    model->reportNotRead(pmkinds::Kind::Function, QStringLiteral("aggregate"), signature, why);
                own.clear();
                drop.clear();
            }
        }
        // Entered for procedures and standard-body functions, where drop is set, and for every
        // aggregate; a function with a literal body keeps no manual text.
        if (!drop.isEmpty() || kind == QLatin1String("a")) {
            static const QHash<QString, QString> words{{QStringLiteral("p"), QStringLiteral("PROCEDURE ")},
                                                       {QStringLiteral("a"), QStringLiteral("AGGREGATE ")},
                                                       {QStringLiteral("f"), QStringLiteral("FUNCTION ")}};
            // The comment is added only where there is own text; words.value gives the keyword for
            // p, a or f.
            if (!own.isEmpty() && !comment.isEmpty())
                own += QStringLiteral("COMMENT ON ") + words.value(kind)
                       + signature + QStringLiteral(" IS ") + PGSqlWriter::pgNames().literal(comment) + QStringLiteral(";\n");
            setCreateSQLCreateManual(own);
            setCreateSQLCreateManual(true);
            setCreateSQLDropManual(drop);
            setCreateSQLDropManual(true);
        }
        // The model holds one function of a name: the others are reported.
        while (query.next())
            if (PMModel *model = getModel())
                model->reportNotRead(pmkinds::Kind::Function, QStringLiteral("function"),
                                     pgReverseQualified(schema, function) + QLatin1Char('(') + query.text(14) + QLatin1Char(')'),
                                     PMModel::tr("the model holds one function of a name, and %1 is read").arg(signature));
    } else {
        pgReverseMissing(this, "function", name);
    }
    // The name is set as given, not rebuilt from its parts, whether the statement ran or not.
    setName(name);
    return ran;
}

bool PGTrigger::doLoad(QTConnection *connection, const QString &name)
{
    // "schema.table.trigger": the table's schema, then the table and the
    // trigger (one trigger name may stand on many tables).
    PMModel *model = getModel();
    // Without a model the name is split by PMCatalogName::parse. For three parts the catalog field
    // is the schema and the table joins the trigger, so 's.t.trg' gives schema 's' and onTable
    // 't.trg'.
    const PMCatalogName parts = model ? model->getCatalogName(name) : PMCatalogName::parse(name);
    QString schema = parts.schema;
    QString onTable = parts.name;
    if (!parts.catalog.isEmpty()) {
        schema = parts.catalog;
        onTable = parts.schema + QLatin1Char('.') + parts.name;
    }
    // A two-part name leaves onTable with no dot, so any name not of three parts fails here.
    if (schema.isEmpty() || !onTable.contains(QLatin1Char('.'))) {
        pgReverseNameWarning(model, "PGTrigger", __LINE__, "Trigger", "SCHEMA.TABLE.TRIGGER");
        return false;
    }
    // The name part only: a trigger's name is its own within its table.
    setName(onTable.mid(onTable.lastIndexOf(QLatin1Char('.')) + 1));
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("triggerDefinition"), {schema, onTable}))
        return false;
    QString text;
    if (query.next()) {
        // The catalogue's trigger name replaces the one taken from the given text.
        setName(query.text(0));
        const QString table = query.text(1);
        const QString tableSchema = query.text(2);
        setTableName(tableSchema.isEmpty() ? table : tableSchema + QLatin1Char('.') + table);
        // The server's statement after "CREATE TRIGGER <name>".
        const QString statement = query.text(3);
        // Matches CREATE, an optional CONSTRAINT, TRIGGER and the name, either quoted with doubled
        // quotes inside or running to the next blank. 'CREATE TRIGGER trg AFTER INSERT ON t' keeps
        // ' AFTER INSERT ON t'; no match keeps the whole statement.
        static const QRegularExpression head(QStringLiteral("^CREATE\\s+(?:CONSTRAINT\\s+)?TRIGGER\\s+(?:\"(?:[^\"]|\"\")*\"|\\S+)"));
        const QRegularExpressionMatch m = head.match(statement);
        text = m.hasMatch() ? statement.mid(m.capturedEnd()) : statement;
        // A trigger not simply enabled: its own text, the statement and
        // the ALTER TABLE that sets its state.
        static const QHash<QString, QString> states{{QStringLiteral("D"), QStringLiteral("DISABLE")},
                                                    {QStringLiteral("R"), QStringLiteral("ENABLE REPLICA")},
                                                    {QStringLiteral("A"), QStringLiteral("ENABLE ALWAYS")}};
        // Any column 4 value other than D, R or A maps to an empty string and sets no manual text.
        const QString state = states.value(query.text(4));
        if (!state.isEmpty()) {
            // The whole statement, not the stripped text, is put first, then the ALTER TABLE on
            // the table's qualified name and the trigger's identifier.
            setCreateSQLCreateManual(statement.trimmed() + QStringLiteral(";\nALTER TABLE ")
                                     + pgReverseQualified(tableSchema, table) + QLatin1Char(' ') + state
                                     + QStringLiteral(" TRIGGER ") + PGSqlWriter::pgNames().identifier(query.text(0))
                                     + QStringLiteral(";\n"));
            setCreateSQLCreateManual(true);
        }
    } else {
        pgReverseMissing(this, "trigger", name);
    }
    // With no row the text is empty, so the definition is cleared.
    setDef(text);
    return true;
}

// --- sequences ---

bool PGSequence::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString sequence;
    if (!pgReverseParts(getModel(), name, &schema, &sequence)) {
        pgReverseNameWarning(getModel(), "PGSequence", __LINE__, "sequence", "SCHEMA.SEQUENCE");
        return false;
    }
    // Named before the queries, so a missing row or a failed statement still leaves the name set.
    setName(name);
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("sequenceComment"), {schema, sequence}))
        return false;
    if (!query.next()) {
        pgReverseMissing(this, "sequence", name);
        return true;
    }
    // The oid from the first statement keys the second statement.
    const QString oid = query.text(0);
    const QString comment = query.text(1);
    if (!comment.isEmpty())
        setComment(comment);
    if (!query.runOrReport(pgcatalog::statement("sequenceOptions"), {oid}))
        return false;
    if (query.next()) {
        // Columns 1 to 5 go in order to start, increment, max, min and cache; an empty column
        // leaves that value as it was.
        const std::pair<int, void (PMSequence::*)(const QString &)> options[] = {{1, &PMSequence::setStartValue},
                                                                                 {2, &PMSequence::setIncrementBy},
                                                                                 {3, &PMSequence::setMaxValue},
                                                                                 {4, &PMSequence::setMinValue},
                                                                                 {5, &PMSequence::setCacheAmount}};
        for (const auto &[column, setter] : options) {
            const QString value = query.text(column);
            if (!value.isEmpty())
                (this->*setter)(value);
        }
        // Set from the flag in column 7 on every row read, so an empty flag clears a cycle already
        // set.
        setCycle(PMCatalogQuery::flag(query.text(7)));
        // bigint is the server's own choice.
        dataType = query.text(8) == QLatin1String("bigint") ? QString() : query.text(8);
        // The owner is kept only when column 10 is non-empty; columns 9 and 10 are joined with a
        // dot and column 11 is the column.
        if (!query.text(10).isEmpty()) {
            ownedByTable = query.text(9) + QLatin1Char('.') + query.text(10);
            ownedByColumn = query.text(11);
        }
    }
    return true;
}

// --- views ---

bool PGView::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString view;
    if (!pgReverseParts(getModel(), name, &schema, &view)) {
        pgReverseNameWarning(getModel(), "PGView", __LINE__, "view", "SCHEMA.VIEW");
        return false;
    }
    // The view's box is reset to 50 by 50 at its current top-left, before anything is read.
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    PMCatalogQuery query(connection);
    const bool ran = query.runOrReport(pgcatalog::statement("viewDefinition"), {schema, view});
    // A failed statement skips all reading and answers false; a missing row warns and answers
    // true.
    if (ran && query.next()) {
        const QString definition = query.text(0);
        if (!definition.isEmpty())
            setDef(definition);
        const QString comment = query.text(1);
        if (!comment.isEmpty())
            setComment(comment);
        const QString options = query.text(4);
        // Only kind v with non-empty options in column 4 gets a manual create text; its drop text
        // is not touched.
        if (query.text(2) == QLatin1String("v") && !options.isEmpty()) {
            // A view with options (check option, security barrier): the
            // server's definition under them.
            const QString qualified = pgReverseQualified(schema, view);
            QString body = definition.trimmed();
            // Trailing semicolons are cut so the text ends in exactly one: 'SELECT 1;;' becomes
            // 'SELECT 1', then ';' is added back.
            while (body.endsWith(QLatin1Char(';')))
                body.chop(1);
            QString text = QStringLiteral("CREATE VIEW ") + qualified + QStringLiteral(" WITH (") + options
                           + QStringLiteral(") AS\n") + body + QStringLiteral(";\n");
            if (!comment.isEmpty())
                text += QStringLiteral("COMMENT ON VIEW ") + qualified + QStringLiteral(" IS ")
                        + PGSqlWriter::pgNames().literal(comment) + QStringLiteral(";\n");
            setCreateSQLCreateManual(text);
            setCreateSQLCreateManual(true);
        }
        if (query.text(2) == QLatin1String("m")) {
            // A materialized view: a view whose text is the server's, with
            // its indexes.
            const QString qualified = pgReverseQualified(schema, view);
            QString body = definition.trimmed();
            while (body.endsWith(QLatin1Char(';')))
                body.chop(1);
            QString text = QStringLiteral("CREATE MATERIALIZED VIEW ") + qualified + QStringLiteral(" AS\n") + body
                           + QStringLiteral(";\n");
            // Column 3 is appended as read, followed by one newline.
            if (!query.text(3).isEmpty())
                text += query.text(3) + QLatin1Char('\n');
            if (!comment.isEmpty())
                text += QStringLiteral("COMMENT ON MATERIALIZED VIEW ") + qualified + QStringLiteral(" IS ")
                        + PGSqlWriter::pgNames().literal(comment) + QStringLiteral(";\n");
            setCreateSQLCreateManual(text);
            setCreateSQLCreateManual(true);
            // Unlike the plain view with options, a materialized view sets its drop text as well.
            setCreateSQLDropManual(QStringLiteral("DROP MATERIALIZED VIEW ") + qualified + QStringLiteral(";\n"));
            setCreateSQLDropManual(true);
        }
    } else if (ran) {
        pgReverseMissing(this, "view", name);
    }
    // The name is set last, as given, in every case that got past the name check.
    setName(name);
    return ran;
}
