/*
 * Unit tests of the workspace container. They cover how a file extension maps to a known kind and
 * a model factory name, and how workspace files are opened and written back. Child elements that
 * are not opened (an unknown class, a missing file, or a location that is a device, FIFO or
 * folder) become kept children. Their elements must survive saving with every attribute and stay
 * in place among comments, processing instructions and other elements; each one gives one WARNING
 * message per open, and closing drops them. Inputs are made with write() and checked through
 * readAll() and childLocations() ("Class Location" strings). Several tests also require that
 * repeated saves produce identical bytes.
 */
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DRectangle.h"
#include "DocTestKit.h"
#include "FileKit.h"
#include "HostileFiles.h"
#include "MVCControllerListView.h"
#include "RecordingLogger.h"
#include "WQProject.h"
#include "WQWorkspace.h"

namespace {
// Every question of the window is answered here.
swtest::ScriptedPrompts &prompts()
{
    // A function-local static: one ScriptedPrompts object serves the whole run, created on the
    // first call.
    static swtest::ScriptedPrompts scripted;
    return scripted;
}
} // namespace

class TestWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void unopenedChildrenKept();
    void diagramChildOpens_data();
    void diagramChildOpens();
    void otherDocumentRefused();
    void keptChildMovesWithSaveAs();
    void savedTwiceIdentical();
    void unknownNodesKeepTheirPlace();
    void hostileChildLocations();
    void treeItem();
    void contextMenu();
    void noFactoryNoChild();
};

void TestWorkspace::initTestCase()
{
    swtest::isolateSettings();
    // Every scripted question is answered Discard, so no test blocks on a dialog.
    prompts().setQuestionAnswer(QMessageBox::Discard);
}

void TestWorkspace::kinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("factory");
    // factory is the name factoryForExtension must return. A project is a known kind but gets an
    // empty factory name.
    QTest::newRow("project") << "/w/p.prj" << true << "";
    QTest::newRow("postgresql") << "/w/shop.pgm" << true << "PostgreSQL";
    QTest::newRow("sqlbase") << "sbm.sbm" << true << "Gupta SQLBase";
    QTest::newRow("interbase") << "x.ibm" << true << "Interbase";
    QTest::newRow("two dots") << "/w/report.final.sql" << false << "";
    QTest::newRow("upper case") << "A.CM" << false << "";
    QTest::newRow("dotted folder") << "/w/models.pgm/readme" << false << "";
    QTest::newRow("dotted folder, model") << "/w/v1.2/shop.pgm" << true << "PostgreSQL";
}

void TestWorkspace::kinds()
{
    QFETCH(QString, file);
    QFETCH(bool, known);
    QFETCH(QString, factory);
    // completeSuffix takes everything after the first dot of the file name only.
    // "report.final.sql" gives "final.sql", which is unknown. "/w/v1.2/shop.pgm" gives "pgm",
    // because dots in folder names do not count. "/w/models.pgm/readme" gives "", and "A.CM" gives
    // "CM", which the expected result shows is not matched as "cm".
    const QString extension = QFileInfo(file).completeSuffix();
    QCOMPARE(WQWorkspace::isKnownExtension(extension), known);
    QCOMPARE(WQWorkspace::factoryForExtension(extension), factory);
}

void TestWorkspace::unopenedChildrenKept()
{
    QTemporaryDir dir;
    const QString wsp = dir.path() + "/w.wsp";
    // Three Child elements that cannot be opened here (a missing file, an unknown class, and a
    // path through ".."), plus one element that is not a Child.
    write(wsp, "<!DOCTYPE WQWorkspace>\n<WQWorkspace Name=\"w\">\n"
               " <Child Class=\"IBModel\" Location=\"models/old.ibm\" Extra=\"kept\"/>\n"
               " <Child Class=\"NoSuchClass\" Location=\"/elsewhere/x.foo\"/>\n"
               " <Child Class=\"IBModel\" Location=\"a/../b/c.ibm\"/>\n"
               " <Other Value=\"1\"/>\n"
               "</WQWorkspace>\n");

    WQWorkspace ws(nullptr, nullptr);
    QSignalSpy general(&ws, SIGNAL(signalMessageGeneral(QString,QString)));
    QVERIFY(ws.slotOpen(wsp));
    QCOMPARE(ws.getKeptChildren().size(), 3);
    QCOMPARE(general.size(), 3); // one WARNING per kept child
    for (const auto &args : general)
        QCOMPARE(args.at(0).toString(), QString("WARNING"));

    // Saved unchanged: every Child comes back with its attributes.
    ws.setModified(true);
    QVERIFY(ws.slotSave());
    const QByteArray saved = readAll(wsp);
    // Locations are written back exactly as read: "a/../b/c.ibm" is not normalised, and the
    // unknown class keeps its absolute path.
    QCOMPARE(childLocations(saved), (QStringList{"IBModel models/old.ibm", "NoSuchClass /elsewhere/x.foo",
                                                 "IBModel a/../b/c.ibm"}));
    QVERIFY(saved.contains("Extra=\"kept\""));
    QVERIFY2(saved.contains("<Other Value=\"1\"/>"), saved.constData()); // not a Child, still kept

    // Reopened: still kept, reported again once each.
    WQWorkspace again(nullptr, nullptr);
    QSignalSpy general2(&again, SIGNAL(signalMessageGeneral(QString,QString)));
    QVERIFY(again.slotOpen(wsp));
    QCOMPARE(again.getKeptChildren().size(), 3);
    // Opening the saved file again yields three warnings again, one for each kept child.
    QCOMPARE(general2.size(), 3);

    // Closing forgets them.
    QVERIFY(again.slotClose());
    QVERIFY(again.getKeptChildren().isEmpty());
}

