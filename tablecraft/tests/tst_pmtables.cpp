// Tables, columns, domains, keys and indexes of a physical model through the
// test plug-in: the data type with arguments, renaming, key flags, generic
// key texts, the model file round trip, paste, damaged elements, painting
// and sizing, and the key and index rules.
#include "DText.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PLWProperty.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "DocTestKit.h"
#include "MVCControllerListView.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using pmtest::addColumn;
using pmtest::addKey;
using pmtest::addTable;
using pmtest::bandHasInk;
using pmtest::copySelection;
using pmtest::drawReference;
using pmtest::fixedFont;
using pmtest::objectsOf;
using pmtest::paste;
using pmtest::tablesOf;
using pmtest::testFactory;

namespace {

// Tests read this count before and after an action and compare the two, so what matters is the
// difference, not the total the logger has gathered.
unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

// Returns the file's bytes, or an empty array when it cannot be opened. A failed write then shows
// up as a byte mismatch in the comparison, not as an error here.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The length goes in before the data type because a type setter reads the stored arguments; a
// length set after the type has no effect until the type is set again.
PMDomain *addDomain(PMModel *m, const QString &name, const QString &type, const QString &length = QString())
{
    PMDomain *d = m->getNewDomain();
    d->setName(name);
    d->setLength(length);
    d->setDataType(type);
    return d;
}

// The default name is taken before any column is added. Naming each index column binds it to the
// table column of that name, and a name with no such column logs a warning.
PMIndex *addIndex(PMTableBase *table, const QStringList &columns)
{
    PMIndex *index = table->getNewIndex();
    index->setName(index->getDefaultName());
    for (const QString &c : columns)
        index->getNewIndexColumn()->setName(c);
    return index;
}

} // namespace

// Each slot builds its own model through newModel() and keeps it in a unique_ptr, so no slot sees
// objects or flags left by another.
class TestPMTables : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void dataTypeWithArgs_data();
    void dataTypeWithArgs();
    void displayAndKeyTexts();
    void renameInChecks_data();
    void renameInChecks();
    void renameFollowsIntoKeysAndIndexes();
    void keyFlagsInStep();
    void keyTexts_data();
    void keyTexts();
    void keyGoesWithItsIndex();
    void lookUpsAndProxyUses();
    void defaultIndexNames();
    void roundTripByteForByte();
    void loadKeepsStoredTypes();
    void pasteIntoAnotherModel();
    void pasteDropsWrongClass();
    void hostileElements_data();
    void hostileElements();
    void postLoadTwiceBindsOnce();
    void columnWidthsAndSizing();
    void painting();
    void markBandRepainted();
    void propertySheet();
    void keyAndIndexRules();
    void keyIndexForNewKeys_data();
    void keyIndexForNewKeys();
    void pairColumnsCarryFlagAndLinks();
    void removeIndexTakesItsKeys();
    void keyTypeAndName();
};

// Each row gives the text typed as the type, the length, first precision and scale set beforehand,
// and the domains made first. It then gives the expected text with arguments, the stored type, and
// five values read back after the call.
void TestPMTables::dataTypeWithArgs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("precision1");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QStringList>("domains");
    QTest::addColumn<QString>("withArgs");
    QTest::addColumn<QString>("storedType");
    // length, first precision, scale, array size, domain after the call
    QTest::addColumn<QStringList>("after");

    // Shared empty list for the rows that need no domains in the model.
    const QStringList none;
    // A known type with a length fills its placeholder: VARCHAR with length 20 reads back as
    // VARCHAR(20), and the stored type stays the bare name.
    QTest::newRow("length") << "VARCHAR" << "20" << "" << "" << none << "VARCHAR(20)" << "VARCHAR" << QStringList{"20", "", "", "", ""};
    QTest::newRow("no length") << "VARCHAR" << "" << "" << "" << none << "VARCHAR" << "VARCHAR" << QStringList{"", "", "", "", ""};
    QTest::newRow("two args") << "DECIMAL" << "10" << "" << "2" << none << "DECIMAL(10,2)" << "DECIMAL" << QStringList{"10", "", "2", "", ""};
    QTest::newRow("first only") << "DECIMAL" << "10" << "" << "" << none << "DECIMAL(10)" << "DECIMAL" << QStringList{"10", "", "", "", ""};
    // A missing first argument before a given second one is written as 0: DECIMAL with only scale
    // 2 gives DECIMAL(0,2), while the length read back stays empty.
    QTest::newRow("second only") << "DECIMAL" << "" << "" << "2" << none << "DECIMAL(0,2)" << "DECIMAL" << QStringList{"", "", "2", "", ""};
    // The precision fills the group inside the syntax, and the words after the group are kept:
    // timestamp with precision 6 gives "timestamp(6) with time zone".
    QTest::newRow("text after group") << "timestamp" << "" << "6" << "" << none << "timestamp(6) with time zone" << "timestamp" << QStringList{"", "6", "", "", ""};
    // With no value for it, the group is dropped together with its parentheses, so the rest of the
    // syntax still reads as plain words.
    QTest::newRow("empty group dropped") << "timestamp" << "" << "" << "" << none << "timestamp with time zone" << "timestamp" << QStringList{"", "", "", "", ""};
    // The argument lands in a group in the middle of the syntax, with words on both sides of it.
    QTest::newRow("two groups") << "INTERVAL" << "" << "2" << "" << none << "INTERVAL HOUR(2) TO SECOND" << "INTERVAL" << QStringList{"", "2", "", "", ""};
    // The type is stored as typed, but the text with arguments is the grammar's name for it.
    // Matching the synonym ignores case.
    QTest::newRow("synonym any case") << "double precision" << "" << "" << "" << none << "DOUBLE" << "double precision" << QStringList{"", "", "", "", ""};
    // Arguments typed into a type the grammar has under its bare name go to
    // the syntax's placeholders.
    QTest::newRow("paren form") << "VARCHAR(20)" << "" << "" << "" << none << "VARCHAR(20)" << "VARCHAR" << QStringList{"20", "", "", "", ""};
    // Numbers typed in parentheses go to the placeholders in order: 12 goes to the length and 4 to
    // the scale, precision stays empty, and the stored type loses the parentheses.
    QTest::newRow("paren two numbers") << "DECIMAL(12,4)" << "" << "" << "" << none << "DECIMAL(12,4)" << "DECIMAL" << QStringList{"12", "", "4", "", ""};
    // For this type the number in parentheses fills the first precision, not the length, because
    // its syntax has that placeholder.
    QTest::newRow("paren, precision type") << "timestamp(3)" << "" << "" << "" << none << "timestamp(3) with time zone" << "timestamp" << QStringList{"", "3", "", "", ""};
    // The bracketed size goes to the fourth value read back, the vector. It does not show in the
    // text with arguments, which keeps only the parenthesised part.
    QTest::newRow("array form") << "VARCHAR(20)[5]" << "" << "" << "" << none << "VARCHAR(20)" << "VARCHAR" << QStringList{"20", "", "", "5", ""};
    // A bare type with brackets keeps its name as the stored type and only moves the 3 into the
    // vector.
    QTest::newRow("array, no args") << "INTEGER[3]" << "" << "" << "" << none << "INTEGER" << "INTEGER" << QStringList{"", "", "", "3", ""};
    // A type the grammar lacks keeps its arguments as written.
    QTest::newRow("unknown base") << "TEXT(5)" << "" << "" << "" << none << "TEXT(5)" << "TEXT" << QStringList{"", "5", "", "", ""};
    // A type the grammar lacks names a domain: an exact name, or the only
    // domain whose name holds the text.
    QTest::newRow("only containing domain") << "ADDR" << "" << "" << "" << QStringList{"ADDRESS", "NAME"} << "" << "" << QStringList{"", "", "", "", "ADDRESS"};
    // The lower-case text still finds ADDRESS2, so domain names are matched without regard to
    // case. Once a domain is taken, both the stored type and the text with arguments are empty.
    QTest::newRow("exact domain wins") << "address2" << "" << "" << "" << QStringList{"ADDRESS", "ADDRESS2"} << "" << "" << QStringList{"", "", "", "", "ADDRESS2"};
    // ADDR is held by both domain names, so no domain is taken. The text is kept as the stored
    // type, and there is no text with arguments.
    QTest::newRow("ambiguous domains") << "ADDR" << "" << "" << "" << QStringList{"ADDRESS", "ADDRESS2"} << "" << "ADDR" << QStringList{"", "", "", "", ""};
    // No grammar type and no domain: the same outcome as the ambiguous case, the typed text stored
    // as it stands.
    QTest::newRow("nothing matches") << "XYZ" << "" << "" << "" << QStringList{"ADDRESS"} << "" << "XYZ" << QStringList{"", "", "", "", ""};
}

// Runs one row: it sets the arguments first, then the type, and reads back the text, the stored
// type and the five values.
void TestPMTables::dataTypeWithArgs()
{
    QFETCH(QString, type);
    QFETCH(QString, length);
    QFETCH(QString, precision1);
    QFETCH(QString, scale);
    QFETCH(QStringList, domains);
    QFETCH(QString, withArgs);
    QFETCH(QString, storedType);
    QFETCH(QStringList, after);
    std::unique_ptr<PMModel> m(newModel());
    // Every domain is VARCHAR(40), so a column that took a domain still shows an empty type of its
    // own and is told apart by the domain name.
    for (const QString &d : domains)
        addDomain(m.get(), d, QStringLiteral("VARCHAR"), QStringLiteral("40"));
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {});
    PMColumn *c = t->getNewColumn();
    c->setName(QStringLiteral("c"));
    c->setLength(length);
    c->setPrecision1(precision1);
    c->setScale(scale);
    // The type is set last, because this call is where the typed text is split and the arguments
    // are taken into the syntax.
    c->setDataType(type);
    QCOMPARE(c->getDataTypeWithArgs(), withArgs);
    QCOMPARE(c->getDataType(), storedType);
    // The five values are read in the same order as the row's list: length, precision1, scale,
    // vector and the domain's name.
    QCOMPARE((QStringList{c->getLength(), c->getPrecision1(), c->getScale(), c->getVector(),
                          c->getDomain() ? c->getDomain()->getName() : QString()}),
             after);
    // Binding to a domain is recorded on both sides. The domain's used-by list holds exactly this
    // one column, not duplicates.
    if (c->getDomain())
        QVERIFY(c->getDomain()->getUsedByList() == std::list<MVCModel *>{c});

    // The arguments take effect only when the type is set again.
    PMDomain *d = addDomain(m.get(), QStringLiteral("D"), QStringLiteral("VARCHAR"), QStringLiteral("8"));
    // A fresh domain made with length 8 gives VARCHAR(8). Setting the length to 9 afterwards
    // leaves the text at VARCHAR(8), and an unknown type empties it.
    QCOMPARE(d->getDataTypeWithArgs(), QStringLiteral("VARCHAR(8)"));
    d->setLength(QStringLiteral("9"));
    QCOMPARE(d->getDataTypeWithArgs(), QStringLiteral("VARCHAR(8)"));
    d->setDataType(QStringLiteral("NOPE"));
    QVERIFY(d->getDataTypeWithArgs().isEmpty());
}

