// Procedures, functions, triggers and sequences: their elements round trip
// byte for byte in a model with tables, a definition holding "]]>" and the
// CDATA sections of a "Definition", the seven checks of each kind under
// each preset, an aliased sequence, print lines, reverse loads, the kinds
// table asking the factory only for kinds the model has, and the dialogs
// and the model's grids offscreen.
#include "DocTestKit.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCPropName.h"
#include "PLWPropDialog.h"
#include "PLWReport.h"
#include "PLWTextEdit.h"
#include "PMKinds.h"
#include "PMPropModel.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"
#include "PMPropStoredCode.h"
#include "PMPropCommon.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMSqlNames.h"
#include "PMSqlWriter.h"
#include "PMStoredCode.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "TestGrammarModel.h"
#include "TextEditor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <memory>

using pmtest::addTable;

namespace {

// Each of the four test kinds inherits this shape, which swaps the create and drop texts for fixed
// ones built from the name. A procedure named "p" gives "CREATE p" and "DROP p" whatever writer
// its model holds. The second base constructor argument is always nullptr.
template <class Base> class TGStored : public Base
{
public:
    explicit TGStored(PMModel *model) : Base(model, nullptr) {}
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE ") + this->getName(); }
    QString getSQLDrop(bool) override { return QStringLiteral("DROP ") + this->getName(); }
};

// Q_OBJECT gives each wrapper its own meta-object. roundTrip expects the element tag and
// metaObject()->className() to read "TGProcedure", "TGFunction", "TGTrigger" or "TGSequence", not
// the library base's name.
class TGProcedure : public TGStored<PMProcedure>
{
    Q_OBJECT
public:
    using TGStored::TGStored;
};
class TGFunction : public TGStored<PMFunction>
{
    Q_OBJECT
public:
    using TGStored::TGStored;
};
class TGTrigger : public TGStored<PMTrigger>
{
    Q_OBJECT
public:
    using TGStored::TGStored;
};
// The wrapper the model's sequence factory builds. Because it offers no option rows of its own,
// sequenceOptionsElement uses it to show that such a sequence ignores option attributes.
class TGSequence : public TGStored<PMSequence>
{
    Q_OBJECT
public:
    using TGStored::TGStored;
};

// A sequence that offers the shared rows with Order and keeps the
// library's texts.
class TGOptionSequence : public PMSequence
{
    Q_OBJECT
public:
    explicit TGOptionSequence(PMModel *model) : PMSequence(model, nullptr) {}
    // Overriding this is what makes the option attributes, editors and generic sequence words
    // apply to this class. sequenceOptionsByAttribute relies on it yielding seven rows.
    const PMOptionRows &getOptionRows() const override
    {
        // The function-local static is built on the first call and shared by every
        // TGOptionSequence. The returned reference therefore stays valid for the whole run.
        // optionEditors copies the rows before changing them, so the shared set stays unchanged.
        static const PMOptionRows rows = sequenceRows(true);
        return rows;
    }
};

// The test grammar's model with the four kinds; each capability can be
// switched off, and the factories count how often they are asked.
class StoredModel : public TGModel
{
    Q_OBJECT
public:
    // The capable flag switches procedures, functions, triggers and sequences on or off together.
    // alias is what getAliasSequence reports. It is empty by default, and aliasedSequence passes
    // "Generator".
    explicit StoredModel(MVCContainer *parent, bool capable = true, const QString &alias = QString())
        : TGModel(parent), alias(alias)
    {
        supportsProcedures = supportsFunctions = supportsTriggers = supportsSequences = capable;
    }
    // Shared body of the four factory overrides. It counts the request in asked and hangs the new
    // object under the given folder's list item. The MVCModel:: qualification calls that class's
    // getListViewItem, bypassing any override in the folder's own class.
    template <class T> T *filed(T *object, MVCContainer *folder)
    {
        ++asked;
        object->setListViewItem(folder->MVCModel::getListViewItem());
        return object;
    }
    PMProcedure *getNewProcedure() override { return filed(new TGProcedure(this), getFolderProcedures()); }
    PMFunction *getNewFunction() override { return filed(new TGFunction(this), getFolderFunctions()); }
    PMTrigger *getNewTrigger() override { return filed(new TGTrigger(this), getFolderTriggers()); }
    PMSequence *getNewSequence() override { return filed(new TGSequence(this), getFolderSequences()); }
    // An empty alias leaves the word "Sequence" in findings, titles and tabs. A non-empty one
    // replaces it there, as aliasedSequence checks.
    QString getAliasSequence() override { return alias; }
    // factoryAskedOnlyWhenCapable expects 0 here for a model with every kind switched off. It
    // expects 4 after one make per kind on a capable model.
    int asked = 0;
    QString alias;
};

// Lines as printed: "B:" for bold ones, the two flags after the text.
class LinesReport : public PLWReport
{
public:
    LinesReport() : PLWReport(nullptr) {}
    // Records each printed line instead of drawing it. The bold state is read from the report's
    // current font at the moment the line is printed.
    void PrintLine(const QString &text, bool newLine, bool wrap) override
    {
        // A bold line "unknown" printed with a new line and no wrap becomes "B:unknown|1|0". The
        // two flags come out as 1 or 0, as the expected lists in printLines show.
        lines << QStringLiteral("%1%2|%3|%4").arg(getFont().bold() ? QStringLiteral("B:") : QString(), text).arg(newLine).arg(wrap);
    }
    QStringList lines;
};

// Tests keep the logger's running count from before a step and compare it afterwards, so earlier
// warnings in the run do not matter.
unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

// A file that cannot be opened yields an empty array. A later byte comparison then fails instead
// of the test stopping.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList tabTexts(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Returns the first tab whose label matches exactly. It gives nullptr when no tab has that label,
// or when that tab's widget is not a T.
template <class T> T *page(QTabWidget *tabs, const QString &label)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == label)
            return qobject_cast<T *>(tabs->widget(i));
    return nullptr;
}

// A null result from pmkinds::make stays null through the static_cast. That happens for a kind the
// model does not offer.
PMStoredObject *makeKind(PMModel *m, pmkinds::Kind kind) { return static_cast<PMStoredObject *>(pmkinds::make(m, kind)); }

// Findings of one object's checks, as "level:text".
QStringList findings(PMStoredObject *object)
{
    QStringList out;
    // The object itself is the connection's context. The lambda captures out by reference and is
    // disconnected before out goes out of scope.
    QObject::connect(object, &MVCModel::signalMessageValidate, object,
                     [&out](PLWObjectPathList, const QString &level, const QString &text) { out << level + QLatin1Char(':') + text; });
    object->doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    // A nullptr slot removes every connection from this signal to this receiver, not only the
    // lambda made above.
    QObject::disconnect(object, &MVCModel::signalMessageValidate, object, nullptr);
    return out;
}

} // namespace

// Needed so pmkinds::Kind can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(pmkinds::Kind)

class TestPMStoredCode : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    // QtTest runs each slot that has a matching _data slot once per row added there, fetching the
    // row's columns with QFETCH.
    void roundTrip_data();
    void roundTrip();
    void definitionSections_data();
    void definitionSections();
    void checks_data();
    void checks();
    void aliasedSequence();
    void rulesFollow_data();
    void rulesFollow();
    void printLines();
    void reverseLoads();
    void identifierAndDependencyEntry();
    void factoryAskedOnlyWhenCapable();
    void storedCodeDialog_data();
    void storedCodeDialog();
    void sequenceDialog();
    void sequenceText_data();
    void sequenceText();
    void sequenceOptionsElement();
    void sequenceOptionsByAttribute();
    void optionEditors();
    void modelGrids();
};

