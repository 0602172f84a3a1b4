// Views and derived tables of a physical model: the definition's tokens,
// formatter and parser, the view's columns and links, renames and
// deletions that reach it, the model file round trip, painting and sizing,
// the rules, the catalogue load, printing, the derived tables' inheritance
// walks and the view dialog.
#include "DHandle.h"
#include "DReport.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PLWProperty.h"
#include "PLWTextEdit.h"
#include "PLWValueList.h"
#include "PMHtmlSink.h"
#include "PMIndex.h"
#include "PMInherit.h"
#include "PMPropRule.h"
#include "PMPropView.h"
#include "PMRule.h"
#include "PMTableDerived.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "PMView.h"
#include "PMViewText.h"
#include "TestGrammarModel.h"
#include "TextEditor.h"
#include "DocTestKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using pmtest::addColumn;
using pmtest::addKey;
using pmtest::addTable;
using pmtest::bandHasInk;
using pmtest::fixedFont;

// The test grammar's model with views and inheritance.
class TGView : public PMView
{
    Q_OBJECT
public:
    // Passes a null third argument to PMView; the tests build every view through
    // ViewModel::getNewView, which places it under the model's views folder.
    TGView(const QPoint &at, PMModel *model) : PMView(at, model, nullptr) {}
    // The flag is ignored and the definition is pasted as it is stored, already formatted, so a
    // view "v" with "SELECT 1" gives "CREATE VIEW v AS SELECT 1".
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE VIEW ") + getName() + QStringLiteral(" AS ") + getDef(); }
    QString getSQLDrop(bool) override { return QStringLiteral("DROP VIEW ") + getName(); }
};

// A derived table whose new columns and indexes get their tree entries under the table's own
// column and index folders.
class TGTableDerived : public PMTableDerived
{
    Q_OBJECT
public:
    TGTableDerived(const QPoint &at, PMModel *model) : PMTableDerived(at, model, nullptr) {}
    PMColumn *getNewColumn() override
    {
        // The new column is parented to this table, and its list view item is taken from the
        // columns folder. The qualified MVCModel::getListViewItem call bypasses virtual dispatch,
        // so the folder's base implementation supplies the item.
        PMColumn *column = new PMColumn(this, nullptr);
        column->setListViewItem(getFolderColumns()->MVCModel::getListViewItem());
        return column;
    }
    PMIndex *getNewIndex() override
    {
        // The same pattern as getNewColumn, with the index folder as the place of the tree entry.
        PMIndex *index = new PMIndex(this, nullptr);
        index->setListViewItem(getFolderIndexs()->MVCModel::getListViewItem());
        return index;
    }
};

// Turns on both views and inheritance, so drawModes can create both kinds and pmkinds reports them
// as offered; the plain test grammar model is otherwise unchanged.
class ViewModel : public TGModel
{
    Q_OBJECT
public:
    explicit ViewModel(MVCContainer *parent) : TGModel(parent) { supportsViews = supportsInheritance = true; }
    PMView *getNewView(const QPoint &at) override
    {
        // doAddNewShape registers the new view under the views folder; derived tables go under the
        // tables folder, next to normal tables.
        auto *view = new TGView(at, this);
        doAddNewShape(view, getFolderViews());
        return view;
    }
    PMTableDerived *getNewTableDerived(const QPoint &at) override
    {
        auto *table = new TGTableDerived(at, this);
        doAddNewShape(table, getFolderTables());
        return table;
    }
};

namespace {

// Returns an empty array when the file cannot be opened, so a missing file makes the byte
// comparisons fail instead of throwing.
QByteArray viewsReadAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PMView *addView(PMModel *m, const QString &name, const QString &definition, bool parse = true,
                const QPoint &at = QPoint(300, 10))
{
    // The parse flag is set before the definition because setDef refills the column and table
    // lists only while parsing is on; in the other order a parsed view would keep empty lists.
    PMView *view = m->getNewView(at);
    view->setName(name);
    view->setParse(parse);
    view->setDef(definition);
    return view;
}

PMTableDerived *addDerived(PMModel *m, const QString &name, const QStringList &columns, const QPoint &at)
{
    // Each derived table gets an 80 by 60 box at its point; the inherit helper needs a real box,
    // because it uses the box's centre to place the line's ends.
    PMTableDerived *table = m->getNewTableDerived(at);
    table->setName(name);
    table->setGeometry(QRect(at, QSize(80, 60)));
    for (const QString &c : columns)
        addColumn(table, c, QStringLiteral("INTEGER"));
    return table;
}

// An inheritance line from derived to base, glued as a drawn one.
PMInherit *inherit(PMModel *m, PMTableBase *derived, PMTableBase *base)
{
    // The line is made at the origin, and each handle is then moved by a table's centre point. The
    // begin handle is glued to the derived table and the end handle to the base, so the argument
    // order sets the direction of inheritance.
    PMInherit *line = m->getNewInherit(QPoint(0, 0));
    auto centre = [](PMTableBase *t) { return t->boundingRect().toRect().center(); };
    line->moveHandleBy(line->getHandleBegin(), centre(derived));
    line->moveHandleBy(line->getHandleEnd(), centre(base));
    derived->glue(line->getHandleBegin());
    base->glue(line->getHandleEnd());
    return line;
}

// Both directions of the link must be present; a view that lists a table without the table listing
// the view back does not count as using it.
bool uses(MVCModel *user, MVCModel *used) { return user->getIsUsing(used) && used->getIsUsedBy(user); }

QImage painted(DObject *shape, DObject::paintModeTypes mode = DObject::PaintOutput)
{
    const QRectF b = shape->boundingRect();
    // The image reaches 40 pixels past the right edge and 60 below the bottom, so marks drawn just
    // outside the box, like the overflow "+", still land in it. For a box ending at (100, 80) the
    // image is 140 by 140.
    QImage image(int(b.right()) + 40, int(b.bottom()) + 60, QImage::Format_RGB32);
    // White fill, so bandHasInk only finds pixels the shape drew; the fixed font makes the text
    // metrics match the sizes the tests compute.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(fixedFont());
    shape->doPaint(&p, mode);
    return image;
}

// A report that keeps its lines instead of printing them.
class LineReport : public DReport
{
public:
    LineReport(QPrinter *printer, DDiagram *diagram) : DReport(printer, diagram) {}
    // The two flags are ignored and every line is stored unchanged, so a test can compare the
    // report with an exact list.
    void PrintLine(const QString &text, bool, bool) override { lines << text; }
    QStringList lines;
};

} // namespace

