// The SQL-92 model's texts and create script: the dialect kit's suite
// (its cases against expected/<case>.sql byte for byte, each through its
// file), the writer's fragments on
// plain data, the script's dialog, messages and option bits, the
// selection page, the dependency tree and create order, the older file
// tags, and the SQL preview of the object dialogs.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "Logger.h"
#include "MVCContainer.h"
#include "PLWTabDialog.h"
#include "PMCreateSelect.h"
#include "PMDependWalk.h"
#include "PMDomain.h"
#include "PMPropModel.h"
#include "PMPropObjectPreview.h"
#include "PMSqlNames.h"
#include "PMSqlWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QPointer>

#include <algorithm>

#include <memory>

namespace {

// The names of the objects, in order.
QStringList namesOf(const MVCModelList &objects)
{
    // Keeps the objects' order and any duplicates, so a create order can be compared directly with
    // a list of expected names.
    QStringList names;
    for (MVCModel *o : objects)
        names << o->getName();
    return names;
}

// Asks the model for objects named name whose class is PMTableBase, with an empty second filter
// and -1 as the last argument, and returns the first match cast to PMTableBase, or nullptr when
// nothing matches.
PMTableBase *tableOf(PMModel *model, const QString &name)
{
    const MVCModelList found = model->getModels(name, QString(), QStringLiteral("PMTableBase"), -1);
    return found.empty() ? nullptr : static_cast<PMTableBase *>(found.front());
}

// The create dialog answered: OK (after work) or Cancel, noting its tabs.
struct CreateDialogAnswer {
    // The scripted prompts; answerDialog is set in the constructor, and asked is read afterwards
    // to see which dialogs were opened, for example "dialog: Create Database (shop)".
    swtest::ScriptedPrompts prompts;
    // Tab titles of every tab dialog this object answered, appended in tab order and never
    // cleared, so a second dialog would add its tabs after the first one's.
    QStringList tabs;
    // Optional step that runs on the dialog after its tabs are noted and before the answer is
    // returned, so a test can change pages and then check whether OK or Cancel applied the
    // changes.
    std::function<void(PLWTabDialog *)> work;
    explicit CreateDialogAnswer(bool ok)
    {
        // The lambda captures this, so the object has to stay at its address while dialogs can
        // open; a copy would keep a lambda that points at the original.
        prompts.answerDialog = [this, ok](QDialog *d) {
            auto *dialog = qobject_cast<PLWTabDialog *>(d);
            // Any dialog that is not a PLWTabDialog is rejected, with no tabs noted and no work
            // run.
            if (!dialog)
                return int(QDialog::Rejected);
            for (int i = 0; i < dialog->getTabWidget()->count(); ++i)
                tabs << dialog->getTabWidget()->tabText(i);
            if (work)
                work(dialog);
            // The same answer, chosen by ok, goes to every tab dialog this object answers.
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        };
    }
};

// The Generation and General lines a model sends.
struct ScriptMessages {
    // Each Generation message is stored as its first argument, a space, then its text, so ("INFO",
    // "t1") becomes "INFO t1".
    QStringList generation;
    QStringList general;
    // Counts of signalOutputGenerationClear and signalOutputGenerationShow, so a test can check
    // that each happens once per getSQL call, even a cancelled one.
    int cleared = 0;
    int shown = 0;
    explicit ScriptMessages(PMModel *model)
    {
        // The connections have no context object, so they last as long as the model, and each
        // lambda keeps this; the object must not be copied or moved once built.
        QObject::connect(model, &PMModel::signalMessageGeneration,
                         [this](const QString &c, const QString &t) { generation << c + QLatin1Char(' ') + t; });
        QObject::connect(model, &MVCModel::signalMessageGeneral,
                         [this](const QString &c, const QString &t) { general << c + QLatin1Char(' ') + t; });
        QObject::connect(model, &PMModel::signalOutputGenerationClear, [this] { ++cleared; });
        QObject::connect(model, &PMModel::signalOutputGenerationShow, [this] { ++shown; });
    }
};

} // namespace

// Each test function builds its own model through model() and owns it through a unique_ptr; the
// checks compare exact strings, so any change in spacing, newlines or quoting in the writer shows
// up here.
class TestSQL92Sql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init before every test function, so failOnConnectWarnings is called anew for
    // each one.
    void init() { swtest::failOnConnectWarnings(); }
    void partExamples();
    void keyEdges();
    void plainFragments_data();
    void plainFragments();
    void noStatementFromNames();
    void scriptMessages();
    void scriptCancelled();
    void advancedOptionsGovernTheScript();
    void createSelectPage();
    void dependencyTree();
    void createOrder();
    void olderTagsLoad();
    void previewShowsTheText();