void TestWorkspace::diagramChildOpens_data()
{
    QTest::addColumn<bool>("inProject");
    QTest::newRow("workspace") << false;
    QTest::newRow("project") << true;
}

// A conceptual diagram listed in a workspace or a project is its child,
// opens in its editor and is listed again when the container is saved.
void TestWorkspace::diagramChildOpens()
{
    QFETCH(bool, inProject);
    QTemporaryDir dir;
    // The diagram is written inside its own scope, so the source object is destroyed before the
    // workspace reads the file.
    QVERIFY(QDir(dir.path()).mkpath("d"));
    {
        DDiagram source(nullptr);
        source.setName("Plan");
        source.getNewDRectangle(QPoint(100, 100), DRectangle::Plain)->setName("orders");
        QVERIFY(source.doDataWrite(dir.path() + "/d/plan.cm"));
    }
    const QByteArray child = "<Child Class=\"DDiagram\" Location=\"d/plan.cm\"/>";
    const QString wsp = dir.path() + "/w.wsp";
    const QString prj = dir.path() + "/p.prj";
    // In the project case, the workspace lists the project and the project lists the diagram, so
    // the diagram's parent is the project rather than the workspace.
    if (inProject) {
        write(prj, "<WQProject Name=\"p\">" + child + "<Properties DataSourceName=\"\" UserID=\"\" "
                   "SavePassword=\"0\" AutoConnect=\"0\"/></WQProject>");
        write(wsp, "<WQWorkspace Name=\"w\"><Child Class=\"WQProject\" Location=\"p.prj\"/></WQWorkspace>");
    } else {
        write(wsp, "<WQWorkspace Name=\"w\">" + child + "</WQWorkspace>");
    }

    WQWorkspace ws(nullptr, nullptr);
    QSignalSpy general(&ws, SIGNAL(signalMessageGeneral(QString,QString)));
    QVERIFY(ws.slotOpen(wsp));
    // No warnings and no kept children: in both cases the diagram was recognised and opened as a
    // child.
    QCOMPARE(general.size(), 0);
    QVERIFY(ws.getKeptChildren().isEmpty());
    const MVCModelList diagrams = ws.getModels(QString(), QString(), QStringLiteral("DDiagram"), -1);
    QCOMPARE(diagrams.size(), size_t(1));
    auto *diagram = qobject_cast<DDiagram *>(diagrams.front());
    QVERIFY(diagram);
    auto *container = qobject_cast<MVCContainer *>(diagram->getParent());
    QVERIFY(container);
    QCOMPARE(container->getFileName(), inProject ? prj : wsp);
    if (inProject)
        QVERIFY(qobject_cast<WQProject *>(container)->getKeptChildren().isEmpty());

    // After the editor opens, the diagram reports itself loaded, and the name and the single box
    // written above come back from the file.
    QVERIFY(diagram->slotOpenEditor());
    auto *editor = qobject_cast<DDiagramEditor *>(diagram->getEditor());
    QVERIFY(editor);
    QCOMPARE(editor->getDDiagram(), diagram);
    QVERIFY(diagram->getIsLoaded());
    QCOMPARE(diagram->getName(), QStringLiteral("Plan"));
    QCOMPARE(diagram->getObjects().size(), 1);
    QCOMPARE(diagram->getObjects().front()->getName(), QStringLiteral("orders"));

    container->setModified(true);
    QVERIFY(container->slotSave());
    // After saving, the container lists the diagram with the same relative location it was given.
    QCOMPARE(childLocations(readAll(container->getFileName())), QStringList{"DDiagram d/plan.cm"});
    QVERIFY(diagram->slotCloseEditor());
}

