// Reverse engineering of MariaDB databases into MySQL models: the bound
// value probe of the catalogue runner, every catalogue statement once, a
// fixture database (table options, composite and multi-column foreign
// keys, full-text and prefix indexes, ENUM and SET values with quotes,
// defaults of each kind, comments with quotes and backslashes, views,
// routines, triggers, non-ASCII names) read through the real driver into a
// fresh model, the same database through the older servers' statements
// (a connection that reports version 4), the round trip of the model's
// whole script through a fresh database, and failures reported.
#include "CatalogConnections.h"
#include "DialectKit.h"
#include "DocTestKit.h"
#include "ScriptedSqlDriver.h"
#include "ServerScript.h"

#include "../MYCatalog.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMCreateSelect.h"
#include "PMNameSelect.h"
#include "PMPropModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseThreads.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>

using swtest::Source;

namespace {

// A connection to one database of the MariaDB server (the driver misreads
// USE, so the data source string names it), reporting the given version:
// "4.1" makes the readers take the older servers' statements.
class DatabaseConnection : public swtest::OdbcConnection
{
public:
    // Builds the data source string by appending ";Database=<database>" to the MariaDB data
    // source, so the session opens in that database; user and password come from the same source.
    DatabaseConnection(const QString &database, const QString &version)
        : swtest::OdbcConnection(QStringLiteral("%1;Database=%2").arg(swtest::dsn(Source::MariaDB), database),
                                 swtest::user(Source::MariaDB), swtest::password(Source::MariaDB), QStringLiteral("MariaDB"))
    {
        // Assigned after the base constructor has run, so this value replaces whatever it left
        // there and is the version the readers see; olderServer passes "4.1.22" and expects
        // getMajorRDBMSVersion() to give 4.
        rdbmsVersion = version;
    }
};

// A connection on the scripted driver, open, reporting a MariaDB server.
class ScriptedConnection : public swtest::ScriptedConnection
{
public:
    // The default "10.11.19-MariaDB" is a current server, so the readers take the
    // information_schema statements; failures and wrongShapes use it, while serverWithoutChecks
    // passes "8.0.36" and oldestIndexForm "3.23.58".
    explicit ScriptedConnection(const QString &version = QStringLiteral("10.11.19-MariaDB"))
        : swtest::ScriptedConnection(QStringLiteral("MariaDB"))
    {
        // Set after the base constructor, as in DatabaseConnection, so the scripted readers branch
        // on this string.
        rdbmsVersion = version;
    }
};

// Reaches the model's foreign-key reader outside a run.
struct ReferencesAccess : PMModel {
    using PMModel::doLoadReferences;
};

// Makes a project connection over a new QTConnection with the MariaDB data source, user and
// password but no database attribute, and connects it. The result of slotConnect is not returned,
// so every caller checks getIsConnected() before going on.
std::unique_ptr<SQLConnection> reverseProject()
{
    // The last argument names the connection "project"; the scripted tests use the workspace
    // container instead of a project.
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setDSN(swtest::dsn(Source::MariaDB));
    p->setUID(swtest::user(Source::MariaDB));
    p->setPWD(swtest::password(Source::MariaDB));
    p->slotConnect(nullptr);
    return p;
}

// Calls a getter by name through the meta-object system, so it reaches getters that are invokable
// but not declared in the headers used here. When the call fails, QTest::qFail records a failure
// named after the getter and the empty string is returned; the caller carries on with it.
QString text(QObject *object, const char *getter)
{
    QString value;
    // Q_RETURN_ARG must match the getter's return type exactly, so a getter returning anything but
    // QString fails here rather than converting.
    if (!QMetaObject::invokeMethod(object, getter, Q_RETURN_ARG(QString, value)))
        QTest::qFail(getter, __FILE__, __LINE__);
    return value;
}

// The bool counterpart of text(): false both when the getter answers false and when it cannot be
// called, the latter also recorded as a test failure.
bool flag(QObject *object, const char *getter)
{
    bool value = false;
    if (!QMetaObject::invokeMethod(object, getter, Q_RETURN_ARG(bool, value)))
        QTest::qFail(getter, __FILE__, __LINE__);
    return value;
}

// Calls the table's getOption(QString) with the attribute name, for example "Type" or "PackKeys";
// an option the table does not hold comes back empty, which reverseOutline treats as absent.
QString option(QObject *table, const char *attribute)
{
    QString value;
    // The attribute is converted from Latin-1 because every name passed in is a plain ASCII
    // literal.
    if (!QMetaObject::invokeMethod(table, "getOption", Q_RETURN_ARG(QString, value), Q_ARG(QString, QString::fromLatin1(attribute))))
        QTest::qFail(attribute, __FILE__, __LINE__);
    return value;
}

// The fixture: every table option the model reads (and a row, whose status
// figures are no options), keys of each kind, a composite foreign key and
// two to one parent, referential actions, a self reference, full-text
// and prefix indexes, ENUM and SET with quotes, defaults of each kind,
// quotes and backslashes in comments, non-ASCII names, two views, a
// procedure, a function and a trigger.
const char reverseFixture[] = R"(
CREATE TABLE parent (
  a INT NOT NULL,
  b INT NOT NULL,
  code VARCHAR(10) NOT NULL,
  label VARCHAR(40) DEFAULT 'O''Brien',
  body TEXT,
  PRIMARY KEY (a, b),
  CONSTRAINT parent_code UNIQUE (code)
) ENGINE=InnoDB ROW_FORMAT=DYNAMIC COMMENT='it''s a \\ parent';
CREATE FULLTEXT INDEX parent_body ON parent (body);
CREATE INDEX parent_label ON parent (label(5), code);
INSERT INTO parent (a, b, code) VALUES (1, 1, 'one');
CREATE TABLE child (
  id INT NOT NULL AUTO_INCREMENT,
  x INT,
  y INT,
  x2 INT,
  y2 INT,
  up INT,
  kind ENUM('a','it''s','x'',''y') NOT NULL DEFAULT 'a',
  tags SET('p','q''r'),
  made TIMESTAMP(3) NULL DEFAULT CURRENT_TIMESTAMP(3),
  price DECIMAL(10,2) DEFAULT 1.50,
  note VARCHAR(20) DEFAULT NULL,
  path VARCHAR(20) DEFAULT 'c:\\dir',
  n INT UNSIGNED ZEROFILL,
  PRIMARY KEY (id),
  CONSTRAINT child_first FOREIGN KEY (x, y) REFERENCES parent (a, b) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT child_second FOREIGN KEY (x2, y2) REFERENCES parent (a, b),
  CONSTRAINT child_up FOREIGN KEY (up) REFERENCES child (id) ON DELETE SET NULL
) ENGINE=InnoDB AUTO_INCREMENT=7 COMMENT='child';
CREATE TABLE `größe` (
  `maß` INT NOT NULL,
  owner INT,
  PRIMARY KEY (`maß`),
  CONSTRAINT `größe_child` FOREIGN KEY (owner) REFERENCES child (id)
) ENGINE=InnoDB COMMENT='naïve';
CREATE TABLE opts (
  k INT NOT NULL,
  v CHAR(8)
) ENGINE=MyISAM CHECKSUM=1 PACK_KEYS=1 DELAY_KEY_WRITE=1 MAX_ROWS=100 MIN_ROWS=5 AVG_ROW_LENGTH=50 ROW_FORMAT=FIXED;
CREATE VIEW parent_view AS SELECT a, b, label FROM parent WHERE a > 0 WITH CASCADED CHECK OPTION;
CREATE VIEW plain_view AS SELECT id FROM child;
DELIMITER //
CREATE PROCEDURE bump(IN step INT)
BEGIN
  UPDATE child SET x = x + step;
  SELECT step;
END//
DELIMITER ;
CREATE FUNCTION twice(n INT) RETURNS INT DETERMINISTIC RETURN n * 2;
CREATE TRIGGER child_touch BEFORE INSERT ON child FOR EACH ROW SET NEW.note = 'new';
)";

// The fixture's four tables; reverse() uses them to pick entries offered without a schema, and
// everyStatement accepts them as answers of tableNamesCompat. Views and routines are not listed.
const QStringList fixtureTables{"parent", "child", "größe", "opts"};

// One outline line for a key: its kind, its name, each column pair with the number of PMColumn
// models the pair uses, " on its index" when the key uses any PMIndex, and the referential rules
// that are set. For child_first the pair x→a uses both columns, giving "x=a/2"; a primary key pair
// uses only its own column, giving "id/1".
QString reverseOutlineKey(PMKey *key)
{
    QStringList pairs;
    // Only the key's PMRefExpression children are read, in the order the key holds them, so the
    // pairs appear in key order.
    for (MVCModel *p : key->getModels(QString(), QString(), QStringLiteral("PMRefExpression"), 0)) {
        auto *pair = static_cast<PMRefExpression *>(p);
        int linked = 0;
        // Counting linked columns shows whether the reader tied each pair to real column models
        // rather than leaving bare names: 0 would mean no column was found.
        for (MVCModel *used : pair->getUsesList())
            linked += used->inherits("PMColumn") ? 1 : 0;
        // A foreign pair shows child=parent; any other key shows only its own column.
        pairs << (key->getForeign() ? pair->getChildColumn() + QLatin1Char('=') + pair->getParentColumn()
                                    : pair->getChildColumn())
                     + QStringLiteral("/%1").arg(linked);
    }
    // Any number of indexes above zero prints the same suffix; the older servers' keys in
    // olderServer and oldestIndexForm use none and print no suffix.
    int indexes = 0;
    for (MVCModel *used : key->getUsesList())
        indexes += used->inherits("PMIndex") ? 1 : 0;
    // The tests are ordered so a primary key is never reported as unique even if both flags are
    // set, and a foreign key likewise.
    const QString kind = key->getPrimary() ? QStringLiteral("primary")
                         : key->getForeign() ? QStringLiteral("foreign")
                         : key->getUnique()  ? QStringLiteral("unique")
                                             : QStringLiteral("other");
    // Empty rules are left out entirely, so olderServer's generic foreign keys show no " on
    // delete" part while the current reader's show RESTRICT even where the fixture named no
    // action.
    QString rules;
    if (!key->getOnDelete().isEmpty())
        rules += QStringLiteral(" on delete ") + key->getOnDelete();
    if (!key->getOnUpdate().isEmpty())
        rules += QStringLiteral(" on update ") + key->getOnUpdate();
    // The two leading spaces put key lines under their table like columns and indexes.
    return QStringLiteral("  %1 %2 (%3)%4%5").arg(kind, key->getName(), pairs.join(QStringLiteral(", ")),
                                                   indexes ? QStringLiteral(" on its index") : QString(), rules);
}

