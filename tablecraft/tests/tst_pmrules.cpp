// Rules of a physical model: the rule's element (cases of attributes and
// character data), the model file with the links of every kind that uses
// rules, byte for byte; copy and paste of a table with its rules; links
// that name no rule or an object of another class; a renamed and a deleted
// rule with users; and, offscreen, the Rules tab, the rule dialog and the
// model's Rules page.
#include "DocTestKit.h"
#include "Logger.h"
#include "MVCObjectSelect.h"
#include "PLWTextEdit.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "PMPropModel.h"
#include "PMPropRule.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

using pmtest::addColumn;
using pmtest::addKey;
using pmtest::addTable;
using pmtest::copySelection;
using pmtest::drawReference;
using pmtest::paste;
using pmtest::tablesOf;

namespace {

// Count of warnings the logger singleton has taken so far; the tests read it before and after a
// step, and the difference is how many warnings that step raised.
unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

QByteArray readAll(const QString &name)
{
    QFile f(name);
    // A file that cannot be opened gives an empty array, so a failed save never compares equal to
    // a non-empty earlier one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects the model's objects whose class is PMRule, in the order getModels gives them; the
// static_cast is sound only because of that class filter, and the tests read index 0 as the first
// rule made.
QList<PMRule *> rulesOf(PMModel *m)
{
    QList<PMRule *> out;
    for (MVCModel *r : m->getModels(QString(), QString(), QStringLiteral("PMRule"), -1))
        out.append(static_cast<PMRule *>(r));
    return out;
}

// Made through the model's getNewRule, so the rule already belongs to m before it is named and
// typed.
PMRule *addRule(PMModel *m, const QString &name, PMRule::enumRuleTypes type = PMRule::Definition)
{
    PMRule *rule = m->getNewRule();
    rule->setName(name);
    rule->setRuleType(type);
    return rule;
}

// A link has two sides, the user's uses list and the rule's used-by list; both are set so that
// getUsesList and getUsedByList agree, and the tests check each side.
void link(MVCModel *user, MVCModel *rule)
{
    user->doUsesAdd(rule);
    rule->doUsedByAdd(user);
}

// Only used objects that inherit PMRule are named, in the order of the uses list, so a user with
// no rule links gives an empty list.
QStringList ruleNames(const MVCModel *user)
{
    QStringList out;
    for (MVCModel *used : user->getUsesList())
        if (used->inherits("PMRule"))
            out << used->getName();
    return out;
}

// The rule's element as its tag, its attributes sorted ("Name=value") and
// its character data.
QString elementText(PMRule *rule)
{
    // The rule saves into a throwaway root, so the root's first child element is the rule's own
    // element.
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    doc.appendChild(root);
    rule->doSave(&doc, &root, false);
    const QDomElement e = root.firstChildElement();
    QStringList attributes;
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + "=" + map.item(i).nodeValue();
    // Sorted because the order of a DOM attribute map is not fixed; sorting makes the text
    // comparable with the expected strings.
    attributes.sort();
    QStringList data;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        data << (n.isCDATASection() ? "CDATA:" + n.toCDATASection().data() : "other:" + n.nodeName());
    // The bare row of element_data ends as "PMRule OID=7 RuleType=1": no attributes for the empty
    // name, code and comment, and no " | " part because there is no character data.
    return e.tagName() + " " + attributes.join(' ') + (data.isEmpty() ? QString() : " | " + data.join(' '));
}

} // namespace

// Each _data slot feeds the slot of the same name without the suffix, which QTest runs once per
// row.
class TestPMRules : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void newRule();
    void element_data();
    void element();
    void readElement_data();
    void readElement();
    void roundTripWithLinks();
    void pasteTableWithRules();
    void badLinksDropped_data();
    void badLinksDropped();
    void renameAndDeleteWithUsers();
    void rulesTab();
    void ruleDialog();
    void modelRulesPage();
};

void TestPMRules::newRule()
{
    std::unique_ptr<PMModel> m(newModel());
    // Every model makes the library's class, and the kinds table offers it.
    QVERIFY(pmkinds::offered(m.get(), pmkinds::Kind::Rule));
    // make returns the base type; comparing the class name first makes the static_cast on the next
    // line checked.
    MVCModel *made = pmkinds::make(m.get(), pmkinds::Kind::Rule);
    QCOMPARE(QLatin1String(made->metaObject()->className()), QLatin1String("PMRule"));
    auto *rule = static_cast<PMRule *>(made);
    QCOMPARE(rule->getRuleType(), PMRule::Definition);
    QCOMPARE(rule->getModel(), m.get());
    QVERIFY(!rule->getIcon().isNull());
    QCOMPARE(PMRule::typeText(rule->getRuleType()), QStringLiteral("Definition"));
    // The rule that make created is the model's only rule, so making a rule also adds it to the
    // model.
    QCOMPARE(rulesOf(m.get()).size(), 1);
}

