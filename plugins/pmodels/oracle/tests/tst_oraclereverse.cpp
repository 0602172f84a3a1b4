// Reverse engineering of Oracle databases: every catalogue statement run
// verbatim on a dictionary mimicked on SQLite (OracleMimic.h), the name
// lists, the fixture read through the SQLite driver into a fresh model,
// and through the scripted driver the exact statements and bound values,
// keys and checks as only Oracle answers them, the foreign keys' rows,
// a cancel, malformed names and every failure path.
#include "CatalogConnections.h"
#include "DialectKit.h"
#include "DocTestKit.h"
#include "OracleMimic.h"
#include "ScriptedSqlDriver.h"
#include "ServerScript.h"

#include "../ORACatalog.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseProgress.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "PMView.h"
#include "QTConnection.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using swtest::Source;

namespace {

// A connection to an SQLite file through the test's data source, as the
// window's connection reports SQLite.
class FileConnection : public swtest::OdbcConnection
{
public:
    // Builds the connection string from the data source's string for SQLite followed by
    // ";Database=" and the file's path, with an empty user and password, so every reader in this
    // file talks to that one SQLite file.
    explicit FileConnection(const QString &file)
        : swtest::OdbcConnection(QStringLiteral("%1;Database=%2").arg(swtest::dsn(Source::SQLite), file), QString(), QString(),
                                 QStringLiteral("SQLite"))
    {
    }
};

// A connection on the scripted driver, open.
class ScriptedConnection : public swtest::ScriptedConnection
{
public:
    // Passes "Oracle" as the kind the connection reports, so the model's readers take their Oracle
    // path while the answers come from the scripted driver.
    ScriptedConnection() : swtest::ScriptedConnection(QStringLiteral("Oracle")) {}
};

// Reaches the model's foreign-key reader outside a run.
struct ReferencesAccess : PMModel {
    using PMModel::doLoadReferences;
};

// Runs the model's protected foreign-key reader on the given tables, which are owner.name strings,
// and returns its result; every call in this file sets a reverse progress on the model first.
bool loadReferences(PMModel *model, QTConnection *connection, const QStringList &tables)
{
    // The using-declaration in ReferencesAccess makes the member nameable, and the pointer it
    // yields is a member pointer of PMModel, so it can be applied to any PMModel without casting
    // the object to ReferencesAccess.
    return (model->*(&ReferencesAccess::doLoadReferences))(connection, tables);
}

// Stops before the table at stopAt (-1: never).
class StoppingProgress : public PMReverseProgress
{
public:
    // With stopAt 2, advance(0) and advance(1) return true and advance(2) returns false; the
    // default -1 matches no count, so the run is never stopped.
    explicit StoppingProgress(int stopAt = -1) : stopAt(stopAt) {}
    void start(const QString &, int) override {}
    // Returning false is what stops the run; cancelDuringForeignKeys relies on it with stopAt 2 to
    // halt before the third of four tables.
    bool advance(int done) override { return done != stopAt; }
    void finish() override {}
    int stopAt;
};

// Looks up the catalogue row by key and returns its UTF-8 text, or an empty string when the key
// has no row, so tests expect exactly what the catalogue will run.
QString statement(const char *key)
{
    const PMCatalogStatement *row = oracatalog::statement(key);
    return row ? QString::fromUtf8(row->text) : QString();
}

// Makes a table at the origin holding only named columns with no types, so the scripted tests can
// run single readers without loading the table from a dictionary first.
PMTableBase *handTable(PMModel *model, const QString &name, const QStringList &columns)
{
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    table->setName(name);
    for (const QString &c : columns)
        table->getNewColumn()->setName(c);
    return table;
}

// Renders one key as "  kind name (pairs)" plus optional " on its index" and its options; each
// pair ends in "/n", where n counts the PMColumn objects the pair uses.
QString outlineKey(PMKey *key)
{
    QStringList pairs;
    // A primary or unique pair prints only its child column, and a foreign pair prints
    // child=parent; a foreign pair linked to both columns shows /2, while one whose child column
    // is missing shows /1 (see FK_C in foreignKeyRows).
    for (MVCModel *p : key->getModels(QString(), QString(), QStringLiteral("PMRefExpression"), 0)) {
        auto *pair = static_cast<PMRefExpression *>(p);
        int linked = 0;
        for (MVCModel *used : pair->getUsesList())
            linked += used->inherits("PMColumn") ? 1 : 0;
        pairs << (key->getForeign() ? pair->getChildColumn() + QLatin1Char('=') + pair->getParentColumn()
                                    : pair->getChildColumn())
                     + QStringLiteral("/%1").arg(linked);
    }
    // Any number of PMIndex objects the key uses gives the same " on its index" suffix; zero gives
    // none.
    int indexes = 0;
    for (MVCModel *used : key->getUsesList())
        indexes += used->inherits("PMIndex") ? 1 : 0;
    // The checks run in this order, so a key flagged both primary and unique prints as primary; a
    // key with none of the three flags prints as "other".
    const QString kind = key->getPrimary() ? QStringLiteral("primary")
                         : key->getForeign() ? QStringLiteral("foreign")
                         : key->getUnique()  ? QStringLiteral("unique")
                                             : QStringLiteral("other");
    // Options are appended in a fixed order (on delete, deferrable, deferred), each with its
    // leading space, so a key with none of them adds nothing.
    QString options;
    if (!key->getOnDelete().isEmpty())
        options += QStringLiteral(" on delete ") + key->getOnDelete();
    if (key->getDeferrable())
        options += QStringLiteral(" deferrable");
    if (key->getDeferred())
        options += QStringLiteral(" deferred");
    // For example, DEPTNO=DEPTNO/2 and LOC_ID=LOC_ID/2 with CASCADE, deferrable and deferred give
    // "  foreign FK_EMP_DEPT (DEPTNO=DEPTNO/2, LOC_ID=LOC_ID/2) on delete CASCADE deferrable
    // deferred".
    return QStringLiteral("  %1 %2 (%3)%4%5").arg(kind, key->getName(), pairs.join(QStringLiteral(", ")),
                                                   indexes ? QStringLiteral(" on its index") : QString(), options);
}

// Returns the names of all PMReference objects in the model, sorted, so the comparison does not
// depend on the order in which references were created.
QStringList reverseNames(PMModel *model)
{
    QStringList out;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1))
        out << m->getName();
    out.sort();
    return out;
}