// Everything the readers set, one line each, the schema written as "$".
QStringList reverseOutline(PMModel *model, const QString &schema)
{
    // Lines come in a fixed sequence: each table with its columns, indexes and keys, then
    // references, views, procedures, functions and triggers, so QCOMPARE also checks the order in
    // which the model holds each kind.
    QStringList lines;
    // Every occurrence of the schema name becomes "$", also inside view and routine text, so
    // outlines of two databases with different names compare equal; roundTrip and
    // scriptIntoAnotherDatabase depend on this.
    const auto plain = [&](QString s) { return s.replace(schema, QStringLiteral("$")); };
    // Depth -1 searches the whole model tree; the tables come in the model's order, which the
    // expected lists give as child, größe, opts, parent.
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *t = static_cast<PMTableBase *>(m);
        QStringList options;
        // The options are listed in this fixed order and an empty one is skipped; option() runs
        // twice for each non-empty option, which only repeats the same read.
        for (const char *o : {"Type", "AutoInc", "AvgRowLength", "Checksum", "MaxRows", "MinRows", "PackKeys",
                              "Password", "DelayKeyWrite", "RowFormat"})
            if (!option(t, o).isEmpty())
                options << QStringLiteral("%1=%2").arg(QLatin1String(o), option(t, o));
        // The comment goes between brackets, so an empty one shows as "[]"; with no options the
        // line ends in a space.
        lines << QStringLiteral("table %1 [%2] %3").arg(plain(t->getName()), t->getComment(), options.join(QLatin1Char(' ')));
        for (PMColumn *c : t->getColumns()) {
            QStringList flags;
            // f + 3 skips the "get" prefix, so "getZeroFill" prints as "ZeroFill".
            for (const char *f : {"getUnsigned", "getZeroFill", "getBinary", "getAutoInc"})
                if (flag(c, f))
                    flags << QLatin1String(f + 3);
            if (c->getMandatory())
                flags << QStringLiteral("NotNull");
            if (c->getPrimaryKey())
                flags << QStringLiteral("Key");
            // The default is printed as the model stores it: "NULL" for a nullable column without
            // one, empty for a NOT NULL column, and quoted literals with quotes and backslashes
            // doubled, as in 'O''Brien'. With no flags the line ends in a space after the default.
            lines << QStringLiteral("  column %1 %2%3 default=%4 %5")
                         .arg(c->getName(), c->getDataTypeWithArgs(),
                              c->getValues().isEmpty() ? QString() : QStringLiteral(" {") + c->getValues().join(QStringLiteral("|")) + QLatin1Char('}'),
                              c->getDefault(), flags.join(QLatin1Char(' ')));
        }
        for (PMIndex *i : t->getIndexes()) {
            QStringList columns;
            // Each index column shows its prefix length when it has one, as label(5) for
            // parent_label; getLength is reached through text() because it is only invokable.
            for (MVCModel *ic : i->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
                const QString length = text(ic, "getLength");
                columns << ic->getName() + (length.isEmpty() ? QString() : QLatin1Char('(') + length + QLatin1Char(')'));
            }
            // " unique" and " fulltext" are printed independently, so a unique full-text index
            // would show both.
            lines << QStringLiteral("  index %1%2%3 (%4)")
                         .arg(i->getName(), i->getUnique() ? QStringLiteral(" unique") : QString(),
                              flag(i, "getFullText") ? QStringLiteral(" fulltext") : QString(), columns.join(QStringLiteral(", ")));
        }
        // Keys come after all indexes of the table, matching the expected blocks.
        for (PMKey *k : t->getKeys())
            lines << reverseOutlineKey(k);
    }
    // A reference whose child or parent table object is missing prints an empty name there rather
    // than failing.
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto *r = static_cast<PMReference *>(m);
        lines << QStringLiteral("reference %1 %2 -> %3")
                     .arg(r->getName(), r->getChildTableObject() ? plain(r->getChildTableObject()->getName()) : QString(),
                          r->getParentTableObject() ? plain(r->getParentTableObject()->getName()) : QString());
    }
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMView"), -1)) {
        auto *v = static_cast<PMView *>(m);
        // The view text is simplified (runs of white space become one space) so the server's line
        // layout does not matter; an empty check option prints "check=:".
        lines << QStringLiteral("view %1 check=%2: %3").arg(plain(v->getName()), text(v, "getCheckOption"),
                                                            plain(v->getDef()).simplified());
    }
    // kind + 2 drops the "PM" prefix, so the lines start with "Procedure", "Function" or
    // "Trigger".
    for (const char *kind : {"PMProcedure", "PMFunction", "PMTrigger"})
        for (MVCModel *m : model->getModels(QString(), QString(), QLatin1String(kind), -1)) {
            auto *code = static_cast<PMStoredCode *>(m);
            QString line = QStringLiteral("%1 %2: %3").arg(QLatin1String(kind + 2), plain(code->getName()),
                                                          plain(code->getDef()).simplified());
            // The definer's host is the test machine's.
            static const QRegularExpression definer(QStringLiteral("DEFINER=`[^`]*`@`[^`]*` "));
            // The create text is appended only for classes that declare getCreateText(); the
            // fixture's trigger line carries no such part. The definer clause is removed before
            // comparing.
            if (code->metaObject()->indexOfMethod("getCreateText()") >= 0)
                line += QStringLiteral(" | ") + plain(text(code, "getCreateText")).simplified().remove(definer);
            lines << line;
        }
    return lines;
}

} // namespace

// The test object; QTest runs the private slots below in declaration order, calling init() before
// and cleanup() after each one.
class TestMYReverse : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests.
    void initTestCase();
    void init();
    void cleanup();
    void boundValues_data();
    void boundValues();
    void everyStatement_data();
    void everyStatement();
    void fixture();
    void selectionOfOwnDatabase();
    void olderServer();
    void roundTrip();
    void scriptIntoAnotherDatabase();
    void primaryAndUniqueNamedAlike();
    void notReadReported();
    void serverWithoutChecks();
    void failures_data();
    void failures();
    void wrongShapes_data();
    void wrongShapes();
    void malformedNames_data();
    void malformedNames();
    void oldestIndexForm_data();
    void oldestIndexForm();

private:
    // Reverse-engineers the fixture's objects of schema into a new model of
    // the project.
    // The run's Reverse page lines ("WARNING text") go to lines.
    PMModel *reverse(SQLConnection *project, const QString &schema, bool tablesOnly = false,
                     QStringList *lines = nullptr);

    // Models of the scripted tests are created in this container instead of a project, since those
    // tests need no real server.
    MVCContainer workspace{nullptr};
    // Scripted answers to the dialogs the model opens; init() installs it for each test and tests
    // set answerDialog to choose what the dialog returns.
    swtest::ScriptedPrompts prompts;
};

// Settings are isolated and the ODBC drivers kept loaded before the MY plugin is loaded, so every
// test works on a fresh settings store and can create MY models.
void TestMYReverse::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    // The macro is given the factory variable and the plugin name "MY";
    // swtest::newModel(QStringLiteral("MY"), …) relies on this having run.
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MY"));
}

// Reverse runs use no pacing during tests, and the prompts are installed anew each time.
void TestMYReverse::init()
{
    PMReversePacing::setCurrent(PMReversePacing::none());
    docframe::Prompts::setPrompts(&prompts);
    // Cleared so a dialog answer set by the previous test cannot answer this test's dialogs.
    prompts.answerDialog = nullptr;
}

// Restores standard pacing and the default prompts, so nothing of the test's setup outlives it.
void TestMYReverse::cleanup()
{
    PMReversePacing::setCurrent(PMReversePacing::standard());
    docframe::Prompts::reset();
}

