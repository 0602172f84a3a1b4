// Reference lines with their foreign keys and column pairs, and inheritance
// lines, through the test plug-in: drawing a reference, placing it (also as
// a loop), flipping, deleting, renames following into the pairs, the
// upgrade of old files, the model file round trip, damaged elements, the
// rules, painting and the property sheets.
#include "DocTestKit.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using pmtest::addColumn;
using pmtest::addKey;
using pmtest::addTable;
using pmtest::bandHasInk;
using pmtest::drawReference;
using pmtest::fixedFont;
using pmtest::objectsOf;
using pmtest::tablesOf;
using pmtest::testFactory;

namespace {

// Returns the logger's running total of warnings. Callers take it before an action and compare the
// difference, so warnings logged by earlier tests never count.
unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

// Asks getModels for class PMReference only, so the static_cast depends on that class filter.
// Callers such as the round trip test read index 0 as the first line drawn.
QList<PMReference *> referencesOf(PMModel *m)
{
    QList<PMReference *> out;
    for (MVCModel *r : m->getModels(QString(), QString(), QStringLiteral("PMReference"), 0))
        out.append(static_cast<PMReference *>(r));
    return out;
}

// A key's column pairs as PMRefExpression objects, in the order getRefExpressionColumns gives
// them.
QList<PMRefExpression *> pairsOf(PMKey *key)
{
    QList<PMRefExpression *> out;
    for (MVCModel *m : key->getRefExpressionColumns())
        out.append(static_cast<PMRefExpression *>(m));
    return out;
}

// Pair names in order. The tests compare them in the form "child -> parent", e.g. "id -> id".
QStringList namesOf(const QList<PMRefExpression *> &pairs)
{
    QStringList out;
    for (PMRefExpression *pair : pairs)
        out.append(pair->getName());
    return out;
}

// Counts the table's connect-point handles, one per glued line end. A loop glues both its ends to
// one table and counts 2 there; a line between two tables counts 1 on each.
int sinksOf(PMTableBase *table)
{
    int n = 0;
    for (DHandle *h : table->getHandles())
        n += h->getHandleType() == DHandle::ConnectPoint ? 1 : 0;
    return n;
}

// An inheritance line from derived to base, placed and glued like a drawn one.
PMInherit *drawInherit(PMModel *m, PMTableBase *derived, PMTableBase *base)
{
    // The line starts at the origin and each handle is moved by a table's bounding-rect centre.
    // ORDERS at (400, 100, 100, 60) has QRect centre ((400 + 499) / 2, (100 + 159) / 2) = (449,
    // 129).
    PMInherit *line = m->getNewInherit(QPoint(0, 0));
    auto centre = [](PMTableBase *t) { return t->boundingRect().toRect().center(); };
    line->moveHandleBy(line->getHandleBegin(), centre(derived));
    line->moveHandleBy(line->getHandleEnd(), centre(base));
    // Begin glues to the derived table and end to the base, the same order as a reference's child
    // and parent.
    derived->glue(line->getHandleBegin());
    base->glue(line->getHandleEnd());
    return line;
}

// CUSTOMER (id primary, name) at (100, 100) and ORDERS (no, id) at (400, 100).
struct Shop {
    PMTableNormal *customer = nullptr;
    PMTableNormal *orders = nullptr;
};

Shop makeShop(PMModel *m)
{
    Shop s;
    // Each addTable is followed by setGeometry, so both boxes are 100 by 60. Their centres are
    // then (149, 129) and (449, 129), the points the coordinate checks below use.
    s.customer = addTable(m, QStringLiteral("CUSTOMER"), {QStringLiteral("id"), QStringLiteral("name")}, QPoint(100, 100));
    s.customer->setGeometry(QRect(100, 100, 100, 60));
    // Only CUSTOMER gets a primary key. A line from ORDERS to it therefore gets one pair, and a
    // line drawn into ORDERS gets none.
    addKey(s.customer, QStringLiteral("customer_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    s.orders = addTable(m, QStringLiteral("ORDERS"), {QStringLiteral("no"), QStringLiteral("id")}, QPoint(400, 100));
    s.orders->setGeometry(QRect(400, 100, 100, 60));
    return s;
}

// A dependency tree as nested names: "A(B(C), d1)"; identity and OID of
// every item checked against the object of that name.
QString treeText(const QTreeWidgetItem *item, const QHash<QString, MVCModel *> &objects)
{
    // Rejects any item that is not eight columns wide with the object's class name in column 1,
    // its address in decimal in column 2, its OID in column 3 and an icon. It returns a marker
    // instead, so the compared string differs and shows which name failed.
    MVCModel *object = objects.value(item->text(0));
    if (!object || item->columnCount() != 8 || item->text(1) != QLatin1String(object->metaObject()->className())
        || item->text(2) != QString::number(qulonglong(quintptr(object))) || item->text(3) != QString::number(object->getOID())
        || item->icon(0).isNull())
        return QStringLiteral("<bad item %1>").arg(item->text(0));
    // Children are rendered recursively and joined with ", ". An item A with child B, which has
    // child C, gives "A(B(C))"; a leaf gives its name alone.
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << treeText(item->child(i), objects);
    return children.isEmpty() ? item->text(0) : item->text(0) + QLatin1Char('(') + children.join(QLatin1String(", ")) + QLatin1Char(')');
}

// Saves m to a file of dir and reads it into a new model of the plug-in.
PMModel *reloaded(PMModel *m, MVCContainer *container, const QTemporaryDir &dir, QByteArray *bytes = nullptr)
{
    // Returns nullptr if writing or reading fails, deleting the half-read model; otherwise the
    // caller owns the new model.
    const QString name = dir.filePath(QStringLiteral("m.tgm"));
    if (!m->doDataWrite(name))
        return nullptr;
    // When asked, the written bytes are handed back so that a second write can be compared with
    // them byte for byte.
    if (bytes)
        *bytes = swtest::readAll(name);
    PMModel *back = testFactory()->createModel(container);
    // The reading model is put at the high level before doDataRead, as newModel does for the
    // models of these tests.
    back->getValidations(MVCModel::ValidationHigh);
    if (!back->doDataRead(name)) {
        delete back;
        return nullptr;
    }
    return back;
}

// Any pixel that is not white.
bool painted(const QImage &image, const QRect &band)
{
    // Both band borders are inclusive: QRect(145, 110, 10, 45) scans x 145 to 154 and y 110 to
    // 154. Any non-white pixel counts as ink, so the image has to be filled white before painting.
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

QFont labelFont()
{
    // A fixed font at 12 pixels keeps the label's line height and ascent the same for the painting
    // and for the band arithmetic that measures it.
    QFont f = fixedFont();
    f.setPixelSize(12);
    return f;
}

} // namespace

// Each private slot is one test, and each _data slot feeds rows to the slot of the same name. The
// container and the base newModel come from pmtest::ModelTest.
class TestPMReferences : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void drawnReferenceMakesItsKey();
    void drawnReferencePairsNamedColumn_data();
    void drawnReferencePairsNamedColumn();
    void setUpPlacement();
    void flipSwapsTablesNotKey();
    void deletingKeepsKeysAndLines_data();
    void deletingKeepsKeysAndLines();
    void renameFollowsRecordedSide_data();
    void renameFollowsRecordedSide();
    void upgradeBeforeVersion2_data();
    void upgradeBeforeVersion2();
    void roundTripByteForByte();
    void olderAttributeForms();
    void hostileElements_data();
    void hostileElements();
    void referenceRules_data();
    void referenceRules();
    void inheritRules_data();
    void inheritRules();
    void referencePaintingAndLabels_data();
    void referencePaintingAndLabels();
    void inheritPaintingAndDefaults();
    void propertySheets();
    void dependencyTrees();

private:
    // Models of these tests check at the high level.
    PMModel *newModel()
    {
        // Shadows the base newModel to raise the level. Tests that want another level set it again
        // afterwards, as the rule tests do.
        PMModel *m = ModelTest::newModel();
        m->getValidations(MVCModel::ValidationHigh);
        return m;
    }
};

void TestPMReferences::drawnReferenceMakesItsKey()
{
    // The unique_ptr owns the model, so its tables, lines and keys go with it at the end of the
    // slot.
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    PMReference *ref = drawReference(m.get(), s.orders, s.customer);
    QVERIFY(ref);
    // An unnamed drawn line is named "ref" followed by its OID.
    QCOMPARE(ref->getName(), QStringLiteral("ref%1").arg(ref->getOID()));
    // Only the end, at the parent, carries an arrow head; both ends are cut back at the table
    // borders.
    QCOMPARE(ref->getArrowType(DLine::End), DLine::NormalSolid);
    QCOMPARE(ref->getArrowType(DLine::Begin), DLine::None);
    QVERIFY(ref->getTruncate(DLine::Begin) && ref->getTruncate(DLine::End));
    QCOMPARE(ref->getTextField(), int(PMReference::LabelExpression));
    QCOMPARE(ref->getChildTable(), QStringLiteral("ORDERS"));
    QCOMPARE(ref->getParentTable(), QStringLiteral("CUSTOMER"));

    // The child's new foreign key uses the line; one pair per column of the
    // parent's primary key, bound to a column on each side.
    PMKey *key = ref->getKey();
    QVERIFY(key);
    QCOMPARE(key->getChildTableObject(), s.orders);
    QCOMPARE(key->getParentTableObject(), s.customer);
    // The key drawn with the line is foreign, not primary, shares the line's name and points back
    // to the line.
    QVERIFY(key->getForeign() && !key->getPrimary());
    QCOMPARE(key->getName(), ref->getName());
    QCOMPARE(key->getReference(), ref);
    const QList<PMRefExpression *> pairs = pairsOf(key);
    QCOMPARE(namesOf(pairs), QStringList{QStringLiteral("id -> id")});
    QCOMPARE(pairs.at(0)->getBoundColumn(0), s.orders->getColumn(QStringLiteral("id")));
    QCOMPARE(pairs.at(0)->getBoundColumn(1), s.customer->getColumn(QStringLiteral("id")));
    // The paired child column is marked "fk" and flagged remote, because its parent is another
    // table. The unpaired "no" keeps an empty ID.
    PMColumn *fk = s.orders->getColumn(QStringLiteral("id"));
    QCOMPARE(fk->getID(), QStringLiteral("fk"));
    QVERIFY(fk->getForeignKeyRemote());
    QCOMPARE(s.orders->getColumn(QStringLiteral("no"))->getID(), QString());
    // The line's SQL is its key's SQL, with true passed for the line and false for the key. Create
    // and drop both compare equal.
    QCOMPARE(ref->getSQLCreate(true), key->getSQLCreate(false));
    QVERIFY2(ref->getSQLCreate(true).contains(QLatin1String("FOREIGN KEY ( id ) REFERENCES CUSTOMER ( id )")),
             qPrintable(ref->getSQLCreate(true)));
    QCOMPARE(ref->getSQLDrop(true), key->getSQLDrop(false));

    // A loop on the parent: the key is the parent's own; its key column
    // stays the primary key alone, the pair takes a new column of the
    // parent column's type, which is not remote.
    const int columns = int(s.customer->getColumns().size());
    // CUSTOMER's own id is its primary key and cannot be the child side. A new column
    // "CUSTOMER_id" is made from the table name, an underscore and the key column.
    PMReference *loop = drawReference(m.get(), s.customer, s.customer);
    PMKey *self = loop->getKey();
    QVERIFY(self);
    QCOMPARE(self->getChildTableObject(), s.customer);
    QCOMPARE(self->getParentTableObject(), s.customer);
    PMColumn *id = s.customer->getColumn(QStringLiteral("id"));
    QCOMPARE(id->getID(), QStringLiteral("pk"));
    QCOMPARE(int(s.customer->getColumns().size()), columns + 1);
    QCOMPARE(namesOf(pairsOf(self)), QStringList{QStringLiteral("CUSTOMER_id -> id")});
    PMColumn *selfColumn = s.customer->getColumn(QStringLiteral("CUSTOMER_id"));
    QVERIFY(selfColumn);
    QCOMPARE(selfColumn->getID(), QStringLiteral("fk"));
    QCOMPARE(selfColumn->getDataType(), id->getDataType());
    // The new column is fk but not remote, as its parent is its own table.
    QVERIFY(!selfColumn->getForeignKeyRemote());
    // A line that is drawn without a parent's primary key gets an empty key.
    PMReference *bare = drawReference(m.get(), s.customer, s.orders);
    QVERIFY(bare->getKey());
    QVERIFY(pairsOf(bare->getKey()).isEmpty());
}

void TestPMReferences::drawnReferencePairsNamedColumn_data()
{
    // Each row gives the parent table's name, the child's columns (the first becomes the child's
    // primary key) and the column expected in the pair.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("paired");
    // A column named after the parent's key is taken before a new one is
    // made; the parent's name as written comes before its singular.
    QTest::newRow("singular") << "orders" << QStringList{"id", "order_id"} << "order_id";
    QTest::newRow("singular, other case") << "Orders" << QStringList{"ID", "ORDER_ID"} << "ORDER_ID";
    QTest::newRow("plural") << "orders" << QStringList{"id", "orders_id"} << "orders_id";
    QTest::newRow("plural before singular") << "orders" << QStringList{"order_id", "orders_id"} << "orders_id";
    QTest::newRow("glued") << "orders" << QStringList{"id", "ordersid"} << "ordersid";
    QTest::newRow("ies") << "categories" << QStringList{"id", "category_id"} << "category_id";
    QTest::newRow("xes") << "boxes" << QStringList{"id", "box_id"} << "box_id";
    // "address" ends in ss and is not cut to "addres", so address_id wins although addres_id comes
    // first.
    QTest::newRow("ss is no plural") << "address" << QStringList{"id", "addres_id", "address_id"} << "address_id";
    QTest::newRow("no plural") << "person" << QStringList{"id", "person_id"} << "person_id";
    // Nothing named like it: a new <parent>_<column>, the child's own
    // primary key column never taken.
    QTest::newRow("new column") << "orders" << QStringList{"id", "orderid_x"} << "orders_id";
}

void TestPMReferences::drawnReferencePairsNamedColumn()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, columns);
    QFETCH(QString, paired);
    std::unique_ptr<PMModel> m(newModel());
    // The parent has one column, id, as its primary key; the child table is called line.
    PMTableNormal *p = addTable(m.get(), parent, {QStringLiteral("id")}, QPoint(100, 100));
    p->setGeometry(QRect(100, 100, 100, 60));
    addKey(p, QStringLiteral("parent_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    PMTableNormal *child = addTable(m.get(), QStringLiteral("line"), columns, QPoint(400, 100));
    child->setGeometry(QRect(400, 100, 100, 60));
    // columns.first() becomes the child's primary key, which is never the paired column in these
    // rows.
    addKey(child, QStringLiteral("line_pk"), PMTableBase::KeyPrimary, {columns.first()});
    const int before = int(child->getColumns().size());
    PMReference *ref = drawReference(m.get(), child, p);
    QVERIFY(ref && ref->getKey());
    QCOMPARE(namesOf(pairsOf(ref->getKey())), QStringList{paired + QStringLiteral(" -> id")});
    // The child grows by one column only when the paired name was not already a column, compared
    // without case. For "new column", 2 columns become 3; for "singular, other case", ORDER_ID
    // exists and the count stays 2.
    QCOMPARE(int(child->getColumns().size()), before + (columns.contains(paired, Qt::CaseInsensitive) ? 0 : 1));
    PMColumn *column = child->getColumn(paired);
    QVERIFY(column);
    QCOMPARE(column->getID(), QStringLiteral("fk"));
    // Side 0 of the pair is bound to that child column object.
    QCOMPARE(pairsOf(ref->getKey()).at(0)->getBoundColumn(0), column);
}

void TestPMReferences::setUpPlacement()
{
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    // Created at the origin, then placed by doSetUp with CUSTOMER as both child and parent.
    PMReference *loop = m->getNewReference(QPoint(0, 0));
    // The text handle is fetched before doSetUp, so its later point shows where doSetUp put the
    // label.
    DHandle *label = loop->getHandleText();
    loop->doSetUp(s.customer, s.customer);
    // From CUSTOMER's centre (149, 129), the loop leaves 45 to the right at (194, 129), goes 90
    // down to (149, 219) and returns 45 to the left at (104, 129).
    QCOMPARE(loop->getPoints(), (QPolygon{QPoint(194, 129), QPoint(149, 219), QPoint(104, 129)}));
    QCOMPARE(loop->getHandleBegin()->getPoint(), QPoint(194, 129));
    QCOMPARE(loop->getHandleEnd()->getPoint(), QPoint(104, 129));
    // The label at its place in the loop's box (129 to 219), then 18 lower.
    QCOMPARE(label->getPoint().y(), 129 + int(90 * 0.5f) + 18);
    QCOMPARE(loop->getChildTableObject(), s.customer);
    QCOMPARE(loop->getParentTableObject(), s.customer);
    // Both ends are glued to CUSTOMER, so the table has two connect points.
    QCOMPARE(sinksOf(s.customer), 2);

    // Two tables: straight from centre to centre.
    PMReference *line = m->getNewReference(QPoint(7, 7));
    line->doSetUp(s.orders, s.customer);
    // The line runs straight from the child centre (449, 129) to the parent centre (149, 129),
    // with no bend.
    QCOMPARE(line->getPoints(), (QPolygon{QPoint(449, 129), QPoint(149, 129)}));
    QCOMPARE(line->getChildTableObject(), s.orders);
    QCOMPARE(line->getParentTableObject(), s.customer);

    // Without both tables nothing moves or glues (and nothing aborts).
    PMReference *lost = m->getNewReference(QPoint(5, 5));
    const unsigned before = warnings();
    // A null parent logs exactly one warning. Both points stay at the creation point (5, 5), and
    // no child is glued.
    lost->doSetUp(s.orders, nullptr);
    QCOMPARE(warnings(), before + 1);
    QCOMPARE(lost->getPoints(), (QPolygon{QPoint(5, 5), QPoint(5, 5)}));
    QVERIFY(!lost->getChildTableObject());
}

void TestPMReferences::flipSwapsTablesNotKey()
{
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    PMReference *ref = drawReference(m.get(), s.orders, s.customer);
    // Adds a line-own pair "a -> b": the child column is set on the new pair, and the parent
    // column through the list, whose only entry it is.
    ref->getNewRefExpression()->setChildColumn(QStringLiteral("a"));
    PMRefExpression *own = ref->getRefExpressions().at(0);
    own->setParentColumn(QStringLiteral("b"));
    PMKey *key = ref->getKey();
    // Before the flip, the first point is at the child's centre.
    const QPoint childCentre = ref->getPoints().first();
    // Flip swaps the child and parent tables and reverses the points, so the old child centre
    // becomes the end point. Each table keeps one connect point.
    ref->slotFlip();
    QCOMPARE(ref->getChildTable(), QStringLiteral("CUSTOMER"));
    QCOMPARE(ref->getParentTable(), QStringLiteral("ORDERS"));
    QCOMPARE(ref->getPoints().last(), childCentre);
    QCOMPARE(ref->getHandleEnd()->getPoint(), childCentre);
    QCOMPARE(sinksOf(s.orders), 1);
    QCOMPARE(sinksOf(s.customer), 1);
    // The own pair swaps sides with the line: "a -> b" becomes "b -> a".
    QCOMPARE(own->getName(), QStringLiteral("b -> a"));
    // The key stays with its table, its pairs and its line.
    QCOMPARE(ref->getKey(), key);
    // The key is not flipped: its child is still ORDERS and its pair is still "id -> id".
    QCOMPARE(key->getChildTableObject(), s.orders);
    QCOMPARE(namesOf(pairsOf(key)), QStringList{QStringLiteral("id -> id")});
    // Flipping marks the model modified.
    QVERIFY(m->getModified());
    // Twice is the original line.
    ref->slotFlip();
    QCOMPARE(ref->getChildTableObject(), s.orders);
    QCOMPARE(ref->getPoints().first(), childCentre);
    QCOMPARE(own->getName(), QStringLiteral("a -> b"));
}

void TestPMReferences::deletingKeepsKeysAndLines_data()
{
    // what picks the deletion. lineLeft and keyLeft tell whether the ORDERS-to-CUSTOMER line and
    // its key survive. parentSinks is CUSTOMER's connect-point count afterwards, read only while
    // CUSTOMER exists.
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("lineLeft");
    QTest::addColumn<bool>("keyLeft");
    QTest::addColumn<int>("parentSinks");

    QTest::newRow("the line") << "line" << false << false << 0;
    QTest::newRow("its key") << "key" << false << false << 0;
    QTest::newRow("the child table") << "child" << false << false << 0;
    // Deleting the parent leaves the line and its key, with the line glued to ORDERS alone.
    QTest::newRow("the parent table") << "parent" << true << true << 0;
    QTest::newRow("all selected") << "selected" << false << false << 0;
    // Only the loop on ORDERS is deleted. The other line stays glued to CUSTOMER, hence the 1.
    QTest::newRow("the loop's table") << "loop" << true << true << 1;
}

void TestPMReferences::deletingKeepsKeysAndLines()
{
    QFETCH(QString, what);
    QFETCH(bool, lineLeft);
    QFETCH(bool, keyLeft);
    QFETCH(int, parentSinks);
    std::unique_ptr<PMModel> m(newModel());
    Shop s = makeShop(m.get());
    // A QPointer turns null when its object is deleted, so each survival check reads null instead
    // of a dangling pointer.
    QPointer<PMReference> ref = drawReference(m.get(), s.orders, s.customer);
    QPointer<PMKey> key = ref->getKey();
    // The loop on ORDERS gives ORDERS a second key, next to the drawn line's key.
    QPointer<PMReference> loop = drawReference(m.get(), s.orders, s.orders);
    QPointer<PMTableNormal> customer = s.customer;
    QPointer<PMTableNormal> orders = s.orders;
    // A raw pointer, read only in the "line" row, where ORDERS stays.
    PMColumn *fk = s.orders->getColumn(QStringLiteral("id"));
    if (what == QLatin1String("line")) {
        m->slotDelete(ref.data());
    } else if (what == QLatin1String("key")) {
        // Deletes the key through its own table rather than through the model.
        s.orders->slotDelete(key.data(), false);
    } else if (what == QLatin1String("child")) {
        m->slotDelete(s.orders);
    } else if (what == QLatin1String("parent")) {
        m->slotDelete(s.customer);
    } else if (what == QLatin1String("selected")) {
        // Selects every shape, then doDelete removes the whole selection.
        for (DObject *shape : m->getObjects())
            shape->setSelected(true);
        m->doDelete();
    } else if (what == QLatin1String("loop")) {
        m->slotDelete(loop.data());
    }
    // A key whose line went leaves once the running walk is over.
    QTRY_COMPARE(!key.isNull(), keyLeft);
    QCOMPARE(!ref.isNull(), lineLeft);
    if (customer)
        QCOMPARE(sinksOf(customer), parentSinks);
    if (what == QLatin1String("line"))
        QCOMPARE(fk->getID(), QString());
    if (what == QLatin1String("parent")) {
        // With the parent deleted, the line keeps its child and loses its parent, and its key
        // writes no SQL.
        QVERIFY(!ref->getParentTableObject());
        QCOMPARE(ref->getChildTableObject(), orders.data());
        QVERIFY(key->getSQLCreate(false).isEmpty());
    }
    if (what == QLatin1String("loop")) {
        QVERIFY(!loop);
        // The loop's key leaves too, so ORDERS keeps only the other line's key.
        QTRY_COMPARE(orders->getKeys().size(), 1);
    }
    // What is left saves and reads back; the model goes with all of it.
    QTemporaryDir dir;
    std::unique_ptr<PMModel> back(reloaded(m.get(), &container, dir));
    QVERIFY(back);
    // The file holds as many references as the model had after the deletion.
    QCOMPARE(referencesOf(back.get()).size(), referencesOf(m.get()).size());
}

void TestPMReferences::renameFollowsRecordedSide_data()
{
    // loop draws CUSTOMER to itself. childColumn is the pair's child side, and reload reads the
    // model back first. table and column name the column renamed to cust_id, and expected is the
    // pair after the rename.
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("childColumn");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("expected");

    QTest::newRow("child column") << false << "id" << false << "ORDERS" << "id" << "cust_id -> id";
    QTest::newRow("parent column") << false << "id" << false << "CUSTOMER" << "id" << "id -> cust_id";
    QTest::newRow("parent column after a load") << false << "id" << true << "CUSTOMER" << "id" << "id -> cust_id";
    QTest::newRow("loop, parent column") << true << "name" << false << "CUSTOMER" << "id" << "name -> cust_id";
    QTest::newRow("loop, child column") << true << "name" << false << "CUSTOMER" << "name" << "cust_id -> id";
    QTest::newRow("loop, child column after a load") << true << "name" << true << "CUSTOMER" << "name" << "cust_id -> id";
    // Only the parent column was found: it must not take the child's place.
    QTest::newRow("loop without its child column") << true << "gone" << true << "CUSTOMER" << "id" << "gone -> cust_id";
}

void TestPMReferences::renameFollowsRecordedSide()
{
    QFETCH(bool, loop);
    QFETCH(QString, childColumn);
    QFETCH(bool, reload);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    PMReference *ref = drawReference(m.get(), loop ? s.customer : s.orders, s.customer);
    PMKey *key = ref->getKey();
    PMRefExpression *pair = pairsOf(key).at(0);
    // A line on ORDERS already pairs "id". A loop's drawn "CUSTOMER_id -> id" is replaced by a
    // pair whose child is the row's column and whose parent, id, is bound on side 1.
    if (pair->getChildColumn() != childColumn) {
        key->removeColumn(pair);
        pair = key->addColumn(childColumn);
        pair->setParentColumn(QStringLiteral("id"));
        pair->bindColumn(1, s.customer->getColumn(QStringLiteral("id")));
    }
    std::unique_ptr<PMModel> back;
    QTemporaryDir dir;
    PMModel *in = m.get();
    if (reload) {
        // One warning is expected on reload only for "gone", a child column CUSTOMER lacks.
        const unsigned before = warnings();
        back.reset(reloaded(m.get(), &container, dir));
        QVERIFY(back);
        in = back.get();
        QCOMPARE(warnings() - before, childColumn == QLatin1String("gone") ? 1u : 0u);
        // The pair is fetched again from the model that was read; the earlier pointer belongs to
        // m.
        pair = pairsOf(referencesOf(in).at(0)->getKey()).at(0);
    }
    PMTableNormal *owner = nullptr;
    // The table is found by name in whichever model is tested; the last match is kept.
    for (PMTableNormal *t : tablesOf(in)) {
        if (t->getName() == table)
            owner = t;
    }
    QVERIFY(owner);
    // The rename must change only the pair side that recorded the column. In a loop both sides are
    // CUSTOMER columns, and renaming id changes the parent side only.
    owner->getColumn(column)->setName(QStringLiteral("cust_id"));
    QCOMPARE(pair->getChildColumn() + QStringLiteral(" -> ") + pair->getParentColumn(), expected);
}

void TestPMReferences::upgradeBeforeVersion2_data()
{
    // version is written into the file, and ownPairs are "child>parent" pairs on the line itself.
    // glueChild and glueParent choose which ends stay glued, and withKey draws the line with its
    // key. keyPairs are the key's pair names after the read (empty means no key), boundColumns
    // counts bound pair sides, and warned counts warnings from the read. optionsMoved tells
    // whether ON DELETE and MATCH go from the line to the key.
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("ownPairs");
    QTest::addColumn<bool>("glueChild");
    QTest::addColumn<bool>("glueParent");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QStringList>("keyPairs");
    QTest::addColumn<int>("boundColumns");
    QTest::addColumn<int>("warned");
    QTest::addColumn<bool>("optionsMoved");

    const QStringList two{QStringLiteral("id>id"), QStringLiteral("no>name")};
    // The line without a key warns once as it is read, before the upgrade.
    QTest::newRow("two pairs, no key") << "1.0" << two << true << true << false
                                       << QStringList{QStringLiteral("id -> id"), QStringLiteral("no -> name")} << 4 << 1 << true;
    QTest::newRow("columns the tables lack") << "1.7" << QStringList{QStringLiteral("x>y")} << true << true << false
                                             << QStringList{QStringLiteral("x -> y")} << 0 << 3 << true;
    // Only the child end is glued, so only child sides bind: id on ORDERS gives 1.
    QTest::newRow("no parent table") << "1.0" << QStringList{QStringLiteral("id>id")} << true << false << false
                                     << QStringList{QStringLiteral("id -> id")} << 1 << 2 << true;
    // Without a child table no key is made, and the options stay on the line.
    QTest::newRow("no child table") << "1.0" << two << false << true << false << QStringList() << 0 << 2 << false;
    QTest::newRow("options only, with a key") << "1.0" << QStringList() << true << true << true
                                              << QStringList{QStringLiteral("id -> id")} << 2 << 0 << true;
    // 2.3 is the version the writer stamps, so the file is read as it is. The own pairs stay on
    // the line, no key is made, and the single warning comes from the keyless line.
    QTest::newRow("a current file is not upgraded") << "2.3" << two << true << true << false << QStringList() << 0 << 1
                                                    << false;
}

void TestPMReferences::upgradeBeforeVersion2()
{
    QFETCH(QString, version);
    QFETCH(QStringList, ownPairs);
    QFETCH(bool, glueChild);
    QFETCH(bool, glueParent);
    QFETCH(bool, withKey);
    QFETCH(QStringList, keyPairs);
    QFETCH(int, boundColumns);
    QFETCH(int, warned);
    QFETCH(bool, optionsMoved);
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    // A drawn line has its key. Otherwise a bare line is set up between the tables and unglued as
    // the row asks.
    PMReference *ref = withKey ? drawReference(m.get(), s.orders, s.customer) : m->getNewReference(QPoint(0, 0));
    if (!withKey) {
        ref->doSetUp(s.orders, s.customer);
        if (!glueChild)
            s.orders->unglue(ref->getHandleBegin(), ref->getHandleBegin()->getGluedTo());
        if (!glueParent)
            s.customer->unglue(ref->getHandleEnd(), ref->getHandleEnd()->getGluedTo());
    }
    ref->setName(QStringLiteral("orders_customer"));
    // The drawn key takes the line's name, which is the name the upgraded key is checked for.
    if (PMKey *drawn = ref->getKey())
        drawn->setName(ref->getName());
    // Two passes: the first adds a pair per entry with its child column, and the second sets the
    // parent columns by index. This relies on getRefExpressions keeping that order.
    for (const QString &p : ownPairs)
        ref->getNewRefExpression()->setChildColumn(p.section(QLatin1Char('>'), 0, 0));
    for (int i = 0; i < ownPairs.size(); ++i)
        ref->getRefExpressions().at(i)->setParentColumn(ownPairs.at(i).section(QLatin1Char('>'), 1, 1));
    // The options are set on the line, the place where files before version 2 carry them.
    ref->setOnDelete(QStringLiteral("CASCADE"));
    ref->setMatch(QStringLiteral("FULL"));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.tgm"));
    QVERIFY(m->doDataWrite(name));
    QByteArray bytes = swtest::readAll(name);
    // The writer stamps Version="2.3". Replacing it with the row's version makes the reader treat
    // the file as that version.
    QVERIFY(bytes.contains("Version=\"2.3\""));
    bytes.replace("Version=\"2.3\"", "Version=\"" + version.toLatin1() + "\"");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // ScriptedPrompts records each prompt. A version starting with '1' prompts once; 2.3 never
    // does.
    swtest::ScriptedPrompts prompts;
    std::unique_ptr<PMModel> back(newModel());
    const unsigned before = warnings();
    QVERIFY(back->doDataRead(name));
    QCOMPARE(int(warnings() - before), warned);
    QCOMPARE(prompts.asked.size(), version.startsWith(QLatin1Char('1')) ? 1 : 0);
    PMReference *line = referencesOf(back.get()).value(0);
    QVERIFY(line);
    // Index 1 is ORDERS, the second table added by makeShop.
    PMTableNormal *child = tablesOf(back.get()).at(1);
    PMKey *key = line->getKey();
    QCOMPARE(bool(key), !keyPairs.isEmpty());
    if (key) {
        QCOMPARE(key->getChildTableObject(), child);
        QVERIFY(key->getForeign());
        QCOMPARE(key->getName(), QStringLiteral("orders_customer"));
        QCOMPARE(namesOf(pairsOf(key)), keyPairs);
        int bound = 0;
        // Counts bound sides over all pairs, 0 to 2 for each pair.
        for (PMRefExpression *pair : pairsOf(key))
            bound += (pair->getBoundColumn(0) ? 1 : 0) + (pair->getBoundColumn(1) ? 1 : 0);
        QCOMPARE(bound, boundColumns);
        if (boundColumns > 0)
            QCOMPARE(child->getColumn(QStringLiteral("id"))->getID(), QStringLiteral("fk"));
    }
    // The line's own pairs are emptied exactly when they moved into a key.
    QCOMPARE(line->getRefExpressions().isEmpty(), key != nullptr);
    QCOMPARE(line->getOnDelete().isEmpty(), optionsMoved);
    if (optionsMoved) {
        QCOMPARE(key->getOnDelete(), QStringLiteral("CASCADE"));
        QCOMPARE(key->getMatch(), QStringLiteral("FULL"));
        QVERIFY(line->getMatch().isEmpty());
    }
}

void TestPMReferences::roundTripByteForByte()
{
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    // An extra INTEGER column on CUSTOMER, for the loop's pair.
    addColumn(s.customer, QStringLiteral("referrer"), QStringLiteral("INTEGER"));
    PMReference *ref = drawReference(m.get(), s.orders, s.customer);
    ref->setName(QStringLiteral("orders_customer"));
    ref->setComment(QStringLiteral("who ordered"));
    ref->setCode(QStringLiteral("OC"));
    ref->setDescription(QString::fromUtf8("Bestellungen \u00fcber Kunden"));
    ref->setTextField(PMReference::LabelName);
    PMKey *key = ref->getKey();
    key->setName(QStringLiteral("orders_customer"));
    key->setOnDelete(QStringLiteral("CASCADE"));
    // The loop's drawn pair is replaced by "referrer -> id", with the parent side bound to
    // CUSTOMER.id.
    PMReference *loop = drawReference(m.get(), s.customer, s.customer);
    PMKey *self = loop->getKey();
    self->removeColumn(pairsOf(self).at(0));
    PMRefExpression *up = self->addColumn(QStringLiteral("referrer"));
    up->setParentColumn(QStringLiteral("id"));
    up->bindColumn(1, s.customer->getColumn(QStringLiteral("id")));
    up->setDescription(QStringLiteral("the customer who brought this one"));
    // VIP, a third table, is linked to CUSTOMER as its base by an inheritance line.
    PMTableNormal *vip = addTable(m.get(), QStringLiteral("VIP"), {QStringLiteral("level")}, QPoint(100, 400));
    PMInherit *inherit = drawInherit(m.get(), vip, s.customer);
    inherit->setName(QStringLiteral("vip_is_customer"));

    QTemporaryDir dir;
    QByteArray bytes;
    const unsigned before = warnings();
    std::unique_ptr<PMModel> back(reloaded(m.get(), &container, dir, &bytes));
    QVERIFY(back);
    // A file written from an intact model reads back without a warning.
    QCOMPARE(warnings(), before);
    // The Child and Parent attributes in the file hold the table names.
    QVERIFY(bytes.contains("Child=\"ORDERS\"") && bytes.contains("Parent=\"CUSTOMER\""));
    const QString second = dir.filePath(QStringLiteral("second.tgm"));
    QVERIFY(back->doDataWrite(second));
    // Writing the model that was read gives the same bytes as the first write.
    QCOMPARE(swtest::readAll(second), bytes);

    const QList<PMReference *> refs = referencesOf(back.get());
    // Both references come back, the ORDERS line first. tables.at(0) is CUSTOMER and tables.at(1)
    // is ORDERS.
    QCOMPARE(refs.size(), 2);
    const QList<PMTableNormal *> tables = tablesOf(back.get());
    PMReference *r = refs.at(0);
    QCOMPARE(r->getName(), QStringLiteral("orders_customer"));
    QCOMPARE(r->getComment(), QStringLiteral("who ordered"));
    QCOMPARE(r->getDescription(), ref->getDescription());
    QCOMPARE(r->getTextField(), int(PMReference::LabelName));
    QCOMPARE(r->getChildTableObject(), tables.at(1));
    QCOMPARE(r->getParentTableObject(), tables.at(0));
    PMKey *k = r->getKey();
    QVERIFY(k);
    QCOMPARE(k->getReference(), r);
    QCOMPARE(k->getOnDelete(), QStringLiteral("CASCADE"));
    QCOMPARE(pairsOf(k).at(0)->getBoundColumn(0), tables.at(1)->getColumn(QStringLiteral("id")));
    QCOMPARE(pairsOf(k).at(0)->getBoundColumn(1), tables.at(0)->getColumn(QStringLiteral("id")));
    PMKey *l = refs.at(1)->getKey();
    QCOMPARE(l->getChildTableObject(), tables.at(0));
    QCOMPARE(namesOf(pairsOf(l)), QStringList{QStringLiteral("referrer -> id")});
    QCOMPARE(pairsOf(l).at(0)->getBoundColumn(0), tables.at(0)->getColumn(QStringLiteral("referrer")));
    QCOMPARE(pairsOf(l).at(0)->getBoundColumn(1), tables.at(0)->getColumn(QStringLiteral("id")));
    // The loop keeps its three points.
    QCOMPARE(refs.at(1)->getPoints().size(), 3);
    // referrer is marked fk again after the read.
    QCOMPARE(tables.at(0)->getColumn(QStringLiteral("referrer"))->getID(), QStringLiteral("fk"));
    QList<PMInherit *> inherits;
    for (MVCModel *i : back->getModels(QString(), QString(), QStringLiteral("PMInherit"), 0))
        inherits.append(static_cast<PMInherit *>(i));
    QCOMPARE(inherits.size(), 1);
    QCOMPARE(inherits.at(0)->getName(), QStringLiteral("vip_is_customer"));
    // The inheritance line's base is CUSTOMER.
    QCOMPARE(inherits.at(0)->getTableBase(), tables.at(0));

    SWTEST_CLASS_NAMES(objectsOf(back.get()));
}

void TestPMReferences::olderAttributeForms()
{
    std::unique_ptr<PMModel> m(newModel());
    QDomDocument doc;
    // Old attribute forms in lowercase (ondelete, onupdate, match), update given twice in two
    // spellings, Child and Parent naming tables that do not exist, and a columnref child.
    QVERIFY(doc.setContent(QStringLiteral(
        "<TGModel>"
        "<PMReference OID=\"1\" ondelete=\"CASCADE\" onupdate=\"SET NULL\" OnUpdate=\"RESTRICT\" match=\"FULL\""
        " Child=\"NOT_THERE\" Parent=\"NEITHER\">"
        "<point x=\"1\" y=\"1\"/><point x=\"9\" y=\"9\"/><texthandle x=\"0.5\" y=\"0.5\"/>"
        "<columnref child=\"a\" parent=\"b\"/></PMReference>"
        "<PMReference OID=\"2\" Name=\"named\" ondelete=\"CASCADE\"><point x=\"1\" y=\"1\"/><point x=\"9\" y=\"9\"/></PMReference>"
        "</TGModel>")));
    QDomElement root = doc.documentElement();
    QVERIFY(m->doLoad(&root));
    const QList<PMReference *> refs = referencesOf(m.get());
    QCOMPARE(refs.size(), 2);
    QCOMPARE(refs.at(0)->getOnDelete(), QStringLiteral("CASCADE"));
    // Of onupdate and OnUpdate, RESTRICT from the capitalised form is the value read.
    QCOMPARE(refs.at(0)->getOnUpdate(), QStringLiteral("RESTRICT"));
    QCOMPARE(refs.at(0)->getMatch(), QStringLiteral("FULL"));
    // The tables' names in the element are not the glue.
    QCOMPARE(refs.at(0)->getChildTable(), QString(QLatin1String("")));
    // The child table is an empty string, not a null QString.
    QVERIFY(!refs.at(0)->getChildTable().isNull());
    // The columnref element becomes the line's own pair "a -> b".
    QCOMPARE(namesOf(refs.at(0)->getRefExpressions()), QStringList{QStringLiteral("a -> b")});
    // The exists checks test one side each: a is only the child column, b only the parent.
    QVERIFY(refs.at(0)->getChildColumnExists(QStringLiteral("a")));
    QVERIFY(refs.at(0)->getParentColumnExists(QStringLiteral("b")));
    QVERIFY(!refs.at(0)->getParentColumnExists(QStringLiteral("a")));
    // A named element reads only the current attribute names.
    QVERIFY(refs.at(1)->getOnDelete().isEmpty());
}

void TestPMReferences::hostileElements_data()
{
    // damage names the edit made to the written file; warned is how many warnings reading the
    // edited file logs.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("warned");

    QTest::newRow("key not foreign") << "primary" << 1;
    // keyB is pointed at line A, so two keys use one line.
    QTest::newRow("line with two keys") << "two users" << 1;
    // keyA uses both lines, while keyB uses none.
    QTest::newRow("key on two lines") << "two lines" << 1;
    // A column uses line A and keyA is removed, so the first user found for the line is not a key.
    QTest::newRow("first user not a key") << "table user" << 2;
    // Adds an unknown child element, a Uses of class PMRule without a path, and a Uses whose path
    // 999 names nothing written.
    QTest::newRow("unknown children, lost uses") << "junk" << 3;
    QTest::newRow("no points") << "no points" << 1;
}

void TestPMReferences::hostileElements()
{
    QFETCH(QString, damage);
    QFETCH(int, warned);
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    // Two lines from ORDERS to CUSTOMER, each with its own key. They are named fk_a and fk_b so
    // that the written elements can be found by Name.
    PMReference *first = drawReference(m.get(), s.orders, s.customer);
    first->setName(QStringLiteral("fk_a"));
    first->getKey()->setName(QStringLiteral("fk_a"));
    PMReference *second = drawReference(m.get(), s.orders, s.customer);
    second->setName(QStringLiteral("fk_b"));
    second->getKey()->setName(QStringLiteral("fk_b"));
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("h.tgm"));
    QVERIFY(m->doDataWrite(name));
    QDomDocument doc;
    QVERIFY(doc.setContent(swtest::readAll(name)));
    QDomElement root = doc.documentElement();
    // Returns the first element of the tag whose Name matches, or a null element.
    auto byName = [&](const QString &tag, const QString &wanted) {
        const QDomNodeList list = doc.elementsByTagName(tag);
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).toElement().attribute(QStringLiteral("Name")) == wanted)
                return list.at(i).toElement();
        }
        return QDomElement();
    };
    QDomElement keyA = byName(QStringLiteral("PMKey"), QStringLiteral("fk_a"));
    QDomElement keyB = byName(QStringLiteral("PMKey"), QStringLiteral("fk_b"));
    QDomElement lineA = byName(QStringLiteral("PMReference"), QStringLiteral("fk_a"));
    QVERIFY(!keyA.isNull() && !keyB.isNull() && !lineA.isNull());
    // Each key's first Uses child records in Path the line that key uses; the two paths differ.
    const QString pathA = keyA.firstChildElement(QStringLiteral("Uses")).attribute(QStringLiteral("Path"));
    const QString pathB = keyB.firstChildElement(QStringLiteral("Uses")).attribute(QStringLiteral("Path"));
    QVERIFY(!pathA.isEmpty() && pathA != pathB);
    if (damage == QLatin1String("primary")) {
        // keyA is marked primary instead of foreign.
        keyA.removeAttribute(QStringLiteral("Foreign"));
        keyA.setAttribute(QStringLiteral("Primary"), QStringLiteral("1"));
    } else if (damage == QLatin1String("two users")) {
        keyB.firstChildElement(QStringLiteral("Uses")).setAttribute(QStringLiteral("Path"), pathA);
    } else if (damage == QLatin1String("two lines")) {
        QDomElement extra = doc.createElement(QStringLiteral("Uses"));
        extra.setAttribute(QStringLiteral("Path"), pathB);
        extra.setAttribute(QStringLiteral("Class"), QStringLiteral("PMReference"));
        keyA.appendChild(extra);
        keyB.removeChild(keyB.firstChildElement(QStringLiteral("Uses")));
    } else if (damage == QLatin1String("table user")) {
        QDomElement table = byName(QStringLiteral("TGTable"), QStringLiteral("ORDERS"));
        QDomElement column = table.firstChildElement(QStringLiteral("PMColumn"));
        QDomElement uses = doc.createElement(QStringLiteral("Uses"));
        uses.setAttribute(QStringLiteral("Path"), pathA);
        column.appendChild(uses);
        // keyA is taken out of the ORDERS element in the DOM.
        table.removeChild(keyA);
    } else if (damage == QLatin1String("junk")) {
        lineA.appendChild(doc.createElement(QStringLiteral("Junk")));
        QDomElement uses = doc.createElement(QStringLiteral("Uses"));
        uses.setAttribute(QStringLiteral("Class"), QStringLiteral("PMRule"));
        lineA.appendChild(uses);
        QDomElement lost = doc.createElement(QStringLiteral("Uses"));
        lost.setAttribute(QStringLiteral("Path"), QStringLiteral("999"));
        lineA.appendChild(lost);
    } else if (damage == QLatin1String("no points")) {
        // Removes every point child of line A.
        while (!lineA.firstChildElement(QStringLiteral("point")).isNull())
            lineA.removeChild(lineA.firstChildElement(QStringLiteral("point")));
    }
    std::unique_ptr<PMModel> back(newModel());
    const unsigned before = warnings();
    // doLoad reads the edited DOM directly into a fresh model, without a file.
    QVERIFY(back->doLoad(&root));
    QCOMPARE(int(warnings() - before), warned);
    // Whatever was read opens a sheet, validates, paints, saves and goes.
    QImage image(600, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    for (PMReference *r : referencesOf(back.get())) {
        std::unique_ptr<QWidget> sheet(r->getPropertiesWidget(nullptr));
        QVERIFY(sheet);
        // Every line that was read must get through validation, painting and SQL generation; the
        // results are discarded.
        r->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
        r->doPaint(&painter, DObject::PaintScreen);
        r->getSQLCreate(false);
    }
    painter.end();
    QVERIFY(back->doDataWrite(dir.filePath(QStringLiteral("again.tgm"))));
}

