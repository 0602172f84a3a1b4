#pragma once
// ORASql: how an Oracle model writes SQL. The names (bare when they are
// plain Oracle identifiers and no reserved word, else in double quotes)
// and the writer, which overrides only the fragments whose shape differs
// from the generic one: the column line (NUMBER without a zero scale or a
// bare 38, an object type by its name), the key options (DEFERRABLE), the
// domain (an object type), the view (CREATE OR REPLACE, its comment as a
// table's) and stored code (CREATE OR REPLACE). Tables and columns have
// COMMENT ON statements, sequences their comment as "-- " lines;
// sequences are the library's text in Oracle's words. Every PL/SQL unit
// (procedure, function, trigger, object type) ends with a line holding
// "/", as Oracle's console client runs it.

#include "PMSqlWriter.h"

class PMSqlNames;

class ORASqlWriter : public PMSqlWriter
{
public:
    ORASqlWriter();

    using PMSqlWriter::storedCodeCreate;
    using PMSqlWriter::viewCreate;

    static const PMSqlNames &oracleNames();

    QString columnLine(PMColumn *column) const override;
    QString keyOptions(PMKey *key) const override;
    // CREATE OR REPLACE TYPE of one attribute, named after the last part of
    // the domain's name; no default (an object type has none).
    QString domainCreate(PMDomain *domain) const override;
    QString domainDrop(PMDomain *domain) const override;
    QString viewCreate(const View &view) const override;
    // The definition after CREATE OR REPLACE (and TRIGGER), unless it is a
    // whole CREATE statement; then the "/" line.
    QString storedCodeCreate(const StoredCode &code) const override;

    // A NUMBER text without a zero scale ("NUMBER(10,0)": "NUMBER(10)") or
    // a bare precision of 38 ("NUMBER(38)": "NUMBER").
    static QString trimmedNumber(const QString &type);
    // The text with its trailing blanks (and a "/" line it ends with) taken
    // off, and ended by a line holding "/".
    static QString unit(const QString &text);
};
