#pragma once
// MSSSql: how an SQL Server model writes SQL. The names (bare when they
// are plain identifiers and no reserved word, else in square brackets with
// "]" doubled) and the writer, which overrides only the fragments whose
// shape differs from the generic one: the column line (IDENTITY, a length
// of -1 as "max"), the table's file groups, DROP INDEX … ON, the user data
// types (sp_addtype and sp_droptype), the view and the stored code (the
// definition is the whole statement). Views and stored code each stand in
// a batch of their own in a create script: the words' batch line "GO".

#include "PMSqlWriter.h"

class PMSqlNames;
class PMTypeDef;

class MSSSqlWriter : public PMSqlWriter
{
public:
    MSSSqlWriter();

    using PMSqlWriter::storedCodeCreate;
    using PMSqlWriter::viewCreate;

    static const PMSqlNames &mssNames();
    // What a trigger whose source the server keeps encrypted has as its
    // definition; the script carries it as a "-- " line.
    static QString encryptedNotice();

    // Name, type (or the domain's type and default), default, NOT NULL and
    // " IDENTITY (seed, increment)" by the column's "AutoInc", "Seed" and
    // "Increment".
    QString columnLine(PMColumn *column) const override;
    // "\nON fg" and "\nTEXTIMAGE_ON fg" of the table's "On" and
    // "TextImageOn", each written when set (DEFAULT as [DEFAULT]).
    QString tableTail(PMTableBase *table) const override;
    QString indexDrop(PMIndex *index) const override;
    // "EXEC sp_addtype name, 'type';" and "EXEC sp_droptype 'name';".
    QString domainCreate(PMDomain *domain) const override;
    QString domainDrop(PMDomain *domain) const override;
    QString viewCreate(const View &view) const override;
    QString storedCodeCreate(const StoredCode &code) const override;

    // The type of a column or domain with its arguments, a length of -1
    // (a "(max)" type read from a catalogue) written max.
    static QString mssTypeText(PMTypeDef *type);
};
