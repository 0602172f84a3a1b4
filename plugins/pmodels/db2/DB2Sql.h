#pragma once
// DB2Sql: how a DB2 model writes SQL. The names (bare when they are plain
// DB2 identifiers and no reserved word, else in double quotes) and the
// writer, which overrides only the fragments whose shape differs from the
// generic one: the column line (the type by formatDataType or a distinct
// type by its name, NOT NULL, then WITH DEFAULT, an identity or a
// generated expression), the index (its DB2 options after the column
// list), the distinct type and stored code (the definition as written,
// ended by ";"). Tables, columns, indexes, views, sequences and distinct
// types have COMMENT ON statements; a foreign key inside CREATE TABLE
// keeps its REFERENCES on the same line.

#include "PMSqlWriter.h"

class PMSqlNames;

class DB2SqlWriter : public PMSqlWriter
{
public:
    DB2SqlWriter();

    using PMSqlWriter::storedCodeCreate;

    static const PMSqlNames &db2Names();

    QString columnLine(PMColumn *column) const override;
    // Index names are qualified as table names are (SCHEMA.INDEX).
    QString indexCreate(PMIndex *index) const override;
    QString indexDrop(PMIndex *index) const override;
    // CREATE DISTINCT TYPE … AS type [WITH COMPARISONS]; then its comment.
    QString domainCreate(PMDomain *domain) const override;
    QString domainDrop(PMDomain *domain) const override;
    QString storedCodeCreate(const StoredCode &code) const override;

    // A DB2 type with its arguments: DECIMAL, DEC, NUMERIC and NUM take
    // "(length,scale)"; FLOAT, the character and graphic types and DATALINK
    // "(length)"; BLOB, CLOB and DBCLOB "(length unit)"; the others none.
    // Each argument only when the length is given. FOR BIT DATA follows a
    // character type when asked.
    static QString formatDataType(const QString &type, const QString &length, const QString &scale,
                                  const QString &unit, bool forBitData);
};