void TestPMReferences::referenceRules_data()
{
    // preset 0, 1 and 2 are the low, medium and high levels, as the row names give them. setup's
    // first word is the line's name. "loose" unglues the child end, "both" the parent end as well,
    // and "twin" gives a second line the same name and code.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("medium, no code") << 1 << "r1"
                                     << QStringList{QStringLiteral("Information: Reference code missing (r1)")};
    QTest::newRow("medium, loose begin")
        << 1 << "r1 loose"
        << QStringList{QStringLiteral("Information: Reference code missing (r1)"),
                       QStringLiteral("Warning: Reference child table missing (r1)")};
    QTest::newRow("low, no name") << 0 << "" << QStringList();
    // The leading space leaves the name empty, so the messages that name the line show "()".
    QTest::newRow("high, everything missing")
        << 2 << " loose both"
        << QStringList{QStringLiteral("Warning: Reference name missing"), QStringLiteral("Warning: Reference code missing ()"),
                       QStringLiteral("Information: Reference comment missing ()"),
                       QStringLiteral("Information: Reference description missing ()"),
                       QStringLiteral("Error: Reference child table missing ()"),
                       QStringLiteral("Error: Reference parent table missing ()")};
    QTest::newRow("high, duplicate name and code, own pair")
        << 2 << "twin pair"
        << QStringList{QStringLiteral("Warning: Reference name duplicate (twin)"),
                       QStringLiteral("Warning: Reference code duplicate (twin)"),
                       QStringLiteral("Error: Reference Expression parent column missing")};
}