private:
    PMModel *model();
    // Passed to swtest::newModel as the workspace for every model these tests create.
    MVCContainer workspace{nullptr};
};

void TestSQL92Sql::initTestCase()
{
    // Runs once, before the first test function: settings are isolated first, then the SQL92
    // plug-in is loaded.
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("SQL92"));
}

PMModel *TestSQL92Sql::model()
{
    // Returns nullptr when newModel does. The name shop is what the dialog title "Create Database
    // (shop)" and the dependency tree's root text are checked against.
    PMModel *m = swtest::newModel(QStringLiteral("SQL92"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

// The examples of the generic texts, written as the dialect's users know
// them.
void TestSQL92Sql::partExamples()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER"});
    PMColumn *a = t->getColumn(QStringLiteral("a"));
    a->setDefault(QStringLiteral("0"));
    // The default sits between the type and NOT NULL: "a INTEGER" + " DEFAULT 0" + " NOT NULL".
    QCOMPARE(a->getSQLCreate(false), QStringLiteral("a INTEGER DEFAULT 0 NOT NULL"));
    QCOMPARE(t->getColumn(QStringLiteral("b"))->getSQLCreate(false), QStringLiteral("b INTEGER"));
    // Texts are joined, never formatted: a "%1" stays as written.
    t->getColumn(QStringLiteral("b"))->setDefault(QStringLiteral("'%1'"));
    QCOMPARE(t->getColumn(QStringLiteral("b"))->getSQLCreate(false), QStringLiteral("b INTEGER DEFAULT '%1'"));
    // Set back to a null string, so b writes no DEFAULT in the table texts below.
    t->getColumn(QStringLiteral("b"))->setDefault(QString());
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix"), {"a ASC", "b"}, true);
    // true makes the index unique. The columns come one per line, indented by two spaces and
    // separated by commas, with the sort word kept as written.
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX ix ON t\n(\n  a ASC,\n  b\n);\n"));
    QCOMPARE(ix->getSQLDrop(false), QStringLiteral("DROP INDEX ix;\n"));
    PMIndex *empty = t->getNewIndex();
    empty->setName(QStringLiteral("none"));
    // A new index with no columns still writes its parentheses, with an empty line between them.
    QCOMPARE(empty->getSQLCreate(false), QStringLiteral("CREATE INDEX none ON t\n(\n\n);\n"));

    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("p"), {"id INTEGER NOT NULL"});
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("c"), {"p_id INTEGER"});
    // c is the child and p the parent; the pair maps c's p_id to p's id.
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("fk"), c, p, {{"p_id", "id"}});
    PMKey *fk = line->getKey();
    fk->setOnDelete(QStringLiteral("CASCADE"));
    // false gives the standalone ALTER TABLE statement, which starts with a newline and ends with
    // a semicolon; true gives the inline clause used inside CREATE TABLE, with neither.
    QCOMPARE(fk->getSQLCreate(false),
             QStringLiteral("\nALTER TABLE c ADD CONSTRAINT fk \nFOREIGN KEY ( p_id )\n   REFERENCES p ( id )\n    ON DELETE CASCADE;\n"));
    QCOMPARE(fk->getSQLCreate(true),
             QStringLiteral("CONSTRAINT fk FOREIGN KEY ( p_id )\n   REFERENCES p ( id )\n    ON DELETE CASCADE"));
    QCOMPARE(fk->getSQLDrop(false), QStringLiteral("\nALTER TABLE c DROP CONSTRAINT fk;\n"));
    // The reference speaks through its key.
    QCOMPARE(line->getSQLCreate(false), fk->getSQLCreate(false));
    QCOMPARE(line->getSQLDrop(false), fk->getSQLDrop(false));
    // This key reports ON DELETE, ON UPDATE and MATCH as available options, but not DEFERRABLE.
    QVERIFY(fk->hasOnDeleteOption() && fk->hasOnUpdateOption() && fk->hasMatchOption() && !fk->hasDeferrableOption());

    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("amount_t"), QStringLiteral("DECIMAL(10,2)"));
    // Without a default, the domain text is just the name and the type, followed by the semicolon.
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE DOMAIN amount_t AS DECIMAL(10,2);\n"));
    d->setDefault(QStringLiteral("0"));
    QCOMPARE(d->getSQLCreate(false), QStringLiteral("CREATE DOMAIN amount_t AS DECIMAL(10,2) DEFAULT 0;\n"));
    QCOMPARE(d->getSQLDrop(false), QStringLiteral("DROP DOMAIN amount_t;\n"));
    QCOMPARE(t->getSQLDrop(false), QStringLiteral("DROP TABLE t;\n"));
    // A hand-written text replaces the whole table's.
    t->setCreateSQLCreateManual(QStringLiteral("CREATE TABLE t (a INT);\n"));
    t->setCreateSQLCreateManual(true);
    QCOMPARE(t->getSQLCreate(false), QStringLiteral("CREATE TABLE t (a INT);\n"));
    t->setCreateSQLDropManual(QStringLiteral("DROP TABLE t CASCADE;\n"));
    t->setCreateSQLDropManual(true);
    QCOMPARE(t->getSQLDrop(false), QStringLiteral("DROP TABLE t CASCADE;\n"));
}

