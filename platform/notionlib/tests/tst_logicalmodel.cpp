// The logical model: every class round-trips through the file byte for
// byte with its links, the clipboard and undo carry entities with their
// attributes and identifiers, and the mouse draws entities and
// relationships in the editor.
#include "LogicalFixtures.h"

#include "DDiagramEditorCanvas.h"
#include "DocTestKit.h"
#include "LMModelEditor.h"
#include "QtUndoStack.h"
#include "TestKit.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lmfixtures;

namespace {

// Returns the first object listed under T's class name that casts to T, or null when there is
// none; the qobject_cast skips any listed object that is not a T.
template <class T> T *first(LMModel *m)
{
    for (MVCModel *o : m->objectsOf(T::staticMetaObject.className()))
        if (auto *t = qobject_cast<T *>(o))
            return t;
    return nullptr;
}

// Returns the first object listed under LMEntityBase whose name matches exactly, or null. Callers
// that dereference the result at once rely on the fixture having that entity.
LMEntityBase *entityNamed(LMModel *m, const QString &name)
{
    for (MVCModel *o : m->objectsOf("LMEntityBase"))
        if (o->getName() == name)
            return qobject_cast<LMEntityBase *>(o);
    return nullptr;
}

} // namespace

class TestLogicalModel : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. The application identity is set before the settings are
    // isolated, since QSettings derives its storage location from the organisation and application
    // names.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
        QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
        swtest::isolateSettings();
    }
    // Runs before each test function, so swtest::failOnConnectWarnings is armed anew for every
    // test.
    void init() { swtest::failOnConnectWarnings(); }
    void roundTripIsByteIdentical();
    void reloadedModelKeepsValuesAndLinks();
    void reopenKeepsUnknownElements();
    void everyClassSavesUnderItsOwnTag();
    void copyAndPasteCarryChildrenAndLinks();
    void undoRestoresDeletedEntity();
    void mouseDrawsEntityAndRelationship();
    void propertySheetAppliesNamesNotesAndAttributes();
};

// The filled model is handed to the round-trip check together with a factory that makes a fresh
// empty model for reading the file back.
void TestLogicalModel::roundTripIsByteIdentical()
{
    LMModel m(nullptr);
    fill(&m);
    SWTEST_ROUND_TRIP(&m, [] { return new LMModel(nullptr); });
}

