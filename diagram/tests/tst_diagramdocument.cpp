// The diagram document: identifier map of a paste pass, clearing, deleting,
// the selection-wide attributes, the editor link and the scene.

#include "DiagramFixtures.h"
#include "DListViewItemDiagram.h"
#include "DListViewItemObject.h"
#include "MVCControllerListView.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace fixtures;

// Drives DDiagram, a document of shapes, through a QtTest suite in which each slot builds its own
// diagram with a null parent, adds shapes through the diagram's factories and checks the outcome
// through getters and QSignalSpy counts. Several slots attach a SceneLink fixture with
// setEditorLink and detach it again with setEditorLink(nullptr) before returning. While the link
// is attached, shapes enter and leave its graphicsScene, and its selected and shown members record
// what the document reported to it. initTestCase calls initApplication before any test runs.
class TestDiagramDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    void pastePassMapsIdentifiers();
    void dataClear();
    void deleting();
    void selectionWideSetters();
    void selectionWideGettersNeedNoEditor();
    void setModifiedAndAttributes();
    void progressWraps();
    void scenesNeverOwnShapes();
    void browserItems();
    void namesAndFactories();
};

void TestDiagramDocument::pastePassMapsIdentifiers()
{
    DDiagram d(nullptr);
    SceneLink link;
    d.setEditorLink(&link);
    // Both shapes take identifiers from the diagram's counter with true, which gives consecutive
    // values starting at 1 on a fresh diagram, so the existing shapes hold 1 and 2.
    DRectangle *kept = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    kept->setOID(d.getNextOID(true)); // 1
    DRectangle *other = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    other->setOID(d.getNextOID(true)); // 2

    // Clipboard text: a box stored as 1 (clashes with kept) and one as 9.
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<DDiagram><DRectangle OID=\"1\" x=\"5\" width=\"3\"/>"
                                          "<Foo/><DText OID=\"9\"/></DDiagram>")));
    QDomElement root = doc.documentElement();
    // The loading flag opens the paste pass, and the identifier map built by doLoadObjects lives
    // only until the flag is cleared further down.
    d.setLoadingObjects(true);
    QSignalSpy changed(&d, &DDiagram::signalContentsChanged);
    // The unknown Foo element is expected to be skipped, so only the rectangle and the text are
    // loaded, in file order.
    d.doLoadObjects(&root, true);
    d.doPostLoad();
    QCOMPARE(d.getLoadedObjects().size(), 2);
    // The old and new identifier lists run in parallel: entry i of getOldOids is the stored
    // identifier of the object whose fresh identifier is entry i of getNewOids.
    QCOMPARE(d.getOldOids(), (QList<int>{1, 9}));
    DObject *pastedBox = qobject_cast<DObject *>(d.getLoadedObjects().at(0));
    DObject *pastedText = qobject_cast<DObject *>(d.getLoadedObjects().at(1));
    QCOMPARE(d.getNewOids(), (QList<int>{pastedBox->getOID(), pastedText->getOID()}));
    // Pasted objects get fresh identifiers above the existing 1 and 2, rising in load order, so no
    // pasted object reuses a live identifier.
    QVERIFY(pastedBox->getOID() > 2 && pastedText->getOID() > pastedBox->getOID());
    QVERIFY(pastedBox->isSelected() && pastedText->isSelected());
    // Both pasted objects are reported to the link as selected, and because an editor is attached
    // the box joins the link's scene at once.
    QCOMPARE(link.selected, 2);
    QCOMPARE(pastedBox->scene(), &link.graphicsScene);
    // During the pass stored identifiers are translated ...
    QCOMPARE(d.object(1), pastedBox);
    QCOMPARE(d.object(9), pastedText);
    // Identifier 2 is absent from the map, so it resolves to nothing during the pass even though
    // other holds it.
    QVERIFY(!d.object(2));
    pastedBox->setName(QStringLiteral("pasted"));
    // A change made to a pasted object while loading is expected to emit no signalContentsChanged.
    QCOMPARE(changed.count(), 0);
    // ... and the end of the pass ends the map.
    d.setLoadingObjects(false);
    QVERIFY(d.getOldOids().isEmpty() && d.getNewOids().isEmpty());
    QCOMPARE(d.object(1), kept);
    QCOMPARE(d.object(2), other);
    QCOMPARE(d.object(pastedBox->getOID()), pastedBox);
    // handle takes the owning object's identifier and then the handle's identifier, so an unknown
    // owner such as 77 yields null.
    QCOMPARE(d.handle(1, kept->getHandleTopLeft()->getOID()), kept->getHandleTopLeft());
    QVERIFY(!d.handle(77, 0));
    // A deleted pasted object leaves the paste list.
    delete pastedText;
    QCOMPARE(d.getLoadedObjects().size(), 1);
    // The link is a stack object, so it is detached before it goes out of scope.
    d.setEditorLink(nullptr);
}

