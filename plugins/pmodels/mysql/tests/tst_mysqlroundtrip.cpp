// Round trips on the MariaDB test server, compared by the catalogue's own
// facts: a database is reverse-engineered, the model's whole script runs on
// an empty database, and both catalogues must hold the same columns (types,
// defaults, ON UPDATE, character sets, collations, comments), keys,
// indexes (descending columns too), views (check option, security,
// algorithm), routines (sql_mode, security)
// and triggers. Each case's model saved, reopened and saved again gives
// the same file and the same script. Names holding a point are written
// from their parts and never reach a table outside the fixture.
#include "DialectKit.h"
#include "DocTestKit.h"
#include "SentinelTable.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMNameSelect.h"
#include "PMReverseThreads.h"
#include "PMTableBase.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using swtest::Source;

namespace {

// A connection to one database of the server (the driver misreads USE),
// reporting the given version: "4.1" makes the readers take the older
// servers' statements.
class DatabaseConnection : public QTConnection
{
public:
    // Claims the first free slot of used and numbers the connection from one; connectionNumber is
    // set before getSqlConnectionName() is used on the next line to register the Qt database. The
    // database name is appended to the DSN as an ODBC attribute, so every statement runs in that
    // database without a USE. connected records whether open() succeeded, and the caller checks
    // getIsConnected().
    DatabaseConnection(const QString &database, const QString &version)
    {
        for (int i = 0; i < MaxConnections; ++i)
            if (!used[i]) {
                used[i] = true;
                connectionNumber = i + 1;
                break;
            }
        QSqlDatabase db = QSqlDatabase::addDatabase(odbcDriver(), getSqlConnectionName());
        db.setDatabaseName(QStringLiteral("%1;Database=%2").arg(swtest::dsn(Source::MariaDB), database));
        db.setUserName(swtest::user(Source::MariaDB));
        db.setPassword(swtest::password(Source::MariaDB));
        connected = db.open();
        rdbmsVersion = version;
        rdbmsName = QStringLiteral("MariaDB");
    }
};

// Opens a project connection to the MariaDB test server with the test DSN, user and password; it
// connects to no particular database, so reverse() chooses the schema through the selection
// dialog. Callers check getConnection()->getIsConnected() before using it.
std::unique_ptr<SQLConnection> serverProject()
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setDSN(swtest::dsn(Source::MariaDB));
    p->setUID(swtest::user(Source::MariaDB));
    p->setPWD(swtest::password(Source::MariaDB));
    p->slotConnect(nullptr);
    return p;
}

// The catalogue of schema as sorted facts, one line each, keyed by kind,
// table and name; the schema's name written "$".
QStringList catalogueFacts(const QSqlDatabase &db, const QString &schema, QString *why)
{
    // One query per catalogue view, each filtered by the schema through its single '?'. The first
    // selected column is a literal kind ('table', 'column', …), so lines from different views
    // never collide after sorting, and each query's columns are listed explicitly so its facts
    // keep a fixed shape.
    static const char *const queries[] = {
        "SELECT 'table', table_name, engine, table_collation, table_comment, create_options"
        " FROM information_schema.tables WHERE table_schema = ? AND table_type = 'BASE TABLE'",
        "SELECT 'column', table_name, ordinal_position, column_name, column_type, is_nullable, column_default, extra,"
        " character_set_name, collation_name, column_comment, generation_expression"
        " FROM information_schema.columns WHERE table_schema = ?",
        "SELECT 'index', table_name, index_name, non_unique, index_type,"
        " GROUP_CONCAT(CONCAT(column_name, '(', IFNULL(sub_part, ''), ')', IF(collation = 'D', ' DESC', ''))"
        " ORDER BY seq_in_index)"
        " FROM information_schema.statistics WHERE table_schema = ? GROUP BY table_name, index_name, non_unique, index_type",
        "SELECT 'constraint', table_name, constraint_name, constraint_type"
        " FROM information_schema.table_constraints WHERE constraint_schema = ?",
        "SELECT 'key column', table_name, constraint_name, ordinal_position, column_name, referenced_table_name,"
        " referenced_column_name FROM information_schema.key_column_usage WHERE table_schema = ?",
        "SELECT 'rule', table_name, constraint_name, referenced_table_name, update_rule, delete_rule"
        " FROM information_schema.referential_constraints WHERE constraint_schema = ?",
        "SELECT 'view', table_name, view_definition, check_option, security_type, is_updatable, algorithm"
        " FROM information_schema.views WHERE table_schema = ?",
        "SELECT 'routine', routine_type, routine_name, dtd_identifier, routine_definition, is_deterministic,"
        " sql_data_access, security_type, sql_mode, routine_comment"
        " FROM information_schema.routines WHERE routine_schema = ?",
        "SELECT 'parameter', specific_name, ordinal_position, parameter_mode, parameter_name, dtd_identifier,"
        " character_set_name, collation_name FROM information_schema.parameters WHERE specific_schema = ?",
        "SELECT 'trigger', event_object_table, trigger_name, action_timing, event_manipulation, action_order,"
        " action_statement, sql_mode FROM information_schema.triggers WHERE trigger_schema = ?",
    };
    // Each fact is one result row, its values joined with " | " and NULL written as "<null>", so a
    // NULL default and an empty-string default give different lines.
    QStringList facts;
    for (const char *text : queries) {
        // The schema is a private database's plain name.
        const QString statement = QString::fromLatin1(text).replace(QLatin1Char('?'), QStringLiteral("'%1'").arg(schema));
        QSqlQuery q(db);
        // On the first failing query the reason and the statement go to *why and the result is
        // empty; callers test why, not the list, to tell a failure from an empty schema.
        if (!q.exec(statement)) {
            *why = q.lastError().text() + QStringLiteral(": ") + statement;
            return {};
        }
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            // Replaces every occurrence of the schema's name in the line, not only whole values,
            // so two databases' facts compare equal. For example, a view definition reading select
            // `src`.`t`.`id` from schema src becomes select `$`.`t`.`id`.
            facts << values.join(QStringLiteral(" | ")).replace(schema, QStringLiteral("$"));
        }
    }
    // Sorting makes the result independent of the order the server returns rows in, so callers can
    // compare two catalogues with ==.
    facts.sort();
    return facts;
}