// Every test makes its model with newViewModel and owns it through unique_ptr; the model is built
// with the fixture's container as its parent.
class TestPMViews : public pmtest::ModelTest
{
    Q_OBJECT
    PMModel *newViewModel() { return new ViewModel(&container); }

private slots:
    void definitionText_data();
    void definitionText();
    void parseFlag();
    void drawModes();
    void roundTrip();
    void renames_data();
    void renames();
    void deletingATable();
    void rulesOfAView();
    void paintingAndSizing();
    void viewRules();
    void catalogueLoad();
    void printLines();
    void derivedTables();
    void derivedTableCycle();
    void derivedTablePage();
    void dialog();
    void dialogParse();
};

// Each row gives a definition, its formatted text and the column and table pieces the parser
// should find. Across the rows, the formatter trims the ends and collapses runs of white space. It
// breaks the line after each comma and before each from, where or and, and writes those words in
// lower case, while SELECT keeps its case.
void TestPMViews::definitionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("tables");

    QTest::newRow("aliases and where") << "  select a, b as x ,c FROM t1, t2 x WHERE a=1"
                                       << "select a,\n b as x ,\nc \nfrom t1,\n t2 x \nwhere a=1"
                                       << QStringList{"a", "b as x", "c"} << QStringList{"t1", "t2 x"};
    // Without FROM, every comma piece is a column and the table list is empty.
    QTest::newRow("no from") << "SELECT a, b" << "SELECT a,\n b" << QStringList{"a", "b"} << QStringList{};
    // ORDER BY is not a break word, so it stays inside the last table piece.
    QTest::newRow("order by stays in the table piece")
        << "SELECT a FROM t ORDER BY a" << "SELECT a \nfrom t ORDER BY a" << QStringList{"a"} << QStringList{"t ORDER BY a"};
    // A trailing FROM with nothing after it adds the line break but no table piece.
    QTest::newRow("ends with from") << "SELECT a FROM" << "SELECT a \nfrom" << QStringList{"a"} << QStringList{};
    QTest::newRow("white space") << "SELECT\ta,\n\nb" << "SELECT a,\n b" << QStringList{"a", "b"} << QStringList{};
    // AND gets its own line like WHERE, and both are lowercased.
    QTest::newRow("and") << "SELECT a,b FROM t WHERE x=1 AND y=2" << "SELECT a,\nb \nfrom t \nwhere x=1 \nand y=2"
                         << QStringList{"a", "b"} << QStringList{"t"};
    // The newline after the comma is white space, so it collapses to one space before the break is
    // put back. That is why formatting is only stable from the second pass on.
    QTest::newRow("formatted again") << "SELECT a,\nb \nfrom t" << "SELECT a,\n b \nfrom t" << QStringList{"a", "b"}
                                     << QStringList{"t"};
    // A comma inside parentheses does not split a column.
    QTest::newRow("function") << "SELECT COALESCE(a, b) FROM t" << "SELECT COALESCE(a,\n b) \nfrom t"
                              << QStringList{"COALESCE(a, b)"} << QStringList{"t"};
    // Keywords are whole words.
    QTest::newRow("no select word") << "SELECTa, b FROM t" << "SELECTa,\n b \nfrom t" << QStringList{} << QStringList{};
    // "datefrom" contains "from" but is a whole word of its own, so it neither breaks the line nor
    // ends the column list.
    QTest::newRow("words containing keywords")
        << "SELECT id, datefrom, brand FROM t" << "SELECT id,\n datefrom,\n brand \nfrom t"
        << QStringList{"id", "datefrom", "brand"} << QStringList{"t"};
    // Literals, quoted names and comments are never split or changed.
    QTest::newRow("literal") << "SELECT brand FROM t WHERE x = 'a,  b from c' AND y=1"
                             << "SELECT brand \nfrom t \nwhere x = 'a,  b from c' \nand y=1" << QStringList{"brand"}
                             << QStringList{"t"};
    QTest::newRow("literal with a comma in the columns")
        << "SELECT 'x, y' AS label, n FROM t" << "SELECT 'x, y' AS label,\n n \nfrom t" << QStringList{"'x, y' AS label", "n"}
        << QStringList{"t"};
    QTest::newRow("quoted names") << "SELECT \"a, b\" AS \"from\", [c d], `e,f` FROM \"my table\""
                                  << "SELECT \"a, b\" AS \"from\",\n [c d],\n `e,f` \nfrom \"my table\""
                                  << QStringList{"\"a, b\" AS \"from\"", "[c d]", "`e,f`"} << QStringList{"\"my table\""};
    // A line comment runs to its newline and stays with the column before it; that newline is
    // kept, and the break before from adds a second one.
    QTest::newRow("comments") << "SELECT a -- first, and only\nFROM t /* where, join */ WHERE b=1"
                              << "SELECT a -- first, and only\n\nfrom t /* where, join */ \nwhere b=1"
                              << QStringList{"a -- first, and only"} << QStringList{"t /* where, join */"};
    // Inside parentheses, from and where still get line breaks in the text, but only top-level
    // commas and keywords split the column and table lists.
    QTest::newRow("nested parentheses")
        << "SELECT (SELECT max(x) FROM u WHERE u.k = t.k) AS m, n FROM t, (SELECT 1 AS one) s"
        << "SELECT (SELECT max(x) \nfrom u \nwhere u.k = t.k) AS m,\n n \nfrom t,\n (SELECT 1 AS one) s"
        << QStringList{"(SELECT max(x) FROM u WHERE u.k = t.k) AS m", "n"} << QStringList{"t", "(SELECT 1 AS one) s"};
    // Table pieces longer than 32 characters are dropped: the 32 x's are kept, while the 33 y's
    // give no entry, though the text itself is still broken at the comma.
    QTest::newRow("table pieces of 32 and 33")
        << "SELECT a FROM " + QString(32, u'x') + "," + QString(33, u'y')
        << "SELECT a \nfrom " + QString(32, u'x') + ",\n" + QString(33, u'y') << QStringList{"a"}
        << QStringList{QString(32, u'x')};
    // An unclosed literal runs to the end of the text, so its comma is never split and the whole
    // remainder is one column.
    QTest::newRow("open literal") << "SELECT 'a, b" << "SELECT 'a, b" << QStringList{"'a, b"} << QStringList{};
}

