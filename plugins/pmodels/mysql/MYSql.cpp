/*
 * Writes the MySQL and MariaDB form of the model's SQL. MYSqlWriter hands its base PMSqlWriter
 * backtick quoting, the reserved word list and its comment headings, then writes its own table
 * options, column lines, keys, indexes, views and stored code. A value taken from an object's
 * properties (engine, charset, order, length, ON UPDATE, sql_mode) goes into the SQL only when it
 * is non-empty and fits accepts it against one of the patterns here. Stored code can be
 * schema-qualified, stripped of its DEFINER under the whole-script option, wrapped in DELIMITER
 * lines when it holds a semicolon, and finally wrapped in its own sql_mode.
 */
#include "MYSql.h"

#include "Logger.h"
#include "MYObjects.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMSqlComment.h"
#include "PMSqlNames.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The reserved words of MySQL 8 and MariaDB: a name spelt as one of them is
// written in backticks.
const char mysqlReservedWords[] =
    "ACCESSIBLE ADD ALL ALTER ANALYZE AND AS ASC ASENSITIVE BEFORE BETWEEN BIGINT BINARY BLOB BOTH BY CALL "
    "CASCADE CASE CHANGE CHAR CHARACTER CHECK COLLATE COLUMN CONDITION CONSTRAINT CONTINUE CONVERT CREATE "
    "CROSS CUBE CUME_DIST CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR "
    "DATABASE DATABASES DAY_HOUR DAY_MICROSECOND DAY_MINUTE DAY_SECOND DEC DECIMAL DECLARE DEFAULT DELAYED "
    "DELETE DELETE_DOMAIN_ID DENSE_RANK DESC DESCRIBE DETERMINISTIC DISTINCT DISTINCTROW DIV DO_DOMAIN_IDS "
    "DOUBLE DROP DUAL EACH ELSE ELSEIF EMPTY ENCLOSED ESCAPED EXCEPT EXISTS EXIT EXPLAIN FALSE FETCH "
    "FIRST_VALUE FLOAT FLOAT4 FLOAT8 FOR FORCE FOREIGN FROM FULLTEXT FUNCTION GENERAL GENERATED GET GRANT "
    "GROUP GROUPING GROUPS HAVING HIGH_PRIORITY HOUR_MICROSECOND HOUR_MINUTE HOUR_SECOND IF IGNORE "
    "IGNORE_DOMAIN_IDS IGNORE_SERVER_IDS IN INDEX INFILE INNER INOUT INSENSITIVE INSERT INT INT1 INT2 INT3 "
    "INT4 INT8 INTEGER INTERSECT INTERVAL INTO IO_AFTER_GTIDS IO_BEFORE_GTIDS IS ITERATE JOIN JSON_TABLE KEY "
    "KEYS KILL LAG LAST_VALUE LATERAL LEAD LEADING LEAVE LEFT LIKE LIMIT LINEAR LINES LOAD LOCALTIME "
    "LOCALTIMESTAMP LOCK LONG LONGBLOB LONGTEXT LOOP LOW_PRIORITY MASTER_BIND MASTER_HEARTBEAT_PERIOD "
    "MASTER_SSL_VERIFY_SERVER_CERT MATCH MAXVALUE MEDIUMBLOB MEDIUMINT MEDIUMTEXT MIDDLEINT "
    "MINUTE_MICROSECOND MINUTE_SECOND MOD MODIFIES NATURAL NOT NO_WRITE_TO_BINLOG NTH_VALUE NTILE NULL "
    "NUMERIC OF OFFSET ON OPTIMIZE OPTIMIZER_COSTS OPTION OPTIONALLY OR ORDER OUT OUTER OUTFILE OVER "
    "PAGE_CHECKSUM PARSE_VCOL_EXPR PARTITION PERCENT_RANK POSITION PRECISION PRIMARY PROCEDURE PURGE RANGE "
    "RANK READ READS READ_WRITE REAL RECURSIVE REF_SYSTEM_ID REFERENCES REGEXP RELEASE RENAME REPEAT "
    "REPLACE REQUIRE RESIGNAL RESTRICT RETURN RETURNING REVOKE RIGHT RLIKE ROW ROW_NUMBER ROWS SCHEMA "
    "SCHEMAS SECOND_MICROSECOND SELECT SENSITIVE SEPARATOR SET SHOW SIGNAL SLOW SMALLINT SPATIAL SPECIFIC "
    "SQL SQLEXCEPTION SQLSTATE SQLWARNING SQL_BIG_RESULT SQL_CALC_FOUND_ROWS SQL_SMALL_RESULT SSL STARTING "
    "STATS_AUTO_RECALC STATS_PERSISTENT STATS_SAMPLE_PAGES STORED STRAIGHT_JOIN SYSTEM TABLE TERMINATED "
    "THEN TINYBLOB TINYINT TINYTEXT TO TRAILING TRIGGER TRUE UNDO UNION UNIQUE UNLOCK UNSIGNED UPDATE USAGE "
    "USE USING UTC_DATE UTC_TIME UTC_TIMESTAMP VALUES VARBINARY VARCHAR VARCHARACTER VARYING VIRTUAL WHEN "
    "WHERE WHILE WINDOW WITH WRITE XOR YEAR_MONTH ZEROFILL";