void TestPMStoredCode::roundTrip_data()
{
    QTest::addColumn<pmkinds::Kind>("kind");
    QTest::addColumn<QString>("tag");
    // The tag is the class name the test expects as the written element's name and as the loaded
    // object's class name.
    QTest::newRow("procedure") << pmkinds::Kind::Procedure << "TGProcedure";
    QTest::newRow("function") << pmkinds::Kind::Function << "TGFunction";
    QTest::newRow("trigger") << pmkinds::Kind::Trigger << "TGTrigger";
    QTest::newRow("sequence") << pmkinds::Kind::Sequence << "TGSequence";
}

void TestPMStoredCode::roundTrip()
{
    QFETCH(pmkinds::Kind, kind);
    QFETCH(QString, tag);
    StoredModel m(&container);
    // Both this model and the reading model take the High preset before the file is written and
    // read, so the two files come from the same settings.
    m.getValidations(MVCModel::ValidationHigh);
    PMTableNormal *orders = addTable(&m, QStringLiteral("ORDERS"), {QStringLiteral("id")});
    addTable(&m, QStringLiteral("LINES"), {QStringLiteral("order_id")}, QPoint(200, 10));
    PMStoredObject *object = makeKind(&m, kind);
    QVERIFY(object);
    // Angle brackets in the name and the ampersand in the comment force attribute escaping. The
    // byte comparison below then checks that escaping survives a read and a write.
    object->setName(QStringLiteral("calc <total>"));
    object->setCode(QStringLiteral("CT"));
    object->setComment(QStringLiteral("sums & more"));
    object->setDescription(QString::fromUtf8("Betr\u00e4ge <b>fett</b>"));
    object->setAnnotation(QStringLiteral("note"));
    // The link is made in both directions. After loading, the test checks that the reverse side,
    // getIsUsedBy, was rebuilt for the table and for the rule.
    object->doUsesAdd(orders);
    orders->doUsedByAdd(object);
    PMRule *rule = m.getNewRule();
    rule->setName(QStringLiteral("credit"));
    object->doUsesAdd(rule);
    rule->doUsedByAdd(object);
    // A definition with "]]>" twice and one ending in "]]".
    const QString definition = QStringLiteral("CREATE PROCEDURE p AS\n  SELECT a[b[1]]>0 FROM t; -- ]]>\nEND ]]");
    // Only stored code has a definition, so the sequence row writes no Definition element. The
    // count check expects 0 for it.
    if (auto *code = qobject_cast<PMStoredCode *>(object))
        code->setDef(definition);
    // A second one without notes, uses or definition.
    makeKind(&m, kind)->setName(QStringLiteral("bare"));

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.tgm"));
    const QString second = dir.filePath(QStringLiteral("b.tgm"));
    QVERIFY(m.doDataWrite(first));
    const QByteArray bytes = readAll(first);
    // The trailing space matches only start tags followed by attributes. The count of 2 stands for
    // the named object and "bare".
    QCOMPARE(bytes.count(QByteArray("<") + tag.toLatin1() + ' '), 2);
    // Only the first object has a definition, so one Definition element for stored code and none
    // for a sequence.
    QCOMPARE(bytes.count("<Definition>"), qobject_cast<PMStoredCode *>(object) ? 1 : 0);
    // The rule is written once, as its own object, even though a stored object uses it.
    QCOMPARE(bytes.count("Class=\"PMRule\""), 1);

    const unsigned before = warnings();
    StoredModel back(&container);
    back.getValidations(MVCModel::ValidationHigh);
    QVERIFY(back.doDataRead(first));
    // Reading the file must log no warnings.
    QCOMPARE(warnings(), before);
    QVERIFY(back.doDataWrite(second));
    // Writing the read model again must reproduce the first file byte for byte. This proves that
    // escaping, CDATA splitting of "]]>" and the uses links all survive the round trip.
    QCOMPARE(readAll(second), bytes);

    // Selects the loaded objects by the kind's library class name. The test expects the named
    // object first and "bare" last, in creation order.
    const MVCModelList read = back.getModels(QString(), QString(), QLatin1String(pmkinds::row(kind).className), -1);
    QCOMPARE(int(read.size()), 2);
    auto *loaded = qobject_cast<PMStoredObject *>(read.front());
    QCOMPARE(QLatin1String(loaded->metaObject()->className()), tag);
    QCOMPARE(loaded->getName(), QStringLiteral("calc <total>"));
    QCOMPARE(loaded->getDescription(), object->getDescription());
    QCOMPARE(loaded->getAnnotation(), QStringLiteral("note"));
    if (auto *code = qobject_cast<PMStoredCode *>(loaded))
        QCOMPARE(code->getDef(), definition);
    QCOMPARE(int(loaded->getUsesList().size()), 2);
    // Uses keep the order they were added in: the table first, then the rule.
    MVCModel *used = loaded->getUsesList().front();
    QCOMPARE(used->getName(), QStringLiteral("ORDERS"));
    QVERIFY(used->getIsUsedBy(loaded));
    MVCModel *usedRule = loaded->getUsesList().back();
    QVERIFY(usedRule->inherits("PMRule"));
    QCOMPARE(usedRule->getName(), QStringLiteral("credit"));
    QVERIFY(usedRule->getIsUsedBy(loaded));
    auto *bare = qobject_cast<PMStoredObject *>(read.back());
    QVERIFY(bare->getUsesList().empty());
    QVERIFY(bare->getDescription().isEmpty());
}

void TestPMStoredCode::definitionSections_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<int>("warned");
    // Among several sections the last one wins. The exception is sections that directly follow one
    // another, where the first ends in "]]" and the next starts with ">": these join. For example
    // "a]]" and ">b" make "a]]>b".
    QTest::newRow("one section") << "<Definition><![CDATA[body]]></Definition>" << "body" << 0;
    QTest::newRow("two sections: the last") << "<Definition><![CDATA[first]]><![CDATA[second]]></Definition>"
                                            << "second" << 0;
    QTest::newRow("split at ]]>") << "<Definition><![CDATA[a]]]]><![CDATA[>b]]></Definition>" << "a]]>b" << 0;
    // Three sections "x]]", ">]]" and ">y" join pairwise into "x]]>]]>y".
    QTest::newRow("split twice") << "<Definition><![CDATA[x]]]]><![CDATA[>]]]]><![CDATA[>y]]></Definition>"
                                 << "x]]>]]>y" << 0;
    // The text between the two sections stops the join, so only the last section, ">b", is kept.
    QTest::newRow("apart, not a split") << "<Definition><![CDATA[a]]]]>text<![CDATA[>b]]></Definition>" << ">b" << 0;
    // A Definition holding plain text and no CDATA section gives an empty definition.
    QTest::newRow("plain text only") << "<Definition>body</Definition>" << "" << 0;
    // One warning for the unknown Extra child and one for the Uses path that matches no object.
    // The Definition between them is still read.
    QTest::newRow("unknown child, rest read")
        << "<Extra/><Definition><![CDATA[body]]></Definition><Uses Path=\"99\"/>" << "body" << 2;
}