void TestLogicalModel::reloadedModelKeepsValuesAndLinks()
{
    // The temporary directory and its files are removed when dir goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.lm"));
    {
        // The writing model lives in its own block and is destroyed before the read, so the reread
        // model shares no objects with it and every value must come from the file.
        LMModel m(nullptr);
        fill(&m);
        QVERIFY(m.doDataWrite(file));
    }
    LMModel m(nullptr);
    QVERIFY(m.doDataRead(file));
    QCOMPARE(m.getDescription(), QStringLiteral("All of the shop"));
    QCOMPARE(m.getAnnotation(), QStringLiteral("draft"));

    // The rule found here is the object the later getIsUsing checks compare against, so links are
    // checked by object identity after the reload.
    LMRule *rule = first<LMRule>(&m);
    QVERIFY(rule);
    QCOMPARE(rule->getRuleType(), 3);
    QCOMPARE(rule->getExpressionServer(), QStringLiteral("qty > 0 AND qty < 1000"));
    QCOMPARE(rule->getDescription(), QStringLiteral("no empty lines"));

    auto *order = entityNamed(&m, QStringLiteral("Order"));
    QVERIFY(order);
    QCOMPARE(order->getCode(), QStringLiteral("ORD"));
    QCOMPARE(order->getDescription(), QStringLiteral("an order"));
    QCOMPARE(order->getAttributes().size(), 2);
    LMAttribute *id = order->getAttribute(QStringLiteral("order id"));
    QVERIFY(id && id->getMandatory() && id->getPrimaryKey());
    QCOMPARE(order->getAttribute(QStringLiteral("placed"))->getFormat(), QStringLiteral("yyyy-mm-dd"));
    // The identifier obtained with true must be primary and must list exactly the reloaded "order
    // id" attribute object.
    LMIdentifier *pk = order->getIdentifier(true);
    QVERIFY(pk && pk->getPrimary());
    QCOMPARE(pk->getAttributes(), QList<LMAttribute *>{id});
    QVERIFY(order->getIsUsing(rule));

    // The line's amount takes its data from its data item, and through it
    // the domain.
    LMAttribute *amount = entityNamed(&m, QStringLiteral("Line"))->getAttribute(QStringLiteral("amount"));
    QVERIFY(amount->getDataItem());
    QCOMPARE(amount->getDefault(), QStringLiteral("0"));
    QVERIFY(amount->getForceUpperCase());
    QCOMPARE(amount->getServerCheckName(), QStringLiteral("price_ck"));
    QVERIFY(amount->getDomain());
    QCOMPARE(amount->getDomain()->getName(), QStringLiteral("money"));
    QCOMPARE(amount->getDomain()->getValues(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QVERIFY(amount->getIsUsing(rule));

    auto *assoc = entityNamed(&m, QStringLiteral("Delivery"));
    // Delivery is looked up as a base entity; the cast then proves it was reread as the
    // associative subclass.
    QVERIFY(qobject_cast<LMEntityAssociative *>(assoc));
    QVERIFY(!assoc->getGenerate());

    // Only one relationship is checked: whichever objectsOf lists first.
    LMRelationship *r = first<LMRelationship>(&m);
    QVERIFY(r);
    QCOMPARE(r->getChildEntity(), entityNamed(&m, QStringLiteral("Line")));
    QCOMPARE(r->getParentEntity(), order);
    // getArrowFlags returns a bit set, so only the Many bit at the begin end is tested and the
    // other flags are left free.
    QVERIFY(r->getArrowFlags(DLine::Begin) & DLine::Many);
    QVERIFY(r->getShowCardinalities());
    QCOMPARE(r->getNameDisplay(), 2);
    QCOMPARE(r->getRoleKind(DLine::Begin), 1);
    QCOMPARE(r->getCardinality(DLine::End), QStringLiteral("1,1"));
    QCOMPARE(r->getDependentEnd(), 0);
    QVERIFY(r->getDominant(DLine::End) && !r->getDominant(DLine::Begin));
    QCOMPARE(r->getAttributes().size(), 1);
    QCOMPARE(r->getAnnotation(), QStringLiteral("lines of an order"));
    QVERIFY(r->getIsUsing(rule));

    LMInheritanceLink *inherit = first<LMInheritanceLink>(&m);
    QVERIFY(inherit);
    QCOMPARE(inherit->getChildEntity(), entityNamed(&m, QStringLiteral("Rush Order")));
    QCOMPARE(inherit->getParentEntity(), order);
    QCOMPARE(inherit->getDescription(), QStringLiteral("a faster order"));
}

// A newer file's elements, at the root and inside every logical object,
// are kept where they stood and written back; the user is told once.
void TestLogicalModel::reopenKeepsUnknownElements()
{
    QTemporaryDir dir;
    const QString firstFile = dir.filePath(QStringLiteral("first.lm"));
    {
        LMModel m(nullptr);
        fill(&m);
        QVERIFY(m.doDataWrite(firstFile));
    }
    QDomDocument doc;
    {
        QFile f(firstFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(doc.setContent(&f));
    }
    // Each logical element gets a later element first; the root one more
    // at its end.
    QList<QDomElement> owners;
    // Depth-first walk using the list as a stack. takeLast pops the element pushed last, and its
    // child elements are pushed in turn. Every element whose tag starts with "LM" is collected,
    // the root included.
    QList<QDomElement> walk{doc.documentElement()};
    while (!walk.isEmpty()) {
        const QDomElement e = walk.takeLast();
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            walk << c;
        if (e.tagName().startsWith(QLatin1String("LM")))
            owners << e;
    }
    // Keys an owner by its tag and OID attribute, so elements planted before the save can be
    // matched with those kept after it, whatever the order.
    const auto ownerKey = [](const QDomElement &e) { return e.tagName() + QLatin1Char('#') + e.attribute(QStringLiteral("OID")); };
    QStringList planted;
    // A QDomElement is a handle on the shared document node, so changing the copy held in owners
    // changes doc itself.
    for (QDomElement &e : owners) {
        QDomElement later = doc.createElement(QStringLiteral("LaterThing"));
        later.appendChild(doc.createElement(QStringLiteral("Inner")));
        // Inserting before the first child puts LaterThing first even in an element with no
        // children, where the null reference makes insertBefore append.
        e.insertBefore(later, e.firstChild());
        planted << ownerKey(e);
    }
    doc.documentElement().appendChild(doc.createElement(QStringLiteral("LaterRoot")));
    // Every logical class must have received a planted element; otherwise the test would pass
    // without covering that class. QVERIFY2 reports the missing class name.
    for (const char *kind : {"LMModel", "LMEntityNormal", "LMEntityAssociative", "LMAttribute", "LMIdentifier",
                             "LMRelationship", "LMInheritanceLink", "LMRule", "LMDomain", "LMDataItem"})
        QVERIFY2(std::any_of(planted.cbegin(), planted.cend(), [&](const QString &k) { return k.startsWith(QLatin1String(kind) + '#'); }),
                 kind);
    {
        QFile f(firstFile);
        // Truncate makes the rewritten document fully replace the saved file.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(doc.toByteArray());
    }

    LMModel again(nullptr);
    // The spy is connected before the read, so it records every message the read emits.
    QSignalSpy told(&again, &MVCModel::signalMessageGeneral);
    QVERIFY(again.doDataRead(firstFile));
    // The whole file yields a single warning. LaterThing appears in its text only once, although
    // it was planted in many elements, and the same message also names the extra root element.
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0).at(0).toString(), QStringLiteral("WARNING"));
    const QString message = told.at(0).at(1).toString();
    QCOMPARE(message.count(QLatin1String("LaterThing")), 1);
    QVERIFY2(message.contains(QLatin1String("LaterRoot")), qPrintable(message));
    // What was read is read as before.
    QCOMPARE(entityNamed(&again, QStringLiteral("Order"))->getAttributes().size(), 2);
    QCOMPARE(first<LMRelationship>(&again)->getAttributes().size(), 1);

    const QString second = dir.filePath(QStringLiteral("second.lm"));
    // The reread model is written to a second file, which is parsed again to see where the unknown
    // elements ended up.
    QVERIFY(again.doDataWrite(second));
    QDomDocument saved;
    {
        QFile f(second);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(saved.setContent(&f));
    }
    // elementsByTagName searches the whole saved tree, so a LaterThing moved to another owner
    // would still be found but would fail the owner comparison below.
    const QDomNodeList kept = saved.elementsByTagName(QStringLiteral("LaterThing"));
    QStringList keptFor;
    for (int i = 0; i < kept.size(); ++i) {
        const QDomElement e = kept.at(i).toElement();
        QVERIFY(!e.firstChildElement(QStringLiteral("Inner")).isNull());
        // Still the first child of its owner.
        QCOMPARE(e.previousSiblingElement(), QDomElement());
        keptFor << ownerKey(e.parentNode().toElement());
    }
    // Both lists are sorted, so the comparison checks the same owners with the same counts,
    // independent of the order in which they were written.
    keptFor.sort();
    planted.sort();
    QCOMPARE(keptFor, planted);
    // LaterRoot must still be the root's last child element, after every logical object written
    // back.
    QCOMPARE(saved.documentElement().lastChildElement().tagName(), QStringLiteral("LaterRoot"));
}

void TestLogicalModel::everyClassSavesUnderItsOwnTag()
{
    LMModel m(nullptr);
    fill(&m);
    // The model itself is listed first, followed by whatever getModels returns for empty filter
    // strings and -1.
    QList<const QObject *> objects{&m};
    for (MVCModel *o : m.getModels(QString(), QString(), QString(), -1))
        objects.append(o);
    SWTEST_CLASS_NAMES(objects);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tags.lm"));
    QVERIFY(m.doDataWrite(file));
    const QByteArray text = swtest::readAll(file);
    // Each tag ends in a space, so it matches only a start tag with exactly that name followed by
    // attributes, not a longer tag sharing the prefix.
    for (const char *tag : {"<LMModel ", "<LMEntityNormal ", "<LMEntityAssociative ", "<LMAttribute ", "<LMIdentifier ",
                            "<LMRelationship ", "<LMInheritanceLink ", "<LMRule ", "<LMDomain ", "<LMDataItem "})
        QVERIFY2(text.contains(tag), tag);
}

void TestLogicalModel::copyAndPasteCarryChildrenAndLinks()
{
    LMModel m(nullptr);
    LMModelEditor editor(&m, nullptr);
    fill(&m);
    auto *order = entityNamed(&m, QStringLiteral("Order"));
    // Only Order is selected, so the copy takes that entity along with its attributes and
    // identifier.
    order->setSelected(true);
    m.doCopy();
    QVERIFY(m.getCanPaste());
    // The paste must add exactly one normal entity, and the pasted one is taken to be the last one
    // listed.
    const int before = int(m.objectsOf("LMEntityNormal").size());
    m.doPaste();
    const QList<MVCModel *> entities = m.objectsOf("LMEntityNormal");
    QCOMPARE(int(entities.size()), before + 1);
    auto *copy = qobject_cast<LMEntityNormal *>(entities.last());
    QVERIFY(copy && copy != order);
    // A new OID keeps the copy distinct from the original in links and in the file.
    QVERIFY(copy->getOID() != order->getOID());
    QCOMPARE(copy->getAttributes().size(), 2);
    // The pasted identifier uses the pasted attribute, not the original.
    LMIdentifier *pk = copy->getIdentifier(true);
    QVERIFY(pk);
    QCOMPARE(pk->getAttributes(), QList<LMAttribute *>{copy->getAttribute(QStringLiteral("order id"))});
}

void TestLogicalModel::undoRestoresDeletedEntity()
{
    LMModel m(nullptr);
    LMModelEditor editor(&m, nullptr);
    fill(&m);
    auto *line = entityNamed(&m, QStringLiteral("Line"));
    line->setSelected(true);
    m.doDelete();
    QVERIFY(!entityNamed(&m, QStringLiteral("Line")));
    // The undo runs through the model's own undo stack. It must restore both the entity and its
    // attribute's link to its data item.
    m.getUndoStack()->undo();
    auto *back = entityNamed(&m, QStringLiteral("Line"));
    QVERIFY(back);
    LMAttribute *amount = back->getAttribute(QStringLiteral("amount"));
    QVERIFY(amount && amount->getDataItem());
    QCOMPARE(amount->getDataItem()->getName(), QStringLiteral("price"));
}

void TestLogicalModel::mouseDrawsEntityAndRelationship()
{
    LMModel m(nullptr);
    LMModelEditor editor(&m, nullptr);
    // The window is sized and shown, and the test waits until it is exposed, so the viewport has
    // its real size before any mouse events are sent.
    editor.resize(800, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QWidget *viewport = editor.getContainer()->viewport();
    // A click is a press and a release at the same viewport point, with no modifiers.
    auto click = [&](const QPoint &p) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, p);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, p);
    };
    editor.slotSetDrawModeEntity();
    click(QPoint(60, 60));
    // The entity draw mode is set again before the second click, so both entities are drawn the
    // same way.
    editor.slotSetDrawModeEntity();
    click(QPoint(360, 60));
    const QList<MVCModel *> entities = m.objectsOf("LMEntityNormal");
    QCOMPARE(entities.size(), 2);
    // The checks below expect a to be the entity drawn first, at the left click, and b the second.
    auto *a = qobject_cast<LMEntityBase *>(entities.at(0));
    auto *b = qobject_cast<LMEntityBase *>(entities.at(1));

    editor.slotSetDrawModeRelationship();
    const QPoint from = a->getGeometry().center().toPoint();
    const QPoint to = b->getGeometry().center().toPoint();
    // Hovering over the entity in the draw mode makes it the glue target.
    QTest::mouseMove(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from);
    // The drag runs in five steps from the centre of a to the centre of b. For centres 300 pixels
    // apart in x, each step moves 60 pixels, and the last step lands on to.
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(viewport, from + (to - from) * i / 5);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    LMRelationship *r = first<LMRelationship>(&m);
    // On failure the message shows a's geometry, to tell a missed entity from a failed draw.
    QVERIFY2(r, qPrintable(QStringLiteral("%1 %2 %3 %4").arg(a->getGeometry().x()).arg(a->getGeometry().y()).arg(a->getGeometry().width()).arg(a->getGeometry().height())));
    // The entity where the drag began becomes the child, and the one where it ended becomes the
    // parent.
    QCOMPARE(r->getChildEntity(), a);
    QCOMPARE(r->getParentEntity(), b);

    // A relationship released on empty paper is not kept.
    editor.slotSetDrawModeRelationship();
    QTest::mouseMove(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from);
    // The second drag goes straight down, 40 pixels per step, and is released 200 pixels below its
    // start, away from both entities.
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(viewport, from + QPoint(0, 40 * i));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 200));
    QCOMPARE(m.objectsOf("LMRelationship").size(), 1);
}

