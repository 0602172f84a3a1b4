// The catalogue readers of the PostgreSQL domains, functions, triggers,
// sequences and views: each reads the one object a name list named
// ("schema.name", for triggers "owner.name") through the dialect's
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

namespace {

// The two parts of a name ("schema.name", "owner.name"), by the model's
// one splitter.
bool pgReverseParts(PMModel *model, const QString &name, QString *first, QString *second)
{
    return model && model->getCatalogParts(name, first, second);
}

// The general message for a name the catalogue does not hold (any more).
void pgReverseMissing(MVCModel *object, const char *kind, const QString &name)
{
    object->messageGeneral(QStringLiteral("WARNING"),
                           QStringLiteral("No definition for %1 (%2)").arg(QLatin1String(kind), name));
}

// The model's log line for a name not of two parts.
void pgReverseNameWarning(PMModel *model, const char *file, int line, const char *kind, const char *form)
{
    if (model)
        model->log()->warning("[%s][%d] Given %s name is not in the form %s", file, line, kind, form);
}

// A schema-qualified name written into a definition.
QString pgReverseQualified(const QString &schema, const QString &name)
{
    const PMSqlNames &names = PGSqlWriter::pgNames();
    return schema.isEmpty() ? names.identifier(name) : names.identifier(schema) + QLatin1Char('.') + names.identifier(name);
}

} // namespace

// --- domains ---

bool PGDomain::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString domain;
    if (!pgReverseParts(getModel(), name, &schema, &domain)) {
        // Named as given; no catalogue row can match.
        setName(name);
        pgReverseMissing(this, "domain", name);
        return true;
    }
    setName(schema + QLatin1Char('.') + domain);
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("domainDefinition"), {schema, domain}))
        return false;
    if (!query.next()) {
        pgReverseMissing(this, "domain", name);
        return true;
    }
    // "character varying(20)", "numeric(10,2)", "timestamp(3) with time
    // zone": the type is the text around the parentheses, the arguments
    // the text inside.
    const QString type = query.text(0);
    const qsizetype open = type.indexOf(QLatin1Char('('));
    QString base = type;
    if (open >= 0) {
        const qsizetype close = type.indexOf(QLatin1Char(')'), open);
        const QString inside = type.mid(open + 1, close < 0 ? -1 : close - open - 1);
        base = type.left(open) + (close < 0 ? QString() : type.mid(close + 1));
        const QStringList arguments = inside.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!arguments.isEmpty()) {
            setLength(arguments.at(0).trimmed());
            setPrecision1(arguments.at(0).trimmed());
        }
        if (arguments.size() >= 2)
            setScale(arguments.at(1).trimmed());
    }
    setDefault(query.text(1));
    setMandatory(PMCatalogQuery::flag(query.text(2)));
    setServerCheck(query.text(3));
    base = base.simplified().toLower();
    if (!base.isEmpty())
        setDataType(base);
    return true;
}

// --- functions and triggers ---

bool PGFunction::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString function;
    if (!pgReverseParts(getModel(), name, &schema, &function)) {
        pgReverseNameWarning(getModel(), "PGFunction", __LINE__, "procedure", "SCHEMA.PROCEDURE");
        return false;
    }
    PMCatalogQuery query(connection);
    const bool ran = query.runOrReport(pgcatalog::statement("functionDefinition"), {schema, function});
    if (!ran) {
        if (PMModel *model = getModel())
            model->log()->warning(QStringLiteral("[%1][%2] Could not find procedure %3.%4")
                                      .arg(QStringLiteral("PGFunction"))
                                      .arg(__LINE__)
                                      .arg(schema, function));
    } else if (query.next()) {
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
    } else {
        pgReverseMissing(this, "function", name);
    }
    setName(name);
    return ran;
}

bool PGTrigger::doLoad(QTConnection *connection, const QString &name)
{
    QString owner;
    QString trigger;
    if (!pgReverseParts(getModel(), name, &owner, &trigger)) {
        pgReverseNameWarning(getModel(), "PGTrigger", __LINE__, "Trigger", "OWNER.TRIGGER");
        return false;
    }
    // The name part only: a trigger's name is its own within its table.
    setName(trigger);
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("triggerDefinition"), {owner, trigger}))
        return false;
    QString text;
    if (query.next()) {
        // The bits of tgtype: 1 row, 2 before, 4 insert, 8 delete,
        // 16 update, 32 truncate, 64 instead of.
        const QString bits = query.text(2);
        const int type = query.number(2);
        if (!bits.isEmpty()) {
            text += (type & 64) ? QStringLiteral(" INSTEAD OF") : (type & 2) ? QStringLiteral(" BEFORE") : QStringLiteral(" AFTER");
            const std::pair<int, const char *> events[] = {{4, "INSERT"}, {8, "DELETE"}, {16, "UPDATE"}, {32, "TRUNCATE"}};
            bool first = true;
            for (const auto &[bit, word] : events) {
                if (!(type & bit))
                    continue;
                text += (first ? QStringLiteral(" ") : QStringLiteral(" OR ")) + QLatin1String(word);
                first = false;
            }
        }
        const QString table = query.text(1);
        const QString tableSchema = query.text(6);
        if (!table.isEmpty()) {
            text += QStringLiteral(" ON ") + pgReverseQualified(tableSchema, table) + QLatin1Char('\n');
            setTableName(tableSchema.isEmpty() ? table : tableSchema + QLatin1Char('.') + table);
        }
        const QString function = query.text(0);
        if (!function.isEmpty())
            text += ((type & 1) ? QStringLiteral(" FOR EACH ROW") : QStringLiteral(" FOR EACH STATEMENT"))
                    + QStringLiteral(" EXECUTE PROCEDURE ") + pgReverseQualified(query.text(7), function);
    } else {
        pgReverseMissing(this, "trigger", name);
    }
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
    setName(name);
    PMCatalogQuery query(connection);
    if (!query.runOrReport(pgcatalog::statement("sequenceComment"), {schema, sequence}))
        return false;
    if (!query.next()) {
        pgReverseMissing(this, "sequence", name);
        return true;
    }
    const QString oid = query.text(0);
    const QString comment = query.text(1);
    if (!comment.isEmpty())
        setComment(comment);
    if (!query.runOrReport(pgcatalog::statement("sequenceOptions"), {oid}))
        return false;
    if (query.next()) {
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
        setCycle(PMCatalogQuery::flag(query.text(7)));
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
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    PMCatalogQuery query(connection);
    const bool ran = query.runOrReport(pgcatalog::statement("viewDefinition"), {schema, view});
    if (ran && query.next()) {
        const QString definition = query.text(0);
        if (!definition.isEmpty())
            setDef(definition);
        const QString comment = query.text(1);
        if (!comment.isEmpty())
            setComment(comment);
    } else if (ran) {
        pgReverseMissing(this, "view", name);
    }
    setName(name);
    return ran;
}