void TestPMRules::element_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("expected");

    // With an empty name, code and comment, no Name, Code or character data is written at all;
    // only the OID and the type remain.
    QTest::newRow("bare") << "" << "" << 1 << "" << "" << "PMRule OID=7 RuleType=1";
    // The comment holds "<" and "&" as they are inside a CDATA section, and the empty server
    // expression writes no expression attributes.
    QTest::newRow("named with comment") << "credit" << "CR" << 4 << "" << "a < b & c"
                                        << "PMRule Code=CR Name=credit OID=7 RuleType=4 | CDATA:a < b & c";
    // %1 and %2 stand for the encoded server expression and its size, filled in by element() from
    // MVCModel::getEncoded, so the test does not depend on how the encoding looks.
    QTest::newRow("server expression") << "r" << "" << 0 << "x > 0" << ""
                                       << "PMRule ExpressionServer=%1 ExpressionServerSize=%2 Name=r OID=7 RuleType=0";
}

void TestPMRules::element()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(int, type);
    QFETCH(QString, server);
    QFETCH(QString, comment);
    QFETCH(QString, expected);
    std::unique_ptr<PMModel> m(newModel());
    PMRule *rule = addRule(m.get(), name, PMRule::enumRuleTypes(type));
    // A fixed OID keeps the OID attribute the same in every expected string.
    rule->setOID(7);
    rule->setCode(code);
    rule->setExpressionServer(server);
    rule->setComment(comment);
    // Only the server-expression row has placeholders; the other rows are compared as written.
    if (!server.isEmpty()) {
        unsigned long size = 0;
        const QString encoded = MVCModel::getEncoded(server, &size);
        expected = expected.arg(encoded).arg(size);
    }
    QCOMPARE(elementText(rule), expected);
}

void TestPMRules::readElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("comment");

    // Two CDATA sections with an element between them: the comment ends as "two", so the later
    // section replaces the earlier one and the <x/> child does not stop the load.
    QTest::newRow("last character data wins")
        << "<PMRule Name=\"r\" RuleType=\"2\"><![CDATA[one]]><x/><![CDATA[two]]></PMRule>" << "r" << 2 << ""
        << "two";
    // An ExpressionClient with no size attribute leaves the client expression empty; with no
    // RuleType the type read is 1, the type a new rule gets.
    QTest::newRow("no size, no expression")
        << "<PMRule Name=\"r\" ExpressionClient=\"abc\"/>" << "r" << 1 << "" << "";
    // 9 lies outside the six types the dialog's combo box offers, yet the number is kept as
    // loaded.
    QTest::newRow("type outside the list kept") << "<PMRule Name=\"r\" RuleType=\"9\"/>" << "r" << 9 << "" << "";
    // Entities in the attribute decode to "<b>", while "&amp;" inside CDATA stays four literal
    // characters.
    QTest::newRow("markup stays text")
        << "<PMRule Name=\"&lt;b&gt;\"><![CDATA[<i>&amp;</i>]]></PMRule>" << "<b>" << 1 << "" << "<i>&amp;</i>";
}

void TestPMRules::readElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, client);
    QFETCH(QString, comment);
    std::unique_ptr<PMModel> m(newModel());
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QDomElement e = doc.documentElement();
    // The element is loaded onto a fresh rule that already belongs to the model, as a file load
    // would do.
    PMRule *rule = m->getNewRule();
    QVERIFY(rule->doLoad(&e));
    QCOMPARE(rule->getName(), name);
    QCOMPARE(int(rule->getRuleType()), type);
    QCOMPARE(rule->getExpressionClient(), client);
    QCOMPARE(rule->getComment(), comment);
    // The rule dialog shows the notes and comment as they are.
    std::unique_ptr<QWidget> dialog(rule->getPropertiesWidget(nullptr));
    QCOMPARE(dialog->findChild<QTextEdit *>("comment")->toPlainText(), comment);
    QCOMPARE(dialog->findChild<QLineEdit *>("name")->text(), name);
}

