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
// view, stored code, sequence, comments), which their classes gather. A
// dialect reads what its own classes add through their Qt properties, never
// by casting to them. A model answers its writer with
// PMModel::getSqlWriter(), and every object reaches its text through it.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "MVCModel.h"

class QRegularExpression;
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
        // A named check's statement: "ALTER TABLE t" checkAdd entry, and the
        // entry's gap between the name and CHECK.
        QString checkAdd = QStringLiteral(" ADD CONSTRAINT ");
        QString checkGap = QStringLiteral("\n ");
        // What ends CREATE INDEX after its column list.
        QString indexEnd = QStringLiteral("\n);\n");
        // The word of a unique key ("UNIQUE ( a )").
        QString unique = QStringLiteral("UNIQUE");
        // What stands between a foreign key's column list and its REFERENCES
        // inside CREATE TABLE (its ALTER TABLE statement breaks the line).
        QString referencesGapInTable = QStringLiteral("\n");
        // True: each index of a table's text is followed by its COMMENT ON
        // INDEX statement (when the model writes comments and it has one).
        bool indexComments = false;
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
        // True: an option's value is written only when it is a whole number
        // (a sign, then digits); another is left out and the log says so.
        bool sequenceWholeNumbers = false;
        // What ends a CREATE TABLE (after its tail).
        QString tableEnd = QStringLiteral(";\n");
        // True: the comments of tables, columns, views, sequences and
        // functions become COMMENT ON statements (when the model writes
        // comments).
        bool commentStatements = false;
        // The line before the first column comment statement (with script
        // comments on); empty: none.
        QString columnCommentComment;
        // The kinds (SEQUENCE, FUNCTION …) whose comments are "-- " lines
        // where the dialect has no COMMENT ON for them.
        QStringList lineCommentKinds;
        // Stored code whose definition is not a whole CREATE statement gets
        // a head ("%1" the kind's word, "%2" its name); a trigger's where it
        // differs. Empty: the definition is written as it stands.
        QString codeHead;
        QString triggerHead;
        // True: the definition's own closing ";" (and white space) is left
        // off, and codeEnd ends the statement.
        bool codeOwnEnd = false;
        QString codeEnd = QStringLiteral("\n");
        // A line holding only this ends a batch of the dialect's client; a
        // view, procedure, function or trigger must begin a batch, so in a
        // create script each stands between two (pmscript::sectionText).
        // Empty: the dialect has no batches.
        QString batchLine;
        // True: the script's functions come after the tables and their
        // references and before the views (views may call them).
        bool functionsBeforeViews = false;
        // True: the script's views, procedures and triggers follow their
        // uses of one another across their sections: one that names
        // another in its definition (or uses it) is created after it and
        // dropped before it (pmscript::useOrder).
        bool codeInUseOrder = false;
    };

    // A view as its class gathers it.
    struct View {
        PMModel *model = nullptr;
        // The view gathered: a dialect's writer reads what its class adds
        // through its properties.
        const QObject *source = nullptr;
        QString name;
        QString definition;
        QString comment;
        // The word between WITH and CHECK OPTION ("CASCADED", "LOCAL"),
        // where the dialect keeps one.
        QString checkOption;
    };

    // Stored code as its class gathers it: a procedure, function or trigger
    // with its definition, and what a dialect keeps besides.
    struct StoredCode {
        PMModel *model = nullptr;
        // The code gathered, read like View::source.
        const QObject *source = nullptr;
        // PROCEDURE, FUNCTION or TRIGGER.
        QString word;
        QString name;
        QString definition;
        QString comment;
        // The server's own creation text, when the code was read from one.
        QString createText;
        // A function's argument types, return type and language.
        QString arguments;
        QString returns;
        QString language;
        // What a function is besides its body (volatility and the like).
        QString attributes;
        // A trigger's table.
        QString table;
    };

    // The one rule by which the script, the previews and a table's text take
    // an object's text: its hand-written text when it has one, else the one
    // generated.
    template <class Generate> static QString createdText(const MVCModel *object, Generate generate)
    {
        return object->getIsCreateSQLCreateManual() ? object->getCreateSQLCreateManual() : generate();
    }
    template <class Generate> static QString droppedText(const MVCModel *object, Generate generate)
    {
        return object->getIsCreateSQLDropManual() ? object->getCreateSQLDropManual() : generate();
    }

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
    // The model whose noted names (PMModel::getNotedName) the writer
    // writes by their parts; PMModel::setSqlWriter sets it.
    void attach(const PMModel *model) const { owner = model; }
    // An object's name as the statements write it (table()).
    QString qualifiedName(const QString &name) const { return table(name); }
    // The schema (empty for none) and the object name of a name: the parts
    // noted for it, else the text split at its last ".".
    QPair<QString, QString> nameParts(const QString &name) const;
    const Words &words() const { return sqlWords; }

    // Tables: CREATE TABLE with its column lines and the keys inside it that
    // the model's create option asks for, then the keys of their own, the
    // named server checks of the columns and the indexes. Each column, key
    // of its own and index is taken by the rule of createdText.
    virtual QString tableCreate(PMTableBase *table) const;
    virtual QString tableDrop(PMTableBase *table) const;
    // One column line: name, type (or domain), default, NOT NULL.
    virtual QString columnLine(PMColumn *column) const;
    // "name\n CHECK (expression)" (the gap is a word): the entry of an
    // ALTER TABLE … ADD CONSTRAINT, with the check's expression
    // (checkExpression).
    virtual QString checkEntry(const QString &name, const QString &text) const;
    // The expression of a check text, the one place for every dialect: the
    // text after a leading CHECK keyword, else the whole text (trimmed). A
    // word that only begins with CHECK, or CHECK further in, is part of the
    // expression.
    static QString checkExpression(const QString &text);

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
    // ends with one; then its comment statement.
    virtual QString viewCreate(const View &view) const;
    virtual QString viewDrop(const View &view) const;
    QString viewCreate(const QString &name, const QString &definition) const;
    QString viewDrop(const QString &name) const;
    // The definition after the words' head (where it is no whole
    // statement) and before their end; then the comment statement.
    virtual QString storedCodeCreate(const StoredCode &code) const;
    // "DROP <word> name;".
    virtual QString storedCodeDrop(const StoredCode &code) const;
    QString storedCodeCreate(const QString &definition) const;
    QString storedCodeDrop(const QString &word, const QString &name) const;
    // "CREATE SEQUENCE name;" of a sequence without options.
    virtual QString sequenceCreate(const QString &name) const;
    // "CREATE SEQUENCE name", each option that is set (sequenceOption),
    // CYCLE and ORDER when on, ";", then its COMMENT ON SEQUENCE when the
    // model writes comments and it has one.
    virtual QString sequenceCreate(PMSequence *sequence) const;
    virtual QString sequenceDrop(const QString &name) const;
    // One option's clause: the separator, the word, a blank and the value;
    // empty leaves the value out (and one that is no whole number where the
    // words ask for whole numbers).
    virtual QString sequenceOption(PMSequence *sequence, const QString &word, const QString &value) const;
    // "COMMENT ON <what> object[.column] IS '<text>';" (what: TABLE,
    // COLUMN, VIEW …), the names quoted as needed, the text a literal.
    virtual QString commentOn(const QString &what, const QString &object, const QString &column,
                              const QString &text) const;

    // Hooks of tableCreate and indexCreate, empty (or true) in the generic
    // writer: what stands between a table's "\n)" and its ";" (INHERITS,
    // options), the statements right after the CREATE TABLE (its comment
    // statements where the words ask for them), whether a key of the table
    // may go inside it as the create option asks, and what follows "ON
    // table" of an index (USING).
    virtual QString tableTail(PMTableBase *table) const;
    virtual QString tableComments(PMTableBase *table) const;
    virtual bool keysInTable(PMTableBase *table) const;
    virtual QString indexUsing(PMIndex *index) const;

