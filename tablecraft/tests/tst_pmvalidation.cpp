// Validation of columns, domains, tables and rules: a table of cases per
// kind (object × preset → findings), one model with every finding of these
// kinds at High compared as a whole list, the paths the findings carry,
// the foreign-key test against drawn references, and the run's look-ups
// (rule levels and duplicates) against the model's own answers.
#include "DHandle.h"
#include "PLWProperty.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"

#include <QTest>

#include <memory>

using pmtest::addColumn;
using pmtest::addTable;
using pmtest::drawReference;

namespace {

// The findings of one object (or of the model) as "level|text"; an object
// passes on those of its children.
struct Findings {
    // One entry per finding, as level and text joined by '|', kept in the order the signal arrives
    // so a case can compare the whole list at once.
    QStringList texts;
    // Runs parallel to texts: entry i is the path that came with finding i.
    QList<PLWObjectPathList> paths;
};

// Appends every finding the sender emits to out until context is destroyed. Connections are never
// removed, so a second collector on the same sender gets the next run's findings while the first
// one keeps growing too. Out must outlive the connection.
void collectFindings(QObject *context, MVCModel *sender, Findings *out)
{
    // The lambda captures only the pointer, so it writes straight into the caller's Findings.
    QObject::connect(sender, &MVCModel::signalMessageValidate, context,
                     [out](PLWObjectPathList path, const QString &level, const QString &text) {
                         out->texts << level + QLatin1Char('|') + text;
                         out->paths << path;
                     });
}

// Builds the one-step path each case passes into doValidate: the model as a value object with
// class name "TGModel", its name and index -1. Findings are checked against this start.
PLWObjectPathList rootPath(PMModel *m)
{
    PLWObjectPathList path;
    path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, m, QStringLiteral("TGModel"), m->getName(), -1));
    return path;
}

// Sets code and comment together; cases often pass the same string for both, so one "notes" column
// fills several fields.
void describe(MVCModel *object, const QString &code, const QString &comment)
{
    object->setCode(code);
    object->setComment(comment);
}

} // namespace

// Data-driven: newModel comes from pmtest::ModelTest and gives each case a fresh model, owned by a
// unique_ptr in the slot.
class TestPMValidation : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    // Each *_data slot fills a table of rows that QTest feeds, one row at a time, to the slot of
    // the same name without the suffix.
    void columnChecks_data();
    void columnChecks();
    void domainChecks_data();
    void domainChecks();
    void tableChecks_data();
    void tableChecks();
    void ruleChecks_data();
    void ruleChecks();
    void wholeModelAtHigh();
    void foreignKeyCoveredByDrawnReference();
    void offRuleIsNotEvaluated();
    void runAnswersAsTheModel();
};

// --- columns ---