void TestPMStoredCode::definitionSections()
{
    QFETCH(QString, content);
    QFETCH(QString, definition);
    QFETCH(int, warned);
    StoredModel m(&container);
    QDomDocument doc;
    // The name p is given in the element's attribute. The StoredModel factory turns the
    // TGProcedure tag into a TGProcedure object.
    QVERIFY(doc.setContent(QStringLiteral("<TGProcedure Name=\"p\">") + content + QStringLiteral("</TGProcedure>")));
    QDomElement e = doc.documentElement();
    // Warnings are counted across both the load and the post-load step, so a warning raised in
    // either is included.
    const unsigned before = warnings();
    MVCModel *object = nullptr;
    bool found = false;
    // doLoadObject reports success and fills object. The procedure is then finished with
    // doPostLoad before its name and definition are read.
    QVERIFY(m.doLoadObject(&object, &found, &e, false));
    auto *procedure = qobject_cast<PMProcedure *>(object);
    QVERIFY(procedure);
    procedure->doPostLoad(false);
    QCOMPARE(procedure->getName(), QStringLiteral("p"));
    QCOMPARE(procedure->getDef(), definition);
    // The unknown child and the path that leads nowhere.
    QCOMPARE(int(warnings() - before), warned);
}

void TestPMStoredCode::checks_data()
{
    QTest::addColumn<pmkinds::Kind>("kind");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QStringList>("expected");
    // The object is named "x" like another of its kind and has nothing
    // else: no code, comment, description, definition or user.
    const struct {
        // row is the data row's name, kind is the kind built, and word is the kind's word at the
        // start of each finding.
        const char *row;
        pmkinds::Kind kind;
        const char *word;
    } code[] = {{"procedure", pmkinds::Kind::Procedure, "Procedure"},
                {"function", pmkinds::Kind::Function, "Function"},
                {"trigger", pmkinds::Kind::Trigger, "Trigger"}};
    for (const auto &k : code) {
        const QString w = QLatin1String(k.word);
        // Presets 0, 1 and 2 stand for Low, Medium and High in the data. For stored code, "name
        // duplicate" rises from Information to Warning to Error with the preset. Code missing
        // appears only from Medium on. Comment and description missing appear only under High.
        QTest::addRow("%s low", k.row) << k.kind << 0
                                       << QStringList{"Information:" + w + " name duplicate (x)",
                                                      "Information:" + w + " definition missing (x)"};
        QTest::addRow("%s medium", k.row) << k.kind << 1
                                          << QStringList{"Information:" + w + " code missing (x)",
                                                         "Warning:" + w + " name duplicate (x)",
                                                         "Warning:" + w + " definition missing (x)"};
        QTest::addRow("%s high", k.row) << k.kind << 2
                                        << QStringList{"Warning:" + w + " code missing (x)",
                                                       "Information:" + w + " comment missing (x)",
                                                       "Information:" + w + " description missing (x)",
                                                       "Error:" + w + " name duplicate (x)",
                                                       "Error:" + w + " definition missing (x)"};
    }
    // A sequence gives no findings under Low. From Medium on, it reports "not used" because no
    // table uses it. Its duplicate finding stays at Warning even under High.
    QTest::newRow("sequence low") << pmkinds::Kind::Sequence << 0 << QStringList{};
    QTest::newRow("sequence medium") << pmkinds::Kind::Sequence << 1
                                     << QStringList{"Information:Sequence code missing (x)",
                                                    "Information:Sequence name duplicate (x)",
                                                    "Information:Sequence not used (x)"};
    QTest::newRow("sequence high") << pmkinds::Kind::Sequence << 2
                                   << QStringList{"Warning:Sequence code missing (x)",
                                                  "Information:Sequence comment missing (x)",
                                                  "Information:Sequence description missing (x)",
                                                  "Warning:Sequence name duplicate (x)",
                                                  "Warning:Sequence not used (x)"};
    // A value beyond High selects no preset, and an object lacking everything reports nothing.
    QTest::newRow("no preset") << pmkinds::Kind::Procedure << 3 << QStringList{};
}

void TestPMStoredCode::checks()
{
    QFETCH(pmkinds::Kind, kind);
    QFETCH(int, preset);
    QFETCH(QStringList, expected);
    StoredModel m(&container);
    // The preset is chosen from the data column's integer through the enum cast before any object
    // exists.
    m.getValidations(MVCModel::enumValidationLevels(preset));
    PMStoredObject *object = makeKind(&m, kind);
    object->setName(QStringLiteral("x"));
    // The other one has all the first lacks, and a name told apart only by
    // case.
    PMStoredObject *other = makeKind(&m, kind);
    // "X" and "x" differ only in case, yet the expected lists show each counted as the other's
    // duplicate.
    other->setName(QStringLiteral("X"));
    other->setCode(QStringLiteral("c"));
    other->setComment(QStringLiteral("c"));
    other->setDescription(QStringLiteral("d"));
    if (auto *code = qobject_cast<PMStoredCode *>(other))
        code->setDef(QStringLiteral("CREATE ..."));
    // A table that uses the other object keeps "not used" out of the other sequence's findings.
    PMTableNormal *user = addTable(&m, QStringLiteral("t"), {});
    user->doUsesAdd(other);
    other->doUsedByAdd(user);
    // Compared as a whole list, so the order in which findings are emitted is part of the check.
    QCOMPARE(findings(object), expected);
    // The other one breaks no rule but the name's.
    for (const QString &finding : findings(other))
        QVERIFY2(finding.endsWith(QLatin1String(" name duplicate (X)")), qPrintable(finding));
    // A nameless object: empty parentheses, and no duplicate check of the
    // name.
    object->setName(QString());
    // With no name, findings end in " ()". The duplicate check is skipped, since this object and
    // the other one no longer share a name.
    const QStringList nameless = findings(object);
    for (const QString &finding : nameless) {
        QVERIFY2(finding.endsWith(QLatin1String(" ()")), qPrintable(finding));
        QVERIFY(!finding.contains(QLatin1String("duplicate")));
    }
    // Strict for stored code, off under Low for sequences.
    const bool named = preset <= 2 && (kind != pmkinds::Kind::Sequence || preset >= 1);
    QCOMPARE(nameless.filter(QStringLiteral("name missing")).size(), named ? 1 : 0);
}

