// Conversion between physical and logical models: a physical model with
// tables, keys, references, domains, rules and inheritance goes to a
// logical model and back unchanged (identifiers and positions aside); the
// five cases of a relationship's keys; the name rule; identifiers that
// never meet those of the target's folders; the attribute paste's domain.
#include "DocTestKit.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "TestGrammarModel.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "LMRule.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using pmtest::addColumn;
using pmtest::addKey;
using pmtest::addTable;
using pmtest::drawReference;

namespace {

// Counts the warnings the logger singleton has taken so far; pasteTakesOnlyADomain reads it before
// and after a paste and takes any rise as proof that a warning was logged.
unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

// The test grammar with domains.
class DomainModel : public TGModel
{
    Q_OBJECT
public:
    // Sets the inherited supportsDomains flag at construction. The tests that carry domains
    // through the conversion (the shop round trip and the domain paste) build this model instead
    // of the one newModel() gives.
    explicit DomainModel(MVCContainer *parent) : TGModel(parent) { supportsDomains = true; }
};

// Collects every object under root whose class matches className (depth -1 lets getModels search
// all levels), in the order getModels returns them. The static_cast holds only when className
// names T or a class derived from it, so callers keep the two in step.
template <class T> QList<T *> all(const MVCModel *root, const char *className)
{
    QList<T *> out;
    for (MVCModel *m : root->getModels(QString(), QString(), QLatin1String(className), -1))
        out.append(static_cast<T *>(m));
    return out;
}

// Linear search for the first table with that exact name, or nullptr if none has it; callers
// either QVERIFY the result or use it where the table must exist.
PMTableNormal *tableNamed(PMModel *m, const QString &name)
{
    for (PMTableNormal *t : all<PMTableNormal>(m, "PMTableNormal"))
        if (t->getName() == name)
            return t;
    return nullptr;
}

// Renders a key's reference-expression pairs as "child=parent". A primary key's pairs have no
// parent column, so they read like "kid_id=", which is the form the expected key strings use.
QStringList pairsText(PMKey *key)
{
    QStringList out;
    for (MVCModel *m : key->getRefExpressionColumns()) {
        auto *p = static_cast<PMRefExpression *>(m);
        out << p->getChildColumn() + QLatin1Char('=') + p->getParentColumn();
    }
    return out;
}

// Foreign is tested first, so a key flagged both foreign and primary reads "foreign"; a key with
// neither flag reads "unique".
QString keyKind(PMKey *key)
{
    return key->getForeign() ? QStringLiteral("foreign") : key->getPrimary() ? QStringLiteral("primary") : QStringLiteral("unique");
}

// Names of the objects of className that user uses, taken from the user's side of the link only,
// with 0 as the depth argument.
QStringList usedNames(MVCModel *user, const char *className)
{
    QStringList out;
    for (MVCModel *m : user->getUses(QString(), QString(), QLatin1String(className), 0))
        out << m->getName();
    return out;
}

// What a round trip keeps, as text: identifiers and positions left out,
// tables and objects in name order.
QStringList summary(PMModel *m)
{
    // Rules, domains and references give one line each. Each table gives a single multi-line
    // entry, so its columns and keys stay together in their own order when the whole list is
    // sorted.
    QStringList out;
    QStringList tables;
    for (PMRule *r : all<PMRule>(m, "PMRule"))
        out << QStringLiteral("rule %1 %2 %3 [%4] [%5]")
                   .arg(r->getName(), r->getCode())
                   .arg(int(r->getRuleType()))
                   .arg(r->getExpressionClient(), r->getExpressionServer());
    for (PMDomain *d : all<PMDomain>(m, "PMDomain"))
        out << QStringLiteral("domain %1 %2 %3 min=%4 values=%5")
                   .arg(d->getName(), d->getCode(), d->getDataTypeWithArgs(), d->getMinimum(),
                        d->getValues().join(QLatin1Char(',')));
    for (PMTableNormal *t : all<PMTableNormal>(m, "PMTableNormal")) {
        // This per-table list shadows the outer out; it is joined with newlines into one entry of
        // tables and then appended to the outer list.
        QStringList out;
        out << QStringLiteral("table %1 %2 rules=%3").arg(t->getName(), t->getCode(), usedNames(t, "PMRule").join(QLatin1Char(',')));
        for (PMColumn *c : t->getColumns())
            out << QStringLiteral("  column %1 %2 %3 domain=%4 mandatory=%5 fk=%6 default=%7 rules=%8")
                       .arg(c->getName(), c->getCode(), c->getDataTypeWithArgs(),
                            c->getDomain() ? c->getDomain()->getName() : QString())
                       .arg(c->getMandatory())
                       .arg(c->getForeignKey())
                       .arg(c->getDefault(), usedNames(c, "PMRule").join(QLatin1Char(',')));
        for (PMKey *k : t->getKeys())
            out << QStringLiteral("  key %1 %2 %3").arg(k->getName(), keyKind(k), pairsText(k).join(QLatin1Char(',')));
        tables << out.join(QLatin1Char('\n'));
    }
    out << tables;
    for (PMReference *r : all<PMReference>(m, "PMReference"))
        out << QStringLiteral("reference %1 %2 %3->%4 key=%5")
                   .arg(r->getName(), r->getCode(), r->getChildTable(), r->getParentTable(),
                        r->getKey() ? r->getKey()->getName() : QString());
    // Sorting makes the comparison independent of the order in which the two models created their
    // objects, since identifiers and positions are already left out.
    out.sort();
    return out;
}

// A shop: customers, orders and order lines, a domain, two rules, a
// unique key, and an inheritance line.
void fillShop(PMModel *m)
{
    // The positive rule has every field the summary prints set; known keeps only a name and a
    // code, so empty expressions must also survive the trip.
    PMRule *positive = m->getNewRule();
    positive->setName(QStringLiteral("positive"));
    positive->setCode(QStringLiteral("POSITIVE"));
    positive->setRuleType(PMRule::enumRuleTypes(3));
    positive->setExpressionClient(QStringLiteral("x > 0"));
    positive->setExpressionServer(QStringLiteral("x > 0 AND x < 1000"));
    PMRule *known = m->getNewRule();
    known->setName(QStringLiteral("known"));
    known->setCode(QStringLiteral("KNOWN"));

    // DECIMAL with length 12, scale 2, a minimum and two values; the summary's domain line prints
    // each of these, so each must come back from the logical model.
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("money"));
    money->setCode(QStringLiteral("MONEY"));
    money->setLength(QStringLiteral("12"));
    money->setScale(QStringLiteral("2"));
    money->setDataType(QStringLiteral("DECIMAL"));
    money->setMinimum(QStringLiteral("0"));
    money->setValues({QStringLiteral("1"), QStringLiteral("5")});

