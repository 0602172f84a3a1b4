// The catalogue rows without a server: column maps, catalogue booleans,
// fields and named binding through the scripted driver, the one splitter
// of listed names, and the builders of index columns, keys and foreign keys
// (with the one progress and cancel rule) over canned rows.

#include "DocTestKit.h"
#include "MVCContainer.h"
#include "PMCatalogQuery.h"
#include "PMCatalogRows.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReverseProgress.h"
#include "ScriptedSqlDriver.h"
#include "TestGrammarModel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A test model whose foreign-key reading the test calls, counting the
// plug-in's option calls.
class RowsModel : public TGModel
{
public:
    using TGModel::TGModel;
    using PMModel::doLoadForeignKeys;
    using PMModel::foreignKeysBySchema;
    // Raised once per doLoadReferencesOptions call; foreignKeys expects five, one for each column
    // pair of the keys it makes.
    int optionCalls = 0;
    // One line per call: the reference's name, the child's schema.table, then the parent's
    // schema.table.
    QStringList optionArguments;

protected:
    // Records the call and returns false; the keys' options in foreignKeys still come from the
    // rows.
    bool doLoadReferencesOptions(QTConnection *, PMReference *reference, QString &schema, QString &table,
                                 QString &schemaPK, QString &tablePK) override
    {
        ++optionCalls;
        optionArguments << QStringLiteral("%1 %2.%3 %4.%5").arg(reference->getName(), schema, table, schemaPK, tablePK);
        return false;
    }
};

// Stops when the given table is due (-1: never); records what it was told.
class ScriptedProgress : public PMReverseProgress
{
public:
    // With the default of -1 advance never stops, since the reader passes counts from 0 upward.
    explicit ScriptedProgress(int stopAt = -1) : stopAt(stopAt) {}
    void start(const QString &text, int count) override
    {
        label = text;
        total = count;
    }
    // Returns false only when done equals stopAt: with stopAt 2, advance(0) and advance(1) pass
    // and advance(2) stops, so two tables are read.
    bool advance(int done) override
    {
        steps << done;
        return done != stopAt;
    }
    void finish() override { finished = true; }

    int stopAt;
    QString label;
    int total = -1;
    QList<int> steps;
    bool finished = false;
};

// The name is set whole, schema part included (as in "s.t"); columns get no type, and an empty
// list gives a table without columns.
PMTableNormal *rowsTable(PMModel *model, const QString &name, const QStringList &columns)
{
    PMTableNormal *table = model->getNewTable(QPoint(0, 0));
    table->setName(name);
    for (const QString &c : columns)
        table->getNewColumn()->setName(c);
    return table;
}

// The parent splits at its first point: "shop.parent" gives schema "shop" and table "parent". A
// sequence of -1 stands for a row without one.
PMForeignKeyRow fkRow(const QString &name, const QString &column, const QString &parent, const QString &parentColumn,
                      int sequence = -1)
{
    PMForeignKeyRow row;
    row.name = name;
    row.column = column;
    row.parentSchema = parent.section(QLatin1Char('.'), 0, 0);
    row.parentTable = parent.section(QLatin1Char('.'), 1, 1);
    row.parentColumn = parentColumn;
    row.sequence = sequence;
    return row;
}

// A key as "kind name (child=parent/bound sides, ...)".
QString keyText(PMKey *key)
{
    QStringList pairs;
    for (MVCModel *m : key->getModels(QString(), QString(), QStringLiteral("PMRefExpression"), 0)) {
        auto *pair = static_cast<PMRefExpression *>(m);
        // Counts the sides with a bound column, 0 to 2: "x=a/2" is a pair bound on both sides.
        const int bound = (pair->getBoundColumn(0) ? 1 : 0) + (pair->getBoundColumn(1) ? 1 : 0);
        // Foreign keys show child=parent; other keys show only the child column.
        pairs << (key->getForeign() ? pair->getChildColumn() + QLatin1Char('=') + pair->getParentColumn()
                                    : pair->getChildColumn())
                     + QStringLiteral("/%1").arg(bound);
    }
    // The kind is tested in this order, so a key flagged both primary and unique reads as primary.
    const QString kind = key->getPrimary() ? QStringLiteral("primary")
                         : key->getUnique() ? QStringLiteral("unique")
                         : key->getForeign() ? QStringLiteral("foreign")
                                             : QStringLiteral("other");
    return QStringLiteral("%1 %2 (%3)").arg(kind, key->getName(), pairs.join(QStringLiteral(", ")));
}