// Rules and the links of all six using kinds come back from the file, and
// a second save is byte for byte the first.
void TestPMRules::roundTripWithLinks()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a.tgm"), second = dir.filePath("b.tgm");
    std::unique_ptr<PMModel> m(newModel());
    m->getValidations(MVCModel::ValidationHigh);
    PMRule *credit = addRule(m.get(), "credit", PMRule::Constraint);
    credit->setCode("CR");
    credit->setExpressionServer("amount <= limit");
    credit->setExpressionClient("check(amount)");
    credit->setDescription("Orders <b>stay</b> under the limit");
    credit->setAnnotation("note");
    credit->setComment("kept & checked");
    PMRule *audit = addRule(m.get(), "audit", PMRule::Requirement);
    PMTableNormal *customers = addTable(m.get(), "customers", {"id"});
    addKey(customers, "customers_pk", PMTableBase::KeyPrimary, {"id"});
    PMTableNormal *orders = addTable(m.get(), "orders", {"oid", "customers_id"}, QPoint(300, 10));
    PMKey *pk = addKey(orders, "orders_pk", PMTableBase::KeyPrimary, {"oid"});
    PMIndex *ix = orders->getNewIndex();
    ix->setName("ix_orders");
    PMDomain *money = m->getNewDomain();
    money->setName("money");
    money->setDataType("DECIMAL");
    PMReference *line = drawReference(m.get(), orders, customers);
    QVERIFY(line);
    // One user of each kind that takes rules: table, column, domain, key, index and reference.
    const QList<MVCModel *> users{orders, orders->getColumn("oid"), money, pk, ix, line};
    for (MVCModel *user : users)
        link(user, credit);
    link(orders, audit);
    QVERIFY(m->doDataWrite(first));
    const QByteArray bytes = readAll(first);
    // One element per rule, however many links point at it.
    QCOMPARE(bytes.count("<PMRule "), 2);
    // 7 is six links to credit plus one to audit, so each link is written once in the file, not on
    // both of its sides.
    QCOMPARE(bytes.count("Class=\"PMRule\""), 7);

    std::unique_ptr<PMModel> back(newModel());
    back->getValidations(MVCModel::ValidationHigh);
    QVERIFY(back->doDataRead(first));
    const QList<PMRule *> rules = rulesOf(back.get());
    QCOMPARE(rules.size(), 2);
    // Rules come back in file order, credit first, as they were made.
    PMRule *rule = rules.at(0);
    QCOMPARE(rule->getName(), QStringLiteral("credit"));
    QCOMPARE(rule->getCode(), QStringLiteral("CR"));
    QCOMPARE(rule->getRuleType(), PMRule::Constraint);
    QCOMPARE(rule->getExpressionServer(), QStringLiteral("amount <= limit"));
    QCOMPARE(rule->getExpressionClient(), QStringLiteral("check(amount)"));
    QCOMPARE(rule->getDescription(), QStringLiteral("Orders <b>stay</b> under the limit"));
    QCOMPARE(rule->getAnnotation(), QStringLiteral("note"));
    QCOMPARE(rule->getComment(), QStringLiteral("kept & checked"));
    QCOMPARE(rules.at(1)->getRuleType(), PMRule::Requirement);
    // Although each link is stored once, the loaded rule has all six users on its used-by side, so
    // loading rebuilds both sides of every link.
    QCOMPARE(int(rule->getUsedByList().size()), 6);
    // Index 1 is orders because it was the second table added.
    PMTableNormal *ordersBack = tablesOf(back.get()).value(1);
    // Names come back in link order: credit was linked before audit.
    QCOMPARE(ruleNames(ordersBack), (QStringList{"credit", "audit"}));
    QCOMPARE(ruleNames(ordersBack->getColumn("oid")), QStringList{"credit"});
    QCOMPARE(ruleNames(ordersBack->getKeys().value(0)), QStringList{"credit"});
    QCOMPARE(ruleNames(ordersBack->getIndexes().value(0)), QStringList{"credit"});
    QVERIFY(back->doDataWrite(second));
    // Identical bytes show that loading and saving again changed nothing, neither the order of
    // elements nor the links.
    QCOMPARE(readAll(second), bytes);
}