// The lines of a that b lacks and those of b that a lacks.
QString factsDiff(const QStringList &a, const QStringList &b)
{
    // Lines are compared by presence only: a line found twice in a and once in b is not listed
    // here, but the callers' == on the sorted lists still fails, so the diff is only the message.
    QString text;
    for (const QString &line : a)
        if (!b.contains(line))
            text += QStringLiteral("- ") + line + QLatin1Char('\n');
    for (const QString &line : b)
        if (!a.contains(line))
            text += QStringLiteral("+ ") + line + QLatin1Char('\n');
    return text;
}

// Builds the text the model would write as one script: the header, then the drops when drops is
// true, then the creates. WholeScript is set only for these calls and cleared afterwards, so the
// model is left with that bit off.
QString wholeScript(PMModel *model, bool drops = false)
{
    model->getCreateOption() |= PMModel::WholeScript;
    const QString script = model->getSQLHeader() + (drops ? model->getSQLDrop(false) : QString()) + model->getSQLCreate(false);
    model->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    return script;
}

// A MariaDB procedure and a function under their own sql_mode, a view with
// its caller's rights, one with its own algorithm, character sets of tables
// and columns (NVARCHAR among them), ON UPDATE, foreign keys whose indexes
// the server made and one with an index of its own, composite and self
// references, full-text, prefix and descending indexes, comments, ENUM and
// SET, a trigger.
const char everyFeature[] = R"(
CREATE TABLE region (
  id INT NOT NULL,
  sub INT NOT NULL,
  name VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_polish_ci NOT NULL COMMENT 'it''s the name',
  code NVARCHAR(8),
  ascii_code CHAR(3) CHARACTER SET ascii COLLATE ascii_bin,
  body TEXT,
  PRIMARY KEY (id, sub),
  CONSTRAINT region_code UNIQUE (code)
) ENGINE=InnoDB DEFAULT CHARSET=latin1 COLLATE=latin1_german1_ci COMMENT='regions';
CREATE FULLTEXT INDEX region_body ON region (body);
CREATE INDEX region_name ON region (name(5), code DESC);
CREATE TABLE city (
  id INT NOT NULL AUTO_INCREMENT,
  region_id INT,
  region_sub INT,
  twin INT,
  name VARCHAR(60) NOT NULL,
  kind ENUM('town','it''s a city') CHARACTER SET ascii NOT NULL DEFAULT 'town',
  tags SET('a','b') DEFAULT 'a',
  changed TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  seen DATETIME(3) NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP(3),
  price DECIMAL(10,2) UNSIGNED DEFAULT 1.50,
  PRIMARY KEY (id),
  KEY city_own (twin, name),
  CONSTRAINT city_region FOREIGN KEY (region_id, region_sub) REFERENCES region (id, sub) ON DELETE CASCADE,
  CONSTRAINT city_twin FOREIGN KEY (twin) REFERENCES city (id) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci COMMENT='cities';
CREATE TABLE plain (k INT NOT NULL PRIMARY KEY, v CHAR(8)) ENGINE=MyISAM;
CREATE SQL SECURITY INVOKER VIEW city_names AS SELECT id, name FROM city WHERE id > 0 WITH CASCADED CHECK OPTION;
CREATE VIEW region_names AS SELECT id, name FROM region;
CREATE ALGORITHM=TEMPTABLE VIEW region_count AS SELECT COUNT(*) AS n FROM region;
SET SESSION sql_mode = 'PIPES_AS_CONCAT,NO_ENGINE_SUBSTITUTION';
CREATE FUNCTION joined(a VARCHAR(10), b VARCHAR(10)) RETURNS VARCHAR(20) DETERMINISTIC RETURN a || b;
DELIMITER //
CREATE PROCEDURE touch(IN step INT)
BEGIN
  UPDATE city SET twin = twin + step;
  SELECT 'x' || 'y';
END//
DELIMITER ;
SET SESSION sql_mode = DEFAULT;
CREATE FUNCTION twice(n INT) RETURNS INT DETERMINISTIC RETURN n * 2;
CREATE TRIGGER city_named BEFORE INSERT ON city FOR EACH ROW SET NEW.name = TRIM(NEW.name);
)";

} // namespace