// Checks how a column's type is shown under the model's display flags, then the key flags,
// indicators and icons for each key combination, and which fields count toward column equality.
void TestPMTables::displayAndKeyTexts()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {});
    PMColumn *c = addColumn(t, QStringLiteral("qty"), QStringLiteral("DECIMAL"), QStringLiteral("10"));
    c->setDefault(QStringLiteral("0"));
    c->setMandatory(true);
    struct Case {
        int flags;
        const char *text;
    };
    // Each case sets a flag combination and the exact text expected. For example, flags 1 with 4
    // give DECIMAL(10) while flags 1 alone give DECIMAL, and 8+16+4 give an empty text.
    for (const Case &k : {Case{1 + 8 + 16, "DECIMAL DEFAULT 0 NOT NULL"}, Case{8 + 16 + 4, ""}, Case{1 + 4, "DECIMAL(10)"}, Case{1, "DECIMAL"}}) {
        // All flag bits are cleared first so one case's bits cannot carry into the next.
        m->doClearDisplayFlag(0xff);
        m->setDisplayFlag(k.flags);
        QCOMPARE(c->getDataTypeToDisplay(), QLatin1String(k.text));
    }
    PMDomain *d = addDomain(m.get(), QStringLiteral("MONEY"), QStringLiteral("DECIMAL"), QStringLiteral("12"));
    // With a domain set, the shown arguments come from the domain: DECIMAL(12), not the column's
    // own length 10.
    c->setDomain(d);
    m->doClearDisplayFlag(0xff);
    m->setDisplayFlag(1 + 4);
    QCOMPARE(c->getDataTypeToDisplay(), QStringLiteral("DECIMAL(12)"));
    // Adding bit 2 on top of 1+4 makes the column show the domain's name in place of its type.
    m->setDisplayFlag(2);
    QCOMPARE(c->getDataTypeToDisplay(), QStringLiteral("MONEY"));
    // A second domain replaces the first on both sides.
    PMDomain *e = addDomain(m.get(), QStringLiteral("E"), QStringLiteral("INTEGER"));
    // Moving to another domain unbinds the old one. MONEY's used-by list empties, and the column
    // keeps exactly one domain use.
    c->setDomain(e);
    QVERIFY(d->getUsedByList().empty() && c->getUses(QString(), QString(), QStringLiteral("PMDomain"), 0).size() == 1);
    // Deleting the domain clears the column's pointer to it, so later reads see no domain instead
    // of a freed object.
    delete e;
    QVERIFY(!c->getDomain());

    struct Keys {
        bool pk, uk, fk;
        const char *id, *indicator, *icon;
    };
    // getID joins the set flags with commas in the order pk, uk, fk. The indicator wraps that list
    // as " <...>", except that uk alone shows none. The icon is chosen per combination.
    for (const Keys &k : {Keys{true, false, false, "pk", " <pk>", "primaryKeyIcon"}, Keys{true, true, false, "pk,uk", " <pk,uk>", "primaryUniqueKeyIcon"},
                          Keys{false, true, false, "uk", "", "uniqueKeyIcon"}, Keys{false, true, true, "uk,fk", " <uk,fk>", "uniqueForeignKeyIcon"},
                          Keys{true, true, true, "pk,uk,fk", " <pk,uk,fk>", "primaryForeignKeyIcon"}, Keys{false, false, false, "", "", "columnIcon"}}) {
        c->setPrimaryKey(k.pk);
        c->setUniqueKey(k.uk);
        c->setForeignKey(k.fk);
        QCOMPARE(c->getID(), QLatin1String(k.id));
        QCOMPARE(c->getKeyIndicator(), QLatin1String(k.indicator));
        // The item text is the name, a space, then the indicator, so a column with a key shows two
        // spaces ("qty  <pk>") and one without ends in a space.
        QCOMPARE(c->getListViewItemText(), QStringLiteral("qty ") + QLatin1String(k.indicator));
        // Icons are compared as images because the column's pixmap and the cached one are separate
        // objects with the same picture.
        QCOMPARE(c->getIcon().toImage(), MVCModel::getPixmapFromCache(QLatin1String(k.icon))->toImage());
        QVERIFY(!c->getIcon().isNull());
    }
    // Only type and arguments make columns equal.
    PMColumn *other = addColumn(t, QStringLiteral("other"), QStringLiteral("DECIMAL"), QStringLiteral("10"));
    // The two columns differ in name, default, mandatory and key flags, yet compare equal. A
    // different scale alone makes them unequal.
    QVERIFY(*other == *c);
    other->setScale(QStringLiteral("2"));
    QVERIFY(*other != *c);
}

// Each row renames a column from one name to another and gives a check text with the result
// expected after the rename.
void TestPMTables::renameInChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    // Matching ignores case, and '_' counts as a word boundary: both "id" and "ID" in "ID_OLD" are
    // replaced, giving "KEY > 0 AND KEY_OLD IS NULL".
    QTest::newRow("any case, '_' bounds") << "ID" << "KEY" << "id > 0 AND ID_OLD IS NULL" << "KEY > 0 AND KEY_OLD IS NULL";
    // The replacement is written as given: lower-case "a" becomes "B". A1 stays, because a digit
    // next to the name joins it to the word.
    QTest::newRow("inside words kept") << "A" << "B" << "max(A) AND a < 3 OR A1 = 2" << "max(B) AND B < 3 OR A1 = 2";
    // Only the standalone "col" changes. Both "col2" and "2col" are kept, so a digit on either
    // side blocks a match.
    QTest::newRow("digit is no bound") << "col" << "c" << "col2 + col + 2col" << "col2 + c + 2col";
    // A name filling the whole text is matched at both the start and the end, and a longer
    // replacement is fine.
    QTest::newRow("start and end") << "x" << "yy" << "x" << "yy";
    // Double quotes bound the name, so a quoted column is renamed inside its quotes.
    QTest::newRow("quoted") << "qty" << "amount" << "\"qty\" >= 0" << "\"amount\" >= 0";
    // "id" inside "valid" and at the start of "idx" is not replaced, since letters are no
    // boundary.
    QTest::newRow("letters around") << "id" << "k" << "valid AND idx" << "valid AND idx";
}

// Both the server and the client check are rewritten. A rename to the same name changes nothing
// and leaves the model unmodified.
void TestPMTables::renameInChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    std::unique_ptr<PMModel> m(newModel());
    PMColumn *c = addColumn(addTable(m.get(), QStringLiteral("T"), {}), from, QStringLiteral("INTEGER"));
    c->setServerCheck(check);
    c->setClientCheck(check);
    // The flag is cleared here so the next two steps can show which of the renames marks the model
    // as modified.
    m->setModified(false);
    // Setting the name the column already has is a no-op: no check is rewritten, and the model
    // stays unmodified.
    c->setName(from);
    QVERIFY(!m->getModified());
    // A real rename rewrites both checks and marks the model as modified.
    c->setName(to);
    QCOMPARE(c->getServerCheck(), expected);
    QCOMPARE(c->getClientCheck(), expected);
    QVERIFY(m->getModified());
}

// Renaming a table column reaches the key's column list, the index's column list, the key pair's
// own name and the key's SQL text.
void TestPMTables::renameFollowsIntoKeysAndIndexes()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("ORDERS"), {QStringLiteral("id"), QStringLiteral("line")});
    PMKey *pk = addKey(t, QStringLiteral("orders_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id"), QStringLiteral("line")});
    PMIndex *index = addIndex(t, {QStringLiteral("line")});
    t->getColumn(QStringLiteral("line"))->setName(QStringLiteral("pos"));
    QCOMPARE(pk->getColumnNames(), (QStringList{QStringLiteral("id"), QStringLiteral("pos")}));
    QCOMPARE(index->getColumnNames(), QStringList{QStringLiteral("pos")});
    // The last pair of the key is the one for "line". A pair is named "child -> parent", and a
    // primary key has no parent, so it reads "pos -> ".
    const MVCModel *pair = pk->getRefExpressionColumns().back();
    QCOMPARE(pair->getName(), QStringLiteral("pos -> "));
    QVERIFY(pk->getSQLCreate(false).contains("PRIMARY KEY ( id,pos )"));
}