// Each emitted signal's first two arguments joined by a blank, e.g. "INFO Processed 1 tables for
// references".
QStringList messages(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &call : spy)
        out << call.at(0).toString() + QLatin1Char(' ') + call.at(1).toString();
    return out;
}

} // namespace

class TestPMCatalogRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { swtest::isolateSettings(); }
    void columnMaps_data();
    void columnMaps();
    void flags_data();
    void flags();
    void fieldsAndNamedBinds();
    void answerShapes();
    void splitter_data();
    void splitter();
    void indexesAndKeys();
    void columnChecks();
    void foreignKeys();
    void foreignKeysCancelAndFailure_data();
    void foreignKeysCancelAndFailure();
    void foreignKeysBySchema_data();
    void foreignKeysBySchema();

private:
    // The parent container of the models each test function builds on its stack.
    MVCContainer workspace{nullptr};
};

// Each row gives a map text, the positions expected for schema and name, the highest position read
// and the words parsed as unknown.
void TestPMCatalogRows::columnMaps_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<int>("schema");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("unknown");
    QTest::newRow("none") << QString() << -1 << -1 << -1 << QStringList();
    QTest::newRow("two fields") << "schema=0 name=1" << 0 << 1 << 1 << QStringList();
    QTest::newRow("any order, runs of blanks") << "  name=7   schema=3 " << 3 << 7 << 7 << QStringList();
    // "bogus" is no field, "name" has no position and "schema=x" no number, so all three are
    // unknown; only parentTable=4 counts, making the last position 4.
    QTest::newRow("unknown word, no position") << "bogus=2 name schema=x parentTable=4" << -1 << -1 << 4
                                               << QStringList({"bogus", "name", "schema"});
}

void TestPMCatalogRows::columnMaps()
{
    QFETCH(QString, map);
    QFETCH(int, schema);
    QFETCH(int, name);
    QFETCH(int, last);
    QFETCH(QStringList, unknown);
    const QByteArray text = map.toLatin1();
    // A null map is passed as a null pointer rather than an empty string; text stays alive while
    // words points into it.
    const char *words = map.isNull() ? nullptr : text.constData();
    const PMCatalogColumns columns = PMCatalogColumns::parse(words);
    QCOMPARE(columns.at(PMCatalogField::Schema), schema);
    QCOMPARE(columns.at(PMCatalogField::Name), name);
    QCOMPARE(columns.last(), last);
    QCOMPARE(PMCatalogColumns::unknownWords(words), unknown);
    QCOMPARE(PMCatalogColumns::field(QStringLiteral("onDelete")), PMCatalogField::OnDelete);
    QCOMPARE(PMCatalogColumns::field(QStringLiteral("definition")), PMCatalogField::Definition);
}

void TestPMCatalogRows::flags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");
    // A value counts as true when it is a nonzero number (blanks around it allowed) or one of the
    // yes or true words; the empty string and other text are false.
    const std::pair<const char *, bool> cases[] = {{"1", true},   {"0", false},  {"t", true},   {"f", false},
                                                   {"TRUE", true}, {"false", false}, {"Yes", true}, {"y", true},
                                                   {"no", false}, {" 2 ", true},  {"-1", true},  {"", false},
                                                   {"abc", false}};
    for (const auto &[text, on] : cases)
        QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text) << on;
}

void TestPMCatalogRows::flags()
{
    QFETCH(QString, text);
    QFETCH(bool, on);
    QCOMPARE(PMCatalogQuery::flag(text), on);
}