// Everything the readers set, one line each.
QStringList outline(PMModel *model)
{
    // Tables come in the order getModels returns them; each table is followed by its columns, then
    // its indexes, then its keys. All references are listed after the last table.
    QStringList lines;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *t = static_cast<PMTableBase *>(m);
        // An empty comment still prints as "[]", so a lost comment and an empty one look alike
        // only when both are empty.
        lines << QStringLiteral("table %1 [%2]").arg(t->getName(), t->getComment());
        for (PMColumn *c : t->getColumns()) {
            // A column prints its type with arguments, as in NUMBER(7,2), then " NOT NULL" only
            // when mandatory, then its comment in brackets.
            QString line = QStringLiteral("  column %1 %2%3 [%4]")
                               .arg(c->getName(), c->getDataTypeWithArgs(),
                                    c->getMandatory() ? QStringLiteral(" NOT NULL") : QString(), c->getComment());
            // The check is shown only when the column has a server check name; a check text
            // without a name is not printed.
            if (!c->getServerCheckName().isEmpty())
                line += QStringLiteral(" check %1: %2").arg(c->getServerCheckName(), c->getServerCheck());
            lines << line;
        }
        for (PMIndex *i : t->getIndexes())
            lines << QStringLiteral("  index %1%2").arg(i->getName(), i->getUnique() ? QStringLiteral(" unique") : QString());
        for (PMKey *k : t->getKeys())
            lines << outlineKey(k);
    }
    // A reference whose child or parent table object is null prints an empty name on that side
    // instead of failing.
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1)) {
        auto *r = static_cast<PMReference *>(m);
        lines << QStringLiteral("reference %1 %2 -> %3")
                     .arg(r->getName(), r->getChildTableObject() ? r->getChildTableObject()->getName() : QString(),
                          r->getParentTableObject() ? r->getParentTableObject()->getName() : QString());
    }
    return lines;
}

} // namespace

// Each slot builds its own model and connection, so no slot depends on what an earlier one left
// behind apart from the loaded plugin and the temporary directory.
class TestORAReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStatement_data();
    void everyStatement();
    void nameLists_data();
    void nameLists();
    void fixture();
    void noDictionary();
    void keysAndChecks();
    void foreignKeyRows();
    void cancelDuringForeignKeys();
    void objectReaders_data();
    void objectReaders();
    void malformedNames_data();
    void malformedNames();
    void failures_data();
    void failures();

private:
    // A model, a connection to a private SQLite file with the mimic.
    bool mimic(std::unique_ptr<swtest::PrivateDatabase> *file, std::unique_ptr<FileConnection> *connection);

    // The workspace is the container handed to every swtest::newModel call, and dir holds the
    // sys.db files that the mimic writes.
    MVCContainer workspace{nullptr};
    QTemporaryDir dir;
};

// Settings are isolated and the ODBC drivers kept loaded before the ORA plugin is loaded; the
// later slots create their models with the "ORA" key this plugin provides.
void TestORAReverse::initTestCase()
{
    swtest::isolateSettings();
    swtest::keepOdbcDriversLoaded();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("ORA"));
    QVERIFY(dir.isValid());
}

// Fills both out-parameters in order: a private SQLite database, a connection to its file, then
// the mimicked dictionary built through that connection. On failure it records it with qFail and
// returns false, which the callers' QVERIFY then stops on.
bool TestORAReverse::mimic(std::unique_ptr<swtest::PrivateDatabase> *file, std::unique_ptr<FileConnection> *connection)
{
    *file = std::make_unique<swtest::PrivateDatabase>(Source::SQLite, QStringLiteral("oramimic"));
    // A database that did not open reports its own error text, so the failure message says why.
    if (!(*file)->isOpen()) {
        QTest::qFail(qPrintable((*file)->error()), __FILE__, __LINE__);
        return false;
    }
    *connection = std::make_unique<FileConnection>((*file)->fileName());
    if (!(*connection)->getIsConnected()) {
        QTest::qFail("the file's connection did not open", __FILE__, __LINE__);
        return false;
    }
    QString why;
    // The mimic is built on the connection's SQL database, with a sys.db file in the temporary
    // directory; any reason it gives is passed to qFail.
    if (!oramimic::make((*connection)->getSqlDatabase(true, QString()), dir.filePath(QStringLiteral("sys.db")), &why)) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return false;
    }
    return true;
}

// Adds one data row per catalogue statement, named by its key and holding its index, so a
// statement added to the catalogue is covered without touching this file.
void TestORAReverse::everyStatement_data()
{
    QTest::addColumn<int>("row");
    std::size_t count = 0;
    const PMCatalogStatement *rows = oracatalog::statements(&count);
    for (std::size_t i = 0; i < count; ++i)
        QTest::newRow(rows[i].key) << int(i);
}

// Each statement runs verbatim on the mimic and finds the fixture's object.
void TestORAReverse::everyStatement()
{
    QFETCH(int, row);
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    std::size_t count = 0;
    // The row index always comes from everyStatement_data, so it is below the count that
    // statements() reports.
    const PMCatalogStatement *s = oracatalog::statements(&count) + row;
    std::unique_ptr<swtest::PrivateDatabase> file;
    std::unique_ptr<FileConnection> connection;
    QVERIFY(mimic(&file, &connection));
    const QString key = QLatin1String(s->key);
    // Object statements bind SCOTT and the fixture object named here; every key not listed, such
    // as the table statements, binds SCOTT and EMP.
    static const QHash<QString, QString> names{{"domainSource", "ADDRESS_T"}, {"view", "EMP_V"},
                                               {"procedureSource", "RAISE_SAL"}, {"functionSource", "NET_PAY"},
                                               {"trigger", "EMP_BI"},           {"sequence", "EMP_SEQ"}};
    // objectNames is the only statement with a single bind, the object type; TRIGGER is used
    // because the fixture has triggers.
    const QVariantList values = key == QLatin1String("objectNames")
                                    ? QVariantList{QStringLiteral("TRIGGER")}
                                    : QVariantList{QStringLiteral("SCOTT"), names.value(key, QStringLiteral("EMP"))};
    // Running the statement verbatim proves that the mimic accepts its SQL, and next() proves it
    // found at least one row for the fixture's object.
    PMCatalogQuery q(connection.get());
    QVERIFY2(q.run(s, values), qPrintable(q.message()));
    QVERIFY(q.next());
}