void TestPMValidation::columnChecks_data()
{
    // Cast to MVCModel::enumValidationLevels; by the row names, 0 is low, 1 medium and 2 high.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("notes"); // comment and description
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("domain");
    QTest::addColumn<bool>("primary");
    QTest::addColumn<bool>("mandatory");
    // Empty means no second column; otherwise "name|code", so "|D" adds a column with no name and
    // code D.
    QTest::addColumn<QString>("sibling"); // another column's name|code
    QTest::addColumn<QStringList>("expected");

    // A named, coded, described column of a known type gives nothing even at high.
    QTest::newRow("complete high") << 2 << "price" << "PR" << "x" << "INTEGER" << false << false << false << ""
                                   << QStringList{};
    QTest::newRow("bare low") << 0 << "price" << "" << "" << "INTEGER" << false << false << false << ""
                              << QStringList{};
    // At medium only the code rule fires, at Information; comment and description are not checked.
    QTest::newRow("bare medium")
        << 1 << "price" << "" << "" << "INTEGER" << false << false << false << ""
        << QStringList{"Information|Column code missing (price)"};
    // At high the order is code, comment, description, and the code rule rises to Warning.
    QTest::newRow("bare high") << 2 << "price" << "" << "" << "INTEGER" << false << false << false << ""
                               << QStringList{"Warning|Column code missing (price)",
                                              "Information|Column comment missing (price)",
                                              "Information|Column description missing (price)"};
    // The unnamed message has no "()" suffix, unlike the domain, table and rule ones.
    QTest::newRow("unnamed low") << 0 << "" << "C" << "x" << "INTEGER" << false << false << false << ""
                                 << QStringList{"Information|Column name missing"};
    // Both columns lack a name, yet no name duplicate is reported: empty names do not match each
    // other.
    QTest::newRow("unnamed is no duplicate")
        << 2 << "" << "C" << "x" << "INTEGER" << false << false << false << "|D"
        << QStringList{"Error|Column name missing"};
    // "PRICE" against "price": names are compared without case.
    QTest::newRow("name duplicate any case")
        << 2 << "price" << "PR" << "x" << "INTEGER" << false << false << false << "PRICE|Q"
        << QStringList{"Error|Column name duplicate (price)"};
    // The sibling's code "pr" matches "PR" without case, and the message names the column under
    // test, not the sibling.
    QTest::newRow("code duplicate names the column")
        << 1 << "price" << "PR" << "x" << "INTEGER" << false << false << false << "other|pr"
        << QStringList{"Warning|Column code duplicate (price)"};
    // At low, duplicates are still reported, at Information, name before code.
    QTest::newRow("both duplicates")
        << 0 << "price" << "PR" << "x" << "INTEGER" << false << false << false << "Price|PR"
        << QStringList{"Information|Column name duplicate (price)", "Information|Column code duplicate (price)"};
    // Two empty codes are no duplicate; only the missing code is found.
    QTest::newRow("no code is no duplicate")
        << 2 << "price" << "" << "x" << "INTEGER" << false << false << false << "other|"
        << QStringList{"Warning|Column code missing (price)"};
    QTest::newRow("primary not mandatory")
        << 2 << "id" << "ID" << "x" << "INTEGER" << false << true << false << ""
        << QStringList{"Error|Column is primary key but not mandatory (id)"};
    QTest::newRow("primary mandatory") << 2 << "id" << "ID" << "x" << "INTEGER" << false << true << true << ""
                                       << QStringList{};
    QTest::newRow("type missing") << 1 << "c" << "C" << "x" << "" << false << false << false << ""
                                  << QStringList{"Warning|Column data type missing (c)"};
    // A type that is not in the known list is an Error at high; "integer" in the next row shows
    // the list is matched without case.
    QTest::newRow("type unknown") << 2 << "c" << "C" << "x" << "BLOB" << false << false << false << ""
                                  << QStringList{"Error|Column data type unknown (c)"};
    QTest::newRow("type case differs") << 2 << "c" << "C" << "x" << "integer" << false << false << false << ""
                                       << QStringList{};
    // With a domain set, neither an unknown nor an empty type is reported.
    QTest::newRow("domain skips type checks") << 2 << "c" << "C" << "x" << "BLOB" << true << false << false << ""
                                              << QStringList{};
    QTest::newRow("domain, no type") << 2 << "c" << "C" << "x" << "" << true << false << false << ""
                                     << QStringList{};
}