void TestPMViews::definitionText()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, tables);
    QCOMPARE(pmviewtext::format(text), formatted);
    // From the second pass on nothing changes.
    QCOMPARE(pmviewtext::format(pmviewtext::format(formatted)), pmviewtext::format(formatted));
    const pmviewtext::Parsed parsed = pmviewtext::parse(text);
    QCOMPARE(parsed.columns, columns);
    QCOMPARE(parsed.tables, tables);
    // The tokens cover the text without a gap.
    int at = 0;
    // Each token must start where the previous one ended, and the lengths must add up to the
    // text's size, so the tokenizer leaves no gap and no overlap.
    for (const pmviewtext::Token &t : pmviewtext::tokenize(text)) {
        QCOMPARE(t.start, at);
        at += t.length;
    }
    QCOMPARE(at, int(text.size()));

    // Through a view with its parse flag on.
    std::unique_ptr<PMModel> m(newViewModel());
    // addView turns parsing on by default, so the view must store the formatted text and the same
    // lists the free functions give.
    PMView *view = addView(m.get(), QStringLiteral("v"), text);
    QCOMPARE(view->getDef(), formatted);
    QCOMPARE(view->getColumns(), columns);
    QCOMPARE(view->getTables(), tables);
}

void TestPMViews::parseFlag()
{
    std::unique_ptr<PMModel> m(newViewModel());
    // New views take the model's option.
    m->setCreateOption(true, PMModel::ParseViewDefinitions);
    QVERIFY(m->getNewView(QPoint(0, 0))->getParse());
    m->setCreateOption(false, PMModel::ParseViewDefinitions);
    PMView *view = m->getNewView(QPoint(0, 0));
    QVERIFY(!view->getParse());
    // With parsing off, the lists are kept exactly as set, even an empty entry, and setDef below
    // only formats the text.
    view->setColumns({QStringLiteral("kept"), QString()});
    view->setTables({QStringLiteral("by hand")});
    view->setDef(QStringLiteral("  SELECT x FROM y  "));
    QCOMPARE(view->getColumns(), (QStringList{"kept", ""}));
    QCOMPARE(view->getTables(), QStringList{"by hand"});
    QCOMPARE(view->getDef(), QStringLiteral("SELECT x \nfrom y"));
    view->setParse(true);
    // Once parsing is on, a text with no SELECT word empties both lists instead of keeping the old
    // ones.
    view->setDef(QStringLiteral("no statement"));
    QVERIFY(view->getColumns().isEmpty() && view->getTables().isEmpty());
    view->setDef(QString());
    QCOMPARE(view->getDef(), QString());
}

void TestPMViews::drawModes()
{
    std::unique_ptr<PMModel> m(newViewModel());
    // The draw mode picks the kind of object getNewObject creates at the given point.
    m->setDrawMode(PMModel::DrawView);
    DObject *view = m->getNewObject(QPoint(5, 5));
    QVERIFY(view && view->inherits("TGView"));
    QVERIFY(!view->getIcon().isNull());
    m->setDrawMode(PMModel::DrawTableDerived);
    DObject *derived = m->getNewObject(QPoint(50, 5));
    QVERIFY(derived && derived->inherits("TGTableDerived"));
    // Filtering on the class name DObject finds just the two new shapes, the view and the derived
    // table.
    QCOMPARE(m->getModels(QString(), QString(), QStringLiteral("DObject"), 0).size(), size_t(2));
    // Both are offered, so the window's commands for them are on.
    QVERIFY(pmkinds::offered(m.get(), pmkinds::Kind::View));
    QVERIFY(pmkinds::offered(m.get(), pmkinds::Kind::TableDerived));
}

