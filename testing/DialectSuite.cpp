/*
 * Runs one model plug-in's dialect suite as a Qt Test object, in up to three parts chosen by
 * SuitePart bits: expected script texts, file round trips, and create/drop/create runs on servers.
 * The suite comes from the single registered entry, and suiteCases lists the shared script cases
 * that are not excluded, followed by the plug-in's own. Each data function turns that list into
 * rows keyed by index, plus the source for server rows. Each test function rebuilds its case
 * through caseModel, which makes a fresh model in the shared workspace. initTestCase loads the
 * plug-in by its prefix before any row runs.
 */
#include "DialectSuite.h"

#include "DialectKit.h"
#include "DocTestKit.h"
#include "ExpectedText.h"
#include "ServerScript.h"

#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMKey.h"
#include "PMModel.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace swtest {

namespace {

// Null when no suite or more than one is registered, so a program with two SWTEST_DIALECT_SUITE
// lines runs no case and initTestCase fails.
const detail::SuiteEntry *theSuite()
{
    const QList<detail::SuiteEntry> &all = detail::suites();
    if (all.size() != 1)
        return nullptr;
    return &all.front();
}

// The create dialog answered with OK; any other dialog is declined.
struct CreateDialogOk {
    ScriptedPrompts prompts;
    CreateDialogOk()
    {
        // qobject_cast gives null for any dialog that is not a PLWTabDialog, and that is what
        // picks Rejected without the dialog being shown.
        prompts.answerDialog = [](QDialog *d) { return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected); };
    }
};

} // namespace

QString suitePrefix()
{
    const detail::SuiteEntry *entry = theSuite();
    return entry ? entry->prefix : QString();
}

QList<cases::Case> suiteCases()
{
    const detail::SuiteEntry *entry = theSuite();
    if (!entry)
        return {};
    QList<cases::Case> applying;
    for (const cases::Case &c : cases::scriptCases())
        if (!entry->suite.notApplying.contains(QLatin1String(c.name)))
            applying << c;
    // Own cases come after the shared ones with isGeneric cleared, so the shared cases keep their
    // indices whatever ownCases returns.
    if (entry->suite.ownCases) {
        for (cases::Case c : entry->suite.ownCases()) {
            c.isGeneric = false;
            applying << c;
        }
    }
    return applying;
}

cases::Case suiteCase(const char *name) { return cases::caseNamed(suiteCases(), name); }

class DialectSuiteTest : public QObject
{
    Q_OBJECT

public:
    // parts is a set of SuitePart bits; for example 5 (SuiteTexts | SuiteServers) gives rows for
    // texts and servers and none for files.
    explicit DialectSuiteTest(int parts) : parts(parts) {}

private slots:
    void initTestCase();
    void init() { failOnConnectWarnings(); }
    void texts_data() { caseRows(SuiteTexts, false); }
    void texts();
    void files_data() { caseRows(SuiteFiles, false); }
    void files();
    void servers_data() { caseRows(SuiteServers, true); }
    void servers();

private:
    void caseRows(int part, bool perServer);
    // A new model of the plug-in named "shop" with the case built in it.
    std::unique_ptr<PMModel> caseModel(const cases::Case &c);

    const int parts;
    const detail::SuiteEntry *entry = theSuite();
    MVCContainer workspace{nullptr};
};

void DialectSuiteTest::initTestCase()
{
    isolateSettings();
    QVERIFY2(entry, "the program holds no suite (SWTEST_DIALECT_SUITE in the plug-in's cases file) or more than one");
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, entry->prefix);
}

void DialectSuiteTest::caseRows(int part, bool perServer)
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("source");
    // The columns are added even when no rows follow, so QFETCH in the test function always finds
    // them.
    if (!(parts & part) || !entry)
        return;
    const QList<cases::Case> all = suiteCases();
    for (int i = 0; i < all.size(); ++i) {
        if (!perServer) {
            QTest::newRow(all.at(i).name) << i << -1;
            continue;
        }
        // There is one row per named server, and SQLite rows appear only for cases marked
        // AlsoSQLite; with PostgreSQL and SQLite named, an unmarked case gets only its PostgreSQL
        // row.
        for (Source s : entry->suite.servers)
            if (s != Source::SQLite || (all.at(i).runs & cases::AlsoSQLite))
                QTest::addRow("%s %s", all.at(i).name, sourceName(s)) << i << int(s);
    }
}