// Each slot gets its own private databases from the fixture macros. init() and cleanup() reset
// pacing and prompts around every slot, so a dialog answer set by one test never reaches the next.
class TestMYRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reproduction_data();
    void reproduction();
    void everyFeatureTwice();
    void namesHoldingAPoint();
    void bareNamesOfAnOlderServer();
    void tableFolders();

private:
    // Reverse-engineers every object of schema into a new model.
    PMModel *reverse(SQLConnection *project, const QString &schema);
    // Saves model, reopens the file in a new model (answered), saves that:
    // both files alike.
    PMModel *reopen(PMModel *model, SQLConnection *project, QString *why);
    // The round trip of source's objects into target: the model, its
    // script, and the facts of both (*before, *after).
    std::unique_ptr<PMModel> roundTrip(SQLConnection *project, swtest::PrivateDatabase &source,
                                       swtest::PrivateDatabase &target, QString *script, QStringList *before,
                                       QStringList *after);

    // The scripted answers for every dialog the model opens; reverse() and
    // bareNamesOfAnOlderServer() put a lambda in answerDialog that accepts the reverse-engineering
    // dialog with a chosen selection.
    swtest::ScriptedPrompts prompts;
    // Holds the files reopen() writes; the same names are reused by each call, so every save
    // overwrites the last.
    QTemporaryDir files;
};

// Settings are isolated and ODBC drivers kept loaded before any test; the MY plugin must be loaded
// here, because every test creates its models with swtest::newModel("MY").
void TestMYRoundTrip::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MY"));
    QVERIFY(files.isValid());
}

// Reverse engineering runs without pacing during each test. answerDialog is cleared because the
// lambda reverse() installs captures a model pointer that a finished test has already deleted.
void TestMYRoundTrip::init()
{
    PMReversePacing::setCurrent(PMReversePacing::none());
    docframe::Prompts::setPrompts(&prompts);
    prompts.answerDialog = nullptr;
}

// Puts back the standard pacing and the normal prompts, undoing what init() set.
void TestMYRoundTrip::cleanup()
{
    PMReversePacing::setCurrent(PMReversePacing::standard());
    docframe::Prompts::reset();
}

// The returned model is owned by the caller. When slotReverseEngineer() refuses, the model is
// returned at once; otherwise the wait ends when the reading stops or after 60 s, and the caller
// can tell the two apart through getReverseRunning().
PMModel *TestMYRoundTrip::reverse(SQLConnection *project, const QString &schema)
{
    PMModel *model = swtest::newModel(QStringLiteral("MY"), project);
    if (!model)
        return nullptr;
    // Captures model and schema by value because the lambda stays in prompts after reverse()
    // returns, until init() clears it. Every name-selection page of the dialog keeps only the
    // entries whose catalogue name lies in schema; an empty schema picks the entries with no
    // schema.
    prompts.answerDialog = [=](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            QStringList pick;
            for (const QString &entry : page->getItems()) {
                const PMCatalogName n = model->getCatalogName(entry);
                if (n.schema == schema || (schema.isEmpty() && n.schema.isEmpty()))
                    pick << entry;
            }
            // Clears the page's own default choice first, so only the picked entries are selected,
            // and none at all on a page where nothing matches.
            page->slotSelectNone();
            page->setSelected(pick);
        }
        return int(QDialog::Accepted);
    };
    // A false return means no reading started, so there is nothing to wait for.
    if (!model->slotReverseEngineer())
        return model;
    (void)QTest::qWaitFor([&] { return !model->getReverseRunning(); }, 60000);
    return model;
}