void TestPMValidation::columnChecks()
{
    QFETCH(int, preset);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, notes);
    QFETCH(QString, type);
    QFETCH(bool, domain);
    QFETCH(bool, primary);
    QFETCH(bool, mandatory);
    QFETCH(QString, sibling);
    QFETCH(QStringList, expected);
    std::unique_ptr<PMModel> m(newModel());
    // Applied before any object is added; every level the checks use comes from this preset.
    m->getValidations(MVCModel::enumValidationLevels(preset));
    PMTableNormal *table = addTable(m.get(), "t", {});
    PMColumn *column = addColumn(table, name, type);
    // The notes fill comment and description; the code is set apart, so rows can leave the code
    // empty while the notes are filled.
    describe(column, code, notes);
    column->setDescription(notes);
    column->setPrimaryKey(primary);
    column->setMandatory(mandatory);
    // The domain has its own name and type. Its findings come on its own signal and are not
    // collected here, so only the column's rules show.
    if (domain) {
        PMDomain *d = m->getNewDomain();
        d->setName("money");
        d->setDataType("DECIMAL");
        column->setDomain(d);
        // Set after setDomain, so the column also carries the row's own type, such as "BLOB" or
        // "".
        column->setDataType(type);
    }
    if (!sibling.isEmpty()) {
        // The sibling gets a known type. Only this column's signal is collected, so the sibling's
        // own findings never reach the list.
        PMColumn *other = addColumn(table, sibling.section('|', 0, 0), "INTEGER");
        other->setCode(sibling.section('|', 1, 1));
    }
    Findings got;
    collectFindings(this, column, &got);
    PLWObjectPathList path = rootPath(m.get());
    // Called on the column directly, each finding carries exactly the path passed in, with no step
    // added for the column.
    column->doValidate(PLWObjectPathItem::ValueObject, path);
    QCOMPARE(got.texts, expected);
    for (const PLWObjectPathList &p : std::as_const(got.paths))
        QCOMPARE(p, path);

    // The same findings come through the model's run, where the look-ups
    // are the run's.
    Findings all;
    // A second collector on the same column; got also receives this run's findings but is not
    // compared again.
    collectFindings(this, column, &all);
    // The model's run must give the same list, so duplicates and levels looked up by the run agree
    // with the column's own look-ups.
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(all.texts, expected);
}

// --- domains ---

void TestPMValidation::domainChecks_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("sibling");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("complete") << 2 << "money" << "M" << "x" << "DECIMAL" << true << "" << QStringList{};
    // An unnamed domain's message still ends in "()" with the empty name inside. At low, only the
    // name rule fires.
    QTest::newRow("unnamed ends in ()") << 0 << "" << "M" << "x" << "DECIMAL" << true << ""
                                        << QStringList{"Information|Domain name missing ()"};
    QTest::newRow("bare high") << 2 << "money" << "" << "" << "DECIMAL" << true << ""
                               << QStringList{"Warning|Domain code missing (money)",
                                              "Information|Domain comment missing (money)",
                                              "Information|Domain description missing (money)"};
    // "Not used" is silent at low, Information at medium and Warning at high.
    QTest::newRow("not used low") << 0 << "money" << "M" << "x" << "DECIMAL" << false << "" << QStringList{};
    QTest::newRow("not used medium") << 1 << "money" << "M" << "x" << "DECIMAL" << false << ""
                                     << QStringList{"Information|Domain not used (money)"};
    QTest::newRow("not used high") << 2 << "money" << "M" << "x" << "DECIMAL" << false << ""
                                   << QStringList{"Warning|Domain not used (money)"};
    // An empty domain type is an Error at high, while the column rule for a missing type gives a
    // Warning at medium.
    QTest::newRow("type missing") << 2 << "money" << "M" << "x" << "" << true << ""
                                  << QStringList{"Error|Domain type missing (money)"};
    QTest::newRow("type unknown") << 1 << "money" << "M" << "x" << "MONEY" << true << ""
                                  << QStringList{"Warning|Domain type unknown (money)"};
    // The sibling "MONEY" with code "m" matches both name and code without case.
    QTest::newRow("duplicates") << 2 << "money" << "M" << "x" << "DECIMAL" << true << "MONEY|m"
                                << QStringList{"Error|Domain name duplicate (money)",
                                               "Error|Domain code duplicate (money)"};
}

void TestPMValidation::domainChecks()
{
    QFETCH(int, preset);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, notes);
    QFETCH(QString, type);
    QFETCH(bool, used);
    QFETCH(QString, sibling);
    QFETCH(QStringList, expected);
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::enumValidationLevels(preset));
    PMDomain *domain = m->getNewDomain();
    domain->setName(name);
    describe(domain, code, notes);
    domain->setDescription(notes);
    domain->setDataType(type);
    // A column in a new table takes the domain, which is what counts as used.
    if (used)
        addColumn(addTable(m.get(), "t", {}), "c")->setDomain(domain);
    if (!sibling.isEmpty()) {
        PMDomain *other = m->getNewDomain();
        other->setName(sibling.section('|', 0, 0));
        other->setCode(sibling.section('|', 1, 1));
    }
    Findings got;
    collectFindings(this, domain, &got);
    // Checked once directly and once through the model's run; both must give the same list.
    domain->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(got.texts, expected);
    Findings all;
    collectFindings(this, domain, &all);
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(all.texts, expected);
}