// A copied table carries the rules it and its objects use, once; pasted
// into another model the rules come along, and into a model that has a
// rule of that name the links go to that one.
void TestPMRules::pasteTableWithRules()
{
    std::unique_ptr<PMModel> source(newModel());
    PMRule *credit = addRule(source.get(), "credit", PMRule::Fact);
    PMTableNormal *orders = addTable(source.get(), "orders", {"oid"});
    link(orders, credit);
    link(orders->getColumn("oid"), credit);
    // Both the table and its column link credit, yet the clipboard has one rule element: 2 links,
    // 1 element.
    const QByteArray clip = copySelection(source.get(), {orders});
    QCOMPARE(clip.count("<PMRule "), 1);

    std::unique_ptr<PMModel> empty(newModel());
    const unsigned before = warnings();
    paste(empty.get(), clip);
    // No warning means every link in the clipboard found its rule in the target.
    QCOMPARE(warnings(), before);
    QCOMPARE(rulesOf(empty.get()).size(), 1);
    PMRule *carried = rulesOf(empty.get()).at(0);
    QCOMPARE(carried->getRuleType(), PMRule::Fact);
    PMTableNormal *pasted = tablesOf(empty.get()).value(0);
    QVERIFY(pasted);
    QCOMPARE(ruleNames(pasted), QStringList{"credit"});
    QCOMPARE(ruleNames(pasted->getColumn("oid")), QStringList{"credit"});
    // 2 users: the pasted table and its column.
    QCOMPARE(int(carried->getUsedByList().size()), 2);

    // A second paste into the same model reuses the rule.
    paste(empty.get(), clip);
    QCOMPARE(rulesOf(empty.get()).size(), 1);
    QCOMPARE(tablesOf(empty.get()).size(), 2);
    QCOMPARE(ruleNames(tablesOf(empty.get()).value(1)), QStringList{"credit"});
    // 4 users: the table and column of each of the two pastes, all pointing at the one rule.
    QCOMPARE(int(carried->getUsedByList().size()), 4);
}

void TestPMRules::badLinksDropped_data()
{
    QTest::addColumn<QString>("uses");
    QTest::addColumn<bool>("pasted");
    // No object has OID 99.
    QTest::newRow("file: no such rule") << "<Uses Path=\"99\" Class=\"PMRule\" Name=\"r\"/>" << false;
    // 9 is the OID of table B, so the link names an object of the wrong class.
    QTest::newRow("file: a table, not a rule") << "<Uses Path=\"9\" Class=\"PMRule\" Name=\"r\"/>" << false;
    QTest::newRow("paste: a table, not a rule") << "<Uses Path=\"9\" Class=\"PMRule\" Name=\"r\"/>" << true;
    QTest::newRow("file: path of nothing") << "<Uses Path=\"0\" Class=\"PMRule\" Name=\"r\"/>" << false;
}

// A link that names no rule, or an object of another class, is dropped
// with a warning and loading goes on.
void TestPMRules::badLinksDropped()
{
    QFETCH(QString, uses);
    QFETCH(bool, pasted);
    // The uses element is put into both table A and its column c, so each row makes two bad links
    // and expects two warnings.
    const QString body = QString("<TGTable OID=\"4\" Name=\"A\" x=\"0\" y=\"0\" width=\"50\" height=\"50\">%1"
                                 "<PMColumn OID=\"2\" Name=\"c\">%1</PMColumn></TGTable>"
                                 "<TGTable OID=\"9\" Name=\"B\" x=\"0\" y=\"100\" width=\"50\" height=\"50\"/>"
                                 "<PMRule OID=\"12\" Name=\"kept\"/>")
                             .arg(uses);
    std::unique_ptr<PMModel> m(newModel());
    const unsigned before = warnings();
    if (pasted) {
        // The paste variant wraps the body in a bare TGModel element with no XML header and no
        // model attributes.
        paste(m.get(), ("<TGModel>" + body + "</TGModel>").toUtf8());
    } else {
        QTemporaryDir dir;
        const QString file = dir.filePath("bad.tgm");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // NextOID 20 lies above every OID the body uses.
        f.write(("<?xml version=\"1.0\"?><TGModel OID=\"1\" NextOID=\"20\" Name=\"m\">" + body + "</TGModel>").toUtf8());
        // Closed, and so flushed, before the model reads the file; the temporary directory lives
        // until the end of this block, after the read.
        f.close();
        QVERIFY(m->doDataRead(file));
    }
    QCOMPARE(warnings(), before + 2);
    const QList<PMTableNormal *> tables = tablesOf(m.get());
    QCOMPARE(tables.size(), 2);
    QVERIFY(tables.at(0)->getUsesList().empty());
    QVERIFY(tables.at(0)->getColumn("c")->getUsesList().empty());
    // Table B gets no used-by entry, so a link to an object of the wrong class is not kept on
    // either side.
    QVERIFY(tables.at(1)->getUsedByList().empty());
    // The good rule in the same input still loads.
    QCOMPARE(rulesOf(m.get()).size(), 1);
}