// Checks that key types and column key flags stay in step in both directions, and that a column
// shared by several keys keeps a flag while any of them still gives it.
void TestPMTables::keyFlagsInStep()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    PMColumn *a = t->getColumn(QStringLiteral("a"));
    PMColumn *b = t->getColumn(QStringLiteral("b"));
    PMColumn *c = t->getColumn(QStringLiteral("c"));
    // Reads the comma list of the column's key flags, e.g. "uk,fk", or an empty string for none.
    auto flags = [](PMColumn *col) { return col->getID(); };

    // Key to columns: the type reaches every column of the key.
    PMKey *k1 = addKey(t, QStringLiteral("k1"), PMTableBase::KeyPrimary, {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(flags(a), QStringLiteral("pk"));
    QCOMPARE(flags(b), QStringLiteral("pk"));
    QCOMPARE(flags(c), QString());
    // A key mask lists the columns carrying that flag in table order, so c, which is in no key, is
    // left out.
    QCOMPARE(t->getColumnNames(PMTableBase::KeyPrimary), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Changing the key to type 2 leaves it unique and not primary, and every column of the key
    // follows from pk to uk.
    k1->changeKeyType(2);
    QVERIFY(!k1->getPrimary() && k1->getUnique());
    QCOMPARE(flags(a), QStringLiteral("uk"));

    // A column two unique keys share keeps its flag while one of them holds it.
    PMKey *k2 = addKey(t, QStringLiteral("k2"), PMTableBase::KeyUnique, {QStringLiteral("b"), QStringLiteral("c")});
    // Removes k1's last pair, the one for b. b still shows uk because k2 also gives it that flag.
    k1->removeColumn(static_cast<PMRefExpression *>(k1->getRefExpressionColumns().back()));
    QCOMPARE(k1->getColumnNames(), QStringList{QStringLiteral("a")});
    QCOMPARE(flags(b), QStringLiteral("uk"));
    // Type 0 gives k2 no type. b and c lose uk, since k1 no longer holds b, while a keeps uk from
    // k1.
    k2->changeKeyType(0);
    QCOMPARE(flags(b), QString());
    QCOMPARE(flags(c), QString());
    QCOMPARE(flags(a), QStringLiteral("uk"));

    // Column to key: a column joining a key takes its flag; a foreign key
    // without a line refers to another table.
    k2->changeKeyType(3);
    QVERIFY(k2->getForeign());
    QCOMPARE(flags(b), QStringLiteral("fk"));
    QVERIFY(b->getForeignKeyRemote());
    // Adding a column to a foreign key by name gives it the fk flag on top of the uk it already
    // has from k1.
    k2->addColumn(QStringLiteral("a"));
    QCOMPARE(flags(a), QStringLiteral("uk,fk"));
    // a (uk,fk), b (fk) and c (fk) each match the combined mask. Each column is counted once, even
    // when it carries both flags.
    QCOMPARE(t->getColumnNames(PMTableBase::KeyUnique | PMTableBase::KeyForeign).size(), 3);
    QVERIFY(t->getColumnNames(8).isEmpty());
    // getKey finds the key by type mask. k2 is the only foreign key, so it is returned.
    QCOMPARE(t->getKey(PMTableBase::KeyForeign), k2);
    QVERIFY(!t->getKey(3));

    // Deleting a key clears what only it held.
    delete k2;
    QCOMPARE(flags(a), QStringLiteral("uk"));
    QCOMPARE(flags(b), QString());
    // With its last key gone, a has no flags left.
    delete k1;
    QCOMPARE(flags(a), QString());
}

// Each row gives the table and key names, the key type, the pair columns, and the exact create and
// drop texts. The create text ends its first line with a space before the newline.
void TestPMTables::keyTexts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("drop");
    // Columns are joined with commas and no spaces, inside "( " and " )".
    QTest::newRow("primary") << "orders" << "orders_pk" << 1 << QStringList{"id", "line"}
                             << "ALTER TABLE orders ADD CONSTRAINT orders_pk \nPRIMARY KEY ( id,line )\n"
                             << "ALTER TABLE orders DROP CONSTRAINT orders_pk\n";
    // A key with no pairs still yields a create text, with nothing between the parentheses: "(
    // )".
    QTest::newRow("no pairs") << "t" << "k" << 1 << QStringList{} << "ALTER TABLE t ADD CONSTRAINT k \nPRIMARY KEY (  )\n"
                              << "ALTER TABLE t DROP CONSTRAINT k\n";
    // An empty column name keeps its slot, giving "a,,b", so the positions of the pairs are
    // preserved.
    QTest::newRow("unique") << "t" << "t_uk" << 2 << QStringList{"a", "", "b"} << "ALTER TABLE t ADD CONSTRAINT t_uk \nUNIQUE ( a,,b )\n"
                            << "ALTER TABLE t DROP CONSTRAINT t_uk\n";
    // A name with a schema part keeps its dot and is not quoted.
    QTest::newRow("schema kept") << "sales.orders" << "pk" << 1 << QStringList{"id"}
                                 << "ALTER TABLE sales.orders ADD CONSTRAINT pk \nPRIMARY KEY ( id )\n"
                                 << "ALTER TABLE sales.orders DROP CONSTRAINT pk\n";
    // Names that are no plain identifiers are quoted and cannot end the statement.
    QTest::newRow("hostile names") << "my table" << "k\"; DROP TABLE x; --" << 1 << QStringList{"a b"}
                                   << "ALTER TABLE \"my table\" ADD CONSTRAINT \"k\"\"; DROP TABLE x; --\" \nPRIMARY KEY ( \"a b\" )\n"
                                   << "ALTER TABLE \"my table\" DROP CONSTRAINT \"k\"\"; DROP TABLE x; --\"\n";
    // Reserved words of the model's dialect (SQL-92 here) are quoted too.
    QTest::newRow("reserved names") << "user" << "pk" << 1 << QStringList{"value", "id"}
                                    << "ALTER TABLE \"user\" ADD CONSTRAINT pk \nPRIMARY KEY ( \"value\",id )\n"
                                    << "ALTER TABLE \"user\" DROP CONSTRAINT pk\n";
    // A foreign key without its line names no parent table: nothing to create.
    QTest::newRow("foreign, no line") << "t" << "fk" << 3 << QStringList{"a"} << "" << "ALTER TABLE t DROP CONSTRAINT fk\n";
    // Type 0 gives no create text, but a drop text is still made from the names alone.
    QTest::newRow("no type") << "t" << "k" << 0 << QStringList{"a"} << "" << "ALTER TABLE t DROP CONSTRAINT k\n";
}

// Builds the key from raw pairs, sets its type last, and checks the SQL texts, the list text, the
// icon and the on-delete choices. It ends with a key that has no table.
void TestPMTables::keyTexts()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(int, type);
    QFETCH(QStringList, columns);
    QFETCH(QString, create);
    QFETCH(QString, drop);
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), table, {});
    PMKey *k = t->getNewKey();
    k->setName(key);
    for (const QString &c : columns)
        k->getNewRefExpression()->setChildColumn(c);
    // The type is set after the pairs, so the SQL is made for the final type.
    k->changeKeyType(type);
    QCOMPARE(k->getSQLCreate(false), create);
    QCOMPARE(k->getSQLDrop(false), drop);
    // Only type 1 shows " <pk>". Every other type in the rows, including 0 and 3, shows " <ak>".
    QCOMPARE(k->getListViewItemText(), key + (type == 1 ? QStringLiteral(" <pk>") : QStringLiteral(" <ak>")));
    // Types 1 and 2 have their own icons. Type 3 and type 0 both use the foreign key icon.
    const char *icon = type == 1 ? "primaryKeyIcon" : (type == 2 ? "uniqueKeyIcon" : "foreignKeyIcon");
    QCOMPARE(k->getIcon().toImage(), MVCModel::getPixmapFromCache(QLatin1String(icon))->toImage());
    // The on-delete choices come back in this fixed order for every key type.
    QCOMPARE(k->getOnDeleteOptions(), (QStringList{"CASCADE", "SET NULL", "NO ACTION", "SET DEFAULT"}));
    // Outside a table there is no text at all.
    PMKey loose(nullptr);
    loose.setName(key);
    QVERIFY(loose.getSQLCreate(false).isEmpty() && loose.getSQLDrop(false).isEmpty());
}

// Follows the life of a key linked to an index: deletion when the link is removed, deletion of the
// index with its key, and model teardown while a deletion is still pending.
void TestPMTables::keyGoesWithItsIndex()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a")});
    PMKey *pk = addKey(t, QStringLiteral("pk"), PMTableBase::KeyPrimary, {QStringLiteral("a")});
    PMIndex *index = addIndex(t, {QStringLiteral("a")});
    // The link is made on both sides by hand: the key uses the index, and the index is used by the
    // key.
    pk->doUsesAdd(index);
    index->doUsedByAdd(pk);
    QCOMPARE(pk->getIndex(), index);
    QVERIFY(index->isUsedByPMKey());
    // A rule-like use changes the uses list only.
    PMDomain *other = addDomain(m.get(), QStringLiteral("d"), QStringLiteral("INTEGER"));
    // Adding and removing a use of some other object, here a domain, must not delete the key. Only
    // losing its index does that.
    pk->doUsesAdd(other);
    pk->doUsesRemove(other);
    // Pending deferred deletions are run now, so a deletion queued by the removal above would have
    // taken the key before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(t->getKeys().size(), 1);

    // Removing the index deletes the key once the caller's walk is over.
    QPointer<PMKey> guarded(pk);
    // The list is copied before the walk, because doUsesRemove changes the index's used-by list
    // while the loop is running.
    const std::list<MVCModel *> users = index->getUsedByList();
    for (MVCModel *user : users)
        user->doUsesRemove(index);
    // Right after the walk the key is still alive with its columns. Its deletion waits for the
    // event loop, so the caller's loop is not cut short.
    QVERIFY(guarded);
    QCOMPARE(guarded->getColumnNames(), QStringList{QStringLiteral("a")});
    // QTRY_VERIFY runs the event loop until the deferred deletion has happened. The deleted key
    // then takes its pk flag off column a.
    QTRY_VERIFY(!guarded);
    QVERIFY(!t->getColumn(QStringLiteral("a"))->getPrimaryKey());

    // A key that goes takes its index; a model that goes takes all.
    PMKey *uk = addKey(t, QStringLiteral("uk"), PMTableBase::KeyUnique, {QStringLiteral("a")});
    PMIndex *second = addIndex(t, {QStringLiteral("a")});
    uk->doUsesAdd(second);
    second->doUsedByAdd(uk);
    QPointer<PMIndex> gone(second);
    // Deleting a key that uses an index deletes that index at once: the guarded pointer is null
    // right after the delete.
    delete uk;
    QVERIFY(!gone);
    PMKey *last = addKey(t, QStringLiteral("last"), PMTableBase::KeyUnique, {QStringLiteral("a")});
    PMIndex *third = addIndex(t, {QStringLiteral("a")});
    last->doUsesAdd(third);
    third->doUsedByAdd(last);
    // The key's deletion is queued, and then the whole model is destroyed before the event loop
    // runs. The test passes if the later event processing does not touch freed objects.
    last->doUsesRemove(third); // deletion pending while the model goes
    m.reset();
    QCoreApplication::processEvents();
}