// --- tables ---

void TestPMValidation::tableChecks_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes"); // code, comment and description
    // Comma-separated "name:flags"; a flag p marks the column primary, f foreign, both may be
    // given, and "a:" gives neither.
    QTest::addColumn<QString>("columns"); // name:flags, flags p primary, f foreign
    QTest::addColumn<bool>("index");
    QTest::addColumn<QString>("sibling");
    // Only the table's signal is collected, and all non-table rules are switched off below.
    QTest::addColumn<QStringList>("expected"); // the table's own findings

    // A primary-key column and no index give no finding: the index rule does not fire when the
    // table has a primary key.
    QTest::newRow("complete") << 2 << "orders" << "x" << "id:p" << false << "" << QStringList{};
    QTest::newRow("unnamed bare high")
        << 2 << "" << "" << "id:p" << false << ""
        << QStringList{"Error|Table name missing ()", "Warning|Table code missing ()",
                       "Information|Table comment missing ()", "Information|Table description missing ()"};
    // At low, an empty table with no name gives only the name finding; index and key rules are
    // silent.
    QTest::newRow("low: only name rules") << 0 << "" << "" << "" << false << ""
                                          << QStringList{"Information|Table name missing ()"};
    // Without a key, index and key are both missing, index reported first.
    QTest::newRow("no index, no key") << 1 << "orders" << "x" << "a:" << false << ""
                                      << QStringList{"Information|Table index missing",
                                                     "Information|Table primary key missing"};
    QTest::newRow("index, no key") << 2 << "orders" << "x" << "a:" << true << ""
                                   << QStringList{"Warning|Table primary key missing"};
    // Each foreign-flagged column that no reference covers gives its own finding, with no column
    // name in the text.
    QTest::newRow("two uncovered foreign keys")
        << 2 << "orders" << "x" << "id:p,a:f,b:f" << false << ""
        << QStringList{"Warning|Table column not really a foreign key",
                       "Warning|Table column not really a foreign key"};
    // A column flagged both primary and foreign is not tested as a foreign key.
    QTest::newRow("primary and foreign is not tested") << 2 << "orders" << "x" << "id:pf" << false << ""
                                                       << QStringList{};
    // The notes serve as code, so "x" against the sibling's "X" is a code duplicate, just as
    // "ORDERS" is a name duplicate.
    QTest::newRow("duplicates name the table")
        << 2 << "orders" << "x" << "id:p" << false << "ORDERS|X"
        << QStringList{"Error|Table name duplicate (orders)", "Error|Table code duplicate (orders)"};
}

void TestPMValidation::tableChecks()
{
    QFETCH(int, preset);
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QString, columns);
    QFETCH(bool, index);
    QFETCH(QString, sibling);
    QFETCH(QStringList, expected);
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::enumValidationLevels(preset));
    // Only the table's own rules: its columns' and keys' are off.
    for (PLWProperty *rule : m->getValidationList()) {
        // The prefix includes the space. An empty value switches a rule off, as
        // offRuleIsNotEvaluated shows.
        if (!rule->getName().startsWith(QLatin1String("Table ")))
            rule->setValue(QString());
    }
    PMTableNormal *table = addTable(m.get(), name, {});
    // Notes go to code and comment, so an empty notes row also lacks a code.
    describe(table, notes, notes);
    table->setDescription(notes);
    for (const QString &c : columns.split(',', Qt::SkipEmptyParts)) {
        PMColumn *column = addColumn(table, c.section(':', 0, 0), "INTEGER");
        // Everything after the first ':' is the flag string; contains() lets "pf" set both flags.
        column->setPrimaryKey(c.section(':', 1).contains('p'));
        column->setForeignKey(c.section(':', 1).contains('f'));
    }
    // Any index, here one named "ix", satisfies the index rule.
    if (index)
        table->getNewIndex()->setName("ix");
    if (!sibling.isEmpty()) {
        // The sibling gets an "id" column and its own position on the drawing.
        PMTableNormal *other = addTable(m.get(), sibling.section('|', 0, 0), {"id"}, QPoint(300, 10));
        other->setCode(sibling.section('|', 1, 1));
    }
    Findings got;
    collectFindings(this, table, &got);
    table->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(got.texts, expected);
}