void TestPMViews::roundTrip()
{
    std::unique_ptr<PMModel> m(newViewModel());
    // The fixture holds two tables, a parsed view whose columns include a literal with a comma, a
    // view kept by hand, a derived table inheriting from customer, and a rule linked to the view
    // in both directions. All of them must come back the same from the file.
    PMTableNormal *orders = addTable(m.get(), QStringLiteral("orders"), {"id", "total", "customer_id"}, QPoint(10, 10));
    PMTableNormal *customer = addTable(m.get(), QStringLiteral("customer"), {"id", "name"}, QPoint(10, 200));
    addKey(customer, QStringLiteral("customer_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    customer->setGeometry(QRect(10, 200, 90, 60));
    PMView *joined = addView(m.get(), QStringLiteral("v_orders"),
                             QStringLiteral("SELECT o.id, c.name, 'x, y' AS tag FROM orders o JOIN customer c ON "
                                            "c.id = o.customer_id WHERE o.total > 0"));
    joined->setDescription(QStringLiteral("<b>orders</b> with names"));
    joined->setComment(QStringLiteral("joined"));
    // Sizes the joined view to its text, so the box compared after reading is a computed one.
    joined->doAdjustToText();
    PMView *hand = addView(m.get(), QStringLiteral("v_hand"), QStringLiteral("SELECT total FROM orders"), false,
                           QPoint(300, 200));
    hand->setColumns({QStringLiteral("sum_total")});
    hand->setTables({QStringLiteral("orders (by hand)")});
    PMTableDerived *vip = addDerived(m.get(), QStringLiteral("vip"), {"level"}, QPoint(200, 400));
    PMInherit *line = inherit(m.get(), vip, customer);
    line->setName(QStringLiteral("vip_is_customer"));
    QVERIFY(uses(joined, orders) && uses(joined, customer));
    QVERIFY(uses(joined, orders->getColumn(QStringLiteral("id"))));
    QVERIFY(uses(joined, customer->getColumn(QStringLiteral("name"))));
    // Columns named anywhere in the text count, the WHERE clause too.
    QVERIFY(uses(joined, orders->getColumn(QStringLiteral("total"))));
    QVERIFY(uses(hand, orders));
    PMRule *rule = m->getNewRule();
    rule->setName(QStringLiteral("positive"));
    // A rule link is made by hand on both sides; the definition text never mentions the rule.
    joined->doUsesAdd(rule);
    rule->doUsedByAdd(joined);

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.tgm"));
    const QString second = dir.filePath(QStringLiteral("b.tgm"));
    QVERIFY(m->doDataWrite(first));
    const QByteArray bytes = viewsReadAll(first);
    QVERIFY(bytes.contains("<TGView") && bytes.contains("<TGTableDerived"));
    // Only the view kept by hand says so.
    QCOMPARE(bytes.count("Parse=\"0\""), 1);
    QCOMPARE(bytes.count("Class=\"PMRule\""), 1);

    // The logger's warning count is taken before the read, so a read that only logs a problem,
    // without failing, is still caught.
    const unsigned before = qzwidgets::Logger::instance()->warningsLogged();
    std::unique_ptr<PMModel> back(newViewModel());
    QVERIFY(back->doDataRead(first));
    QCOMPARE(qzwidgets::Logger::instance()->warningsLogged(), before);
    QVERIFY(back->doDataWrite(second));
    // Writing the read model again must give byte-identical output, so no attribute is lost,
    // reordered or added on the way through.
    QCOMPARE(viewsReadAll(second), bytes);
    // Runs the shared round-trip check on the read model, with a lambda that makes a fresh view
    // model for each check.
    SWTEST_ROUND_TRIP(back.get(), [this] { return newViewModel(); });

    // front() needs a match, so every name looked up below must exist in the read model.
    auto one = [&back](const QString &name) { return back->getModels(name, QString(), QString(), -1).front(); };
    auto *v = static_cast<PMView *>(one(QStringLiteral("v_orders")));
    auto *h = static_cast<PMView *>(one(QStringLiteral("v_hand")));
    auto *o = static_cast<PMTableBase *>(one(QStringLiteral("orders")));
    auto *c = static_cast<PMTableBase *>(one(QStringLiteral("customer")));
    auto *d = static_cast<PMTableDerived *>(one(QStringLiteral("vip")));
    QCOMPARE(v->getDef(), joined->getDef());
    QCOMPARE(v->getColumns(), (QStringList{"o.id", "c.name", "'x, y' AS tag"}));
    // The one table piece is longer than 32 characters.
    QVERIFY(v->getTables().isEmpty());
    QCOMPARE(v->getDescription(), joined->getDescription());
    QCOMPARE(v->boundingRect(), joined->boundingRect());
    // The links are rebuilt on reading, both to the tables and to a column named only through an
    // alias.
    QVERIFY(uses(v, o) && uses(v, c) && uses(v, c->getColumn(QStringLiteral("name"))));
    MVCModel *positive = one(QStringLiteral("positive"));
    QVERIFY(positive->inherits("PMRule") && uses(v, positive) && positive->getIsUsedBy(v));
    QVERIFY(!h->getParse());
    QCOMPARE(h->getColumns(), QStringList{"sum_total"});
    QCOMPARE(h->getTables(), QStringList{"orders (by hand)"});
    // The read inheritance line is glued again, so the derived table's inherited names and primary
    // column come back from customer.
    QCOMPARE(d->getInheritedTableNames(), QStringList{"customer"});
    QCOMPARE(d->getInheritedColumnNames({}), (QStringList{"id", "name"}));
    QCOMPARE(d->getInheritedPrimaryColumnNames({}), QStringList{"id"});
    auto *l = static_cast<PMInherit *>(one(QStringLiteral("vip_is_customer")));
    QCOMPARE(l->getTableDerived(), d);
    QCOMPARE(l->getTableBase(), c);
}

void TestPMViews::renames_data()
{
    // Each row gives a definition, the object renamed (a table, or table.column), its new name,
    // the expected text and the expected column list.
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("columns");

    // The table name is replaced, but the alias and everything qualified through it stay.
    QTest::newRow("table, with alias") << "SELECT o.id, o.total FROM orders o WHERE o.total > 0" << "orders" << "sales"
                                       << "SELECT o.id,\n o.total \nfrom sales o \nwhere o.total > 0"
                                       << QStringList{"o.id", "o.total"};
    // A table name used as a qualifier is renamed as well as the one after from.
    QTest::newRow("table, as qualifier") << "SELECT customer.name FROM customer" << "customer" << "client"
                                         << "SELECT client.name \nfrom client" << QStringList{"client.name"};
    // A new name containing a space is written in double quotes; JOIN is lowercased by the
    // formatting that follows the rename.
    QTest::newRow("table, quoted") << "SELECT x.id FROM \"orders\" x JOIN customer ON customer.id = x.id" << "orders"
                                   << "my orders"
                                   << "SELECT x.id \nfrom \"my orders\" x \njoin customer ON customer.id = x.id"
                                   << QStringList{"x.id"};
    // The literal and the longer word orders_label stay, because only whole identifiers outside
    // literals are renamed.
    QTest::newRow("table, same word in a literal") << "SELECT 'orders' AS orders_label FROM orders" << "orders"
                                                   << "sales" << "SELECT 'orders' AS orders_label \nfrom sales"
                                                   << QStringList{"'orders' AS orders_label"};
    // The column is found through the alias o of its table, and it is renamed in the select list
    // and in WHERE alike.
    QTest::newRow("column through alias") << "SELECT o.id, o.total FROM orders o WHERE o.total > 0" << "orders.total"
                                          << "amount" << "SELECT o.id,\n o.amount \nfrom orders o \nwhere o.amount > 0"
                                          << QStringList{"o.id", "o.amount"};
    // The bare name is renamed because only customer, of the listed tables, has a column called
    // name.
    QTest::newRow("column bare") << "SELECT id, name FROM orders, customer" << "customer.name" << "cname"
                                 << "SELECT id,\n cname \nfrom orders,\n customer" << QStringList{"id", "cname"};
    // Both tables have an id: a bare id is left.
    QTest::newRow("column bare, ambiguous") << "SELECT id, orders.id FROM orders, customer" << "orders.id" << "oid"
                                            << "SELECT id,\n orders.oid \nfrom orders,\n customer"
                                            << QStringList{"id", "orders.oid"};
    // Renaming a column of a table the view does not list leaves the text alone.
    QTest::newRow("column of another table") << "SELECT c.name FROM customer c" << "orders.total" << "amount"
                                             << "SELECT c.name \nfrom customer c" << QStringList{"c.name"};
}

void TestPMViews::renames()
{
    QFETCH(QString, definition);
    QFETCH(QString, renamed);
    QFETCH(QString, to);
    QFETCH(QString, expected);
    QFETCH(QStringList, columns);
    std::unique_ptr<PMModel> m(newViewModel());
    PMTableNormal *orders = addTable(m.get(), QStringLiteral("orders"), {"id", "total"});
    PMTableNormal *customer = addTable(m.get(), QStringLiteral("customer"), {"id", "name"});
    PMView *view = addView(m.get(), QStringLiteral("v"), definition);
    // The hand view starts from the parsed view's lists, so after the rename both can be compared
    // against the same expected values.
    PMView *hand = addView(m.get(), QStringLiteral("h"), definition, false);
    hand->setColumns(view->getColumns());
    hand->setTables(view->getTables());
    const QStringList parts = renamed.split(QLatin1Char('.'));
    // Any name other than orders picks customer; the data rows only use these two.
    PMTableNormal *table = parts.at(0) == QLatin1String("orders") ? orders : customer;
    if (parts.size() == 1)
        table->setName(to);
    else
        table->getColumn(parts.at(1))->setName(to);
    QCOMPARE(view->getDef(), expected);
    QCOMPARE(view->getColumns(), columns);
    // Kept by hand: the definition and the lists follow all the same.
    QCOMPARE(hand->getDef(), expected);
    QCOMPARE(hand->getColumns(), columns);
    QCOMPARE(hand->getTables(), view->getTables());
    // Still linked to the renamed object, and it follows a second rename.
    if (parts.size() == 1) {
        QVERIFY(uses(view, table));
        // Renaming back must give the formatted original, which shows the link survived the first
        // rename and carries the second one too.
        table->setName(parts.at(0));
        QCOMPARE(view->getDef(), pmviewtext::format(definition));
    }
}

void TestPMViews::deletingATable()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMTableNormal *orders = addTable(m.get(), QStringLiteral("orders"), {"id", "total"});
    PMTableNormal *customer = addTable(m.get(), QStringLiteral("customer"), {"id"});
    PMView *view = addView(m.get(), QStringLiteral("v"), QStringLiteral("SELECT o.total, c.id FROM orders o, customer c"));
    const QString definition = view->getDef();
    QVERIFY(uses(view, orders) && uses(view, orders->getColumn(QStringLiteral("total"))));
    // The false argument is passed as it is; the checks below cover only what happens to the
    // view's links and text.
    QVERIFY(m->slotDelete(orders, false));
    // The links to the table and its columns are gone; the text stays.
    for (MVCModel *used : view->getUsesList())
        QVERIFY(used == customer || used->getParent("PMTableBase") == customer);
    QVERIFY(uses(view, customer));
    QCOMPARE(view->getDef(), definition);
    // The table list still names "orders o", because deleting a table does not change the
    // definition or the lists taken from it.
    QCOMPARE(view->getTables(), (QStringList{"orders o", "customer c"}));
    customer->setName(QStringLiteral("client"));
    // The rename of customer still rewrites the text, while the words for the deleted orders stay
    // as they were.
    QCOMPARE(view->getDef(), QStringLiteral("SELECT o.total,\n c.id \nfrom orders o,\n client c"));
    QTemporaryDir dir;
    QVERIFY(m->doDataWrite(dir.filePath(QStringLiteral("d.tgm"))));
    // Two Uses entries remain: customer and its id column, which is reached through c.id.
    QCOMPARE(viewsReadAll(dir.filePath(QStringLiteral("d.tgm"))).count("<Uses "), 2);
}

// A rule a view uses: renamed, the view's text stays (even when the rule has
// a table's name) and the file names the new name; re-read after a relink it
// stays linked; deleted, only the rule's link goes.
void TestPMViews::rulesOfAView()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMTableNormal *orders = addTable(m.get(), QStringLiteral("orders"), {"id"});
    PMView *view = addView(m.get(), QStringLiteral("v"), QStringLiteral("SELECT id FROM orders"));
    PMRule *rule = m->getNewRule();
    rule->setName(QStringLiteral("credit"));
    view->doUsesAdd(rule);
    rule->doUsedByAdd(view);
    const QString text = view->getDef();

    // A rule named like a table must not trigger the table rename, so only tables and columns
    // change the definition.
    rule->setName(QStringLiteral("orders"));
    QCOMPARE(view->getDef(), text);
    rule->setName(QStringLiteral("checked"));
    QCOMPARE(view->getDef(), text);
    // The new definition relinks the tables, yet the hand-made rule link survives it.
    view->setDef(QStringLiteral("SELECT id FROM orders WHERE id > 0"));
    QVERIFY(uses(view, rule) && uses(view, orders));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.tgm"));
    QVERIFY(m->doDataWrite(file));
    const QByteArray bytes = viewsReadAll(file);
    // Either attribute order is accepted, since only the presence of the new name is tested.
    QVERIFY(bytes.contains("Class=\"PMRule\" Name=\"checked\"") || bytes.contains("Name=\"checked\" Class=\"PMRule\""));

    const size_t linked = view->getUsesList().size();
    // Deleting the rule removes exactly one link, and nothing that refers to the rule is left in
    // the file.
    delete rule;
    QVERIFY(uses(view, orders));
    QCOMPARE(view->getUsesList().size(), linked - 1);
    QVERIFY(m->doDataWrite(file));
    QVERIFY(!viewsReadAll(file).contains("PMRule"));
}