void TestPMReferences::referenceRules()
{
    QFETCH(int, preset);
    QFETCH(QString, setup);
    QFETCH(QStringList, messages);
    std::unique_ptr<PMModel> m(newModel());
    // Replaces the high level that newModel set.
    m->getValidations(MVCModel::enumValidationLevels(preset));
    const Shop s = makeShop(m.get());
    PMReference *ref = m->getNewReference(QPoint(0, 0));
    ref->doSetUp(s.orders, s.customer);
    // Section 0 of " loose both" is empty, which gives an unnamed line.
    ref->setName(setup.section(QLatin1Char(' '), 0, 0));
    if (setup.contains(QLatin1String("loose")))
        s.orders->unglue(ref->getHandleBegin(), ref->getHandleBegin()->getGluedTo());
    if (setup.contains(QLatin1String("both")))
        s.customer->unglue(ref->getHandleEnd(), ref->getHandleEnd()->getGluedTo());
    if (setup.startsWith(QLatin1String("twin"))) {
        // Both lines get name twin and code T. Comment and description are filled too, so no
        // missing-comment or missing-description message appears.
        for (PMReference *r : {ref, m->getNewReference(QPoint(0, 0))}) {
            r->setName(QStringLiteral("twin"));
            r->setCode(QStringLiteral("T"));
            r->setComment(QStringLiteral("c"));
            r->setDescription(QStringLiteral("d"));
        }
        // An own pair with a child column and no parent column, which gives the parent column
        // error.
        ref->getNewRefExpression()->setChildColumn(QStringLiteral("id"));
    }
    QStringList got;
    auto collect = [&got](PLWObjectPathList, const QString &level, const QString &text) { got << level + QStringLiteral(": ") + text; };
    // The line's own pairs report through the line.
    connect(ref, &MVCModel::signalMessageValidate, this, collect);
    ref->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    // The messages are compared as a whole, order included; on failure they print joined by '|'.
    QVERIFY2(got == messages, qPrintable(got.join(QLatin1Char('|'))));
}