// Renaming a rule follows into what its users write; deleting it takes it
// out of every user, and their elements no longer name it.
void TestPMRules::renameAndDeleteWithUsers()
{
    std::unique_ptr<PMModel> m(newModel());
    PMRule *rule = addRule(m.get(), "credit");
    PMTableNormal *orders = addTable(m.get(), "orders", {"oid"});
    PMColumn *oid = orders->getColumn("oid");
    link(orders, rule);
    link(oid, rule);
    // Cleared first, so the next check shows that renaming the rule alone marks the model
    // modified.
    m->setModified(false);
    rule->setName("credit_limit");
    QVERIFY(m->getModified());
    const QByteArray clip = copySelection(m.get(), {orders});
    // 3 is the rule's own element plus one link each from the table and the column, all written
    // with the new name.
    QCOMPARE(clip.count("Name=\"credit_limit\""), 3);
    QCOMPARE(clip.count("Name=\"credit\""), 0);
    std::unique_ptr<QWidget> dialog(orders->getPropertiesWidget(nullptr));
    auto *tab = dialog->findChild<PMPropRulesUsed *>();
    QVERIFY(tab);
    // Cell (0, 1) is the name column of the first row of the Rules tab.
    QCOMPARE(tab->getCellText(0, 1), QStringLiteral("credit_limit"));
    dialog.reset();

    // Deleting the rule object itself is enough; both users lose the link with no further call.
    delete rule;
    QVERIFY(orders->getUsesList().empty());
    QVERIFY(oid->getUsesList().empty());
    const QByteArray after = copySelection(m.get(), {orders});
    // Neither a rule element nor a link naming the class PMRule is left in the copy.
    QVERIFY(!after.contains("PMRule"));
}