void TestWorkspace::otherDocumentRefused()
{
    QTemporaryDir dir;
    const QString wsp = dir.path() + "/renamed.wsp";
    const QByteArray model = "<!DOCTYPE PGModel>\n<PGModel Name=\"shop\"><PGTable Name=\"t\"/></PGModel>\n";
    write(wsp, model);
    WQWorkspace ws(nullptr, nullptr);
    // The file holds a PostgreSQL model under a .wsp name. Both slotOpen and doDataRead must
    // refuse it, the workspace must take no file name, and the file must be left byte for byte.
    QVERIFY(!ws.slotOpen(wsp));
    QVERIFY(ws.getFileName().isEmpty());
    QVERIFY(!ws.doDataRead(wsp));
    QCOMPARE(readAll(wsp), model);
}

void TestWorkspace::keptChildMovesWithSaveAs()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("w/sub"));
    const QString wsp = dir.path() + "/w/w.wsp";
    write(wsp, "<WQWorkspace><Child Class=\"PGModel\" Location=\"m/shop.pgm\"/></WQWorkspace>");
    WQWorkspace ws(nullptr, nullptr);
    QVERIFY(ws.slotOpen(wsp));
    // Written from another folder, the location still names the same file.
    QVERIFY(ws.doDataWrite(dir.path() + "/w/sub/moved.wsp"));
    QCOMPARE(childLocations(readAll(dir.path() + "/w/sub/moved.wsp")),
             QStringList{"PGModel " + QDir::cleanPath(dir.path() + "/w/m/shop.pgm")});
}

void TestWorkspace::savedTwiceIdentical()
{
    QTemporaryDir dir;
    const QString wsp = dir.path() + "/w.wsp";
    write(wsp, "<WQWorkspace Name=\"w\" Comment=\"c\"><Child Class=\"SQLFile\" Location=\"q.sql\"/>"
               "<Child Class=\"ORAModel\" Location=\"/o/x.orm\"/></WQWorkspace>");
    WQWorkspace ws(nullptr, nullptr);
    QVERIFY(ws.slotOpen(wsp));
    // Three writes are compared: two saves of the same object, then a write from a second
    // workspace that opened the saved result. All three must match byte for byte.
    ws.setModified(true);
    QVERIFY(ws.slotSave());
    const QByteArray first = readAll(wsp);
    ws.setModified(true);
    QVERIFY(ws.slotSave());
    QCOMPARE(readAll(wsp), first);
    WQWorkspace other(nullptr, nullptr);
    QVERIFY(other.slotOpen(wsp));
    QVERIFY(other.doDataWrite(dir.path() + "/w2.wsp"));
    QCOMPARE(readAll(dir.path() + "/w2.wsp"), first);
}

namespace {
// The nodes of the root in file order: elements by tag (a Child with its
// Location), comments and processing instructions as written.
QStringList rootNodes(const QByteArray &xml)
{
    // The parse result is not checked. An unparsable document has a null root, so the loop adds
    // nothing and the list comes back empty.
    QDomDocument doc;
    doc.setContent(xml);
    QStringList out;
    for (QDomNode n = doc.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isComment())
            out << "<!--" + n.toComment().data() + "-->";
        else if (n.isProcessingInstruction())
            out << "<?" + n.toProcessingInstruction().target() + " " + n.toProcessingInstruction().data() + "?>";
        else if (n.isElement())
            out << n.toElement().tagName() + " " + n.toElement().attribute("Location");
    }
    return out;
}
} // namespace

void TestWorkspace::unknownNodesKeepTheirPlace()
{
    QTemporaryDir dir;
    const QString wsp = dir.path() + "/w.wsp";
    write(wsp, "<!DOCTYPE WQWorkspace>\n<WQWorkspace Name=\"w\">\n"
               " <Settings Zoom=\"2\"/>\n"
               " <!-- before the first child -->\n"
               " <Child Class=\"SQLFile\" Location=\"q.sql\"/>\n"
               " <?tool step=\"1\"?>\n"
               " <Child Class=\"NoSuchClass\" Location=\"x.foo\"/>\n"
               " <Other/>\n"
               " <Child Class=\"SQLFile\" Location=\"r.sql\"/>\n"
               " <!-- the end -->\n"
               "</WQWorkspace>\n");
    const QStringList expected{"Settings ", "<!-- before the first child -->", "Child q.sql", "<?tool step=\"1\"?>",
                               "Child x.foo", "Other ", "Child r.sql", "<!-- the end -->"};
    // The helper is first checked against the input itself, so a mismatch after saving points at
    // the save.
    QCOMPARE(rootNodes(readAll(wsp)), expected);
    WQWorkspace ws(nullptr, nullptr);
    QVERIFY(ws.slotOpen(wsp));
    ws.setModified(true);
    QVERIFY(ws.slotSave());
    const QByteArray saved = readAll(wsp);
    QCOMPARE(rootNodes(saved), expected);
    // Read and saved again: the same bytes.
    WQWorkspace again(nullptr, nullptr);
    QVERIFY(again.slotOpen(wsp));
    QVERIFY(again.doDataWrite(dir.path() + "/w2.wsp"));
    QCOMPARE(readAll(dir.path() + "/w2.wsp"), saved);
}

