// A diagram in the main window: opened from a ".cm" file into the document
// area, driven by the draw tools of the menu and of the tool box, and
// reached again through the find output's go-to.

#include <QAbstractButton>
#include <QAction>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DRectangle.h"
#include "DocTestKit.h"
#include "EditorKit.h"
#include "PLWTabAction.h"
#include "Schemawright.h"
#include "TabWidget.h"

class TestDiagramWindow : public editorkit::WindowTest
{
    Q_OBJECT
private slots:
    void opensDrawsAndGoesTo();
};

namespace {
QAction *action(QObject *w, const char *name)
{
    return w->findChild<QAction *>(QLatin1String(name));
}

QAbstractButton *toolButtonFor(QWidget *w, QAction *menu)
{
    for (QToolButton *b : w->findChildren<QToolButton *>()) {
        auto *twin = qobject_cast<PLWTabAction *>(b->defaultAction());
        if (twin && twin->syncAction() == menu)
            return b;
    }
    return nullptr;
}
} // namespace

void TestDiagramWindow::opensDrawsAndGoesTo()
{
    swtest::DiscardChanges discard;
    QTemporaryDir dir;
    const QString file = dir.filePath("plan.cm");
    {
        DDiagram source(nullptr);
        source.setName("Plan");
        DRectangle *box = source.getNewDRectangle(QPoint(100, 100), DRectangle::Plain);
        box->setGeometry(QRect(100, 100, 80, 40));
        box->setName("orders");
        QVERIFY(source.doDataWrite(file));
    }
    Schemawright w(nullptr);
    w.resize(1000, 800);
    w.show();
    w.slotOpen(file);
    QCOMPARE(w.getTabWidget()->count(), 1);
    auto *editor = qobject_cast<DDiagramEditor *>(w.getTabWidget()->currentWidget());
    QVERIFY(editor);
    QTRY_COMPARE(w.getCurrentEditor(), static_cast<QWidget *>(editor));
    DDiagram *diagram = editor->getDDiagram();
    QCOMPARE(diagram->getObjects().size(), 1);
    QCOMPARE(w.getTabWidget()->tabText(0), QString("Plan"));

    // The menu's draw tool sets the mode; a press on the canvas draws.
    QAction *rectangle = action(&w, "actionDrawRectangle");
    QVERIFY(rectangle && rectangle->isEnabled());
    rectangle->trigger();
    QCOMPARE(diagram->getDrawMode(), int(DDiagram::DrawRectangle));
    QWidget *viewport = editor->getContainer()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(300, 300));
    QCOMPARE(diagram->getObjects().size(), 2);
    QVERIFY(diagram->getModified());

    // The tool box's twin does the same, and the arrow tool comes back
    // with Delete.
    QAbstractButton *textTool = toolButtonFor(&w, action(&w, "actionDrawText"));
    QVERIFY(textTool && textTool->isEnabled());
    textTool->click();
    QCOMPARE(diagram->getDrawMode(), int(DDiagram::DrawText));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(400, 200));
    QCOMPARE(QLatin1String(diagram->getObjects().last()->metaObject()->className()), QLatin1String("DText"));
    action(&w, "actionDelete")->trigger();
    QCOMPARE(diagram->getDrawMode(), int(DDiagram::DrawArrow));
    QVERIFY(action(&w, "actionDrawArrow")->isChecked());
    QCOMPARE(diagram->getObjects().size(), 2);

    // Zoom commands reach the canvas.
    action(&w, "actionZoomIn")->trigger();
    QVERIFY(qAbs(editor->getContainer()->getZoom() - 1.1) < 1e-9);

    // Find, then go to the box from the output's message.
    QSignalSpy found(diagram, &MVCModel::signalMessageFind);
    diagram->doFind(PLWObjectPathItem::ValueObject, "orders");
    QCOMPARE(found.count(), 1);
    editor->getContainer()->unselectAll();
    w.slotGoTo(found.first().first().value<PLWObjectPathList>());
    DObject *orders = diagram->getObjects().first();
    QVERIFY(orders->isSelected());
    QCOMPARE(editor->getContainer()->getSelectionCount(), 1);
}

QTEST_MAIN(TestDiagramWindow)
#include "tst_diagramwindow.moc"
