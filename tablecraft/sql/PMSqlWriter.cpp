/*
 * Builds the generic SQL text of each physical-model object: tables with their columns, keys,
 * checks and indexes, plus domains, derived tables, views, stored code, sequences and comment
 * statements. Every name goes through table() or name(), and so through the dialect's PMSqlNames
 * or the parts the attached model noted for it. Every comment text goes through literal(), so the
 * Words decide only the fixed wording around them. tableCreate is the main path: it calls
 * columnLine, checkEntry, keyCreate with keyOptions and indexCreate, and the hooks tableTail,
 * tableComments, keysInTable and indexUsing, which a dialect's writer may override. Option texts
 * read from the model must pass fits() before they enter a statement; one of the wrong shape is
 * dropped and the model's log warns.
 */
#include "PMSqlWriter.h"

#include "Logger.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMSequence.h"
#include "PMSqlComment.h"
#include "PMSqlNames.h"
#include "PMTableBase.h"

#include <QRegularExpression>



// Only the address of names is kept, so the PMSqlNames must outlive the writer.
PMSqlWriter::PMSqlWriter(const PMSqlNames &names) : sqlNames(&names) {}

PMSqlWriter::PMSqlWriter(const PMSqlNames &names, const Words &words) : sqlNames(&names), sqlWords(words) {}

PMSqlWriter::~PMSqlWriter() = default;

const PMSqlWriter &PMSqlWriter::generic()
{
    // A function-local static, built on first use from SQL-92's names and the default Words.
    static const PMSqlWriter writer(PMSqlNames::sql92());
    return writer;
}

// A null model gets the generic writer, so callers need no null check of their own.
const PMSqlWriter &PMSqlWriter::of(PMModel *model) { return model ? model->getSqlWriter() : generic(); }

const PMSqlWriter &PMModel::getSqlWriter() const { return sqlWriter ? *sqlWriter : PMSqlWriter::generic(); }

// A null writer puts the model back on the generic writer, because getSqlWriter falls back to it.
void PMModel::setSqlWriter(std::unique_ptr<const PMSqlWriter> writer)
{
    sqlWriter = std::move(writer);
    // attach() is const but sets the mutable owner, so table() and nameParts() can look up this
    // model's noted names.
    if (sqlWriter)
        sqlWriter->attach(this);
}

QString PMSqlWriter::table(const QString &name) const
{
    // Noted parts take precedence over splitting at ".": parts {schema "a", name "b.c"} give
    // a."b.c", where qualified("a.b.c") would split three ways.
    if (const PMCatalogName *parts = owner ? owner->getNotedName(name) : nullptr)
        return parts->schema.isEmpty() ? sqlNames->identifier(parts->name)
                                       : sqlNames->identifier(parts->schema) + QLatin1Char('.') + sqlNames->identifier(parts->name);
    return sqlNames->qualified(name);
}

QPair<QString, QString> PMSqlWriter::nameParts(const QString &name) const
{
    if (const PMCatalogName *parts = owner ? owner->getNotedName(name) : nullptr)
        return {parts->schema, parts->name};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The split is at the last "." and needs dot > 0: "a.b.c" gives ("a.b", "c"), while "x" and
    // ".x" give an empty schema and the whole text.
    return dot > 0 ? QPair<QString, QString>(name.left(dot), name.mid(dot + 1)) : QPair<QString, QString>(QString(), name);
}

QString PMSqlWriter::name(const QString &name) const { return sqlNames->identifier(name); }

QString PMSqlWriter::typeText(PMTypeDef *type)
{
    const QString withArgs = type->getDataTypeWithArgs();
    // The type with its arguments wins; only when that is empty is the bare type name used,
    // trimmed.
    return withArgs.isEmpty() ? type->getDataType().trimmed() : withArgs;
}

bool PMSqlWriter::fits(PMModel *model, const QRegularExpression &shape, const QString &text, const char *what,
                       const QString &owner)
{
    // On a match the text may be used. Otherwise the warning is logged only when there is a model,
    // and the false result tells the caller to leave the text out.
    if (shape.match(text).hasMatch())
        return true;
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3 \"%4\" of %5 has not the shape it needs there; left out of the SQL")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(QLatin1String(what), text, owner));
    return false;
}