// Returns nullptr only when no model could be made; when the run does not start
// (slotReverseEngineer false) or has not finished after 60 seconds the model is still returned,
// and callers check getReverseRunning() themselves. The caller owns the model.
PMModel *TestMYReverse::reverse(SQLConnection *project, const QString &schema, bool tablesOnly, QStringList *lines)
{
    PMModel *model = swtest::newModel(QStringLiteral("MY"), project);
    if (!model)
        return nullptr;
    // The lambda's context is the model, so the connection goes away with the model; lines must
    // outlive the model's run.
    if (lines)
        QObject::connect(model, &PMModel::signalMessageReverse, model,
                         [lines](const QString &category, const QString &text) { *lines << category + QLatin1Char(' ') + text; });
    // Captured by copy, so schema, tablesOnly and the model pointer stay valid whenever the dialog
    // opens during the run.
    prompts.answerDialog = [=](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            QStringList pick;
            // With tablesOnly every page but the one named "Tables" keeps an empty pick and reads
            // nothing.
            if (!tablesOnly || page->objectName() == QLatin1String("Tables"))
                for (const QString &entry : page->getItems()) {
                    // An entry is picked when its schema is the given one, or when it has no
                    // schema and names a fixture table, as older servers offer bare names.
                    const PMCatalogName n = model->getCatalogName(entry);
                    if (n.schema == schema || (n.schema.isEmpty() && fixtureTables.contains(n.name)))
                        pick << entry;
                }
            // Clearing first matters because pages may tick entries by default; setSelected then
            // ticks only the picked ones.
            page->slotSelectNone();
            page->setSelected(pick);
        }
        // Accepting starts the run with exactly these selections.
        return int(QDialog::Accepted);
    };
    // If the run did not start there is nothing to wait for.
    if (!model->slotReverseEngineer())
        return model;
    (void)QTest::qWaitFor([&] { return !model->getReverseRunning(); }, 60000);
    return model;
}

// Bound texts reach the server as they are: no trailing NUL, UTF-8 intact.
void TestMYReverse::boundValues_data()
{
    // Each row binds value to "SELECT HEX(?)" and expects hex: "x" gives 78, "ß" gives its two
    // UTF-8 bytes C39F, and the empty string gives an empty answer; a trailing NUL would add 00.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("hex");
    QTest::newRow("x") << QStringLiteral("x") << QStringLiteral("78");
    QTest::newRow("non-ASCII") << QStringLiteral("ß") << QStringLiteral("C39F");
    // hex is a null QString here and boundValues compares it as "".
    QTest::newRow("empty") << QStringLiteral("") << QString();
}

void TestMYReverse::boundValues()
{
    QFETCH(QString, value);
    QFETCH(QString, hex);
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // A statement of its own built the way the catalogue's are, a key and a text, so it goes
    // through the same binding path.
    static const PMCatalogStatement probe{"probe", "SELECT HEX(?)"};
    PMCatalogQuery q(project->getConnection());
    QVERIFY2(q.run(&probe, {value}), qPrintable(q.message()));
    QVERIFY(q.next());
    // Only the first column of the first row is read.
    QCOMPARE(q.text(0), hex.isNull() ? QStringLiteral("") : hex);
}

void TestMYReverse::everyStatement_data()
{
    // One row for each catalogue statement, named by its key and carrying its index into the
    // array.
    QTest::addColumn<int>("row");
    std::size_t count = 0;
    // statements() returns the array and writes its length into count.
    const PMCatalogStatement *rows = mycatalog::statements(&count);
    for (std::size_t i = 0; i < count; ++i)
        QTest::newRow(rows[i].key) << int(i);
}

// Each statement prepares and runs on the fixture: parameters are the
// fixture's schema and one of its names, "%1" its quoted name.
void TestMYReverse::everyStatement()
{
    // The index taken back from the data row selects the same statement everyStatement_data named
    // the row after.
    QFETCH(int, row);
    std::size_t count = 0;
    const PMCatalogStatement *statement = mycatalog::statements(&count) + row;
    // A private database named with the prefix "myst"; the macro's name own is used for its name
    // and to run the fixture.
    SWTEST_PRIVATE_DATABASE(own, Source::MariaDB, QStringLiteral("myst"));
    const QString key = QLatin1String(statement->key);
    // What the model holds nothing for: a table with a check, partitioned;
    // a sequence of the database.
    const bool lossy = key == QLatin1String("checks") || key == QLatin1String("partitions");
    const bool unheld = key == QLatin1String("notRead");
    QString why;
    QVERIFY2(own.run(QString::fromUtf8(reverseFixture)
                         + (lossy ? QStringLiteral("CREATE TABLE lossy (id INT PRIMARY KEY, v INT CHECK (v > 0))"
                                                   " PARTITION BY HASH (id) PARTITIONS 2;\n")
                                  : QString())
                         + (unheld ? QStringLiteral("CREATE SEQUENCE apart;\n") : QString()),
                     &why),
             qPrintable(why));
    // The object each statement is run against: the database itself for notRead, lossy for checks
    // and partitions, and otherwise by the key's start; a key starting with "trigger" gets
    // child_touch, any unmatched key the table child.
    const QString name = unheld                                    ? own.name()
                         : lossy                                   ? QStringLiteral("lossy")
                         : key.startsWith(QLatin1String("view"))  ? QStringLiteral("parent_view")
                         : key.startsWith(QLatin1String("function")) ? QStringLiteral("twice")
                         : key.startsWith(QLatin1String("procedure")) ? QStringLiteral("bump")
                         : key.startsWith(QLatin1String("trigger")) ? QStringLiteral("child_touch")
                                                                    : QStringLiteral("child");
    // A current version string, so the connection is treated as a current server.
    DatabaseConnection connection(own.name(), QStringLiteral("10.11.19-MariaDB"));
    QVERIFY(connection.getIsConnected());
    PMCatalogQuery q(&connection);
    const QString body = QString::fromUtf8(statement->text);
    bool ran = false;
    // Statements with "%1" take a quoted name rather than bound values; tableStatusCompat takes a
    // string literal such as 'child', the others a backquoted `db`.`child`.
    if (body.contains(QLatin1String("%1"))) {
        const QString quoted = key == QLatin1String("tableStatusCompat")
                                   ? QStringLiteral("'%1'").arg(name)
                                   : QStringLiteral("`%1`.`%2`").arg(own.name(), name);
        // Keys ending in "Create" go through the Prepared form, all others through Direct.
        ran = q.runQuoted(statement, {quoted}, key.endsWith(QLatin1String("Create")) ? PMCatalogQuery::Prepared
                                                                                     : PMCatalogQuery::Direct);
    } else {
        // The statements of a database bind its name at every placeholder.
        const bool ofDatabase = unheld || key == QLatin1String("routineGrants");
        // The bound values follow the number of "?" marks: a database statement binds the database
        // name at each one, two marks bind database and object, one binds the database, none binds
        // nothing.
        QVariantList values;
        if (ofDatabase)
            values = QVariantList(body.count(QLatin1Char('?')), own.name());
        else if (body.count(QLatin1Char('?')) == 2)
            values << own.name() << name;
        else if (body.count(QLatin1Char('?')) == 1)
            values << own.name(); // a whole schema's
        ran = q.run(statement, values);
    }
    // The query's message shows the server's reason when the statement fails.
    QVERIFY2(ran, qPrintable(q.message()));
    // The statements about one object find it; the lists find the fixture.
    // The routines' privileges need a user of their own (notReadReported).
    bool found = key == QLatin1String("routineGrants");
    // A key not ending in "Names" is satisfied by any row; a "Names" list needs a row naming the
    // database or the object, or for tableNamesCompat a bare fixture table. A statement that
    // answers no rows fails the check.
    while (q.next() && !found)
        found = q.text(0) == own.name() || q.text(0) == name || !key.endsWith(QLatin1String("Names"))
                || (key == QLatin1String("tableNamesCompat") && fixtureTables.contains(q.text(0)));
    QVERIFY(found);
}

// The fixture through the real driver: exactly its objects.
// The selection dialog offers nothing of the server's own databases and
// ticks the objects of the connection's current database (the data
// source's), not those of another one.
void TestMYReverse::selectionOfOwnDatabase()
{
    // The prefix "mysel" names this test's private database.
    SWTEST_PRIVATE_DATABASE(own, Source::MariaDB, QStringLiteral("mysel"));
    QString why;
    QVERIFY2(own.run(QString::fromUtf8(reverseFixture), &why), qPrintable(why));
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // The connection's database is the data source's own.
    QString current;
    {
        // The query object lives in its own block so it is gone before the model uses the
        // connection.
        QSqlQuery database(project->getConnection()->getSqlDatabase(true, QString()));
        QVERIFY2(database.exec(QStringLiteral("SELECT DATABASE()")) && database.next(), qPrintable(database.lastError().text()));
        current = database.value(0).toString();
    }
    // An empty answer would mean the data source names no database, and the comparison below would
    // then test nothing.
    QVERIFY(!current.isEmpty());
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), project.get()));
    QVERIFY(model);
    QStringList offered, ticked, ours;
    // Records everything every page offers and ticks, then rejects, so nothing is read and
    // slotReverseEngineer returns false.
    prompts.answerDialog = [&](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            offered << page->getItems();
            ticked << page->getSelected();
        }
        return int(QDialog::Rejected);
    };
    QVERIFY(!model->slotReverseEngineer());
    // No offered entry may belong to a system schema, compared without case; the entries of the
    // connection's current database are collected in offer order.
    for (const QString &name : std::as_const(offered)) {
        const QString schema = model->getCatalogName(name).schema;
        for (const char *system : {"information_schema", "mysql", "performance_schema", "sys"})
            QVERIFY2(schema.compare(QLatin1String(system), Qt::CaseInsensitive) != 0, qPrintable(name));
        if (schema == current)
            ours << name;
    }
    // The private database made by this test must be among the offered entries, though none of its
    // objects are ticked unless it is the current one.
    QVERIFY(std::any_of(offered.cbegin(), offered.cend(),
                        [&](const QString &name) { return model->getCatalogName(name).schema == own.name(); }));
    // QCOMPARE also checks order: the ticked list must be exactly the current database's entries,
    // in the order offered.
    QCOMPARE(ticked, ours);
}