    // Positions and geometry are set but summary leaves them out, so they may change in the round
    // trip without failing it.
    PMTableNormal *customer = addTable(m, QStringLiteral("customer"), {}, QPoint(10, 10));
    customer->setGeometry(QRect(10, 10, 120, 80));
    customer->setCode(QStringLiteral("CUSTOMER"));
    PMColumn *cid = addColumn(customer, QStringLiteral("customer_id"), QStringLiteral("INTEGER"));
    cid->setCode(QStringLiteral("CUSTOMER_ID"));
    cid->setMandatory(true);
    PMColumn *email = addColumn(customer, QStringLiteral("email"), QStringLiteral("VARCHAR"), QStringLiteral("80"));
    email->setCode(QStringLiteral("EMAIL"));
    email->setDefault(QStringLiteral("'none'"));
    addKey(customer, QStringLiteral("customer_pk"), PMTableBase::KeyPrimary, {QStringLiteral("customer_id")})
        ->setCode(QStringLiteral("CUSTOMER_PK"));
    addKey(customer, QStringLiteral("customer_email"), PMTableBase::KeyUnique, {QStringLiteral("email")})
        ->setCode(QStringLiteral("CUSTOMER_EMAIL"));
    // The rule link is set on both ends; summary reads it from the table's side, and
    // logicalSideOfTheShop expects the customer entity to use the logical rule.
    customer->doUsesAdd(known);
    known->doUsedByAdd(customer);