void TestSQL92Sql::keyEdges()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INTEGER NOT NULL", "b INTEGER NOT NULL"});
    PMKey *pk = swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"a", "b"});
    // Key columns are joined by a bare comma with no space, so a and b give "a,b".
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("CONSTRAINT pk PRIMARY KEY ( a,b )"));
    // Options are written for every kind of key.
    pk->setOnDelete(QStringLiteral("CASCADE"));
    QCOMPARE(pk->getSQLCreate(true), QStringLiteral("CONSTRAINT pk PRIMARY KEY ( a,b )\n    ON DELETE CASCADE"));
    // The generic unique key is "UNIQUE ( … )".
    PMKey *uk = swtest::addKey(t, PMTableBase::KeyUnique, QStringLiteral("uk"), {"b"});
    QCOMPARE(uk->getSQLCreate(false), QStringLiteral("\nALTER TABLE t ADD CONSTRAINT uk \nUNIQUE ( b );\n"));
    // A key of no type writes nothing, options or not.
    PMKey *none = t->getNewKey();
    none->setName(QStringLiteral("none"));
    none->setOnDelete(QStringLiteral("CASCADE"));
    QCOMPARE(none->getSQLCreate(false), QString());
    QCOMPARE(none->getSQLCreate(true), QString());
    // The table leaves it out (and says so in the log).
    QVERIFY(!t->getSQLCreate(false).contains(QLatin1String("none")));
    // A foreign key without a referenced table.
    PMKey *loose = t->getNewKey(QStringLiteral("loose"), PMTableBase::KeyForeign, nullptr);
    // addColumn returns the key's new column, and its parent column x belongs to no table.
    loose->addColumn(QStringLiteral("b"))->setParentColumn(QStringLiteral("x"));
    QCOMPARE(loose->getSQLCreate(true), QStringLiteral("CONSTRAINT loose FOREIGN KEY ( b )\n   REFERENCES   ( x )"));
    // A key option that is no word list never reaches the statement.
    loose->setOnUpdate(QStringLiteral("CASCADE; DROP TABLE t"));
    QCOMPARE(loose->getSQLCreate(true), QStringLiteral("CONSTRAINT loose FOREIGN KEY ( b )\n   REFERENCES   ( x )"));
}