void TestPMReferences::inheritRules_data()
{
    // preset is the level as in the reference rules, glued draws the line between ORDERS and
    // CUSTOMER, and messages is the expected output in order.
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("glued");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("medium, loose") << 1 << false
                                   << QStringList{QStringLiteral("Information: Inherit description missing"),
                                                  QStringLiteral("Warning: Inherit base table missing"),
                                                  QStringLiteral("Warning: Inherit derived table missing")};
    QTest::newRow("high, between plain tables")
        << 2 << true
        << QStringList{QStringLiteral("Information: Inherit name missing"), QStringLiteral("Warning: Inherit description missing"),
                       QStringLiteral("Error: Inherit derived table missing")};
    QTest::newRow("low, between plain tables") << 0 << true
                                               << QStringList{QStringLiteral("Information: Inherit derived table missing")};
}

void TestPMReferences::inheritRules()
{
    QFETCH(int, preset);
    QFETCH(bool, glued);
    QFETCH(QStringList, messages);
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::enumValidationLevels(preset));
    const Shop s = makeShop(m.get());
    PMInherit *line = glued ? drawInherit(m.get(), s.orders, s.customer) : m->getNewInherit(QPoint(3, 3));
    // A glued line takes CUSTOMER, at its end, as base; an unglued line has none.
    QCOMPARE(line->getTableBase(), glued ? s.customer : nullptr);
    // An ordinary table is no derived table.
    QVERIFY(!line->getTableDerived());
    QStringList got;
    connect(line, &MVCModel::signalMessageValidate, this,
            [&got](PLWObjectPathList, const QString &level, const QString &text) { got << level + QStringLiteral(": ") + text; });
    line->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    QCOMPARE(got, messages);
}