void TestDiagramDocument::dataClear()
{
    DDiagram d(nullptr);
    // fill is a fixture that populates the diagram, and the QPointer guards turn null once a shape
    // is destroyed, which shows that doDataClear deleted every shape rather than only unlisting
    // it.
    fill(&d);
    d.setLoaded(true);
    const QBrush background = d.getBackgroundBrush();
    QList<QPointer<DObject>> shapes;
    for (DObject *s : d.getObjects())
        shapes << s;
    QVERIFY(d.doDataClear());
    for (const QPointer<DObject> &s : shapes)
        QVERIFY(s.isNull());
    QVERIFY(d.getChildren().isEmpty());
    QVERIFY(d.getName().isEmpty() && d.getComment().isEmpty() && d.getAuthor().isEmpty());
    QVERIFY(!d.getIsLoaded());
    // The background brush survives the clear, while name, comment, author and the loaded flag are
    // reset.
    QCOMPARE(d.getBackgroundBrush(), background);
    QVERIFY(d.doDataClear()); // on an empty document
}

void TestDiagramDocument::deleting()
{
    DDiagram d(nullptr);
    DRectangle *a = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    DRectangle *b = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    DText *c = d.getNewDText(QPoint(0, 0));
    d.setModified(false);
    QPointer<DRectangle> ga(a), gb(b);
    QPointer<DText> gc(c);
    // With false as its second argument, slotDelete is expected to succeed, destroy a and set the
    // modified flag.
    QVERIFY(d.slotDelete(a, false));
    QVERIFY(ga.isNull());
    QVERIFY(d.getModified());
    d.doDelete(); // nothing selected
    QCOMPARE(d.getObjects().size(), 2);
    SceneLink link;
    d.setEditorLink(&link);
    // selected is set to 1 by hand, so when it drops to 0 it shows that doDelete reported the
    // removed selection to the link.
    link.selected = 1;
    c->setSelected(true);
    d.setModified(false);
    d.doDelete();
    // Only the selected text is deleted, and the unselected rectangle b stays.
    QVERIFY(gc.isNull() && !gb.isNull());
    QCOMPARE(link.selected, 0);
    QVERIFY(d.getModified());
    // A null shape is accepted and reported as success.
    QVERIFY(d.slotDelete(nullptr, false));
    d.setEditorLink(nullptr);
}

void TestDiagramDocument::selectionWideSetters()
{
    DDiagram d(nullptr);
    DRectangle *a = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    DRectangle *b = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    const QColor red(Qt::red);
    a->setFillColor(red);

    // No editor: the document's default changes.
    d.setFillColorSelected(red);
    QCOMPARE(d.getFillColor(), red);
    // Only the document default changes, and b keeps its own colour.
    QVERIFY(b->getFillColor() != red);

    SceneLink link;
    d.setEditorLink(&link);
    // Attaching the editor puts both existing shapes into the link's scene.
    QCOMPARE(link.graphicsScene.items().size(), 2);
    a->setSelected(true);
    b->setSelected(true);
    const QColor blue(Qt::blue);
    a->setFillColor(blue);
    // The default is set to white so that any later change to it can be told apart.
    d.setFillColor(Qt::white);
    d.setModified(false);
    QSignalSpy syncA(a, &DObject::signalSync);
    QSignalSpy syncB(b, &DObject::signalSync);
    d.setFillColorSelected(blue); // only b differs
    QCOMPARE(b->getFillColor(), blue);
    QCOMPARE(syncA.count(), 0);
    // signalSync is emitted only by the shape whose colour actually changed, and only once.
    QCOMPARE(syncB.count(), 1);
    QVERIFY(d.getModified());
    // While some selected shape still differed, the document default stays white, and once every
    // selected shape already has the colour the default itself takes it, as the next call shows.
    QCOMPARE(d.getFillColor(), QColor(Qt::white));
    d.setFillColorSelected(blue); // both already have it
    QCOMPARE(d.getFillColor(), blue);

    d.setAlignSelected(Qt::AlignRight);
    QCOMPARE(a->getAlign(), int(Qt::AlignRight));
    QCOMPARE(syncA.count(), 0); // alignment re-publishes no sheet
    d.setPenSelected(QPen(Qt::green));
    QCOMPARE(b->getPen().color(), QColor(Qt::green));
    // A pen change republishes the style, so a emits signalSync even though its count stayed at 0
    // through the alignment change.
    QCOMPARE(syncA.count(), 1);
    d.setTextFlagSelected(0x100);
    QCOMPARE(a->getTextFlag(), 0x100);
    d.setEditorLink(nullptr);
    // Detaching the editor empties its scene.
    QVERIFY(link.graphicsScene.items().isEmpty());
}