// A key option or index order is one or more words ("SET NULL", "DESC"):
// anything else (from a hand-edited file) never reaches the statement.
const QRegularExpression &PMSqlWriter::wordsShape()
{
    // Words are letters separated by single blanks, so "SET  NULL", "CASCADE;" or "SET_NULL" fail.
    static const QRegularExpression words(QStringLiteral("^[A-Za-z]+( [A-Za-z]+)*$"));
    return words;
}

const QRegularExpression &PMSqlWriter::numberShape()
{
    // Digits only, with no sign, unlike the whole-number pattern of sequenceOption.
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number;
}

QString PMSqlWriter::unterminated(const QString &text)
{
    QString body = text.trimmed();
    // The loop strips repeated terminators with white space between them: "x ; ;\n" becomes "x".
    while (body.endsWith(QLatin1Char(';')))
        body = body.chopped(1).trimmed();
    return body;
}

QString PMSqlWriter::terminated(const QString &text)
{
    // The next statement must not be glued to an unterminated text, nor its
    // terminator put inside a comment that ends the text.
    if (text.trimmed().endsWith(QLatin1Char(';')))
        return text;
    return text + pmsqlcomment::breakBeforeTerminator(text) + QLatin1Char(';');
}

// No model means no comments.
bool PMSqlWriter::writesComments(PMModel *model) { return model && model->getScriptCreateComments(); }

QString PMSqlWriter::commentStatement(PMModel *model, const QString &what, const QString &object, const QString &text) const
{
    // The model's setting and an empty text are checked first. Then lineCommentKinds is tested
    // before commentStatements, so those kinds get "-- " lines even when the dialect writes no
    // COMMENT ON statements.
    if (!writesComments(model) || text.isEmpty())
        return QString();
    if (sqlWords.lineCommentKinds.contains(what))
        return pmsqlcomment::commentLines(text);
    if (!sqlWords.commentStatements)
        return QString();
    return commentOn(what, object, QString(), text);
}

// --- tables ---

QString PMSqlWriter::tableCreate(PMTableBase *t) const
{
    PMModel *model = t->getModel();
    // Without a model the option is 0, so every key is written as its own statement, and script
    // comments stay on.
    const unsigned option = model ? model->getCreateOption() : 0u;
    const bool comments = model ? model->getScriptCreateScriptComments() : true;
    const QString tableName = table(t->getName());

    QString text = QStringLiteral("\nCREATE TABLE ") + tableName + QStringLiteral("\n(\n");
    QStringList checks;
    bool firstColumn = true;
    // Each column line is taken through createdText, so a hand-written column text replaces the
    // generated line; firstColumn keeps the list from starting with ",".
    for (PMColumn *column : t->getColumns()) {
        if (!firstColumn)
            text += QStringLiteral(",\n");
        firstColumn = false;
        text += sqlWords.indent + createdText(column, [&] { return columnLine(column); });
        // Only columns with a server check name get a check; each one becomes its own ALTER TABLE
        // after the table.
        if (!column->getServerCheckName().isEmpty())
            checks << checkEntry(column->getServerCheckName(), column->getServerCheck());
    }

    // Foreign first: a key flagged foreign is foreign whatever else it is.
    const bool foreignKeysAfterTables = (option & PMModel::WholeScript) && (option & PMModel::ForeignKeysAfterTables);
    QString inTable;
    QString separate;
    for (PMKey *key : t->getKeys()) {
        unsigned inside = 0;
        if (key->getForeign()) {
            if (foreignKeysAfterTables)
                continue;
            inside = PMModel::CompactForeignKeys;
        } else if (key->getPrimary()) {
            inside = PMModel::CompactPrimaryKeys;
        } else if (key->getUnique()) {
            inside = PMModel::CompactUniqueKeys;
        } else {
            // A key that is neither foreign, primary nor unique is logged and written nowhere.
            if (model)
                model->log()->warning(QStringLiteral("[%1][%2] Wrong key type %3 in table %4")
                                          .arg(QLatin1String(__FILE__))
                                          .arg(__LINE__)
                                          .arg(key->getName(), t->getName()));
            continue;
        }
        // A key goes inside only when its kind's compact bit is set and the hook allows it. Such a
        // key skips createdText. Example: with only CompactPrimaryKeys set, the primary key
        // becomes ",\nCONSTRAINT pk PRIMARY KEY ( id )" inside, and a unique key becomes an ALTER
        // TABLE after the table.
        if ((option & inside) && keysInTable(t))
            inTable += QStringLiteral(",\n") + keyCreate(key, true);
        else
            separate += createdText(key, [&] { return keyCreate(key, false); });
    }
    // inTable begins with ",\n", so it follows the last column line. The order is: the table's own
    // ")", the dialect tail, the terminator, then the comment statements.
    text += inTable + QStringLiteral("\n)") + tableTail(t) + sqlWords.tableEnd + tableComments(t);

    if (!separate.isEmpty()) {
        if (comments)
            text += sqlWords.keyComment;
        text += separate;
    }
    if (!checks.isEmpty()) {
        if (comments)
            text += sqlWords.checkComment;
        for (const QString &entry : checks)
            text += QStringLiteral("\nALTER TABLE ") + tableName + sqlWords.checkAdd + entry + QStringLiteral(";\n");
    }
    bool firstIndex = true;
    for (PMIndex *index : t->getIndexes()) {
        // Indexes not flagged for create SQL, and those used by a key, are skipped.
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey())
            continue;
        if (firstIndex && comments)
            text += sqlWords.indexComment;
        firstIndex = false;
        text += sqlWords.indent + createdText(index, [&] { return indexCreate(index); });
        // Both word flags are needed, and commentStatement also requires the model to write
        // comments and the index to have a comment.
        if (sqlWords.indexComments && sqlWords.commentStatements)
            text += commentStatement(model, QStringLiteral("INDEX"), index->getName(), index->getComment());
    }
    return text;
}