void TestSQL92Sql::plainFragments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The fragments are computed here as the rows are built, so plainFragments only compares
    // finished strings.
    const PMSqlWriter &w = PMSqlWriter::generic();
    // When the query has no semicolon, one is added before the newline.
    QTest::newRow("view gets its semicolon") << w.viewCreate("v", "SELECT a FROM t") << "CREATE VIEW v AS SELECT a FROM t;\n";
    // A query that already ends in a semicolon and a blank line is kept as it is, and a newline is
    // still appended, so the text ends with two newlines.
    QTest::newRow("view ended already") << w.viewCreate("v", "SELECT a FROM t; \n") << "CREATE VIEW v AS SELECT a FROM t; \n\n";
    // A name containing a space is wrapped in double quotes.
    QTest::newRow("view quoted name") << w.viewCreate("my view", "SELECT 1") << "CREATE VIEW \"my view\" AS SELECT 1;\n";
    QTest::newRow("view drop") << w.viewDrop("v") << "DROP VIEW v;\n";
    // Stored code is written as given plus a newline, with no semicolon added.
    QTest::newRow("procedure") << w.storedCodeCreate("CREATE PROCEDURE p() BEGIN END") << "CREATE PROCEDURE p() BEGIN END\n";
    QTest::newRow("procedure drop") << w.storedCodeDrop("PROCEDURE", "p") << "DROP PROCEDURE p;\n";
    // A reserved word such as select is quoted just like a name with a space.
    QTest::newRow("function drop") << w.storedCodeDrop("FUNCTION", "select") << "DROP FUNCTION \"select\";\n";
    QTest::newRow("sequence") << w.sequenceCreate("s") << "CREATE SEQUENCE s;\n";
    QTest::newRow("sequence drop") << w.sequenceDrop("s") << "DROP SEQUENCE s;\n";
    // Each single quote inside the comment is doubled in the literal: parent's becomes parent''s.
    QTest::newRow("comment quotes doubled")
        << w.commentOn("TABLE", "t", QString(), "parent's rows") << "COMMENT ON TABLE t IS 'parent''s rows';\n";
    QTest::newRow("column comment")
        << w.commentOn("COLUMN", "t", "user", "it's") << "COMMENT ON COLUMN t.\"user\" IS 'it''s';\n";
    // The text is built in this order: the columns and PRIMARY KEY line inside the parentheses,
    // INHERITS with p,q joined without a space, the table comment, the column comments, then the
    // index statements as given.
    PMSqlWriter::DerivedTable d;
    d.name = "d";
    d.columnLines = {"a INTEGER NOT NULL", "b INTEGER"};
    d.primaryKey = {"a"};
    d.inherits = {"p", "q"};
    d.comment = "o'k";
    d.columnComments = {{"b", "bee"}};
    d.indexes = {"CREATE INDEX dx ON d\n(\n  b\n);\n"};
    QTest::newRow("derived table") << w.derivedTableCreate(d)
                                   << "CREATE TABLE d\n(\n  a INTEGER NOT NULL,\n  b INTEGER,\n  PRIMARY KEY (a)\n) INHERITS (p,q);\n"
                                      "COMMENT ON TABLE d IS 'o''k';\nCOMMENT ON COLUMN d.b IS 'bee';\n"
                                      "CREATE INDEX dx ON d\n(\n  b\n);\n";
    PMSqlWriter::DerivedTable bare;
    bare.name = "e";
    bare.columnLines = {"a INTEGER"};
    // An empty inherits list still writes "INHERITS ()".
    QTest::newRow("derived table inheriting nothing") << w.derivedTableCreate(bare) << "CREATE TABLE e\n(\n  a INTEGER\n) INHERITS ();\n";
    QTest::newRow("derived drop") << w.derivedTableDrop("e") << "DROP TABLE e;\n";
}

void TestSQL92Sql::plainFragments()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// A name that is no plain identifier is one delimited identifier wherever
// it goes: it can never end a statement or start another.
void TestSQL92Sql::noStatementFromNames()
{
    std::unique_ptr<PMModel> m(model());
    // The name holds a semicolon, spaces and a comment marker; the texts below are only correct if
    // it stays one quoted identifier.
    const QString hostile = QStringLiteral("x; DROP TABLE y --");
    // The column line is given already delimited, "a""b", which names the column a"b.
    PMTableNormal *t = swtest::addTable(m.get(), hostile, {"\"a\"\"b\" INTEGER"});
    // The key column is given raw as a"b and comes out as "a""b": the inner quote is doubled and
    // the whole name is wrapped.
    swtest::addKey(t, PMTableBase::KeyPrimary, hostile, {"a\"b"});
    const QString text = t->getSQLCreate(false) + t->getSQLDrop(false);
    // QVERIFY2 prints the whole text when the check fails, which makes a spacing mismatch easy to
    // find.
    QVERIFY2(text.contains(QLatin1String("CREATE TABLE \"x; DROP TABLE y --\"\n(\n  \"a\"\"b\" INTEGER\n);")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("ADD CONSTRAINT \"x; DROP TABLE y --\" \nPRIMARY KEY ( \"a\"\"b\" );")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("DROP TABLE \"x; DROP TABLE y --\";\n")));
}

