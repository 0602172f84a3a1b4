// How names and string literals are written into SQL text: SQL-92's rule
// and dialects given as data, and a model that answers its own dialect.
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMSqlNames.h"
#include "PMTestKit.h"
#include "TestGrammarModel.h"

#include <QTest>

#include <memory>

namespace {

// Backticks, bare names in lower case only, a few reserved words, and
// backslash escapes in literals.
const PMSqlNames &backticks()
{
    // Built once, on the first call, and shared after that. Fields not named here keep their
    // defaults. "ORDER" is listed in capitals and "key" in lower case, and both still match in any
    // case; this list replaces SQL-92's, so "user" is not reserved here.
    static const PMSqlNames names({.open = u'`',
                                   .close = u'`',
                                   .plain = QStringLiteral("[A-Za-z_][A-Za-z0-9_$]*"),
                                   .fold = PMSqlNames::Fold::Lower,
                                   .keepCase = true,
                                   .reserved = {QStringLiteral("ORDER"), QStringLiteral("key")},
                                   .backslashEscapes = true});
    return names;
}

// Brackets: only the closing delimiter is doubled.
const PMSqlNames &brackets()
{
    // "TABLE" matches "table" in "dbo.table"; only the name part is bracketed.
    static const PMSqlNames names({.open = u'[', .close = u']', .reserved = {QStringLiteral("TABLE")}});
    return names;
}

const PMSqlNames &dialectNamed(const QString &name)
{
    if (name == QLatin1String("backticks"))
        return backticks();
    if (name == QLatin1String("brackets"))
        return brackets();
    // Any other name, "sql92" among them, falls back to the standard dialect.
    return PMSqlNames::sql92();
}

// A model of the test grammar that writes its names in backticks.
class BacktickModel : public TGModel
{
    Q_OBJECT
public:
    using TGModel::TGModel;
    // With this override PMSqlNames::of returns the backtick dialect for this model.
    const PMSqlNames &getSqlNames() const override { return backticks(); }
};

} // namespace

class TestPMSqlNames : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void everyReservedWordQuoted();
    void modelAnswersItsDialect();
    void withoutQualifiers_data();
    void withoutQualifiers();
};

void TestPMSqlNames::written_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    struct Case {
        const char *tag, *dialect, *how, *text, *expected;
    };
    const Case cases[] = {
        {"plain", "sql92", "identifier", "orders", "orders"},
        {"plain, upper case", "sql92", "identifier", "EVERY_TYPE", "EVERY_TYPE"},
        {"mixed case folds bare", "sql92", "identifier", "OrderLines", "OrderLines"},
        {"reserved", "sql92", "identifier", "order", "\"order\""},
        {"reserved, upper case", "sql92", "identifier", "USER", "\"USER\""},
        {"reserved, mixed case", "sql92", "identifier", "Value", "\"Value\""},
        {"reserved word inside a name", "sql92", "identifier", "user_name", "user_name"},
        {"embedded delimiter", "sql92", "identifier", "a\"b", "\"a\"\"b\""},
        {"statement in a name", "sql92", "identifier", "k\"; DROP TABLE x; --", "\"k\"\"; DROP TABLE x; --\""},
        {"empty", "sql92", "identifier", "", ""},
        {"blank", "sql92", "identifier", "my table", "\"my table\""},
        {"leading digit", "sql92", "identifier", "1st", "\"1st\""},
        {"leading underscore", "sql92", "identifier", "_x", "\"_x\""},
        {"non-ASCII", "sql92", "identifier", "Gr\u00f6\u00dfe", "\"Gr\u00f6\u00dfe\""},
        {"point in one identifier", "sql92", "identifier", "a.b", "\"a.b\""},
        {"qualified, plain", "sql92", "qualified", "sales.orders", "sales.orders"},
        {"qualified, one part quoted", "sql92", "qualified", "sales.order", "sales.\"order\""},
        {"qualified, each part quoted", "sql92", "qualified", "my schema.a\"b", "\"my schema\".\"a\"\"b\""},
        {"qualified, one part", "sql92", "qualified", "order", "\"order\""},
        {"qualified, empty part", "sql92", "qualified", "a..b", "\"a..b\""},
        {"qualified, leading point", "sql92", "qualified", ".t", "\".t\""},
        {"qualified, empty", "sql92", "qualified", "", ""},
        {"delimited, plain", "sql92", "delimited", "orders", "\"orders\""},
        {"delimited, empty", "sql92", "delimited", "", "\"\""},
        {"literal", "sql92", "literal", "it's", "'it''s'"},
        {"literal, empty", "sql92", "literal", "", "''"},
        {"literal, statement", "sql92", "literal", "x'; DROP TABLE t; --", "'x''; DROP TABLE t; --'"},
        {"literal, backslash kept", "sql92", "literal", "a\\'b", "'a\\''b'"},
        {"keeps case: lower bare", "backticks", "identifier", "orders", "orders"},
        {"keeps case: mixed quoted", "backticks", "identifier", "Orders", "`Orders`"},
        {"own plain pattern", "backticks", "identifier", "_tmp$1", "_tmp$1"},
        {"own reserved words", "backticks", "identifier", "key", "`key`"},
        {"not reserved there", "backticks", "identifier", "user", "user"},
        {"own delimiter doubled", "backticks", "identifier", "a`b", "`a``b`"},
        {"other quote kept", "backticks", "identifier", "a\"b", "`a\"b`"},
        {"qualified in own delimiters", "backticks", "qualified", "Shop.order", "`Shop`.`order`"},
        {"literal, backslash escaped", "backticks", "literal", "a\\'b", "'a\\\\''b'"},
        {"closing delimiter doubled", "brackets", "identifier", "a]b", "[a]]b]"},
        {"opening delimiter kept", "brackets", "identifier", "a[b", "[a[b]"},
        {"reserved, brackets", "brackets", "qualified", "dbo.table", "dbo.[table]"},
    };
    // fromUtf8 is needed for the non-ASCII row; tags and dialect names are ASCII.
    for (const Case &c : cases)
        QTest::newRow(c.tag) << QString::fromLatin1(c.dialect) << QString::fromLatin1(c.how) << QString::fromUtf8(c.text)
                             << QString::fromUtf8(c.expected);
}