// The Rules tab of a table's dialog: New picks rules and links them at
// once, Delete drops a link and keeps the rule, applying writes the cells.
void TestPMRules::rulesTab()
{
    std::unique_ptr<PMModel> m(newModel());
    PMRule *a = addRule(m.get(), "a");
    PMRule *b = addRule(m.get(), "b");
    PMRule *c = addRule(m.get(), "c");
    PMTableNormal *orders = addTable(m.get(), "orders", {"oid"});
    std::unique_ptr<QWidget> dialog(orders->getPropertiesWidget(nullptr));
    auto *tabs = dialog->findChild<QTabWidget *>();
    QVERIFY(tabs);
    // Yields -1 when there is no Notes tab; the check on notesAt + 1 then reads tab 0, which is
    // not "Rules", so the test fails there.
    const int notesAt = [tabs] {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == "Notes")
                return i;
        return -1;
    }();
    QCOMPARE(tabs->tabText(notesAt + 1), QStringLiteral("Rules"));
    auto *tab = qobject_cast<PMPropRulesUsed *>(tabs->widget(notesAt + 1));
    QVERIFY(tab);
    QVERIFY(tab->getUpButton()->isHidden());
    QVERIFY(tab->getNewButton()->isEnabled());
    QCOMPARE(tab->getRowCount(), 0);

    // answerDialog decides the result of each dialog the code opens, and asked records each prompt
    // shown.
    swtest::ScriptedPrompts prompts;
    QStringList offered;
    // Records every rule offered and selects rows 0 and 2, that is a and c, leaving b; any other
    // kind of dialog is rejected.
    prompts.answerDialog = [&offered](QDialog *pick) {
        auto *select = pick->findChild<MVCObjectSelect *>();
        if (!select)
            return int(QDialog::Rejected);
        QTreeWidget *list = select->getList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            offered << list->topLevelItem(i)->text(0);
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        return int(QDialog::Accepted);
    };
    tab->slotNew();
    QCOMPARE(prompts.asked, QStringList{"dialog: Selection..."});
    // All three rules are offered, since the table uses none of them yet.
    QCOMPARE(offered, (QStringList{"a", "b", "c"}));
    // Linked at once, in the order of the list.
    QCOMPARE(ruleNames(orders), (QStringList{"a", "c"}));
    QVERIFY(c->getIsUsedBy(orders));
    QCOMPARE(tab->getRowCount(), 2);
    QCOMPARE(tab->getCellText(1, 1), QStringLiteral("c"));
    // Column 2 holds the type as a number; "1" is Definition, the type addRule gives by default.
    QCOMPARE(tab->getCellText(1, 2), QStringLiteral("1"));

    // A rejected pick changes nothing.
    prompts.answerDialog = [](QDialog *) { return int(QDialog::Rejected); };
    tab->slotNew();
    QCOMPARE(tab->getRowCount(), 2);

    // Delete drops the link, not the rule.
    tab->getTable()->setCurrentCell(0, 1);
    tab->slotDelete();
    QCOMPARE(ruleNames(orders), QStringList{"c"});
    QVERIFY(!a->getIsUsedBy(orders));
    QCOMPARE(rulesOf(m.get()).size(), 3);

    // Applying writes the cells into the rule: "3" is Formula, "x" is 0.
    tab->getTable()->item(0, 1)->setText(" check ");
    tab->getTable()->item(0, 2)->setText("3");
    // Applying the whole dialog applies its Rules tab as well.
    static_cast<PLWPropWidget *>(dialog.get())->slotApply();
    QCOMPARE(c->getName(), QStringLiteral("check"));
    QCOMPARE(c->getRuleType(), PMRule::Formula);
    tab->getTable()->item(0, 2)->setText("x");
    // The tab's own apply writes the cells too; text that is not a number becomes 0.
    tab->slotApply();
    QCOMPARE(c->getRuleType(), PMRule::Constraint);
    dialog.reset();

    // Cancelled after a pick: the link stays.
    dialog.reset(orders->getColumn("oid")->getPropertiesWidget(nullptr));
    tab = dialog->findChild<PMPropRulesUsed *>();
    QVERIFY(tab);
    prompts.answerDialog = [](QDialog *pick) {
        // Row 1 is b; the list offers a, b and check in that order.
        pick->findChild<MVCObjectSelect *>()->getList()->topLevelItem(1)->setSelected(true);
        return int(QDialog::Accepted);
    };
    tab->slotNew();
    // Closing without apply keeps the link, because New links at once.
    dialog.reset();
    QCOMPARE(ruleNames(orders->getColumn("oid")), QStringList{"b"});
    QVERIFY(b->getIsUsedBy(orders->getColumn("oid")));

    // The key's and the index's dialogs, and the domain's, have the tab too.
    PMKey *key = addKey(orders, "pk", PMTableBase::KeyPrimary, {"oid"});
    PMDomain *money = m->getNewDomain();
    for (MVCModel *object : QList<MVCModel *>{key, orders->getNewIndex(), money}) {
        std::unique_ptr<QWidget> other(object->getPropertiesWidget(nullptr));
        // On failure the message names the class whose dialog lacks the tab.
        QVERIFY2(other->findChild<PMPropRulesUsed *>(), object->metaObject()->className());
    }
}