// Checks table lookups, the keys folder, the icon, proxy uses for lines that are not references,
// and a foreign key asked for without its line.
void TestPMTables::lookUpsAndProxyUses()
{
    std::unique_ptr<PMModel> m(newModel());
    // A list view is attached so the table and its keys folder get tree items, which the later
    // parent check relies on.
    MVCControllerListView view(nullptr);
    m->setListView(&view);
    // A table keeps the create option the model has when it is made. Changing the model's option
    // afterwards leaves 9 on the table.
    m->setCreateOption(9u);
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a"), QStringLiteral("b")});
    m->setCreateOption(56u);
    QCOMPARE(t->getCreateOption(), 9u);
    t->getColumn(QStringLiteral("b"))->setHidden(true);
    // Mask 0 lists every column, including hidden ones, in table order.
    QCOMPARE(t->getColumnNames(0), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Lookups of unknown names return null, and a table with no keys has no key of type 1.
    QVERIFY(!t->getColumn(QStringLiteral("zz")) && !t->getIndex(QStringLiteral("zz")) && !t->getKey(1));
    // The keys folder is the same object on every call, not a new one each time.
    QCOMPARE(t->getFolderKeys(), t->getFolderKeys());
    QCOMPARE(t->getFolderKeys()->getName(), QStringLiteral("Keys"));
    QVERIFY(t->getFolderKeys()->MVCModel::getListViewItem());
    // The folder's tree item sits directly under the table's own item.
    QCOMPARE(static_cast<QTreeWidgetItem *>(t->getFolderKeys()->MVCModel::getListViewItem())->parent(),
             static_cast<QTreeWidgetItem *>(t->MVCModel::getListViewItem()));
    // Every table gets the same icon: this one matches a freshly made table's.
    QCOMPARE(t->getIcon().toImage(), m->getNewTable(QPoint(0, 0))->getIcon().toImage());
    QVERIFY(!t->getIcon().isNull());
    // Any line other than a reference uses the table itself and makes no key.
    DText *text = m->getNewDText(QPoint(0, 0));
    text->setName(QStringLiteral("fk_line"));
    QCOMPARE(t->getProxyUses(text), static_cast<MVCModel *>(t));
    QVERIFY(t->getKeys().isEmpty());
    // A foreign key asked for without its line is made, unbound.
    const unsigned before = warnings();
    // With a null line the foreign key is still made and marked foreign, but it has no reference
    // and logs exactly one warning.
    PMKey *fk = t->getNewKey(QStringLiteral("fk"), PMTableBase::KeyForeign, nullptr);
    QVERIFY(fk->getForeign() && !fk->getReference());
    QCOMPARE(warnings(), before + 1);
}

// Default index names are "idx", the table name and a number. A number already taken is counted
// up, and an index column binds once to the column of its name.
void TestPMTables::defaultIndexNames()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("ORDERS"), {QStringLiteral("a")});
    PMIndex *first = addIndex(t, {});
    PMIndex *second = addIndex(t, {});
    PMIndex *third = addIndex(t, {});
    QCOMPARE(first->getName(), QStringLiteral("idxORDERS1"));
    QCOMPARE(third->getName(), QStringLiteral("idxORDERS3"));
    // After a deletion the count gives a taken name: it is counted up.
    delete second;
    PMIndex *fourth = t->getNewIndex();
    QCOMPARE(fourth->getDefaultName(), QStringLiteral("idxORDERS4"));
    // An index column binds once, to the table column of its name.
    PMIndexColumn *ic = third->getNewIndexColumn();
    const unsigned before = warnings();
    // No table column is called "missing", so naming the index column logs one warning.
    ic->setName(QStringLiteral("missing"));
    QCOMPARE(warnings(), before + 1);
    PMIndexColumn *bound = fourth->getNewIndexColumn();
    bound->setName(QStringLiteral("a"));
    bound->setName(QStringLiteral("b"));
    // After binding to column a, renaming the index column to b leaves its single use on a. b is
    // not a column of this table.
    QCOMPARE(bound->getUsesList().front(), static_cast<MVCModel *>(t->getColumn(QStringLiteral("a"))));
    QCOMPARE(bound->getUsesList().size(), size_t(1));
}

