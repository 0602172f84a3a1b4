// The "Panner" dock of the main window: it shows the diagram of the current
// document page, names the shape under the pointer in the status bar and
// empties when the last diagram closes.

#include <QDockWidget>
#include <QStatusBar>
#include <QtTest>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DPanner.h"
#include "DRectangle.h"
#include "DocTestKit.h"
#include "EditorKit.h"
#include "PannerDock.h"
#include "Schemawright.h"
#include "TabWidget.h"

#include <cmath>

class TestPannerDock : public editorkit::WindowTest
{
    Q_OBJECT
private slots:
    void followsTheCurrentDiagram();
};

namespace {
QString diagramFile(const QTemporaryDir &dir, const char *name, const char *shape)
{
    const QString file = dir.filePath(QLatin1String(name) + QLatin1String(".cm"));
    DDiagram source(nullptr);
    source.setName(QLatin1String(name));
    DRectangle *box = source.getNewDRectangle(QPoint(100, 100), DRectangle::Plain);
    box->setGeometry(QRect(100, 100, 160, 100));
    box->setName(QLatin1String(shape));
    return source.doDataWrite(file) ? file : QString();
}

DDiagram *diagramOf(QWidget *page)
{
    auto *editor = qobject_cast<DDiagramEditor *>(page);
    return editor ? editor->getDDiagram() : nullptr;
}
} // namespace

void TestPannerDock::followsTheCurrentDiagram()
{
    swtest::DiscardChanges discard;
    QTemporaryDir dir;
    const QString plan = diagramFile(dir, "plan", "orders");
    const QString stock = diagramFile(dir, "stock", "shelves");
    QVERIFY(!plan.isEmpty() && !stock.isEmpty());

    Schemawright w(nullptr);
    w.resize(1000, 800);
    w.show();
    auto *dock = w.findChild<PannerDock *>(QStringLiteral("Panner"));
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Panner"));
    QCOMPARE(w.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QVERIFY(dock->isVisible());
    DPanner *panner = dock->getPanner();
    QCOMPARE(dock->widget(), static_cast<QWidget *>(panner));
    QVERIFY(!panner->getDiagram());

    qzwidgets::TabWidget *tabs = w.getTabWidget();
    w.slotOpen(plan);
    DDiagram *first = diagramOf(tabs->currentWidget());
    QVERIFY(first);
    QCOMPARE(panner->getDiagram(), first);
    w.slotOpen(stock);
    DDiagram *second = diagramOf(tabs->currentWidget());
    QVERIFY(second && second != first);
    QCOMPARE(panner->getDiagram(), second);
    tabs->setCurrentIndex(0);
    QCOMPARE(panner->getDiagram(), first);

    // Hovering names the shape in the status bar.
    const QPoint overBox(int(std::ceil(180 * panner->scaleX())), int(std::ceil(150 * panner->scaleY())));
    QTest::mouseMove(panner, overBox);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("orders"));
    QTest::mouseMove(panner, QPoint(2, panner->height() - 2));
    QCOMPARE(w.statusBar()->currentMessage(), QString());

    // Closing a page shows the diagram of the page that becomes current;
    // closing the last empties the panner.
    w.slotCloseDocument(tabs->widget(0));
    QTRY_COMPARE(tabs->count(), 1);
    QCOMPARE(panner->getDiagram(), second);
    w.slotCloseDocument(tabs->widget(0));
    QTRY_COMPARE(tabs->count(), 0);
    QVERIFY(!panner->getDiagram());
    QCOMPARE(panner->viewportRect(), QRect(1, 1, 1, 1));
}

QTEST_MAIN(TestPannerDock)
#include "tst_pannerdock.moc"