    PMTableNormal *order = addTable(m, QStringLiteral("purchase"), {}, QPoint(300, 10));
    order->setGeometry(QRect(300, 10, 120, 80));
    order->setCode(QStringLiteral("PURCHASE"));
    PMColumn *oid = addColumn(order, QStringLiteral("purchase_id"), QStringLiteral("INTEGER"));
    oid->setCode(QStringLiteral("PURCHASE_ID"));
    oid->setMandatory(true);
    // No data type is given here; the column's type comes from the money domain, which
    // logicalSideOfTheShop expects on the total attribute.
    PMColumn *total = addColumn(order, QStringLiteral("total"));
    total->setCode(QStringLiteral("TOTAL"));
    total->setDomain(money);
    PMColumn *discount = addColumn(order, QStringLiteral("discount"), QStringLiteral("DECIMAL"));
    discount->setCode(QStringLiteral("DISCOUNT"));
    discount->setLength(QStringLiteral("5"));
    discount->setScale(QStringLiteral("2"));
    discount->setDataType(QStringLiteral("DECIMAL"));
    // A column-level rule link, set on both ends; it must reappear as the discount attribute using
    // the logical rule "positive".
    discount->doUsesAdd(positive);
    positive->doUsedByAdd(discount);
    addKey(order, QStringLiteral("purchase_pk"), PMTableBase::KeyPrimary, {QStringLiteral("purchase_id")})
        ->setCode(QStringLiteral("PURCHASE_PK"));

    // The reference makes its foreign key and column; the column is named
    // like the parent's, as the conversion names it, and not null.
    PMReference *placed = drawReference(m, order, customer);
    placed->setName(QStringLiteral("placed_by"));
    placed->setCode(QStringLiteral("PLACED_BY"));
    // Renamed so the key and the reference share a name, and both names stay fixed across the
    // conversion.
    PMKey *key = placed->getKey();
    key->setName(QStringLiteral("placed_by"));
    // Every column flagged foreign key here is the one the reference made. It is renamed to match
    // the parent's key column, because the conversion back names it that way and the summaries
    // would otherwise differ.
    for (PMColumn *c : order->getColumns())
        if (c->getForeignKey()) {
            c->setName(QStringLiteral("customer_id"));
            c->setCode(QStringLiteral("CUSTOMER_ID"));
            c->setMandatory(true);
        }

    PMTableNormal *rush = addTable(m, QStringLiteral("rush_purchase"), {}, QPoint(300, 300));
    rush->setGeometry(QRect(300, 300, 120, 60));
    rush->setCode(QStringLiteral("RUSH_PURCHASE"));
    addColumn(rush, QStringLiteral("deadline"), QStringLiteral("timestamp"))->setCode(QStringLiteral("DEADLINE"));
    // The inheritance line is placed at the origin with only its end handle moved; its description
    // is what logicalSideOfTheShop checks on the logical link.
    PMInherit *inherit = m->getNewInherit(QPoint(0, 0));
    inherit->moveHandleBy(inherit->getHandleEnd(), QPoint(5, 5));
    inherit->setDescription(QStringLiteral("a faster purchase"));
}

// Every attribute is INTEGER. Only the first becomes a primary-key attribute and the sole member
// of a primary identifier named "<name> pk"; the rest are plain. An empty list leaves the entity
// with no identifier.
LMEntityNormal *newEntity(LMModel *m, const QString &name, const QRect &r, const QStringList &attributes)
{
    LMEntityNormal *e = m->getNewEntity(r.topLeft());
    e->setGeometry(r);
    e->setName(name);
    LMIdentifier *pk = nullptr;
    for (const QString &a : attributes) {
        LMAttribute *attribute = e->getNewAttribute();
        attribute->setName(a);
        attribute->setDataType(QStringLiteral("INTEGER"));
        if (!pk) {
            attribute->setPrimaryKey(true);
            pk = e->getNewIdentifier();
            pk->setName(name + QStringLiteral(" pk"));
            pk->setPrimary(true);
            pk->doUsesAdd(attribute);
            attribute->doUsedByAdd(pk);
        }
    }
    return e;
}