// Fields come through the map: SQL NULL in a named column, a column the
// map does not name, a position past the row; the options of a foreign key
// tell "not read" from "read as NULL". Named values reach the driver in
// their places, a name used twice at both.
void TestPMCatalogRows::fieldsAndNamedBinds()
{
    swtest::SqlScript script;
    QSqlDatabase db = script.open(QStringLiteral("rows"));
    // Each entry holds the statement's name, its SQL and its map. In "keys", match reads column 1
    // as column does, and onUpdate=9 points past the four-column row, its "?" marking it as a
    // column the answer may lack.
    static const PMCatalogStatement statements[] = {
        {"keys", "SELECT a, b, c, d FROM k WHERE s = ?", "name=0 column=1 parentSchema=2 parentTable=3 match=1 onUpdate=9?"},
        {"named", "SELECT n FROM t WHERE owner = :owner AND name = :name OR creator = :owner", "name=0"},
    };
    // The answer's column b is SQL NULL, and the parent schema and table carry blanks around them.
    script.expect(QStringLiteral("SELECT a, b, c, d FROM k WHERE s = ?"), {QStringLiteral("s")},
                  {"a", "b", "c", "d"}, {{"fk", QVariant(), " shop ", " orders "}});
    // The named statement reaches the driver with ? placeholders and three values in order,
    // ":owner" bound at both of its places.
    script.expect(QStringLiteral("SELECT n FROM t WHERE owner = ? AND name = ? OR creator = ?"),
                  {QStringLiteral("me"), QStringLiteral("t1"), QStringLiteral("me")}, {"n"}, {{"x"}});
    PMCatalogQuery q(db);
    QVERIFY2(q.run(PMCatalogQuery::find(statements, "keys"), {QStringLiteral("s")}), qPrintable(q.message()));
    QVERIFY(q.next());
    QCOMPARE(q.field(PMCatalogField::Name), QStringLiteral("fk"));
    QVERIFY(q.field(PMCatalogField::Column).isNull());
    QVERIFY(q.field(PMCatalogField::OnUpdate).isNull());
    QVERIFY(!q.has(PMCatalogField::OnDelete));
    // Sequence is not in the map, so the default 7 comes back.
    QCOMPARE(q.number(PMCatalogField::Sequence, 7), 7);
    const PMForeignKeyRow row = PMForeignKeyRow::read(q);
    QCOMPARE(row.parentSchema, QStringLiteral("shop"));
    QCOMPARE(row.parentTable, QStringLiteral("orders"));
    QCOMPARE(row.sequence, -1);
    // Match and onUpdate, named by the map, are read as empty but not null even though one is NULL
    // and one lies past the row; onDelete, not named, stays null.
    QVERIFY(!row.match.isNull() && row.match.isEmpty());
    QVERIFY(!row.onUpdate.isNull() && row.onUpdate.isEmpty());
    QVERIFY(row.onDelete.isNull());

    const PMCatalogQuery::Named named{{QStringLiteral(":owner"), QStringLiteral("me")},
                                      {QStringLiteral(":name"), QStringLiteral("t1")}};
    QVERIFY2(q.runNamed(PMCatalogQuery::find(statements, "named"), named), qPrintable(q.message()));
    QVERIFY(q.next());
    QCOMPARE(q.field(PMCatalogField::Name), QStringLiteral("x"));
    SWTEST_SCRIPT_DONE(script);
}