// Builds a model using most stored fields, writes it, reads it into a fresh model and writes
// again. The two files must be identical, and the values read back must match those set.
void TestPMTables::roundTripByteForByte()
{
    std::unique_ptr<PMModel> m(newModel());
    // Both models make this same call before the file is written or read, so the two files come
    // from models prepared alike.
    m->getValidations(MVCModel::ValidationHigh);
    PMDomain *money = addDomain(m.get(), QStringLiteral("MONEY"), QStringLiteral("DECIMAL"), QStringLiteral("12"));
    money->setScale(QStringLiteral("2"));
    // The type is set again after the scale, because arguments only take effect when the type is
    // set. The domain reads back as DECIMAL(12,2).
    money->setDataType(QStringLiteral("DECIMAL"));
    money->setMandatory(true);
    money->setValues({QStringLiteral("0"), QStringLiteral("1")});
    money->setServerCheck(QStringLiteral("VALUE >= 0"));
    // A non-ASCII description checks that the text survives the write and the read unchanged.
    money->setDescription(QString::fromUtf8("Betr\u00e4ge"));
    PMTableNormal *orders = addTable(m.get(), QStringLiteral("ORDERS"), {}, QPoint(20, 30));
    orders->setServerCheckName(QStringLiteral("ck_orders"));
    orders->setServerCheck(QStringLiteral("total >= 0"));
    orders->setDescription(QStringLiteral("All orders"));
    orders->setCode(QStringLiteral("ORD"));
    PMColumn *id = addColumn(orders, QStringLiteral("id"), QStringLiteral("INTEGER"));
    id->setMandatory(true);
    // total has no type of its own and takes everything from the MONEY domain.
    PMColumn *total = addColumn(orders, QStringLiteral("total"), QString());
    total->setDomain(money);
    total->setDefault(QStringLiteral("0"));
    total->setValues({QStringLiteral("A"), QStringLiteral("B")});
    total->setClientCheck(QStringLiteral("total < 1e9"));
    PMColumn *note = addColumn(orders, QStringLiteral("note"), QStringLiteral("VARCHAR"), QStringLiteral("200"));
    note->setHidden(true);
    note->setForceUpperCase(true);
    addKey(orders, QStringLiteral("orders_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    PMKey *uk = addKey(orders, QStringLiteral("orders_uk"), PMTableBase::KeyUnique, {QStringLiteral("total"), QStringLiteral("note")});
    uk->setComment(QStringLiteral("one total per note"));
    uk->setOnDelete(QStringLiteral("NO ACTION"));
    PMIndex *ix = addIndex(orders, {QStringLiteral("total"), QStringLiteral("note")});
    ix->setUnique(true);
    // The first index column of ix is set to DESC, and the read-back checks that order on the
    // reloaded index.
    static_cast<PMIndexColumn *>(ix->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front())->setOrder("DESC");
    // A second index, named like the unique key, is linked to it by hand. The reloaded key must
    // find this same index again.
    PMIndex *byName = orders->getNewIndex();
    byName->setName(QStringLiteral("orders_uk"));
    byName->getNewIndexColumn()->setName(QStringLiteral("total"));
    uk->doUsesAdd(byName);
    byName->doUsedByAdd(uk);
    // The table is sized to its text before writing, so the stored geometry matches what the
    // reloaded table's bounding rect is compared with.
    orders->doAdjustToText();
    PMTableNormal *lines = addTable(m.get(), QStringLiteral("LINES"), {QStringLiteral("order_id")}, QPoint(200, 30));
    addKey(lines, QStringLiteral("lines_pk"), PMTableBase::KeyPrimary, {QStringLiteral("order_id")});

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.tgm"));
    const QString second = dir.filePath(QStringLiteral("b.tgm"));
    QVERIFY(m->doDataWrite(first));
    const QByteArray bytes = readAll(first);
    // In the written file the tables come before the grammar, and the grammar before the domains.
    // That order is what loadKeepsStoredTypes relies on.
    QVERIFY(bytes.indexOf("<TGTable") < bytes.indexOf("<Grammar"));
    QVERIFY(bytes.indexOf("<Grammar") < bytes.indexOf("<TGDomain"));
    // The on-delete value set on the unique key does not appear anywhere in the written file.
    QVERIFY(!bytes.contains("NO ACTION"));

    const unsigned before = warnings();
    std::unique_ptr<PMModel> back(newModel());
    back->getValidations(MVCModel::ValidationHigh);
    QVERIFY(back->doDataRead(first));
    // Reading the file back logs no warnings.
    QCOMPARE(warnings(), before);
    QVERIFY(back->doDataWrite(second));
    // Writing the loaded model gives exactly the same bytes as the first file.
    QCOMPARE(readAll(second), bytes);

    const QList<PMTableNormal *> tables = tablesOf(back.get());
    QCOMPARE(tables.size(), 2);
    PMTableNormal *t = tables.at(0);
    QCOMPARE(t->getName(), QStringLiteral("ORDERS"));
    QCOMPARE(t->boundingRect(), orders->boundingRect());
    QCOMPARE(t->getServerCheck(), QStringLiteral("total >= 0"));
    QCOMPARE(t->getServerCheckName(), QStringLiteral("ck_orders"));
    QCOMPARE(t->getDescription(), QStringLiteral("All orders"));
    // Fields never set read back empty, not as some default text.
    QVERIFY(t->getClientCheck().isEmpty() && t->getAnnotation().isEmpty());
    QCOMPARE(t->getColumnNames(0), (QStringList{QStringLiteral("id"), QStringLiteral("total"), QStringLiteral("note")}));
    PMColumn *total2 = t->getColumn(QStringLiteral("total"));
    QVERIFY(total2->getDomain());
    QCOMPARE(total2->getDomain()->getName(), QStringLiteral("MONEY"));
    QCOMPARE(total2->getDomain()->getDataTypeWithArgs(), QStringLiteral("DECIMAL(12,2)"));
    QVERIFY(total2->getDomain()->isMandatory());
    QCOMPARE(total2->getDomain()->getValues(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    QCOMPARE(total2->getDomain()->getDescription(), money->getDescription());
    QCOMPARE(total2->getValues(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(total2->getClientCheck(), QStringLiteral("total < 1e9"));
    QCOMPARE(t->getColumn(QStringLiteral("note"))->getDataTypeWithArgs(), QStringLiteral("VARCHAR(200)"));
    QVERIFY(t->getColumn(QStringLiteral("note"))->getHidden() && t->getColumn(QStringLiteral("note"))->getForceUpperCase());
    QCOMPARE(t->getColumn(QStringLiteral("id"))->getID(), QStringLiteral("pk"));
    // The key flags come back from the stored keys: id shows pk, and total shows uk.
    QCOMPARE(total2->getID(), QStringLiteral("uk"));
    const QList<PMKey *> keys = t->getKeys();
    QCOMPARE(keys.size(), 2);
    QVERIFY(keys.at(0)->getPrimary());
    QCOMPARE(keys.at(1)->getColumnNames(), (QStringList{QStringLiteral("total"), QStringLiteral("note")}));
    QCOMPARE(keys.at(1)->getComment(), QStringLiteral("one total per note"));
    // The unique key is linked again to the index of its name. The primary key, which had no
    // index, stays without one.
    QCOMPARE(keys.at(1)->getIndex(), t->getIndex(QStringLiteral("orders_uk")));
    QVERIFY(!keys.at(0)->getIndex());
    const QList<PMIndex *> indexes = t->getIndexes();
    QCOMPARE(indexes.size(), 2);
    // indexes.at(0) is ix, the first index made, with its unique flag and both columns in order.
    QVERIFY(indexes.at(0)->getUnique());
    QCOMPARE(indexes.at(0)->getColumnNames(), (QStringList{QStringLiteral("total"), QStringLiteral("note")}));
    QCOMPARE(static_cast<PMIndexColumn *>(indexes.at(0)->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front())->getOrder(),
             QStringLiteral("DESC"));
    QCOMPARE(tables.at(1)->getColumn(QStringLiteral("order_id"))->getID(), QStringLiteral("pk"));

    SWTEST_CLASS_NAMES(objectsOf(back.get()));
}

void TestPMTables::loadKeepsStoredTypes()
{
    // Tables come before the file's grammar and domains: a stored type is
    // never rewritten by the fallbacks for types the grammar lacks.
    std::unique_ptr<PMModel> m(newModel());
    // A hand-written model in which the table comes first and the grammar and domain follow, to
    // show what loading does with types before they can be resolved.
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<TGModel><TGTable OID=\"1\" Name=\"T\" x=\"0\" y=\"0\" width=\"80\" height=\"60\">"
        "<PMColumn OID=\"5\" Name=\"a\" DataType=\"TEXT(5)\"/>"
        "<PMColumn OID=\"6\" Name=\"b\" DataType=\"ADDR\"/>"
        "<PMColumn OID=\"7\" Name=\"c\" DataType=\"NUMBER\" Length=\"7\"/>"
        "<PMIndex OID=\"8\" Name=\"uk\"><PMIndexColumn Name=\"c\"/></PMIndex>"
        "<PMKey OID=\"9\" Name=\"uk\" Unique=\"1\"><ColumnRef Child=\"c\"/></PMKey>"
        "</TGTable>"
        "<Grammar><PMDataType Name=\"NUMBER\" Syntax=\"NUMBER(n)\" Description=\"\" DescriptionSize=\"0\"/></Grammar>"
        "<TGDomain OID=\"2\" Name=\"ADDRESS\" DataType=\"NUMBER\" Length=\"3\"/></TGModel>")));
    QDomElement root = doc.documentElement();
    QVERIFY(m->doLoad(&root));
    PMTableNormal *t = tablesOf(m.get()).value(0);
    QVERIFY(t);
    PMColumn *a = t->getColumn(QStringLiteral("a"));
    // As stored, the type keeps its parentheses. Setting the same text through setDataType would
    // split it into TEXT with precision 5.
    QCOMPARE(a->getDataType(), QStringLiteral("TEXT(5)"));
    QVERIFY(a->getPrecision1().isEmpty() && a->getDataTypeWithArgs().isEmpty());
    PMColumn *b = t->getColumn(QStringLiteral("b"));
    // ADDR is kept as the type and is not matched to the ADDRESS domain.
    QCOMPARE(b->getDataType(), QStringLiteral("ADDR"));
    QVERIFY(!b->getDomain());
    // The type resolves against the file's grammar, read after the table.
    QCOMPARE(t->getColumn(QStringLiteral("c"))->getDataTypeWithArgs(), QStringLiteral("NUMBER(7)"));
    PMDomain *d = m->getDomain(QStringLiteral("ADDRESS"), true);
    QVERIFY(d);
    QCOMPARE(d->getDataTypeWithArgs(), QStringLiteral("NUMBER(3)"));
    // A key named like an index and without one of its own is linked to it.
    QCOMPARE(t->getKey(PMTableBase::KeyUnique)->getIndex(), t->getIndex(QStringLiteral("uk")));
    // Column c gets uk from the key's pair even though the key was linked to its index only
    // afterwards.
    QCOMPARE(t->getColumn(QStringLiteral("c"))->getID(), QStringLiteral("uk"));
}

// Copies two tables that share a domain. It pastes them into a model that already has that domain,
// where the pasted columns use the target's own one, and into an empty model, where the domain
// comes along.
void TestPMTables::pasteIntoAnotherModel()
{
    std::unique_ptr<PMModel> source(newModel());
    PMDomain *money = addDomain(source.get(), QStringLiteral("MONEY"), QStringLiteral("DECIMAL"), QStringLiteral("12"));
    PMTableNormal *t = addTable(source.get(), QStringLiteral("ORDERS"), {QStringLiteral("id")});
    addColumn(t, QStringLiteral("total"))->setDomain(money);
    PMTableNormal *other = addTable(source.get(), QStringLiteral("OTHER"), {QStringLiteral("x")});
    other->getColumn(QStringLiteral("x"))->setDomain(money);
    addKey(t, QStringLiteral("orders_pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    PMIndex *ix = addIndex(t, {QStringLiteral("total")});
    PMKey *uk = addKey(t, QStringLiteral("orders_uk"), PMTableBase::KeyUnique, {QStringLiteral("total")});
    uk->doUsesAdd(ix);
    ix->doUsedByAdd(uk);
    // Both tables use MONEY, and the checks below show it is written once in the copy.
    const QByteArray clip = copySelection(source.get(), {t, other});
    // The domain travels once with the copy.
    QCOMPARE(clip.count("<TGDomain"), 1);

    // Into a model that has the domain: the pasted columns use that one.
    std::unique_ptr<PMModel> target(newModel());
    // The target's MONEY has length 9 against the source's 12, so the checks can tell which domain
    // the pasted columns are bound to.
    PMDomain *own = addDomain(target.get(), QStringLiteral("MONEY"), QStringLiteral("DECIMAL"), QStringLiteral("9"));
    addTable(target.get(), QStringLiteral("FIRST"), {QStringLiteral("f")});
    target->doPreSave();
    const unsigned before = warnings();
    paste(target.get(), clip);
    // The paste logs no warnings.
    QCOMPARE(warnings(), before);
    const QList<PMTableNormal *> tables = tablesOf(target.get());
    QCOMPARE(tables.size(), 3);
    // Pasted tables follow the target's existing table, so index 1 is ORDERS and index 2 is OTHER.
    PMTableNormal *pasted = tables.at(1);
    QCOMPARE(pasted->getName(), QStringLiteral("ORDERS"));
    // The pasted table's OID must differ from the source's, or else lie above FIRST's.
    QVERIFY(pasted->getOID() != t->getOID() || pasted->getOID() > tables.at(0)->getOID());
    QCOMPARE(pasted->getColumn(QStringLiteral("total"))->getDomain(), own);
    QCOMPARE(tables.at(2)->getColumn(QStringLiteral("x"))->getDomain(), own);
    // The copy's MONEY was not added: the target still has exactly one domain.
    QCOMPARE(target->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1).size(), size_t(1));
    QCOMPARE(pasted->getKeys().size(), 2);
    // The pasted unique key is still linked to the pasted index.
    QCOMPARE(pasted->getKeys().at(1)->getIndex(), pasted->getIndexes().value(0));
    QCOMPARE(pasted->getColumn(QStringLiteral("id"))->getID(), QStringLiteral("pk"));

    // Into an empty model: the domain comes along.
    std::unique_ptr<PMModel> empty(newModel());
    // In the empty model the copied MONEY is created with the source's arguments, DECIMAL(12), and
    // both pasted columns use it.
    paste(empty.get(), clip);
    PMDomain *carried = empty->getDomain(QStringLiteral("MONEY"), true);
    QVERIFY(carried);
    QCOMPARE(tablesOf(empty.get()).at(0)->getColumn(QStringLiteral("total"))->getDomain(), carried);
    QCOMPARE(carried->getDataTypeWithArgs(), QStringLiteral("DECIMAL(12)"));
    QCOMPARE(carried->getUsedByList().size(), size_t(2));
}

void TestPMTables::pasteDropsWrongClass()
{
    // A stored use whose path now leads to an object of another class is
    // dropped after a paste.
    std::unique_ptr<PMModel> m(newModel());
    // Column c has a use with path 9 and class PMDomain, but OID 9 in the same clip is table B.
    const QByteArray clip = "<TGModel>"
                            "<TGTable OID=\"4\" Name=\"A\" x=\"0\" y=\"0\" width=\"50\" height=\"50\">"
                            "<PMColumn OID=\"2\" Name=\"c\"><Uses Path=\"9\" Class=\"PMDomain\" Name=\"D\"/></PMColumn></TGTable>"
                            "<TGTable OID=\"9\" Name=\"B\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/></TGModel>";
    const unsigned before = warnings();
    paste(m.get(), clip);
    // The wrong-class use costs exactly one warning.
    QCOMPARE(warnings(), before + 1);
    PMTableNormal *a = tablesOf(m.get()).value(0);
    QVERIFY(a);
    // The use is dropped on both sides: c has no uses, and B has no users.
    QVERIFY(a->getColumn(QStringLiteral("c"))->getUsesList().empty());
    QVERIFY(tablesOf(m.get()).value(1)->getUsedByList().empty());
}

// Each row gives markup placed inside one table element, the warnings expected while loading it
// (-1 when the count is not checked), and the key flags column c must end with.
void TestPMTables::hostileElements_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("warned");
    QTest::addColumn<QString>("flags");

    // Only ForeignKey="1" sets a flag. "0" and the non-number "x" read as off, and no warning is
    // logged for them.
    QTest::newRow("zero flags are off") << "<PMColumn OID=\"2\" Name=\"c\" PrimaryKey=\"0\" UniqueKey=\"x\" ForeignKey=\"1\" Mandatory=\"0\" Hidden=\"2\"/>"
                                        << 0 << "fk";
    // Three malformed uses, each costing one warning: one with no path, one whose path leads to no
    // object, and a bare one directly under the table.
    QTest::newRow("missing uses") << "<PMColumn OID=\"2\" Name=\"c\"><Uses Class=\"PMDomain\"/><Uses Path=\"77,3\"/></PMColumn><Uses/>"
                                  << 3 << "";
    // An unknown child element and a CDATA section inside the column cost one warning together.
    QTest::newRow("unknown children") << "<PMColumn OID=\"2\" Name=\"c\"><Comment/><![CDATA[x]]></PMColumn>"
                                      << 1 << "";
    // Sizes that do not fit their texts, one huge and one negative, leave the description and the
    // server check empty. The warning count is not checked.
    QTest::newRow("huge sizes") << "<PMColumn OID=\"2\" Name=\"c\" Description=\"00\" DescriptionSize=\"99999999999999\""
                                   " ServerCheck=\"zz\" ServerCheckSize=\"-4\"/>"
                                << -1 << "";
    // The key keeps four pairs: "nope", an empty one, and "c" twice, and the element written in
    // lower case is read as a pair too. Column c still ends up with pk, and three warnings are
    // logged.
    QTest::newRow("key on missing columns") << "<PMColumn OID=\"2\" Name=\"c\"/>"
                                               "<PMKey OID=\"3\" Name=\"k\" Primary=\"1\" Foreign=\"0\" Deferrable=\"0\">"
                                               "<ColumnRef Child=\"nope\"/><ColumnRef/><columnref child=\"c\"/><Junk/><Uses Path=\"1,2\"/></PMKey>"
                                            << 3 << "pk";
    // A pair outside any key and an index written with lower-case names. The index is still read
    // as unique with columns c and gone, and two warnings are logged.
    QTest::newRow("pair outside a key") << "<PMColumn OID=\"2\" Name=\"c\"/><ColumnRef Child=\"c\"/>"
                                           "<PMIndex OID=\"4\" name=\"legacy\" unique=\"1\"><indexcolumn name=\"c\" order=\"DESC\"/>"
                                           "<PMIndexColumn Name=\"gone\"/><Uses/></PMIndex>"
                                        << 2 << "";
}

void TestPMTables::hostileElements()
{
    QFETCH(QString, table);
    QFETCH(int, warned);
    QFETCH(QString, flags);
    std::unique_ptr<PMModel> m(newModel());
    QDomDocument doc;
    // The row's markup is placed inside a single table T, so every row is read as part of one
    // table.
    QVERIFY(doc.setContent(QStringLiteral("<TGModel><TGTable OID=\"1\" Name=\"T\" x=\"0\" y=\"0\" width=\"80\" height=\"60\">%1</TGTable></TGModel>")
                               .arg(table)));
    QDomElement root = doc.documentElement();
    const unsigned before = warnings();
    QVERIFY(m->doLoad(&root));
    // Rows with -1 skip the warning count, and the other checks still run.
    if (warned >= 0)
        QCOMPARE(int(warnings() - before), warned);
    PMTableNormal *t = tablesOf(m.get()).value(0);
    QVERIFY(t);
    PMColumn *c = t->getColumn(QStringLiteral("c"));
    QVERIFY(c);
    QCOMPARE(c->getID(), flags);
    // Whatever the row held, the column's description and server check read back empty.
    QVERIFY(c->getDescription().isEmpty() && c->getServerCheck().isEmpty());
    if (PMIndex *legacy = t->getIndex(QStringLiteral("legacy"))) {
        QVERIFY(legacy->getUnique());
        QCOMPARE(legacy->getColumnNames(), (QStringList{QStringLiteral("c"), QStringLiteral("gone")}));
    }
    if (PMKey *k = t->getKey(PMTableBase::KeyPrimary)) {
        QVERIFY(!k->getDeferrable() && !k->getForeign());
        QCOMPARE(k->getColumnNames(), (QStringList{QStringLiteral("nope"), QString(), QStringLiteral("c"), QStringLiteral("c")}));
    }
    // Whatever was read saves and reads back.
    QTemporaryDir dir;
    // Whatever was loaded must still write and read back without failing.
    QVERIFY(m->doDataWrite(dir.filePath(QStringLiteral("h.tgm"))));
    std::unique_ptr<PMModel> back(newModel());
    QVERIFY(back->doDataRead(dir.filePath(QStringLiteral("h.tgm"))));
}

// Runs the post-load step a second time after a read. Each binding must still exist exactly once:
// column to domain, domain to column, and column to key pair.
void TestPMTables::postLoadTwiceBindsOnce()
{
    std::unique_ptr<PMModel> m(newModel());
    PMDomain *d = addDomain(m.get(), QStringLiteral("D"), QStringLiteral("INTEGER"));
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a")});
    t->getColumn(QStringLiteral("a"))->setDomain(d);
    addKey(t, QStringLiteral("pk"), PMTableBase::KeyPrimary, {QStringLiteral("a")});
    QTemporaryDir dir;
    QVERIFY(m->doDataWrite(dir.filePath(QStringLiteral("p.tgm"))));
    std::unique_ptr<PMModel> back(newModel());
    QVERIFY(back->doDataRead(dir.filePath(QStringLiteral("p.tgm"))));
    back->doPostLoad();
    PMTableNormal *t2 = tablesOf(back.get()).value(0);
    PMColumn *a = t2->getColumn(QStringLiteral("a"));
    QCOMPARE(a->getUsesList().size(), size_t(1));
    QCOMPARE(back->getDomain(QStringLiteral("D"), true)->getUsedByList().size(), size_t(1));
    // The key's pair is bound to its column once.
    QCOMPARE(a->getUsedByList().size(), size_t(1));
}

// Checks the four column widths reported for painting, and the box size made from them and the
// fonts, including a hidden column and the minimized state.
void TestPMTables::columnWidthsAndSizing()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("ORDERS"), {});
    t->setFont(fixedFont());
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(fixedFont());
    const QFontMetrics fm(fixedFont());
    int n = 0, d = 0, k = 0, kn = 0;
    // The four widths are written through the pointers. With no columns and no keys each one is 5.
    t->getColumnWidths(&painter, &n, &d, &k, &kn);
    QCOMPARE((QList<int>{n, d, k, kn}), (QList<int>{5, 5, 5, 5}));
    PMKey *key = t->getNewKey(QStringLiteral("pk_orders"), PMTableBase::KeyUnique, nullptr);
    t->getColumnWidths(&painter, &n, &d, &k, &kn);
    // The key width is the width of "pk" plus 4, and the key name width is the key's name plus 4.
    // Both are measured in the table's font.
    QCOMPARE(k, fm.horizontalAdvance(QStringLiteral("pk")) + 4);
    QCOMPARE(kn, fm.horizontalAdvance(QStringLiteral("pk_orders")) + 4);
    painter.end();

    addColumn(t, QStringLiteral("id"), QStringLiteral("INTEGER"));
    addColumn(t, QStringLiteral("total_amount"), QStringLiteral("DECIMAL"), QStringLiteral("10"));
    addColumn(t, QStringLiteral("a_very_long_hidden_column_name"), QStringLiteral("INTEGER"))->setHidden(true);
    key->addColumn(QStringLiteral("id"));
    t->doAdjustToText();
    // One row is the font height plus 2.
    const int row = fm.height() + 2;
    QFont bold = fixedFont();
    bold.setWeight(QFont::Bold);
    const QFontMetrics bm(bold);
    // Height is the bold header plus 2, then three rows (id, total_amount and the key), plus 6.
    // The hidden column adds no row. For example, with both fonts 13 high: 13 + 2 + 3 * 15 + 6 =
    // 66.
    QCOMPARE(int(t->boundingRect().height()), bm.height() + 2 + 3 * row + 6);
    // Width is the wider of the column rows and the key row. A column row is name, type and flag,
    // each plus 4. The key row is the name width plus "uk" plus 4. The hidden column's long name
    // does not count.
    const int content = qMax(fm.horizontalAdvance(QStringLiteral("total_amount")) + 4 + fm.horizontalAdvance(QStringLiteral("DECIMAL(10)")) + 4
                                 + fm.horizontalAdvance(QStringLiteral("uk")) + 4,
                             kn + fm.horizontalAdvance(QStringLiteral("uk")) + 4);
    // The box takes the wider of that content and the bold title, plus 6.
    QCOMPARE(int(t->boundingRect().width()), qMax(content, bm.horizontalAdvance(QStringLiteral("ORDERS"))) + 6);
    QCOMPARE(t->boundingRect().topLeft(), QPointF(10, 10));
    // Minimized, the box holds only the title: bold height plus 2 plus 6 high, and title width
    // plus 6 wide.
    t->setMinimized(true);
    t->doAdjustToText();
    QCOMPARE(int(t->boundingRect().height()), bm.height() + 2 + 6);
    QCOMPARE(int(t->boundingRect().width()), bm.horizontalAdvance(QStringLiteral("ORDERS")) + 6);
}

// Paints the table into an image and checks for ink in three regions: the header, the body below
// it, and the mark band just under the box, which shows when rows are not all shown.
void TestPMTables::painting()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {}, QPoint(10, 10));
    t->setFont(fixedFont());
    t->setPen(QPen(Qt::black));
    t->setPenFont(QPen(Qt::black));
    t->setBrush(QBrush(Qt::white));
    const int row = QFontMetrics(fixedFont()).height() + 2;
    // Each paint starts from a white 400 by 300 image, so any ink found comes from this one paint
    // call.
    auto paint = [&](DObject::paintModeTypes mode) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        t->doPaint(&p, mode);
        return image;
    };
    // The mark band starts 2 pixels below the box, is inset 1 pixel on each side, and is one row
    // high minus 2.
    auto band = [&] {
        const QRect b = t->boundingRect().toRect();
        return QRect(b.left() + 1, b.bottom() + 2, b.width() - 2, row - 2);
    };
    // The body is inset 2 pixels and starts one row plus 2 below the top, so the header and frame
    // lines are left out.
    auto body = [&] {
        const QRect b = t->boundingRect().toRect();
        return QRect(b.left() + 2, b.top() + row + 2, b.width() - 4, b.height() - row - 4);
    };

    // No columns and keys: frame, header and no mark.
    t->setGeometry(QRect(10, 10, 120, 100));
    QImage image = paint(DObject::PaintScreen);
    // The header strip just inside the frame has ink even for an empty table.
    QVERIFY(bandHasInk(image, QRect(12, 11, 30, row - 2)));
    QVERIFY(!bandHasInk(image, band()));

    addColumn(t, QStringLiteral("id"), QStringLiteral("INTEGER"));
    addColumn(t, QStringLiteral("hidden"), QStringLiteral("INTEGER"))->setHidden(true);
    addKey(t, QStringLiteral("pk"), PMTableBase::KeyPrimary, {QStringLiteral("id")});
    t->doAdjustToText();
    // Room for every row, but a hidden column: the mark under the box.
    image = paint(DObject::PaintScreen);
    QVERIFY(bandHasInk(image, body()));
    QVERIFY(bandHasInk(image, band()));
    // Moving: frame and header line only.
    image = paint(DObject::PaintMoving);
    QVERIFY(!bandHasInk(image, body()));
    QVERIFY(!bandHasInk(image, band()));

    // Everything shown: no mark.
    t->getColumn(QStringLiteral("hidden"))->setHidden(false);
    t->doAdjustToText();
    image = paint(DObject::PaintScreen);
    QVERIFY(!bandHasInk(image, band()));
    // Cut off at the bottom edge: the mark again, and the key row is gone.
    const QRect b = t->boundingRect().toRect();
    // The box is cut to two rows plus 4, room for the header and one row. The region where the key
    // row would start stays blank.
    t->setGeometry(QRect(b.left(), b.top(), b.width(), row * 2 + 4));
    image = paint(DObject::PaintScreen);
    QVERIFY(bandHasInk(image, band()));
    QVERIFY(!bandHasInk(image, QRect(b.left() + 2, b.top() + 2 * row + 5, b.width() - 4, 3)));
}