// --- rules ---

void TestPMValidation::ruleChecks_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("sibling");
    QTest::addColumn<QStringList>("expected");

    // A new rule has no name, code or notes and is unused, yet at low nothing is reported.
    QTest::newRow("new rule low") << 0 << "" << "" << false << "" << QStringList{};
    // At medium, name, code and not-used fire at Information; comment and description are not
    // checked.
    QTest::newRow("new rule medium") << 1 << "" << "" << false << ""
                                     << QStringList{"Information|Rule name missing ()",
                                                    "Information|Rule code missing ()",
                                                    "Information|Rule not used ()"};
    // At high, name, code and not-used rise to Warning; comment and description come in at
    // Information, in this order.
    QTest::newRow("new rule high") << 2 << "" << "" << false << ""
                                   << QStringList{"Warning|Rule name missing ()", "Warning|Rule code missing ()",
                                                  "Information|Rule comment missing ()",
                                                  "Information|Rule description missing ()",
                                                  "Warning|Rule not used ()"};
    QTest::newRow("complete used") << 2 << "credit" << "x" << true << "" << QStringList{};
    // At medium, duplicates are Information; "Credit|X" matches "credit|x" without case.
    QTest::newRow("duplicates") << 1 << "credit" << "x" << true << "Credit|X"
                                << QStringList{"Information|Rule name duplicate (credit)",
                                               "Information|Rule code duplicate (credit)"};
}

void TestPMValidation::ruleChecks()
{
    QFETCH(int, preset);
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(bool, used);
    QFETCH(QString, sibling);
    QFETCH(QStringList, expected);
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::enumValidationLevels(preset));
    // The rule must exist before its fields are set.
    PMRule *rule = m->getNewRule();
    QVERIFY(rule);
    rule->setName(name);
    describe(rule, notes, notes);
    rule->setDescription(notes);
    if (used) {
        PMTableNormal *table = addTable(m.get(), "t", {});
        // The link is recorded on both sides, the table using the rule and the rule used by the
        // table.
        table->doUsesAdd(rule);
        rule->doUsedByAdd(table);
    }
    if (!sibling.isEmpty()) {
        PMRule *other = m->getNewRule();
        other->setName(sibling.section('|', 0, 0));
        other->setCode(sibling.section('|', 1, 1));
    }
    Findings got;
    collectFindings(this, rule, &got);
    // Unlike columns and domains, rules are checked only through the model's run.
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(got.texts, expected);
}

// --- one model, every finding of these kinds ---