// Children whose location leads to a device, a FIFO or a folder: the
// workspace opens at once and keeps them; nothing is read from them.
void TestWorkspace::hostileChildLocations()
{
    QTemporaryDir dir;
    swtest::HostileFiles hostile;
    QVERIFY(hostile.make(dir.path(), 1, ".prj"));
    const QString wsp = dir.path() + "/w.wsp";
    write(wsp, "<WQWorkspace Name=\"w\"><Child Class=\"WQProject\" Location=\"zero.prj\"/>"
               "<Child Class=\"WQProject\" Location=\"fifo.prj\"/><Child Class=\"WQProject\" Location=\"folder.prj\"/>"
               "</WQWorkspace>");
    // Resident memory may grow by less than 32 × 1024 KiB (32 MiB) during the open.
    const qint64 before = swtest::residentKiB();
    WQWorkspace ws(nullptr, nullptr);
    {
        // The watchdog spans only the open, with a 20 s limit; leaving the block ends it.
        swtest::Watchdog watchdog("opening a workspace of hostile children", std::chrono::seconds(20));
        QVERIFY(ws.slotOpen(wsp));
    }
    QVERIFY(swtest::residentKiB() - before < 32 * 1024);
    QCOMPARE(ws.getKeptChildren().size(), 3);
    ws.setModified(true);
    QVERIFY(ws.slotSave());
    QCOMPARE(childLocations(readAll(wsp)),
             (QStringList{"WQProject zero.prj", "WQProject fifo.prj", "WQProject folder.prj"}));
}

void TestWorkspace::treeItem()
{
    QTemporaryDir dir;
    MVCControllerListView tree;
    WQWorkspace ws(nullptr, nullptr);
    ws.setListView(&tree);
    // setListView puts exactly one top-level item, the workspace's own, into the empty tree.
    QCOMPARE(tree.topLevelItemCount(), 1);
    auto *item = qobject_cast<WQListViewItemWorkspace *>(ws.MVCModel::getListViewItem());
    QVERIFY(item);
    QCOMPARE(item->getWorkspace(), &ws);
    // A workspace without a file is "Untitled" in the browser, not a bare icon.
    QCOMPARE(item->text(0), QStringLiteral("Untitled"));
    QVERIFY(item->text(1).isEmpty());

    // With the file "shop.v2.wsp", column 0 shows everything before the first dot ("shop") and
    // column 1 shows the full path.
    const QString wsp = dir.path() + "/shop.v2.wsp";
    write(wsp, "<WQWorkspace/>");
    QVERIFY(ws.slotOpen(wsp));
    QCOMPARE(item->text(0), QString("shop"));
    QCOMPARE(item->text(1), wsp);

    const QImage closed = QPixmap(":/CabinetClosed16x16.png").toImage();
    const QImage open = QPixmap(":/CabinetOpen16x16.png").toImage();
    QVERIFY(closed != open);
    // The state icon is the closed cabinet while the item is collapsed and the open one once it is
    // expanded.
    QCOMPARE(ws.getStatePixmap().toImage(), closed);
    item->setExpanded(true);
    QCOMPARE(ws.getStatePixmap().toImage(), open);
}

void TestWorkspace::contextMenu()
{
    WQWorkspace ws(nullptr, nullptr);
    // The returned menu is deleted by unique_ptr at scope end.
    std::unique_ptr<QMenu> menu(ws.getContextMenu(nullptr));
    QStringList texts;
    for (QAction *a : menu->actions()) {
        // Separators are recorded as "-", so the grouping is part of the order being checked.
        // Every action must be enabled, even on an empty, unnamed workspace.
        texts << (a->isSeparator() ? QString("-") : a->text());
        QVERIFY(a->isEnabled());
    }
    QCOMPARE(texts, (QStringList{"&Properties...", "&Validate", "-", "New...", "Open...", "Add...", "Save",
                                 "Save As...", "Close"}));
}

void TestWorkspace::noFactoryNoChild()
{
    WQWorkspace ws(nullptr, nullptr);
    // A false return from createPhysicalModel must leave the child list empty.
    QVERIFY(!ws.createPhysicalModel("Interbase", "/w/x.ibm"));
    QVERIFY(ws.getChildren().isEmpty());
}

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