QString PMSqlWriter::tableDrop(PMTableBase *t) const
{
    return QStringLiteral("DROP TABLE ") + table(t->getName()) + QStringLiteral(";\n");
}

QString PMSqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    // A column without a model is written as its name alone.
    if (!column->getModel())
        return text;
    if (PMDomain *domain = column->getDomain()) {
        // With domainAsType, the domain's default is used and the column's own default is ignored;
        // otherwise the domain's name is used with the column's default.
        if (sqlWords.domainAsType) {
            text += QLatin1Char(' ') + typeText(domain);
            if (!domain->getDefault().isEmpty())
                text += QStringLiteral(" DEFAULT ") + domain->getDefault();
        } else {
            text += QLatin1Char(' ') + name(domain->getName());
            if (!column->getDefault().isEmpty())
                text += QStringLiteral(" DEFAULT ") + column->getDefault();
        }
    } else {
        text += QLatin1Char(' ') + typeText(column);
        if (!column->getDefault().isEmpty())
            text += QStringLiteral(" DEFAULT ") + column->getDefault();
    }
    // NOT NULL always comes last, after any default.
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    return text;
}

QString PMSqlWriter::checkExpression(const QString &text)
{
    // \b stops a word that merely starts with CHECK from matching: "CHECKSUM > 0" is kept whole,
    // while " check (a > 0)" gives "(a > 0)", which checkEntry wraps as "CHECK ((a > 0))".
    static const QRegularExpression keyword(QStringLiteral("^\\s*CHECK\\b(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = keyword.match(text);
    return (m.hasMatch() ? m.captured(1) : text).trimmed();
}

QString PMSqlWriter::checkEntry(const QString &checkName, const QString &text) const
{
    return name(checkName) + sqlWords.checkGap + QStringLiteral("CHECK (") + checkExpression(text) + QLatin1Char(')');
}

// --- keys ---

QString PMSqlWriter::keyOptions(PMKey *key) const
{
    PMModel *model = key->getModel();
    QString suffix;
    // Options are taken in this order: MATCH, ON DELETE, ON UPDATE. Each value is written as
    // stored, case kept.
    auto add = [&](const char *word, const QString &value, bool noActionRule) {
        if (value.isEmpty())
            return;
        if (!fits(model, wordsShape(), value, word, key->getName()))
            return;
        // Only ON DELETE and ON UPDATE may drop NO ACTION, matched case-insensitively. With
        // writeNoAction false, onDelete "cascade" and onUpdate "no action" give " ON DELETE
        // cascade".
        if (noActionRule && !sqlWords.writeNoAction && value.compare(QLatin1String("NO ACTION"), Qt::CaseInsensitive) == 0)
            return;
        suffix += QLatin1String(word) + value;
    };
    add(" MATCH ", key->getMatch(), false);
    add(" ON DELETE ", key->getOnDelete(), true);
    add(" ON UPDATE ", key->getOnUpdate(), true);
    return suffix;
}

QString PMSqlWriter::keyCreate(PMKey *key, bool inTable) const
{
    PMTableBase *t = key->getChildTableObject();
    // A key with no child table produces no text, and tableCreate then adds nothing.
    if (!t)
        return QString();
    // A name joins its list after a ",", or alone while the list is empty.
    QString childColumns;
    QString parentColumns;
    auto append = [this](QString &list, const QString &column) {
        const QString written = name(column);
        list = list.isEmpty() ? written : list + QLatin1Char(',') + written;
    };
    // Child and parent columns are added pair by pair, so both lists keep the same order: pairs
    // (a,x),(b,y) give "a,b" and "x,y".
    for (MVCModel *m : key->getRefExpressionColumns()) {
        auto *pair = static_cast<PMRefExpression *>(m);
        append(childColumns, pair->getChildColumn());
        append(parentColumns, pair->getParentColumn());
    }
    // Only a key written as its own statement gets the ALTER TABLE head and a line break before
    // its kind.
    const QString head = inTable ? QString()
                                 : QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" ADD ");
    const QString constraint = QStringLiteral("CONSTRAINT ") + name(key->getName());
    const QString gap = inTable ? QStringLiteral(" ") : QStringLiteral(" \n");
    QString text;
    // Primary is tested before unique, and unique before foreign.
    if (key->getPrimary()) {
        text = head + constraint + gap + QStringLiteral("PRIMARY KEY ( ") + childColumns + QStringLiteral(" )");
    } else if (key->getUnique()) {
        text = head + constraint + gap + sqlWords.unique + QStringLiteral(" ( ") + childColumns + QStringLiteral(" )");
    } else if (key->getForeign()) {
        text = head + constraint + gap + QStringLiteral("FOREIGN KEY ( ") + childColumns + QStringLiteral(" )")
               + (inTable ? sqlWords.referencesGapInTable : QStringLiteral("\n"));
        PMTableBase *parent = key->getParentTableObject();
        text += parent ? QStringLiteral("   REFERENCES ") + table(parent->getName()) + QStringLiteral(" ( ")
                       : QStringLiteral("   REFERENCES   ( ");
        text += parentColumns + QStringLiteral(" )");
    } else {
        return QString();
    }
    const QString suffix = keyOptions(key);
    // The options go on a line of their own, indented by three blanks.
    if (!suffix.isEmpty())
        text += QStringLiteral("\n   ") + suffix;
    // A key inside the table gets no terminator, because it is part of the table's column list.
    if (!inTable)
        text += QStringLiteral(";\n");
    return text;
}

QString PMSqlWriter::keyDrop(PMKey *key) const
{
    PMTableBase *t = key->getChildTableObject();
    if (!t)
        return QString();
    return QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" DROP CONSTRAINT ") + name(key->getName())
           + QStringLiteral(";\n");
}