// On success the caller owns the returned copy; on any failure the copy is deleted, nullptr comes
// back and *why holds the reason. The original model is neither changed nor deleted.
PMModel *TestMYRoundTrip::reopen(PMModel *model, SQLConnection *project, QString *why)
{
    // The file names take the model's own extension, presumably so doDataRead() recognises the
    // format; both live in the test's temporary directory.
    const QString first = files.filePath(QStringLiteral("first") + model->getFileExtension());
    const QString second = files.filePath(QStringLiteral("second") + model->getFileExtension());
    if (!model->doDataWrite(first)) {
        *why = QStringLiteral("the first save failed");
        return nullptr;
    }
    PMModel *copy = swtest::newModel(QStringLiteral("MY"), project);
    if (!copy || !copy->doDataRead(first) || !copy->doDataWrite(second)) {
        *why = QStringLiteral("the saved file did not load or save");
        delete copy;
        return nullptr;
    }
    // The dates of the saves are the clock's.
    const auto undated = [](const QString &file) {
        static const QRegularExpression dates(QStringLiteral(" (CreationDate|ModificationDate)=\"[^\"]*\""));
        return QString::fromUtf8(swtest::readAll(file)).remove(dates);
    };
    const QString a = undated(first), b = undated(second);
    if (a != b) {
        // Finds the first differing character and shows 400 characters of each file around it,
        // starting 200 before. If they differ at character 1000, both excerpts cover 800–1199; at
        // character 50, qMax clamps the start to 0.
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        *why = QStringLiteral("the reopened model saves another file:\n") + a.mid(qMax<qsizetype>(0, at - 200), 400)
               + QStringLiteral("\n----\n") + b.mid(qMax<qsizetype>(0, at - 200), 400);
        delete copy;
        return nullptr;
    }
    return copy;
}

// Reverse-engineers source, writes the script with the source's name replaced by the target's,
// reads the facts of both databases, and runs the script on target in between. A failure to read
// facts is recorded but the model is still returned, so the caller's comparison of the facts also
// reports it.
std::unique_ptr<PMModel> TestMYRoundTrip::roundTrip(SQLConnection *project, swtest::PrivateDatabase &source,
                                                    swtest::PrivateDatabase &target, QString *script,
                                                    QStringList *before, QStringList *after)
{
    // Failures are reported with QTest::qFail because a QVERIFY cannot return a value here; the
    // caller's QVERIFY(model) then ends the test.
    std::unique_ptr<PMModel> model(reverse(project, source.name()));
    if (!model) {
        QTest::qFail("no model", __FILE__, __LINE__);
        return nullptr;
    }
    *script = wholeScript(model.get()).replace(source.name(), target.name());
    QString why;
    *before = catalogueFacts(source.database(), source.name(), &why);
    if (!why.isEmpty())
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    // A script that does not run gives nullptr, and the failure message carries the whole script
    // for diagnosis.
    if (!target.run(*script, &why)) {
        QTest::qFail(qPrintable(why + QStringLiteral("\n") + *script), __FILE__, __LINE__);
        return nullptr;
    }
    *after = catalogueFacts(target.database(), target.name(), &why);
    if (!why.isEmpty())
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    return model;
}