void TestPMSqlNames::written()
{
    QFETCH(QString, dialect);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const PMSqlNames &names = dialectNamed(dialect);
    QString written;
    if (how == QLatin1String("identifier")) {
        written = names.identifier(text);
        // A name counts as plain exactly when it is non-empty and is written unchanged, so the
        // empty name is never plain, although it is written as empty.
        QCOMPARE(names.isPlain(text), !text.isEmpty() && written == text);
    } else if (how == QLatin1String("qualified")) {
        written = names.qualified(text);
    } else if (how == QLatin1String("delimited")) {
        written = names.delimited(text);
    } else {
        written = names.literal(text);
    }
    QCOMPARE(written, expected);
}

// Each word of the standard's list, in any case, is quoted; the list is
// the one the SQL editors highlight.
void TestPMSqlNames::everyReservedWordQuoted()
{
    const PMSqlNames &names = PMSqlNames::sql92();
    const QStringList words = names.dialect().reserved;
    // The size check keeps a short or empty list from passing the loop below unnoticed.
    QVERIFY(words.size() > 200);
    for (const char *word : {"SELECT", "TABLE", "KEY", "VALUE", "DATE", "LEVEL", "ZONE"})
        QVERIFY2(words.contains(QLatin1String(word)), word);
    for (const QString &word : words) {
        // Words are checked in lower case, so the reserved test ignores case.
        QVERIFY2(names.isReserved(word.toLower()), qPrintable(word));
        // SQL-92 quotes with double quotes, so "select" becomes "\"select\"".
        QCOMPARE(names.identifier(word.toLower()), QLatin1Char('"') + word.toLower() + QLatin1Char('"'));
    }
}

// A key writes its names the way its model's dialect does: SQL-92's for the
// test grammar, backticks for a model that answers its own.
void TestPMSqlNames::modelAnswersItsDialect()
{
    // Builds a foreign key from table "order" to "Shop.Customer", with column Customer_id
    // referring to the parent column "key", and returns its create and drop text.
    auto keyText = [](PMModel *model) {
        PMTableNormal *parent = model->getNewTable(QPoint(0, 0));
        parent->setName(QStringLiteral("Shop.Customer"));
        PMTableNormal *child = model->getNewTable(QPoint(200, 0));
        child->setName(QStringLiteral("order"));
        parent->doAdjustToText();
        child->doAdjustToText();
        PMReference *line = model->getNewReference(QPoint(0, 0));
        line->doSetUp(child, parent);
        PMKey *key = child->getNewKey(QStringLiteral("fk"), PMTableBase::KeyForeign, line);
        PMRefExpression *pair = key->addColumn(QStringLiteral("Customer_id"));
        pair->setParentColumn(QStringLiteral("key"));
        return key->getSQLCreate(false) + key->getSQLDrop(false);
    };
    std::unique_ptr<PMModel> generic(newModel());
    // In SQL-92 the mixed-case Customer_id and the parts of Shop.Customer stay bare, and only the
    // reserved "order" and "key" are quoted.
    QCOMPARE(keyText(generic.get()), QStringLiteral("ALTER TABLE \"order\" ADD CONSTRAINT fk \nFOREIGN KEY ( Customer_id ) "
                                                    "REFERENCES Shop.Customer ( \"key\" )\n"
                                                    "ALTER TABLE \"order\" DROP CONSTRAINT fk\n"));
    BacktickModel own(&container);
    // With backticks, the mixed-case names are quoted as well because of keepCase, and
    // Shop.Customer is quoted part by part; only "fk" stays bare.
    QCOMPARE(keyText(&own), QStringLiteral("ALTER TABLE `order` ADD CONSTRAINT fk \nFOREIGN KEY ( `Customer_id` ) "
                                           "REFERENCES `Shop`.`Customer` ( `key` )\n"
                                           "ALTER TABLE `order` DROP CONSTRAINT fk\n"));
    QCOMPARE(&PMSqlNames::of(&own), &backticks());
    // With no model, the standard dialect is used.
    QCOMPARE(&PMSqlNames::of(nullptr), &PMSqlNames::sql92());
}