void TestPMValidation::wholeModelAtHigh()
{
    std::unique_ptr<PMModel> m(newModel());
    // Model name, comment, description and author are filled, so no model finding enters the
    // expected list.
    m->getValidations(MVCModel::ValidationHigh);
    m->setName("Shop");
    m->setComment("c");
    m->setDescription("d");
    m->setAuthor("a");

    // Kept without name, code, notes or use, it gives the list's first five findings.
    PMRule *bare = m->getNewRule();
    PMRule *credit = m->getNewRule();
    credit->setName("credit");
    describe(credit, "CR", "c");
    credit->setDescription("d");
    // "Credit"/"cr" matches "credit"/"CR" without case, so each of the two reports a name and a
    // code duplicate. Both are used by orders below, so neither is unused.
    PMRule *credit2 = m->getNewRule();
    credit2->setName("Credit");
    describe(credit2, "cr", "c");
    credit2->setDescription("d");

    // Left blank, it gives name, code, comment, description, type missing and not used, as the
    // Domain entries of the list show.
    PMDomain *unnamed = m->getNewDomain();
    PMDomain *money = m->getNewDomain();
    money->setName("money");
    describe(money, "M", "c");
    money->setDescription("d");
    // An unknown type is an Error at high. The domain is used by "amount", so no "not used"
    // finding.
    money->setDataType("NOSUCH");

    // Each column gets the next code (C1, C2, …), so codes never clash. Every column is made
    // mandatory, so only columns made otherwise hit the primary-key rule.
    int codes = 0;
    auto column = [&codes](PMTableBase *t, const QString &name, const QString &type) {
        PMColumn *c = addColumn(t, name, type);
        describe(c, QStringLiteral("C%1").arg(++codes), "c");
        c->setDescription("d");
        c->setMandatory(true);
        return c;
    };
    PMTableNormal *orders = addTable(m.get(), "orders", {});
    describe(orders, "ORD", "c");
    orders->setDescription("d");
    PMColumn *id = column(orders, "id", "INTEGER");
    id->setPrimaryKey(true);
    // Primary but not mandatory: this is the one Error of that kind.
    id->setMandatory(false);
    // A domain with an empty type gives no column type finding.
    column(orders, "amount", "")->setDomain(money);
    // "ID" and "id" report each other as name duplicates. Having no domain, "ID" also lacks a
    // type.
    column(orders, "ID", "");
    // Foreign with no reference: a table finding, plus a type finding for "WHAT".
    column(orders, "cust", "WHAT")->setForeignKey(true);
    // Unnamed: "Column name missing", and no duplicate with other columns.
    column(orders, "", "INTEGER");
    for (PMRule *r : {credit, credit2}) {
        orders->doUsesAdd(r);
        r->doUsedByAdd(orders);
    }
    // An unnamed, empty table: name, code, notes, index and primary key are all reported.
    addTable(m.get(), "", {}, QPoint(300, 10));
    PMTableNormal *lines = addTable(m.get(), "lines", {}, QPoint(600, 10));
    // "ord" matches orders' "ORD", so both tables report a code duplicate.
    describe(lines, "ord", "c");
    lines->setDescription("d");
    // Mandatory with a known type, but without code or notes: three column findings.
    addColumn(lines, "n", "INTEGER")->setMandatory(true);

    Findings got;
    collectFindings(this, m.get(), &got);
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    Q_UNUSED(bare);
    Q_UNUSED(unnamed);
    // The list fixes the order. Rules, then domains, then tables come in creation order. Within a
    // table, its name, code, notes and index findings come first, then each column. The
    // foreign-key finding comes just before that column's own findings, and "primary key missing"
    // comes last.
    const QStringList expected{
        "Warning|Rule name missing ()",
        "Warning|Rule code missing ()",
        "Information|Rule comment missing ()",
        "Information|Rule description missing ()",
        "Warning|Rule not used ()",
        "Warning|Rule name duplicate (credit)",
        "Warning|Rule code duplicate (credit)",
        "Warning|Rule name duplicate (Credit)",
        "Warning|Rule code duplicate (Credit)",
        "Error|Domain name missing ()",
        "Warning|Domain code missing ()",
        "Information|Domain comment missing ()",
        "Information|Domain description missing ()",
        "Error|Domain type missing ()",
        "Warning|Domain not used ()",
        "Error|Domain type unknown (money)",
        "Error|Table code duplicate (orders)",
        "Error|Column name duplicate (id)",
        "Error|Column is primary key but not mandatory (id)",
        "Error|Column name duplicate (ID)",
        "Error|Column data type missing (ID)",
        "Warning|Table column not really a foreign key",
        "Error|Column data type unknown (cust)",
        "Error|Column name missing",
        "Error|Table name missing ()",
        "Warning|Table code missing ()",
        "Information|Table comment missing ()",
        "Information|Table description missing ()",
        "Warning|Table index missing",
        "Warning|Table primary key missing",
        "Error|Table code duplicate (lines)",
        "Warning|Table index missing",
        "Warning|Column code missing (n)",
        "Information|Column comment missing (n)",
        "Information|Column description missing (n)",
        "Warning|Table primary key missing",
    };
    QCOMPARE(got.texts, expected);

    // A column's finding carries the table's path and one step for the
    // column; the table's own findings carry the table's path.
    const qsizetype fk = got.texts.indexOf("Warning|Table column not really a foreign key");
    const qsizetype unknown = got.texts.indexOf("Error|Column data type unknown (cust)");
    // The foreign-key finding belongs to the table: root plus the orders step, size 2.
    QCOMPARE(got.paths.at(fk).size(), 2);
    QCOMPARE(got.paths.at(fk).last().getObject(), orders);
    // The column's finding adds a third step: class "PMColumn", the column's name and index -1.
    QCOMPARE(got.paths.at(unknown).size(), 3);
    QCOMPARE(got.paths.at(unknown).at(1).getObject(), orders);
    QCOMPARE(got.paths.at(unknown).last().getName(), QStringLiteral("cust"));
    QCOMPARE(got.paths.at(unknown).last().getClassName(), QStringLiteral("PMColumn"));
    QCOMPARE(got.paths.at(unknown).last().getIndex(), -1);
    // Each column is validated once, however the walk goes on below the table.
    QCOMPARE(got.texts.count("Error|Column data type unknown (cust)"), 1);

    // Switching the preset changes what is found.
    m->getValidations(MVCModel::ValidationLow);
    // After the switch to low, the same model is run again. The index rule no longer fires,
    // type-unknown drops to Information, and the whole list shrinks.
    Findings low;
    collectFindings(this, m.get(), &low);
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QVERIFY(!low.texts.contains("Warning|Table index missing"));
    QVERIFY(low.texts.contains("Information|Column data type unknown (cust)"));
    QVERIFY(low.texts.size() < got.texts.size());
}