void TestMYReverse::fixture()
{
    // The prefix "myrev" names this test's private database.
    SWTEST_PRIVATE_DATABASE(own, Source::MariaDB, QStringLiteral("myrev"));
    QString why;
    QVERIFY2(own.run(QString::fromUtf8(reverseFixture), &why), qPrintable(why));
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // Any error message the connection emits during the run counts; the fixture must read without
    // one.
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    std::unique_ptr<PMModel> model(reverse(project.get(), own.name()));
    QVERIFY(model);
    QVERIFY(!model->getReverseRunning());
    QCOMPARE(errors.count(), 0);
    // The whole fixture as the current reader sees it: INT shows as INT(11) and INT UNSIGNED as
    // INT(10), primary keys and their indexes are named <table>_pk, foreign keys get indexes of
    // their own names, a foreign key without actions reads RESTRICT both ways, and the row
    // inserted into parent adds no option.
    const QStringList expected{
        "table $.child [child] Type=InnoDB AutoInc=7",
        "  column id INT(11) default= AutoInc NotNull Key",
        "  column x INT(11) default=NULL ",
        "  column y INT(11) default=NULL ",
        "  column x2 INT(11) default=NULL ",
        "  column y2 INT(11) default=NULL ",
        "  column up INT(11) default=NULL ",
        "  column kind ENUM {a|it's|x','y} default='a' NotNull",
        "  column tags SET {p|q'r} default=NULL ",
        "  column made TIMESTAMP(3) default=current_timestamp(3) ",
        "  column price DECIMAL(10,2) default=1.50 ",
        "  column note VARCHAR(20) default=NULL ",
        "  column path VARCHAR(20) default='c:\\\\dir' ",
        "  column n INT(10) default=NULL Unsigned ZeroFill",
        "  index child_pk unique (id)",
        "  index child_first (x, y)",
        "  index child_second (x2, y2)",
        "  index child_up (up)",
        "  primary child_pk (id/1) on its index",
        "  foreign child_first (x=a/2, y=b/2) on its index on delete CASCADE on update CASCADE",
        "  foreign child_second (x2=a/2, y2=b/2) on its index on delete RESTRICT on update RESTRICT",
        "  foreign child_up (up=id/2) on its index on delete SET NULL on update RESTRICT",
        "table $.größe [naïve] Type=InnoDB",
        "  column maß INT(11) default= NotNull Key",
        "  column owner INT(11) default=NULL ",
        "  index größe_pk unique (maß)",
        "  index größe_child (owner)",
        "  primary größe_pk (maß/1) on its index",
        "  foreign größe_child (owner=id/2) on its index on delete RESTRICT on update RESTRICT",
        "table $.opts [] Type=MyISAM AvgRowLength=50 Checksum=1 MaxRows=100 MinRows=5 PackKeys=1 DelayKeyWrite=1 RowFormat=FIXED",
        "  column k INT(11) default= NotNull",
        "  column v CHAR(8) default=NULL ",
        "table $.parent [it's a \\ parent] Type=InnoDB RowFormat=DYNAMIC",
        "  column a INT(11) default= NotNull Key",
        "  column b INT(11) default= NotNull Key",
        "  column code VARCHAR(10) default= NotNull",
        "  column label VARCHAR(40) default='O''Brien' ",
        "  column body TEXT default=NULL ",
        "  index parent_pk unique (a, b)",
        "  index parent_body fulltext (body)",
        "  index parent_code unique (code)",
        "  index parent_label (label(5), code)",
        "  primary parent_pk (a/1, b/1) on its index",
        "  unique parent_code (code/1) on its index",
        "reference child_first $.child -> $.parent",
        "reference child_second $.child -> $.parent",
        "reference child_up $.child -> $.child",
        "reference größe_child $.größe -> $.child",
        "view $.parent_view check=CASCADED: select `$`.`parent`.`a` AS `a`, `$`.`parent`.`b` AS `b`, `$`.`parent`.`label` "
        "AS `label` from `$`.`parent` where `$`.`parent`.`a` > 0",
        "view $.plain_view check=: select `$`.`child`.`id` AS `id` from `$`.`child`",
        "Procedure $.bump: BEGIN UPDATE child SET x = x + step; SELECT step; END | CREATE PROCEDURE `bump`(IN step INT) "
        "BEGIN UPDATE child SET x = x + step; SELECT step; END",
        "Function $.twice: RETURN n * 2 | CREATE FUNCTION `twice`(n INT) RETURNS int(11) DETERMINISTIC RETURN n * 2",
        "Trigger $.child_touch: BEFORE INSERT on $.child FOR EACH ROW SET NEW.note = 'new'",
    };
    // The actual outline is printed in full on a mismatch, since QCOMPARE on lists shows only the
    // first differing line.
    const QStringList actual = reverseOutline(model.get(), own.name());
    if (actual != expected)
        qWarning("%s", qPrintable(actual.join(QLatin1Char('\n'))));
    QCOMPARE(actual, expected);
}

// A server that reports version 4: SHOW TABLES, SHOW TABLE STATUS, SHOW
// COLUMNS and SHOW INDEX in the connection's database, bare table names,
// primary keys from the columns, the generic foreign keys.
void TestMYReverse::olderServer()
{
    // The prefix "myold" names this test's private database.
    SWTEST_PRIVATE_DATABASE(own, Source::MariaDB, QStringLiteral("myold"));
    QString why;
    // a_b and axb are added because "_" matches any one character in LIKE: a status pattern for
    // a_b that did not escape it would also match axb.
    QVERIFY2(own.run(QString::fromUtf8(reverseFixture) + QStringLiteral("CREATE TABLE a_b (p INT);\nCREATE TABLE axb (q INT);\n"), &why),
             qPrintable(why));
    // Connects straight to the private database and reports version 4.1.22, so the model takes the
    // SHOW statements that work in the connection's database.
    auto project = std::make_unique<SQLConnection>(new DatabaseConnection(own.name(), QStringLiteral("4.1.22")), nullptr, "project");
    QTConnection *connection = project->getConnection();
    QVERIFY(connection->getIsConnected());
    QCOMPARE(connection->getMajorRDBMSVersion(), 4);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), project.get()));
    QVERIFY(model);
    // The answer is checked in name order and includes both views.
    QStringList tables = model->getTableNames(connection);
    // SHOW TABLES lists the views too (servers before version 5 had none).
    QCOMPARE(tables, QStringList({"a_b", "axb", "child", "größe", "opts", "parent", "parent_view", "plain_view"}));
    // Views and axb are left out; only a_b's status must be read, and the outline below shows it
    // with its single column.
    tables = QStringList{"a_b", "child", "größe", "opts", "parent"};
    // Only the Tables page gets picks; every other page is cleared.
    prompts.answerDialog = [&](QDialog *dialog) {
        for (PMNameSelect *page : dialog->findChildren<PMNameSelect *>()) {
            page->slotSelectNone();
            page->setSelected(page->objectName() == QLatin1String("Tables") ? tables : QStringList());
        }
        return int(QDialog::Accepted);
    };
    QVERIFY(model->slotReverseEngineer());
    // Waits up to 60 seconds, failing the test if the run is still going.
    QTRY_VERIFY_WITH_TIMEOUT(!model->getReverseRunning(), 60000);
    // The generic reader's foreign keys come in no fixed order: each run of
    // foreign keys and of references is sorted.
    QStringList actual = reverseOutline(model.get(), own.name());
    // Each maximal run of consecutive lines starting with the prefix is sorted in place; for a
    // line that does not match, end equals i and the sort does nothing. After a run, i lands on
    // the first line past it, which does not match, so the loop's ++i skips nothing that needed
    // sorting.
    for (const QString &prefix : {QStringLiteral("  foreign "), QStringLiteral("reference ")})
        for (qsizetype i = 0; i < actual.size(); ++i) {
            qsizetype end = i;
            while (end < actual.size() && actual.at(end).startsWith(prefix))
                ++end;
            std::sort(actual.begin() + i, actual.begin() + end);
            i = end;
        }
    // Through the older statements table names are bare, nullable columns show an empty default
    // instead of NULL, keys carry no rules and no index, and parent's full-text index comes last.
    const QStringList expected{
        "table a_b [] Type=InnoDB",
        "  column p INT(11) default= ",
        "table child [child] Type=InnoDB AutoInc=7",
        "  column id INT(11) default= AutoInc NotNull Key",
        "  column x INT(11) default= ",
        "  column y INT(11) default= ",
        "  column x2 INT(11) default= ",
        "  column y2 INT(11) default= ",
        "  column up INT(11) default= ",
        "  column kind ENUM {a|it's|x','y} default='a' NotNull",
        "  column tags SET {p|q'r} default= ",
        "  column made TIMESTAMP(3) default=current_timestamp(3) ",
        "  column price DECIMAL(10,2) default=1.50 ",
        "  column note VARCHAR(20) default= ",
        "  column path VARCHAR(20) default='c:\\\\dir' ",
        "  column n INT(10) default= Unsigned ZeroFill",
        "  index child_pk unique (id)",
        "  index child_first (x, y)",
        "  index child_second (x2, y2)",
        "  index child_up (up)",
        "  primary child_pk (id/1)",
        "  foreign child_first (x=a/2, y=b/2)",
        "  foreign child_second (x2=a/2, y2=b/2)",
        "  foreign child_up (up=id/2)",
        "table größe [naïve] Type=InnoDB",
        "  column maß INT(11) default= NotNull Key",
        "  column owner INT(11) default= ",
        "  index größe_pk unique (maß)",
        "  index größe_child (owner)",
        "  primary größe_pk (maß/1)",
        "  foreign größe_child (owner=id/2)",
        "table opts [] Type=MyISAM AvgRowLength=50 Checksum=1 MaxRows=100 MinRows=5 PackKeys=1 DelayKeyWrite=1 RowFormat=FIXED",
        "  column k INT(11) default= NotNull",
        "  column v CHAR(8) default= ",
        "table parent [it's a \\ parent] Type=InnoDB RowFormat=DYNAMIC",
        "  column a INT(11) default= NotNull Key",
        "  column b INT(11) default= NotNull Key",
        "  column code VARCHAR(10) default= NotNull",
        "  column label VARCHAR(40) default='O''Brien' ",
        "  column body TEXT default= ",
        "  index parent_pk unique (a, b)",
        "  index parent_code unique (code)",
        "  index parent_label (label(5), code)",
        // SHOW INDEX's Index_type (column 9 is Null).
        "  index parent_body fulltext (body)",
        "  primary parent_pk (a/1, b/1)",
        "reference child_first child -> parent",
        "reference child_second child -> parent",
        "reference child_up child -> child",
        "reference größe_child größe -> child",
    };
    if (actual != expected)
        qWarning("%s", qPrintable(actual.join(QLatin1Char('\n'))));
    QCOMPARE(actual, expected);
    // Views and stored code are read from information_schema whatever the
    // version.
    QVERIFY(model->getViewNames(connection).contains(own.name() + QStringLiteral(".parent_view")));
}