void TestPMStoredCode::aliasedSequence()
{
    // The alias turns every user-facing "Sequence" into "Generator", while the validation
    // catalogue keeps its own keys.
    StoredModel m(&container, true, QStringLiteral("Generator"));
    m.getValidations(MVCModel::ValidationHigh);
    // The catalogue lists the sequence rules under their own word.
    QVERIFY(!m.getValidationPropertyValue(QStringLiteral("Sequence not used")).isEmpty());
    // The catalogue is keyed by the fixed word only. Asking under the alias gives an empty value.
    QVERIFY(m.getValidationPropertyValue(QStringLiteral("Generator not used")).isEmpty());
    PMStoredObject *g = makeKind(&m, pmkinds::Kind::Sequence);
    g->setName(QStringLiteral("g"));
    g->setCode(QStringLiteral("G"));
    g->setComment(QStringLiteral("c"));
    g->setDescription(QStringLiteral("d"));
    // The object has code, comment and description, so the only finding is "not used", worded with
    // the alias.
    QCOMPARE(findings(g), QStringList{QStringLiteral("Warning:Generator not used (g)")});
    // A level set under the catalogue's text is the one in force.
    m.setValidationPropertyValue(QStringLiteral("Sequence not used"), QStringLiteral("Error"));
    // The level stored under the catalogue key "Sequence not used" decides the alias-worded
    // finding's level.
    QCOMPARE(findings(g), QStringList{QStringLiteral("Error:Generator not used (g)")});
    // The model's validation reaches it.
    QStringList texts;
    connect(&m, &MVCModel::signalMessageValidate, this,
            [&texts](PLWObjectPathList, const QString &, const QString &text) { texts << text; });
    // The model-wide validation reaches the sequence and emits the same single Generator finding.
    m.doValidate(PLWObjectPathItem::ValueObject, PLWObjectPathList());
    QCOMPARE(texts.filter(QStringLiteral("Generator")), QStringList{QStringLiteral("Generator not used (g)")});

    std::unique_ptr<QWidget> dialog(g->getPropertiesWidget(nullptr));
    // The dialog title uses the alias and the object's name.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Generator (g)"));
    PMPropModel modelDialog(&m, nullptr);
    // The model dialog's tabs at positions 4 to 7. The sequences grid sits between Rules and
    // Procedures and is titled with the alias. modelGrids shows it as "Sequences" without one.
    QCOMPARE(tabTexts(modelDialog.getTabs()).mid(4, 4),
             (QStringList{QStringLiteral("Rules"), QStringLiteral("Generator"), QStringLiteral("Procedures"), QStringLiteral("Domains")}));
}

void TestPMStoredCode::rulesFollow_data()
{
    QTest::addColumn<pmkinds::Kind>("kind");
    QTest::newRow("procedure") << pmkinds::Kind::Procedure;
    QTest::newRow("sequence") << pmkinds::Kind::Sequence;
}