// A foreign-key column passes when a reference glued to the table takes it
// among its pairs, which a drawn reference keeps in its foreign key.
void TestPMValidation::foreignKeyCoveredByDrawnReference()
{
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationHigh);
    // The parent has a primary-key column "id" and a primary key object naming it.
    PMTableNormal *parent = addTable(m.get(), "customers", {"id"}, QPoint(100, 100));
    parent->setGeometry(QRect(100, 100, 100, 60));
    parent->getColumn("id")->setPrimaryKey(true);
    parent->getColumn("id")->setMandatory(true);
    pmtest::addKey(parent, "customers_pk", PMTableBase::KeyPrimary, {"id"});
    // In the child, "id" is the foreign column the reference should cover; "stray" is
    // foreign-flagged but not paired.
    PMTableNormal *child = addTable(m.get(), "orders", {"oid", "id", "stray"}, QPoint(400, 100));
    child->setGeometry(QRect(400, 100, 100, 60));
    child->getColumn("oid")->setPrimaryKey(true);
    child->getColumn("id")->setForeignKey(true);
    child->getColumn("stray")->setForeignKey(true);
    // The reference goes from child to parent and must exist for the rest.
    PMReference *line = drawReference(m.get(), child, parent);
    QVERIFY(line);
    // The drawn reference keeps its pairs in its foreign key.
    QVERIFY(line->getRefExpressions().isEmpty());
    QVERIFY(line->getChildColumnExists("id"));
    QVERIFY(line->getParentColumnExists("id"));
    QVERIFY(!line->getChildColumnExists("stray"));
    Findings got;
    collectFindings(this, child, &got);
    // Only the child's signal is collected; the parent's findings stay out of this count.
    child->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    // Only the stray column is reported.
    QCOMPARE(got.texts.count("Warning|Table column not really a foreign key"), 1);
    // The parent side: a foreign-key flag on a parent column of the
    // reference passes too.
    parent->getColumn("id")->setPrimaryKey(false);
    // The parent's "id" is no longer primary, so the flag is tested, and it is covered as the
    // reference's parent column.
    parent->getColumn("id")->setForeignKey(true);
    Findings onParent;
    collectFindings(this, parent, &onParent);
    parent->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(onParent.texts.count("Warning|Table column not really a foreign key"), 0);
}