// An answer short of a column the map reads fails the run, unless the map
// marks the column as one older servers lack; a row repeated in every column
// is read once, an expression's row (no column name) never counts as one.
void TestPMCatalogRows::answerShapes()
{
    swtest::SqlScript script;
    QSqlDatabase db = script.open(QStringLiteral("shapes"));
    // All three run the same SQL, which answers three columns a, b and c.
    static const PMCatalogStatement statements[] = {
        {"strict", "SELECT a, b, c FROM i", "name=0 method=3"},
        {"older", "SELECT a, b, c FROM i", "name=0 method=3?"},
        {"rows", "SELECT a, b, c FROM i", "index=0 name=1 column=2"},
    };
    const QStringList columns{"a", "b", "c"};
    script.expect(QStringLiteral("SELECT a, b, c FROM i"), {}, columns, {{"1", "i", "x"}});
    script.expect(QStringLiteral("SELECT a, b, c FROM i"), {}, columns, {{"1", "i", "x"}});
    // The third answer has five rows: two equal ones, two equal rows whose column is NULL, and a
    // row of another index.
    script.expect(QStringLiteral("SELECT a, b, c FROM i"), {}, columns,
                  {{"1", "i", "x"}, {"1", "i", "x"}, {"1", "i", QVariant()}, {"1", "i", QVariant()}, {"2", "i", "x"}});
    PMCatalogQuery q(db);
    // "strict" reads position 3, so it needs 4 columns; the 3-column answer fails with a Shape
    // failure.
    QVERIFY(!q.run(PMCatalogQuery::find(statements, "strict")));
    QCOMPARE(q.failure(), PMCatalogQuery::Shape);
    QCOMPARE(q.message(), QStringLiteral("The catalogue statement strict answered in the wrong shape: "
                                         "the answer has 3 columns where 4 are read"));
    // A failed run leaves no row to read.
    QVERIFY(!q.next());
    QVERIFY2(q.run(PMCatalogQuery::find(statements, "older")), qPrintable(q.message()));
    QVERIFY(q.next());
    // With "3?" the missing column reads as null instead of failing the run.
    QVERIFY(q.field(PMCatalogField::Method).isNull());
    QVERIFY2(q.run(PMCatalogQuery::find(statements, "rows")), qPrintable(q.message()));
    QStringList read;
    while (q.next())
        read << q.field(PMCatalogField::Index) + q.field(PMCatalogField::Column);
    // The repeated "1ix" row is dropped once; both NULL-column rows are kept, so repeatedRows
    // counts 1.
    QCOMPARE(read, QStringList({"1x", "1", "1", "2x"}));
    QCOMPARE(q.repeatedRows(), 1);
    SWTEST_SCRIPT_DONE(script);
}

void TestPMCatalogRows::splitter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("name");
    QTest::newRow("two parts") << "sales.orders" << true << "sales" << "orders";
    QTest::newRow("noted parts, a point in the name") << "sales.a.b" << true << "sales" << "a.b";
    // Empty parts are dropped, so "sales..orders" still splits into two.
    QTest::newRow("two points in a row") << "sales..orders" << true << "sales" << "orders";
    QTest::newRow("one part") << "orders" << false << "" << "";
    // An empty schema part is dropped, leaving one part, so the split fails.
    QTest::newRow("empty schema") << ".orders" << false << "" << "";
    QTest::newRow("three parts") << "x.sales.orders" << false << "" << "";
}

// Noted parts first, else the text split at its points with empty parts
// dropped: exactly two.
void TestPMCatalogRows::splitter()
{
    QFETCH(QString, text);
    QFETCH(bool, split);
    QFETCH(QString, schema);
    QFETCH(QString, name);
    TGModel model(&workspace);
    // A noted name with schema "sales" and name "a.b", so "sales.a.b" splits at the noted parts
    // and not at every point.
    model.addCatalogName({QString(), QStringLiteral("sales"), QStringLiteral("a.b")});
    QString s;
    QString n;
    QCOMPARE(model.getCatalogParts(text, &s, &n), split);
    // s and n are only compared when the split succeeds.
    if (split) {
        QCOMPARE(s, schema);
        QCOMPARE(n, name);
    }
}