// Expected lists are owner.name sorted by owner, then by name; for example, HR.RAISE_SAL comes
// before SCOTT.RAISE_SAL.
void TestORAReverse::nameLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("domains") << "domain" << QStringList{"SCOTT.ADDRESS_T"};
    QTest::newRow("procedures of two owners") << "procedure" << QStringList{"HR.RAISE_SAL", "SCOTT.RAISE_SAL"};
    QTest::newRow("functions") << "function" << QStringList{"SCOTT.NET_PAY"};
    QTest::newRow("sequences") << "sequence" << QStringList{"SCOTT.EMP_SEQ"};
    QTest::newRow("triggers by owner") << "trigger" << QStringList{"HR.T0", "SCOTT.EMP_BI"};
}

// Each kind's list: owner.name by owner, then name.
void TestORAReverse::nameLists()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    std::unique_ptr<swtest::PrivateDatabase> file;
    std::unique_ptr<FileConnection> connection;
    QVERIFY(mimic(&file, &connection));
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    // The spy counts errors the connection reports; a list that came back right after a reported
    // error would still fail the run.
    QSignalSpy errors(connection.get(), &QTConnection::errorMessage);
    QStringList listed;
    // Any kind not matched here lists triggers, and that case covers the "trigger" row.
    if (kind == QLatin1String("domain"))
        listed = model->getDomainNames(connection.get());
    else if (kind == QLatin1String("procedure"))
        listed = model->getProcedureNames(connection.get());
    else if (kind == QLatin1String("function"))
        listed = model->getFunctionNames(connection.get());
    else if (kind == QLatin1String("sequence"))
        listed = model->getSequenceNames(connection.get());
    else
        listed = model->getTriggerNames(connection.get());
    QCOMPARE(listed, names);
    QCOMPARE(errors.count(), 0);
}

// The fixture through the SQLite driver: tables with their columns,
// comments, keys, checks and references; object type, view, routines,
// trigger and sequence.
void TestORAReverse::fixture()
{
    // Each table is loaded by owner.name; "Audit" checks that a mixed-case name is kept as it is,
    // and EMP_1 checks that its underscore is bound as a plain name rather than matched as a
    // pattern.
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    std::unique_ptr<swtest::PrivateDatabase> file;
    std::unique_ptr<FileConnection> connection;
    QVERIFY(mimic(&file, &connection));
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(connection.get(), &QTConnection::errorMessage);
    // The count of warnings is taken before loading, so only warnings caused by this run would
    // change it.
    const unsigned warnings = model->log()->warningsLogged();
    const QStringList tables{"SCOTT.DEPT", "SCOTT.EMP", "SCOTT.EMP_1", "SCOTT.Audit"};
    for (const QString &name : tables)
        QVERIFY2(model->getNewTable(QPoint(0, 0))->doLoad(connection.get(), name), qPrintable(name));
    // Stops at no table; it is set before the foreign-key reader runs because that reader reports
    // its progress through it.
    StoppingProgress progress;
    model->setReverseProgress(&progress);
    QSignalSpy reverse(model.get(), &PMModel::signalMessageReverse);
    QVERIFY(loadReferences(model.get(), connection.get(), tables));
    // The last reverse message's second argument is the summary, and 4 is the number of tables
    // passed in.
    QCOMPARE(reverse.last().at(1).toString(), QStringLiteral("Processed 4 tables for references"));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(model->log()->warningsLogged(), warnings);
    // Tables appear in load order. The SAL check keeps the doubled quote in 'x''y', and the
    // non-ASCII comments survive the SQLite round trip; FK_EMP_MGR points at its own table.
    const QStringList expected{
        "table SCOTT.DEPT []",
        "  column DEPTNO NUMBER(2) NOT NULL []",
        "  column LOC_ID NUMBER(4) NOT NULL []",
        "  column DNAME VARCHAR2(14) []",
        "  index UK_DEPT_DNAME unique",
        "  primary PK_DEPT (DEPTNO/1, LOC_ID/1)",
        "  unique UK_DEPT_DNAME (DNAME/1) on its index",
        "table SCOTT.EMP [Employees' table: Größe, naïve]",
        "  column EMPNO NUMBER(4) NOT NULL []",
        "  column ENAME VARCHAR2(10) NOT NULL [Name, as 'written']",
        "  column SAL NUMBER(7,2) [Monthly, in €] check CK_EMP_SAL: SAL > 0 AND SAL < 'x''y'",
        "  column DEPTNO NUMBER(2) []",
        "  column LOC_ID NUMBER(4) []",
        "  column HOME_DEPTNO NUMBER(2) []",
        "  column HOME_LOC NUMBER(4) []",
        "  column MGR NUMBER(4) []",
        "  index EMP_ENAME",
        "  primary PK_EMP (EMPNO/1)",
        "  foreign FK_EMP_DEPT (DEPTNO=DEPTNO/2, LOC_ID=LOC_ID/2) on delete CASCADE deferrable deferred",
        "  foreign FK_EMP_HOME (HOME_DEPTNO=DEPTNO/2, HOME_LOC=LOC_ID/2) on delete SET NULL",
        "  foreign FK_EMP_MGR (MGR=EMPNO/2)",
        "table SCOTT.EMP_1 []",
        "  column ID NUMBER(4) NOT NULL []",
        "table SCOTT.Audit [Changes]",
        "  column Note VARCHAR2(40) [Ünïcode]",
        "  column EMPNO NUMBER(4) []",
        "  foreign FK_AUDIT_EMP (EMPNO=EMPNO/2)",
        "reference FK_EMP_DEPT SCOTT.EMP -> SCOTT.DEPT",
        "reference FK_EMP_HOME SCOTT.EMP -> SCOTT.DEPT",
        "reference FK_EMP_MGR SCOTT.EMP -> SCOTT.EMP",
        "reference FK_AUDIT_EMP SCOTT.Audit -> SCOTT.EMP",
    };
    const QStringList actual = outline(model.get());
    // On a mismatch the whole actual outline is printed first, one line at a time, so it can be
    // compared with the expected list by eye.
    if (actual != expected)
        qWarning("%s", qPrintable(actual.join(QLatin1Char('\n'))));
    QCOMPARE(actual, expected);

    // The other objects.
    PMDomain *domain = model->getNewDomain();
    // The domain is named owner.name, just like the tables.
    QVERIFY(domain->doLoad(connection.get(), QStringLiteral("SCOTT.ADDRESS_T")));
    QCOMPARE(domain->getName(), QStringLiteral("SCOTT.ADDRESS_T"));
    // getSQLCreate(false) wraps the stored type source as CREATE OR REPLACE and ends it with a
    // line holding only "/".
    QCOMPARE(domain->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE TYPE ADDRESS_T AS OBJECT (\n"
                                                         "  STREET VARCHAR2(30),\n  CITY VARCHAR2(20)\n);\n/\n"));
    PMView *view = model->getNewView(QPoint(0, 0));
    QVERIFY(view->doLoad(connection.get(), QStringLiteral("SCOTT.EMP_V")));
    QCOMPARE(view->getName(), QStringLiteral("SCOTT.EMP_V"));
    // simplified() collapses the line breaks the reader puts into the definition; objectReaders
    // shows "FROM" turned into a lowercase "from" on its own line.
    QCOMPARE(view->getDef().simplified(), QStringLiteral("SELECT EMPNO, ENAME from EMP where SAL > 0"));
    QCOMPARE(view->getComment(), QStringLiteral("Paid staff"));
    PMProcedure *procedure = model->getNewProcedure();
    QVERIFY(procedure->doLoad(connection.get(), QStringLiteral("SCOTT.RAISE_SAL")));
    // Procedure and function definitions are compared whole, including the line breaks between the
    // source lines.
    QCOMPARE(procedure->getDef(), QStringLiteral("PROCEDURE RAISE_SAL(P_EMPNO IN NUMBER) IS\nBEGIN\n"
                                                 "  UPDATE EMP SET SAL = SAL * 1.1 WHERE EMPNO = P_EMPNO;\nEND;"));
    PMFunction *function = model->getNewFunction();
    QVERIFY(function->doLoad(connection.get(), QStringLiteral("SCOTT.NET_PAY")));
    QCOMPARE(function->getDef(), QStringLiteral("FUNCTION NET_PAY(P NUMBER) RETURN NUMBER IS\nBEGIN\n  RETURN P * 0.8;\nEND;"));
    PMTrigger *trigger = model->getNewTrigger();
    QVERIFY(trigger->doLoad(connection.get(), QStringLiteral("SCOTT.EMP_BI")));
    // The trigger definition starts with its bare name, without its owner, followed by the rest of
    // its source.
    QCOMPARE(trigger->getDef(), QStringLiteral("EMP_BI\nBEFORE INSERT ON EMP\nFOR EACH ROW\n"
                                               "BEGIN\n  :NEW.SAL := NVL(:NEW.SAL, 0);\nEND;"));
    PMSequence *sequence = model->getNewSequence();
    QVERIFY(sequence->doLoad(connection.get(), QStringLiteral("SCOTT.EMP_SEQ")));
    QCOMPARE(sequence->getName(), QStringLiteral("SCOTT.EMP_SEQ"));
    // The getters return strings, so the 28-digit maximum is compared as text.
    QCOMPARE(sequence->getMaxValue(), QStringLiteral("9999999999999999999999999999"));
    QCOMPARE(sequence->getMinValue(), QStringLiteral("1"));
    QCOMPARE(sequence->getIncrementBy(), QStringLiteral("1"));
    QCOMPARE(sequence->getCacheAmount(), QStringLiteral("20"));
    // The fixture gives no start value, and the reader leaves it empty.
    QCOMPARE(sequence->getStartValue(), QString());
    QVERIFY(!sequence->getCycle() && !sequence->getOrder());
    QCOMPARE(errors.count(), 0);
}

