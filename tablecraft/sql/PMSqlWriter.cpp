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

namespace {

// A key option or index order is one or more words ("SET NULL", "DESC"):
// anything else (from a hand-edited file) never reaches the statement.
bool sqlWriterIsWords(const QString &text)
{
    static const QRegularExpression words(QStringLiteral("^[A-Za-z]+( [A-Za-z]+)*$"));
    return words.match(text).hasMatch();
}

void sqlWriterWarnDropped(PMModel *model, const QString &what, const QString &text, const QString &owner)
{
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3 \"%4\" of %5 is not a word list; left out of the SQL")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(what, text, owner));
}

} // namespace

PMSqlWriter::PMSqlWriter(const PMSqlNames &names) : sqlNames(&names) {}

PMSqlWriter::PMSqlWriter(const PMSqlNames &names, const Words &words) : sqlNames(&names), sqlWords(words) {}

PMSqlWriter::~PMSqlWriter() = default;

const PMSqlWriter &PMSqlWriter::generic()
{
    static const PMSqlWriter writer(PMSqlNames::sql92());
    return writer;
}

const PMSqlWriter &PMSqlWriter::of(PMModel *model) { return model ? model->getSqlWriter() : generic(); }

const PMSqlWriter &PMModel::getSqlWriter() const { return PMSqlWriter::generic(); }

QString PMSqlWriter::table(const QString &name) const { return sqlNames->qualified(name); }

QString PMSqlWriter::name(const QString &name) const { return sqlNames->identifier(name); }

QString PMSqlWriter::typeText(PMTypeDef *type)
{
    const QString withArgs = type->getDataTypeWithArgs();
    return withArgs.isEmpty() ? type->getDataType().trimmed() : withArgs;
}

// --- tables ---

QString PMSqlWriter::tableCreate(PMTableBase *t) const
{
    if (t->getIsCreateSQLCreateManual())
        return t->getCreateSQLCreateManual();
    PMModel *model = t->getModel();
    const unsigned option = model ? model->getCreateOption() : 0u;
    const bool comments = model ? model->getScriptCreateScriptComments() : true;
    const QString tableName = table(t->getName());

    QString text = QStringLiteral("\nCREATE TABLE ") + tableName + QStringLiteral("\n(\n");
    QStringList checks;
    bool firstColumn = true;
    for (PMColumn *column : t->getColumns()) {
        if (!firstColumn)
            text += QStringLiteral(",\n");
        firstColumn = false;
        text += sqlWords.indent
                + (column->getIsCreateSQLCreateManual() ? column->getCreateSQLCreateManual() : columnLine(column));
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
            if (model)
                model->log()->warning(QStringLiteral("[%1][%2] Wrong key type %3 in table %4")
                                          .arg(QLatin1String(__FILE__))
                                          .arg(__LINE__)
                                          .arg(key->getName(), t->getName()));
            continue;
        }
        if ((option & inside) && keysInTable(t))
            inTable += QStringLiteral(",\n") + keyCreate(key, true);
        else
            separate += keyCreate(key, false);
    }
    text += inTable + QStringLiteral("\n)") + tableTail(t) + QStringLiteral(";\n") + tableComments(t);

    if (!separate.isEmpty()) {
        if (comments)
            text += sqlWords.keyComment;
        text += separate;
    }
    if (!checks.isEmpty()) {
        if (comments)
            text += sqlWords.checkComment;
        for (const QString &entry : checks)
            text += QStringLiteral("\nALTER TABLE ") + tableName + QStringLiteral(" ADD CONSTRAINT ") + entry + QStringLiteral(";\n");
    }
    bool firstIndex = true;
    for (PMIndex *index : t->getIndexes()) {
        if (!index->getIsCreateSQLCreate() || index->isUsedByPMKey())
            continue;
        if (firstIndex && comments)
            text += sqlWords.indexComment;
        firstIndex = false;
        text += sqlWords.indent
                + (index->getIsCreateSQLCreateManual() ? index->getCreateSQLCreateManual() : indexCreate(index));
    }
    return text;
}

QString PMSqlWriter::tableDrop(PMTableBase *t) const
{
    if (t->getIsCreateSQLDropManual())
        return t->getCreateSQLDropManual();
    return QStringLiteral("DROP TABLE ") + table(t->getName()) + QStringLiteral(";\n");
}

QString PMSqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    if (!column->getModel())
        return text;
    if (PMDomain *domain = column->getDomain()) {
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
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    return text;
}

QString PMSqlWriter::checkEntry(const QString &checkName, const QString &text) const
{
    return name(checkName) + QStringLiteral("\n CHECK (") + text + QLatin1Char(')');
}

// --- keys ---