// The model's whole create script into a fresh database gives an equal
// model when reverse-engineered again. The script runs while another
// database is the default: every object names its own.
void TestMYReverse::roundTrip()
{
    // The prefix "myrt" names the private databases of this test.
    SWTEST_PRIVATE_DATABASE(first, Source::MariaDB, QStringLiteral("myrt"));
    QString why;
    QVERIFY2(first.run(QString::fromUtf8(reverseFixture), &why), qPrintable(why));
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(reverse(project.get(), first.name()));
    QVERIFY(model);
    const QStringList before = reverseOutline(model.get(), first.name());
    // More than 40 lines shows the fixture was actually read before anything is compared.
    QVERIFY(before.size() > 40);

    // The script as read: qualified names, counters and definers kept.
    QVERIFY(model->getCreateOption() & PMModel::NamesWithoutSchema);
    // Both options are turned off, so the script names every object with its database and keeps
    // definers and counters.
    model->setCreateOption(false, PMModel::NamesWithoutSchema | PMModel::NoDefinerNoCounters);
    // getCreateOption() returns a reference, so WholeScript is set on the model for the script
    // below and removed again right after.
    model->getCreateOption() |= PMModel::WholeScript;
    QString script = model->getSQLHeader() + model->getSQLCreate(false);
    model->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    // second receives the objects and elsewhere is the default database the script runs in.
    SWTEST_PRIVATE_DATABASE(second, Source::MariaDB, QStringLiteral("myrt"));
    SWTEST_PRIVATE_DATABASE(elsewhere, Source::MariaDB, QStringLiteral("myrt"));
    // Renaming the first database to the second throughout the script redirects every qualified
    // name.
    script.replace(first.name(), second.name());
    QVERIFY2(elsewhere.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    // Counting routines and tables in the default database proves no object fell into it; 0 means
    // each statement named the second database.
    QSqlQuery stray(elsewhere.database());
    QVERIFY(stray.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = DATABASE())"
                                      " + (SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE())")));
    QVERIFY(stray.next());
    QCOMPARE(stray.value(0).toInt(), 0);

    // Compared with "$" in place of each database's name, the two outlines must match line for
    // line.
    std::unique_ptr<PMModel> again(reverse(project.get(), second.name()));
    QVERIFY(again);
    const QStringList after = reverseOutline(again.get(), second.name());
    if (after != before)
        qWarning("%s\n----\n%s", qPrintable(before.join(QLatin1Char('\n'))), qPrintable(after.join(QLatin1Char('\n'))));
    QCOMPARE(after, before);
}