// A rule the user switched off is neither reported nor evaluated; a level
// word the file stored goes out unchanged.
void TestPMValidation::offRuleIsNotEvaluated()
{
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationHigh);
    // An empty value switches "Column code missing" off, although the high preset set it.
    m->setValidationPropertyValue("Column code missing", "");
    // Any word is taken as the level and comes out unchanged in the message.
    m->setValidationPropertyValue("Column comment missing", "Fatal");
    PMColumn *c = addColumn(addTable(m.get(), "t", {}), "c", "INTEGER");
    // With a description set and the code rule off, the comment rule is the only one left that
    // fires.
    c->setDescription("d");
    Findings got;
    collectFindings(this, c, &got);
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(got.texts, QStringList{"Fatal|Column comment missing (c)"});
}

// The run's duplicate answer agrees with the framework's walk, per class
// and scope, and ends with the run.
void TestPMValidation::runAnswersAsTheModel()
{
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationHigh);
    // "a" and "A" clash by name; b's "K" and c's "k" clash by code.
    PMTableNormal *a = addTable(m.get(), "a", {"x"});
    PMTableNormal *b = addTable(m.get(), "A", {"x"}, QPoint(300, 10));
    PMTableNormal *c = addTable(m.get(), "c", {"y"}, QPoint(600, 10));
    b->setCode("K");
    c->setCode("k");
    // "pk" and "PK" sit in different tables, yet a's key is still found as a name duplicate.
    PMKey *ka = pmtest::addKey(a, "pk", PMTableBase::KeyPrimary, {"x"});
    PMKey *kb = pmtest::addKey(b, "PK", PMTableBase::KeyPrimary, {"x"});
    Q_UNUSED(kb);
    struct Answer {
        bool found;
        bool name;
        bool code;
    };
    // getDuplicate returns the other object or null, and sets the name and code flags through its
    // out-parameters.
    auto ask = [&m](MVCModel *object) {
        bool name = false, code = false;
        const bool found = m->getDuplicate(object, &name, &code) != nullptr;
        return Answer{found, name, code};
    };
    QList<Answer> plain;
    // The answers outside a run, in the order a, b, c, ka.
    for (MVCModel *o : QList<MVCModel *>{a, b, c, ka})
        plain.append(ask(o));
    QList<Answer> inRun;
    // On c's first finding, during the run, the same four questions are asked once; the size check
    // below shows it fired.
    connect(c, &MVCModel::signalMessageValidate, this, [&] {
        if (inRun.isEmpty()) {
            for (MVCModel *o : QList<MVCModel *>{a, b, c, ka})
                inRun.append(ask(o));
        }
    });
    m->doValidate(PLWObjectPathItem::ValueObject, rootPath(m.get()));
    QCOMPARE(inRun.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(inRun.at(i).found, plain.at(i).found);
        QCOMPARE(inRun.at(i).name, plain.at(i).name);
    }
    // Outside the run: a and A by name, c by code, and a's key by name.
    QVERIFY(plain.at(0).name && plain.at(1).name && plain.at(2).code && plain.at(3).name);
    // The framework's walk sets the flags from the first other object it
    // meets ("a" for "A", by name); the run tells of each kind on its own,
    // so "A" is also a code duplicate of "c".
    QVERIFY(!plain.at(1).code);
    QVERIFY(inRun.at(1).code);
    QCOMPARE(inRun.at(0).code, plain.at(0).code);
    QCOMPARE(inRun.at(2).code, plain.at(2).code);
    // After the run a renamed table is seen at once.
    c->setName("a");
    QVERIFY(ask(c).name);
}

// Creates the application object and runs every private slot, each data row in turn.
QTEST_MAIN(TestPMValidation)
#include "tst_pmvalidation.moc"