// --- indexes and domains ---

QString PMSqlWriter::indexCreate(PMIndex *index) const
{
    QString text = index->getUnique() ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    PMTableBase *t = index->getTable();
    // indexUsing's text goes between "ON table" and the column list.
    text += QLatin1Char(' ') + name(index->getName()) + QStringLiteral(" ON ") + (t ? table(t->getName()) : QString())
            + indexUsing(index) + QStringLiteral("\n(\n");
    bool first = true;
    for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto *column = static_cast<PMIndexColumn *>(m);
        if (!first)
            text += QStringLiteral(",\n");
        first = false;
        text += QStringLiteral("  ") + name(column->getName());
        const QString order = column->getOrder();
        if (order.isEmpty())
            continue;
        // An order that is not one or more words is logged and left out, and the column is written
        // without it.
        if (fits(index->getModel(), wordsShape(), order, "Order", index->getName()))
            text += QLatin1Char(' ') + order;
    }
    return text + sqlWords.indexEnd;
}

QString PMSqlWriter::indexDrop(PMIndex *index) const
{
    // The index is named alone, with no table or schema.
    return QStringLiteral("DROP INDEX ") + name(index->getName()) + QStringLiteral(";\n");
}

QString PMSqlWriter::domainCreate(PMDomain *domain) const
{
    // The domain's name goes through table(), so a qualified domain name is written part by part.
    QString text = QStringLiteral("CREATE DOMAIN ") + table(domain->getName()) + QStringLiteral(" AS ") + typeText(domain);
    if (!domain->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + domain->getDefault();
    return text + QStringLiteral(";\n");
}

QString PMSqlWriter::domainDrop(PMDomain *domain) const
{
    return QStringLiteral("DROP DOMAIN ") + table(domain->getName()) + QStringLiteral(";\n");
}

// --- the kinds whose classes gather their data ---

QString PMSqlWriter::derivedTableCreate(const DerivedTable &t) const
{
    QString text = QStringLiteral("CREATE TABLE ") + table(t.name) + QStringLiteral("\n(\n");
    QStringList lines;
    // The column lines arrive already written; only the indent is added here.
    for (const QString &line : t.columnLines)
        lines << sqlWords.indent + line;
    text += lines.join(QStringLiteral(",\n"));
    if (!t.primaryKey.isEmpty())
        text += QStringLiteral(",\n  PRIMARY KEY (") + sqlNames->identifiers(t.primaryKey, QStringLiteral(",")) + QLatin1Char(')');
    QStringList inherited;
    for (const QString &parent : t.inherits)
        inherited << table(parent);
    text += QStringLiteral("\n) INHERITS (") + inherited.join(QLatin1Char(',')) + QStringLiteral(");\n");
    // Comments go straight through commentOn, so neither the model's comment setting nor
    // commentStatements applies here.
    if (!t.comment.isEmpty())
        text += commentOn(QStringLiteral("TABLE"), t.name, QString(), t.comment);
    for (const auto &entry : t.columnComments)
        text += commentOn(QStringLiteral("COLUMN"), t.name, entry.first, entry.second);
    for (const QString &index : t.indexes)
        text += index;
    return text;
}

QString PMSqlWriter::derivedTableDrop(const QString &tableName) const
{
    return QStringLiteral("DROP TABLE ") + table(tableName) + QStringLiteral(";\n");
}

QString PMSqlWriter::viewCreate(const View &view) const
{
    // The comment statement follows the terminated definition; a View with no model gets none.
    return QStringLiteral("CREATE VIEW ") + table(view.name) + QStringLiteral(" AS ") + terminated(view.definition)
           + QLatin1Char('\n')
           + commentStatement(view.model, QStringLiteral("VIEW"), view.name, view.comment);
}

QString PMSqlWriter::viewDrop(const View &view) const
{
    return QStringLiteral("DROP VIEW ") + table(view.name) + QStringLiteral(";\n");
}

QString PMSqlWriter::viewCreate(const QString &viewName, const QString &definition) const
{
    // This overload leaves the model null, so no comment statement is written.
    View view;
    view.name = viewName;
    view.definition = definition;
    return viewCreate(view);
}

QString PMSqlWriter::viewDrop(const QString &viewName) const
{
    View view;
    view.name = viewName;
    return viewDrop(view);
}

QString PMSqlWriter::codeStatement(const StoredCode &code, bool ownEnd) const
{
    const bool created = !code.createText.isEmpty();
    // The server's creation text, when present, wins over the definition and never gets a head.
    QString text = created ? code.createText : code.definition;
    if (ownEnd) {
        // Trailing white space and semicolons are stripped one character at a time: "END;\n"
        // becomes "END".
        while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(';')))
            text.chop(1);
    }
    if (text.isEmpty())
        return text;
    const QString head = code.word == QLatin1String("TRIGGER") && !sqlWords.triggerHead.isEmpty() ? sqlWords.triggerHead
                                                                                                  : sqlWords.codeHead;
    // A head is added only to a definition that does not already start with CREATE. With codeHead
    // "CREATE %1 %2 AS ", FUNCTION and f, "SELECT 1" becomes "CREATE FUNCTION f AS SELECT 1".
    if (!created && !head.isEmpty() && !text.trimmed().startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
        text = head.arg(code.word, table(code.name)) + text;
    return text;
}