// A connection without the dictionary: each reader's statement fails to
// prepare, is reported once and fails its reader; the table keeps its
// columns.
void TestORAReverse::noDictionary()
{
    // This database has the fixture's tables but no mimicked dictionary, so every catalogue
    // statement fails to prepare.
    SWTEST_REQUIRE_SOURCE(Source::SQLite);
    SWTEST_PRIVATE_DATABASE(own, Source::SQLite, QStringLiteral("oranodict"));
    FileConnection connection(own.fileName());
    QVERIFY(connection.getIsConnected());
    QString why;
    // The table statements run with no bound values; any failure stops the slot with its reason.
    for (const QString &s : oramimic::tableStatements())
        QVERIFY2(oramimic::exec(connection.getSqlDatabase(true, QString()), s, {}, &why), qPrintable(why));
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    PMTableBase *table = model->getNewTable(QPoint(0, 0));
    // The load fails, yet the table keeps its name and its 8 columns, and no keys are read.
    QVERIFY(!table->doLoad(&connection, QStringLiteral("SCOTT.EMP")));
    QCOMPARE(table->getName(), QStringLiteral("SCOTT.EMP"));
    QCOMPARE(table->getColumns().size(), 8);
    QVERIFY(table->getKeys().isEmpty());
    // The columns' comments failed, and the table's comment after them.
    QCOMPARE(errors.count(), 2);
    // A StatementError type shows that the failure came from the statement and not from the
    // connection.
    QCOMPARE(connection.lastError.type(), QSqlError::StatementError);
    errors.clear();
    // A name list that fails comes back empty and reports one error; errors was cleared first, so
    // the earlier two are not counted.
    QVERIFY(model->getTriggerNames(&connection).isEmpty());
    QCOMPARE(errors.count(), 1);
}