// The rule dialog: its pages, and apply (General first, everything trimmed).
void TestPMRules::ruleDialog()
{
    std::unique_ptr<PMModel> m(newModel());
    PMRule *rule = addRule(m.get(), "r");
    rule->setOID(5);
    rule->setExpressionServer("s");
    rule->setExpressionClient("c");
    // getPropertiesWidget returns a plain widget; owner deletes it at the end of the test.
    auto *dialog = static_cast<PMPropRule *>(rule->getPropertiesWidget(nullptr));
    std::unique_ptr<QWidget> owner(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Rule (r)"));
    QTabWidget *tabs = dialog->getTabs();
    QStringList labels;
    for (int i = 0; i < tabs->count(); ++i)
        labels << tabs->tabText(i);
    QCOMPARE(labels, (QStringList{"General", "Expression", "Notes", "Used By"}));
    QCOMPARE(dialog->findChild<QLabel *>("oid")->text(), QStringLiteral("5"));
    auto *type = dialog->findChild<QComboBox *>("type");
    QCOMPARE(type->currentText(), QStringLiteral("Definition"));
    // Six types, matching the six values of the enum.
    QCOMPARE(type->count(), 6);
    auto *expression = qobject_cast<PLWTextEdit *>(tabs->widget(1));
    // Buffer 0 of the expression editor is the server expression and buffer 1 the client one,
    // filled with "c" from the rule.
    QCOMPARE(expression->getBufferName(0), QStringLiteral("Server"));
    QCOMPARE(expression->getBuffer(1), QStringLiteral("c"));

    dialog->findChild<QLineEdit *>("name")->setText("  credit \n");
    dialog->findChild<QLineEdit *>("code")->setText(" CR ");
    // The whole text is trimmed on apply, leaving "line one\nline two": the blanks at both ends
    // go, the newline between the lines stays.
    dialog->findChild<QTextEdit *>("comment")->setPlainText("\n line one\nline two \n");
    // Index 5 becomes Validation, so the combo box lists the types in enum order.
    type->setCurrentIndex(5);
    // Only the outer blanks go, giving "a > 0\n  and b": the indentation inside is kept.
    expression->setBuffer(0, "  a > 0\n  and b\n");
    auto *notes = qobject_cast<PLWTextEdit *>(tabs->widget(2));
    // Buffer 1 of the Notes page is the annotation; the markup stays as text and is only trimmed.
    notes->setBuffer(1, " <b>&</b> ");
    // Nothing reaches the rule before apply.
    QCOMPARE(rule->getName(), QStringLiteral("r"));
    dialog->slotApply();
    QCOMPARE(rule->getName(), QStringLiteral("credit"));
    QCOMPARE(rule->getCode(), QStringLiteral("CR"));
    QCOMPARE(rule->getComment(), QStringLiteral("line one\nline two"));
    QCOMPARE(rule->getRuleType(), PMRule::Validation);
    QCOMPARE(rule->getExpressionServer(), QStringLiteral("a > 0\n  and b"));
    QCOMPARE(rule->getExpressionClient(), QStringLiteral("c"));
    QCOMPARE(rule->getAnnotation(), QStringLiteral("<b>&</b>"));
}

// The model dialog's Rules page: New makes a rule that stays when its
// dialog is cancelled; the Type cell writes the type back.
void TestPMRules::modelRulesPage()
{
    std::unique_ptr<PMModel> m(newModel());
    addRule(m.get(), "existing", PMRule::Fact);
    auto *dialog = static_cast<PMPropModel *>(m->getPropertiesWidget(nullptr));
    std::unique_ptr<QWidget> owner(dialog);
    QTabWidget *tabs = dialog->getTabs();
    // Rules follows Validation, at index 4.
    QCOMPARE(tabs->tabText(4), QStringLiteral("Rules"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Validation"));
    auto *page = qobject_cast<PMPropRules *>(tabs->widget(4));
    QVERIFY(page);
    QCOMPARE(page->getRowCount(), 1);
    // "2" is the number of Fact.
    QCOMPARE(page->getCellText(0, 2), QStringLiteral("2"));

    swtest::ScriptedPrompts prompts;
    QString oidShown;
    // Records the OID label of the new rule's dialog and then cancels it.
    prompts.answerDialog = [&oidShown](QDialog *d) {
        if (auto *oid = d->findChild<QLabel *>("oid"))
            oidShown = oid->text();
        return int(QDialog::Rejected);
    };
    page->slotNew();
    QCOMPARE(rulesOf(m.get()).size(), 2);
    PMRule *made = rulesOf(m.get()).at(1);
    // The rule has its OID before its dialog opens, and cancelling does not remove it.
    QVERIFY(made->getOID() > 0);
    QCOMPARE(oidShown, QString::number(made->getOID()));
    QCOMPARE(page->getRowCount(), 2);
    // The new rule shows "1", the default Definition.
    QCOMPARE(page->getCellText(1, 2), QStringLiteral("1"));

    page->getTable()->item(1, 1)->setText("limit");
    // "4" becomes Requirement.
    page->getTable()->item(1, 2)->setText("4");
    dialog->slotApply();
    QCOMPARE(made->getName(), QStringLiteral("limit"));
    QCOMPARE(made->getRuleType(), PMRule::Requirement);
    // Delete in the model's grid deletes the rule.
    page->getTable()->setCurrentCell(1, 1);
    // Unlike Delete on a table's Rules tab, which drops only a link, this removes the rule from
    // the model.
    page->slotDelete();
    QCOMPARE(rulesOf(m.get()).size(), 1);
}

// The moc include is needed because a class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestPMRules)
#include "tst_pmrules.moc"