QString PMSqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // codeEnd is appended even when the statement is empty.
    return codeStatement(code, sqlWords.codeOwnEnd) + sqlWords.codeEnd + commentStatement(code.model, code.word, code.name, code.comment);
}

QString PMSqlWriter::storedCodeDrop(const StoredCode &code) const
{
    return QStringLiteral("DROP ") + code.word + QLatin1Char(' ') + table(code.name) + QStringLiteral(";\n");
}

QString PMSqlWriter::storedCodeCreate(const QString &definition) const
{
    // Only the definition is set, with no model, so no comment statement follows.
    StoredCode code;
    code.definition = definition;
    return storedCodeCreate(code);
}

QString PMSqlWriter::storedCodeDrop(const QString &word, const QString &codeName) const
{
    StoredCode code;
    code.word = word;
    code.name = codeName;
    return storedCodeDrop(code);
}

QString PMSqlWriter::sequenceCreate(const QString &sequenceName) const
{
    return QStringLiteral("CREATE SEQUENCE ") + table(sequenceName) + QStringLiteral(";\n");
}

QString PMSqlWriter::sequenceCreate(PMSequence *sequence) const
{
    const QString sequenceName = sequence->getName();
    QString sql = QStringLiteral("CREATE SEQUENCE ") + table(sequenceName);
    // The array is indexed by SequenceOption, so its order must match the enum: Increment 0
    // through Cache 4.
    const QString values[] = {sequence->getIncrementBy(), sequence->getMinValue(), sequence->getMaxValue(),
                              sequence->getStartValue(), sequence->getCacheAmount()};
    // Options are written in sequenceWords order, by default START WITH first, not in enum order.
    for (const auto &[option, word] : sqlWords.sequenceWords) {
        const QString &value = values[option];
        if (!value.isEmpty())
            sql += sequenceOption(sequence, word, value);
    }
    if (sequence->getCycle())
        sql += sqlWords.sequenceSeparator + QStringLiteral("CYCLE");
    if (sequence->getOrder())
        sql += sqlWords.sequenceSeparator + QStringLiteral("ORDER");
    return sql + QStringLiteral(";\n")
           + commentStatement(sequence->getModel(), QStringLiteral("SEQUENCE"), sequenceName, sequence->getComment());
}