// Keys and checks as Oracle answers them: the exact statements with the
// owner and table bound; key rows of two keys interleaved; the server's
// own NOT NULL checks left out (also a quoted mixed-case one), a check on
// another column's NOT NULL kept, a check of two columns on its first one
// only, the last check of a column kept, rows for missing columns passed
// over without a warning.
void TestORAReverse::keysAndChecks()
{
    // Every statement the readers run must match one expectation in this script;
    // SWTEST_SCRIPT_DONE checks the script afterwards.
    swtest::SqlScript script;
    ScriptedConnection connection;
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    // The table has the columns A, B, C and Note; "Mixed" is bound in its own case, with no
    // upper-casing.
    PMTableBase *table = handTable(model.get(), QStringLiteral("SCOTT.Mixed"), {"A", "B", "C", "Note"});
    const QVariantList binds{QStringLiteral("SCOTT"), QStringLiteral("Mixed")};
    // K1's rows are split by a K2 row, so the reader must add B to the K1 it already holds instead
    // of starting a second K1. The X-type row for K3 comes out as a unique key.
    script.expect(statement("keys"), binds, {"constraint_name", "column_name", "constraint_type"},
                  {{"K1", "A", "P"}, {"K2", "C", "U"}, {"K1", "B", "P"}, {"K3", "Note", "X"}});
    // SYS_C1 and SYS_C2 are plain NOT NULL checks and are dropped, SYS_C2 even with its lowercase
    // text, doubled space and quoted mixed-case name. CK_AB goes to A only. On C, CK_C2 follows
    // CK_C and replaces it, and it is kept because it tests another column. CK_GONE names a
    // missing column and is skipped.
    script.expect(statement("checks"), binds, {"constraint_name", "column_name", "search_condition"},
                  {{"SYS_C1", "A", "\"A\" IS NOT NULL"},
                   {"SYS_C2", "Note", "\"Note\"  is not null"},
                   {"CK_AB", "A", "A < B"},
                   {"CK_AB", "B", "A < B"},
                   {"CK_C", "C", "C > 0"},
                   {"CK_C2", "C", "\"A\" IS NOT NULL"},
                   {"CK_GONE", "GONE", "GONE > 0"}});
    const unsigned warnings = model->log()->warningsLogged();
    // Both readers take an empty first argument and then the owner and table separately, not an
    // owner.name string.
    QVERIFY(table->doLoadPrimaryKeys(&connection, QString(), QStringLiteral("SCOTT"), QStringLiteral("Mixed")));
    QVERIFY(table->doLoadCheckConstraints(&connection, QString(), QStringLiteral("SCOTT"), QStringLiteral("Mixed")));
    SWTEST_SCRIPT_DONE(script);
    // An unchanged warning count shows that the GONE row was passed over without a warning.
    QCOMPARE(model->log()->warningsLogged(), warnings);
    QStringList keys;
    for (PMKey *k : table->getKeys())
        keys << outlineKey(k);
    // Each pair shows /1 because every key column resolved to one of the table's columns.
    QCOMPARE(keys, QStringList({"  primary K1 (A/1, B/1)", "  unique K2 (C/1)", "  unique K3 (Note/1)"}));
    QStringList checks;
    for (PMColumn *c : table->getColumns())
        checks << c->getName() + QLatin1Char(' ') + c->getServerCheckName() + QLatin1Char(' ') + c->getServerCheck();
    // B and Note carry no check, so their lines are the name followed by two spaces.
    QCOMPARE(checks, QStringList({"A CK_AB A < B", "B  ", "C CK_C2 \"A\" IS NOT NULL", "Note  "}));
}