// Index columns by id (a run of rows per index, an index of the name reused
// on request, an expression without a column); keys by name (a key made
// before is read into, without a second pair; a new key uses the index of
// its name).
void TestPMCatalogRows::indexesAndKeys()
{
    TGModel model(&workspace);
    PMTableNormal *table = rowsTable(&model, QStringLiteral("s.t"), {"a", "b", "c"});
    // The builder adds indexes to table from index-column rows.
    pmrows::IndexBuilder indexes(table);
    const auto index = [](const char *id, const char *name, bool unique, const char *column, const char *order = "") {
        PMIndexColumnRow row;
        row.index = QLatin1String(id);
        row.name = QLatin1String(name);
        row.unique = unique;
        row.column = QLatin1String(column);
        row.order = QLatin1String(order);
        return row;
    };
    // The first row of id "1" makes index t_pk with column a.
    QVERIFY(indexes.add(index("1", "t_pk", true, "a")).made);
    // Another row of the same id adds b with DESC to that index; nothing new is made.
    QVERIFY(!indexes.add(index("1", "t_pk", true, "b", "DESC")).made);
    // A row with an empty column still makes its index, with no column in it.
    QVERIFY(indexes.add(index("2", "t_expr", false, "")).made);
    QVERIFY(indexes.add(index("3", "t_c", false, "c")).made);
    // A later run of the first index's name is read into it.
    const pmrows::IndexBuilder::Added again = indexes.add(index("4", "t_pk", true, "c"), true);
    QVERIFY(!again.made);
    QCOMPARE(again.index, table->getIndexes().at(0));
    QStringList outline;
    for (PMIndex *i : table->getIndexes()) {
        QStringList columns;
        for (MVCModel *c : i->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
            auto *column = static_cast<PMIndexColumn *>(c);
            // trimmed() drops the trailing blank left when a column has no order.
            columns << (column->getName() + QLatin1Char(' ') + column->getOrder()).trimmed();
        }
        outline << QStringLiteral("%1%2 (%3)").arg(i->getName(), i->getUnique() ? QStringLiteral(" unique") : QString(),
                                                  columns.join(QStringLiteral(", ")));
    }
    QCOMPARE(outline, QStringList({"t_pk unique (a, b DESC, c)", "t_expr ()", "t_c (c)"}));

    PMKey *made = table->getNewKey();
    made->setName(QStringLiteral("t_u"));
    // A key made beforehand with a pair for b, to be read into by name.
    made->getNewRefExpression()->setChildColumn(QStringLiteral("b"));
    // Rows of key name, column and whether the key is primary; the row without a name makes no
    // key.
    pmrows::keys(table, {{"t_pk", "a", true}, {"t_pk", "b", true}, {"", "c", false}, {"t_u", "b", false},
                         {"t_u", "c", false}});
    QStringList keys;
    for (PMKey *k : table->getKeys()) {
        QString line = keyText(k);
        for (MVCModel *used : k->getUsesList())
            if (used->inherits("PMIndex"))
                line += QStringLiteral(" index=") + used->getName();
        keys << line;
    }
    // t_u keeps its earlier b pair (unbound, /0) and gains c once; t_pk is new, so it is primary
    // and uses the index of its name.
    QCOMPARE(keys, QStringList({"unique t_u (b/0, c/1)", "primary t_pk (a/1, b/1) index=t_pk"}));
}

// Checks onto their columns: one of two columns once (the first), the
// last of a column's kept, a column the table lacks passed over.
void TestPMCatalogRows::columnChecks()
{
    TGModel model(&workspace);
    PMTableNormal *table = rowsTable(&model, QStringLiteral("s.t"), {"a", "b", "c"});
    // Rows of check name, column and expression.
    pmrows::columnChecks(table, {{"ck_ab", "a", "a < b"}, {"ck_ab", "b", "a < b"}, {"ck_c1", "c", "c > 0"},
                                 {"ck_c2", "c", "c < 9"}, {"ck_x", "x", "x = 1"}});
    QStringList checks;
    for (PMColumn *c : table->getColumns())
        checks << c->getName() + QLatin1Char(' ') + c->getServerCheckName() + QLatin1Char(' ') + c->getServerCheck();
    // ck_ab lands on a only, so b keeps an empty name and check, giving "b  "; c keeps the later
    // ck_c2; column x is absent, so its row is passed over.
    QCOMPARE(checks, QStringList({"a ck_ab a < b", "b  ", "c ck_c2 c < 9"}));
}