// Each handle is moved by the gap between its current point and the centre of its entity, then
// glued to it. Begin is always the child end and End the parent end, which is what the Begin/End
// flags in relationshipCases rely on.
LMRelationship *relate(LMModel *m, LMEntityBase *child, LMEntityBase *parent, const QString &name)
{
    LMRelationship *r = m->getNewRelationship(QPoint(0, 0));
    r->setName(name);
    r->moveHandleBy(r->getHandleBegin(), child->getGeometry().center().toPoint() - r->getHandleBegin()->getPoint());
    r->moveHandleBy(r->getHandleEnd(), parent->getGeometry().center().toPoint() - r->getHandleEnd()->getPoint());
    child->glue(r->getHandleBegin());
    parent->glue(r->getHandleEnd());
    return r;
}

} // namespace

class TestPMLogical : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void roundTripKeepsTheModel();
    void logicalSideOfTheShop();
    void relationshipCases_data();
    void relationshipCases();
    void nameRule();
    void identifiersNeverMeetFolders();
    void pasteTakesOnlyADomain();
};

// Physical to logical by doSave and back by doLoad, each through the shop model. The loaded model
// must then summarise exactly as the source did.
void TestPMLogical::roundTripKeepsTheModel()
{
    std::unique_ptr<PMModel> source(new DomainModel(&container));
    fillShop(source.get());
    LMModel logical(nullptr);
    QVERIFY(source->doSave(&logical));
    // The logical model round-trips byte for byte through its file.
    SWTEST_ROUND_TRIP(&logical, [] { return new LMModel(nullptr); });

    std::unique_ptr<PMModel> back(new DomainModel(&container));
    QSignalSpy steps(back.get(), SIGNAL(signalUpdateProgress()));
    QVERIFY(back->doLoad(&logical));
    // The load reports progress 4 times; the save in logicalSideOfTheShop reports 5.
    QCOMPARE(steps.size(), 4);
    const QStringList before = summary(source.get());
    const QStringList after = summary(back.get());
    // value() yields an empty string past the end, so when the lists differ in length the first
    // missing line shows up as a mismatch instead of an out-of-range access.
    for (qsizetype i = 0; i < qMax(before.size(), after.size()); ++i)
        QCOMPARE(after.value(i), before.value(i));
    // And the physical model made from it saves and reloads.
    SWTEST_ROUND_TRIP(back.get(), [this] { return new DomainModel(&container); });
}

