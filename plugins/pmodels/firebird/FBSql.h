#pragma once
// FBSql: how a Firebird model writes SQL. The names (bare when they are
// plain Firebird identifiers and no reserved word, else in double quotes)
// and the writer, which overrides only the fragments whose shape differs
// from the generic one: the column line (a domain by its name, COMPUTED BY,
// a BLOB's SUB_TYPE and SEGMENT SIZE, array dimensions, CHARACTER SET and
// COLLATE), the index (its direction before INDEX), the domain, the table
// (EXTERNAL FILE and a table-level check), the view, the generator and the
// stored code. Procedures and triggers stand between SET TERM lines, so a
// script holding several runs in Firebird's console client as it is;
// functions are external (DECLARE EXTERNAL FUNCTION). Tables, columns,
// domains, views, generators and stored code have COMMENT ON statements.
// The script puts views, procedures and triggers in the order in which they
// use one another.

#include "PMSqlWriter.h"

class PMSqlNames;

class FBSqlWriter : public PMSqlWriter
{
public:
    FBSqlWriter();

    using PMSqlWriter::sequenceCreate;
    using PMSqlWriter::storedCodeCreate;
    using PMSqlWriter::storedCodeDrop;
    using PMSqlWriter::viewCreate;

    static const PMSqlNames &fbNames();

    QString tableCreate(PMTableBase *table) const override;
    QString tableComments(PMTableBase *table) const override;
    QString columnLine(PMColumn *column) const override;
    // ON DELETE and ON UPDATE: Firebird has no MATCH (a key that holds one,
    // from a file of another dialect, is written without it, and the log
    // says so).
    QString keyOptions(PMKey *key) const override;
    QString indexCreate(PMIndex *index) const override;
    QString domainCreate(PMDomain *domain) const override;
    QString viewCreate(const View &view) const override;
    QString storedCodeCreate(const StoredCode &code) const override;
    QString storedCodeDrop(const StoredCode &code) const override;
    QString sequenceCreate(const QString &name) const override;
    QString sequenceCreate(PMSequence *sequence) const override;
    QString sequenceDrop(const QString &name) const override;

    // The type of a column or domain as Firebird takes it: INT64 is named
    // BIGINT in SQL.
    static QString typeName(const QString &typeWithArgs, const QString &type);
    // Array dimensions in brackets ("5" and "[5]" both give "[5]").
    static QString dimensions(const QString &text);
};