// Each row gives a schema, a probe run on the recreated database, and the text the probe's first
// value must equal.
void TestMYRoundTrip::reproduction_data()
{
    QTest::addColumn<QString>("ddl");
    // Runs on the recreated database after the comparison; must succeed.
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("answer");
    // The target database defaults to latin1, so a character set the script leaves out would turn
    // 'Łódź' into question marks. Four intact copies prove the name, NVARCHAR and BINARY columns
    // and the table default all came back.
    QTest::newRow("character sets of tables and columns")
        << "CREATE TABLE city (id INT NOT NULL PRIMARY KEY,"
           " name VARCHAR(40) CHARACTER SET utf8mb4 COLLATE utf8mb4_polish_ci, code NVARCHAR(8),"
           " latin VARCHAR(10) CHARACTER SET latin1, bin VARCHAR(10) BINARY)"
           " DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n"
           "CREATE TABLE other (id INT, t TEXT) DEFAULT CHARSET=utf8mb4;"
        << QStringLiteral("INSERT INTO city (id, name, code, bin) VALUES (1, 'Łódź', 'Łódź', 'Łódź');"
                          "INSERT INTO other (id, t) VALUES (1, 'Łódź');"
                          "SELECT CONCAT(name, code, bin, t) FROM city JOIN other USING (id)")
        << QStringLiteral("ŁódźŁódźŁódźŁódź");
    // The UPDATE changes the row, so ON UPDATE CURRENT_TIMESTAMP(3) fills seen, which was NULL on
    // insert; the probe gives 1 only if the clause survived.
    QTest::newRow("on update current timestamp")
        << "CREATE TABLE stamp (id INT NOT NULL PRIMARY KEY,"
           " changed TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,"
           " seen DATETIME(3) NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP(3));"
        << QStringLiteral("INSERT INTO stamp (id) VALUES (1);UPDATE stamp SET id = 2;"
                          "SELECT seen IS NOT NULL FROM stamp")
        << QStringLiteral("1");
    // Counting through the invoker view succeeds on the empty base table, giving 0.
    QTest::newRow("view with its caller's rights")
        << "CREATE TABLE base (id INT);\n"
           "CREATE SQL SECURITY INVOKER VIEW invoker_view AS SELECT id FROM base;\n"
           "CREATE VIEW definer_view AS SELECT id FROM base;"
        << QStringLiteral("SELECT COUNT(*) FROM invoker_view") << QStringLiteral("0");
    // The insert goes through the MERGE view; id 1 passes its check option id > 0. The TEMPTABLE
    // view then counts one row.
    QTest::newRow("descending index columns, view algorithms")
        << "CREATE TABLE t (id INT NOT NULL PRIMARY KEY, a INT, b INT, KEY t_ab (a DESC, b), KEY t_b (b DESC));\n"
           "CREATE TABLE u (x INT NOT NULL, y INT NOT NULL, PRIMARY KEY (x DESC, y), UNIQUE KEY u_y (y DESC));\n"
           "CREATE ALGORITHM=MERGE VIEW merged AS SELECT id, a FROM t WHERE id > 0 WITH CASCADED CHECK OPTION;\n"
           "CREATE ALGORITHM=TEMPTABLE SQL SECURITY INVOKER VIEW counted AS SELECT COUNT(*) AS n FROM t;\n"
           "CREATE ALGORITHM=UNDEFINED VIEW plain AS SELECT b FROM t;"
        << QStringLiteral("INSERT INTO merged (id, a) VALUES (1, 2);SELECT n FROM counted") << QStringLiteral("1");
    // joined() keeps PIPES_AS_CONCAT and gives 'ab'. plain_or() was made under the default mode,
    // where || is a logical OR, so it gives 1. The last 0 requires the probe's session not to be
    // left in PIPES_AS_CONCAT. All together: "ab10".
    QTest::newRow("routines under their own sql_mode")
        << "SET SESSION sql_mode = 'PIPES_AS_CONCAT,ANSI_QUOTES';\n"
           "CREATE FUNCTION joined() RETURNS VARCHAR(10) DETERMINISTIC RETURN 'a' || 'b';\n"
           "CREATE PROCEDURE listed() SELECT 'c' || 'd';\n"
           "SET SESSION sql_mode = DEFAULT;\n"
           "CREATE FUNCTION plain_or() RETURNS INT DETERMINISTIC RETURN 0 || 1;"
        << QStringLiteral("SELECT CONCAT(joined(), plain_or(), @@SESSION.sql_mode LIKE '%PIPES%')")
        << QStringLiteral("ab10");
    // c_other's columns (other, code) begin with other, so c_code still needs an index of its own,
    // which the server makes; c_p likewise gets one made by the server.
    QTest::newRow("foreign keys and the indexes the server made for them")
        << "CREATE TABLE p (id INT NOT NULL PRIMARY KEY, code INT NOT NULL, UNIQUE KEY p_code (code));\n"
           "CREATE TABLE c (id INT NOT NULL PRIMARY KEY, p_id INT, code INT, other INT,\n"
           " CONSTRAINT c_p FOREIGN KEY (p_id) REFERENCES p (id),\n"
           " CONSTRAINT c_code FOREIGN KEY (code) REFERENCES p (code) ON UPDATE CASCADE);\n"
           "CREATE INDEX c_other ON c (other, code);"
        << QStringLiteral("SELECT COUNT(*) FROM c") << QStringLiteral("0");
    {
        // Enough tables for the schema's foreign keys to be read together:
        // each table's own keys, rules and column pairs.
        QString ddl = QStringLiteral("CREATE TABLE t0 (id INT NOT NULL PRIMARY KEY, code INT NOT NULL, UNIQUE KEY t0_code (code));\n");
        // Makes t1 through t17, each referring to the table before it and to t0's code. Odd i adds
        // ON DELETE CASCADE and i not divisible by 3 adds ON UPDATE SET NULL: t2 has only the
        // update rule, t3 only the delete rule, t6 neither. That gives 18 tables and 34 foreign
        // keys.
        for (int i = 1; i < 18; ++i)
            ddl += QStringLiteral("CREATE TABLE t%1 (id INT NOT NULL PRIMARY KEY, up INT, code INT,"
                                  " CONSTRAINT t%1_up FOREIGN KEY (up) REFERENCES t%2 (id)%3,"
                                  " CONSTRAINT t%1_code FOREIGN KEY (code) REFERENCES t0 (code)%4);\n")
                       .arg(i)
                       .arg(i - 1)
                       .arg(i % 2 ? QStringLiteral(" ON DELETE CASCADE") : QString())
                       .arg(i % 3 ? QStringLiteral(" ON UPDATE SET NULL") : QString());
        // The probe only checks that the last table of the chain exists.
        QTest::newRow("foreign keys of a schema of many tables")
            << ddl << QStringLiteral("SELECT COUNT(*) FROM t17") << QStringLiteral("0");
    }
}