// A rule the object uses: its dialog's Rules tab links it and apply keeps
// it; renamed, the file names the new name; deleted, the object forgets it.
void TestPMStoredCode::rulesFollow()
{
    // One row per kind family, stored code and sequence, since both share the Rules tab.
    QFETCH(pmkinds::Kind, kind);
    StoredModel m(&container);
    PMTableNormal *orders = addTable(&m, QStringLiteral("ORDERS"), {QStringLiteral("id")});
    PMStoredObject *object = makeKind(&m, kind);
    object->setName(QStringLiteral("o"));
    object->doUsesAdd(orders);
    orders->doUsedByAdd(object);
    PMRule *rule = m.getNewRule();
    rule->setName(QStringLiteral("credit"));
    {
        // The dialog lives only in this scope. The link is checked after the widget is destroyed,
        // so only what slotApply wrote remains.
        std::unique_ptr<QWidget> widget(object->getPropertiesWidget(nullptr));
        auto *dialog = static_cast<PMPropStored *>(widget.get());
        // While prompts is alive, dialogs opened by the code under test are answered by
        // answerDialog instead of waiting for a user.
        swtest::ScriptedPrompts prompts;
        // The picker lists the model's rules, and "credit" is the only rule, so one item is
        // selected and accepted. Any other count rejects, and the row count check then fails.
        prompts.answerDialog = [](QDialog *pick) {
            auto *list = pick->findChild<QTreeWidget *>();
            if (!list || list->topLevelItemCount() != 1)
                return int(QDialog::Rejected);
            list->topLevelItem(0)->setSelected(true);
            return int(QDialog::Accepted);
        };
        dialog->getRules()->slotNew();
        QCOMPARE(dialog->getRules()->getRowCount(), 1);
        // Apply writes the dialog's Rules rows back as uses links in both directions, which are
        // checked after the scope closes.
        dialog->slotApply();
    }
    QVERIFY(object->getIsUsing(rule) && rule->getIsUsedBy(object));

    // The file refers to the rule by its current name. After the rename, only "credit_limit"
    // appears and the old quoted name does not.
    rule->setName(QStringLiteral("credit_limit"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.tgm"));
    QVERIFY(m.doDataWrite(file));
    QByteArray bytes = readAll(file);
    QCOMPARE(bytes.count("Class=\"PMRule\""), 1);
    QVERIFY(bytes.contains("\"credit_limit\""));
    QVERIFY(!bytes.contains("\"credit\""));

    // Deleting the rule removes it from the object's uses list, leaving the table. The next write
    // no longer mentions PMRule at all.
    delete rule;
    QCOMPARE(int(object->getUsesList().size()), 1);
    QVERIFY(object->getIsUsing(orders));
    QVERIFY(m.doDataWrite(file));
    QVERIFY(!readAll(file).contains("PMRule"));
}

void TestPMStoredCode::printLines()
{
    StoredModel m(&container);
    // A fresh procedure has no name, so its print gives the bold heading line and "unknown".
    auto *procedure = static_cast<PMProcedure *>(makeKind(&m, pmkinds::Kind::Procedure));
    LinesReport report;
    procedure->doPrint(&report);
    QCOMPARE(report.lines, (QStringList{"B:|1|0", "B:unknown|1|0"}));

    // Texts are printed as plain text, as they are.
    procedure->setName(QStringLiteral("<b>p</b> & q"));
    // The comment's surrounding spaces and the definition's leading and trailing newlines are
    // dropped in print. Markup and entities such as "<b>" and "&amp;" are printed literally.
    procedure->setComment(QStringLiteral("  a < b  "));
    procedure->setDef(QStringLiteral("\nBEGIN &amp; END\n"));
    report.lines.clear();
    procedure->doPrint(&report);
    // Each filled text gets an empty line, its label, another empty line and the text. Only the
    // comment and definition bodies carry the wrap flag.
    QCOMPARE(report.lines, (QStringList{"B:|1|0", "B:<b>p</b> & q|1|0", "|1|0", "Comment:|1|0", "|1|0", "a < b|1|1", "|1|0",
                                        "Definition:|1|0", "|1|0", "BEGIN &amp; END|1|1"}));

    PMStoredObject *sequence = makeKind(&m, pmkinds::Kind::Sequence);
    sequence->setName(QStringLiteral("s"));
    report.lines.clear();
    sequence->doPrint(&report);
    // A sequence with only a name prints just the heading line and the name.
    QCOMPARE(report.lines, (QStringList{"B:|1|0", "B:s|1|0"}));
}

void TestPMStoredCode::reverseLoads()
{
    StoredModel m(&container);
    // A stored code object reverse-loaded from "SALES.DBO.GET_TOTAL" keeps only the part after the
    // last dot. Its definition stays empty, since the connection is null, and the model is marked
    // modified. A name without dots is kept whole.
    for (pmkinds::Kind kind : {pmkinds::Kind::Procedure, pmkinds::Kind::Function, pmkinds::Kind::Trigger}) {
        auto *code = static_cast<PMStoredCode *>(makeKind(&m, kind));
        m.setModified(false);
        QVERIFY(code->doLoad(static_cast<QTConnection *>(nullptr), QStringLiteral("SALES.DBO.GET_TOTAL")));
        QCOMPARE(code->getName(), QStringLiteral("GET_TOTAL"));
        QVERIFY(code->getDef().isEmpty());
        QVERIFY(m.getModified());
        QVERIFY(code->doLoad(static_cast<QTConnection *>(nullptr), QStringLiteral("plain")));
        QCOMPARE(code->getName(), QStringLiteral("plain"));
    }
    PMStoredObject *sequence = makeKind(&m, pmkinds::Kind::Sequence);
    // Unlike stored code, the sequence keeps the qualified name with its dots.
    QVERIFY(sequence->doLoad(static_cast<QTConnection *>(nullptr), QStringLiteral("S1.SEQ_ORDERS")));
    QCOMPARE(sequence->getName(), QStringLiteral("S1.SEQ_ORDERS"));
    // Renaming to the same name still marks the model modified; the notes
    // do not.
    m.setModified(false);
    // A note change leaves the modified flag alone. Setting the same name again sets it.
    sequence->setDescription(QStringLiteral("d"));
    QVERIFY(!m.getModified());
    sequence->setName(sequence->getName());
    QVERIFY(m.getModified());
}

void TestPMStoredCode::identifierAndDependencyEntry()
{
    StoredModel m(&container);
    PMStoredObject *kept = makeKind(&m, pmkinds::Kind::Trigger);
    // A positive OID survives doPreSave unchanged.
    kept->setOID(7);
    kept->doPreSave();
    QCOMPARE(kept->getOID(), 7);
    PMStoredObject *fresh = makeKind(&m, pmkinds::Kind::Procedure);
    // A negative OID is replaced by a positive one on doPreSave. A second doPreSave keeps the
    // number it gave.
    fresh->setOID(-3);
    fresh->doPreSave();
    const int given = fresh->getOID();
    QVERIFY(given > 0);
    fresh->doPreSave();
    QCOMPARE(fresh->getOID(), given);

    fresh->setName(QStringLiteral("p1"));
    // The caller owns the returned item. Its columns hold name, class name, the object's address
    // as a number, and the OID. It has no children and carries an icon.
    std::unique_ptr<QTreeWidgetItem> item(fresh->getDependencies(nullptr));
    QCOMPARE(item->text(0), QStringLiteral("p1"));
    QCOMPARE(item->text(1), QStringLiteral("TGProcedure"));
    QCOMPARE(item->text(2), QString::number(quintptr(static_cast<MVCModel *>(fresh))));
    QCOMPARE(item->text(3), QString::number(given));
    QCOMPARE(item->childCount(), 0);
    QVERIFY(!item->icon(0).isNull());
    // Procedures and functions have no top-level browser item; triggers
    // the base's.
    MVCControllerListView view;
    // Only the trigger of the three returns an item for a list view, taken from its base.
    QVERIFY(!fresh->getListViewItem(&view));
    QVERIFY(!makeKind(&m, pmkinds::Kind::Function)->getListViewItem(&view));
    QVERIFY(kept->getListViewItem(&view));
}

void TestPMStoredCode::factoryAskedOnlyWhenCapable()
{
    StoredModel none(&container, false);
    for (pmkinds::Kind kind : {pmkinds::Kind::Procedure, pmkinds::Kind::Function, pmkinds::Kind::Trigger, pmkinds::Kind::Sequence}) {
        // The kinds table always has a built row for each kind. offered and make still refuse
        // every kind here because the model supports none of them.
        QVERIFY(pmkinds::row(kind).built());
        QVERIFY(!pmkinds::offered(&none, kind));
        QVERIFY(!pmkinds::make(&none, kind));
    }
    // An element of a kind the model lacks is declined, without asking.
    QDomDocument doc;
    // Loading an element of an unsupported kind fails, leaves object null and never calls the
    // model's factory, so asked stays 0.
    QVERIFY(doc.setContent(QStringLiteral("<TGSequence Name=\"s\"/>")));
    QDomElement e = doc.documentElement();
    MVCModel *object = nullptr;
    bool found = false;
    QVERIFY(!none.doLoadObject(&object, &found, &e, false));
    QVERIFY(!object);
    QCOMPARE(none.asked, 0);

    StoredModel all(&container);
    for (pmkinds::Kind kind : {pmkinds::Kind::Procedure, pmkinds::Kind::Function, pmkinds::Kind::Trigger, pmkinds::Kind::Sequence}) {
        QVERIFY(pmkinds::offered(&all, kind));
        // Each object made maps back through ofObject to the very row it was made from.
        MVCModel *made = pmkinds::make(&all, kind);
        QCOMPARE(pmkinds::ofObject(made), &pmkinds::row(kind));
    }
    QCOMPARE(all.asked, 4);
}

void TestPMStoredCode::storedCodeDialog_data()
{
    QTest::addColumn<pmkinds::Kind>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definitionPage");
    QTest::addColumn<QString>("optionsPage");
    // definitionPage and optionsPage are the class names of the kind's own Definition and Options
    // pages inside the shared dialog.
    QTest::newRow("procedure") << pmkinds::Kind::Procedure << "Procedure" << "PMPropProcedureDef" << "PMPropProcedureOptions";
    QTest::newRow("function") << pmkinds::Kind::Function << "Function" << "PMPropFunctionDef" << "PMPropFunctionOptions";
    QTest::newRow("trigger") << pmkinds::Kind::Trigger << "Trigger" << "PMPropTriggerDef" << "PMPropTriggerOptions";
}

void TestPMStoredCode::storedCodeDialog()
{
    QFETCH(pmkinds::Kind, kind);
    QFETCH(QString, word);
    QFETCH(QString, definitionPage);
    QFETCH(QString, optionsPage);
    StoredModel m(&container);
    auto *code = static_cast<PMStoredCode *>(makeKind(&m, kind));
    code->setName(QStringLiteral("p"));
    // Leading spaces and a trailing space and newline let the test tell the shown text from the
    // trimmed text saved on apply.
    code->setDef(QStringLiteral("  CREATE x  \n"));
    code->setDescription(QStringLiteral("kept"));

    // Cancel: edited, then deleted without apply, changes nothing.
    {
        // Edits made here are dropped when the widget is destroyed without slotApply, so name,
        // definition and the create option stay as they were.
        std::unique_ptr<QWidget> widget(code->getPropertiesWidget(nullptr));
        auto *dialog = qobject_cast<PMPropStored *>(widget.get());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), word + QStringLiteral(" (p)"));
        QCOMPARE(tabTexts(dialog->getTabs()),
                 (QStringList{"General", "Definition", "Preview", "Options", "Notes", "Rules", "Used By"}));
        // The Rules tab sits at index 5, after General, Definition, Preview, Options and Notes.
        QCOMPARE(dialog->getTabs()->indexOf(dialog->getRules()), 5);
        QCOMPARE(QLatin1String(dialog->getDefinition()->metaObject()->className()), definitionPage);
        QCOMPARE(QLatin1String(dialog->getOptions()->metaObject()->className()), optionsPage);
        // The editor shows the definition as stored, untrimmed.
        QCOMPARE(dialog->getDefinition()->getEditor()->text(), QStringLiteral("  CREATE x  \n"));
        dialog->getDefinition()->getEditor()->setText(QStringLiteral("changed"));
        dialog->getOptions()->getIncludeCreate()->setChecked(false);
        dialog->getGeneral()->findChild<QLineEdit *>()->setText(QStringLiteral("renamed"));
    }
    QCOMPARE(code->getName(), QStringLiteral("p"));
    QCOMPARE(code->getDef(), QStringLiteral("  CREATE x  \n"));
    QVERIFY(code->getIsCreateSQLCreate());

    // Apply without edits trims the definition only.
    {
        std::unique_ptr<QWidget> widget(code->getPropertiesWidget(nullptr));
        // Applying an unchanged dialog still trims the definition, for example "  CREATE x  \n" to
        // "CREATE x". Description and name are untouched.
        static_cast<PMPropStored *>(widget.get())->slotApply();
    }
    QCOMPARE(code->getDef(), QStringLiteral("CREATE x"));
    QCOMPARE(code->getDescription(), QStringLiteral("kept"));
    QCOMPARE(code->getName(), QStringLiteral("p"));

    // Apply with edits: definition of white space only, notes trimmed, both
    // options off, a new name.
    {
        std::unique_ptr<QWidget> widget(code->getPropertiesWidget(nullptr));
        auto *dialog = static_cast<PMPropStored *>(widget.get());
        // Blank lines and tabs only, so the definition becomes empty after trimming.
        dialog->getDefinition()->getEditor()->setText(QStringLiteral(" \n\t \n"));
        // Notes buffer 0 is the description, and its surrounding spaces are trimmed on apply.
        dialog->getNotes()->setBuffer(0, QStringLiteral("  described  "));
        dialog->getOptions()->getIncludeCreate()->setChecked(false);
        dialog->getOptions()->getIncludeDrop()->setChecked(false);
        dialog->getGeneral()->findChild<QLineEdit *>()->setText(QStringLiteral("renamed"));
        // Cleared just before apply, so the check after the scope shows apply itself marked the
        // model modified.
        m.setModified(false);
        dialog->slotApply();
    }
    QVERIFY(m.getModified());
    QVERIFY(code->getDef().isEmpty());
    QCOMPARE(code->getDescription(), QStringLiteral("described"));
    QVERIFY(!code->getIsCreateSQLCreate());
    QVERIFY(!code->getIsCreateSQLDrop());
    QCOMPARE(code->getName(), QStringLiteral("renamed"));
    {
        std::unique_ptr<QWidget> widget(code->getPropertiesWidget(nullptr));
        auto *dialog = static_cast<PMPropStored *>(widget.get());
        // A reopened dialog reflects the two options switched off by the previous apply.
        QVERIFY(!dialog->getOptions()->getIncludeCreate()->isChecked());
        QVERIFY(!dialog->getOptions()->getIncludeDrop()->isChecked());
        // The Property column cannot be edited.
        QTableWidgetItem *label = dialog->getOptions()->getGrid()->item(0, 0);
        QVERIFY(label && !(label->flags() & Qt::ItemIsEditable));
    }
}

