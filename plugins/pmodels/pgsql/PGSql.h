#pragma once
// PGSql: how a PostgreSQL model writes SQL. The names (bare when they are
// plain PostgreSQL identifiers and no reserved word, else in double quotes)
// and the writer, which overrides only the fragments whose shape differs
// from the generic one: the column line (array brackets), the named check,
// the key options (DEFERRABLE, none on primary and unique keys), the index
// method, the domain, the table tail (INHERITS) and comments, and adds the
// statements of the kinds only PostgreSQL has here (functions, triggers,
// comments on views). Sequences are the library's text in its words.

#include "PMSqlWriter.h"

class PMSqlNames;

class PGSqlWriter : public PMSqlWriter
{
public:
    // A function as its class holds it.
    struct Function {
        QString name;
        QString argumentTypes;
        QString returnType;
        QString language;
        QString body;
        QString comment;
    };

    PGSqlWriter();

    using PMSqlWriter::viewCreate;

    static const PMSqlNames &pgNames();
    static const PGSqlWriter &instance();

    QString columnLine(PMColumn *column) const override;
    QString checkEntry(const QString &name, const QString &text) const override;
    QString keyOptions(PMKey *key) const override;
    QString domainCreate(PMDomain *domain) const override;
    QString tableTail(PMTableBase *table) const override;
    QString tableComments(PMTableBase *table) const override;
    bool keysInTable(PMTableBase *table) const override;
    QString indexUsing(PMIndex *index) const override;
    // A sequence option is written only when it is a whole number.
    QString sequenceOption(PMSequence *sequence, const QString &word, const QString &value) const override;

    // "CREATE VIEW …;" and its COMMENT ON VIEW.
    QString viewCreate(PMModel *model, const QString &name, const QString &definition, const QString &comment) const;
    QString functionCreate(PMModel *model, const Function &function) const;
    QString functionDrop(const QString &name) const;
    QString triggerCreate(const QString &name, const QString &definition) const;
    // The table is the trigger's own, else the one its definition names
    // after ON.
    QString triggerDrop(const QString &name, const QString &table, const QString &definition) const;

    // The check expression of a check text: the text after a leading CHECK
    // keyword, else the whole text (trimmed).
    static QString checkExpression(const QString &text);
    // A trigger definition whose EXECUTE PROCEDURE (or FUNCTION) names its
    // function without an argument list gets "()".
    static QString triggerDefinition(const QString &definition);

private:
    // The comment statement when the model writes comments and text is not
    // empty.
    QString comment(PMModel *model, const QString &what, const QString &object, const QString &text) const;
};