void TestLogicalModel::propertySheetAppliesNamesNotesAndAttributes()
{
    LMModel m(nullptr);
    fill(&m);
    auto *order = entityNamed(&m, QStringLiteral("Order"));
    // The property sheet is XML text. The attribute names appear one per line, with the newline
    // either escaped as a character reference or written raw, depending on how the value was
    // serialised.
    const QString sheet = order->getPropertiesText();
    QVERIFY(sheet.contains(QStringLiteral("order id&#xa;placed")) || sheet.contains(QStringLiteral("order id\nplaced")));
    QDomDocument doc;
    QVERIFY(doc.setContent(sheet));
    QDomElement root = doc.documentElement();
    // Sets the value attribute of the root's first child element with the given tag. A missing tag
    // yields a null element, and setting an attribute on it does nothing.
    auto set = [&](const char *tag, const QString &value) {
        root.firstChildElement(QLatin1String(tag)).setAttribute(QStringLiteral("value"), value);
    };
    set("Name", QStringLiteral("Purchase"));
    set("Code", QStringLiteral("PUR"));
    set("Annotation", QStringLiteral("renamed"));
    set("Attributes", QStringLiteral("purchase id\nplaced\nnote"));
    // The sheet is applied as text. In the new attribute list, "order id" in first place becomes
    // "purchase id", "placed" is kept, and "note" is new.
    order->slotApplyProperties(doc.toString());
    QCOMPARE(order->getName(), QStringLiteral("Purchase"));
    QCOMPARE(order->getCode(), QStringLiteral("PUR"));
    QCOMPARE(order->getAnnotation(), QStringLiteral("renamed"));
    // Three names give three attributes: the renamed one, the kept one and the new one.
    QCOMPARE(order->getAttributes().size(), 3);
    QCOMPARE(order->getAttributes().at(0)->getName(), QStringLiteral("purchase id"));
    // The renamed attribute is the same object: the identifier still uses it.
    QCOMPARE(order->getIdentifier(true)->getAttributes().first(), order->getAttributes().at(0));
    set("Attributes", QStringLiteral("purchase id"));
    // The same sheet document is edited again to leave a single name, so applying it must drop the
    // other two attributes.
    order->slotApplyProperties(doc.toString());
    QCOMPARE(order->getAttributes().size(), 1);
}

// QTEST_MAIN supplies main, builds the application object and runs each private slot as a test,
// with initTestCase run first and init before each test.
QTEST_MAIN(TestLogicalModel)
#include "tst_logicalmodel.moc"