void TestPMReferences::referencePaintingAndLabels_data()
{
    // mode is the label field, withKey draws the line with its key, and lines is how many label
    // lines should carry ink.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<int>("lines");

    // CUSTOMER's key has three columns, so the key has three pairs and the label three lines.
    QTest::newRow("pairs") << int(PMReference::LabelExpression) << true << 3;
    QTest::newRow("name") << int(PMReference::LabelName) << true << 1;
    QTest::newRow("comment") << int(PMReference::LabelComment) << true << 1;
    QTest::newRow("none") << int(PMReference::LabelNone) << true << 0;
    // Without a key, neither the pairs nor the name are drawn.
    QTest::newRow("pairs without a key") << int(PMReference::LabelExpression) << false << 0;
    QTest::newRow("name without a key") << int(PMReference::LabelName) << false << 0;
}

void TestPMReferences::referencePaintingAndLabels()
{
    QFETCH(int, mode);
    QFETCH(bool, withKey);
    QFETCH(int, lines);
    std::unique_ptr<PMModel> m(newModel());
    // CUSTOMER above ORDERS: a vertical line, its label to the right of it.
    PMTableNormal *customer = addTable(m.get(), QStringLiteral("CUSTOMER"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QPoint(100, 100));
    customer->setGeometry(QRect(100, 100, 100, 60));
    addKey(customer, QStringLiteral("pk"), PMTableBase::KeyPrimary, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    PMTableNormal *orders = addTable(m.get(), QStringLiteral("ORDERS"), {QStringLiteral("a")}, QPoint(100, 400));
    orders->setGeometry(QRect(100, 400, 100, 60));
    // Either drawn with a three-pair key, or a bare line set up between the same tables.
    PMReference *ref = withKey ? drawReference(m.get(), orders, customer) : m->getNewReference(QPoint(0, 0));
    if (!withKey)
        ref->doSetUp(orders, customer);
    ref->setName(QStringLiteral("WWWWW"));
    ref->setComment(QStringLiteral("WWWWW"));
    ref->setTextField(mode);
    // The same fixed 12-pixel font that the band arithmetic below measures.
    ref->setFont(labelFont());
    ref->setPen(QPen(Qt::black));
    ref->setPenFont(QPen(Qt::black));
    QImage image(400, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ref->doPaint(&painter, DObject::PaintScreen);
    painter.end();
    // Cut back at both borders: nothing inside the boxes, ink between.
    QVERIFY(!painted(image, QRect(145, 110, 10, 45)));
    QVERIFY(!painted(image, QRect(145, 410, 10, 45)));
    QVERIFY(painted(image, QRect(145, 200, 10, 10)));
    const QPoint at = ref->getHandleText()->getPoint();
    // The label handle lies left of x 155, where the bands start.
    QVERIFY(at.x() < 155 && at.x() > 100);
    // Label line i is sought one step (font height plus 2) below line i - 1. Its band starts at
    // at.y() + i * step - ascent + 2, is ascent - 3 high and spans x 155 to 214. Band 3 shows that
    // no line is drawn past three.
    const int step = QFontMetrics(labelFont()).height() + 2;
    const int ascent = QFontMetrics(labelFont()).ascent();
    for (int i = 0; i < 4; ++i) {
        // Right of the line (x 149), where the label's text runs.
        const QRect band(155, at.y() + i * step - ascent + 2, 60, ascent - 3);
        QVERIFY2(painted(image, band) == (i < lines), qPrintable(QStringLiteral("label line %1").arg(i)));
    }
    // The arrow head's brush is black from now on; the paint changed nothing.
    QCOMPARE(ref->getBrush().color(), QColor(Qt::black));

    // The outline of a move is not cut back and draws no label.
    image.fill(Qt::white);
    QPainter moving(&image);
    ref->doPaint(&moving, DObject::PaintMoving);
    moving.end();
    // In PaintMoving the line is drawn through CUSTOMER's box, and the first label band stays
    // white.
    QVERIFY(painted(image, QRect(145, 110, 10, 45)));
    QVERIFY(!painted(image, QRect(155, at.y() - ascent + 2, 60, ascent - 3)));
}

void TestPMReferences::inheritPaintingAndDefaults()
{
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    PMInherit *line = drawInherit(m.get(), s.orders, s.customer);
    // The inheritance arrow is Normal, where a reference's is NormalSolid.
    QCOMPARE(line->getArrowType(DLine::End), DLine::Normal);
    QVERIFY(line->getTruncate(DLine::Begin) && line->getTruncate(DLine::End));
    // Loading defaults sets the pen blue and marks the defaults loaded.
    line->doLoadDefaults();
    QCOMPARE(line->getPen().color(), QColor(QStringLiteral("#0000ff")));
    QVERIFY(line->getDefaultsLoaded());
    // Cleared so that the last check shows painting leaves the model unmodified.
    m->setModified(false);
    QImage image(600, 300, QImage::Format_RGB32);
    auto paint = [&](DObject::paintModeTypes mode) {
        image.fill(Qt::white);
        QPainter painter(&image);
        line->doPaint(&painter, mode);
    };
    paint(DObject::PaintMoving);
    // The band x 420 to 459, y 125 to 132 lies in ORDERS' box, so it has ink only when the outline
    // is not cut back.
    QVERIFY(painted(image, QRect(420, 125, 40, 8)));
    paint(DObject::PaintScreen);
    QVERIFY(!painted(image, QRect(420, 125, 40, 8)));
    // x 250 to 349 lies between the boxes: CUSTOMER ends at 199 and ORDERS starts at 400.
    QVERIFY(painted(image, QRect(250, 125, 100, 8)));
    // After the screen paint, the brush is white.
    QCOMPARE(line->getBrush().color(), QColor(Qt::white));
    QVERIFY(!m->getModified());
}

void TestPMReferences::propertySheets()
{
    std::unique_ptr<PMModel> m(newModel());
    const Shop s = makeShop(m.get());
    PMReference *ref = drawReference(m.get(), s.orders, s.customer);
    ref->setCode(QStringLiteral("OC"));
    QDomDocument doc(QStringLiteral("props"));
    doc.appendChild(doc.createElement(QStringLiteral("properties")));
    // An empty returned string means no error; the sheet is written into doc.
    QCOMPARE(ref->getProperties(&doc), QString());
    const QDomElement root = doc.documentElement();
    QVERIFY(root.elementsByTagName(QStringLiteral("defaultText")).isEmpty());
    QDomElement label = root.lastChildElement();
    QCOMPARE(label.tagName(), QStringLiteral("Label"));
    QCOMPARE(label.attribute(QStringLiteral("value")), QStringLiteral("Expression"));
    // The Label list offers four options, the four label modes.
    QCOMPARE(label.elementsByTagName(QStringLiteral("option")).size(), 4);
    QCOMPARE(label.previousSiblingElement().tagName(), QStringLiteral("Code"));
    QCOMPARE(label.previousSiblingElement().attribute(QStringLiteral("value")), QStringLiteral("OC"));

    const QString name = ref->getName();
    // The lowercase name element matches no field, so the name stays, while Code and Label apply.
    ref->slotApplyProperties(QStringLiteral("<properties><name type=\"text\" value=\"other\"/>"
                                            "<Code type=\"text\" value=\"NEW\"/><Label type=\"list\" value=\"Name\"/></properties>"));
    QCOMPARE(ref->getName(), name);
    QCOMPARE(ref->getCode(), QStringLiteral("NEW"));
    QCOMPARE(ref->getTextField(), int(PMReference::LabelName));
    // The list value Expression maps back to LabelExpression.
    ref->slotApplyProperties(QStringLiteral("<properties><Label type=\"list\" value=\"Expression\"/></properties>"));
    QCOMPARE(ref->getTextField(), int(PMReference::LabelExpression));

    // Unreadable sheets are refused with the warning and change nothing.
    swtest::ScriptedPrompts prompts;
    // Text that is not XML, and XML whose root is not properties, each prompt once.
    ref->slotApplyProperties(QStringLiteral("not xml"));
    ref->slotApplyProperties(QStringLiteral("<other><Code value=\"X\"/></other>"));
    QCOMPARE(prompts.asked.size(), 2);
    QCOMPARE(ref->getCode(), QStringLiteral("NEW"));

    PMInherit *line = drawInherit(m.get(), s.orders, s.customer);
    // Of two Code elements, the last one applies.
    line->slotApplyProperties(QStringLiteral("<properties><Code value=\"A\"/><Code value=\"B\"/></properties>"));
    QCOMPARE(line->getCode(), QStringLiteral("B"));
    QDomDocument sheet(QStringLiteral("props"));
    sheet.appendChild(sheet.createElement(QStringLiteral("properties")));
    line->getProperties(&sheet);
    // The inheritance sheet ends with its Code field, holding the applied B.
    QCOMPARE(sheet.documentElement().lastChildElement().tagName(), QStringLiteral("Code"));
    QCOMPARE(sheet.documentElement().lastChildElement().attribute(QStringLiteral("value")), QStringLiteral("B"));

    // A line that no key uses opens the line's own page; the menu can flip.
    PMReference *bare = m->getNewReference(QPoint(0, 0));
    std::unique_ptr<QWidget> page(bare->getPropertiesWidget(nullptr));
    QVERIFY(page);
    // Opened at a point off the canvas; the menu's last action is Flip.
    std::unique_ptr<QMenu> menu(ref->getContextMenu(QPoint(-100, -100), nullptr));
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Flip"));
}

// Creates the application and runs each private slot. The moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestPMReferences)
#include "tst_pmreferences.moc"

// Each table lists the parent tables of the references leaving it (nested,
// a table never twice on one path) and then its domains once each; a
// reference lists its parent table, then its child table.
void TestPMReferences::dependencyTrees()
{
    std::unique_ptr<PMModel> m(newModel());
    QHash<QString, MVCModel *> objects;
    // Each table has columns id, a and b with a primary key on id. It is recorded by name so that
    // treeText can check its items.
    auto table = [&](const char *name, int x) {
        PMTableNormal *t = addTable(m.get(), QLatin1String(name), {QStringLiteral("id"), QStringLiteral("a"), QStringLiteral("b")}, QPoint(x, 100));
        t->setGeometry(QRect(x, 100, 100, 60));
        addKey(t, QLatin1String(name) + QStringLiteral("_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
        objects.insert(t->getName(), t);
        return t;
    };
    auto domain = [&](const char *name) {
        PMDomain *d = m->getNewDomain();
        d->setName(QLatin1String(name));
        objects.insert(d->getName(), d);
        return d;
    };
    // A temporary root owns the item while it is rendered and deletes it when the lambda returns;
    // a null item renders as "<null>".
    auto tree = [&](QTreeWidgetItem *item) {
        const std::unique_ptr<QTreeWidgetItem> root(new QTreeWidgetItem(QStringList{QStringLiteral("root")}));
        if (!item)
            return QStringLiteral("<null>");
        root->addChild(item);
        return treeText(item, objects);
    };

    PMTableNormal *a = table("A", 100);
    PMTableNormal *b = table("B", 300);
    PMTableNormal *c = table("C", 500);
    PMTableNormal *alone = table("ALONE", 700);
    // No line and no domain: a single leaf.
    QCOMPARE(tree(alone->getDependencies(nullptr)), QStringLiteral("ALONE"));

    // Three columns of one domain list it once; a second domain follows in
    // the order of the columns.
    PMDomain *money = domain("money");
    PMDomain *code = domain("code");
    c->getColumn(QStringLiteral("id"))->setDomain(money);
    c->getColumn(QStringLiteral("a"))->setDomain(code);
    c->getColumn(QStringLiteral("b"))->setDomain(money);
    // money is listed once though two columns use it, then code.
    QCOMPARE(tree(c->getDependencies(nullptr)), QStringLiteral("C(money, code)"));

    // A chain A -> B -> C nests; a self reference and the parent side add
    // nothing; a cycle B -> A ends where A comes again. Parent tables come
    // in the order of the table's connection points (the newest first).
    // B's new column for C's key takes the key column's domain (money).
    PMReference *ab = drawReference(m.get(), a, b);
    // B's id is its own primary key, so a new B column takes C's key and its domain money. A's
    // column for B's key and the loop's new column get no domain, as A.id and B.id have none.
    drawReference(m.get(), b, c);
    drawReference(m.get(), a, a);
    objects.insert(ab->getName(), ab);
    // A lists its parent B; B lists its parent C with C's domains, then its own domain money.
    QCOMPARE(tree(a->getDependencies(nullptr)), QStringLiteral("A(B(C(money, code), money))"));
    QCOMPARE(tree(c->getDependencies(nullptr)), QStringLiteral("C(money, code)"));
    // The cycle: B now also references A.
    drawReference(m.get(), b, a);
    QCOMPARE(tree(a->getDependencies(nullptr)), QStringLiteral("A(B(C(money, code), money))"));
    // B lists A before C, the newer line first. A below B adds nothing more, since its only other
    // parent, B, is already on the path.
    QCOMPARE(tree(b->getDependencies(nullptr)), QStringLiteral("B(A, C(money, code), money)"));
    // A reference lists its parent B's tree and then its child A's tree, each cut where a table
    // would repeat.
    QCOMPARE(tree(ab->getDependencies(nullptr)),
             QStringLiteral("%1(B(A, C(money, code), money), A(B(C(money, code), money)))").arg(ab->getName()));

    // Below an item of the same object nothing is added.
    std::unique_ptr<QTreeWidgetItem> top(a->getDependencies(nullptr));
    // top->child(0) is B's item under A. A sits above it, so nothing is returned.
    QCOMPARE(a->getDependencies(top->child(0)), nullptr);
    QCOMPARE(ab->getDependencies(ab->getDependencies(top.get())), nullptr);
    // A domain has no dependencies of its own.
    const std::unique_ptr<QTreeWidgetItem> leaf(money->getDependencies(nullptr));
    QCOMPARE(leaf->childCount(), 0);
}