void TestSQL92Sql::scriptMessages()
{
    std::unique_ptr<PMModel> m(model());
    // The window's Create command calls the model's invokable getSQL.
    QVERIFY(m->metaObject()->indexOfMethod("getSQL()") >= 0);
    swtest::addTable(m.get(), QStringLiteral("t1"), {"a INTEGER"});
    swtest::addTable(m.get(), QStringLiteral("t2"), {"a INTEGER"});
    swtest::addDomain(m.get(), QStringLiteral("d1"), QStringLiteral("INTEGER"));
    ScriptMessages messages(m.get());
    // Answers the Create Database dialog that getSQL opens with OK, without running any work.
    CreateDialogAnswer answer(true);
    const QString script = m->getSQL();
    QVERIFY(!script.isEmpty());
    // Pages of the offered kinds in tab order, the options last.
    QCOMPARE(answer.tabs, (QStringList{"Tables", "Views", "References", "Domains", "Procedures", "Advanced"}));
    QCOMPARE(answer.prompts.asked, QStringList{"dialog: Create Database (shop)"});
    // The output is cleared and shown exactly once for one getSQL call.
    QCOMPARE(messages.cleared, 1);
    QCOMPARE(messages.shown, 1);
    // Drop: references report (none marked); create: domains, tables, and
    // references, views and procedures (none marked).
    QCOMPARE(messages.generation, (QStringList{"INFO References...", "INFO Domains...", "INFO d1", "INFO Tables...", "INFO t1",
                                               "INFO t2", "INFO References...", "INFO Views...",
                                               "INFO Procedures..."}));
    QCOMPARE(messages.general, (QStringList{"INFO Create script generation started...", "INFO Create script generation done."}));
    // Drop part references … domains; create part domains … references.
    const qsizetype dropTables = script.indexOf(QLatin1String("-- | DROP TABLES"));
    const qsizetype dropDomains = script.indexOf(QLatin1String("-- | DROP DOMAINS"));
    const qsizetype createDomains = script.indexOf(QLatin1String("-- | CREATE DOMAINS"));
    const qsizetype createTables = script.indexOf(QLatin1String("-- | CREATE TABLES"));
    QVERIFY(dropTables > 0 && dropTables < dropDomains && dropDomains < createDomains && createDomains < createTables);
    QVERIFY(!script.contains(QLatin1String("FOREIGN KEY REFERENCES")));
}

void TestSQL92Sql::scriptCancelled()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t1"), {"a INTEGER"});
    ScriptMessages messages(m.get());
    CreateDialogAnswer answer(false);
    // The pages are changed, but the dialog is then rejected, so none of these changes may reach
    // the model.
    answer.work = [](PLWTabDialog *dialog) {
        // Changes on the pages are not applied.
        static_cast<PMCreateSelect *>(dialog->getTabWidget()->widget(0))->doSelectCreateNone();
        static_cast<PMPropCreateDatabase *>(dialog->getTabWidget()->widget(dialog->getTabWidget()->count() - 1))
            ->getScriptComments()
            ->setChecked(false);
    };
    const QString script = m->getSQL();
    // A cancelled script is a null string, unlike the merely empty script that nothing marked
    // produces in advancedOptionsGovernTheScript.
    QVERIFY(script.isNull());
    // Clearing and showing still happen on Cancel, but no Generation or General messages are sent.
    QCOMPARE(messages.cleared, 1);
    QCOMPARE(messages.shown, 1);
    QVERIFY(messages.general.isEmpty());
    QVERIFY(messages.generation.isEmpty());
    // The table's create flag and the script-comments option keep the values they had before the
    // dialog.
    QVERIFY(t->getIsCreateSQLCreate());
    QVERIFY(m->getScriptCreateScriptComments());
}

void TestSQL92Sql::advancedOptionsGovernTheScript()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t1"), {"a INTEGER"});
    PMTableNormal *u = swtest::addTable(m.get(), QStringLiteral("t2"), {"a INTEGER"});
    CreateDialogAnswer answer(true);
    answer.work = [](PLWTabDialog *dialog) {
        auto *tables = static_cast<PMCreateSelect *>(dialog->getTabWidget()->widget(0));
        tables->getTable()->selectRow(1);
        tables->doSelectDropNone();
        static_cast<PMPropCreateDatabase *>(dialog->getTabWidget()->widget(dialog->getTabWidget()->count() - 1))
            ->getScriptComments()
            ->setChecked(false);
    };
    const QString script = m->getSQL();
    // Drops and comments are off, so the script is just each table's create text, each one
    // preceded by a newline.
    QCOMPARE(script, QStringLiteral("\nCREATE TABLE t1\n(\n  a INTEGER\n);\n\nCREATE TABLE t2\n(\n  a INTEGER\n);\n"));
    QVERIFY(!t->getIsCreateSQLDrop() && !u->getIsCreateSQLDrop());
    QVERIFY(!m->getScriptCreateScriptComments());
    // Nothing marked and no comments: an empty script, which opens nothing.
    t->setCreateSQLCreate(false);
    u->setCreateSQLCreate(false);
    // Declared so that any dialog this getSQL call opens is answered with OK.
    CreateDialogAnswer again(true);
    QVERIFY(m->getSQL().isEmpty());
}

