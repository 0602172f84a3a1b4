// The model tree: children, identity, order, look-ups, use links, copying.

#include "TestModels.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Keeps the input order, so a QCOMPARE against this list checks both which models were found and
// the order they came in.
QStringList names(const MVCModelList &list)
{
    QStringList out;
    for (MVCModel *m : list)
        out.append(m->getName());
    return out;
}

// Reads getChildren directly rather than going through getModels, so it sees only the direct child
// list that the model keeps for itself.
QStringList childNames(const MVCModel *m)
{
    QStringList out;
    for (MVCModel *c : m->getChildren())
        out.append(c->getName());
    return out;
}

// root
//  a (TNode)
//    a1 (TSpecial, code X)
//      a11 (TNode)
//  b (TSpecial)
//  c (TNode, code X)
struct Tree
{
    // Root is owned here; the other nodes are handed to their parents and go with them. The
    // members are declared parent before child, so each constructor gets a parent that already
    // exists.
    std::unique_ptr<TNode> root{new TNode(nullptr, "root")};
    TNode *a = new TNode(root.get(), "a");
    TSpecial *a1 = new TSpecial(a, "a1");
    TNode *a11 = new TNode(a1, "a11");
    TSpecial *b = new TSpecial(root.get(), "b");
    TNode *c = new TNode(root.get(), "c");
    Tree()
    {
        // a1 and c share the code "X", so a search by code must find two objects in different
        // branches.
        a1->setCode(QStringLiteral("X"));
        c->setCode(QStringLiteral("X"));
    }
};

} // namespace

class TestMVCModel : public QObject
{
    Q_OBJECT

private slots:
    void childrenFollowConstructionAndDeletion()
    {
        Tree t;
        QCOMPARE(childNames(t.root.get()), QStringList({"a", "b", "c"}));
        QCOMPARE(t.a1->getParent(), t.a);
        // The class-name form walks up the ancestors and returns the nearest one that inherits the
        // class: a11's parent a1 is a TSpecial.
        QCOMPARE(t.a11->getParent("TSpecial"), t.a1);
        // The nearest match wins, so a1 is returned for "TNode" rather than a.
        QCOMPARE(t.a11->getParent("TNode"), t.a1); // TSpecial derives from TNode
        // If no ancestor matches, the result is nullptr and not the root.
        QCOMPARE(t.a11->getParent("MVCModelFile"), nullptr);
        // If no dialect was ever set, the dialect is an empty string.
        QCOMPARE(t.b->getSqlDialect(), QString());

        // Objects that are not models (loggers, undo stacks) are no children.
        new QObject(t.root.get());
        // Still three: the plain QObject is a QObject child but stays out of the model list.
        QCOMPARE(t.root->getChildren().size(), 3);

        // QPointer turns null when its object is destroyed. That proves a11 went with its
        // grandparent a.
        QPointer<MVCModel> a11 = t.a11;
        delete t.a;
        QVERIFY(a11.isNull());
        // Nothing removed a by hand: its destruction alone took it out of root's list.
        QCOMPARE(childNames(t.root.get()), QStringList({"b", "c"}));

        // Moving a model with QObject::setParent moves it between the lists.
        t.c->setParent(t.b);
        // Only QObject::setParent was called, so the model lists follow Qt's reparenting on their
        // own.
        QCOMPARE(childNames(t.root.get()), QStringList({"b"}));
        QCOMPARE(childNames(t.b), QStringList({"c"}));
        QCOMPARE(t.c->getParent(), t.b);
    }

    void childrenInheritTheDialect()
    {
        // The dialect is set before the child exists. The test covers only a child created under a
        // parent that already has a dialect.
        TNode root(nullptr);
        root.setSqlDialect(QStringLiteral("PG/SQL"));
        TNode *child = new TNode(&root);
        QCOMPARE(child->getSqlDialect(), QStringLiteral("PG/SQL"));
    }

    void identifiersAreFreshAndCounted()
    {
        TNode root(nullptr);
        // A new object starts with OID 0, and the counter issues identifiers from 1.
        QCOMPARE(root.getOID(), 0);
        QCOMPARE(root.getNextOID(true), 1);
        // Both calls advance the counter, whatever the flag: 0 to 1, then 1 to 2, as the next
        // check confirms.
        QCOMPARE(root.getNextOID(false), 2);
        QCOMPARE(root.getNextOIDCounter(), 2);
        // The setter stores the last number issued, so the next call returns 40 + 1 = 41.
        root.setNextOID(40);
        QCOMPARE(root.getNextOID(true), 41);
        // A negative stored value must still give a positive identifier. The exact number is not
        // checked.
        root.setNextOID(-5); // a broken file: still positive numbers
        QVERIFY(root.getNextOID(true) > 0);
    }