void TestPMViews::paintingAndSizing()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMView *view = m->getNewView(QPoint(10, 10));
    view->setFont(fixedFont());
    view->setPen(QPen(Qt::black));
    view->setPenFont(QPen(Qt::black));
    // Nothing to show: the width 7 and the bold title height + 11.
    view->doAdjustToText();
    QFont bold = fixedFont();
    bold.setWeight(QFont::Bold);
    // An empty view is 7 pixels wide and the bold title's height plus 11 tall.
    QCOMPARE(view->boundingRect().toRect().size(), QSize(7, QFontMetrics(bold).height() + 11));

    view->setName(QStringLiteral("v"));
    view->setParse(true);
    view->setDef(QStringLiteral("SELECT wide_column_name, b FROM t1"));
    view->doAdjustToText();
    const QRect r = view->boundingRect().toRect();
    const int step = QFontMetrics(fixedFont()).height() + 2;
    // The height is the title height plus 5, plus one step per row (two columns and one table)
    // plus 6. With font heights of 13 the step is 15 and the height is 13 + 5 + 45 + 6 = 69.
    QCOMPARE(r.height(), QFontMetrics(bold).height() + 5 + 3 * step + 6);
    // The width follows the widest row, the column name here, plus 6.
    QCOMPARE(r.width(), QFontMetrics(fixedFont()).horizontalAdvance(QStringLiteral("wide_column_name")) + 6);
    const QImage full = painted(view);
    // The rows of the two columns and the table, and nothing under the box.
    const int firstRow = r.top() + 3 + step;
    for (int row = 0; row < 2; ++row)
        QVERIFY(bandHasInk(full, QRect(r.left() + 4, firstRow + row * step + 2, r.width() - 8, step - 4)));
    QVERIFY(!bandHasInk(full, QRect(r.left(), r.bottom() + 2, r.width(), step)));

    // A rename shows at the next paint (the names are kept, not asked for).
    const QImage before = painted(view);
    // The last PMViewColumn child belongs to b. Renaming it changes the stored list, and the
    // change shows in the next paint.
    static_cast<PMViewColumn *>(view->getModels(QString(), QString(), QStringLiteral("PMViewColumn"), -1).back())
        ->setName(QStringLiteral("renamed_b"));
    QCOMPARE(view->getColumns(), (QStringList{"wide_column_name", "renamed_b"}));
    QVERIFY(painted(view) != before);

    // Too small: a "+" below the box and no table section.
    view->setGeometry(QRect(r.topLeft(), QSize(r.width(), step * 2)));
    const QRect small = view->boundingRect().toRect();
    const QImage cut = painted(view);
    QVERIFY(bandHasInk(cut, QRect(small.left(), small.bottom() + 2, small.width(), step - 2)));
    // While moving only the outline and the title rule.
    const QImage moving = painted(view, DObject::PaintMoving);
    // The old rect is reused because the top-left and width are the same. In moving mode the title
    // band stays empty, while the output paint of the same box has ink there.
    QVERIFY(!bandHasInk(moving, QRect(r.left() + 4, r.top() + 3, r.width() - 8, step - 5)));
    QVERIFY(bandHasInk(cut, QRect(r.left() + 4, r.top() + 3, r.width() - 8, step - 5)));
}