void TestPMLogical::logicalSideOfTheShop()
{
    std::unique_ptr<PMModel> source(new DomainModel(&container));
    fillShop(source.get());
    LMModel logical(nullptr);
    QSignalSpy steps(source.get(), SIGNAL(signalUpdateProgress()));
    source->doSave(&logical);
    QCOMPARE(steps.size(), 5);
    // One entity each for customer, purchase and rush_purchase.
    const QList<LMEntityNormal *> entities = all<LMEntityNormal>(&logical, "LMEntityNormal");
    QCOMPARE(entities.size(), 3);
    LMEntityNormal *purchase = nullptr;
    LMEntityNormal *customer = nullptr;
    for (LMEntityNormal *e : entities) {
        if (e->getName() == QLatin1String("purchase"))
            purchase = e;
        if (e->getName() == QLatin1String("customer"))
            customer = e;
    }
    QVERIFY(purchase && customer);
    // The foreign-key column from the reference is the relationship's.
    QCOMPARE(purchase->getAttributes().size(), 3);
    // The primary key and the unique email key each become an identifier.
    QCOMPARE(customer->getIdentifiers().size(), 2);
    LMAttribute *total = purchase->getAttribute(QStringLiteral("total"));
    QVERIFY(total && total->getDataItem());
    QCOMPARE(total->getDomain()->getName(), QStringLiteral("money"));
    LMAttribute *discount = purchase->getAttribute(QStringLiteral("discount"));
    QCOMPARE(discount->getDataType(), QStringLiteral("DECIMAL"));
    QCOMPARE(discount->getLength(), QStringLiteral("5"));
    QCOMPARE(usedNames(discount, "LMRule"), QStringList{QStringLiteral("positive")});
    QCOMPARE(usedNames(customer, "LMRule"), QStringList{QStringLiteral("known")});
    // Data items never share an identifier with the copied objects.
    for (LMDataItem *item : all<LMDataItem>(&logical, "LMDataItem"))
        QCOMPARE(logical.getModel(item->getOID()), static_cast<MVCModel *>(item));

    const QList<LMRelationship *> relationships = all<LMRelationship>(&logical, "LMRelationship");
    QCOMPARE(relationships.size(), 1);
    LMRelationship *r = relationships.first();
    QCOMPARE(r->getChildEntity(), purchase);
    QCOMPARE(r->getParentEntity(), customer);
    // The child end (Begin) is drawn composed, with "0,n" at index 0 and "0,1" at index 1, and the
    // cardinalities are shown.
    QCOMPARE(r->getArrowType(DLine::Begin), DLine::Composed);
    QCOMPARE(r->getCardinality(0), QStringLiteral("0,n"));
    QCOMPARE(r->getCardinality(1), QStringLiteral("0,1"));
    QVERIFY(r->getShowCardinalities());
    // The relationship's role children are told apart by the "Role" suffix and must come in
    // begin-then-end order.
    QStringList roles;
    for (MVCModel *child : r->getChildren())
        if (child->getName().endsWith(QLatin1String("Role")))
            roles << child->getName();
    QCOMPARE(roles, (QStringList{QStringLiteral("BeginRole"), QStringLiteral("EndRole")}));
    const QList<LMInheritanceLink *> links = all<LMInheritanceLink>(&logical, "LMInheritanceLink");
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first()->getDescription(), QStringLiteral("a faster purchase"));
    QCOMPARE(links.first()->getCardinality(0), QStringLiteral("0,n"));
}

void TestPMLogical::relationshipCases_data()
{
    QTest::addColumn<int>("flags");     // 1 Many at the child end, 2 Many at the parent end
    QTest::addColumn<int>("dependent"); // the dependent end, -1 none
    QTest::addColumn<bool>("copyAll");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("childColumns");
    QTest::addColumn<QStringList>("childKeys");
    QTest::addColumn<int>("childIndexes");
    QTest::addColumn<QStringList>("tables");

    // The expected sorted table names whenever no associative table is made.
    const QStringList two{QStringLiteral("kid"), QStringLiteral("parent")};
    // With Many at the child end, the child gains parent_id and a foreign key named after the
    // relationship, with blanks turned to underscores ("has kids" becomes has_kids). It also gains
    // one index, which must be over parent_id.
    QTest::newRow("one to many") << 1 << -1 << false << "has kids"
                                 << QStringList{"kid_id", "parent_id"}
                                 << QStringList{"kid_pk primary kid_id=", "has_kids foreign parent_id=parent_id"} << 1 << two;
    // With the child end dependent (0), parent_id also joins the child's primary key, and no
    // separate index is made.
    QTest::newRow("identifying one to many")
        << 1 << 0 << false << "owns" << QStringList{"kid_id", "parent_id"}
        << QStringList{"kid_pk primary kid_id=,parent_id=", "owns foreign parent_id=parent_id"} << 0 << two;
    // With no Many flag set, the foreign key is still made but no index is.
    QTest::newRow("one to one") << 0 << -1 << false << "twin" << QStringList{"kid_id", "parent_id"}
                                << QStringList{"kid_pk primary kid_id=", "twin foreign parent_id=parent_id"} << 0 << two;
    // With copyAll set, every parent attribute is copied into the child as well (parent_name
    // appears). The foreign key still pairs only the parent's key column.
    QTest::newRow("copy all") << 1 << -1 << true << "is a" << QStringList{"kid_id", "parent_id", "parent_name"}
                              << QStringList{"kid_pk primary kid_id=", "is_a foreign parent_id=parent_id"} << 0 << two;
    // Many at both ends (flags 3) gives a third table named after the relationship; the child gets
    // no foreign key of its own.
    QTest::newRow("many to many, named")
        << 3 << -1 << false << "knows" << QStringList{"kid_id"} << QStringList{"kid_pk primary kid_id="} << 0
        << QStringList{"kid", "knows", "parent"};
    // With no relationship name, the associative table is named by joining the child and parent
    // names: kid and parent give "kidparent".
    QTest::newRow("many to many, nameless")
        << 3 << -1 << false << "" << QStringList{"kid_id"} << QStringList{"kid_pk primary kid_id="} << 0
        << QStringList{"kid", "kidparent", "parent"};
    QTest::newRow("many at the parent end only: no keys")
        << 2 << -1 << false << "odd" << QStringList{"kid_id"} << QStringList{"kid_pk primary kid_id="} << 0 << two;
}