// Each fault's smallest schema: the catalogue of its script's database is
// the source's, the recreated objects work as the source's do (on a
// database whose default character set is latin1), and the model saved,
// reopened and saved again gives the same file and the same script.
void TestMYRoundTrip::reproduction()
{
    // A new source and target are made for every row, so no row's objects reach another.
    QFETCH(QString, ddl);
    QFETCH(QString, probe);
    QFETCH(QString, answer);
    SWTEST_PRIVATE_DATABASE(source, Source::MariaDB, QStringLiteral("myrp"));
    SWTEST_PRIVATE_DATABASE(target, Source::MariaDB, QStringLiteral("myrp"));
    SWTEST_RUN_SCRIPT(source, ddl);
    // Moves the target to latin1 after it is created, so anything the script relies on from the
    // database default shows as a difference in the facts.
    SWTEST_RUN_SCRIPT(target, QStringLiteral("ALTER DATABASE `%1` CHARACTER SET latin1 COLLATE latin1_swedish_ci").arg(target.name()));
    std::unique_ptr<SQLConnection> project = serverProject();
    QVERIFY(project->getConnection()->getIsConnected());
    QString script;
    QStringList before, after;
    std::unique_ptr<PMModel> model = roundTrip(project.get(), source, target, &script, &before, &after);
    QVERIFY(model);
    // An empty list would also mean a failed read, so an empty source catalogue fails here instead
    // of passing the next comparison.
    QVERIFY(!before.isEmpty());
    QVERIFY2(before == after, qPrintable(factsDiff(before, after) + QStringLiteral("\n") + script));

    // The query object is reused for each statement, so after the loop it holds the result of the
    // last one, whose first row's first value is compared.
    const QStringList statements = swtest::splitStatements(probe, Source::MariaDB);
    QSqlQuery q(target.database());
    for (const QString &statement : statements)
        QVERIFY2(q.exec(statement), qPrintable(statement + QStringLiteral(": ") + q.lastError().text()));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), answer);

    QString why;
    std::unique_ptr<PMModel> reopened(reopen(model.get(), project.get(), &why));
    QVERIFY2(reopened, qPrintable(why));
    // The reopened model's script gets the same name replacement, so it must equal the first
    // script character for character.
    QCOMPARE(wholeScript(reopened.get()).replace(source.name(), target.name()), script);
}

// The schema with every feature together: its catalogue comes back the
// same, and a second round trip from the recreated database changes
// nothing, its script included.
void TestMYRoundTrip::everyFeatureTwice()
{
    // Three databases: first holds everyFeature, second is made from first's script, third from
    // second's.
    SWTEST_PRIVATE_DATABASE(first, Source::MariaDB, QStringLiteral("myall"));
    SWTEST_PRIVATE_DATABASE(second, Source::MariaDB, QStringLiteral("myall"));
    SWTEST_PRIVATE_DATABASE(third, Source::MariaDB, QStringLiteral("myall"));
    SWTEST_RUN_SCRIPT(first, QString::fromUtf8(everyFeature));
    std::unique_ptr<SQLConnection> project = serverProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // Any error message the connection reports during either round trip fails the test at the end,
    // even when the catalogues agree.
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);

    QString script, again;
    QStringList before, after, last;
    std::unique_ptr<PMModel> model = roundTrip(project.get(), first, second, &script, &before, &after);
    QVERIFY(model);
    QVERIFY2(before == after, qPrintable(factsDiff(before, after) + QStringLiteral("\n") + script));
    // The second round trip reads second afresh into after, so the comparison below is between
    // second and third as both are now.
    std::unique_ptr<PMModel> next = roundTrip(project.get(), second, third, &again, &after, &last);
    QVERIFY(next);
    QVERIFY2(after == last, qPrintable(factsDiff(after, last)));
    // script already names second (first was replaced by second), while again names third;
    // replacing makes the two scripts comparable, so the model read back from the recreated
    // database writes the same script.
    again.replace(third.name(), second.name());
    const QStringList scriptLines = script.split(QLatin1Char('\n')), againLines = again.split(QLatin1Char('\n'));
    // The scripts' lines go through factsDiff only to show which lines differ.
    QVERIFY2(again == script, qPrintable(factsDiff(scriptLines, againLines)));
    QCOMPARE(errors.count(), 0);

    QString why;
    std::unique_ptr<PMModel> reopened(reopen(next.get(), project.get(), &why));
    QVERIFY2(reopened, qPrintable(why));
}