QString PMSqlWriter::sequenceOption(PMSequence *sequence, const QString &word, const QString &value) const
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    // The check runs only when the words ask for whole numbers: "-5" passes, "1e3" is logged and
    // left out.
    if (sqlWords.sequenceWholeNumbers
        && !fits(sequence->getModel(), wholeNumber, value, word.toLatin1().constData(), sequence->getName()))
        return QString();
    return sqlWords.sequenceSeparator + word + QLatin1Char(' ') + value;
}

QString PMSqlWriter::sequenceDrop(const QString &sequenceName) const
{
    return QStringLiteral("DROP SEQUENCE ") + table(sequenceName) + QStringLiteral(";\n");
}

QString PMSqlWriter::tableTail(PMTableBase *) const { return QString(); }
QString PMSqlWriter::tableComments(PMTableBase *t) const
{
    PMModel *model = t->getModel();
    // writesComments is true only with a model, so the model dereferences below rely on this
    // check.
    if (!sqlWords.commentStatements || !writesComments(model))
        return QString();
    QString text;
    if (!t->getComment().isEmpty()) {
        if (model->getScriptCreateScriptComments())
            text += QStringLiteral("\n-- Add comments to the table\n");
        text += commentOn(QStringLiteral("TABLE"), t->getName(), QString(), t->getComment());
    }
    bool firstColumn = true;
    for (PMColumn *column : t->getColumns()) {
        if (column->getComment().isEmpty())
            continue;
        // The heading line appears once, before the first column that has a comment.
        if (firstColumn && model->getScriptCreateScriptComments())
            text += sqlWords.columnCommentComment;
        firstColumn = false;
        text += commentOn(QStringLiteral("COLUMN"), t->getName(), column->getName(), column->getComment());
    }
    return text;
}
bool PMSqlWriter::keysInTable(PMTableBase *) const { return true; }
QString PMSqlWriter::indexUsing(PMIndex *) const { return QString(); }

QString PMSqlWriter::commentOn(const QString &what, const QString &object, const QString &column, const QString &text) const
{
    // The object is written through table() and the column as one identifier after it. With
    // SQL-92, ("COLUMN", "shop.t", "Name", "it's") gives COMMENT ON COLUMN shop.t.Name IS 'it''s';
    QString target = table(object);
    if (!column.isEmpty())
        target += QLatin1Char('.') + name(column);
    return QStringLiteral("COMMENT ON ") + what + QLatin1Char(' ') + target + QStringLiteral(" IS ") + sqlNames->literal(text)
           + QStringLiteral(";\n");
}
