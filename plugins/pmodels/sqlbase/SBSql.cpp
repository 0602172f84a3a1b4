/*
 * Writes SQLBase's statements for the model's objects. The names object sets the dialect's
 * identifier rules: a plain-name pattern, folding to upper case, and SQL-92's reserved words plus
 * SQLBase's own. Every name goes through name() or table(). Column lines, key clauses, index
 * statements, percent free, column comments and labels, views and stored commands are built here
 * from the objects' properties, while shared pieces such as terminators and key options come from
 * PMSqlWriter and pmsqlcomment.
 */
#include "SBSql.h"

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

namespace {

// Words of SQLBase's own statements that a name must not be written as
// bare, beside SQL-92's.
const char *const sbSqlReserved[] = {
    "AUDIT", "CLUSTERED", "DBA", "ERASE", "HASHED", "LABEL", "LONG", "NUMBER", "PCTFREE", "RESOURCE", "ROWID",
    "STORE", "SYNONYM", "SYSDATE", "SYSDATETIME", "SYSTIME",
};

} // namespace

// Comment statements are switched on and the heading placed before column comments is set; all
// other words keep the base's values.
SBSqlWriter::SBSqlWriter()
    : PMSqlWriter(sqlbaseNames(), [] {
        Words w;
        w.commentStatements = true;
        w.columnCommentComment = QStringLiteral("\n-- Add comments to the columns\n");
        return w;
    }())
{
}

const PMSqlNames &SBSqlWriter::sqlbaseNames()
{
    // Built once on first use and shared by every writer. The pattern allows a letter, #, @ or $
    // first, then letters, digits, _, #, @ or $, so EMP_2 and #TMP are plain names.
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        d.plain = QStringLiteral("[A-Za-z#@$][A-Za-z0-9_#@$]*");
        d.fold = PMSqlNames::Fold::Upper;
        d.keepCase = false;
        d.reserved = PMSqlNames::sql92().dialect().reserved;
        for (const char *word : sbSqlReserved)
            d.reserved << QLatin1String(word);
        return d;
    }());
    return names;
}

// Trailing white space is cut before one final semicolon is removed: "SELECT 1;  \n" becomes
// "SELECT 1", and a text ending in ";;" keeps one semicolon.
QString SBSqlWriter::withoutEnd(const QString &text)
{
    QString body = text;
    while (!body.isEmpty() && body.back().isSpace())
        body.chop(1);
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    return body;
}

QString SBSqlWriter::pctFree(const QObject *object, PMModel *model, const QString &owner)
{
    // The value is read through the Qt property, so any object with PctFree works. Empty text, or
    // a value that fails fits against the number shape, gives nothing; "10" gives " PCTFREE 10".
    const QString value = object->property("PctFree").toString().trimmed();
    if (value.isEmpty() || !fits(model, numberShape(), value, "PctFree", owner))
        return QString();
    return QStringLiteral(" PCTFREE ") + value;
}

// --- columns and keys ---

QString SBSqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    // Without a model only the name is written.
    if (!column->getModel())
        return text;
    PMDomain *domain = column->getDomain();
    // A domain's type and default replace the column's own. A mandatory column with default 0 ends
    // in "NOT NULL  WITH DEFAULT 0", with the two spaces coming from both pieces.
    text += QLatin1Char(' ') + (domain ? typeText(domain) : typeText(column));
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL ");
    const QString value = domain ? domain->getDefault() : column->getDefault();
    if (!value.isEmpty())
        text += QStringLiteral(" WITH DEFAULT ") + value;
    return text;
}

QString SBSqlWriter::keyCreate(PMKey *key, bool inTable) const
{
    // A key with no child table gives no text.
    PMTableBase *t = key->getChildTableObject();
    if (!t)
        return QString();
    QStringList columns;
    // The columns come from the key's pairs, in their order, by child column name.
    for (MVCModel *m : key->getRefExpressionColumns())
        columns << name(static_cast<PMRefExpression *>(m)->getChildColumn());
    const QString list = QStringLiteral(" ( ") + columns.join(QLatin1Char(',')) + QStringLiteral(" )");
    // Inside a table the clause starts with a space; otherwise it opens an ALTER TABLE on the
    // child table.
    const QString head = inTable ? QStringLiteral(" ") : QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" \n");
    QString text;
    if (key->getPrimary()) {
        text = head + QStringLiteral("PRIMARY KEY") + list;
    } else if (key->getUnique()) {
        text = head + words().unique + list;
    } else if (key->getForeign()) {
        // A foreign key is named in its clause; a missing parent still writes REFERENCES with
        // nothing after it.
        text = head + QStringLiteral("FOREIGN KEY ") + name(key->getName()) + list + QLatin1Char('\n');
        PMTableBase *parent = key->getParentTableObject();
        text += parent ? QStringLiteral("   REFERENCES ") + table(parent->getName()) : QStringLiteral("   REFERENCES   ");
    } else {
        // A key of no kind writes nothing, even inside a table.
        return QString();
    }
    const QString options = keyOptions(key);
    // Any options from keyOptions follow on their own indented line.
    if (!options.isEmpty())
        text += QStringLiteral("\n   ") + options;
    // Only the standalone statement is terminated; the in-table clause is joined into CREATE
    // TABLE.
    if (!inTable)
        text += QStringLiteral(";\n");
    return text;
}