// A model read from one database builds a copy in another by the create
// dialog as it comes (its drops switched off, as for any new database): a
// model reverse-engineered writes names without the source database and
// no DEFINER clauses or AUTO_INCREMENT counters, so the script runs in the
// database it is run in, and the copy reads back as the source, counters
// apart.
void TestMYReverse::scriptIntoAnotherDatabase()
{
    // The prefix "mycp" names the private databases of this test.
    SWTEST_PRIVATE_DATABASE(first, Source::MariaDB, QStringLiteral("mycp"));
    QString why;
    QVERIFY2(first.run(QString::fromUtf8(reverseFixture), &why), qPrintable(why));
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    std::unique_ptr<PMModel> model(reverse(project.get(), first.name()));
    QVERIFY(model);
    // Counters are blanked in both outlines because the script carries none, so the copy's
    // AUTO_INCREMENT starts afresh.
    const QRegularExpression counter(QStringLiteral(" AutoInc=\\d+"));
    QStringList before = reverseOutline(model.get(), first.name());
    QVERIFY(before.size() > 40);
    // The first outline line is child's, whose counter the fixture set to 7.
    QVERIFY(before.first().contains(QLatin1String(" AutoInc=7")));

    bool defaults = false;
    // The answer accepts only a dialog with exactly one PMPropCreateDatabase page; defaults
    // becomes true only when both check boxes exist and are ticked. Every drop is switched off, so
    // nothing is dropped before creation.
    prompts.answerDialog = [&](QDialog *dialog) {
        const QList<PMPropCreateDatabase *> advanced = dialog->findChildren<PMPropCreateDatabase *>();
        if (advanced.size() != 1)
            return int(QDialog::Rejected);
        const QCheckBox *names = advanced.front()->getChoice(PMModel::NamesWithoutSchema);
        const QCheckBox *clauses = advanced.front()->getChoice(PMModel::NoDefinerNoCounters);
        defaults = names && clauses && names->isChecked() && clauses->isChecked();
        for (PMCreateSelect *page : dialog->findChildren<PMCreateSelect *>())
            page->doSelectDropNone();
        return int(QDialog::Accepted);
    };
    // getSQL opens the create dialog, which the answer above handles.
    const QString script = model->getSQL();
    QVERIFY(defaults);
    // The script must not name the source database, or it would create objects there.
    QVERIFY2(!script.isEmpty() && !script.contains(first.name()), qPrintable(script));
    QVERIFY2(!script.contains(QLatin1String("DEFINER")) && !script.contains(QLatin1String("AUTO_INCREMENT=")), qPrintable(script));

    SWTEST_PRIVATE_DATABASE(second, Source::MariaDB, QStringLiteral("mycp"));
    // Running in second, as the default database, creates every object there.
    QVERIFY2(second.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    std::unique_ptr<PMModel> copy(reverse(project.get(), second.name()));
    QVERIFY(copy);
    QStringList after = reverseOutline(copy.get(), second.name());
    before.replaceInStrings(counter, QStringLiteral(" AutoInc=n"));
    after.replaceInStrings(counter, QStringLiteral(" AutoInc=n"));
    if (after != before)
        qWarning("%s\n----\n%s", qPrintable(before.join(QLatin1Char('\n'))), qPrintable(after.join(QLatin1Char('\n'))));
    QCOMPARE(after, before);
    // The source is as it was: nothing was made or dropped there.
    QSqlQuery count(first.database());
    QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE()")));
    QVERIFY(count.next());
    // The source still holds its six objects: four tables and two views, which
    // information_schema.tables lists too.
    QCOMPARE(count.value(0).toInt(), 6);
}

// A unique key the server names <table>_pk (the name the reader gives the
// primary key) stays a key of its own: the primary key takes another name,
// and the model's script makes both again.
void TestMYReverse::primaryAndUniqueNamedAlike()
{
    // The prefix "mypk" names the private databases of this test.
    SWTEST_PRIVATE_DATABASE(first, Source::MariaDB, QStringLiteral("mypk"));
    QString why;
    // id is the primary key and code has a unique key already named t_pk, the name the reader
    // would give the primary key; t_pk2 is also taken.
    QVERIFY2(first.run(QStringLiteral("CREATE TABLE t (id INT NOT NULL PRIMARY KEY, code INT NOT NULL,"
                                      " CONSTRAINT t_pk UNIQUE (code), CONSTRAINT t_pk2 UNIQUE (id, code));"),
                       &why),
             qPrintable(why));
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    // Tables only, since the table has no views or routines to pick.
    std::unique_ptr<PMModel> model(reverse(project.get(), first.name(), true));
    QVERIFY(model);
    const QStringList outline = reverseOutline(model.get(), first.name());
    // With t_pk and t_pk2 taken, the primary key and its index come out as t_pk3, and both unique
    // keys keep their own names.
    for (const char *line : {"  index t_pk3 unique (id)", "  index t_pk unique (code)", "  index t_pk2 unique (id, code)",
                             "  primary t_pk3 (id/1) on its index", "  unique t_pk (code/1) on its index",
                             "  unique t_pk2 (id/1, code/1) on its index"})
        QVERIFY2(outline.contains(QLatin1String(line)), qPrintable(outline.join(QLatin1Char('\n'))));

    // The script as read: qualified names, counters and definers kept.
    QVERIFY(model->getCreateOption() & PMModel::NamesWithoutSchema);
    model->setCreateOption(false, PMModel::NamesWithoutSchema | PMModel::NoDefinerNoCounters);
    model->getCreateOption() |= PMModel::WholeScript;
    // The whole script with qualified names, then renamed into the second database as in
    // roundTrip.
    QString script = model->getSQLHeader() + model->getSQLCreate(false);
    SWTEST_PRIVATE_DATABASE(second, Source::MariaDB, QStringLiteral("mypk"));
    script.replace(first.name(), second.name());
    QVERIFY2(second.run(script, &why), qPrintable(why + QStringLiteral("\n") + script));
    QSqlQuery q(second.database());
    // The server names the primary index PRIMARY whatever the model calls it, so the check is
    // PRIMARY on id and the two unique indexes under their names.
    QVERIFY(q.exec(QStringLiteral("SELECT index_name, GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM"
                                  " information_schema.statistics WHERE table_schema = '%1' AND table_name = 't'"
                                  " GROUP BY index_name ORDER BY index_name").arg(second.name())));
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    QCOMPARE(indexes, QStringList({"PRIMARY id", "t_pk code", "t_pk2 id,code"}));
}

// What the model cannot hold (generated columns, checks, partitions,
// system versioning, sequences, events, privileges on the database, its
// tables, views, columns and routines) is read as far as it goes and
// reported: a WARNING each, the count in the run's last line, a "-- " line
// each in the script.
void TestMYReverse::notReadReported()
{
    // The prefix "mylost" names this test's private database.
    SWTEST_PRIVATE_DATABASE(own, Source::MariaDB, QStringLiteral("mylost"));
    // A user of the test's own, with a password of this run's, dropped (its
    // privileges with it) also when the test fails.
    const QString user = QStringLiteral("'%1_reader'@'localhost'").arg(own.name());
    // Declared after own, it is destroyed before own, so the reference is still valid when the
    // user is dropped; a failure of the DROP is ignored.
    struct DroppedUser {
        swtest::PrivateDatabase &own;
        QString user;
        ~DroppedUser()
        {
            QString why;
            own.run(QStringLiteral("DROP USER IF EXISTS %1").arg(user), &why);
        }
    } droppedUser{own, user};
    QString why;
    // One object for each kind the model cannot hold: a column check and a named check, a VIRTUAL
    // and a PERSISTENT generated column, range partitions, system versioning, a sequence and an
    // event. plain's timestamp default is expected to raise no note.
    QVERIFY2(own.run(QStringLiteral("CREATE TABLE t (id INT NOT NULL PRIMARY KEY, price INT CHECK (price > 0),"
                                    " twice INT AS (price * 2) VIRTUAL, kept INT AS (price + 1) PERSISTENT,"
                                    " CONSTRAINT t_small CHECK (price < 100));"
                                    "CREATE TABLE plain (id INT NOT NULL PRIMARY KEY, at TIMESTAMP NULL DEFAULT CURRENT_TIMESTAMP);"
                                    "CREATE TABLE parts (id INT NOT NULL PRIMARY KEY) PARTITION BY RANGE (id)"
                                    " (PARTITION p_low VALUES LESS THAN (10), PARTITION p_high VALUES LESS THAN MAXVALUE);"
                                    "CREATE TABLE hist (id INT NOT NULL PRIMARY KEY, v INT) WITH SYSTEM VERSIONING;"
                                    "CREATE SEQUENCE counter START WITH 5;"
                                    "CREATE EVENT sweep ON SCHEDULE EVERY 1 DAY DO DELETE FROM plain WHERE id < 0;"),
                     &why),
             qPrintable(why));
    // The password is a random 64-bit number written in base 36.
    QVERIFY2(own.run(QStringLiteral("CREATE USER %1 IDENTIFIED BY '%2'")
                         .arg(user, QString::number(QRandomGenerator::system()->generate64(), 36)),
                     &why),
             qPrintable(why));
    // Grants on the database, a table, columns of a table, a view with grant option, a procedure
    // with grant option and a function, each expected as one note.
    QVERIFY2(own.run(QStringLiteral("CREATE VIEW v AS SELECT id FROM plain;"
                                    "CREATE PROCEDURE put() SELECT 1;"
                                    "CREATE FUNCTION one() RETURNS INT DETERMINISTIC RETURN 1;"
                                    "GRANT SELECT, INSERT ON `%1`.* TO %2;"
                                    "GRANT SELECT, DELETE ON `%1`.t TO %2;"
                                    "GRANT SELECT (at), UPDATE (at) ON `%1`.plain TO %2;"
                                    "GRANT SELECT ON `%1`.v TO %2 WITH GRANT OPTION;"
                                    "GRANT EXECUTE, ALTER ROUTINE ON PROCEDURE `%1`.put TO %2 WITH GRANT OPTION;"
                                    "GRANT EXECUTE ON FUNCTION `%1`.one TO %2;")
                         .arg(own.name(), user),
                     &why),
             qPrintable(why));
    std::unique_ptr<SQLConnection> project = reverseProject();
    QVERIFY(project->getConnection()->getIsConnected());
    QSignalSpy errors(project->getConnection(), &QTConnection::errorMessage);
    QStringList lines;
    // Tables only with the run's messages collected; the database-wide notes still come even
    // though only the Tables page is picked.
    std::unique_ptr<PMModel> model(reverse(project.get(), own.name(), true, &lines));
    QVERIFY(model && !model->getReverseRunning());
    QCOMPARE(errors.count(), 0);
    const QString s = own.name();
    // Tables in name order, a table's columns before its checks; then
    // what the database holds besides its tables.
    QStringList expected{
        "system versioning $.hist is not read: the model has no system-versioned tables; read as a plain table"
        " without its history",
        "partitions $.parts is not read: the model has no partitions; read as one table without its 2 partitions"
        " (p_low, p_high)",
        "generated column $.t.twice is not read: the model has no generated columns (VIRTUAL GENERATED); read as a"
        " plain column",
        "generated column $.t.kept is not read: the model has no generated columns (STORED GENERATED); read as a"
        " plain column",
        "check $.t.price is not read: the model has no check constraints: CHECK (`price` > 0)",
        "check $.t.t_small is not read: the model has no check constraints: CHECK (`price` < 100)",
        "grant DELETE, SELECT ON $.t TO '$_reader'@'localhost' is not read: the model has no privileges",
        "grant INSERT, SELECT ON $.* TO '$_reader'@'localhost' is not read: the model has no privileges",
        "grant SELECT (at), UPDATE (at) ON $.plain TO '$_reader'@'localhost' is not read: the model has no privileges",
        "sequence $.counter is not read: the model has no kind for sequences",
        "event $.sweep is not read: the model has no kind for events",
        "grant SELECT ON $.v TO '$_reader'@'localhost' WITH GRANT OPTION is not read: the model has no privileges",
        "grant EXECUTE ON FUNCTION $.one TO '$_reader'@'localhost' is not read: the model has no privileges",
        "grant ALTER ROUTINE, EXECUTE ON PROCEDURE $.put TO '$_reader'@'localhost' WITH GRANT OPTION is not read:"
        " the model has no privileges",
    };
    // "$" stands for the database name, also inside the user name '$_reader'.
    for (QString &line : expected)
        line.replace(QLatin1Char('$'), s);
    QStringList noted;
    // Each note's line() is the text shown in the messages and the script.
    for (const PMModel::NotRead &note : model->getNotRead())
        noted << note.line();
    QCOMPARE(noted, expected);
    // Every note must also have reached the Reverse page as a WARNING line.
    for (const QString &line : std::as_const(expected))
        QVERIFY2(lines.contains(QStringLiteral("WARNING ") + line), qPrintable(lines.join(QLatin1Char('\n'))));
    // The last message counts the notes, here 14.
    QCOMPARE(lines.last(), QStringLiteral("WARNING Reverse engineer done: %1 objects not read (see the warnings).")
                               .arg(expected.size()));
    // The generated columns are there as plain ones.
    PMTableBase *t = nullptr;
    // Tables are found by their qualified name.
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1))
        if (m->getName() == s + QStringLiteral(".t"))
            t = static_cast<PMTableBase *>(m);
    QVERIFY(t);
    // Both generated columns are kept as plain columns rather than dropped.
    QVERIFY(t->getColumn(QStringLiteral("twice")) && t->getColumn(QStringLiteral("kept")));

    // With WholeScript set, each note appears in the script as a "-- " line ending in a newline.
    model->getCreateOption() |= PMModel::WholeScript;
    const QString script = model->getSQLHeader() + model->getSQLCreate(false);
    for (const QString &line : std::as_const(expected))
        QVERIFY2(script.contains(QStringLiteral("-- ") + line + QLatin1Char('\n')), qPrintable(script));
}