void TestPMLogical::relationshipCases()
{
    QFETCH(int, flags);
    QFETCH(int, dependent);
    QFETCH(bool, copyAll);
    QFETCH(QString, name);
    QFETCH(QStringList, childColumns);
    QFETCH(QStringList, childKeys);
    QFETCH(int, childIndexes);
    QFETCH(QStringList, tables);

    LMModel logical(nullptr);
    // The attribute names have blanks ("kid id"); the conversion's name rule turns them into the
    // underscored column names the rows expect.
    LMEntityNormal *kid = newEntity(&logical, QStringLiteral("kid"), QRect(0, 0, 100, 60), {QStringLiteral("kid id")});
    LMEntityNormal *parent = newEntity(&logical, QStringLiteral("parent"), QRect(300, 200, 100, 60),
                                       {QStringLiteral("parent id"), QStringLiteral("parent name")});
    LMRelationship *r = relate(&logical, kid, parent, name);
    if (flags & 1)
        r->setArrowFlag(DLine::Begin, DLine::Many);
    if (flags & 2)
        r->setArrowFlag(DLine::End, DLine::Many);
    r->setDependentEnd(dependent);
    r->setCopyAll(copyAll);
    // An attribute on the relationship itself. In these rows it appears only among the associative
    // table's columns, never among the child's.
    LMAttribute *since = r->getNewAttribute();
    since->setName(QStringLiteral("since"));
    since->setDataType(QStringLiteral("timestamp"));

    std::unique_ptr<PMModel> m(newModel());
    QVERIFY(m->doLoad(&logical));
    QStringList names;
    for (PMTableNormal *t : all<PMTableNormal>(m.get(), "PMTableNormal"))
        names << t->getName();
    names.sort();
    QCOMPARE(names, tables);
    PMTableNormal *child = tableNamed(m.get(), QStringLiteral("kid"));
    QStringList columns;
    for (PMColumn *c : child->getColumns())
        columns << c->getName();
    QCOMPARE(columns, childColumns);
    QStringList keys;
    for (PMKey *k : child->getKeys())
        keys << QStringLiteral("%1 %2 %3").arg(k->getName(), keyKind(k), pairsText(k).join(QLatin1Char(',')));
    QCOMPARE(keys, childKeys);
    QCOMPARE(int(child->getIndexes().size()), childIndexes);
    if (childIndexes) {
        PMIndex *index = child->getIndexes().first();
        QCOMPARE(index->getColumnNames(), QStringList{QStringLiteral("parent_id")});
    }
    // Only the many-to-many rows expect three tables, so this branch checks the associative table.
    if (tables.size() == 3) {
        // The associative table: midway, 50 by 50, its primary key over all
        // of its columns, the relationship's attributes, two references.
        PMTableNormal *t = tableNamed(m.get(), tables.at(1));
        QCOMPARE(t->getCode(), tables.at(1).toUpper());
        const QPointF c1 = child->boundingRect().center();
        const QPointF c2 = tableNamed(m.get(), QStringLiteral("parent"))->boundingRect().center();
        QCOMPARE(t->getGeometry().width(), 50.0);
        QCOMPARE(t->getGeometry().height(), 50.0);
        // Allows 1.5 units either way around the midpoint of the two tables' bounding-rect
        // centres.
        QVERIFY(qAbs(t->getGeometry().center().x() - (c1.x() + c2.x()) / 2) <= 1.5);
        QVERIFY(qAbs(t->getGeometry().center().y() - (c1.y() + c2.y()) / 2) <= 1.5);
        QStringList tColumns;
        for (PMColumn *c : t->getColumns())
            tColumns << c->getName();
        QCOMPARE(tColumns, (QStringList{"kid_id", "parent_id", "since"}));
        QStringList tKeys;
        for (PMKey *k : t->getKeys())
            tKeys << QStringLiteral("%1 %2 %3").arg(k->getName(), keyKind(k), pairsText(k).join(QLatin1Char(',')));
        // A nameless relationship's keys and references are named after
        // the table.
        const QString ref = name.isEmpty() ? tables.at(1) + "1" : QString(name).replace(QLatin1Char(' '), QLatin1Char('_'));
        QCOMPARE(tKeys, (QStringList{tables.at(1) + "_pk primary kid_id=,parent_id=", tables.at(1) + "2 foreign kid_id=kid_id",
                                     ref + " foreign parent_id=parent_id"}));
        // Both references run from the associative table, one to kid and one to parent; sorting
        // makes the check independent of creation order.
        QStringList refs;
        for (PMReference *line : all<PMReference>(m.get(), "PMReference"))
            refs << QStringLiteral("%1 %2->%3").arg(line->getName(), line->getChildTable(), line->getParentTable());
        refs.sort();
        QStringList expected{tables.at(1) + "2 " + tables.at(1) + "->kid", ref + " " + tables.at(1) + "->parent"};
        expected.sort();
        QCOMPARE(refs, expected);
    }
}