void TestSQL92Sql::createSelectPage()
{
    std::unique_ptr<PMModel> m(model());
    MVCModelList objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(swtest::addTable(m.get(), QStringLiteral("t%1").arg(i), {"a INTEGER"}));
    static_cast<MVCModel *>(objects.back())->setCreateSQLDrop(false);
    // A column of t0, not a top-level object: it still gets a row (row 4), but no DROP cell.
    PMColumn *stranger = tableOf(m.get(), QStringLiteral("t0"))->getColumn(QStringLiteral("a"));
    objects.push_back(stranger);
    PMCreateSelect page(nullptr, objects, m.get());
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    PMCreateSelectTable *grid = page.getTable();
    // Five rows: one for each of the four tables and one for the column.
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("DROP"));
    // cell(row, column) uses column 0 for DROP, 1 for the column that doSelectCreateAll checks,
    // and 2 for the Object column.
    QVERIFY(page.cell(0, 0)->isChecked() && !page.cell(3, 0)->isChecked());
    QVERIFY(!page.cell(4, 0));
    // Clicks the centre of the item's rectangle in the viewport, as a user would.
    auto click = [grid](int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(grid->item(row, column)).center());
    };
    // The first click selects the row, the second toggles the cell.
    click(1, 1);
    QVERIFY(page.cell(1, 1)->isChecked());
    click(1, 1);
    QVERIFY(!page.cell(1, 1)->isChecked());
    click(1, 1);
    QVERIFY(page.cell(1, 1)->isChecked());
    // With rows 0, 2 and 3 selected, the clicked cell sets the same column of all three.
    grid->clearSelection();
    grid->selectRow(0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->visualItemRect(grid->item(2, 2)).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, grid->visualItemRect(grid->item(3, 2)).center());
    click(2, 1);
    QVERIFY(!page.cell(0, 1)->isChecked() && page.cell(1, 1)->isChecked() && !page.cell(2, 1)->isChecked()
            && !page.cell(3, 1)->isChecked());
    // A click in the Object column changes no check.
    click(0, 2);
    QVERIFY(!page.cell(0, 1)->isChecked());
    // Only the four table rows are checked afterwards, since row 4 has no DROP cell.
    page.doSelectDropNone();
    for (int row = 0; row < 4; ++row)
        QVERIFY(!page.cell(row, 0)->isChecked());
    page.doSelectCreateAll();
    QVERIFY(page.cell(3, 1)->isChecked());
    // Nothing reaches the objects before slotApply.
    QVERIFY(static_cast<MVCModel *>(objects.front())->getIsCreateSQLDrop());
    // slotApply writes the page's checks to the objects; the column is skipped in the check
    // because it had no cells.
    page.slotApply();
    for (MVCModel *o : objects) {
        if (o == stranger)
            continue;
        QVERIFY(!o->getIsCreateSQLDrop());
        QVERIFY(o->getIsCreateSQLCreate());
    }
}