void TestPMSqlNames::withoutQualifiers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delimited") << "select `shop`.`orders`.`id` AS `id` from `shop`.`orders`"
                               << "select `orders`.`id` AS `id` from `orders`";
    QTest::newRow("bare") << "SELECT * FROM shop.orders JOIN shop.lines" << "SELECT * FROM orders JOIN lines";
    QTest::newRow("string literals kept") << "where n = 'shop.orders' and m = \"`shop`.x\" and o = 'it''s `shop`.y'"
                                          << "where n = 'shop.orders' and m = \"`shop`.x\" and o = 'it''s `shop`.y'";
    // The backslash escapes the quote, so the literal runs to the second quote and the shop.b
    // inside it is kept, while the shop.c outside is stripped.
    QTest::newRow("backslash in a literal") << "where n = 'a\\' shop.b' and shop.c" << "where n = 'a\\' shop.b' and c";
    // Only an exact qualifier followed by a dot is removed: myshop, shops and a lone `shop` are
    // not touched.
    QTest::newRow("other schemas kept") << "from other.orders, `shops`.t, myshop.t, `shop`" << "from other.orders, `shops`.t, myshop.t, `shop`";
    // shop is not the first part there, so the name is kept.
    QTest::newRow("qualified further kept") << "from cat.shop.orders, `cat`.`shop`.t" << "from cat.shop.orders, `cat`.`shop`.t";
    QTest::newRow("second qualifier") << "`sales`.t JOIN `shop`.u" << "t JOIN u";
    // `we``ird` is compared after undoubling its delimiter, which matches the scope name we`ird.
    QTest::newRow("doubled delimiter") << "from `we``ird`.t, `shop`.`a``b`" << "from t, `a``b`";
    // Blanks around the dot mean there is no qualified name.
    QTest::newRow("without a dot") << "shop . t, shop" << "shop . t, shop";
    QTest::newRow("unclosed") << "from `shop" << "from `shop";
}

// While a scope lives, names and texts leave its qualifiers out; after it,
// they are written as before.
void TestPMSqlNames::withoutQualifiers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const PMSqlNames &names = backticks();
    // With no scope alive, the text comes back unchanged.
    QCOMPARE(names.withoutQualifiers(text), text);
    {
        // The qualifiers are left out only while scope lives; its destructor restores the earlier
        // behaviour.
        const PMSqlNames::BareScope scope(names, {QStringLiteral("shop"), QStringLiteral("sales"), QStringLiteral("we`ird")});
        QCOMPARE(names.withoutQualifiers(text), expected);
        // The qualifier is dropped, but Orders is still quoted for its case.
        QCOMPARE(names.qualified(QStringLiteral("shop.Orders")), QStringLiteral("`Orders`"));
        QCOMPARE(names.qualified(QStringLiteral("other.orders")), QStringLiteral("other.orders"));
        QCOMPARE(names.qualified(QStringLiteral("cat.shop.orders")), QStringLiteral("cat.shop.orders"));
        {
            // A qualifier of two parts is matched as a whole.
            const PMSqlNames::BareScope inner(names, {QStringLiteral("cat.shop")});
            QCOMPARE(names.qualified(QStringLiteral("cat.shop.orders")), QStringLiteral("orders"));
            // While inner lives, "shop" is no longer left out, so the inner scope replaces the
            // outer one instead of adding to it.
            QCOMPARE(names.qualified(QStringLiteral("shop.orders")), QStringLiteral("shop.orders"));
        }
        // Once inner ends, the outer scope applies again.
        QCOMPARE(names.qualified(QStringLiteral("shop.orders")), QStringLiteral("orders"));
    }
    QCOMPARE(names.withoutQualifiers(text), text);
    QCOMPARE(names.qualified(QStringLiteral("shop.orders")), QStringLiteral("shop.orders"));
}

// The moc include is needed because classes with Q_OBJECT are declared in this .cpp.
QTEST_MAIN(TestPMSqlNames)
#include "tst_pmsqlnames.moc"