// "Order Line" becomes table Order_Line with code ORDER_LINE. An attribute without a code gets an
// underscored name and an upper-case code, while one with its own code ("LNO") keeps that code.
void TestPMLogical::nameRule()
{
    LMModel logical(nullptr);
    LMEntityNormal *e = newEntity(&logical, QStringLiteral("Order Line"), QRect(0, 0, 80, 40), {QStringLiteral("line no")});
    LMAttribute *coded = e->getNewAttribute();
    coded->setName(QStringLiteral("line count"));
    coded->setCode(QStringLiteral("LNO"));
    std::unique_ptr<PMModel> m(newModel());
    m->doLoad(&logical);
    PMTableNormal *t = tableNamed(m.get(), QStringLiteral("Order_Line"));
    QVERIFY(t);
    QCOMPARE(t->getCode(), QStringLiteral("ORDER_LINE"));
    QCOMPARE(t->getColumns().at(0)->getName(), QStringLiteral("line_no"));
    QCOMPARE(t->getColumns().at(0)->getCode(), QStringLiteral("LINE_NO"));
    QCOMPARE(t->getColumns().at(1)->getCode(), QStringLiteral("LNO"));
    // The key of a normal entity's table is linked to its table.
    PMKey *key = t->getKeys().first();
    // The identifier "Order Line pk" comes out with its blanks turned to underscores.
    QCOMPARE(key->getName(), QStringLiteral("Order_Line_pk"));
    QVERIFY(t->getIsUsing(key) && key->getIsUsedBy(t));
    QCOMPARE(pairsText(key), QStringList{QStringLiteral("line_no=")});
}