// Moving a table must repaint both the old and the new place of its mark band, which lies below
// the box. The box itself must move without growing to cover the band.
void TestPMTables::markBandRepainted()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a")});
    t->setGeometry(QRect(10, 10, 80, 40));
    QGraphicsScene scene;
    scene.addItem(t);
    // Changes from adding the item are flushed before the spy starts, so only the move's repaints
    // are counted.
    QCoreApplication::processEvents();
    const QRectF oldBand = t->getMarkRect();
    // The band starts at the bottom edge of the box, outside the bounding rect.
    QCOMPARE(oldBand.top(), t->boundingRect().bottom());
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    t->moveBy(QPoint(100, 0));
    QTRY_VERIFY(changed.count() > 0);
    QRectF covered;
    // The union of all changed regions shows the scene repainted the old band as well as the new
    // one.
    for (const QList<QVariant> &args : std::as_const(changed))
        for (const QRectF &r : args.at(0).value<QList<QRectF>>())
            covered |= r;
    QVERIFY(covered.contains(oldBand));
    QVERIFY(covered.contains(t->getMarkRect()));
    // The box itself keeps its geometry (handles and pictures rely on it).
    QCOMPARE(t->boundingRect(), QRectF(110, 10, 80, 40));
    // The table is taken out of the scene before the scene is destroyed, since a QGraphicsScene
    // deletes the items still in it and the table belongs to the model.
    scene.removeItem(t);
}