// The foreign keys of one table: its owner and name bound exactly (EMP_1,
// no pattern), a composite key with its pairs in position order and its
// options in the dictionary's words, a row without a position passed over,
// a parent the model lacks giving nothing, a column the child lacks
// warned about.
void TestORAReverse::foreignKeyRows()
{
    swtest::SqlScript script;
    ScriptedConnection connection;
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    // ELSEWHERE is not among these two tables, which is what makes FK_D give nothing.
    handTable(model.get(), QStringLiteral("SCOTT.EMP_1"), {"A", "B"});
    handTable(model.get(), QStringLiteral("SCOTT.P"), {"X", "Y"});
    // The column names match the aliases of the catalogue statement, which the reader reads by
    // name.
    const QStringList columns{"fk_name", "fk_owner", "fk_table", "fk_column", "r_owner", "r_table", "r_column",
                              "r_constraint", "delete_rule", "fk_status", "fk_deferrable", "fk_deferred", "fk_position"};
    // Each row fixes the owners as SCOTT, the child as EMP_1, the referenced constraint as PK and
    // the status as ENABLED, so each row differs only in what is being tested.
    const auto row = [](const char *name, const char *column, const char *parent, const char *parentColumn,
                        const char *rule, const char *deferrable, const char *deferred, const QVariant &position) {
        return QVariantList{name, "SCOTT", "EMP_1", column, "SCOTT", parent, parentColumn, "PK", rule, "ENABLED",
                            deferrable, deferred, position};
    };
    // The referenced key in its own owner, the child matched exactly, the
    // dictionary's DEFERRABLE and DEFERRED columns quoted.
    const QString foreignKeys = QStringLiteral(
        "SELECT DISTINCT a.constraint_name AS fk_name, a.owner AS fk_owner, a.table_name AS fk_table,"
        " c.column_name AS fk_column, b.owner AS r_owner, b.table_name AS r_table, b.column_name AS r_column,"
        " a.r_constraint_name AS r_constraint, a.delete_rule AS delete_rule, a.status AS fk_status,"
        " a.\"DEFERRABLE\" AS fk_deferrable, a.\"DEFERRED\" AS fk_deferred, c.position AS fk_position"
        " FROM all_constraints a, all_cons_columns b, all_cons_columns c"
        " WHERE b.owner = a.r_owner AND b.constraint_name = a.r_constraint_name"
        " AND c.owner = a.owner AND c.constraint_name = a.constraint_name AND c.table_name = a.table_name"
        " AND b.position = c.position AND a.owner = ? AND a.table_name = ?"
        " ORDER BY a.constraint_name, c.position");
    // Pins the catalogue text to this literal, so any change to the statement must be made in both
    // places.
    QCOMPARE(statement("foreignKeys"), foreignKeys);
    // FK_A's two positions make one composite key. FK_B has no position and is passed over. FK_C
    // names Z, a column the child lacks, and causes the one warning, yet it is still built. FK_D's
    // parent is missing from the model.
    script.expect(foreignKeys, {QStringLiteral("SCOTT"), QStringLiteral("EMP_1")}, columns,
                  {row("FK_A", "A", "P", "X", "CASCADE", "DEFERRABLE", "DEFERRED", 1),
                   row("FK_A", "B", "P", "Y", "CASCADE", "DEFERRABLE", "DEFERRED", 2),
                   row("FK_B", "B", "P", "Y", "NO ACTION", "DEFERRABLE", "IMMEDIATE", QVariant()),
                   row("FK_C", "Z", "P", "X", "SET NULL", "NOT DEFERRABLE", "IMMEDIATE", 1),
                   row("FK_D", "A", "ELSEWHERE", "X", "NO ACTION", "NOT DEFERRABLE", "IMMEDIATE", 1)});
    StoppingProgress progress;
    model->setReverseProgress(&progress);
    const unsigned warnings = model->log()->warningsLogged();
    QVERIFY(loadReferences(model.get(), &connection, {QStringLiteral("SCOTT.EMP_1")}));
    SWTEST_SCRIPT_DONE(script);
    // Exactly one warning, the one for Z; the rows without a position or without a parent add
    // none.
    QCOMPARE(model->log()->warningsLogged(), warnings + 1);
    const QStringList lines = outline(model.get());
    // FK_A's options come from the dictionary's words CASCADE, DEFERRABLE and DEFERRED.
    QVERIFY2(lines.contains(QLatin1String("  foreign FK_A (A=X/2, B=Y/2) on delete CASCADE deferrable deferred")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    // FK_C shows /1 because only its parent column X could be linked.
    QVERIFY2(lines.contains(QLatin1String("  foreign FK_C (Z=X/1) on delete SET NULL")), qPrintable(lines.join(QLatin1Char('\n'))));
    // Only FK_A and FK_C become references; FK_B and FK_D do not.
    QCOMPARE(model->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), std::size_t(2));
}

// A cancel noticed at the third table: the halt messages, and the keys of
// the first two stay.
void TestORAReverse::cancelDuringForeignKeys()
{
    swtest::SqlScript script;
    ScriptedConnection connection;
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    const QStringList columns{"fk_name", "fk_owner", "fk_table", "fk_column", "r_owner", "r_table", "r_column",
                              "r_constraint", "delete_rule", "fk_status", "fk_deferrable", "fk_deferred", "fk_position"};
    // Each table has ID and UP, and each table's key points from its own UP to its own ID.
    QStringList tables;
    for (const char *name : {"T1", "T2", "T3", "T4"}) {
        handTable(model.get(), QStringLiteral("SCOTT.") + QLatin1String(name), {"ID", "UP"});
        tables << QStringLiteral("SCOTT.") + QLatin1String(name);
    }
    // Only T1 and T2 are scripted, because the progress stops the run before T3's statement, and
    // any statement left unscripted would fail the script.
    for (const char *name : {"T1", "T2"})
        script.expect(statement("foreignKeys"), {QStringLiteral("SCOTT"), QLatin1String(name)}, columns,
                      {{QStringLiteral("FK_") + QLatin1String(name), "SCOTT", name, "UP", "SCOTT", name, "ID", "PK",
                        "NO ACTION", "ENABLED", "NOT DEFERRABLE", "IMMEDIATE", 1}});
    // advance(2) returns false once two tables are done, which halts the run before T3.
    StoppingProgress progress(2);
    model->setReverseProgress(&progress);
    QSignalSpy general(model.get(), &PMModel::signalMessageGeneral);
    QSignalSpy reverse(model.get(), &PMModel::signalMessageReverse);
    // A halted run returns false, even though the keys it already read are kept.
    QVERIFY(!loadReferences(model.get(), &connection, tables));
    SWTEST_SCRIPT_DONE(script);
    QStringList said;
    // The general messages are listed before the reverse ones, so the expected list gives each
    // signal's own order and not the order in which they were sent between signals.
    for (const QList<QVariant> &m : general)
        said << m.at(0).toString() + QLatin1Char(' ') + m.at(1).toString();
    for (const QList<QVariant> &m : reverse)
        said << m.at(0).toString() + QLatin1Char(' ') + m.at(1).toString();
    // The general signal carries one halt warning; the reverse signal carries the partial count, 2
    // of 4, followed by its own halt warning.
    QCOMPARE(said, QStringList({"WARNING Reverse engineer halted before complete", "INFO Processed 2 of 4 tables for references",
                                "WARNING Reverse engineer halted before complete"}));
    // The references read before the halt stay in the model.
    QCOMPARE(reverseNames(model.get()), QStringList({"FK_T1", "FK_T2"}));
}

void TestORAReverse::objectReaders_data()
{
    // The kind, the listed name, the statement, its bound values, the
    // result's columns and rows, the object's name and definition after.
    QTest::addColumn<QString>("kind");
    // Each data row below names its reader kind, the name given to it and the catalogue key whose
    // statement that reader is expected to run.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantList>("binds");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("definition");
    // All rows bind SCOTT and P, even the rows named "SCOTT..P", so the reader splits off the
    // owner and the name the same way however many dots sit between them.
    const QVariantList scott{QStringLiteral("SCOTT"), QStringLiteral("P")};
    // A line the driver hands over as bytes is UTF-8.
    QTest::newRow("procedure over three lines") << "procedure" << "SCOTT.P" << "procedureSource" << scott
                                                << QList<QVariantList>{{"PROCEDURE P IS\n"}, {QStringLiteral("BEGIN NULL; -- Größe\n").toUtf8()}, {"END;"}}
                                                << "SCOTT.P" << "PROCEDURE P IS\nBEGIN NULL; -- Größe\nEND;";
    // No rows still loads, with an empty definition; objectReaders verifies that the result is
    // true.
    QTest::newRow("procedure the user cannot see") << "procedure" << "SCOTT.P" << "procedureSource" << scott
                                                   << QList<QVariantList>{} << "SCOTT.P" << "";
    // The function's name comes out as SCOTT.P, while the trigger's below keeps "SCOTT..P".
    QTest::newRow("function, two dots in a row") << "function" << "SCOTT..P" << "functionSource" << scott
                                                 << QList<QVariantList>{{"FUNCTION P RETURN NUMBER IS BEGIN RETURN 1; END;"}}
                                                 << "SCOTT.P" << "FUNCTION P RETURN NUMBER IS BEGIN RETURN 1; END;";
    // The trigger's two columns are joined with nothing in between, so the row's own newline is
    // the only break.
    QTest::newRow("trigger, two dots kept") << "trigger" << "SCOTT..P" << "trigger" << scott
                                            << QList<QVariantList>{{"P AFTER INSERT ON T\n", "BEGIN NULL; END;"}}
                                            << "SCOTT..P" << "P AFTER INSERT ON T\nBEGIN NULL; END;";
    // The second column is the comment. The definition comes back with FROM lowercased and moved
    // to a new line, which objectReaders compares after trimming.
    QTest::newRow("view, non-ASCII comment") << "view" << "SCOTT.P" << "view" << scott
                                             << QList<QVariantList>{{"SELECT 'ä' FROM DUAL", "Größe"}} << "SCOTT.P"
                                             << "SELECT 'ä' \nfrom DUAL";
    // The stored type source gets the CREATE OR REPLACE prefix and the closing "/" line, as in
    // fixture.
    QTest::newRow("object type") << "domain" << "SCOTT.P" << "domainSource" << scott
                                 << QList<QVariantList>{{"TYPE P AS OBJECT (A NUMBER);"}} << "SCOTT.P"
                                 << "CREATE OR REPLACE TYPE P AS OBJECT (A NUMBER);\n/\n";
    // The columns are min, max, increment, cycle, order and cache. "Y" sets cycle, while the
    // lowercase "y" leaves order unset, which objectReaders checks.
    QTest::newRow("sequence") << "sequence" << "SCOTT.P" << "sequence" << scott
                              << QList<QVariantList>{{"1", "9999999999999999999999999999", "2", "Y", "y", "0"}}
                              << "SCOTT.P" << "1 9999999999999999999999999999 2 cycle 0";
}

// Each reader runs its statement with the owner and name bound, and keeps
// what the answer says.
void TestORAReverse::objectReaders()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QVariantList, binds);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, named);
    QFETCH(QString, definition);
    swtest::SqlScript script;
    ScriptedConnection connection;
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    QStringList columns;
    // Column names are generated from the first row's width; an empty result still gets one
    // column, c0.
    for (int i = 0; i < (rows.isEmpty() ? 1 : int(rows.front().size())); ++i)
        columns << QStringLiteral("c%1").arg(i);
    // The key is converted to Latin-1 bytes for the catalogue lookup; an unknown key would give an
    // empty expected statement.
    script.expect(statement(key.toLatin1().constData()), binds, columns, rows);
    MVCModel *object = nullptr;
    bool loaded = false;
    QString actual;
    if (kind == QLatin1String("procedure") || kind == QLatin1String("function") || kind == QLatin1String("trigger")) {
        PMStoredCode *code = kind == QLatin1String("procedure")  ? static_cast<PMStoredCode *>(model->getNewProcedure())
                             : kind == QLatin1String("function") ? static_cast<PMStoredCode *>(model->getNewFunction())
                                                                 : static_cast<PMStoredCode *>(model->getNewTrigger());
        loaded = code->doLoad(&connection, name);
        actual = code->getDef();
        object = code;
    } else if (kind == QLatin1String("view")) {
        PMView *view = model->getNewView(QPoint(0, 0));
        loaded = view->doLoad(&connection, name);
        // Trimmed so that the definition's leading and trailing whitespace does not count.
        actual = view->getDef().trimmed();
        // Every view row carries the comment Größe, so it is checked here and not through the data
        // column.
        QCOMPARE(view->getComment(), QStringLiteral("Größe"));
        object = view;
    } else if (kind == QLatin1String("domain")) {
        PMDomain *domain = model->getNewDomain();
        loaded = domain->doLoad(&connection, name);
        actual = domain->getSQLCreate(false);
        object = domain;
    } else {
        PMSequence *s = model->getNewSequence();
        loaded = s->doLoad(&connection, name);
        // Joins min, max, increment, cycle or nocycle, and cache with spaces, matching the
        // sequence row's expected string.
        actual = QStringList{s->getMinValue(), s->getMaxValue(), s->getIncrementBy(),
                             s->getCycle() ? QStringLiteral("cycle") : QStringLiteral("nocycle"), s->getCacheAmount()}
                     .join(QLatin1Char(' '));
        QVERIFY(!s->getOrder());
        object = s;
    }
    SWTEST_SCRIPT_DONE(script);
    // Loaded is checked only after the script, so a wrong statement shows up as a script failure
    // first.
    QVERIFY(loaded);
    QCOMPARE(object->getName(), named);
    QCOMPARE(actual, definition);
}