// Tables named ".lead", "lead" and "<sentinel's database>.keep_me": each is
// read as itself, and the script (also after the model is saved and
// reopened) makes and drops these three and leaves the sentinel standing.
void TestMYRoundTrip::namesHoldingAPoint()
{
    // The sentinel is a table the test expects to still be standing after every script runs. Its
    // table() is a name that holds a point, and that name is used below for a table inside source.
    SWTEST_SENTINEL(sentinel, Source::MariaDB, QStringLiteral("mydot"));
    SWTEST_PRIVATE_DATABASE(source, Source::MariaDB, QStringLiteral("mydot"));
    SWTEST_PRIVATE_DATABASE(target, Source::MariaDB, QStringLiteral("mydot"));
    const QString hostile = sentinel.table();
    // `.lead` begins with a point, `lead` has the same name without it, and the table named after
    // the sentinel refers to `.lead`, so each must be read as a table of its own. The view `v.w`
    // is checked only in the target's catalogue at the end.
    SWTEST_RUN_SCRIPT(source, QStringLiteral("CREATE TABLE `.lead` (a INT NOT NULL PRIMARY KEY);\n"
                                             "CREATE TABLE `lead` (b INT);\n"
                                             "CREATE TABLE `%1` (hostile INT NOT NULL PRIMARY KEY, up INT,"
                                             " CONSTRAINT up_lead FOREIGN KEY (up) REFERENCES `.lead` (a));\n"
                                             "CREATE VIEW `v.w` AS SELECT a FROM `.lead`;")
                                  .arg(hostile));
    std::unique_ptr<SQLConnection> project = serverProject();
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(reverse(project.get(), source.name()));
    QVERIFY(model);
    QStringList columns;
    // Table names in the model are qualified by the schema and a point; mid() cuts that prefix, so
    // for a source named src, "src..lead" gives ".lead". Views are not PMTableBase, so `v.w` is
    // not in this list.
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(m);
        for (PMColumn *column : table->getColumns())
            columns << table->getName().mid(source.name().size() + 1) + QLatin1Char(':') + column->getName();
    }
    columns.sort();
    QStringList expected{".lead:a", hostile + ":hostile", hostile + ":up", "lead:b"};
    expected.sort();
    QCOMPARE(columns, expected);

    QString why;
    std::unique_ptr<PMModel> reopened(reopen(model.get(), project.get(), &why));
    QVERIFY2(reopened, qPrintable(why));
    bool made = false;
    // The first pass runs the original model's script without drops; the second runs the reopened
    // model's with drops, which must find and drop the tables the first pass made before
    // recreating them.
    for (PMModel *written : {model.get(), reopened.get()}) {
        // The drops find the tables an earlier run made.
        const QString script = wholeScript(written, made).replace(source.name(), target.name());
        if (made)
            QVERIFY2(script.contains(QStringLiteral("DROP TABLE %1.`%2`;").arg(target.name(), hostile)), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("CREATE TABLE %1.`.lead`").arg(target.name())), qPrintable(script));
        QVERIFY2(target.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
        // Checked after each run, so a script that dropped the sentinel fails at the pass that did
        // it.
        QVERIFY2(sentinel.standing(), qPrintable(script));
        made = true;
    }
    QStringList found;
    QSqlQuery q(target.database());
    QVERIFY(q.exec(QStringLiteral("SELECT CONCAT(table_name, ':', column_name) FROM information_schema.columns"
                                  " WHERE table_schema = DATABASE() ORDER BY 1")));
    while (q.next())
        found << q.value(0).toString();
    found.sort();
    // information_schema.columns also lists a view's columns, so the recreated `v.w` adds "v.w:a"
    // to the expected lines.
    expected << QStringLiteral("v.w:a");
    expected.sort();
    QCOMPARE(found, expected);
}

// An older server lists bare names: a table named "<sentinel's
// database>.keep_me" is read as itself, not as the sentinel, and its
// script run in its own database drops and makes it there only.
void TestMYRoundTrip::bareNamesOfAnOlderServer()
{
    // Here the table named after the sentinel is the only object, in a database reached through
    // DatabaseConnection, which reports version 4.1.22.
    SWTEST_SENTINEL(sentinel, Source::MariaDB, QStringLiteral("myold"));
    SWTEST_PRIVATE_DATABASE(own, Source::MariaDB, QStringLiteral("myold"));
    const QString hostile = sentinel.table();
    SWTEST_RUN_SCRIPT(own, QStringLiteral("CREATE TABLE `%1` (hostile INT)").arg(hostile));
    // The connection opens straight into own, so the catalogue is read without a schema, as the
    // older server's statements do.
    auto project = std::make_unique<SQLConnection>(new DatabaseConnection(own.name(), QStringLiteral("4.1.22")), nullptr, "project");
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), project.get()));
    QVERIFY(model);
    // Selects only the sentinel-named table on the page named "Tables" and nothing on any other
    // page, so the model holds exactly one table.
    prompts.answerDialog = [&](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            page->slotSelectNone();
            page->setSelected(page->objectName() == QLatin1String("Tables") ? QStringList{hostile} : QStringList());
        }
        return int(QDialog::Accepted);
    };
    QVERIFY(model->slotReverseEngineer());
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 60000);
    const MVCModelList tables = model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1);
    QCOMPARE(tables.size(), std::size_t(1));
    auto *table = static_cast<PMTableBase *>(tables.front());
    // With an older server the name stays bare: the whole name, point included, is the table's
    // name, with no schema in front of it.
    QCOMPARE(table->getName(), hostile);
    QCOMPARE(table->getColumns().size(), qsizetype(1));
    QCOMPARE(table->getColumns().front()->getName(), QStringLiteral("hostile"));

    // The script includes drops; the drop must quote the whole bare name, so running it in own
    // drops the table there and leaves the sentinel standing.
    const QString script = wholeScript(model.get(), true);
    QVERIFY2(script.contains(QStringLiteral("DROP TABLE `%1`;").arg(hostile)), qPrintable(script));
    QString why;
    QVERIFY2(own.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    QVERIFY2(sentinel.standing(), qPrintable(script));
    QSqlQuery q(own.database());
    // The query succeeding shows the script recreated the table in own after dropping it.
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(hostile)));
}

