// A user's Firebird model in the running window: New offers "Physical
// Model (Firebird)" and makes the model, a table and a procedure drawn in
// it get their script (the procedure between SET TERM lines, which the
// program's SQL files cut as Firebird's console client does), and its
// ".fbm" file opens as a Firebird model again.
#include <QListWidget>
#include <QtTest>

#include "DocTestKit.h"
#include "EditorKit.h"
#include "ModelRegistry.h"
#include "PLWTabDialog.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMStoredCode.h"
#include "PMTableBase.h"
#include "ScriptSplitter.h"
#include "Schemawright.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"
#include "WindowKit.h"

// One test case driven by QtTest. Before each test function, init opens a fresh main window into
// w, and after it cleanup closes that window. No window carries over from one test function to the
// next.
class TestFBWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newModelDrawnAndOpened();

private:
    // The window of the running test function. It is set by init and handed to closeWindow by
    // cleanup, and it stays null until the first init.
    Schemawright *w = nullptr;
};

// Runs once, before any test function. If the Firebird dialect plugins fail to load, the QVERIFY
// stops the run, because the New dialog could not offer a Firebird model without them.
void TestFBWindow::initTestCase()
{
    windowkit::nameWindowTest("tst_fbwindow");
    editorkit::keepQtMessagesInTest();
    QVERIFY(windowkit::loadDialectPlugins(QStringLiteral("Firebird")));
}

void TestFBWindow::init() { w = windowkit::openWindow(); }

void TestFBWindow::cleanup() { windowkit::closeWindow(w); }

void TestFBWindow::newModelDrawnAndOpened()
{
    QStringList offered;
    // The label carries a line break between the two words and must match the dialog's entry
    // exactly. The dialog's entries are gathered into offered so that a failure can show them.
    PMModel *model = editorkit::newModelFromDialog(w, QStringLiteral("Physical Model \n(Firebird)"), "FBModel", &offered);
    QVERIFY2(offered.contains(QStringLiteral("Physical Model \n(Firebird)")), qPrintable(offered.join('|')));
    QVERIFY(model);
    QVERIFY(model->slotOpenEditor());
    QVERIFY(model->getEditor());

    // A table is placed at point (40, 40), and then one mandatory INTEGER column ID and a primary
    // key PK_ITEMS on that column are built up.
    PMTableNormal *t = model->getNewTable(QPoint(40, 40));
    t->setName(QStringLiteral("ITEMS"));
    PMColumn *id = t->getNewColumn();
    id->setName(QStringLiteral("ID"));
    id->setDataType(QStringLiteral("INTEGER"));
    id->setMandatory(true);
    PMKey *key = t->getNewKey(QStringLiteral("PK_ITEMS"), PMTableBase::KeyPrimary, nullptr);
    key->addColumn(QStringLiteral("ID"));
    PMProcedure *clear = model->getNewProcedure();
    clear->setName(QStringLiteral("CLEAR_ITEMS"));
    clear->setDef(QStringLiteral("AS\nBEGIN\n  DELETE FROM ITEMS;\nEND"));
    // Script comments are turned off so that the exact fragments checked below are compared
    // without comment text around them.
    model->setScriptCreateScriptComments(false);
    QString script;
    {
        // ok exists only while getSQL runs, and its scope closes right after the script is taken.
        windowkit::CreateDialogOk ok;
        script = model->getSQL();
    }
    QVERIFY2(script.contains(QLatin1String("\nCREATE TABLE ITEMS\n(\n  ID INTEGER NOT NULL\n);\n")), qPrintable(script));
    // The procedure is wrapped in SET TERM lines. Its body keeps the ';' after DELETE, its END
    // closes with '^', and the terminator is set back to ';' afterwards.
    QVERIFY2(script.contains(QLatin1String("SET TERM ^ ;\nCREATE PROCEDURE CLEAR_ITEMS\nAS\nBEGIN\n  DELETE FROM ITEMS;\n"
                                           "END^\nSET TERM ; ^\n")),
             qPrintable(script));
    QString error;
    // The script is cut by the rules of the model's own dialect, and any error text must stay
    // empty.
    const QList<qzwidgets::ScriptStatement> statements =
        qzwidgets::ScriptSplitter::split(script, qzwidgets::ScriptRule::forDialect(model->getSqlDialect()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList texts;
    for (const qzwidgets::ScriptStatement &s : statements)
        texts << s.text;
    // The whole procedure must come out as one statement, without the SET TERM lines or the
    // trailing '^'. This means the ';' inside the body did not cut it.
    QVERIFY2(texts.contains(QStringLiteral("CREATE PROCEDURE CLEAR_ITEMS\nAS\nBEGIN\n  DELETE FROM ITEMS;\nEND")),
             qPrintable(texts.join(QStringLiteral("\n|\n"))));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.fbm"));
    QVERIFY(model->doDataWrite(file));
    // The workspace children are counted before opening, so that exactly one new child is expected
    // after slotOpen.
    const int before = int(w->getWorkspace()->getChildren().size());
    w->slotOpen(file);
    QCOMPARE(int(w->getWorkspace()->getChildren().size()), before + 1);
    auto *opened = qobject_cast<PMModel *>(w->getWorkspace()->getChildren().last());
    QVERIFY(opened);
    // The class name is checked as FBModel, so the ".fbm" file reopened as a Firebird model and
    // not some other kind.
    QCOMPARE(QLatin1String(opened->metaObject()->className()), QLatin1String("FBModel"));
    QCOMPARE(opened->getModels(QStringLiteral("ITEMS"), QString(), QStringLiteral("FBTable"), -1).size(), size_t(1));
    QCOMPARE(opened->getModels(QStringLiteral("CLEAR_ITEMS"), QString(), QStringLiteral("FBProcedure"), -1).size(), size_t(1));
}

// A QApplication, not a core application, is created because the test opens real windows and
// dialogs.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestFBWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fbwindow.moc"