// The property sheet shows the code as a text entry. Applying a sheet sets the code and the font
// colour but not the name, and a sheet with another root element is ignored.
void TestPMTables::propertySheet()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {});
    t->setCode(QStringLiteral("TC"));
    const QString sheet = t->getPropertiesText();
    QVERIFY(sheet.contains(QStringLiteral("<Code type=\"text\" value=\"TC\"/>")));
    t->slotApplyProperties(QStringLiteral("<properties><Code value=\"NEW\"/><Name value=\"X\"/><fontColor name=\"#ff0000\"/></properties>"));
    QCOMPARE(t->getCode(), QStringLiteral("NEW"));
    QCOMPARE(t->getName(), QStringLiteral("T"));
    QCOMPARE(t->getFontColor(), QColor(QStringLiteral("#ff0000")));
    // A Code element with no value clears the code instead of leaving it as it was.
    t->slotApplyProperties(QStringLiteral("<properties><Code/></properties>"));
    QVERIFY(t->getCode().isEmpty());
    t->setCode(QStringLiteral("KEEP"));
    t->slotApplyProperties(QStringLiteral("<other><Code value=\"NO\"/></other>"));
    QCOMPARE(t->getCode(), QStringLiteral("KEEP"));
}

// Collects validation messages for keys and indexes at the Medium level, then at Low. Each message
// is written as "severity:text".
void TestPMTables::keyAndIndexRules()
{
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationMedium);
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a")});
    PMKey *nameless = t->getNewKey();
    // k1 has no columns and code "C". k2 has column a and code "c". The two codes clash even
    // though their case differs.
    PMKey *k1 = addKey(t, QStringLiteral("k"), PMTableBase::KeyUnique, {});
    k1->setCode(QStringLiteral("C"));
    PMKey *k2 = addKey(t, QStringLiteral("k2"), PMTableBase::KeyUnique, {QStringLiteral("a")});
    k2->setCode(QStringLiteral("c"));
    PMIndex *ix = t->getNewIndex();
    ix->setName(QStringLiteral("ix"));
    ix->getNewIndexColumn();
    PMIndex *bare = t->getNewIndex();
    bare->setName(QStringLiteral("bare"));
    bare->getNewIndexColumn()->setName(QStringLiteral("nope"));
    // Runs validation on one object and turns each emitted signal into "severity:text" from its
    // second and third arguments.
    auto messages = [](MVCModel *object) {
        QSignalSpy spy(object, &MVCModel::signalMessageValidate);
        object->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
        QStringList out;
        for (const QList<QVariant> &args : std::as_const(spy))
            out << args.at(1).toString() + QLatin1Char(':') + args.at(2).toString();
        return out;
    };
    // A key with no name gets a warning for the name, information for the missing code with an
    // empty name in the parentheses, and a warning for having no column.
    QCOMPARE(messages(nameless), (QStringList{"Warning:Key name missing", "Information:Key code missing ()",
                                             "Warning:Key column missing ()"}));
    QCOMPARE(messages(k1), (QStringList{"Warning:Key code duplicate (k)", "Warning:Key column missing (k)"}));
    // k2 has a column, so its only finding is the duplicate code.
    QCOMPARE(messages(k2), (QStringList{"Warning:Key code duplicate (k2)"}));
    const QStringList indexMessages = messages(ix);
    QVERIFY(indexMessages.contains("Information:Index code missing (ix)"));
    // ix has one index column with no name. That column is reported, but the index is not also
    // reported as having no column.
    QVERIFY(indexMessages.contains("Warning:Index Column name missing"));
    QVERIFY(!indexMessages.contains("Warning:Index column missing (ix)"));
    QSignalSpy spy(bare, &MVCModel::signalMessageValidate);
    bare->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    QStringList bareTexts;
    for (const QList<QVariant> &args : std::as_const(spy))
        bareTexts << args.at(2).toString();
    // An index column naming no column of the table is reported as not in the table.
    QVERIFY(bareTexts.contains("Index Column not in table"));
    // Index without columns, at the Medium level.
    PMIndex *empty = t->getNewIndex();
    empty->setName(QStringLiteral("empty"));
    // An index with no index column at all is reported as missing a column at this level.
    QVERIFY(messages(empty).contains("Warning:Index column missing (empty)"));
    // Low: code, comment and description rules off.
    m->getValidations(MVCModel::ValidationLow);
    // At Low the same two findings for k1 come as Information, not as warnings.
    QCOMPARE(messages(k1), (QStringList{"Information:Key code duplicate (k)", "Information:Key column missing (k)"}));
}

// Each row gives the key type, the option for making an index with new keys, and the key name. It
// also gives the name of an index on b made before the key, or none, whether the key ends up with
// an index, and whether that index is the one made first.
void TestPMTables::keyIndexForNewKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<QString>("indexName"); // of an index made first, none when empty
    QTest::addColumn<bool>("bound");        // the key gets an index
    QTest::addColumn<bool>("takesThat");    // the one made first
    const int primary = PMTableBase::KeyPrimary;
    const QString k = QStringLiteral("k");
    QTest::newRow("primary") << primary << true << k << QString() << true << false;
    // A unique key named like an existing index takes that index as it stands instead of making a
    // new one.
    QTest::newRow("unique, index of its name") << int(PMTableBase::KeyUnique) << true << k << k << true << true;
    // A nameless key does not take the index named k. A new index is made for it.
    QTest::newRow("nameless key, index of a name") << primary << true << QString() << k << true << false;
    // A foreign key gets no index even with the option on.
    QTest::newRow("foreign") << int(PMTableBase::KeyForeign) << true << k << QString() << false << false;
    QTest::newRow("option off") << primary << false << k << QString() << false << false;
    // With the option off, no index is linked, even one with the key's name.
    QTest::newRow("option off, index of its name") << int(PMTableBase::KeyUnique) << false << k << k << false << false;
}