void TestPMLogical::identifiersNeverMeetFolders()
{
    LMModel logical(nullptr);
    LMEntityNormal *a = newEntity(&logical, QStringLiteral("a"), QRect(0, 0, 80, 40), {QStringLiteral("a id")});
    LMEntityNormal *b = newEntity(&logical, QStringLiteral("b"), QRect(200, 0, 80, 40), {QStringLiteral("b id")});
    relate(&logical, a, b, QStringLiteral("ab"))->setArrowFlag(DLine::Begin, DLine::Many);
    std::unique_ptr<PMModel> m(newModel());
    // A model whose folders were numbered (as a saved one is) before the
    // conversion: one of them holds the identifier the first table takes.
    m->getFolderTables()->setOID(a->getOID());
    m->getFolderReferences()->setOID(b->getOID());
    m->setNextOID(1);
    m->doLoad(&logical);
    QSet<int> seen;
    int most = 0;
    // Zero is exempt, so only nonzero identifiers must be unique among the model's direct
    // children. The counter must also have reached the highest of them.
    for (MVCModel *child : m->getChildren()) {
        QVERIFY2(!seen.contains(child->getOID()) || child->getOID() == 0,
                 qPrintable(QStringLiteral("identifier %1 twice").arg(child->getOID())));
        seen.insert(child->getOID());
        most = qMax(most, child->getOID());
    }
    QVERIFY(m->getNextOIDCounter() >= most);
    // The reference found its tables by path and made its key.
    PMTableNormal *ta = tableNamed(m.get(), QStringLiteral("a"));
    QVERIFY(ta);
    // The table keeps entity a's identifier even though the tables folder was given that number,
    // so within the checked children nothing else holds it.
    QCOMPARE(ta->getOID(), a->getOID());
    // The primary key plus the foreign key from "ab", which is one-to-many because Many is set at
    // the child end.
    QCOMPARE(ta->getKeys().size(), 2);
    // A table made afterwards takes a fresh identifier.
    PMTableNormal *fresh = m->getNewTable(QPoint(0, 0));
    // The new table's identifier is checked only after doPreSave, and it must not repeat any
    // number seen above.
    fresh->doPreSave();
    QVERIFY(!seen.contains(fresh->getOID()));
}

void TestPMLogical::pasteTakesOnlyADomain()
{
    LMModel logical(nullptr);
    LMDomain *money = logical.getNewDomain();
    money->setName(QStringLiteral("money"));
    LMEntityNormal *e = newEntity(&logical, QStringLiteral("e"), QRect(0, 0, 80, 40), {QStringLiteral("price")});
    LMAttribute *price = e->getAttributes().first();
    price->doUsesAdd(money);
    money->doUsedByAdd(price);

    std::unique_ptr<PMModel> m(new DomainModel(&container));
    PMTableNormal *t = addTable(m.get(), QStringLiteral("t"), {});
    // The object at the domain's identifier is a table, not a domain.
    t->setOID(money->getOID());
    PMColumn *column = t->getNewColumn();
    const unsigned before = warnings();
    column->doPaste(price, true, true);
    QVERIFY(!column->getDomain());
    QVERIFY(warnings() > before);
    // After a paste with both flags true, the column is mandatory and a foreign key even though
    // the domain lookup failed.
    QVERIFY(column->getMandatory() && column->getForeignKey());
    // With the domain at that identifier, the column takes it.
    PMDomain *own = m->getNewDomain();
    own->setOID(money->getOID());
    // The table moves off by 100 so the identifier now names only the new domain.
    t->setOID(money->getOID() + 100);
    PMColumn *second = t->getNewColumn();
    second->doPaste(price, false, false);
    QCOMPARE(second->getDomain(), own);
    // The column also takes the attribute's name.
    QCOMPARE(second->getName(), QStringLiteral("price"));
}

QTEST_MAIN(TestPMLogical)
#include "tst_pmlogical.moc"