void TestSQL92Sql::dependencyTree()
{
    std::unique_ptr<PMModel> m(model());
    // A chain of diamonds: each level's two tables refer to both of the
    // level below; a tree that repeated subtrees would hold 2^levels items.
    const int levels = 14;
    QList<PMTableNormal *> below;
    for (int level = 0; level < levels; ++level) {
        QList<PMTableNormal *> here;
        for (int i = 0; i < 2; ++i) {
            PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t%1_%2").arg(level).arg(i),
                                                {"id INTEGER NOT NULL", "l INTEGER", "r INTEGER"}, QPoint(0, 0));
            swtest::addKey(t, PMTableBase::KeyPrimary, t->getName() + QStringLiteral("_pk"), {"id"});
            if (!below.isEmpty()) {
                swtest::addReference(m.get(), t->getName() + QStringLiteral("_l"), t, below.at(0), {{"l", "id"}});
                swtest::addReference(m.get(), t->getName() + QStringLiteral("_r"), t, below.at(1), {{"r", "id"}});
            }
            here << t;
        }
        below = here;
    }
    // A cycle: the bottom refers to the top.
    swtest::addReference(m.get(), QStringLiteral("loop"), tableOf(m.get(), QStringLiteral("t0_0")), below.at(0), {{"l", "id"}});
    QPointer<QTreeWidget> view(m->doShowDependencies(false));
    QVERIFY(view && !view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Dependencies for shop"));
    QCOMPARE(view->topLevelItemCount(), 1);
    QTreeWidgetItem *root = view->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("shop"));
    // Column 1 of the root holds the model's class name, SQL92Model.
    QCOMPARE(root->text(1), QStringLiteral("SQL92Model"));
    QVERIFY(root->text(3).isEmpty());
    int items = 0;
    std::function<void(QTreeWidgetItem *)> count = [&](QTreeWidgetItem *item) {
        ++items;
        for (int i = 0; i < item->childCount(); ++i)
            count(item->child(i));
    };
    count(root);
    // Counts every dependency edge, so the number of items can be bounded without a fixed figure.
    PMDependWalk walk(m.get());
    int edges = 0;
    for (MVCModel *o : walk.objects())
        edges += int(walk.dependsOn(o).size());
    // Each object is expanded once: at most one item per object and per dependency.
    QVERIFY2(items <= 1 + int(walk.objects().size()) + edges, qPrintable(QString::number(items)));
    // Every object stands under the root; each is expanded in one place.
    QCOMPARE(root->childCount(), int(walk.objects().size()));
    QHash<QString, int> expanded;
    // Counts, by the text in column 2, how often an item with children occurs; each text may be
    // expanded only once.
    std::function<void(QTreeWidgetItem *)> note = [&](QTreeWidgetItem *item) {
        if (item->childCount() > 0)
            ++expanded[item->text(2)];
        for (int i = 0; i < item->childCount(); ++i)
            note(item->child(i));
    };
    for (int i = 0; i < root->childCount(); ++i)
        note(root->child(i));
    for (auto it = expanded.cbegin(); it != expanded.cend(); ++it)
        QCOMPARE(it.value(), 1);
    // The top table stands in full somewhere: its two parents below it.
    const QList<QTreeWidgetItem *> tops = view->findItems(QStringLiteral("t%1_0").arg(levels - 1), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(std::any_of(tops.begin(), tops.end(), [](QTreeWidgetItem *i) { return i->childCount() == 2; }));
    delete view.data();

    // A shown window is freed when it is closed.
    QPointer<QTreeWidget> shown(m->doShowDependencies(true));
    QVERIFY(shown && shown->isVisible());
    shown->close();
    // QTRY_VERIFY waits until the closed window is deleted and the QPointer becomes null.
    QTRY_VERIFY(!shown);
}

void TestSQL92Sql::createOrder()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("c"), {"id INTEGER NOT NULL", "p INTEGER"});
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("p"), {"id INTEGER NOT NULL", "g INTEGER"});
    // The references below make c depend on p and p depend on g.
    PMTableNormal *g = swtest::addTable(m.get(), QStringLiteral("g"), {"id INTEGER NOT NULL"});
    for (PMTableNormal *t : {c, p, g})
        swtest::addKey(t, PMTableBase::KeyPrimary, t->getName() + QStringLiteral("_pk"), {"id"});
    swtest::addReference(m.get(), QStringLiteral("c_p"), c, p, {{"p", "id"}});
    swtest::addReference(m.get(), QStringLiteral("p_g"), p, g, {{"g", "id"}});
    PMColumn *stray = c->getColumn(QStringLiteral("id"));
    // A parent comes before the child that refers to it: p, then c.
    QCOMPARE(namesOf(m->getCreateOrder({c, p})), (QStringList{"p", "c"}));
    // Only the objects asked for are returned; c's parent p is not added.
    QCOMPARE(namesOf(m->getCreateOrder({c})), QStringList{"c"});
    // The input order and the duplicate c do not matter: the result is g, p, c, each once.
    QCOMPARE(namesOf(m->getCreateOrder({c, g, p, c})), (QStringList{"g", "p", "c"}));
    // An object outside the tree is left out.
    QCOMPARE(namesOf(m->getCreateOrder({stray, c})), QStringList{"c"});
    // A cycle stops: each object once.
    swtest::addReference(m.get(), QStringLiteral("g_c"), g, c, {{"id", "id"}});
    const MVCModelList cyclic = m->getCreateOrder({c, p, g});
    // Only the count is checked: each of the three objects appears once, in no fixed order.
    QCOMPARE(cyclic.size(), size_t(3));
}