void TestPMTables::keyIndexForNewKeys()
{
    QFETCH(int, kind);
    QFETCH(bool, option);
    QFETCH(QString, keyName);
    QFETCH(QString, indexName);
    QFETCH(bool, bound);
    QFETCH(bool, takesThat);
    std::unique_ptr<PMModel> m(newModel());
    // Sets only the option for making an index with new keys, to this row's value.
    m->setCreateOption(option, PMModel::IndexForNewKeys);
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a"), QStringLiteral("b")});
    PMTableNormal *other = addTable(m.get(), QStringLiteral("U"), {QStringLiteral("a")});
    // The existing index covers only b, so an index taken as it stands can be told from one made
    // for the key on a and b.
    PMIndex *existing = indexName.isEmpty() ? nullptr : addIndex(t, {QStringLiteral("b")});
    if (existing)
        existing->setName(indexName);
    PMKey *key = addKey(t, keyName, kind, {QStringLiteral("a"), QStringLiteral("b")});
    // Another table's key gets no index there.
    QVERIFY(!other->addKeyIndex(key));
    QVERIFY(other->getIndexes().isEmpty());

    PMIndex *index = t->addKeyIndex(key);
    QCOMPARE(index != nullptr, bound);
    QCOMPARE(key->getIndex(), index);
    // Example: for "primary" there is no existing index and one is made, giving 1. For "unique,
    // index of its name" the existing one is taken, which also gives 1.
    QCOMPARE(t->getIndexes().size(), (existing ? 1 : 0) + (bound && !takesThat ? 1 : 0));
    if (!index)
        return;
    QVERIFY(key->getIsUsing(index) && index->getIsUsedBy(key));
    // The index carries the key's name, which is empty for a nameless key.
    QCOMPARE(index->getName(), keyName);
    QCOMPARE(index == existing, takesThat);
    if (takesThat) {
        // The index of the key's name is taken as it stands.
        QCOMPARE(index->getColumnNames(), QStringList{QStringLiteral("b")});
        QVERIFY(!index->getUnique());
    } else {
        // A made index is unique and follows the key's columns. Renaming b to c later is reflected
        // in its column names.
        QVERIFY(index->getUnique());
        QCOMPARE(index->getColumnNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        t->getColumn(QStringLiteral("b"))->setName(QStringLiteral("c"));
        QCOMPARE(index->getColumnNames(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    }
}

// Moves key pairs between columns with setPairColumns(pair, child, parent) and checks the key
// flags and the two-sided links. It ends with a foreign key from a table to itself.
void TestPMTables::pairColumnsCarryFlagAndLinks()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    PMColumn *a = t->getColumn(QStringLiteral("a"));
    PMColumn *b = t->getColumn(QStringLiteral("b"));
    PMColumn *c = t->getColumn(QStringLiteral("c"));
    // Returns a key's first pair, cast to the pair type that setPairColumns takes.
    const auto firstPair = [](PMKey *key) { return static_cast<PMRefExpression *>(key->getRefExpressionColumns().front()); };

    // A pair of a primary key moves from a to b with its flag and links;
    // the same columns again change nothing; a name of no column unbinds.
    PMKey *pk = addKey(t, QStringLiteral("pk"), PMTableBase::KeyPrimary, {QStringLiteral("a")});
    PMRefExpression *pair = firstPair(pk);
    // The pair moves from a to b: a loses pk and b gains it, and the link moves on both sides.
    pk->setPairColumns(pair, QStringLiteral("b"), QString());
    QVERIFY(!a->getPrimaryKey() && b->getPrimaryKey());
    QVERIFY(pair->getIsUsing(b) && !pair->getIsUsing(a));
    QVERIFY(b->getIsUsedBy(pair) && !a->getIsUsedBy(pair));
    // Setting the same column again changes nothing: b keeps pk, and the pair still has one use.
    pk->setPairColumns(pair, QStringLiteral("b"), QString());
    QVERIFY(b->getPrimaryKey());
    QCOMPARE(pair->getUsesList().size(), size_t(1));
    // A name of no column unbinds the pair and clears b's flag. The name is still kept as the
    // pair's text.
    pk->setPairColumns(pair, QStringLiteral("nope"), QString());
    QVERIFY(!b->getPrimaryKey());
    QVERIFY(pair->getUsesList().empty());
    QCOMPARE(pk->getColumnNames(), QStringList{QStringLiteral("nope")});

    // A column that another unique key holds keeps its flag.
    PMKey *u1 = addKey(t, QStringLiteral("u1"), PMTableBase::KeyUnique, {QStringLiteral("c")});
    addKey(t, QStringLiteral("u2"), PMTableBase::KeyUnique, {QStringLiteral("c")});
    // u1 moves from c to a, but c keeps uk because u2 still holds it.
    u1->setPairColumns(firstPair(u1), QStringLiteral("a"), QString());
    QVERIFY(c->getUniqueKey() && a->getUniqueKey());

    // A foreign key of a table to itself: the child and the parent column
    // are bound as their sides, so a rename follows into its side only.
    pk->setPairColumns(pair, QStringLiteral("a"), QString());
    t->doAdjustToText();
    // A line drawn from the table to itself gives a foreign key whose child and parent columns are
    // in the same table.
    PMReference *line = drawReference(m.get(), t, t);
    QVERIFY(line);
    PMKey *fk = line->getKey();
    QVERIFY(fk && fk->getForeign());
    PMRefExpression *link = firstPair(fk);
    // Child b and parent a. b gets fk and is not marked remote, because the key has its line.
    fk->setPairColumns(link, QStringLiteral("b"), QStringLiteral("a"));
    QVERIFY(b->getForeignKey());
    QVERIFY(!b->getForeignKeyRemote());
    // Side 0 is bound to the child column and side 1 to the parent.
    QCOMPARE(link->getBoundColumn(0), b);
    QCOMPARE(link->getBoundColumn(1), a);
    // Renaming a, which is bound only as the parent, changes the parent name. The child name b is
    // unchanged though both columns are in the same table.
    a->setName(QStringLiteral("id"));
    QCOMPARE(link->getChildColumn(), QStringLiteral("b"));
    QCOMPARE(link->getParentColumn(), QStringLiteral("id"));
}

// removeIndex only acts on the table's own indexes. It deletes a key using the index at once, with
// its flags, and removes an index no key uses on its own.
void TestPMTables::removeIndexTakesItsKeys()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a")});
    PMTableNormal *other = addTable(m.get(), QStringLiteral("U"), {QStringLiteral("a")});
    QPointer<PMKey> pk(addKey(t, QStringLiteral("pk"), PMTableBase::KeyPrimary, {QStringLiteral("a")}));
    PMIndex *index = t->addKeyIndex(pk);
    QVERIFY(index);
    PMIndex *loose = addIndex(t, {QStringLiteral("a")});
    // Only the table's own index goes.
    other->removeIndex(index);
    QVERIFY(pk);
    QCOMPARE(t->getIndexes().size(), 2);
    // The key goes at once, not after the event loop, with its flags.
    t->removeIndex(index);
    QVERIFY(!pk);
    QVERIFY(!t->getColumn(QStringLiteral("a"))->getPrimaryKey());
    QCOMPARE(t->getIndexes(), QList<PMIndex *>{loose});
    // Any deferred deletions are run before new keys are made, so nothing queued earlier acts on
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    // An index no key uses goes alone.
    PMKey *uk = addKey(t, QStringLiteral("uk"), PMTableBase::KeyUnique, {QStringLiteral("a")});
    // The loose index is removed without touching the unique key, which uses no index.
    t->removeIndex(loose);
    QVERIFY(t->getIndexes().isEmpty());
    QCOMPARE(t->getKeys(), QList<PMKey *>{uk});
}

// A foreign key made by drawing a line keeps the line while its type stays foreign, and a rename
// reaches the line. Another type drops the line, which is deleted once deferred deletions run.
void TestPMTables::keyTypeAndName()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = addTable(m.get(), QStringLiteral("T"), {QStringLiteral("a")});
    PMTableNormal *p = addTable(m.get(), QStringLiteral("P"), {QStringLiteral("id")});
    PMReference *line = drawReference(m.get(), t, p);
    QVERIFY(line);
    PMKey *fk = line->getKey();
    QVERIFY(fk);
    QCOMPARE(fk->getKeyType(), 3);
    // Counts the reference lines in the model, to see when the dropped line is really gone.
    const auto lines = [&] { return m->getModels(QString(), QString(), QStringLiteral("PMReference"), -1).size(); };
    // The type the key has already keeps its line; a rename reaches it.
    fk->setKeyType(3);
    QCOMPARE(fk->getReference(), line);
    QCOMPARE(lines(), size_t(1));
    fk->setName(QStringLiteral("fk_t_p"));
    QCOMPARE(line->getName(), QStringLiteral("fk_t_p"));
    // Another type drops the line; a rename then touches no line.
    fk->setKeyType(2);
    QCOMPARE(fk->getKeyType(), 2);
    QVERIFY(!fk->getReference());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(lines(), size_t(0));
    fk->setName(QStringLiteral("uk_t"));
    QCOMPARE(fk->getName(), QStringLiteral("uk_t"));
    // Type 0 leaves no primary, unique or foreign flag set on the key.
    fk->setKeyType(0);
    QCOMPARE(fk->getKeyType(), 0);
    QVERIFY(!fk->getPrimary() && !fk->getUnique() && !fk->getForeign());
}

// Creates the application and runs every private slot above, with the rows of each _data slot.
QTEST_MAIN(TestPMTables)
#include "tst_pmtables.moc"