// Rows into references, foreign keys and column pairs.
void TestPMCatalogRows::foreignKeys()
{
    RowsModel model(&workspace);
    PMTableNormal *orders = rowsTable(&model, QStringLiteral("shop.orders"), {"id", "cust_id", "x", "y"});
    PMTableNormal *parent = rowsTable(&model, QStringLiteral("shop.parent"), {"a", "b"});
    PMTableNormal *customer = rowsTable(&model, QStringLiteral("shop.customer"), {"id"});
    // The resolver below looks parents up here by qualified name; "shop.elsewhere" is missing, so
    // its row makes nothing.
    const QHash<QString, PMTableBase *> tables{{"shop.orders", orders}, {"shop.parent", parent}, {"shop.customer", customer}};
    // What a key holds unless told otherwise.
    PMKey *fresh = rowsTable(&model, QStringLiteral("scratch"), {})->getNewKey();
    // The defaults of a fresh key, for the options the rows leave unread or give as NONE.
    const QString match = fresh->getMatch();
    const QString update = fresh->getOnUpdate();
    QList<PMForeignKeyRow> rows;
    // Two columns of one key, in sequence order once sorted.
    rows << fkRow("two", "y", "shop.parent", "b", 2) << fkRow("two", "x", "shop.parent", "a", 1);
    // No name: the child's name part, its first column and "_fk".
    rows << fkRow("", "cust_id", "shop.customer", "id", 1);
    // A parent the model does not hold; rows without a column or at
    // sequence 0.
    rows << fkRow("gone", "x", "shop.elsewhere", "id") << fkRow("empty", "", "shop.parent", "a")
         << fkRow("zero", "x", "shop.parent", "a", 0);
    // Options read.
    PMForeignKeyRow options = fkRow("opts", "x", "shop.parent", "a");
    // "1" makes the key deferrable and "f" leaves it not deferred.
    options.deferrable = QStringLiteral("1");
    options.deferred = QStringLiteral("f");
    options.match = QStringLiteral("NONE");
    options.onUpdate = QStringLiteral("CASCADE");
    // A null onDelete means "not read", so the key keeps its default.
    options.onDelete = QString();
    rows << options;
    PMForeignKeyRow full = fkRow("full", "y", "shop.parent", "b");
    full.match = QStringLiteral("FULL");
    full.deferrable = QStringLiteral("0");
    rows << full;

    ScriptedProgress progress;
    model.setReverseProgress(&progress);
    QSignalSpy reverse(&model, &PMModel::signalMessageReverse);
    // The reader returns rows only for orders; parents are resolved through the tables hash.
    const PMForeignKeysEnd end = model.doLoadForeignKeys(
        nullptr, QStringLiteral("Loading"), {{orders, {QString(), QStringLiteral("shop"), QStringLiteral("orders")}}},
        [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *out) {
            *out = child.table == orders ? rows : QList<PMForeignKeyRow>();
            return true;
        },
        [&](const QString &name) { return tables.value(name); });
    QCOMPARE(end, PMForeignKeysEnd::Done);
    QCOMPARE(progress.label, QStringLiteral("Loading"));
    QCOMPARE(progress.total, 1);
    // One table gives a total of 1 and a single advance(0) before it is read.
    QCOMPARE(progress.steps, QList<int>({0}));
    QVERIFY(progress.finished);
    QCOMPARE(messages(reverse), QStringList({"INFO Processed 1 tables for references"}));

    QStringList keys;
    for (PMKey *k : orders->getKeys()) {
        QString line = keyText(k);
        if (k->getDeferrable())
            line += QStringLiteral(" deferrable");
        if (k->getDeferred())
            line += QStringLiteral(" deferred");
        line += QStringLiteral(" match=%1 update=%2").arg(k->getMatch(), k->getOnUpdate());
        keys << line;
    }
    // Keys in order: "two" with its pairs sorted by sequence, the unnamed one named
    // orders_cust_id_fk, "opts", then "full"; "gone", "empty" and "zero" make none.
    QCOMPARE(keys, QStringList({"foreign two (x=a/2, y=b/2) match=" + match + " update=" + update,
                                "foreign orders_cust_id_fk (cust_id=id/2) match=" + match + " update=" + update,
                                "foreign opts (x=a/2) deferrable match=" + match + " update=CASCADE",
                                "foreign full (y=b/2) match=FULL update=" + update}));
    const auto references = model.getModels(QString(), QString(), QStringLiteral("PMReference"), -1);
    // One reference per key made: four.
    QCOMPARE(references.size(), size_t(4));
    // The plug-in's options: once per column pair, with the child's and the
    // parent's parts.
    QCOMPARE(model.optionCalls, 5);
    QCOMPARE(model.optionArguments.at(0), QStringLiteral("two shop.orders shop.parent"));
}