std::unique_ptr<PMModel> DialectSuiteTest::caseModel(const cases::Case &c)
{
    std::unique_ptr<PMModel> m(newModel(entry->prefix, &workspace));
    if (!m)
        return m;
    // The check runs before the name and the case are set, so it sees the new model's defaults. A
    // QVERIFY failing inside it does not stop this method, which is why callers test
    // currentTestFailed afterwards.
    if (entry->suite.checkNewModel)
        entry->suite.checkNewModel(m.get());
    m->setName(QStringLiteral("shop"));
    c.build(m.get());
    return m;
}

void DialectSuiteTest::texts()
{
    if (!(parts & SuiteTexts))
        QSKIP("not a part this program runs");
    QFETCH(int, index);
    // Rows hold only an index, so the list is rebuilt here and must come out in the same order as
    // in caseRows.
    const cases::Case c = suiteCases().at(index);
    std::unique_ptr<PMModel> m = caseModel(c);
    QVERIFY(m);
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    CreateDialogOk ok;
    const unsigned before = m->getCreateOption();
    const QString script = m->getSQL();
    // The whole-script bit lives only while the script is built.
    QCOMPARE(m->getCreateOption(), before);
    // Any prompt getSQL raised without a scripted answer lands in unanswered.
    QVERIFY(ok.prompts.unanswered.isEmpty());
    SWTEST_EXPECT_TEXT(QLatin1String(c.name), script);
}

// A model read back from its file writes the same file and the script of
// what the file keeps: an action "NO ACTION" is not written and reads back
// empty, so the model's own script is taken with those actions empty.
void DialectSuiteTest::files()
{
    if (!(parts & SuiteFiles))
        QSKIP("not a part this program runs");
    QFETCH(int, index);
    const cases::Case c = suiteCases().at(index);
    std::unique_ptr<PMModel> m = caseModel(c);
    QVERIFY(m);
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first"));
    QVERIFY(m->doDataWrite(first));
    std::unique_ptr<PMModel> back(newModel(entry->prefix, &workspace));
    QVERIFY(back);
    QVERIFY(back->doDataRead(first));
    // The script's switches are the session's, not the file's.
    back->setScriptCreateScriptComments(m->getScriptCreateScriptComments());
    back->setScriptCreateComments(m->getScriptCreateComments());
    // Only the original model is changed, so its script matches what the reloaded model reads
    // back.
    for (MVCModel *k : m->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto *key = static_cast<PMKey *>(k);
        if (key->getOnDelete() == QLatin1String("NO ACTION"))
            key->setOnDelete(QString());
        if (key->getOnUpdate() == QLatin1String("NO ACTION"))
            key->setOnUpdate(QString());
    }
    CreateDialogOk ok;
    const QString script = m->getSQL();
    // A second prompt object takes over the prompts for the reloaded model's getSQL.
    CreateDialogOk again;
    const QString scriptDifference = textDifference(script.toUtf8(), back->getSQL().toUtf8());
    QVERIFY2(scriptDifference.isEmpty(), qPrintable(scriptDifference));
    const QString second = dir.filePath(QStringLiteral("second"));
    QVERIFY(back->doDataWrite(second));
    const QString difference = textDifference(readAll(first), readAll(second));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void DialectSuiteTest::servers()
{
    if (!(parts & SuiteServers))
        QSKIP("not a part this program runs");
    QFETCH(int, index);
    QFETCH(int, source);
    const cases::Case c = suiteCases().at(index);
    const auto s = Source(source);
    std::unique_ptr<PMModel> m = caseModel(c);
    QVERIFY(m);
    QVERIFY2(!QTest::currentTestFailed(), c.shows);
    if (s == Source::SQLite) {
        // SQLite drops no constraint of a table: its foreign keys go with it.
        for (MVCModel *line : m->getModels(QString(), QString(), QStringLiteral("PMReference"), -1))
            line->setCreateSQLDrop(false);
    }
    // The parts as the whole script has them.
    m->getCreateOption() |= PMModel::WholeScript;
    // With WholeScript set, the header, create and drop parts come out as the whole script has
    // them; the bit is cleared straight after.
    const QString create = m->getSQLHeader() + m->getSQLCreate(false);
    const QString drop = m->getSQLDrop(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    QVERIFY(!create.isEmpty() && !drop.isEmpty());

    // The database name is "suite" plus the lowercased prefix; for example, prefix PG gives
    // "suitepg".
    SWTEST_PRIVATE_DATABASE(db, s, QStringLiteral("suite") + entry->prefix.toLower());
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, drop);
    // Creating again after the drop shows that the drop removed everything the create made.
    SWTEST_RUN_SCRIPT(db, create);
}

int runDialectSuite(int parts, int argc, char **argv)
{
    // qExec runs initTestCase, then each test function once per row of its data function.
    DialectSuiteTest suite(parts);
    return QTest::qExec(&suite, argc, argv);
}

} // namespace swtest

#include "DialectSuite.moc"