QString PMSqlWriter::keyOptions(PMKey *key) const
{
    PMModel *model = key->getModel();
    QString suffix;
    auto add = [&](const char *word, const QString &value, bool noActionRule) {
        if (value.isEmpty())
            return;
        if (!sqlWriterIsWords(value)) {
            sqlWriterWarnDropped(model, QLatin1String(word).trimmed(), value, key->getName());
            return;
        }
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
    if (!t)
        return QString();
    // A name joins its list after a ",", or alone while the list is empty.
    QString childColumns;
    QString parentColumns;
    auto append = [this](QString &list, const QString &column) {
        const QString written = name(column);
        list = list.isEmpty() ? written : list + QLatin1Char(',') + written;
    };
    for (MVCModel *m : key->getRefExpressionColumns()) {
        auto *pair = static_cast<PMRefExpression *>(m);
        append(childColumns, pair->getChildColumn());
        append(parentColumns, pair->getParentColumn());
    }
    const QString head = inTable ? QString()
                                 : QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" ADD ");
    const QString constraint = QStringLiteral("CONSTRAINT ") + name(key->getName());
    const QString gap = inTable ? QStringLiteral(" ") : QStringLiteral(" \n");
    QString text;
    if (key->getPrimary()) {
        text = head + constraint + gap + QStringLiteral("PRIMARY KEY ( ") + childColumns + QStringLiteral(" )");
    } else if (key->getUnique()) {
        text = head + constraint + gap + sqlWords.unique + QStringLiteral(" ( ") + childColumns + QStringLiteral(" )");
    } else if (key->getForeign()) {
        text = head + constraint + gap + QStringLiteral("FOREIGN KEY ( ") + childColumns + QStringLiteral(" )\n");
        PMTableBase *parent = key->getParentTableObject();
        text += parent ? QStringLiteral("   REFERENCES ") + table(parent->getName()) + QStringLiteral(" ( ")
                       : QStringLiteral("   REFERENCES   ( ");
        text += parentColumns + QStringLiteral(" )");
    } else {
        return QString();
    }
    const QString suffix = keyOptions(key);
    if (!suffix.isEmpty())
        text += QStringLiteral("\n   ") + suffix;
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
        if (sqlWriterIsWords(order))
            text += QLatin1Char(' ') + order;
        else
            sqlWriterWarnDropped(index->getModel(), QStringLiteral("Order"), order, index->getName());
    }
    return text + QStringLiteral("\n);\n");
}

QString PMSqlWriter::indexDrop(PMIndex *index) const
{
    return QStringLiteral("DROP INDEX ") + name(index->getName()) + QStringLiteral(";\n");
}

QString PMSqlWriter::domainCreate(PMDomain *domain) const
{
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
    for (const QString &line : t.columnLines)
        lines << sqlWords.indent + line;
    text += lines.join(QStringLiteral(",\n"));
    if (!t.primaryKey.isEmpty())
        text += QStringLiteral(",\n  PRIMARY KEY (") + sqlNames->identifiers(t.primaryKey, QStringLiteral(",")) + QLatin1Char(')');
    QStringList inherited;
    for (const QString &parent : t.inherits)
        inherited << table(parent);
    text += QStringLiteral("\n) INHERITS (") + inherited.join(QLatin1Char(',')) + QStringLiteral(");\n");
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

QString PMSqlWriter::viewCreate(const QString &viewName, const QString &definition) const
{
    // The next statement must not be glued to an unterminated definition,
    // nor its terminator put inside a comment that ends the definition.
    const bool ended = definition.trimmed().endsWith(QLatin1Char(';'));
    return QStringLiteral("CREATE VIEW ") + table(viewName) + QStringLiteral(" AS ") + definition
           + (ended ? QString() : pmsqlcomment::breakBeforeTerminator(definition) + QStringLiteral(";")) + QLatin1Char('\n');
}

QString PMSqlWriter::viewDrop(const QString &viewName) const
{
    return QStringLiteral("DROP VIEW ") + table(viewName) + QStringLiteral(";\n");
}

QString PMSqlWriter::storedCodeCreate(const QString &definition) const { return definition + QLatin1Char('\n'); }

QString PMSqlWriter::storedCodeDrop(const QString &word, const QString &codeName) const
{
    return QStringLiteral("DROP ") + word + QLatin1Char(' ') + table(codeName) + QStringLiteral(";\n");
}

QString PMSqlWriter::sequenceCreate(const QString &sequenceName) const
{
    return QStringLiteral("CREATE SEQUENCE ") + table(sequenceName) + QStringLiteral(";\n");
}

QString PMSqlWriter::sequenceCreate(PMSequence *sequence) const
{
    const QString sequenceName = sequence->getName();
    QString sql = QStringLiteral("CREATE SEQUENCE ") + table(sequenceName);
    const QString values[] = {sequence->getIncrementBy(), sequence->getMinValue(), sequence->getMaxValue(),
                              sequence->getStartValue(), sequence->getCacheAmount()};
    for (const auto &[option, word] : sqlWords.sequenceWords) {
        const QString &value = values[option];
        if (!value.isEmpty())
            sql += sequenceOption(sequence, word, value);
    }
    if (sequence->getCycle())
        sql += sqlWords.sequenceSeparator + QStringLiteral("CYCLE");
    if (sequence->getOrder())
        sql += sqlWords.sequenceSeparator + QStringLiteral("ORDER");
    sql += QStringLiteral(";\n");
    PMModel *model = sequence->getModel();
    if (model && model->getScriptCreateComments() && !sequence->getComment().isEmpty())
        sql += commentOn(QStringLiteral("SEQUENCE"), sequenceName, QString(), sequence->getComment());
    return sql;
}

QString PMSqlWriter::sequenceOption(PMSequence *, const QString &word, const QString &value) const
{
    return sqlWords.sequenceSeparator + word + QLatin1Char(' ') + value;
}

QString PMSqlWriter::sequenceDrop(const QString &sequenceName) const
{
    return QStringLiteral("DROP SEQUENCE ") + table(sequenceName) + QStringLiteral(";\n");
}

QString PMSqlWriter::tableTail(PMTableBase *) const { return QString(); }
QString PMSqlWriter::tableComments(PMTableBase *) const { return QString(); }
bool PMSqlWriter::keysInTable(PMTableBase *) const { return true; }
QString PMSqlWriter::indexUsing(PMIndex *) const { return QString(); }

QString PMSqlWriter::commentOn(const QString &what, const QString &object, const QString &column, const QString &text) const
{
    QString target = table(object);
    if (!column.isEmpty())
        target += QLatin1Char('.') + name(column);
    return QStringLiteral("COMMENT ON ") + what + QLatin1Char(' ') + target + QStringLiteral(" IS ") + sqlNames->literal(text)
           + QStringLiteral(";\n");
}
