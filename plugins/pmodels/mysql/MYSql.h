#pragma once
// MYSqlWriter: the MySQL texts of the model's objects. It overrides only
// the fragments whose shape differs from the generic writer's: the table
// tail with its options clause, the column line with its attributes and value
// lists, keys and their drops, indexes with FULLTEXT and prefix lengths,
// views with their check option, and stored code (terminated for the
// client with a DELIMITER pair when its body holds semicolons). Names are
// written through MySQL's PMSqlNames (backticks, only where needed),
// literals with their quotes and backslashes doubled.

#include "PMSqlWriter.h"

struct MYTableOptions;

class MYSqlWriter : public PMSqlWriter
{
public:
    // The words of the dialect that are data.
    struct Dialect {
        // Table options written as " <word>=value" (numbers only).
        QString engineWord = QStringLiteral("ENGINE");
        // RAID tables went with version 5; the options stay in the model.
        bool writeRaid = false;
        // The terminator of stored code whose body holds ";".
        QString delimiter = QStringLiteral("$$");
    };

    MYSqlWriter();
    ~MYSqlWriter() override;

    using PMSqlWriter::storedCodeCreate;
    using PMSqlWriter::viewCreate;

    static const PMSqlNames &mysqlNames();
    const Dialect &dialect() const { return myWords; }

    // " " and the options clause of the table's "tableOptions".
    QString tableTail(PMTableBase *table) const override;
    // The clause after ")" of CREATE TABLE: comment and options, each
    // " NAME=value"; values that are no number or word are left out.
    QString tableOptions(PMTableBase *table, const MYTableOptions &options) const;
    // With the column's "Unsigned", "ZeroFill", "Binary" and "AutoInc".
    QString columnLine(PMColumn *column) const override;
    QString keyCreate(PMKey *key, bool inTable) const override;
    // DROP PRIMARY KEY, DROP INDEX (unique) or DROP FOREIGN KEY.
    QString keyDrop(PMKey *key) const override;
    // FULLTEXT by the index's "FullText", prefix lengths by its columns'
    // "Length".
    QString indexCreate(PMIndex *index) const override;
    // "DROP INDEX name ON table;".
    QString indexDrop(PMIndex *index) const override;
    // Comment lines: MySQL has no domains.
    QString domainCreate(PMDomain *domain) const override;
    QString domainDrop(PMDomain *domain) const override;

    // "CREATE VIEW name AS definition" with its check option, then the
    // comment as "-- " lines (MySQL has no COMMENT ON VIEW).
    QString viewCreate(const View &view) const override;
    // A routine or trigger: its creation text when there is one, else the
    // definition after the head; terminated for the client, with a
    // DELIMITER pair when it holds ";". A qualified name is written
    // qualified in a creation text that names it bare.
    QString storedCodeCreate(const StoredCode &code) const override;
    // "-- " before every line of text.
    static QString commentLines(const QString &text);

protected:
    // The statement of stored code between a SET of the code's own
    // sql_mode (its "SqlMode") and the session's restore; as it is when
    // the code has none.
    QString withSqlMode(const StoredCode &code, const QString &statement) const;

private:
    Dialect myWords;
};