void TestPMCatalogRows::foreignKeysCancelAndFailure_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("general");
    QTest::addColumn<QStringList>("reverse");
    const QString halted = QStringLiteral("Reverse engineer halted before complete");
    // Stopping at count 2 means two tables read, and the general messages report 2 of 5.
    QTest::newRow("cancelled while the third of five is due")
        << 2 << -1 << 2 << int(PMForeignKeysEnd::Cancelled)
        << QStringList({"WARNING " + halted, "INFO Processed 2 of 5 tables for references"})
        << QStringList({"WARNING " + halted});
    QTest::newRow("cancelled before the first") << 0 << -1 << 0 << int(PMForeignKeysEnd::Cancelled)
                                                << QStringList({"WARNING " + halted, "INFO Processed 0 of 5 tables for references"})
                                                << QStringList({"WARNING " + halted});
    // failAt 1 fails the second read; reads is already 2 by then, and no message is sent.
    QTest::newRow("a failed read ends the reading") << -1 << 1 << 2 << int(PMForeignKeysEnd::Failed) << QStringList()
                                                    << QStringList();
    QTest::newRow("all read") << -1 << -1 << 5 << int(PMForeignKeysEnd::Done) << QStringList()
                              << QStringList({"INFO Processed 5 tables for references"});
}

// One rule for every reader: one step per table before it is read; a
// cancel ends with the halt lines and the count of tables finished, a
// failure silently; the references made before stay.
void TestPMCatalogRows::foreignKeysCancelAndFailure()
{
    QFETCH(int, stopAt);
    QFETCH(int, failAt);
    QFETCH(int, read);
    QFETCH(int, end);
    QFETCH(QStringList, general);
    QFETCH(QStringList, reverse);
    RowsModel model(&workspace);
    PMTableNormal *parent = rowsTable(&model, QStringLiteral("s.p"), {"id"});
    QList<PMForeignKeyTable> tables;
    for (int i = 0; i < 5; ++i)
        tables.append({rowsTable(&model, QStringLiteral("s.c%1").arg(i), {"up"}),
                       {QString(), QStringLiteral("s"), QStringLiteral("c%1").arg(i)}});
    ScriptedProgress progress(stopAt);
    model.setReverseProgress(&progress);
    QSignalSpy generalSpy(&model, &PMModel::signalMessageGeneral);
    QSignalSpy reverseSpy(&model, &PMModel::signalMessageReverse);
    int reads = 0;
    const PMForeignKeysEnd result = model.doLoadForeignKeys(
        nullptr, QStringLiteral("Loading"), tables,
        [&](const PMForeignKeyTable &, QList<PMForeignKeyRow> *rows) {
            // The post-increment compares the count before this call, so failAt 1 fails the second
            // call while reads still becomes 2.
            if (reads++ == failAt)
                return false;
            // reads is already incremented, so the first key is named fk1.
            rows->append(fkRow(QStringLiteral("fk%1").arg(reads), "up", "s.p", "id"));
            return true;
        },
        [&](const QString &name) -> PMTableBase * { return name == QLatin1String("s.p") ? parent : nullptr; });
    QCOMPARE(int(result), end);
    QCOMPARE(reads, read);
    QVERIFY(progress.finished);
    QCOMPARE(messages(generalSpy), general);
    QCOMPARE(messages(reverseSpy), reverse);
    // After a failure the failAt tables read before it keep their references; otherwise there is
    // one per table read, and none when cancelled at 0.
    const int kept = failAt >= 0 ? failAt : read;
    QCOMPARE(model.getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(), size_t(kept));
}

void TestPMCatalogRows::foreignKeysBySchema_data()
{
    // The listed tables of "big" also include one without a foreign key, so the rows give 16 and
    // 15 in all.
    QTest::addColumn<int>("bigTables"); // listed tables of schema "big" with a foreign key
    QTest::addColumn<bool>("schemaFails");
    QTest::addColumn<bool>("wholeSchema");
    // With 16 listed tables of "big" the schema is read whole; with 15 each table is read alone.
    QTest::newRow("16 listed tables: the schema read whole") << 15 << false << true;
    QTest::newRow("15 listed tables: each read alone") << 14 << false << false;
    QTest::newRow("the schema's failure ends the reading") << 15 << true << true;
}