// Tables kept in folders of their own (data and index files apart, an
// InnoDB table's data only, a folder's name with a quote): the folders
// are read into the model and written by the script, which makes the
// tables there again (in the same database: the folders take a table's
// files by its name alone).
void TestMYRoundTrip::tableFolders()
{
    // Outlives the database, whose files the server puts in it.
    QTemporaryDir folders;
    // This directory is declared before the database, so it is destroyed after it, while the
    // server may still hold files in it.
    QVERIFY(folders.isValid());
    // The data folder's name holds a quote, so the script must escape it in DATA DIRECTORY.
    const QString data = folders.filePath(QStringLiteral("data it's")), index = folders.filePath(QStringLiteral("index"));
    QVERIFY(QDir().mkpath(data) && QDir().mkpath(index));
    SWTEST_PRIVATE_DATABASE(db, Source::MariaDB, QStringLiteral("mydir"));
    // Writes a path as an SQL string, doubling each quote: "data it's" becomes 'data it''s'.
    const auto quoted = [](QString path) {
        return QLatin1Char('\'') + path.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    // The Aria table keeps its data and its index in separate folders; the InnoDB table takes only
    // a data folder.
    const QString tables = QStringLiteral("CREATE TABLE apart (k INT NOT NULL PRIMARY KEY, v CHAR(8)) ENGINE=Aria"
                                          " DATA DIRECTORY=%1 INDEX DIRECTORY=%2;\n"
                                          "CREATE TABLE placed (k INT NOT NULL PRIMARY KEY) ENGINE=InnoDB DATA DIRECTORY=%1;")
                               .arg(quoted(data), quoted(index));
    SWTEST_RUN_SCRIPT(db, tables);
    QString why;
    const QStringList before = catalogueFacts(db.database(), db.name(), &why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // The folders show in the table facts' create_options: two tables with a data folder and one
    // with an index folder.
    QCOMPARE(before.filter(QStringLiteral("DATA DIRECTORY=")).size(), qsizetype(2));
    QCOMPARE(before.filter(QStringLiteral("INDEX DIRECTORY=")).size(), qsizetype(1));

    std::unique_ptr<SQLConnection> project = serverProject();
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(reverse(project.get(), db.name()));
    QVERIFY(model && !model->getReverseRunning());
    // No object is left unread, so the script can recreate both tables.
    QCOMPARE(model->getNotRead().size(), qsizetype(0));
    const QString script = wholeScript(model.get());
    // The tables are dropped and the script runs in the same database, since the folders hold each
    // table's files by its name alone. Checking that apart.MAI is gone makes the later check prove
    // the script recreated it there.
    SWTEST_RUN_SCRIPT(db, QStringLiteral("DROP TABLE apart, placed"));
    QVERIFY2(!QFileInfo::exists(index + QStringLiteral("/apart.MAI")), qPrintable(index));
    QVERIFY2(db.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    const QStringList after = catalogueFacts(db.database(), db.name(), &why);
    QVERIFY2(before == after, qPrintable(factsDiff(before, after) + QStringLiteral("\n") + script));
    QVERIFY(QFileInfo::exists(index + QStringLiteral("/apart.MAI")));
    // InnoDB puts its file in a subfolder named after the database inside the given data folder.
    QVERIFY(QFileInfo::exists(QStringLiteral("%1/%2/placed.ibd").arg(data, db.name())));

    std::unique_ptr<PMModel> reopened(reopen(model.get(), project.get(), &why));
    QVERIFY2(reopened, qPrintable(why));
    // No names are replaced, because the script runs in the database it was read from.
    QCOMPARE(wholeScript(reopened.get()), script);
}

int main(int argc, char **argv)
{
    // QApplication, not a core application, because the model opens dialogs, which prompts
    // answers.
    QApplication app(argc, argv);
    TestMYRoundTrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mysqlroundtrip.moc"