// A server without MariaDB's check table (or its table_name), a user who
// may not read the routines' privileges: the table loads, the database's
// notes are read, one note says the privileges are not (nothing is
// reported on the connection), the other notes stay.
void TestMYReverse::serverWithoutChecks()
{
    // The script answers the model's statements in turn; statements are matched by their text and
    // bound values.
    swtest::SqlScript script;
    // A server string without MariaDB, version 8.0.36.
    ScriptedConnection connection(QStringLiteral("8.0.36"));
    QVERIFY(connection.getIsConnected());
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    // Made in the workspace because no project database is involved.
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(model);
    // Looks up a catalogue statement's text by key, so the script matches exactly what the reader
    // sends.
    const auto statement = [](const char *key) { return QString::fromUtf8(mycatalog::statement(key)->text); };
    const QVariantList shopOrders{QStringLiteral("shop"), QStringLiteral("orders")};
    // Statements of one table bind schema and table, here shop and orders.
    script.expect(statement("tableStatus"), shopOrders,
                  {"engine", "row_format", "avg_row_length", "auto_increment", "create_options", "table_comment"},
                  {{QStringLiteral("InnoDB"), QStringLiteral("Dynamic"), 0, QVariant(), QString(), QString()}});
    const QStringList columnNames{"column_name", "column_type", "is_nullable", "column_key", "column_default", "extra"};
    // g's STORED GENERATED gives a note; at's DEFAULT_GENERATED is expected to give none, which
    // the four-note count below checks.
    script.expect(statement("columns"), shopOrders, columnNames,
                  {{QStringLiteral("id"), QStringLiteral("int"), QStringLiteral("NO"), QString(), QVariant(), QString()},
                   {QStringLiteral("at"), QStringLiteral("timestamp"), QStringLiteral("YES"), QString(),
                    QStringLiteral("CURRENT_TIMESTAMP"), QStringLiteral("DEFAULT_GENERATED")},
                   {QStringLiteral("g"), QStringLiteral("int"), QStringLiteral("YES"), QString(), QVariant(),
                    QStringLiteral("STORED GENERATED")}});
    // No indexes and no keys, so the table loads with columns only.
    script.expect(statement("indexes"), shopOrders,
                  {"table_name", "non_unique", "index_name", "seq_in_index", "column_name", "collation", "cardinality",
                   "sub_part", "packed", "nullable", "index_type"},
                  {});
    script.expect(statement("keys"), shopOrders, {"constraint_name", "column_name", "primary"}, {});
    // The check statement cannot be prepared; the load still succeeds and nothing is reported on
    // the connection.
    script.expectPrepareFailure(statement("checks"), QStringLiteral("Unknown column 'table_name'"));
    // Two partitions give one note naming both, "(p0, p1)".
    script.expect(statement("partitions"), shopOrders, {"partition_name"}, {{QStringLiteral("p0")}, {QStringLiteral("p1")}});
    const QString notRead = statement("notRead");
    // notRead binds "shop" at every "?", as in everyStatement, and answers one event row.
    script.expect(notRead, QVariantList(notRead.count(QLatin1Char('?')), QStringLiteral("shop")),
                  {"section", "kind", "name", "why"},
                  {{QStringLiteral("Trigger"), QStringLiteral("event"), QStringLiteral("shop.sweep"),
                    QStringLiteral("the model has no kind for events")}});
    // The routine grants fail with a permission error; its text must appear inside the fourth
    // note.
    const QString denied = QStringLiteral("SELECT command denied to user 'u'@'h' for table `mysql`.`procs_priv`");
    script.expectPrepareFailure(statement("routineGrants"), denied);
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    // Returns true even though the check statement failed.
    QVERIFY(table->doLoad(&connection, QStringLiteral("shop.orders")));
    // A table the model does not hold: no references to read, only the
    // database's notes.
    QVERIFY((model.get()->*(&ReferencesAccess::doLoadReferences))(&connection, {QStringLiteral("shop.lines")}));
    SWTEST_SCRIPT_DONE(script);
    // Neither the failed check statement nor the denied grants reach the connection's error
    // signal.
    QCOMPARE(errors.count(), 0);
    // The generated column g is among the three.
    QCOMPARE(table->getColumns().size(), qsizetype(3));
    QStringList noted;
    for (const PMModel::NotRead &note : model->getNotRead())
        noted << note.line();
    // Exactly four notes: generated column, partitions, event, then routine privileges.
    QCOMPARE(noted.size(), qsizetype(4));
    QCOMPARE(noted.first(3), (QStringList{"generated column shop.orders.g is not read: the model has no generated columns"
                                          " (STORED GENERATED); read as a plain column",
                                          "partitions shop.orders is not read: the model has no partitions; read as one"
                                          " table without its 2 partitions (p0, p1)",
                                          "event shop.sweep is not read: the model has no kind for events"}));
    QVERIFY2(noted.at(3).startsWith(QStringLiteral("routine privileges of shop is not read: mysql.procs_priv cannot be read: "))
                 && noted.at(3).contains(denied),
             qPrintable(noted.at(3)));
}

void TestMYReverse::failures_data()
{
    // Each row's number selects a case of the switch in failures().
    QTest::addColumn<int>("failing");
    QTest::newRow("foreign keys: prepare") << 0;
    QTest::newRow("foreign keys: execute") << 1;
    QTest::newRow("table names: prepare") << 2;
    QTest::newRow("table status: execute") << 3;
    QTest::newRow("creation text: prepare") << 4;
    QTest::newRow("columns after the status: execute") << 5;
}

// A failed statement is reported on the connection once and ends its
// reader with false (a name reader with an empty list); what was read
// before stays.
void TestMYReverse::failures()
{
    // Every case expects exactly one statement to fail and checks afterwards that nothing expected
    // was left unused.
    QFETCH(int, failing);
    swtest::SqlScript script;
    ScriptedConnection connection;
    QVERIFY(connection.getIsConnected());
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(model);
    // Confirms the model reads through the catalogue, which the scripted statements assume.
    QVERIFY(model->getReadsCatalogue());
    const auto statement = [](const char *key) { return QString::fromUtf8(mycatalog::statement(key)->text); };
    const QVariantList shopOrders{QStringLiteral("shop"), QStringLiteral("orders")};
    switch (failing) {
    case 0:
    case 1: {
        // Row 0 fails while preparing, row 1 while executing with the table's values bound.
        if (failing == 0)
            script.expectPrepareFailure(statement("foreignKeys"), QStringLiteral("denied"));
        else
            script.expectExecuteFailure(statement("foreignKeys"), shopOrders, QStringLiteral("denied"));
        PMTableBase *table = model->getNewTable(QPoint(0, 0));
        // The table must carry the name so the reference reader binds shop and orders.
        table->setName(QStringLiteral("shop.orders"));
        // The reader returns false and makes no reference.
        QVERIFY(!(model.get()->*(&ReferencesAccess::doLoadReferences))(&connection, {QStringLiteral("shop.orders")}));
        QVERIFY(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).empty());
        break;
    }
    case 2:
        script.expectPrepareFailure(statement("tableNames"), QStringLiteral("denied"));
        // A name reader that fails gives an empty list rather than a partial one.
        QVERIFY(model->getTableNames(&connection).isEmpty());
        break;
    case 3: {
        script.expectExecuteFailure(statement("tableStatus"), shopOrders, QStringLiteral("denied"));
        PMTableBase *table = model->getNewTable(QPoint(0, 0));
        // The table keeps the name it was asked for but gets no columns.
        QVERIFY(!table->doLoad(&connection, QStringLiteral("shop.orders")));
        QCOMPARE(table->getName(), QStringLiteral("shop.orders"));
        QVERIFY(table->getColumns().isEmpty());
        break;
    }
    case 4: {
        // The name's parts are quoted each, a backtick inside doubled.
        script.expect(statement("procedureDefinition"), {QStringLiteral("shop"), QStringLiteral("a`b")},
                      {QStringLiteral("routine_definition")}, {{QStringLiteral("BEGIN END")}});
        // The name shop.a`b is quoted part by part with the backtick doubled, giving
        // `shop`.`a``b`.
        script.expectPrepareFailure(QStringLiteral("SHOW CREATE PROCEDURE `shop`.`a``b`"), QStringLiteral("denied"));
        PMProcedure *procedure = model->getNewProcedure();
        // The definition read before the failure stays; only the create text is missing.
        QVERIFY(!procedure->doLoad(&connection, QStringLiteral("shop.a`b")));
        QCOMPARE(procedure->getName(), QStringLiteral("shop.a`b"));
        QCOMPARE(procedure->getDef(), QStringLiteral("BEGIN END"));
        QCOMPARE(text(procedure, "getCreateText"), QString());
        break;
    }
    case 5: {
        // A step after the table's status fails the table's load.
        script.expect(statement("tableStatus"), shopOrders,
                      {"engine", "row_format", "avg_row_length", "auto_increment", "create_options", "table_comment"},
                      {{QStringLiteral("InnoDB"), QStringLiteral("Dynamic"), 0, QVariant(), QString(), QString()}});
        // The status succeeded, but the columns' failure fails the whole load and leaves no
        // column.
        script.expectExecuteFailure(statement("columns"), shopOrders, QStringLiteral("denied"));
        PMTableBase *table = model->getNewTable(QPoint(0, 0));
        QVERIFY(!table->doLoad(&connection, QStringLiteral("shop.orders")));
        QCOMPARE(table->getName(), QStringLiteral("shop.orders"));
        QVERIFY(table->getColumns().isEmpty());
        break;
    }
    }
    // All expected statements must have been sent; the unsent ones are listed on failure.
    QVERIFY2(script.consumed(), qPrintable(script.remaining().join(QLatin1Char('\n'))));
    // Exactly one error reported, whatever the case.
    QCOMPARE(errors.count(), 1);
    QVERIFY(connection.lastError.isValid());
    // The server's text reaches lastError.
    QVERIFY2(connection.lastError.databaseText().contains(QLatin1String("denied")), qPrintable(connection.lastError.text()));
}

void TestMYReverse::wrongShapes_data()
{
    // Each row's number selects one malformed answer in wrongShapes().
    QTest::addColumn<int>("shape");
    QTest::newRow("a column row twice") << 0;
    QTest::newRow("a column missing from the answer") << 1;
    QTest::newRow("a key column row twice") << 2;
}