void TestORAReverse::malformedNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    // Names with one part, three parts or none are refused; only exactly two parts, owner and
    // name, are accepted.
    QTest::newRow("table of one part") << "table" << "EMP";
    QTest::newRow("table of three parts") << "table" << "A.B.C";
    QTest::newRow("empty table name") << "table" << "";
    QTest::newRow("view of one part") << "view" << "V";
    QTest::newRow("procedure of three parts") << "procedure" << "A.B.C";
    QTest::newRow("function of one part") << "function" << "F";
    QTest::newRow("trigger of one part") << "trigger" << "T";
    QTest::newRow("domain of three parts") << "domain" << "A.B.C";
    QTest::newRow("sequence of one part") << "sequence" << "S";
    // Covers the foreign-key reader, which is given the table names directly.
    QTest::newRow("references of a one-part table") << "references" << "EMP";
}

// A name that is not owner.name is refused with one warning in the
// model's log; no statement runs (the script expects none).
void TestORAReverse::malformedNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    swtest::SqlScript script;
    ScriptedConnection connection;
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    // Counts from here so that only the refusal's own warning is measured.
    const unsigned before = model->log()->warningsLogged();
    bool loaded = true;
    if (kind == QLatin1String("table")) {
        PMTableBase *table = model->getNewTable(QPoint(0, 0));
        loaded = table->doLoad(&connection, name);
        // A refused table loads no columns.
        QVERIFY(table->getColumns().isEmpty());
    } else if (kind == QLatin1String("view")) {
        loaded = model->getNewView(QPoint(0, 0))->doLoad(&connection, name);
    } else if (kind == QLatin1String("procedure")) {
        loaded = model->getNewProcedure()->doLoad(&connection, name);
    } else if (kind == QLatin1String("function")) {
        loaded = model->getNewFunction()->doLoad(&connection, name);
    } else if (kind == QLatin1String("trigger")) {
        loaded = model->getNewTrigger()->doLoad(&connection, name);
    } else if (kind == QLatin1String("domain")) {
        loaded = model->getNewDomain()->doLoad(&connection, name);
    } else if (kind == QLatin1String("sequence")) {
        loaded = model->getNewSequence()->doLoad(&connection, name);
    } else {
        // The one-part table is made by hand, so the reader is the only place where the name can
        // be refused.
        handTable(model.get(), name, {"ID"});
        StoppingProgress progress;
        model->setReverseProgress(&progress);
        loaded = loadReferences(model.get(), &connection, {name});
    }
    // The script holds no expectations, so any statement run would fail here.
    SWTEST_SCRIPT_DONE(script);
    QVERIFY(!loaded);
    // Exactly one warning per refusal, whatever the kind.
    QCOMPARE(model->log()->warningsLogged(), before + 1);
}

