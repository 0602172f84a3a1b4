#pragma once
// PMSqlWriter: the generic SQL texts of the physical model's objects, one
// fragment per statement. A dialect's writer derives from it and overrides
// only the fragments whose shape differs; the words that differ are data
// (Words). Names reach the text through the dialect's PMSqlNames (quoted
// only where they must be) and string literals through its literal(), so
// no name or comment can change a statement's shape.
//
// The fragments take the objects whose classes the library has (table,
// column, domain, index, key) and plain data for the rest (derived table,
// view, stored code, sequence, comments), which their classes gather.
// A model answers its writer with PMModel::getSqlWriter().

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class PMColumn;
class PMDomain;
class PMIndex;
class PMKey;
class PMModel;
class PMSequence;
class PMSqlNames;
class PMTableBase;
class PMTypeDef;

class Q_DECL_EXPORT PMSqlWriter
{
public:
    // The text options of a sequence, in the library's order.
    enum SequenceOption { Increment, Minimum, Maximum, Start, Cache };

    // The words of a dialect that the generic shapes are filled with.
    struct Words {
        // The comment lines of a table's text (with script comments on).
        QString keyComment = QStringLiteral("\n--Primary/Unique/Foreign Key Constraints");
        QString checkComment = QStringLiteral("\n--Check Constraints");
        QString indexComment = QStringLiteral("\n-- Create/Recreate indexes\n");
        // Before each column line and each index statement of a table.
        QString indent = QStringLiteral("  ");
        // The word of a unique key ("UNIQUE ( a )").
        QString unique = QStringLiteral("UNIQUE");
        // False: an ON DELETE/ON UPDATE of "NO ACTION" is left out.
        bool writeNoAction = true;
        // True: a column with a domain writes the domain's type and default;
        // false: the domain's name (where the dialect has domains as types).
        bool domainAsType = true;
        // CREATE SEQUENCE: what stands before each option, and the words of
        // the text options in the order they are written. CYCLE and ORDER
        // follow them.
        QString sequenceSeparator = QStringLiteral(" ");
        QList<QPair<SequenceOption, QString>> sequenceWords = {{Start, QStringLiteral("START WITH")},
                                                               {Increment, QStringLiteral("INCREMENT BY")},
                                                               {Minimum, QStringLiteral("MINVALUE")},
                                                               {Maximum, QStringLiteral("MAXVALUE")},
                                                               {Cache, QStringLiteral("CACHE")}};
    };

    // A derived table as its class gathers it: the column lines already
    // written (columnLine, without indent), the primary-key column names, the inherited
    // tables, and the comments when the model stores descriptions.
    struct DerivedTable {
        QString name;
        QStringList columnLines;
        QStringList primaryKey;
        QStringList inherits;
        QString comment;
        // (column name, comment) of each column with a comment.
        QList<QPair<QString, QString>> columnComments;
        // The create texts of its indexes (indexCreate).
        QStringList indexes;
    };

    explicit PMSqlWriter(const PMSqlNames &names);
    PMSqlWriter(const PMSqlNames &names, const Words &words);
    virtual ~PMSqlWriter();
    PMSqlWriter(const PMSqlWriter &) = delete;
    PMSqlWriter &operator=(const PMSqlWriter &) = delete;

    // SQL-92's writer (SQL-92's names and the generic words).
    static const PMSqlWriter &generic();
    // The model's writer; the generic one without a model.
    static const PMSqlWriter &of(PMModel *model);

    const PMSqlNames &names() const { return *sqlNames; }
    const Words &words() const { return sqlWords; }

    // Tables: CREATE TABLE with its column lines and the keys inside it that
    // the model's create option asks for, then the keys of their own, the
    // named server checks of the columns and the indexes; the table's
    // hand-written text instead when it has one.
    virtual QString tableCreate(PMTableBase *table) const;
    virtual QString tableDrop(PMTableBase *table) const;
    // One column line: name, type (or domain), default, NOT NULL.
    virtual QString columnLine(PMColumn *column) const;
    // "name\n CHECK (text)": the entry of an ALTER TABLE … ADD CONSTRAINT.
    virtual QString checkEntry(const QString &name, const QString &text) const;

    // Keys: the bare constraint clause (inTable) or its ALTER TABLE
    // statement; empty for a key of no table or of no type.
    virtual QString keyCreate(PMKey *key, bool inTable) const;
    virtual QString keyDrop(PMKey *key) const;
    // " MATCH …", " ON DELETE …", " ON UPDATE …" of the texts set.
    virtual QString keyOptions(PMKey *key) const;

    virtual QString indexCreate(PMIndex *index) const;
    virtual QString indexDrop(PMIndex *index) const;
    virtual QString domainCreate(PMDomain *domain) const;
    virtual QString domainDrop(PMDomain *domain) const;

    virtual QString derivedTableCreate(const DerivedTable &table) const;
    virtual QString derivedTableDrop(const QString &name) const;
    // "CREATE VIEW name AS definition", ended by ";" unless the definition
    // ends with one.
    virtual QString viewCreate(const QString &name, const QString &definition) const;
    virtual QString viewDrop(const QString &name) const;
    // Stored code holds its whole statement: the definition as written.
    virtual QString storedCodeCreate(const QString &definition) const;
    // "DROP <word> name;" (word: PROCEDURE, FUNCTION, TRIGGER).
    virtual QString storedCodeDrop(const QString &word, const QString &name) const;
    // "CREATE SEQUENCE name;" of a sequence without options.
    virtual QString sequenceCreate(const QString &name) const;
    // "CREATE SEQUENCE name", each option that is set (sequenceOption),
    // CYCLE and ORDER when on, ";", then its COMMENT ON SEQUENCE when the
    // model writes comments and it has one.
    virtual QString sequenceCreate(PMSequence *sequence) const;
    virtual QString sequenceDrop(const QString &name) const;
    // One option's clause: the separator, the word, a blank and the value;
    // empty leaves the value out.
    virtual QString sequenceOption(PMSequence *sequence, const QString &word, const QString &value) const;
    // "COMMENT ON <what> object[.column] IS '<text>';" (what: TABLE,
    // COLUMN, VIEW …), the names quoted as needed, the text a literal.
    virtual QString commentOn(const QString &what, const QString &object, const QString &column,
                              const QString &text) const;

    // Hooks of tableCreate and indexCreate, empty (or true) in the generic
    // writer: what stands between a table's "\n)" and its ";" (INHERITS),
    // the statements right after the CREATE TABLE (COMMENT ON), whether a
    // key of the table may go inside it as the create option asks, and what
    // follows "ON table" of an index (USING).
    virtual QString tableTail(PMTableBase *table) const;
    virtual QString tableComments(PMTableBase *table) const;
    virtual bool keysInTable(PMTableBase *table) const;
    virtual QString indexUsing(PMIndex *index) const;

protected:
    // A table name (qualified part by part) and one identifier.
    QString table(const QString &name) const;
    QString name(const QString &name) const;
    // The type of a column or domain with its arguments; a type the
    // grammar lacks (uuid, jsonb) by its name, so the line stays valid.
    static QString typeText(PMTypeDef *type);

private:
    const PMSqlNames *sqlNames;
    Words sqlWords;
};