void TestPMStoredCode::sequenceDialog()
{
    StoredModel m(&container);
    PMStoredObject *sequence = makeKind(&m, pmkinds::Kind::Sequence);
    sequence->setName(QStringLiteral("s"));
    std::unique_ptr<QWidget> widget(sequence->getPropertiesWidget(nullptr));
    // Sequences get their own dialog class. It has no Definition tab, so getDefinition gives null.
    auto *dialog = qobject_cast<PMPropSequence *>(widget.get());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Sequence (s)"));
    QCOMPARE(tabTexts(dialog->getTabs()), (QStringList{"General", "Preview", "Options", "Notes", "Rules", "Used By"}));
    QVERIFY(!dialog->getDefinition());
    QCOMPARE(QLatin1String(dialog->getOptions()->metaObject()->className()), QLatin1String("PMPropSequenceOptions"));
    // Notes buffer 1 is the annotation. Its surrounding newlines and spaces are trimmed on apply.
    dialog->getNotes()->setBuffer(1, QStringLiteral("\n annotated \n"));
    dialog->getOptions()->getIncludeDrop()->setChecked(false);
    // Only include-drop was switched off, so include-create stays on.
    dialog->slotApply();
    QCOMPARE(sequence->getAnnotation(), QStringLiteral("annotated"));
    QVERIFY(!sequence->getIsCreateSQLDrop());
    QVERIFY(sequence->getIsCreateSQLCreate());
}

namespace {

// Sets the options from "Inc=2 Cycle=1 …" by attribute.
void setOptions(PMSequence *sequence, const QString &options)
{
    // Pairs are separated by spaces, with empty pieces skipped. Each name must be an option's
    // attribute name, such as "Inc" or "Cycle", and each value follows "=".
    for (const QString &pair : options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        // pmoption::set reports whether the name matched a row. A failure is recorded with the
        // offending pair as its message.
        QVERIFY2(pmoption::set(sequence->getOptionRows(), sequence, parts[0], parts[1]), qPrintable(pair));
    }
}

// The writer emits only the options named here, in this order, each on its own line indented by
// one space. Start has no word, so it is left out. The expected text of the worded row still shows
// CYCLE.
PMSqlWriter::Words otherWords()
{
    PMSqlWriter::Words w;
    w.sequenceSeparator = QStringLiteral("\n ");
    w.sequenceWords = {{PMSqlWriter::Minimum, QStringLiteral("MINVALUE")},
                       {PMSqlWriter::Cache, QStringLiteral("CACHE")},
                       {PMSqlWriter::Increment, QStringLiteral("INCREMENT BY")}};
    return w;
}

} // namespace

void TestPMStoredCode::sequenceText_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("worded");
    QTest::addColumn<QString>("text");
    // With no options set the statement is the bare create, ending in ";\n".
    QTest::newRow("none") << "" << false << "CREATE SEQUENCE s;\n";
    // Generic words follow a fixed order whatever order the pairs come in: START WITH, INCREMENT
    // BY, MINVALUE, MAXVALUE, CACHE, CYCLE, ORDER.
    QTest::newRow("all, generic words")
        << "Inc=2 Min=-5 Max=99 Start=7 Cache=3 Cycle=1 Order=1" << false
        << "CREATE SEQUENCE s START WITH 7 INCREMENT BY 2 MINVALUE -5 MAXVALUE 99 CACHE 3 CYCLE ORDER;\n";
    QTest::newRow("flags only") << "Order=1" << false << "CREATE SEQUENCE s ORDER;\n";
    // A dialect's words: their order, their separator, and an option it
    // has no word for left out.
    QTest::newRow("worded") << "Inc=2 Min=1 Start=7 Cache=3 Cycle=1" << true
                            << "CREATE SEQUENCE s\n MINVALUE 1\n CACHE 3\n INCREMENT BY 2\n CYCLE;\n";
}