// Catalogue answers of the wrong shape: a repeated row is read once and the
// repeat reported once; an answer short of a column the map reads fails the
// table's load, reported once, and makes no column of it.
void TestMYReverse::wrongShapes()
{
    QFETCH(int, shape);
    swtest::SqlScript script;
    ScriptedConnection connection;
    QVERIFY(connection.getIsConnected());
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(model);
    const auto statement = [](const char *key) { return QString::fromUtf8(mycatalog::statement(key)->text); };
    const QVariantList shopOrders{QStringLiteral("shop"), QStringLiteral("orders")};
    script.expect(statement("tableStatus"), shopOrders,
                  {"engine", "row_format", "avg_row_length", "auto_increment", "create_options", "table_comment"},
                  {{QStringLiteral("InnoDB"), QStringLiteral("Dynamic"), 0, QVariant(), QString(), QString()}});
    const QStringList columnNames{"column_name", "column_type", "is_nullable", "column_key", "column_default", "extra"};
    // The primary key column; its row appears twice in shape 0.
    const QVariantList id{QStringLiteral("id"), QStringLiteral("int(11)"), QStringLiteral("NO"), QStringLiteral("PRI"),
                          QVariant(), QString()};
    const QVariantList v{QStringLiteral("v"), QStringLiteral("int(11)"), QStringLiteral("YES"), QString(), QVariant(),
                         QString()};
    // Shape 1 answers without the "extra" column, so the load stops at the columns and no index,
    // key, check or partition statement is expected.
    if (shape == 1) {
        script.expect(statement("columns"), shopOrders, columnNames.mid(0, 5), {id.mid(0, 5), v.mid(0, 5)});
    } else {
        // Shape 0 repeats id's row; the others answer each column once.
        script.expect(statement("columns"), shopOrders, columnNames, shape == 0 ? QList<QVariantList>{id, id, v} : QList<QVariantList>{id, v});
        // A single index row, PRIMARY on id, for the shapes that reach the indexes.
        const QVariantList index{QStringLiteral("orders"), 0, QStringLiteral("PRIMARY"), 1, QStringLiteral("id"),
                                 QStringLiteral("A"), 0, QVariant(), QVariant(), QString(), QStringLiteral("BTREE")};
        script.expect(statement("indexes"), shopOrders,
                      {"table_name", "non_unique", "index_name", "seq_in_index", "column_name", "collation", "cardinality",
                       "sub_part", "packed", "nullable", "index_type"},
                      {index});
        // Shape 2 repeats the key row.
        const QVariantList key{QStringLiteral("PRIMARY"), QStringLiteral("id"), 1};
        script.expect(statement("keys"), shopOrders, {"constraint_name", "column_name", "primary"},
                      shape == 2 ? QList<QVariantList>{key, key} : QList<QVariantList>{key});
        // Checks and partitions answer empty, so they add no notes.
        script.expect(statement("checks"), shopOrders, {"constraint_name", "check_clause"}, {});
        script.expect(statement("partitions"), shopOrders, {"partition_name"}, {});
    }
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    const bool loaded = table->doLoad(&connection, QStringLiteral("shop.orders"));
    SWTEST_SCRIPT_DONE(script);
    // One error in each shape: the repeat, or the missing column.
    QCOMPARE(errors.count(), 1);
    const QString message = connection.lastError.text();
    QStringList columns;
    for (PMColumn *c : table->getColumns())
        columns << c->getName();
    if (shape == 1) {
        QVERIFY(!loaded);
        // The message counts the answer's columns against those the map reads, 5 against 6.
        QVERIFY2(message.contains(QLatin1String("has 5 columns where 6 are read")), qPrintable(message));
        QVERIFY(columns.isEmpty());
        return;
    }
    QVERIFY(loaded);
    // A repeated row is reported, read once, and the load goes on.
    QVERIFY2(message.contains(QLatin1String("answered 1 rows twice")), qPrintable(message));
    QCOMPARE(columns, QStringList({"id", "v"}));
    QCOMPARE(table->getKeys().size(), qsizetype(1));
    // The key keeps one column despite the repeated row.
    QCOMPARE(table->getKeys().front()->getColumnNames(), QStringList{QStringLiteral("id")});
}

// A name that is not schema.name is refused with a warning in the model's
// log, and no statement runs.
void TestMYReverse::malformedNames_data()
{
    // kind 0 loads a view, 1 a function, 2 a trigger.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("view of one part") << 0 << QStringLiteral("orders");
    QTest::newRow("view of three parts") << 0 << QStringLiteral("a.b.c");
    QTest::newRow("function of one part") << 1 << QStringLiteral("f");
    QTest::newRow("trigger of three parts") << 2 << QStringLiteral("a.b.c");
}

// A name that is not schema.name is refused with one warning in the
// model's log, and no statement runs (the script expects none).
void TestMYReverse::malformedNames()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    swtest::SqlScript script;
    ScriptedConnection connection;
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(model);
    // The count before the load, so exactly one more warning can be checked.
    const unsigned before = model->log()->warningsLogged();
    bool loaded = true;
    if (kind == 0)
        loaded = model->getNewView(QPoint(0, 0))->doLoad(&connection, name);
    else if (kind == 1)
        loaded = model->getNewFunction()->doLoad(&connection, name);
    else
        loaded = model->getNewTrigger()->doLoad(&connection, name);
    QVERIFY(!loaded);
    // One warning for the refused name.
    QCOMPARE(model->log()->warningsLogged(), before + 1);
}

void TestMYReverse::oldestIndexForm_data()
{
    // pattern is the LIKE literal SHOW TABLE STATUS must get and quoted the backquoted name for
    // SHOW COLUMNS and SHOW INDEX.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << QStringLiteral("orders") << QStringLiteral("'orders'") << QStringLiteral("`orders`");
    // For a_b%c'd\e`f the pattern escapes "_" and "%" with a backslash, doubles the quote and
    // turns the backslash into four, since string literals halve backslashes; the identifier only
    // doubles the backtick.
    QTest::newRow("wildcards and quotes") << QStringLiteral("a_b%c'd\\e`f") << QStringLiteral("'a\\\\_b\\\\%c''d\\\\\\\\e`f'")
                                          << QStringLiteral("`a_b%c'd\\e``f`");
}

// A server before version 5 whose SHOW INDEX has no Index_type column:
// the full-text mark is read from column 9. The status pattern matches
// the one name only; the key comes from the columns' flags.
void TestMYReverse::oldestIndexForm()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(QString, quoted);
    swtest::SqlScript script;
    // Version 3.23 selects the SHOW statements.
    ScriptedConnection connection(QStringLiteral("3.23.58"));
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(model);
    QStringList status;
    QVariantList statusRow;
    // The status columns are named c0 to c17; the checks below read Type from position 1, PackKeys
    // and MaxRows from the options text at 16, and the comment from 17.
    for (int i = 0; i < 18; ++i) {
        status << QStringLiteral("c%1").arg(i);
        statusRow << QVariant();
    }
    statusRow[1] = QStringLiteral("MyISAM");
    statusRow[16] = QStringLiteral("pack_keys=1 max_rows=100");
    statusRow[17] = QStringLiteral("notes");
    script.expect(QStringLiteral("SHOW TABLE STATUS LIKE ") + pattern, {}, status, {statusRow});
    // Null "" marks id as NOT NULL and "YES" leaves body nullable; PRI on id is where the primary
    // key comes from.
    script.expect(QStringLiteral("SHOW COLUMNS FROM ") + quoted, {},
                  {"Field", "Type", "Null", "Key", "Default", "Extra"},
                  {{"id", "int(11)", "", "PRI", "0", "auto_increment"}, {"body", "text", "YES", "", QVariant(), ""}});
    // Ten columns, no Index_type: the tenth, Comment, holds "FULLTEXT" for body and empty for the
    // primary index.
    QList<QVariantList> indexRows{{name, "0", "PRIMARY", "1", "id", "A", "0", QVariant(), QVariant(), ""},
                                  {name, "1", "body", "1", "body", QVariant(), QVariant(), "10", QVariant(), "FULLTEXT"}};
    script.expect(QStringLiteral("SHOW INDEX FROM ") + quoted, {},
                  {"Table", "Non_unique", "Key_name", "Seq_in_index", "Column_name", "Collation", "Cardinality", "Sub_part",
                   "Packed", "Comment"},
                  indexRows);
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    // Loading a name with wildcards and quotes must match only this table's status.
    QVERIFY(table->doLoad(&connection, name));
    QVERIFY2(script.consumed(), qPrintable(script.remaining().join(QLatin1Char('\n'))));
    QCOMPARE(table->getName(), name);
    QCOMPARE(table->getComment(), QStringLiteral("notes"));
    QCOMPARE(option(table, "Type"), QStringLiteral("MyISAM"));
    QCOMPARE(option(table, "PackKeys"), QStringLiteral("1"));
    QCOMPARE(option(table, "MaxRows"), QStringLiteral("100"));
    QCOMPARE(table->getColumns().size(), 2);
    QCOMPARE(table->getColumns().at(0)->getDefault(), QStringLiteral("0"));
    QVERIFY(table->getColumns().at(0)->getMandatory());
    QVERIFY(!table->getColumns().at(1)->getMandatory());
    const QList<PMIndex *> indexes = table->getIndexes();
    QCOMPARE(indexes.size(), 2);
    // The PRIMARY index is renamed to <table>_pk, as orders_pk for the plain row.
    QCOMPARE(indexes.at(0)->getName(), name + QStringLiteral("_pk"));
    QVERIFY(indexes.at(0)->getUnique());
    QVERIFY(!flag(indexes.at(0), "getFullText"));
    QVERIFY(!indexes.at(1)->getUnique());
    QVERIFY(flag(indexes.at(1), "getFullText"));
    const QList<PMKey *> keys = table->getKeys();
    QCOMPARE(keys.size(), 1);
    QVERIFY(keys.at(0)->getPrimary());
    // The key uses no index in this form, so no " on its index" part.
    QCOMPARE(reverseOutlineKey(keys.at(0)), QStringLiteral("  primary %1_pk (id/1)").arg(name));
}

int main(int argc, char **argv)
{
    // A QApplication rather than a core application, since the tests create dialogs and check
    // boxes.
    QApplication app(argc, argv);
    TestMYReverse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mysqlreverse.moc"