void TestDiagramDocument::selectionWideGettersNeedNoEditor()
{
    DDiagram d(nullptr);
    d.setLineColor(Qt::magenta);
    DRectangle *a = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    DRectangle *b = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    a->setLineColor(Qt::cyan);
    b->setLineColor(Qt::yellow);
    // With nothing selected, the getter falls back to the document's default line colour.
    QCOMPARE(d.getLineColorSelected(), QColor(Qt::magenta));
    b->setSelected(true);
    QCOMPARE(d.getLineColorSelected(), QColor(Qt::yellow));
    a->setSelected(true);
    QCOMPARE(d.getLineColorSelected(), QColor(Qt::cyan)); // child order, not selection order
    a->setAlign(7);
    // Alignment is read from the first selected shape in child order, which is a, the shape just
    // set.
    QCOMPARE(d.getAlignSelected(), 7);
}

void TestDiagramDocument::setModifiedAndAttributes()
{
    DDiagram d(nullptr);
    QSignalSpy changed(&d, &DDiagram::signalContentsChanged);
    d.setAuthor(QStringLiteral("me"));
    QVERIFY(d.getModified());
    // A new author marks the document modified and emits signalContentsChanged once.
    QCOMPARE(changed.count(), 1);
    d.setModified(false);
    const QDateTime stamp = d.getModificationDate();
    // The short wait makes sure any further modification would carry a later date than stamp.
    QTest::qWait(5);
    d.setAuthor(QStringLiteral("me"));
    // Setting the same value again leaves both the flag and the date untouched.
    QVERIFY(!d.getModified());
    QCOMPARE(d.getModificationDate(), stamp);
    d.setBackgroundBrush(d.getBackgroundBrush());
    // setBackgroundBrush marks the document modified even when the brush is unchanged, unlike
    // setBackgroundType below.
    QVERIFY(d.getModified());
    d.setModified(false);
    d.setBackgroundType(d.getBackgroundType());
    QVERIFY(!d.getModified());
    d.setModelVersion(QStringLiteral("7"));
    // Changing the model version is not treated as a modification.
    QVERIFY(!d.getModified());
    d.setLoadingObjects(true);
    changed.clear();
    d.setModified(true);
    // While loading, setModified emits no signal but still moves the modification date forward.
    QCOMPARE(changed.count(), 0);
    QVERIFY(d.getModificationDate() > stamp);
    d.setLoadingObjects(false);
    QCOMPARE(d.getFileExtension(), QStringLiteral(".cm"));
    QCOMPARE(DDiagram::getVersion(), QStringLiteral("2.3"));
    QVERIFY(!d.getIcon().isNull());
    // Without an editor link every editor accessor returns null.
    QVERIFY(!d.getEditorScene() && !d.getEditorCanvas() && !d.getDiagramEditor() && !d.getEditorContainer());
}

void TestDiagramDocument::progressWraps()
{
    DDiagram d(nullptr);
    d.IncProgress(); // no dialog: nothing
    QProgressDialog *dialog = new QProgressDialog;
    dialog->setRange(0, 3);
    dialog->setAutoReset(false);
    // Starting at the maximum of 0 to 3 with auto reset off, one step is expected to give 1, so
    // the value wraps around instead of leaving the range.
    dialog->setValue(3);
    d.setProgressDialog(dialog);
    d.IncProgress();
    QCOMPARE(dialog->value(), 1);
    QPointer<QProgressDialog> guard(dialog);
    d.setProgressDialog(nullptr);
    // Clearing the progress dialog deletes the dialog the document was given, so setProgressDialog
    // takes ownership of it.
    QVERIFY(guard.isNull());
}