protected:
    // A table name (qualified part by part, or by the parts the model
    // noted for it) and one identifier.
    QString table(const QString &name) const;
    QString name(const QString &name) const;
    // The type of a column or domain with its arguments; a type the
    // grammar lacks (uuid, jsonb) by its name, so the line stays valid.
    static QString typeText(PMTypeDef *type);
    // A text from the model goes into a statement only when it has the
    // shape the statement needs there; otherwise it is left out and the
    // model's log says so (what, of owner).
    static bool fits(PMModel *model, const QRegularExpression &shape, const QString &text, const char *what,
                     const QString &owner);
    // One or more words ("SET NULL", "DESC"); a whole number.
    static const QRegularExpression &wordsShape();
    static const QRegularExpression &numberShape();
    // The text without white space and semicolons at its end.
    static QString unterminated(const QString &text);
    // The text ended by ";" unless it ends with one, the ";" on a line of
    // its own after a line comment that ends the text.
    static QString terminated(const QString &text);
    // Whether the model writes its comments into the script.
    static bool writesComments(PMModel *model);
    // The COMMENT ON statement of an object's comment where the words ask
    // for them, the model writes comments and the comment is not empty;
    // "-- " lines for a kind of the words' lineCommentKinds.
    QString commentStatement(PMModel *model, const QString &what, const QString &object, const QString &text) const;
    // Stored code as one statement without its end: the definition (or the
    // creation text) after the words' head.
    QString codeStatement(const StoredCode &code, bool ownEnd) const;

private:
    const PMSqlNames *sqlNames;
    Words sqlWords;
    // Set once, when the model takes the writer.
    mutable const PMModel *owner = nullptr;
};
