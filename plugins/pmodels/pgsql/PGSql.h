#pragma once
// PGSql: how a PostgreSQL model writes SQL. The names (bare when they are
// plain PostgreSQL identifiers and no reserved word, else in double quotes)
// and the writer, which overrides only the fragments whose shape differs
// from the generic one: the column line (array brackets), the key options
// (DEFERRABLE, none on primary and unique keys), the index method, the
// domain and the table tail (INHERITS), and adds the statements of the
// kinds only PostgreSQL has here (functions, triggers). Comments are
// COMMENT ON statements. Sequences are the library's text in its words
// (whole numbers only).

#include "PMSqlWriter.h"

class PMSqlNames;

class PGSqlWriter : public PMSqlWriter
{
public:
    PGSqlWriter();

    using PMSqlWriter::storedCodeCreate;
    using PMSqlWriter::storedCodeDrop;
    using PMSqlWriter::sequenceCreate;

    static const PMSqlNames &pgNames();

    QString columnLine(PMColumn *column) const override;
    QString keyOptions(PMKey *key) const override;
    // A check the catalogue gave as "CHECK (...) NOT VALID" stays not
    // valid (the checks are added after the table).
    QString checkEntry(const QString &name, const QString &text) const override;
    QString domainCreate(PMDomain *domain) const override;
    // INHERITS and PARTITION BY.
    QString tableTail(PMTableBase *table) const override;
    // The comments, the checks no column holds, and OWNED BY of the
    // sequences the table's columns own.
    QString tableComments(PMTableBase *table) const override;
    // "AS <type>" of a sequence that has one.
    QString sequenceCreate(PMSequence *sequence) const override;
    bool keysInTable(PMTableBase *table) const override;
    // " USING <method>" of the index's "accessMethod".
    QString indexUsing(PMIndex *index) const override;

    // A function with its signature, body literal and language; a trigger
    // named bare (PostgreSQL's trigger lives in its table's schema).
    QString storedCodeCreate(const StoredCode &code) const override;
    // A trigger is dropped ON its table: its own, else the one its
    // definition names after ON.
    QString storedCodeDrop(const StoredCode &code) const override;

    // A trigger definition whose EXECUTE PROCEDURE (or FUNCTION) names its
    // function without an argument list gets "()".
    static QString triggerDefinition(const QString &definition);

private:
    QString functionCreate(const StoredCode &function) const;
};