void TestDiagramDocument::scenesNeverOwnShapes()
{
    auto d = std::make_unique<DDiagram>(nullptr);
    DRectangle *early = d->getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    // A shape made before any editor is attached belongs to no scene.
    QVERIFY(!early->scene());
    auto link = std::make_unique<SceneLink>();
    d->setEditorLink(link.get());
    QCOMPARE(early->scene(), &link->graphicsScene); // joined when the editor came
    DRectangle *late = d->getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    QCOMPARE(late->scene(), &link->graphicsScene);
    delete late; // leaves the scene
    QCOMPARE(link->graphicsScene.items().size(), 1);
    // Detaching the editor takes the remaining shape out of the scene, so the scene can be
    // destroyed without touching it.
    d->setEditorLink(nullptr);
    QVERIFY(!early->scene());
    link.reset(); // the scene dies; the shape lives on
    QCOMPARE(d->getObjects().size(), 1);
    // A diagram deleted while its editor's scene still shows it.
    auto other = std::make_unique<SceneLink>();
    d->setEditorLink(other.get());
    QCOMPARE(other->graphicsScene.items().size(), 1);
    // Destroying an attached diagram removes its shapes from the scene, which is still alive,
    // leaving the scene with no items that refer to them.
    d.reset();
    QVERIFY(other->graphicsScene.items().isEmpty());
}

void TestDiagramDocument::browserItems()
{
    MVCControllerListView view;
    DDiagram d(nullptr);
    // With a list view set, the diagram gets a DListViewItemDiagram, and each new shape gets a
    // DListViewItemObject under it.
    d.setListView(&view);
    QVERIFY(dynamic_cast<DListViewItemDiagram *>(d.getListViewItem()));
    DRectangle *box = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    auto *item = dynamic_cast<DListViewItemObject *>(box->getListViewItem());
    QVERIFY(item);
    QCOMPARE(item->getObject(), box);
    QCOMPARE(static_cast<QTreeWidgetItem *>(item)->parent(), static_cast<QTreeWidgetItem *>(d.getListViewItem()));
    box->setName(QStringLiteral("orders"));
    // The item's first column follows the shape's name.
    QCOMPARE(item->text(0), QStringLiteral("orders"));
    item->doHandleSingleClicked(); // no editor: nothing
    SceneLink link;
    d.setEditorLink(&link);
    item->doHandleSingleClicked();
    // With an editor attached, a single click asks the link to show exactly that shape.
    QCOMPARE(link.shown, QList<DObject *>{box});
    d.setEditorLink(nullptr);
    // Asking for the item of a null view yields null.
    QVERIFY(!box->getListViewItem(static_cast<MVCControllerListView *>(nullptr)));
}

void TestDiagramDocument::namesAndFactories()
{
    DDiagram d(nullptr);
    d.setDrawMode(DDiagram::DrawRectangleRound);
    QSignalSpy props(&d, &DDiagram::signalObjectProperties);
    // getNewObject builds the shape that the draw mode selects at the given point with zero size,
    // and it emits signalObjectProperties once with text that mentions geometry.
    DObject *made = d.getNewObject(QPoint(3, 4));
    auto *round = qobject_cast<DRectangle *>(made);
    QVERIFY(round);
    QCOMPARE(round->getType(), DRectangle::Rounded);
    QCOMPARE(round->getGeometry(), QRectF(3, 4, 0, 0));
    QCOMPARE(props.count(), 1);
    QVERIFY(props.first().first().toString().contains(QLatin1String("geometry")));
    d.setDrawMode(DDiagram::DrawTitle);
    QVERIFY(qobject_cast<DTitle *>(d.getNewObject(QPoint())));
    d.setDrawMode(99);
    // An unknown draw mode such as 99 yields no object.
    QVERIFY(!d.getNewObject(QPoint()));
    d.getNewDText(QPoint())->setName(QStringLiteral("x"));
    // The text and the rounded rectangle now share the name x.
    round->setName(QStringLiteral("x"));
    QSignalSpy removed(&d, &DDiagram::signalRemove);
    d.doDisconnect();
    // doDisconnect emits signalRemove exactly once.
    QCOMPARE(removed.count(), 1);
}

QTEST_MAIN(TestDiagramDocument)
#include "tst_diagramdocument.moc"