// One word or several (an engine, a row format, a check option, an order).
const QRegularExpression &mysqlWords()
{
    // Words must be joined by single blanks and each must start with a letter: "DYNAMIC" and
    // "CASCADED" match, but "FIXED;DROP", " DYNAMIC" and "A  B" do not.
    static const QRegularExpression words(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*( [A-Za-z][A-Za-z0-9_]*)*$"));
    return words;
}

// A character set or collation name.
const QRegularExpression &mysqlName()
{
    // Exactly one word, with no blank: "utf8mb4_general_ci" matches, "utf8mb4 x" does not.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return name;
}

// What ON UPDATE takes: the current time, with or without its precision.
const QRegularExpression &mysqlTimeFunction()
{
    // The whole value must be the call and nothing more, in any case: "CURRENT_TIMESTAMP(6)",
    // "now()" and "localtime" match, "now() + 1" does not.
    static const QRegularExpression call(
        QStringLiteral("^(current_timestamp|now|localtime|localtimestamp)(\\s*\\(\\s*[0-9]*\\s*\\))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return call;
}

// The whole type string is compared, upper-cased: "int" is numeric, but "INT UNSIGNED" or
// "DECIMAL(10,2)" is not.
bool mysqlIsNumericType(const QString &type)
{
    static const QStringList numeric{"REAL",     "DOUBLE",    "FLOAT", "DECIMAL", "NUMERIC", "TINYINT",
                                     "SMALLINT", "MEDIUMINT", "INT",   "INTEGER", "BIGINT"};
    return numeric.contains(type.toUpper());
}

// The DEFINER clause of a CREATE statement (DEFINER = user@host, the user
// and the host each bare, quoted or in backticks, or CURRENT_USER()), with
// the blanks after it.
#define MYSQL_DEFINER_CLAUSE                                                                                           \
    "DEFINER\\s*=\\s*(?:`(?:[^`]|``)*`|\"(?:[^\"]|\"\")*\"|'(?:[^']|'')*'|[A-Za-z0-9_$]+(?:\\(\\))?)"                    \
    "(?:\\s*@\\s*(?:`(?:[^`]|``)*`|\"(?:[^\"]|\"\")*\"|'(?:[^']|'')*'|[A-Za-z0-9_.%$-]+))?\\s+"

// A CREATE PROCEDURE, FUNCTION or TRIGGER statement (as SHOW CREATE gives
// it, with its definer) whose object name is written bare: the statement
// with that name replaced by qualified when it is the bare name's last
// part; otherwise the statement as it is.
QString mysqlQualifiedHead(const QString &statement, const QString &bareName, const QString &qualified)
{
    // Capture 1 is the head up to the name and capture 2 the name. The lookahead needs a blank or
    // "(" after the name, so an already qualified name such as `db`.`p` cannot match (a "."
    // follows `db`), and the statement comes back unchanged.
    static const QRegularExpression head(
        QStringLiteral("^(\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?"
                       "(?:" MYSQL_DEFINER_CLAUSE ")?"
                       "(?:AGGREGATE\\s+)?(?:PROCEDURE|FUNCTION|TRIGGER)\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?)"
                       "(`(?:[^`]|``)*`|\"(?:[^\"]|\"\")*\"|[A-Za-z0-9_$]+)(?=\\s*[(\\s])"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch())
        return statement;
    // Quotes are removed and doubled quotes undone before comparing, so "`my``proc`" is compared
    // as "my`proc".
    QString written = m.captured(2);
    // A name in backticks, or in double quotes under ANSI_QUOTES.
    if (written.startsWith(QLatin1Char('`')))
        written = written.mid(1, written.size() - 2).replace(QStringLiteral("``"), QStringLiteral("`"));
    else if (written.startsWith(QLatin1Char('"')))
        written = written.mid(1, written.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // The comparison ignores case, so a written "Proc1" matches a bare name of "proc1".
    if (written.compare(bareName, Qt::CaseInsensitive) != 0)
        return statement;
    // Only the name is replaced: for "CREATE PROCEDURE p1()" the text before p1 and the "()" after
    // it are kept around qualified.
    return statement.left(m.capturedStart(2)) + qualified + statement.mid(m.capturedEnd(2));
}

// The statement without the DEFINER clause of its CREATE head: the objects
// a script makes belong to the user who runs it.
QString mysqlWithoutDefiner(const QString &statement)
{
    // An optional ALGORITHM=word may come before the definer, as in a view's head. Capture 1 keeps
    // CREATE and any ALGORITHM, and the match ends after the blanks that follow the definer, so
    // "CREATE DEFINER=`u`@`%` PROCEDURE p()" becomes "CREATE PROCEDURE p()". A head with no
    // DEFINER is returned unchanged.
    static const QRegularExpression definer(QStringLiteral("^(\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:ALGORITHM\\s*=\\s*"
                                                           "[A-Za-z]+\\s+)?)" MYSQL_DEFINER_CLAUSE),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = definer.match(statement);
    if (!m.hasMatch())
        return statement;
    return m.captured(1) + statement.mid(m.capturedEnd(0));
}

// True while the create script is written with its choice to leave out the
// server's DEFINER clauses and AUTO_INCREMENT counters.
bool mysqlLeavesOutServerClauses(PMModel *model)
{
    // Without a model the server's clauses are kept.
    if (!model)
        return false;
    const unsigned option = model->getCreateOption();
    // Both bits are needed: NoDefinerNoCounters alone, without WholeScript, keeps the clauses.
    return (option & PMModel::WholeScript) && (option & PMModel::NoDefinerNoCounters);
}

} // namespace

namespace {

PMSqlWriter::Words mysqlWriterWords()
{
    // Headings and statement shapes the base writer fills in for this dialect.
    PMSqlWriter::Words w;
    // MySQL reads "--" as a comment only before a blank.
    w.keyComment = QStringLiteral("\n-- Primary/Unique/Foreign Key Constraints");
    w.checkComment = QStringLiteral("\n-- Check Constraints");
    w.tableEnd = QStringLiteral(";\n\n");
    w.codeHead = QStringLiteral("CREATE %1 %2 ");
    w.triggerHead = QStringLiteral("CREATE %1 %2\n");
    w.codeOwnEnd = true;
    return w;
}

} // namespace

// Both arguments are made before the base is built: the names are a shared static and the words a
// fresh value.
MYSqlWriter::MYSqlWriter() : PMSqlWriter(mysqlNames(), mysqlWriterWords()) {}
MYSqlWriter::~MYSqlWriter() = default;

const PMSqlNames &MYSqlWriter::mysqlNames()
{
    // The lambda runs once, on the first call; every writer then shares the same names.
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        d.open = u'`';
        d.close = u'`';
        d.plain = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");
        d.keepCase = false;
        // The reserved list is split on blanks, and SkipEmptyParts drops any empty piece.
        d.reserved = QString::fromLatin1(mysqlReservedWords).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        d.backslashEscapes = true;
        return d;
    }());
    return names;
}

// Comment lines come from the shared helper unchanged.
QString MYSqlWriter::commentLines(const QString &text) { return pmsqlcomment::commentLines(text); }

// --- tables ---

QString MYSqlWriter::tableTail(PMTableBase *t) const
{
    // The options live in a QVariant property; when it is missing or holds some other type, the
    // table gets no tail.
    const QVariant options = t->property("tableOptions");
    if (!options.canConvert<MYTableOptions>())
        return QString();
    const QString clause = tableOptions(t, options.value<MYTableOptions>());
    // The leading blank separates the options from what comes before them; when no option is
    // written, nothing is added.
    return clause.isEmpty() ? QString() : QLatin1Char(' ') + clause;
}

// Options come out in a fixed order, each as NAME=value, joined by blanks: a charset "utf8mb4", a
// collation "utf8mb4_bin" and an average row length "100" give "DEFAULT CHARSET=utf8mb4
// COLLATE=utf8mb4_bin AVG_ROW_LENGTH=100".
QString MYSqlWriter::tableOptions(PMTableBase *t, const MYTableOptions &o) const
{
    PMModel *model = t->getModel();
    QStringList clause;
    // The table's comment is written only when the model asks for script comments, as a literal
    // quoted by names().
    if (model && model->getScriptCreateComments() && !t->getComment().isEmpty())
        clause << QStringLiteral("COMMENT=") + names().literal(t->getComment());
    auto word = [&](const char *option, const QString &value) {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return;
        // A value with a blank is dropped before fits is asked, although mysqlWords allows several
        // words: "COMPRESSED" is written, "COMPRESSED X" is not.
        if (!v.contains(QLatin1Char(' ')) && fits(model, mysqlWords(), v, option, t->getName()))
            clause << QLatin1String(option) + QLatin1Char('=') + v;
    };
    auto number = [&](const char *option, const QString &value) {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return;
        // Numbers are checked against the base writer's numberShape.
        if (fits(model, numberShape(), v, option, t->getName()))
            clause << QLatin1String(option) + QLatin1Char('=') + v;
    };
    auto literal = [&](const char *option, const QString &value) {
        // Literal values are not trimmed and only an empty one is skipped; names().literal does
        // the quoting.
        if (!value.isEmpty())
            clause << QLatin1String(option) + QLatin1Char('=') + names().literal(value);
    };
    word(myWords.engineWord.toLatin1().constData(), o.type);
    word("DEFAULT CHARSET", o.charset);
    word("COLLATE", o.collation);
    // The AUTO_INCREMENT counter is left out while the script drops the server's clauses.
    if (!mysqlLeavesOutServerClauses(model))
        number("AUTO_INCREMENT", o.autoInc);
    number("AVG_ROW_LENGTH", o.avgRowLength);
    if (o.checksum)
        clause << QStringLiteral("CHECKSUM=1");
    number("MAX_ROWS", o.maxRows);
    number("MIN_ROWS", o.minRows);
    if (o.packKeys)
        clause << QStringLiteral("PACK_KEYS=1");
    literal("PASSWORD", o.password);
    if (o.delayKeyWrite)
        clause << QStringLiteral("DELAY_KEY_WRITE=1");
    word("ROW_FORMAT", o.rowFormat);
    // The RAID options are written only when myWords allows them and a RAID type is given; without
    // a type, chunk values are ignored.
    if (myWords.writeRaid && !o.raidType.trimmed().isEmpty()) {
        word("RAID_TYPE", o.raidType);
        number("RAID_CHUNKS", o.raidChunks);
        number("RAID_CHUNKSIZE", o.raidChunkSize);
    }
    literal("DATA DIRECTORY", o.dataDir);
    literal("INDEX DIRECTORY", o.indexDir);
    return clause.join(QLatin1Char(' '));
}

QString MYSqlWriter::columnLine(PMColumn *column) const
{
    // Without a model the line is the column's name alone.
    QString text = name(column->getName());
    if (!column->getModel())
        return text;
    // A column with a domain takes its type, ENUM/SET values and default from the domain, while
    // the flags below still come from the column's own properties.
    PMTypeDef *source = column->getDomain() ? static_cast<PMTypeDef *>(column->getDomain()) : static_cast<PMTypeDef *>(column);
    // Trimmed and upper-cased once for the type comparisons below; typeText writes the type
    // itself.
    const QString type = source->getDataType().trimmed().toUpper();
    text += QLatin1Char(' ') + typeText(source);
    if (type == QLatin1String("ENUM") || type == QLatin1String("SET")) {
        QStringList values;
        // Each value is made a literal and the list is joined by commas with no blanks, as in
        // ENUM('a','b').
        for (const QString &value : source->getValues())
            values << names().literal(value);
        text += QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    auto on = [column](const char *attribute) { return column->property(attribute).toBool(); };
    // UNSIGNED, ZEROFILL and AUTO_INCREMENT are written only for numeric types: a VARCHAR column
    // with AutoInc set gets none of them.
    const bool numeric = mysqlIsNumericType(type);
    if (numeric && on("Unsigned"))
        text += QStringLiteral(" UNSIGNED");
    if (numeric && on("ZeroFill"))
        text += QStringLiteral(" ZEROFILL");
    // BINARY is written only for CHAR and VARCHAR.
    if (on("Binary") && (type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR")))
        text += QStringLiteral(" BINARY");
    // The column's own character set and collation, each one word.
    PMModel *model = column->getModel();
    const auto word = [&](const char *attribute, const char *clause) {
        const QString value = column->property(attribute).toString().trimmed();
        // A charset or collation is written only as one word that mysqlName accepts.
        if (!value.isEmpty() && fits(model, mysqlName(), value, attribute, column->getName()))
            text += QLatin1String(clause) + value;
    };
    word("Charset", " CHARACTER SET ");
    word("Collation", " COLLATE ");
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    // The default is written as it is stored, unquoted, so a string default must carry its own
    // quotes.
    if (!source->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + source->getDefault();
    const QString onUpdate = column->property("OnUpdate").toString().trimmed();
    // ON UPDATE is written only when it is a current-time call that mysqlTimeFunction accepts.
    if (!onUpdate.isEmpty() && fits(model, mysqlTimeFunction(), onUpdate, "OnUpdate", column->getName()))
        text += QStringLiteral(" ON UPDATE ") + onUpdate;
    if (numeric && on("AutoInc"))
        text += QStringLiteral(" AUTO_INCREMENT");
    if (writesComments(model) && !column->getComment().isEmpty())
        text += QStringLiteral(" COMMENT ") + names().literal(column->getComment());
    return text;
}

// --- keys ---

QString MYSqlWriter::keyCreate(PMKey *key, bool inTable) const
{
    PMTableBase *t = key->getChildTableObject();
    // A key with no child table writes nothing.
    if (!t)
        return QString();
    // A primary or unique key's column in descending order keeps it: its
    // index holds the order.
    QHash<QString, QString> orders;
    // Orders are gathered only for a key that is not foreign and has an index, keyed by column
    // name: an index column "id" with order "DESC" makes the key's column read "id DESC".
    if (PMIndex *index = key->getForeign() ? nullptr : key->getIndex())
        for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
            const QString order = static_cast<PMIndexColumn *>(m)->getOrder().trimmed();
            if (!order.isEmpty() && fits(key->getModel(), mysqlWords(), order, "Order", index->getName()))
                orders.insert(m->getName(), QLatin1Char(' ') + order);
        }
    QStringList childColumns;
    QStringList parentColumns;
    // Each ref expression pairs a child column with a parent column; the parent columns are used
    // only by foreign keys.
    for (MVCModel *m : key->getRefExpressionColumns()) {
        auto *pair = static_cast<PMRefExpression *>(m);
        childColumns << name(pair->getChildColumn()) + orders.value(pair->getChildColumn());
        parentColumns << name(pair->getParentColumn());
    }
    const QString columns = childColumns.join(QLatin1Char(','));
    // head is the standalone ALTER TABLE ... ADD CONSTRAINT form, used whenever the key is not
    // written inside its table.
    const QString head = QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" ADD CONSTRAINT ")
                         + name(key->getName()) + QStringLiteral(" \n");
    QString text;
    if (key->getPrimary()) {
        // Inside the table a primary key is written without a constraint name.
        text = (inTable ? QString() : head) + QStringLiteral("PRIMARY KEY ( ") + columns + QStringLiteral(" )");
    } else if (key->getUnique()) {
        // Named inside too: the unique index takes the name, so the key can
        // be dropped by it.
        text = (inTable ? QStringLiteral("CONSTRAINT ") + name(key->getName()) + QLatin1Char(' ') : head)
               + words().unique + QStringLiteral(" ( ") + columns + QStringLiteral(" )");
    } else if (key->getForeign()) {
        // Inside the table the constraint is named inline; outside it follows head and ends its
        // line before REFERENCES.
        text = inTable ? QStringLiteral("CONSTRAINT ") + name(key->getName()) + QStringLiteral(" FOREIGN KEY ( ") + columns
                             + QStringLiteral(" )")
                       : head + QStringLiteral("FOREIGN KEY ( ") + columns + QStringLiteral(" )\n");
        PMTableBase *parent = key->getParentTableObject();
        // With no parent table the REFERENCES clause is written with no table name.
        text += parent ? QStringLiteral("   REFERENCES ") + table(parent->getName()) + QStringLiteral(" ( ")
                       : QStringLiteral("   REFERENCES   ( ");
        text += parentColumns.join(QLatin1Char(',')) + QStringLiteral(" )");
        // Referential actions belong to foreign keys only.
        const QString suffix = keyOptions(key);
        if (!suffix.isEmpty())
            text += QStringLiteral("\n   ") + suffix;
    } else {
        // A key that is neither primary, unique nor foreign writes nothing.
        return QString();
    }
    // Only the standalone ALTER TABLE form ends with its own terminator.
    if (!inTable)
        text += QStringLiteral(";\n");
    return text;
}

QString MYSqlWriter::keyDrop(PMKey *key) const
{
    PMTableBase *t = key->getChildTableObject();
    if (!t)
        return QString();
    QString what;
    // Foreign is checked first here, primary first in keyCreate. A unique key is dropped as the
    // index that bears its name, the name keyCreate gives it.
    if (key->getForeign())
        what = QStringLiteral("FOREIGN KEY ") + name(key->getName());
    else if (key->getPrimary())
        what = QStringLiteral("PRIMARY KEY");
    else if (key->getUnique())
        what = QStringLiteral("INDEX ") + name(key->getName());
    else
        return QString();
    return QStringLiteral("\nALTER TABLE ") + table(t->getName()) + QStringLiteral(" DROP ") + what + QStringLiteral(";\n");
}

// --- indexes and domains ---

QString MYSqlWriter::indexCreate(PMIndex *index) const
{
    // UNIQUE wins over the FullText property; an index that is both is written as a unique index.
    QString text = index->getUnique()                          ? QStringLiteral("CREATE UNIQUE INDEX")
                   : index->property("FullText").toBool() ? QStringLiteral("CREATE FULLTEXT INDEX")
                                                          : QStringLiteral("CREATE INDEX");
    PMTableBase *t = index->getTable();
    text += QLatin1Char(' ') + name(index->getName()) + QStringLiteral(" ON ") + (t ? table(t->getName()) : QString())
            + QStringLiteral("\n(\n");
    QStringList columns;
    for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto *column = static_cast<PMIndexColumn *>(m);
        QString line = QStringLiteral("  ") + name(column->getName());
        const QString length = column->property("Length").toString().trimmed();
        // A prefix length such as "10" is written as "(10)" after the column, only when it fits
        // numberShape.
        if (!length.isEmpty() && fits(index->getModel(), numberShape(), length, "Length", index->getName()))
            line += QLatin1Char('(') + length + QLatin1Char(')');
        const QString order = column->getOrder().trimmed();
        if (!order.isEmpty() && fits(index->getModel(), mysqlWords(), order, "Order", index->getName()))
            line += QLatin1Char(' ') + order;
        columns << line;
    }
    // Columns are written one per line, separated by commas, and the statement ends with a blank
    // line.
    return text + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n);\n\n");
}

QString MYSqlWriter::indexDrop(PMIndex *index) const
{
    PMTableBase *t = index->getTable();
    return QStringLiteral("DROP INDEX ") + name(index->getName()) + QStringLiteral(" ON ") + (t ? table(t->getName()) : QString())
           + QStringLiteral(";\n");
}

QString MYSqlWriter::domainCreate(PMDomain *domain) const
{
    // Domains are only noted as comment lines, with the name and the type written out.
    return commentLines(QStringLiteral("MySQL has no domains: %1 (%2) is not created; its columns take its type")
                            .arg(domain->getName(), domain->getDataTypeWithArgs()));
}

QString MYSqlWriter::domainDrop(PMDomain *domain) const
{
    return commentLines(QStringLiteral("MySQL has no domains: %1 is not dropped").arg(domain->getName()));
}

// --- views and stored code ---

QString MYSqlWriter::viewCreate(const View &view) const
{
    // SQL SECURITY only where the view runs with its caller's rights.
    const QString security = view.source ? view.source->property("Security").toString().trimmed() : QString();
    // INVOKER is matched in any case; DEFINER, being MySQL's default, writes no clause, and any
    // other value is left out with a warning when there is a model.
    const bool invoker = security.compare(QLatin1String("INVOKER"), Qt::CaseInsensitive) == 0;
    if (!security.isEmpty() && !invoker && security.compare(QLatin1String("DEFINER"), Qt::CaseInsensitive) != 0 && view.model)
        view.model->log()->warning(QStringLiteral("[%1][%2] Security \"%3\" of %4 has not the shape it needs there; left out of the SQL")
                                       .arg(QLatin1String(__FILE__))
                                       .arg(__LINE__)
                                       .arg(security, view.name));
    // The definition loses its schema qualifiers and any terminator of its own before the check
    // option and the single ";" are added.
    QString text = (invoker ? QStringLiteral("\nCREATE SQL SECURITY INVOKER VIEW ") : QStringLiteral("\nCREATE VIEW "))
                   + table(view.name) + QStringLiteral(" AS \n") + unterminated(names().withoutQualifiers(view.definition));
    const QString option = view.checkOption.trimmed();
    // A check option "CASCADED" becomes "WITH CASCADED CHECK OPTION".
    if (!option.isEmpty() && fits(view.model, mysqlWords(), option, "Check option", view.name))
        text += QStringLiteral(" \nWITH ") + option + QStringLiteral(" CHECK OPTION ");
    // breakBeforeTerminator's text goes before the ";" so the terminator does not end up inside a
    // trailing comment.
    text += pmsqlcomment::breakBeforeTerminator(text, true) + QStringLiteral(";\n");
    // The view's comment is written as comment lines after the statement, headed only when the
    // model asks for script comments.
    if (writesComments(view.model) && !view.comment.isEmpty()) {
        if (view.model->getScriptCreateScriptComments())
            text += QStringLiteral("\n-- Add comments to the view\n");
        text += commentLines(view.comment);
    }
    return text;
}

QString MYSqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // Definition and create text are trimmed on a copy, so the caller's code is untouched; an
    // empty statement writes nothing.
    StoredCode trimmed = code;
    trimmed.definition = code.definition.trimmed();
    trimmed.createText = code.createText.trimmed();
    QString statement = codeStatement(trimmed, true);
    if (statement.isEmpty())
        return QString();
    // A text of the server's own (or a whole CREATE statement) that names a
    // qualified object bare is qualified as the other objects of the script.
    const bool ownStatement =
        !trimmed.createText.isEmpty() || trimmed.definition.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive);
    // Only a schema-qualified name is rewritten: for "shop.p1", the bare "p1" in "CREATE PROCEDURE
    // p1()" is replaced by table("shop.p1").
    if (const auto [schema, bare] = nameParts(code.name); ownStatement && !schema.isEmpty())
        statement = mysqlQualifiedHead(statement, bare, table(code.name));
    // The definer is removed after qualifying, from own statements only.
    if (ownStatement && mysqlLeavesOutServerClauses(code.model))
        statement = mysqlWithoutDefiner(statement);
    statement = names().withoutQualifiers(statement);
    const QString ending = code.word == QLatin1String("TRIGGER") ? QStringLiteral("\n") : QStringLiteral("\n\n");
    // A body of several statements needs another terminator in a script.
    // A terminator never goes into a comment that ends the text.
    statement += pmsqlcomment::breakBeforeTerminator(statement, true);
    // Any ";" in the statement, even one in a string or comment, brings in the DELIMITER lines:
    // "BEGIN SELECT 1; END" is ended by myWords.delimiter, and the script's delimiter is then set
    // back to ";".
    if (statement.contains(QLatin1Char(';')))
        statement = QStringLiteral("DELIMITER ") + myWords.delimiter + QLatin1Char('\n') + statement + myWords.delimiter
                    + QStringLiteral("\nDELIMITER ;") + ending;
    else
        statement += QLatin1Char(';') + ending;
    // The sql_mode lines are added last, so they surround any DELIMITER lines.
    return withSqlMode(code, statement);
}

QString MYSqlWriter::withSqlMode(const StoredCode &code, const QString &statement) const
{
    // The routine's own sql_mode for its statement (its text is read under
    // it), the session's restored after it.
    static const QRegularExpression modes(QStringLiteral("^[A-Za-z0-9_]*(,[A-Za-z0-9_]+)*$"));
    const QString mode = code.source ? code.source->property("SqlMode").toString().trimmed() : QString();
    // An empty mode, or one that fits rejects, leaves the statement unwrapped.
    if (mode.isEmpty() || !fits(code.model, modes, mode, "SqlMode", code.name))
        return statement;
    // The session's mode is saved in a user variable, the routine's set for its statement, then
    // the saved one restored; apart from triggers, a blank line follows.
    return QStringLiteral("SET @saved_sql_mode = @@SESSION.sql_mode;\nSET SESSION sql_mode = ") + names().literal(mode)
           + QStringLiteral(";\n") + statement + QStringLiteral("SET SESSION sql_mode = @saved_sql_mode;\n")
           + (code.word == QLatin1String("TRIGGER") ? QString() : QStringLiteral("\n"));
}