void TestORAReverse::failures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("prepare");
    // Every reader's statement is covered twice, once failing to prepare and once failing to
    // execute.
    for (const char *key : {"objectNames", "keys", "checks", "foreignKeys", "domainSource", "view", "procedureSource",
                            "functionSource", "trigger", "sequence"}) {
        QTest::addRow("%s: prepare", key) << QString::fromLatin1(key) << true;
        QTest::addRow("%s: execute", key) << QString::fromLatin1(key) << false;
    }
}

// A statement that fails to prepare or to execute is reported through the
// connection once and fails its reader (a name list is empty); what was
// there before stays.
void TestORAReverse::failures()
{
    QFETCH(QString, key);
    QFETCH(bool, prepare);
    swtest::SqlScript script;
    ScriptedConnection connection;
    QSignalSpy errors(&connection, &QTConnection::errorMessage);
    std::unique_ptr<PMModel> model(swtest::newModel(QStringLiteral("ORA"), &workspace));
    QVERIFY(model);
    const QString text = statement(key.toLatin1().constData());
    // objectNames binds the object type alone, PROCEDURE here because getProcedureNames is the
    // reader used; every other statement binds SCOTT and T.
    const QVariantList binds = key == QLatin1String("objectNames") ? QVariantList{QStringLiteral("PROCEDURE")}
                                                                   : QVariantList{QStringLiteral("SCOTT"), QStringLiteral("T")};
    // A prepare failure is expected on the text alone; an execute failure also needs the bound
    // values to match.
    if (prepare)
        script.expectPrepareFailure(text, QStringLiteral("ORA-00942: table or view does not exist"));
    else
        script.expectExecuteFailure(text, binds, QStringLiteral("ORA-00942: table or view does not exist"));
    bool result = true;
    if (key == QLatin1String("objectNames")) {
        // An empty name list counts as the reader failing, so result is true only when names came
        // back.
        result = !model->getProcedureNames(&connection).isEmpty();
    } else if (key == QLatin1String("keys") || key == QLatin1String("checks")) {
        PMTableBase *table = handTable(model.get(), QStringLiteral("SCOTT.T"), {"A"});
        result = key == QLatin1String("keys")
                     ? table->doLoadPrimaryKeys(&connection, QString(), QStringLiteral("SCOTT"), QStringLiteral("T"))
                     : table->doLoadCheckConstraints(&connection, QString(), QStringLiteral("SCOTT"), QStringLiteral("T"));
        // Neither failing reader leaves a key on the table.
        QVERIFY(table->getKeys().isEmpty());
    } else if (key == QLatin1String("foreignKeys")) {
        handTable(model.get(), QStringLiteral("SCOTT.T"), {"A"});
        StoppingProgress progress;
        model->setReverseProgress(&progress);
        result = loadReferences(model.get(), &connection, {QStringLiteral("SCOTT.T")});
    } else if (key == QLatin1String("domainSource")) {
        PMDomain *domain = model->getNewDomain();
        result = domain->doLoad(&connection, QStringLiteral("SCOTT.T"));
        // A failed domain load leaves its create SQL not marked as manual.
        QVERIFY(!domain->getIsCreateSQLCreateManual());
    } else if (key == QLatin1String("view")) {
        PMView *view = model->getNewView(QPoint(0, 0));
        // A definition is set first to show that a failed load does not overwrite it; the name is
        // still set.
        view->setDef(QStringLiteral("SELECT 1 FROM DUAL"));
        const QString before = view->getDef();
        result = view->doLoad(&connection, QStringLiteral("SCOTT.T"));
        QCOMPARE(view->getName(), QStringLiteral("SCOTT.T"));
        QCOMPARE(view->getDef(), before);
    } else if (key == QLatin1String("sequence")) {
        PMSequence *s = model->getNewSequence();
        // A max value of 7 set beforehand must survive the failed load, while the name is taken
        // from the argument.
        s->setMaxValue(QStringLiteral("7"));
        result = s->doLoad(&connection, QStringLiteral("SCOTT.T"));
        QCOMPARE(s->getName(), QStringLiteral("SCOTT.T"));
        QCOMPARE(s->getMaxValue(), QStringLiteral("7"));
    } else {
        // procedureSource, functionSource and trigger share this branch; any other key falls
        // through to a trigger.
        PMStoredCode *code = key == QLatin1String("procedureSource") ? static_cast<PMStoredCode *>(model->getNewProcedure())
                             : key == QLatin1String("functionSource") ? static_cast<PMStoredCode *>(model->getNewFunction())
                                                                      : static_cast<PMStoredCode *>(model->getNewTrigger());
        // The definition "kept" must remain after the failed load, while the name is still set.
        code->setDef(QStringLiteral("kept"));
        result = code->doLoad(&connection, QStringLiteral("SCOTT.T"));
        QCOMPARE(code->getName(), QStringLiteral("SCOTT.T"));
        QCOMPARE(code->getDef(), QStringLiteral("kept"));
    }
    SWTEST_SCRIPT_DONE(script);
    QVERIFY(!result);
    // Each failure is reported through the connection exactly once.
    QCOMPARE(errors.count(), 1);
    // The driver's own text reaches the connection's last error, and the error's full text is
    // printed if it does not.
    QVERIFY2(connection.lastError.databaseText().contains(QLatin1String("ORA-00942")), qPrintable(connection.lastError.text()));
}

// Runs the slots in their declared order under a QApplication, passing the command-line arguments
// on to QTest.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestORAReverse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oraclereverse.moc"