    void reorder_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("child");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("result");
        // "Front" places the child last in the list and "back" places it first. The other children
        // keep their relative order.
        QTest::newRow("front moves to the end") << "front" << "a" << 0 << QStringList{"b", "c", "d", "a"} << true;
        QTest::newRow("back moves to the start") << "back" << "c" << 0 << QStringList{"c", "a", "b", "d"} << true;
        // The index counts in the list without the moved child: removing a leaves b,c,d, and
        // inserting at 2 gives b,c,a,d.
        QTest::newRow("index") << "index" << "a" << 2 << QStringList{"b", "c", "a", "d"} << true;
        // Indexes out of range are clamped: 99 goes to the end and -3 to the start.
        QTest::newRow("index past the end") << "index" << "b" << 99 << QStringList{"a", "c", "d", "b"} << true;
        QTest::newRow("negative index") << "index" << "d" << -3 << QStringList{"d", "a", "b", "c"} << true;
        // Moving the child that is already last still succeeds and changes nothing.
        QTest::newRow("front of the last") << "front" << "d" << 0 << QStringList{"a", "b", "c", "d"} << true;
        // A model that is not a child is refused with false, and the order stays as it was.
        QTest::newRow("not a child") << "front" << "other" << 0 << QStringList{"a", "b", "c", "d"} << false;
    }

    void reorder()
    {
        QFETCH(QString, operation);
        QFETCH(QString, child);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        QFETCH(bool, result);
        TNode root(nullptr);
        for (const char *n : {"a", "b", "c", "d"})
            new TNode(&root, n);
        TNode other(nullptr, "other");
        // Depth 0 searches only direct children by name. Each name exists once, so front() is the
        // one match.
        MVCModel *target = child == QLatin1String("other") ? &other : root.getModels(child, QString(), QString(), 0).front();
        bool ok = false;
        if (operation == QLatin1String("front"))
            ok = root.doToFront(target);
        else if (operation == QLatin1String("back"))
            ok = root.doToBack(target);
        else
            ok = root.doToIndex(index, target);
        QCOMPARE(ok, result);
        QCOMPARE(childNames(&root), expected);
        // The children have no children of their own, so a full-depth search must give the same
        // order as the child list.
        QCOMPARE(names(root.getModels(QString(), QString(), QString(), -1)), expected);
    }

    void getModels_data()
    {
        QTest::addColumn<QStringList>("filter"); // empty: the single-name form with an empty name
        QTest::addColumn<bool>("listForm");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("expected");
        // The search is depth-first in child order: a's whole subtree (a1, a11) comes before its
        // sibling b.
        QTest::newRow("everything in child order") << QStringList() << false << "" << "" << -1 << QStringList{"a", "a1", "a11", "b", "c"};
        QTest::newRow("base class takes subclasses") << QStringList() << false << "" << "TNode" << -1 << QStringList{"a", "a1", "a11", "b", "c"};
        // A class-name filter matches subclasses too, so MVCModel and TNode both let every node
        // through.
        QTest::newRow("MVCModel") << QStringList() << false << "" << "MVCModel" << -1 << QStringList{"a", "a1", "a11", "b", "c"};
        QTest::newRow("subclass only") << QStringList() << false << "" << "TSpecial" << -1 << QStringList{"a1", "b"};
        QTest::newRow("direct children") << QStringList() << false << "" << "" << 0 << QStringList{"a", "b", "c"};
        // Depth 1 reaches grandchildren (a1) but not a11, which sits one level deeper.
        QTest::newRow("two levels") << QStringList() << false << "" << "" << 1 << QStringList{"a", "a1", "b", "c"};
        QTest::newRow("by name") << QStringList{"a11"} << false << "" << "" << -1 << QStringList{"a11"};
        // The name and the class must both match: a11 is a TNode only, so nothing is found.
        QTest::newRow("by name and class") << QStringList{"a11"} << false << "" << "TSpecial" << -1 << QStringList();
        // The second argument filters on the code: a1 and c carry "X".
        QTest::newRow("by code") << QStringList() << false << "X" << "" << -1 << QStringList{"a1", "c"};
        QTest::newRow("unknown class") << QStringList() << false << "" << "NoSuchClass" << -1 << QStringList();
        // The results come in tree order, not in the order of the names list: asking for c then a1
        // gives a1 then c.
        QTest::newRow("names list") << QStringList{"c", "a1"} << true << "" << "" << -1 << QStringList{"a1", "c"};
        // An empty names list matches nothing, while an empty single name matches everything.
        QTest::newRow("empty names list finds nothing") << QStringList() << true << "" << "" << -1 << QStringList();
    }

    void getModels()
    {
        QFETCH(QStringList, filter);
        QFETCH(bool, listForm);
        QFETCH(QString, second);
        QFETCH(QString, className);
        QFETCH(int, depth);
        QFETCH(QStringList, expected);
        Tree t;
        // filter.value(0) gives an empty QString when the list is empty, which is the "match all"
        // form.
        const MVCModelList found = listForm ? t.root->getModels(filter, second, className, depth)
                                            : t.root->getModels(filter.value(0), second, className, depth);
        QCOMPARE(names(found), expected);
    }

    void pathsLeadBackToTheirObjects()
    {
        Tree t;
        // Root gets no OID. Paths start below the object they are measured from.
        t.a->setOID(3);
        t.a1->setOID(7);
        t.a11->setOID(1);
        t.b->setOID(4);
        // The path lists the OIDs from just below the given ancestor down to the object itself,
        // joined by commas.
        QCOMPARE(t.a11->getPathString(t.root.get()), QStringLiteral("3,7,1"));
        QCOMPARE(t.a11->getPathString(t.a), QStringLiteral("7,1"));
        // b is not an ancestor of a11, so there is no path and the result is an empty string.
        QCOMPARE(t.a11->getPathString(t.b), QString());
        QCOMPARE(t.root->getModelByPath(QStringLiteral("3,7,1")), t.a11);
        // The second argument is the starting position in the list: 9 is skipped, then 3 leads to
        // a and 7 leads to a1.
        QCOMPARE(t.root->getModel(QList<int>{9, 3, 7}, 1), t.a1);
        // The single-OID form looks up a direct child: 4 is b.
        QCOMPARE(t.root->getModel(4), t.b);
        QCOMPARE(t.root->getModelByPath(QStringLiteral("3,8")), nullptr);
        // An unknown OID, a part that is not a number and an empty path all give nullptr.
        QCOMPARE(t.root->getModelByPath(QStringLiteral("3,x")), nullptr);
        QCOMPARE(t.root->getModelByPath(QString()), nullptr);
    }

    void duplicates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("askName");
        QTest::addColumn<bool>("askCode");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("nameFlag");
        QTest::addColumn<bool>("codeFlag");
        // Names compare case-insensitively, as do codes ("O1" matches "o1"). Each flag tells which
        // of the two matched.
        QTest::newRow("same name") << "Orders" << "o2" << true << true << "Orders" << true << false;
        QTest::newRow("name case differs") << "ORDERS" << "o2" << true << true << "Orders" << true << false;
        QTest::newRow("same code") << "Lines" << "O1" << true << true << "Orders" << false << true;
        QTest::newRow("both") << "orders" << "o1" << true << true << "Orders" << true << true;
        // Passing nullptr for a flag turns that check off: the same name is then ignored, and the
        // code o2 matches nothing.
        QTest::newRow("name not asked") << "Orders" << "o2" << false << true << "" << false << false;
        // t2 has no code, yet an empty probe code does not match it.
        QTest::newRow("empty code never matches") << "Lines" << "" << true << true << "" << false << false;
        QTest::newRow("none") << "Items" << "i" << true << true << "" << false << false;
    }

    void duplicates()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(bool, askName);
        QFETCH(bool, askCode);
        QFETCH(QString, found);
        QFETCH(bool, nameFlag);
        QFETCH(bool, codeFlag);
        TNode model(nullptr);
        TSpecial *t1 = new TSpecial(&model, "t1");
        t1->setName(QStringLiteral("Orders"));
        t1->setCode(QStringLiteral("o1"));
        TSpecial *t2 = new TSpecial(&model, "t2");
        t2->setName(QStringLiteral("Empty"));
        // plain has the probe's name and code in every row but is never returned, because only
        // objects of the probe's class count.
        TNode *plain = new TNode(&model); // another class: never a duplicate
        plain->setName(name);
        plain->setCode(code);
        TSpecial *probe = new TSpecial(&model);
        probe->setName(name);
        probe->setCode(code);
        bool n = false;
        bool c = false;
        // probe is a child of model too, so the search must skip the probe itself or it would
        // always find a match.
        MVCModel *dup = model.getDuplicate(probe, askName ? &n : nullptr, askCode ? &c : nullptr);
        QCOMPARE(dup ? dup->getName() : QString(), found);
        QCOMPARE(n, nameFlag);
        QCOMPARE(c, codeFlag);
    }

    void parsedFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("name");
        QTest::newRow("name") << "orders" << "" << "" << "orders";
        QTest::newRow("schema") << "shop.orders" << "" << "shop" << "orders";
        QTest::newRow("catalog") << "db.shop.orders" << "db" << "shop" << "orders";
        // Two dots with nothing between them give an empty schema, and the catalog keeps its
        // position.
        QTest::newRow("catalog without schema") << "db..orders" << "db" << "" << "orders";
        // Only the first two dots split the text: whatever follows the second dot stays in the
        // name.
        QTest::newRow("more dots stay in the name") << "db.shop.a.b" << "db" << "shop" << "a.b";
        QTest::newRow("empty") << "" << "" << "" << "";
    }

    void parsedFilter()
    {
        QFETCH(QString, filter);
        // Every output starts as "?", so each row checks that all three are overwritten, even with
        // an empty string.
        QString c = "?", s = "?", n = "?";
        MVCModel::getParsedFilter(filter, &c, &s, &n);
        QTEST(c, "catalog");
        QTEST(s, "schema");
        QTEST(n, "name");
    }

    void useLinksKeepOrderWithoutDuplicates()
    {
        Tree t;
        t.a->doUsesAdd(t.c);
        t.a->doUsesAdd(t.b);
        // Adding c twice, adding a itself and adding nullptr leave the list as c,b, in the order
        // of first insertion.
        t.a->doUsesAdd(t.c);
        t.a->doUsesAdd(t.a); // never itself
        t.a->doUsesAdd(nullptr);
        QCOMPARE(std::list<MVCModel *>(t.a->getUsesList()), (std::list<MVCModel *>{t.c, t.b}));
        t.c->doUsedByAdd(t.a);
        t.c->doUsedByAdd(t.b);
        t.c->doUsedByAdd(t.a);
        QCOMPARE(std::list<MVCModel *>(t.c->getUsedByList()), (std::list<MVCModel *>{t.a, t.b}));

        // "both" also drops the other direction.
        t.c->doUsedByRemove(t.a, true);
        QVERIFY(!t.c->getIsUsedBy(t.a));
        // Only c's used-by entry was removed directly. With "both" set, a's matching uses entry
        // went too, while its link to b stayed.
        QVERIFY(!t.a->getIsUsing(t.c));
        QVERIFY(t.a->getIsUsing(t.b));
        // With false, only c's own entry is removed. That empties c's used-by list.
        t.c->doUsedByRemove(t.b, false);
        QVERIFY(t.c->getUsedByList().empty());
    }

    void useLinksSurviveDeletion_data()
    {
        QTest::addColumn<bool>("deleteUser");
        QTest::addColumn<bool>("oneSideOnly");
        QTest::newRow("used object deleted") << false << false;
        QTest::newRow("user deleted") << true << false;
        QTest::newRow("used object deleted, only uses recorded") << false << true;
        QTest::newRow("user deleted, only used-by recorded") << true << true;
    }

    void useLinksSurviveDeletion()
    {
        QFETCH(bool, deleteUser);
        QFETCH(bool, oneSideOnly);
        TNode root(nullptr);
        TNode *user = new TNode(&root, "user");
        TNode *used = new TNode(&root, "used");
        TNode *other = new TNode(&root, "other");
        // A child of the deleted object is deleted too: its links go as well.
        TNode *userChild = new TNode(user, "userChild");
        TNode *usedChild = new TNode(used, "usedChild");
        // With oneSideOnly, the links are recorded only in the direction whose owner survives.
        // Deletion must then clean links that were never mirrored.
        if (!oneSideOnly || !deleteUser) {
            user->doUsesAdd(used);
            userChild->doUsesAdd(usedChild);
            other->doUsesAdd(usedChild);
        }
        if (!oneSideOnly || deleteUser) {
            used->doUsedByAdd(user);
            usedChild->doUsedByAdd(userChild);
            other->doUsedByAdd(userChild);
        }
        // user to other is recorded on both sides, and both objects survive when used is deleted.
        user->doUsesAdd(other);
        other->doUsedByAdd(user);

        // Deleting either object also deletes its child, so the links held by userChild or
        // usedChild must go as well.
        delete (deleteUser ? user : used);
        // Every link left points at a live object (the sanitizer build would
        // also catch a read through a dangling one).
        const MVCModelList alive = root.getModels(QString(), QString(), QString(), -1);
        // Membership is checked against the objects still in the tree. A link to a freed object
        // would fail this check.
        auto isAlive = [&](MVCModel *m) { return std::find(alive.begin(), alive.end(), m) != alive.end(); };
        for (MVCModel *m : alive) {
            for (MVCModel *u : m->getUsesList())
                QVERIFY(isAlive(u));
            for (MVCModel *u : m->getUsedByList())
                QVERIFY(isAlive(u));
        }
        // Links between survivors stay.
        if (deleteUser) {
            // Deleting user removes user from used's list and userChild from other's list, which
            // leaves both lists empty.
            QVERIFY(used->getUsedByList().empty());
            QVERIFY(other->getUsedByList().empty());
        } else {
            QCOMPARE(std::list<MVCModel *>(user->getUsesList()), std::list<MVCModel *>{other});
            // other's used-by list keeps insertion order: userChild was added before user. In the
            // one-sided row userChild was never added.
            const std::list<MVCModel *> users = oneSideOnly ? std::list<MVCModel *>{user} : std::list<MVCModel *>{userChild, user};
            QCOMPARE(std::list<MVCModel *>(other->getUsedByList()), users);
            // other used only usedChild, which died with used.
            QVERIFY(other->getUsesList().empty());
        }
    }

    void useLinksManyOrFew_data()
    {
        // Few links are kept in short vectors and many in hashes: both
        // sides of the switch, and an object crossing it.
        QTest::addColumn<int>("count");
        // The counts sit on both sides of the switch that the comment above describes.
        QTest::newRow("one") << 1;
        QTest::newRow("eight") << 8;
        QTest::newRow("nine") << 9;
        QTest::newRow("forty") << 40;
    }

    void useLinksManyOrFew()
    {
        QFETCH(int, count);
        TNode root(nullptr);
        TNode *hub = new TNode(&root, "hub");
        QList<TNode *> users;
        // Each user uses hub, and hub both is used by and uses each user, so every pair is linked
        // in both directions.
        for (int i = 0; i < count; ++i) {
            users.append(new TNode(&root, "user"));
            users.last()->doUsesAdd(hub);
            hub->doUsedByAdd(users.last());
            hub->doUsesAdd(users.last());
        }
        // Every third link dropped, then every other user deleted.
        std::list<MVCModel *> expected;
        for (int i = 0; i < count; ++i) {
            // Worked case for count 9: users 1, 4 and 7 lose the link, users 0, 2, 6 and 8 are
            // deleted, and 3 and 5 remain expected.
            if (i % 3 == 1) {
                hub->doUsedByRemove(users.at(i), true);
                QVERIFY(!users.at(i)->getIsUsing(hub));
            } else if (i % 2 == 0) {
                delete users.at(i);
                users[i] = nullptr;
            } else {
                expected.push_back(users.at(i));
            }
        }
        // After the removals and deletions, the survivors keep their insertion order in both
        // storage forms.
        QCOMPARE(std::list<MVCModel *>(hub->getUsedByList()), expected);
        for (int i = 0; i < count; ++i) {
            if (users.at(i)) {
                // Users whose link was dropped survive but no longer appear as users, while hub
                // still uses every surviving user.
                QCOMPARE(hub->getIsUsedBy(users.at(i)), i % 3 != 1);
                QVERIFY(hub->getIsUsing(users.at(i)));
            }
        }
        const int alive = count - int(std::count(users.begin(), users.end(), nullptr));
        // With count 9, alive is 9 - 4 = 5: hub still uses users 1, 3, 4, 5 and 7.
        QCOMPARE(int(hub->getUsesList().size()), alive);
        // When hub goes, every surviving user loses both its link to hub and hub's link to it.
        delete hub;
        for (TNode *user : users) {
            if (user) {
                QVERIFY(user->getUsesList().empty());
                QVERIFY(user->getUsedByList().empty());
            }
        }
    }

    void usedByApplyReachesEveryUser()
    {
        TNode root(nullptr);
        TNode *column = new TNode(&root, "column");
        TNode *pair = new TNode(&root, "pair");
        TNode *index = new TNode(&root, "index");
        column->doUsedByAdd(pair);
        column->doUsedByAdd(index);
        // Applying walks the used-by list and calls each user's doUsesApply with column. Each
        // user's applied list records that call once.
        column->doUsedByApply();
        QCOMPARE(pair->applied, QList<MVCModel *>{column});
        QCOMPARE(index->applied, QList<MVCModel *>{column});
    }

    void usedByApplyWhileAUserGoesAway()
    {
        // A user that deletes another user while it follows the change.
        class Deleter : public TNode
        {
        public:
            using TNode::TNode;
            // The object that this user deletes the first time it is applied. It is reset to null
            // afterwards, so a second call deletes nothing.
            MVCModel *victim = nullptr;
            void doUsesApply(MVCModel *used) override
            {
                // The base call runs first, so first's applied list still records the call before
                // the deletion.
                TNode::doUsesApply(used);
                delete victim;
                victim = nullptr;
            }
        };
        TNode root(nullptr);
        TNode *used = new TNode(&root, "used");
        Deleter *first = new Deleter(&root, "first");
        TNode *second = new TNode(&root, "second");
        first->victim = second;
        used->doUsedByAdd(first);
        used->doUsedByAdd(second);
        // second also records that it uses used, so its deletion has to clear used's used-by entry
        // while the apply loop is still running.
        second->doUsesAdd(used);
        // first is visited first and deletes second. The loop must not then call the freed second,
        // and used is left used by first alone.
        used->doUsedByApply();
        QCOMPARE(first->applied.size(), 1);
        QCOMPARE(std::list<MVCModel *>(used->getUsedByList()), std::list<MVCModel *>{first});
    }

    void usesOfDescendants()
    {
        Tree t;
        TNode rule(nullptr, "rule");
        TSpecial column(nullptr, "column");
        t.a->doUsesAdd(&rule);
        t.a1->doUsesAdd(&column);
        t.a11->doUsesAdd(&rule);
        // Depth 0 covers only a's own links. Depth -1 adds a1's and a11's. rule comes once, even
        // though a and a11 both use it.
        QCOMPARE(names(t.a->getUses(QString(), QString(), QString(), 0)), QStringList{"rule"});
        QCOMPARE(names(t.a->getUses(QString(), QString(), QString(), -1)), (QStringList{"rule", "column"}));
        // The class and name filters apply to the used objects, not to the objects that hold the
        // links.
        QCOMPARE(names(t.a->getUses(QString(), QString(), "TSpecial", -1)), QStringList{"column"});
        QCOMPARE(names(t.a->getUses("rule", QString(), QString(), -1)), QStringList{"rule"});
        // rule and column are locals that are destroyed before t at the end of scope, so a and its
        // subtree are deleted while both still exist.
        delete t.a; // before rule and column: its links go first
    }

    void messagesReachTheAncestors()
    {
        Tree t;
        QSignalSpy general(t.root.get(), &MVCModel::signalMessageGeneral);
        QSignalSpy clear(t.root.get(), &MVCModel::signalOutputValidateClear);
        QSignalSpy own(t.a11, &MVCModel::signalMessageGeneral);
        // The message is emitted on a11 itself and also reaches root once, passing up through a1
        // and a.
        t.a11->messageGeneral(QStringLiteral("ERROR"), QStringLiteral("broken"));
        t.b->outputValidateClear();
        QCOMPARE(own.size(), 1);
        QCOMPARE(general.size(), 1);
        // The second signal argument carries the message text.
        QCOMPARE(general.at(0).at(1).toString(), QStringLiteral("broken"));
        QCOMPARE(clear.size(), 1);
        // A moved child reports to its new parent only.
        QSignalSpy aGeneral(t.a, &MVCModel::signalMessageGeneral);
        // After reparenting, c's messages go through a. The count at root proves the old direct
        // route to root is gone.
        t.c->setParent(t.a);
        t.c->messageGeneral(QStringLiteral("INFO"), QStringLiteral("moved"));
        QCOMPARE(aGeneral.size(), 1);
        QCOMPARE(general.size(), 2); // through a, once
    }

    void elementRoundTrip()
    {
        TNode source(nullptr, "orders");
        source.setCode(QStringLiteral("ORD"));
        // The comment holds a newline, quotes and XML special characters. All of them must survive
        // writing to text and parsing back.
        source.setComment(QStringLiteral("line one\nline \"two\" <&>"));
        source.setOID(12);
        source.setNextOID(30);
        // The bool overload sets the manual-create flag and the string overload sets its text. The
        // drop script gets text only.
        source.setCreateSQLCreateManual(true);
        source.setCreateSQLCreateManual(QStringLiteral("CREATE TABLE x (\n  a int\n);"));
        source.setCreateSQLDropManual(QStringLiteral("DROP TABLE x;"));
        TSpecial *child = new TSpecial(&source, "child");
        child->setOID(1);

        QDomDocument doc;
        QDomElement holder = doc.createElement(QStringLiteral("Holder"));
        doc.appendChild(holder);
        // The element is named after the class, appended under holder and returned.
        QDomElement e = source.doSave(&doc, &holder, false);
        QCOMPARE(e.tagName(), QStringLiteral("TNode"));
        QCOMPARE(e.parentNode(), QDomNode(holder));
        QCOMPARE(e.attribute("OID"), QStringLiteral("12"));

        // Through text and back, as a file would.
        QDomDocument reread;
        // The document is written to text and parsed again, as a file would be. This catches
        // values that exist only in the DOM.
        QVERIFY(reread.setContent(doc.toString()));
        QDomElement r = reread.documentElement().firstChildElement();
        TNode target(nullptr);
        QVERIFY(target.doLoad(&r));
        QCOMPARE(target.getName(), source.getName());
        QCOMPARE(target.getCode(), source.getCode());
        QCOMPARE(target.getComment(), source.getComment());
        QCOMPARE(target.getOID(), 12);
        // The stored counter of 30 is restored, so the next identifier is 31.
        QCOMPARE(target.getNextOID(true), 31);
        QVERIFY(target.getIsCreateSQLCreateManual());
        QCOMPARE(target.getCreateSQLCreateManual(), source.getCreateSQLCreateManual());
        // The drop script's text comes back even though its manual flag stays off.
        QVERIFY(!target.getIsCreateSQLDropManual());
        QCOMPARE(target.getCreateSQLDropManual(), QStringLiteral("DROP TABLE x;"));
        QCOMPARE(childNames(&target), QStringList{"child"});
        // The child is written nested in its parent and rebuilt with its own class, not as the
        // parent's class.
        QVERIFY(target.getChildren().at(0)->inherits("TSpecial"));

        // The script flags are written only when off and read back; an
        // element without them is on for both.
        QVERIFY(!e.hasAttribute(QStringLiteral("SQLCreate")) && !e.hasAttribute(QStringLiteral("SQLDrop")));
        QVERIFY(target.getIsCreateSQLCreate() && target.getIsCreateSQLDrop());
        for (const auto &[create, drop] : {std::pair{false, true}, {true, false}, {false, false}}) {
            source.setCreateSQLCreate(create);
            source.setCreateSQLDrop(drop);
            // No holder is passed here. The returned element is loaded straight back into the same
            // target.
            QDomElement flagged = source.doSave(&doc, nullptr, false);
            QCOMPARE(flagged.hasAttribute(QStringLiteral("SQLCreate")), !create);
            QCOMPARE(flagged.hasAttribute(QStringLiteral("SQLDrop")), !drop);
            // Loading again into an object that was already loaded overwrites both flags each
            // time, including switching them off.
            QVERIFY(target.doLoad(&flagged));
            QCOMPARE(target.getIsCreateSQLCreate(), create);
            QCOMPARE(target.getIsCreateSQLDrop(), drop);
        }
        // Loading the first element, which has neither attribute, turns both flags back on.
        QVERIFY(target.doLoad(&r));
        QVERIFY(target.getIsCreateSQLCreate() && target.getIsCreateSQLDrop());

        // An element without "OID" leaves the identifier at 0.
        QDomElement bare = doc.createElement(QStringLiteral("TNode"));
        TNode fresh(nullptr);
        QVERIFY(fresh.doLoad(&bare));
        QCOMPARE(fresh.getOID(), 0);
        QDomElement none;
        // A null element makes doLoad fail, while an empty element with the right tag succeeds.
        QVERIFY(!fresh.doLoad(&none));
    }

    void modelToModelCopy()
    {
        TNode source(nullptr, "src");
        source.setOID(5);
        source.setNextOID(9);
        source.setComment(QStringLiteral("c"));
        source.setPen(QPen(Qt::red, 3, Qt::DashLine));
        source.setBrush(QBrush(Qt::blue, Qt::Dense3Pattern));
        source.setAlign(132);
        source.setTextFlag(256);
        source.setCreateSQLDrop(false);
        TNode target(nullptr);
        // This overload copies the properties into another model without going through XML.
        QVERIFY(source.doSave(&target));
        QCOMPARE(target.getName(), QStringLiteral("src"));
        QCOMPARE(target.getOID(), 5);
        // The counter is copied as 9 and not advanced.
        QCOMPARE(target.getNextOIDCounter(), 9);
        QCOMPARE(target.getPen(), source.getPen());
        QCOMPARE(target.getBrush(), source.getBrush());
        QCOMPARE(target.getAlign(), 132);
        QCOMPARE(target.getTextFlag(), 256);
        QVERIFY(!target.getIsCreateSQLDrop());
        TNode back(nullptr);
        // doLoad from a model is the reverse copy, and it brings the comment back.
        QVERIFY(back.doLoad(&target));
        QCOMPARE(back.getComment(), QStringLiteral("c"));
    }

    void pixmapCacheKeepsReplacedPixmaps()
    {
        QPixmap *first = new QPixmap(4, 4);
        MVCModel::insertPixmapIntoCache(QStringLiteral("icon"), first);
        QCOMPARE(MVCModel::getPixmapFromCache(QStringLiteral("icon")), first);
        QPixmap *second = new QPixmap(8, 8);
        // Storing under an existing key replaces the entry without deleting the old pixmap, so
        // earlier holders can keep using it.
        MVCModel::insertPixmapIntoCache(QStringLiteral("icon"), second);
        QCOMPARE(MVCModel::getPixmapFromCache(QStringLiteral("icon")), second);
        QCOMPARE(first->width(), 4); // still alive for whoever holds it
        QCOMPARE(MVCModel::getPixmapFromCache(QStringLiteral("missing")), nullptr);
    }

    // Icons come through insertPixmapIfMissing: one pixmap per key, made
    // once, however many objects ask.
    void iconsAreMadeOncePerKey()
    {
        // The cache is static and shared across tests, and an earlier test left "icon" in it.
        // Resetting makes the size checks count from zero.
        MVCModel::resetPixmapCache();
        int made = 0;
        const auto make = [&made] {
            ++made;
            return QPixmap(16, 16);
        };
        // make runs only when the key is missing, and the stored pixmap's address is returned.
        QPixmap *first = MVCModel::insertPixmapIfMissing(QStringLiteral("TNode"), make);
        QVERIFY(first);
        // Repeated calls must return the same pointer without calling make again.
        for (int i = 0; i < 20000; ++i)
            QCOMPARE(MVCModel::insertPixmapIfMissing(QStringLiteral("TNode"), make), first);
        QCOMPARE(made, 1);
        QCOMPARE(MVCModel::getPixmapCacheSize(), 1);
        QCOMPARE(first->width(), 16);
        MVCModel::insertPixmapIfMissing(QStringLiteral("TSpecial"), make);
        QCOMPARE(made, 2);
        QCOMPARE(MVCModel::getPixmapCacheSize(), 2);
        // Reset empties the cache, so later lookups of any key give nullptr.
        MVCModel::resetPixmapCache();
        QCOMPARE(MVCModel::getPixmapCacheSize(), 0);
        QCOMPARE(MVCModel::getPixmapFromCache(QStringLiteral("TNode")), nullptr);
    }
};

// QTEST_MAIN builds the main that runs each private slot. The .moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestMVCModel)
#include "tst_mvcmodel.moc"