// The schema's statement runs once, at its first table; each table gets
// its own rows (none for a table the schema's rows lack, none of another
// schema's table of the same name); the other schemas' tables are read on
// their own; the references are those of reading table by table.
void TestPMCatalogRows::foreignKeysBySchema()
{
    QFETCH(int, bigTables);
    QFETCH(bool, schemaFails);
    QFETCH(bool, wholeSchema);
    RowsModel model(&workspace);
    PMTableNormal *parent = rowsTable(&model, QStringLiteral("big.p"), {"id"});
    QList<PMForeignKeyTable> tables;
    const auto list = [&](const QString &schema, const QString &name) {
        tables.append({rowsTable(&model, schema + QLatin1Char('.') + name, {"up"}), {QString(), schema, name}});
    };
    for (int i = 0; i < bigTables; ++i)
        list(QStringLiteral("big"), QStringLiteral("c%1").arg(i));
    list(QStringLiteral("big"), QStringLiteral("bare")); // no foreign key
    list(QStringLiteral("small"), QStringLiteral("c0"));
    list(QStringLiteral("small"), QStringLiteral("c1"));
    ScriptedProgress progress;
    model.setReverseProgress(&progress);
    QStringList calls;
    // The schema's rows are keyed by bare table name, so "c0" of "small" must not receive the row
    // of big.c0.
    const auto readSchema = [&](const QString &schema, QHash<QString, QList<PMForeignKeyRow>> *rows) {
        calls << QStringLiteral("schema ") + schema;
        if (schemaFails)
            return false;
        for (int i = 0; i < bigTables; ++i)
            (*rows)[QStringLiteral("c%1").arg(i)].append(fkRow(QStringLiteral("fk_big_c%1").arg(i), "up", "big.p", "id"));
        return true;
    };
    const auto readTable = [&](const PMForeignKeyTable &table, QList<PMForeignKeyRow> *rows) {
        calls << QStringLiteral("table ") + table.name.qualified();
        // "bare" gets no row, as in the schema's rows.
        if (table.name.name != QLatin1String("bare"))
            rows->append(fkRow(QStringLiteral("fk_%1_%2").arg(table.name.schema, table.name.name), "up", "big.p", "id"));
        return true;
    };
    const PMForeignKeysEnd end = model.doLoadForeignKeys(
        nullptr, QStringLiteral("Loading"), tables, RowsModel::foreignKeysBySchema(tables, readSchema, readTable),
        [&](const QString &name) -> PMTableBase * { return name == QLatin1String("big.p") ? parent : nullptr; });
    QCOMPARE(end, schemaFails ? PMForeignKeysEnd::Failed : PMForeignKeysEnd::Done);

    QStringList expected;
    if (wholeSchema)
        expected << QStringLiteral("schema big");
    else
        for (const PMForeignKeyTable &table : std::as_const(tables))
            if (table.name.schema == QLatin1String("big"))
                expected << QStringLiteral("table ") + table.name.qualified();
    // A failing schema read ends the reading, so the small tables are never read.
    if (!schemaFails)
        expected << QStringLiteral("table small.c0") << QStringLiteral("table small.c1");
    QCOMPARE(calls, expected);
    // One reference per table of "big" with a foreign key plus the two of "small"; none after a
    // failure.
    QCOMPARE(model.getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(),
             size_t(schemaFails ? 0 : bigTables + 2));
    if (schemaFails)
        return;
    for (const PMForeignKeyTable &table : std::as_const(tables)) {
        QStringList keys;
        for (PMKey *k : table.table->getKeys())
            keys << k->getName();
        // The schema's names match those of the per-table reader, so whole-schema and per-table
        // reading give the same keys.
        const QStringList own = table.name.name == QLatin1String("bare")
                                    ? QStringList()
                                    : QStringList(QStringLiteral("fk_%1_%2").arg(table.name.schema, table.name.name));
        QCOMPARE(keys, own);
    }
}

int main(int argc, char **argv)
{
    // Set before QApplication is created, so the tests run on the offscreen platform without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestPMCatalogRows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pmcatalogrows.moc"