void TestPMViews::viewRules()
{
    std::unique_ptr<PMModel> m(newViewModel());
    std::list<PLWProperty *> rules;
    PMView::getValidations(MVCModel::ValidationLow, &rules);
    // The validation list at the low level holds seven rules; the caller owns the returned
    // properties, hence the qDeleteAll.
    QCOMPARE(rules.size(), size_t(7));
    qDeleteAll(rules);
    rules.clear();
    // Level 3 gives no rules for a view.
    PMView::getValidations(MVCModel::enumValidationLevels(3), &rules);
    QVERIFY(rules.empty());

    m->getValidations(MVCModel::ValidationHigh);
    PMView *nameless = m->getNewView(QPoint(0, 0));
    PMView *a = addView(m.get(), QStringLiteral("same"), QStringLiteral("SELECT 1"));
    addView(m.get(), QStringLiteral("same"), QStringLiteral("SELECT 2"));
    QStringList got;
    // The validation messages come through each object's own signal, so every checked view is
    // connected on its own.
    auto collect = [&got](PLWObjectPathList, const QString &level, const QString &text) { got << level + QStringLiteral(": ") + text; };
    connect(nameless, &MVCModel::signalMessageValidate, this, collect);
    connect(a, &MVCModel::signalMessageValidate, this, collect);
    nameless->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    // The four checks that take a name in parentheses show it empty for the nameless view; the
    // definition message carries no parentheses.
    QCOMPARE(got, (QStringList{"Warning: View name missing ()", "Warning: View code missing ()",
                               "Information: View comment missing ()", "Information: View description missing ()",
                               "Warning: View definition missing"}));
    got.clear();
    a->setCode(QStringLiteral("C"));
    a->setComment(QStringLiteral("c"));
    a->setDescription(QStringLiteral("d"));
    a->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    // Once code, comment and description are set, only the duplicate name remains, because the
    // second view uses the same name.
    QCOMPARE(got, QStringList{"Warning: View name duplicate (same)"});

    // The model's validation reaches views, and an inheritance line to a
    // derived table finds it.
    PMTableNormal *base = addTable(m.get(), QStringLiteral("base"), {"id"});
    base->setGeometry(QRect(10, 10, 60, 40));
    PMTableDerived *derived = addDerived(m.get(), QStringLiteral("derived"), {}, QPoint(200, 10));
    PMInherit *line = inherit(m.get(), derived, base);
    QCOMPARE(line->getTableDerived(), derived);
    QStringList all;
    connect(m.get(), &MVCModel::signalMessageValidate, this,
            [&all](PLWObjectPathList, const QString &level, const QString &text) { all << level + QStringLiteral(": ") + text; });
    // The model's own signal does not carry its children's messages, so each child is connected
    // too, and the model is skipped to avoid collecting its messages twice.
    for (MVCModel *o : m->getModels(QString(), QString(), QString(), -1))
        if (o != m.get())
            connect(o, &MVCModel::signalMessageValidate, this,
                    [&all](PLWObjectPathList, const QString &level, const QString &text) { all << level + QStringLiteral(": ") + text; });
    m->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    // On failure, all collected messages are printed joined by '|'.
    QVERIFY2(all.contains(QStringLiteral("Warning: View definition missing")), qPrintable(all.join(QLatin1Char('|'))));
    QVERIFY2(!all.join(QLatin1Char('|')).contains(QStringLiteral("Inherit derived table missing")),
             qPrintable(all.join(QLatin1Char('|'))));
}

void TestPMViews::catalogueLoad()
{
    std::unique_ptr<PMModel> m(newViewModel());
    // The spy collects the messages the catalogue load sends through the model.
    QSignalSpy reverse(m.get(), &PMModel::signalMessageReverse);
    PMView *view = m->getNewView(QPoint(0, 0));
    view->setParse(true);
    // Of "MYDB.SALES.V_ORDERS" the first part is dropped, and the columns become a SELECT with a
    // FROM but no tables.
    QVERIFY(view->doLoadCatalogue(QStringLiteral("MYDB.SALES.V_ORDERS"), {"ID", "AMOUNT", "NOTE"}));
    QCOMPARE(view->getName(), QStringLiteral("SALES.V_ORDERS"));
    QCOMPARE(view->getDef(), QStringLiteral("SELECT ID,\n AMOUNT,\n NOTE \nfrom"));
    QCOMPARE(view->getColumns(), (QStringList{"ID", "AMOUNT", "NOTE"}));
    QVERIFY(view->getTables().isEmpty());
    // A loaded view gets a fixed 50 by 50 box instead of one sized to its text.
    QCOMPARE(view->boundingRect().toRect().size(), QSize(50, 50));
    // Exactly one WARNING is sent, and it names the view.
    QCOMPARE(reverse.count(), 1);
    QCOMPARE(reverse.at(0).at(0).toString(), QStringLiteral("WARNING"));
    QVERIFY(reverse.at(0).at(1).toString().contains(QStringLiteral("SALES.V_ORDERS")));
    PMView *bare = m->getNewView(QPoint(0, 0));
    // A name with one part is kept whole, and no columns leave just "SELECT \nfrom".
    QVERIFY(bare->doLoadCatalogue(QStringLiteral("V_EMPTY"), {}));
    QCOMPARE(bare->getName(), QStringLiteral("V_EMPTY"));
    QCOMPARE(bare->getDef(), QStringLiteral("SELECT \nfrom"));
}

