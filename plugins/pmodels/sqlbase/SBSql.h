#pragma once
// SBSql: how an SQLBase model writes SQL. The names (bare when they are
// plain identifiers and no reserved word, else in double quotes) and the
// writer, which overrides only the fragments whose shape differs from the
// generic one: the column line (WITH DEFAULT), the key clauses (no
// constraint name before PRIMARY KEY or UNIQUE, FOREIGN KEY name, no
// column list after the referenced table, DROP PRIMARY KEY), the percent
// free after a table and an index, the comment and label statements of a
// table's columns, the view (its definition after the name when it begins
// with its column list or AS), procedures (STORE and ERASE) and triggers
// (the definition as the statement).

#include "PMSqlWriter.h"

class PMSqlNames;

class SBSqlWriter : public PMSqlWriter
{
public:
    SBSqlWriter();

    using PMSqlWriter::sequenceCreate;
    using PMSqlWriter::storedCodeCreate;
    using PMSqlWriter::storedCodeDrop;
    using PMSqlWriter::viewCreate;

    static const PMSqlNames &sqlbaseNames();

    // name type[ NOT NULL ][ WITH DEFAULT value]: a column of a domain
    // takes the domain's type and default, never its own default.
    QString columnLine(PMColumn *column) const override;
    QString keyCreate(PMKey *key, bool inTable) const override;
    QString keyDrop(PMKey *key) const override;
    // The index's name qualified as a table's (CREATOR.NAME), its columns,
    // then " PCTFREE n" when it has one.
    QString indexCreate(PMIndex *index) const override;
    QString indexDrop(PMIndex *index) const override;
    QString tableTail(PMTableBase *table) const override;
    // COMMENT ON COLUMN and LABEL ON COLUMN of each column that has them.
    QString tableComments(PMTableBase *table) const override;
    QString viewCreate(const View &view) const override;
    QString storedCodeCreate(const StoredCode &code) const override;
    QString storedCodeDrop(const StoredCode &code) const override;
    // A sequence has no options here.
    QString sequenceCreate(PMSequence *sequence) const override;

    // The text without its trailing white space and then one ";".
    static QString withoutEnd(const QString &text);

private:
    // " PCTFREE n" of an object's PctFree property; empty when it has none
    // (and, logged, when it is no whole number).
    static QString pctFree(const QObject *object, PMModel *model, const QString &owner);
};
