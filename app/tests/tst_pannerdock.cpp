// The "Panner" dock of the main window: it shows the diagram of the current
// document page, names the shape under the pointer in the status bar and
// empties when the last diagram closes.

#include <QDockWidget>
#include <QScopeGuard>
#include <QStatusBar>
#include <QtTest>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DPanner.h"
#include "DRectangle.h"
#include "DocTestKit.h"
#include "EditorKit.h"
#include "ModelRegistry.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PannerDock.h"
#include "Schemawright.h"
#include "TabWidget.h"
#include "vexa.h"

#include <cmath>

class TestPannerDock : public editorkit::WindowTest
{
    Q_OBJECT
private slots:
    void followsTheCurrentDiagram();
    void openingAModelChangesNothing();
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

// A model of 24 tables (a key and four columns each) joined by references,
// stored as shapes that never had their defaults: opening it loads them.
QString tablesFile(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("tables.pgm"));
    MVCContainer holder(nullptr);
    ShopModel source(&holder);
    source.setName(QStringLiteral("tables"));
    QList<PMTableNormal *> tables;
    for (int t = 0; t < 24; ++t) {
        PMTableNormal *table = source.getNewTable(QPoint((t % 6) * 220 + 20, (t / 6) * 200 + 20));
        table->setName(QStringLiteral("t%1").arg(t));
        for (int c = 0; c < 4; ++c)
            table->getNewColumn()->setName(QStringLiteral("c%1").arg(c));
        table->getNewKey(QStringLiteral("pk%1").arg(t), PMTableBase::KeyPrimary, nullptr)->addColumn(QStringLiteral("c0"));
        table->doAdjustToText();
        tables << table;
    }
    for (int r = 0; r < 24; ++r) {
        PMReference *line = source.getNewReference(QPoint(0, 0));
        line->setName(QStringLiteral("fk%1").arg(r));
        line->doSetUp(tables.at(r), tables.at((r * 7 + 3) % 24));
        PMKey *key = tables.at(r)->getNewKey(line->getName(), PMTableBase::KeyForeign, line);
        key->addColumn(QStringLiteral("c1"))->setParentColumn(QStringLiteral("c0"));
    }
    for (DObject *shape : source.getObjects())
        shape->setDefaultsLoaded(false);
    return source.doDataWrite(file) ? file : QString();
}

// Collects what Qt says about painters while it is installed.
QStringList painterWarnings;
QtMessageHandler passOn = nullptr;
void recordPainterWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("Painter")) || text.contains(QLatin1String("painter")))
        painterWarnings << text;
    if (passOn)
        passOn(type, context, text);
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

// Painting a model just read loads nothing and changes nothing: the model
// stays unmodified, no painter is nested in another, and closing it asks
// no question; the same the second time.
void TestPannerDock::openingAModelChangesNothing()
{
    auto *trader = dynamic_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
    QVERIFY(trader);
    editorkit::ShopFactory factory(QStringLiteral("PostgreSQL"));
    QVERIFY(trader->registerService(DatabasePluginPath, &factory));
    bool recording = false;
    const auto unregister = qScopeGuard([&] {
        if (recording)
            qInstallMessageHandler(passOn);
        passOn = nullptr;
        trader->unregisterService(DatabasePluginPath, &factory);
    });
    {
        // A shape made new has its defaults at once.
        MVCContainer holder(nullptr);
        ShopModel made(&holder);
        PMTableNormal *table = made.getNewTable(QPoint(10, 10));
        QVERIFY(table->getDefaultsLoaded());
        QCOMPARE(table->getBrush().color(), QColor(QStringLiteral("#00ff00")));
    }
    QTemporaryDir dir;
    const QString file = tablesFile(dir);
    QVERIFY(!file.isEmpty());

    Schemawright w(nullptr);
    w.resize(1200, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *dock = w.findChild<PannerDock *>(QStringLiteral("Panner"));
    QVERIFY(dock && dock->isVisible());
    qzwidgets::TabWidget *tabs = w.getTabWidget();
    painterWarnings.clear();
    passOn = qInstallMessageHandler(recordPainterWarnings);
    recording = true;
    for (int round = 0; round < 2; ++round) {
        swtest::ScriptedPrompts prompts;
        w.slotOpen(file);
        QCOMPARE(tabs->count(), 1);
        auto *editor = qobject_cast<DDiagramEditor *>(tabs->currentWidget());
        QVERIFY(editor);
        DDiagram *model = editor->getDDiagram();
        QCOMPARE(model->getObjects().size(), 48);
        QCOMPARE(dock->getPanner()->getDiagram(), model);
        // The canvas and the panner paint, also after a scroll.
        editor->getContainer()->viewport()->repaint();
        dock->getPanner()->repaint();
        editor->getContainer()->scrollBy(200, 150);
        QTest::qWait(50);
        editor->getContainer()->viewport()->repaint();
        dock->getPanner()->repaint();
        QVERIFY(!editor->getContainer()->viewport()->grab().isNull());
        for (DObject *shape : model->getObjects())
            QVERIFY2(shape->getDefaultsLoaded(), qPrintable(shape->getName()));
        QVERIFY(!model->getModified());
        w.slotCloseDocument(tabs->widget(0));
        QTRY_COMPARE(tabs->count(), 0);
        QCOMPARE(prompts.asked, QStringList());
    }
    QCOMPARE(painterWarnings, QStringList());
}

QTEST_MAIN(TestPannerDock)
#include "tst_pannerdock.moc"