void TestPMViews::printLines()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMView *view = addView(m.get(), QStringLiteral("<b>v</b>"), QStringLiteral("SELECT a FROM t WHERE a < 3"));
    // The comment comes out trimmed but otherwise as written, with its < and & unchanged.
    view->setComment(QStringLiteral("  a < b & c  "));
    QPrinter printer;
    LineReport report(&printer, m.get());
    view->doPrint(&report);
    // Plain lines, as written: nothing is marked up or escaped.
    QCOMPARE(report.lines, (QStringList{"", "<b>v</b>", "", "Comment:", "", "a < b & c", "", "Definition:", "",
                                        "SELECT a \nfrom t \nwhere a < 3"}));
}

void TestPMViews::derivedTables()
{
    std::unique_ptr<PMModel> m(newViewModel());
    // A has primary key id; B inherits from A, C from B and from X twice, and a line from X to C
    // is added as well.
    PMTableNormal *a = addTable(m.get(), QStringLiteral("A"), {"id", "ref"}, QPoint(10, 10));
    a->setGeometry(QRect(10, 10, 60, 50));
    addKey(a, QStringLiteral("a_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    PMTableNormal *x = addTable(m.get(), QStringLiteral("X"), {"x1"}, QPoint(10, 300));
    x->setGeometry(QRect(10, 300, 60, 50));
    PMTableDerived *b = addDerived(m.get(), QStringLiteral("B"), {"b_own"}, QPoint(200, 10));
    PMTableDerived *c = addDerived(m.get(), QStringLiteral("C"), {"c_own"}, QPoint(400, 10));
    inherit(m.get(), b, a);
    inherit(m.get(), c, b);
    inherit(m.get(), c, x);
    inherit(m.get(), c, x);
    // A line from X to C does not make X a base of C.
    inherit(m.get(), x, c);
    QCOMPARE(b->getInheritedTableNames(), QStringList{"A"});
    // The given list comes first, followed by the names A contributes, in A's column order.
    QCOMPARE(b->getInheritedColumnNames({QStringLiteral("first")}), (QStringList{"first", "id", "ref"}));
    QCOMPARE(b->getInheritedPrimaryColumnNames({}), QStringList{"id"});
    // A has no foreign key, so the foreign list stays empty.
    QCOMPARE(b->getInheritedForeignColumnNames({}), QStringList{});
    // C inherits what B inherits, not B's own column; X twice.
    // Handle order follows the sinks' places; compared sorted.
    auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    QCOMPARE(sorted(c->getInheritedTableNames()), (QStringList{"B", "X"}));
    // C gets A's columns through B, but not B's own column, and X's column once for each of the
    // two lines, while X is listed only once among C's tables.
    QCOMPARE(sorted(c->getInheritedColumnNames({})), (QStringList{"id", "ref", "x1", "x1"}));
    QCOMPARE(c->getInheritedColumnNames({QStringLiteral("first")}).first(), QStringLiteral("first"));
    // A line glued to nothing returns C itself as the proxy.
    QCOMPARE(c->getProxyUses(m->getNewInherit(QPoint(0, 0))), c);

    // The dependency tree: C, under it B with A, and X.
    std::unique_ptr<QTreeWidgetItem> root(c->getDependencies(nullptr));
    QVERIFY(root);
    QCOMPARE(root->text(0), QStringLiteral("C"));
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i)
        children << root->child(i)->text(0);
    // Each line gives a child, so X appears twice under C.
    QCOMPARE(sorted(children), (QStringList{"B", "X", "X"}));
    QTreeWidgetItem *underB = root->child(int(children.indexOf(QStringLiteral("B"))));
    QCOMPARE(underB->childCount(), 1);
    QCOMPARE(underB->child(0)->text(0), QStringLiteral("A"));

    // Painting: two lines under the title, one pixel apart.
    b->setFont(fixedFont());
    b->setPen(QPen(Qt::black));
    const QImage image = painted(b);
    const QRect r = b->boundingRect().toRect();
    // The title rule lies one font height plus 2 below the top; both that pixel row and the next
    // one must be black at the middle of the box.
    const int y = QFontMetrics(fixedFont()).height() + 2 + r.top();
    QCOMPARE(qGray(image.pixel(r.left() + r.width() / 2, y)), 0);
    QCOMPARE(qGray(image.pixel(r.left() + r.width() / 2, y + 1)), 0);
    // The icon for derived tables must differ from a normal table's.
    QVERIFY(b->getIcon().cacheKey() != a->getIcon().cacheKey());
}

void TestPMViews::derivedTableCycle()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMTableNormal *a = addTable(m.get(), QStringLiteral("A"), {"id"}, QPoint(10, 10));
    a->setGeometry(QRect(10, 10, 60, 50));
    PMTableDerived *b = addDerived(m.get(), QStringLiteral("B"), {}, QPoint(200, 10));
    PMTableDerived *c = addDerived(m.get(), QStringLiteral("C"), {}, QPoint(400, 10));
    // B and C inherit from each other, and C also inherits from A, so the walk must not loop.
    inherit(m.get(), b, c);
    inherit(m.get(), c, b);
    inherit(m.get(), c, a);
    // The walk stops where it has been.
    QCOMPARE(b->getInheritedColumnNames({}), QStringList{"id"});
    QCOMPARE(c->getInheritedColumnNames({}), QStringList{"id"});
    std::unique_ptr<QTreeWidgetItem> root(b->getDependencies(nullptr));
    // The tree from B has one child, C, because the walk stops at tables it has already visited.
    QVERIFY(root && root->childCount() == 1);
}