// Files written before the plug-in had its classes still load, as its
// classes, and are written with its tags from then on.
void TestSQL92Sql::olderTagsLoad()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("p"), {"id INTEGER NOT NULL"});
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("c"), {"p_id INTEGER"});
    swtest::addKey(p, PMTableBase::KeyPrimary, QStringLiteral("p_pk"), {"id"});
    swtest::addIndex(c, QStringLiteral("c_ix"), {"p_id"});
    swtest::addReference(m.get(), QStringLiteral("c_p"), c, p, {{"p_id", "id"}})->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    QTemporaryDir dir;
    const QString now = dir.filePath(QStringLiteral("now.sqm"));
    // The new file is written with the plug-in's tags; the loop below confirms each one.
    QVERIFY(m->doDataWrite(now));
    QByteArray bytes = swtest::readAll(now);
    for (const char *tag : {"<SQL92Column", "<SQL92Key", "<SQL92Index", "<SQL92Reference", "Class=\"SQL92"})
        QVERIFY2(bytes.contains(tag), tag);
    // The same file as the plug-in wrote it before.
    QByteArray old = bytes;
    // Renames each SQL92 tag, closing tag and Class value to its PM form, so "<SQL92Column"
    // becomes "<PMColumn".
    for (const char *kind : {"Column", "Key", "Index", "Reference"}) {
        old.replace(QByteArray("<SQL92") + kind, QByteArray("<PM") + kind);
        old.replace(QByteArray("</SQL92") + kind, QByteArray("</PM") + kind);
        old.replace(QByteArray("Class=\"SQL92") + kind, QByteArray("Class=\"PM") + kind);
    }
    QVERIFY(!old.contains("SQL92Column") && old.contains("<PMColumn"));
    const QString before = dir.filePath(QStringLiteral("before.sqm"));
    {
        QFile f(before);
        // The file is written and closed inside the block, before back reads it.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(before));
    PMTableBase *cBack = tableOf(back.get(), QStringLiteral("c"));
    QVERIFY(cBack);
    // Each object loads as the plug-in's class, not the PM name written in the file.
    QCOMPARE(QLatin1String(cBack->getColumns().front()->metaObject()->className()), QLatin1String("SQL92Column"));
    QCOMPARE(QLatin1String(cBack->getIndexes().front()->metaObject()->className()), QLatin1String("SQL92Index"));
    QCOMPARE(cBack->getKeys().size(), 1);
    QCOMPARE(QLatin1String(cBack->getKeys().front()->metaObject()->className()), QLatin1String("SQL92Key"));
    const MVCModelList lines = back->getModels(QString(), QString(), QStringLiteral("PMReference"), -1);
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(QLatin1String(lines.front()->metaObject()->className()), QLatin1String("SQL92Reference"));
    // The reference is joined again to the loaded parent table p.
    QCOMPARE(static_cast<PMReference *>(lines.front())->getParentTableObject(), tableOf(back.get(), QStringLiteral("p")));
    // The loaded table writes the same SQL as the original.
    QCOMPARE(cBack->getSQLCreate(false), c->getSQLCreate(false));
    // Written again: the plug-in's tags, byte-identical to the new file.
    const QString again = dir.filePath(QStringLiteral("again.sqm"));
    QVERIFY(back->doDataWrite(again));
    // textDifference is empty only when the two files match, so an older file comes back out in
    // the new form.
    const QString difference = swtest::textDifference(bytes, swtest::readAll(again));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestSQL92Sql::previewShowsTheText()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a INTEGER NOT NULL"});
    PMKey *pk = swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("pk"), {"a"});
    PMDomain *d = swtest::addDomain(m.get(), QStringLiteral("d"), QStringLiteral("INTEGER"));
    for (MVCModel *object : QList<MVCModel *>{t, pk, d}) {
        PMPropObjectPreview preview(object, nullptr, true);
        // The preview's create tab shows exactly the object's own getSQLCreate(false) text.
        QCOMPARE(preview.getCreateTab()->getGenerated(), object->getSQLCreate(false));
        QVERIFY(!preview.getCreateTab()->getGenerated().isEmpty());
        QCOMPARE(preview.getDropTab()->getGenerated(), object->getSQLDrop(false));
    }
    PMPropObjectPreview column(t->getColumn(QStringLiteral("a")), nullptr, false);
    // The column's preview is its inline line, with no semicolon or newline.
    QCOMPARE(column.getCreateTab()->getGenerated(), QStringLiteral("a INTEGER NOT NULL"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteTexts | swtest::SuiteFiles, argc, argv);
    TestSQL92Sql test;
    // The two results are OR-ed, so the exit code is zero only when both runs pass; the plug-in's
    // tests run even when the suite fails.
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_sql92sql.moc"