QString SBSqlWriter::keyDrop(PMKey *key) const
{
    PMTableBase *t = key->getChildTableObject();
    if (!t)
        return QString();
    // Primary and unique keys are dropped by kind without a name; only a foreign key's name is
    // written.
    const QString head = QStringLiteral("\nALTER TABLE ") + table(t->getName());
    if (key->getPrimary())
        return head + QStringLiteral(" DROP PRIMARY KEY;\n");
    if (key->getUnique())
        return head + QStringLiteral(" DROP UNIQUE KEY;\n");
    if (key->getForeign())
        return head + QStringLiteral(" DROP FOREIGN KEY ") + name(key->getName()) + QStringLiteral(";\n");
    return QString();
}

// --- tables and indexes ---

QString SBSqlWriter::indexCreate(PMIndex *index) const
{
    // An index read from the catalogue is named CREATOR.NAME.
    PMTableBase *t = index->getTable();
    QString text = index->getUnique() ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ");
    // table(), not name(), is applied to the index name so its qualified form is written; a
    // missing table leaves nothing after ON.
    text += table(index->getName()) + QStringLiteral(" ON ") + (t ? table(t->getName()) : QString()) + QStringLiteral("\n(\n");
    QStringList columns;
    // Index columns are written in model order, one per line, and an order word is added only when
    // it passes fits against the words shape.
    for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto *column = static_cast<PMIndexColumn *>(m);
        QString line = QStringLiteral("  ") + name(column->getName());
        const QString order = column->getOrder();
        if (!order.isEmpty() && fits(index->getModel(), wordsShape(), order, "Order", index->getName()))
            line += QLatin1Char(' ') + order;
        columns << line;
    }
    // The percent free follows the closing parenthesis, before the terminator.
    return text + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n)")
           + pctFree(index, index->getModel(), index->getName()) + QStringLiteral(";\n");
}

QString SBSqlWriter::indexDrop(PMIndex *index) const
{
    return QStringLiteral("DROP INDEX ") + table(index->getName()) + QStringLiteral(";\n");
}

// A table's tail is only its percent free, empty when it is unset or fails the number check.
QString SBSqlWriter::tableTail(PMTableBase *t) const { return pctFree(t, t->getModel(), t->getName()); }

QString SBSqlWriter::tableComments(PMTableBase *t) const
{
    PMModel *model = t->getModel();
    // When the model writes no comments, labels are left out as well.
    if (!writesComments(model))
        return QString();
    QString text;
    for (PMColumn *column : t->getColumns()) {
        QString lines;
        if (!column->getComment().isEmpty())
            lines += commentOn(QStringLiteral("COLUMN"), t->getName(), column->getName(), column->getComment());
        const QString label = column->property("Label").toString();
        if (!label.isEmpty())
            lines += QStringLiteral("LABEL ON COLUMN ") + table(t->getName()) + QLatin1Char('.') + name(column->getName())
                     + QStringLiteral(" IS ") + names().literal(label) + QStringLiteral(";\n");
        // The heading is added once, before the first column that has a comment or a label, and
        // only when script comments are enabled.
        if (!lines.isEmpty() && text.isEmpty() && model->getScriptCreateScriptComments())
            text += words().columnCommentComment;
        text += lines;
    }
    return text;
}

// --- views, stored code and sequences ---

QString SBSqlWriter::viewCreate(const View &view) const
{
    // The reader's definition begins with the column list, a typed one may
    // begin with AS; a plain query gets AS before it.
    static const QRegularExpression listOrAs(QStringLiteral("^\\s*(\\(|AS\\b)"), QRegularExpression::CaseInsensitiveOption);
    const QString body = unterminated(view.definition);
    // The terminator is removed first. A body that starts with "(" or the word AS gets no AS, so
    // "( A ) AS SELECT …" stays as it is, while "SELECT A FROM T" becomes "CREATE VIEW V AS SELECT
    // A FROM T".
    const QString gap = listOrAs.match(body).hasMatch() ? QString() : QStringLiteral(" AS ");
    return QStringLiteral("CREATE VIEW ") + table(view.name) + gap + body + pmsqlcomment::breakBeforeTerminator(body)
           + QStringLiteral(";\n");
}

QString SBSqlWriter::storedCodeCreate(const StoredCode &code) const
{
    const QString body = withoutEnd(code.definition);
    // A trigger's definition is already its whole statement, so it only gets its terminator; any
    // other code is wrapped in STORE name.
    if (code.word == QLatin1String("TRIGGER"))
        return body + pmsqlcomment::breakBeforeTerminator(body) + QStringLiteral(";\n");
    return QStringLiteral("\nSTORE ") + table(code.name) + QLatin1Char('\n') + body
           + pmsqlcomment::breakBeforeTerminator(body) + QStringLiteral(";\n");
}

QString SBSqlWriter::storedCodeDrop(const StoredCode &code) const
{
    // Procedures are dropped with ERASE; other stored code falls back to the base's drop.
    if (code.word == QLatin1String("PROCEDURE"))
        return QStringLiteral("ERASE ") + table(code.name) + QStringLiteral(";\n");
    return PMSqlWriter::storedCodeDrop(code);
}

// Only the name is passed, so a sequence is written without options.
QString SBSqlWriter::sequenceCreate(PMSequence *sequence) const { return sequenceCreate(sequence->getName()); }