// A derived table's page, exported and printed: the tables it inherits
// from, the inherited columns by name, then its own columns; no column
// details and no index sections.
void TestPMViews::derivedTablePage()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMTableNormal *a = addTable(m.get(), QStringLiteral("A"), {"id", "ref"}, QPoint(10, 10));
    a->setGeometry(QRect(10, 10, 60, 50));
    PMTableDerived *b = addDerived(m.get(), QStringLiteral("B"), {"b_own"}, QPoint(200, 10));
    PMTableDerived *lone = addDerived(m.get(), QStringLiteral("lone"), {}, QPoint(200, 300));
    // The comment is trimmed and its < and > are escaped; the annotation below has its markup tags
    // removed, but its &amp; entity stays.
    b->setComment(QStringLiteral("  customers <vip>  "));
    b->setAnnotation(QStringLiteral("<p>kept &amp; read</p>"));
    b->getColumn(QStringLiteral("b_own"))->setComment(QStringLiteral(" own "));
    // An index is added so that the page can be checked for leaving its section out.
    PMIndex *index = b->getNewIndex();
    index->setName(QStringLiteral("ix_b"));
    inherit(m.get(), b, a);
    // The table head, with %1 filled in with the section title; it is used for both the inherited
    // and the structure sections.
    const QString heading = QStringLiteral("       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\"         CELLSPACING=\"0\" "
                                           "SUMMARY=\"\">\n       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n"
                                           "       <TH ALIGN=\"left\" COLSPAN=\"2\"><FONT SIZE=\"+2\">\n       <B>%1</B></FONT></TH>\n</TR>\n");
    const auto row = [](const char *name) {
        return QStringLiteral("  <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n  <TD>%1</TD></TR>\n").arg(QLatin1String(name));
    };
    const QString body = QStringLiteral("       <H2> Table Derived B</H2>\n    <HR>\n     <DL>\n     <PRE> Comment \n       "
                                        "customers &lt;vip&gt;</PRE>\n       <PRE> Annotation \n       kept &amp; read</PRE>\n"
                                        "       </DL>\n       <P>\n       <P>\n");
    // Inherited columns appear only by name, while the own column shows its type and its trimmed
    // comment after ten non-breaking spaces.
    const QString structure = heading.arg(QStringLiteral("Inherited Tables")) + row("A") + QStringLiteral("       </TABLE>\n       <BR>\n")
                              + heading.arg(QStringLiteral("Table Structure")) + row("id") + row("ref")
                              + QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>b_own INTEGER\n<BR> "
                                               "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;own\n</TD>\n<TD>   </TD>\n</TR>\n"
                                               "       </TABLE>\n");
    QTemporaryDir dir;
    QVERIFY(m->doExportHTML(dir.path()));
    const QString exported = QString::fromUtf8(viewsReadAll(dir.filePath(QStringLiteral("B.html"))));
    PMHtmlPrintSink sink;
    const QString printed = b->getExportDescription(&sink, true);
    // The exported file and the printed description must both contain the same body and structure.
    for (const QString &page : {exported, printed}) {
        QVERIFY2(page.contains(body), qPrintable(page));
        QVERIFY2(page.contains(structure), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("<IMG SRC=\"pics/B.png\"")));
        for (const char *absent : {"<H2> Table B", "Structure Detail", "Index ix_b"})
            QVERIFY2(!page.contains(QLatin1String(absent)), absent);
    }
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("pics/B.png"))));
    // A normal table keeps its own page.
    QVERIFY(viewsReadAll(dir.filePath(QStringLiteral("A.html"))).contains("<H2> Table A</H2>"));
    // Without inheritance lines both tables are there, the first one empty.
    const QString alone = lone->getExportDescription(&sink, true);
    QVERIFY2(alone.contains(heading.arg(QStringLiteral("Inherited Tables")) + QStringLiteral("       </TABLE>\n       <BR>\n")
                            + heading.arg(QStringLiteral("Table Structure")) + QStringLiteral("       </TABLE>\n")),
             qPrintable(alone));
}

void TestPMViews::dialog()
{
    std::unique_ptr<PMModel> m(newViewModel());
    PMView *view = addView(m.get(), QStringLiteral("v"), QStringLiteral("SELECT a FROM t"), false);
    view->setTables({QStringLiteral("old")});
    view->setColumns({QStringLiteral("c1")});
    {
        PMPropView dialog(view, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("View (v)"));
        QStringList tabs;
        for (int i = 0; i < dialog.getTabs()->count(); ++i)
            tabs << dialog.getTabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"General", "Tables", "Columns", "Definition", "Preview", "Options", "Notes", "Rules",
                                    "Fill", "Line", "Font", "Used By"}));
        // The Rules page is the eighth tab, index 7.
        QCOMPARE(dialog.getTabs()->indexOf(dialog.getRules()), 7);
        QCOMPARE(dialog.getDefinition()->getEditor()->text(), QStringLiteral("SELECT a \nfrom t"));
        QCOMPARE(dialog.getColumns()->getList()->getValues(), QStringList{"c1"});
        // Cancel: the edits are dropped with the dialog.
        dialog.getTables()->getList()->getLine()->setText(QStringLiteral("dropped"));
        dialog.getTables()->getList()->slotAdd();
        dialog.getDefinition()->getEditor()->setText(QStringLiteral("SELECT dropped"));
    }
    QCOMPARE(view->getTables(), QStringList{"old"});
    QCOMPARE(view->getDef(), QStringLiteral("SELECT a \nfrom t"));

    PMPropView dialog(view, nullptr);
    // The list widget is edited directly, and apply takes its contents as they stand.
    QListWidget *tables = dialog.getTables()->getList()->getList();
    tables->clear();
    tables->addItems({QStringLiteral("a"), QStringLiteral("b")});
    dialog.getDefinition()->getEditor()->setText(QStringLiteral("  select x,y from t1 where z=1  "));
    dialog.getOptions()->getParse()->setChecked(true);
    // Apply reads the parse flag as it was before this apply, so the edited lists are stored and
    // the text is only formatted, with its lowercase select kept.
    dialog.slotApply();
    // Parse was off during this apply: the lists as edited, the text formatted.
    QCOMPARE(view->getTables(), (QStringList{"a", "b"}));
    QCOMPARE(view->getColumns(), QStringList{"c1"});
    QCOMPARE(view->getDef(), QStringLiteral("select x,\ny \nfrom t1 \nwhere z=1"));
    QVERIFY(view->getParse());
}

void TestPMViews::dialogParse()
{
    std::unique_ptr<PMModel> m(newViewModel());
    // An empty definition with parsing on; the table entry added below is replaced by the parse on
    // apply.
    PMView *view = addView(m.get(), QStringLiteral("v"), QString(), true);
    PMPropView dialog(view, nullptr);
    dialog.getTables()->getList()->getList()->addItem(QStringLiteral("ignored"));
    dialog.getDefinition()->getEditor()->setText(QStringLiteral("SELECT x, y FROM t1, t2 WHERE x = y"));
    // Notes buffer 0 becomes the view's description, trimmed.
    dialog.getNotes()->setBuffer(0, QStringLiteral("  notes  "));
    dialog.slotApply();
    QCOMPARE(view->getColumns(), (QStringList{"x", "y"}));
    QCOMPARE(view->getTables(), (QStringList{"t1", "t2"}));
    QCOMPARE(view->getDescription(), QStringLiteral("notes"));
}

QTEST_MAIN(TestPMViews)
#include "tst_pmviews.moc"