void TestPMStoredCode::sequenceText()
{
    QFETCH(QString, options);
    QFETCH(bool, worded);
    QFETCH(QString, text);
    StoredModel m(&container);
    // The option-offering sequence, since a plain one has no rows for setOptions to set.
    auto *sequence = new TGOptionSequence(&m);
    sequence->setName(QStringLiteral("s"));
    setOptions(sequence, options);
    const PMSqlWriter words(PMSqlNames::sql92(), otherWords());
    // The worded row uses a stand-alone writer with otherWords. The other rows use the writer the
    // model reports through PMSqlWriter::of. The rest of the test checks only the model's path.
    const PMSqlWriter &writer = worded ? words : PMSqlWriter::of(&m);
    QCOMPARE(writer.sequenceCreate(sequence), text);
    if (worded)
        return;
    // The object's own create text matches the model writer's sequence text exactly.
    QCOMPARE(sequence->getSQLCreate(false), text);
    QCOMPARE(sequence->getSQLDrop(false), QStringLiteral("DROP SEQUENCE s;\n"));
    // The comment follows as a statement when the model writes comments
    // and the dialect's words have comment statements; manual texts win.
    sequence->setComment(QStringLiteral("it's"));
    // Comments switched on in the model change nothing here. The COMMENT statement depends on the
    // writer's words as well.
    m.setScriptCreateComments(true);
    QCOMPARE(sequence->getSQLCreate(false), text);
    PMSqlWriter::Words commenting;
    commenting.commentStatements = true;
    // With comments in the words and in the model, the statement follows the create. The
    // apostrophe in "it's" is doubled inside the quoted text.
    QCOMPARE(PMSqlWriter(PMSqlNames::sql92(), commenting).sequenceCreate(sequence),
             text + QStringLiteral("COMMENT ON SEQUENCE s IS 'it''s';\n"));
    m.setScriptCreateComments(false);
    // With the model's comments off, the commenting writer adds nothing.
    QCOMPARE(PMSqlWriter(PMSqlNames::sql92(), commenting).sequenceCreate(sequence), text);
    m.setScriptCreateComments(true);
    sequence->setCreateSQLCreateManual(QStringLiteral("CREATE SEQUENCE typed;"));
    // The manual text is switched on after it is set. It is then returned exactly as typed,
    // without the newline the writer adds.
    sequence->setCreateSQLCreateManual(true);
    QCOMPARE(sequence->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE typed;"));
}

void TestPMStoredCode::sequenceOptionsElement()
{
    StoredModel m(&container);
    auto *sequence = new TGOptionSequence(&m);
    sequence->setName(QStringLiteral("s"));
    // A negative increment and the largest 64-bit value check that numbers are kept as the exact
    // text given.
    setOptions(sequence, QStringLiteral("Inc=-1 Max=9223372036854775807 Cycle=1 Order=1"));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    const QDomElement e = sequence->doSave(&doc, &root);
    // Only what is set is written, flags as "1".
    for (const char *attribute : {"Min", "Start", "Cache"})
        QVERIFY2(!e.hasAttribute(QLatin1String(attribute)), attribute);
    QCOMPARE(e.attribute(QStringLiteral("Max")), QStringLiteral("9223372036854775807"));
    QCOMPARE(e.attribute(QStringLiteral("Order")), QStringLiteral("1"));
    QString first;
    QTextStream firstStream(&first);
    // The serialised element is the reference: loading it into a new object and saving again must
    // give the same text.
    e.save(firstStream, 0);
    firstStream.flush();

    auto *back = new TGOptionSequence(&m);
    // doLoad takes a non-const pointer and e is const. A QDomElement copy refers to the same node
    // rather than duplicating it.
    QDomElement copy = e;
    QVERIFY(back->doLoad(&copy));
    QCOMPARE(back->getIncrementBy(), QStringLiteral("-1"));
    QVERIFY(back->getCycle() && back->getOrder());
    QDomElement again = back->doSave(&doc, &root);
    QString second;
    QTextStream secondStream(&second);
    again.save(secondStream, 0);
    secondStream.flush();
    QCOMPARE(second, first);

    // An absent attribute keeps the value; a flag of "0" or no number is
    // off, an empty one is passed over.
    QDomDocument partial;
    // Max and Inc are absent, so the values loaded before stay. Min becomes "4", Cycle "0" turns
    // the flag off, and the empty Order leaves it on.
    partial.setContent(QStringLiteral("<TGOptionSequence Name=\"s\" Min=\"4\" Cycle=\"0\" Order=\"\"/>"));
    QDomElement p = partial.documentElement();
    QVERIFY(back->doLoad(&p));
    QCOMPARE(back->getMinValue(), QStringLiteral("4"));
    QCOMPARE(back->getIncrementBy(), QStringLiteral("-1"));
    QCOMPARE(back->getMaxValue(), QStringLiteral("9223372036854775807"));
    QVERIFY(!back->getCycle());
    QVERIFY(back->getOrder());
    // "yes" is not a number and switches Order off. "2" counts as on.
    partial.setContent(QStringLiteral("<TGOptionSequence Name=\"s\" Order=\"yes\" Cycle=\"2\"/>"));
    p = partial.documentElement();
    QVERIFY(back->doLoad(&p));
    QVERIFY(!back->getOrder() && back->getCycle());

    // A sequence that offers no rows writes and reads none.
    PMStoredObject *plain = makeKind(&m, pmkinds::Kind::Sequence);
    QDomElement none = e;
    // A sequence without option rows ignores the Inc and Max attributes on load and writes none on
    // save.
    plain->doLoad(&none);
    QVERIFY(static_cast<PMSequence *>(plain)->getIncrementBy().isEmpty());
    QVERIFY(!plain->doSave(&doc, &root).hasAttribute(QStringLiteral("Max")));
}

void TestPMStoredCode::sequenceOptionsByAttribute()
{
    StoredModel m(&container);
    auto *sequence = new TGOptionSequence(&m);
    const PMOptionRows &rows = sequence->getOptionRows();
    // Seven rows, one per option: Inc, Min, Max, Start, Cache, Cycle and Order. Rows 0, 1, 2, 3
    // and 5 are Inc, Min, Max, Start and Cycle in the uses below.
    QCOMPARE(int(rows.size()), 7);
    // pmoption::set stores the text as given, surrounding spaces included.
    QVERIFY(pmoption::set(rows, sequence, QStringLiteral("Start"), QStringLiteral(" 5 ")));
    QCOMPARE(sequence->getStartValue(), QStringLiteral(" 5 "));
    QVERIFY(pmoption::set(rows, sequence, QStringLiteral("Cycle"), QStringLiteral("1")));
    QCOMPARE(pmoption::get(rows, sequence, QStringLiteral("Cycle")), QStringLiteral("1"));
    // A flag set to "0" reads back as an empty string, not "0".
    QVERIFY(pmoption::set(rows, sequence, QStringLiteral("Cycle"), QStringLiteral("0")));
    QCOMPARE(pmoption::get(rows, sequence, QStringLiteral("Cycle")), QString());
    // Names are the attributes, not the labels; another name changes nothing.
    QVERIFY(!pmoption::set(rows, sequence, QStringLiteral("Start Value"), QStringLiteral("9")));
    // Matching is by exact attribute name and case, so neither the label nor a lower-case name
    // sets anything.
    QVERIFY(!pmoption::set(rows, sequence, QStringLiteral("start"), QStringLiteral("9")));
    QCOMPARE(sequence->getStartValue(), QStringLiteral(" 5 "));
    QCOMPARE(pmoption::get(rows, sequence, QStringLiteral("Nothing")), QString());
    // HTML details: escaped texts, check marks, a secret's value never shown.
    PMOptionRows shown = {rows[3], rows[5]};
    PMOptionRow secret = rows[0];
    secret.kind = PMOptionRow::Secret;
    shown.push_back(secret);
    sequence->setStartValue(QStringLiteral("<1>"));
    sequence->setIncrementBy(QStringLiteral("hidden"));
    // Texts are HTML-escaped, so "<1>" becomes "&lt;1&gt;". The Cycle flag is off and its check
    // cell is empty. The secret row shows its label but never its value, here "hidden".
    QCOMPARE(pmoption::details(shown, sequence),
             QStringLiteral("  <TR><TD>Start Value</TD><TD>&lt;1&gt;</TD></TR>\n"
                            "  <TR><TD>Cycle</TD><TD><CENTER></CENTER></TD></TR>\n"
                            "  <TR><TD>Inc By</TD><TD></TD></TR>\n"));
}

void TestPMStoredCode::optionEditors()
{
    StoredModel m(&container);
    auto *sequence = new TGOptionSequence(&m);
    setOptions(sequence, QStringLiteral("Inc=3 Order=1"));
    // A copy of the shared rows. Min is set to keep surrounding spaces and Max becomes a choice
    // list, so Max gets a combo box instead of a line edit.
    PMOptionRows rows = sequence->getOptionRows();
    rows[1].trimmed = false;
    rows[2].kind = PMOptionRow::Choice;
    rows[2].choices = QStringList{QString(), QStringLiteral("10"), QStringLiteral("20")};
    QWidget page;
    QTableWidget *grid = pmprop::propertyGrid(&page, 8);
    // Shown from row 1 in the page's own order.
    pmprop::OptionEditors editors(grid, 1, rows, sequence, {"Order", "Inc", "Min", "Max"});
    QCOMPARE(editors.count(), 4);
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Order"));
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Inc By"));
    // The tooltip of Inc's editor is the tip of rows[0], Inc's row.
    QCOMPARE(grid->cellWidget(2, 1)->toolTip(), QLatin1String(rows[0].tip));
    auto *order = qobject_cast<QCheckBox *>(editors.editor("Order"));
    auto *inc = qobject_cast<QLineEdit *>(editors.editor("Inc"));
    auto *min = qobject_cast<QLineEdit *>(editors.editor("Min"));
    auto *max = qobject_cast<QComboBox *>(editors.editor("Max"));
    QVERIFY(order && inc && min && max && !editors.editor("Cache"));
    QVERIFY(order->isChecked());
    QCOMPARE(inc->text(), QStringLiteral("3"));
    // Nothing reaches the object before apply.
    order->setChecked(false);
    inc->setText(QStringLiteral(" 4 "));
    min->setText(QStringLiteral(" 1 "));
    max->setEditText(QStringLiteral(" 77 "));
    // Editors only hold values until apply, so the object keeps its old flag here.
    QVERIFY(sequence->getOrder());
    // On apply Inc and Max are trimmed, to "4" and "77". Min keeps " 1 " because its row was set
    // not to trim.
    editors.apply(sequence);
    QVERIFY(!sequence->getOrder());
    QCOMPARE(sequence->getIncrementBy(), QStringLiteral("4"));
    QCOMPARE(sequence->getMinValue(), QStringLiteral(" 1 "));
    QCOMPARE(sequence->getMaxValue(), QStringLiteral("77"));
}

void TestPMStoredCode::modelGrids()
{
    // The base test model has neither kind: no grid.
    {
        // The base test model supports neither procedures nor sequences, so its dialog shows
        // neither grid.
        std::unique_ptr<PMModel> plain(newModel());
        PMPropModel dialog(plain.get(), nullptr);
        QVERIFY(!tabTexts(dialog.getTabs()).contains(QStringLiteral("Procedures")));
        QVERIFY(!tabTexts(dialog.getTabs()).contains(QStringLiteral("Sequences")));
    }
    StoredModel m(&container);
    // Functions have no grid of their own, so the procedures grid still starts empty.
    makeKind(&m, pmkinds::Kind::Function)->setName(QStringLiteral("not listed"));
    auto *dialog = new PMPropModel(&m, nullptr);
    QCOMPARE(tabTexts(dialog->getTabs()),
             (QStringList{"General", "Grammar", "Notes", "Validation", "Rules", "Sequences", "Procedures", "Domains", "Display",
                          "Background", "Preferences"}));
    auto *procedures = page<PMPropProcedures>(dialog->getTabs(), QStringLiteral("Procedures"));
    auto *sequences = page<PMPropSequences>(dialog->getTabs(), QStringLiteral("Sequences"));
    QVERIFY(procedures && sequences);
    QCOMPARE(procedures->getRowCount(), 0);
    QVERIFY(procedures->getUpButton()->isVisibleTo(procedures));

    // New, its dialog cancelled: the object stays, with its row.
    {
        swtest::ScriptedPrompts prompts;
        // With no answerDialog set, the new object's dialog is not accepted. The object is still
        // created and gets its row: one procedure and two sequences.
        procedures->getNewButton()->click();
        sequences->getNewButton()->click();
        sequences->getNewButton()->click();
    }
    QCOMPARE(procedures->getRowCount(), 1);
    QCOMPARE(sequences->getRowCount(), 2);
    QCOMPARE(int(m.getModels(QString(), QString(), QStringLiteral("PMProcedure"), -1).size()), 1);
    QCOMPARE(int(m.getModels(QString(), QString(), QStringLiteral("PMSequence"), -1).size()), 2);

    // New, its dialog accepted with a name.
    {
        swtest::ScriptedPrompts prompts;
        // Fills the name field of the new procedure's page and presses OK. Any other dialog is
        // rejected.
        prompts.answerDialog = [](QDialog *d) {
            auto *frame = qobject_cast<PLWPropDialog *>(d);
            auto *page = frame ? qobject_cast<PMPropStored *>(frame->getPage()) : nullptr;
            if (!page)
                return int(QDialog::Rejected);
            page->getGeneral()->findChild<QLineEdit *>()->setText(QStringLiteral("named"));
            frame->slotOk();
            return frame->result();
        };
        procedures->getNewButton()->click();
    }
    QCOMPARE(procedures->getRowCount(), 2);
    // The accepted procedure takes the second row, and its name is in column 1.
    QCOMPARE(procedures->getCellText(1, 1), QStringLiteral("named"));

    // Rename in place (trimmed on apply), delete a sequence row.
    procedures->getTable()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("  first  ")));
    // Row 0 of each grid is renamed in place. Only the procedure's name has surrounding spaces,
    // which apply trims.
    sequences->getTable()->setItem(0, 1, new QTableWidgetItem(QStringLiteral("gen")));
    sequences->getTable()->setCurrentCell(1, 1);
    // Deleting the current row removes the sequence object at once, before apply, so the model
    // already holds one sequence.
    sequences->getDeleteButton()->click();
    QCOMPARE(sequences->getRowCount(), 1);
    QCOMPARE(int(m.getModels(QString(), QString(), QStringLiteral("PMSequence"), -1).size()), 1);
    // Apply writes the in-place names back. The counts by name then find "first", "named" and
    // "gen".
    dialog->slotApply();
    delete dialog;
    QCOMPARE(int(m.getModels(QStringLiteral("first"), QString(), QStringLiteral("PMProcedure"), -1).size()), 1);
    QCOMPARE(int(m.getModels(QStringLiteral("named"), QString(), QStringLiteral("PMProcedure"), -1).size()), 1);
    QCOMPARE(int(m.getModels(QStringLiteral("gen"), QString(), QStringLiteral("PMSequence"), -1).size()), 1);
}

QTEST_MAIN(TestPMStoredCode)
#include "tst_pmstoredcode.moc"
