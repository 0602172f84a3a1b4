// The PostgreSQL model: its data types, capabilities and factories, its
// files (a function's and a trigger's attributes; the kit's suite in the
// text test round-trips every case's file), its index and sequence
// dialogs and the HTML of its indexes and references.
#include "PGCases.h"
#include "DocTestKit.h"
#include "ExpectedText.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCPropName.h"
#include "MVCPropTable.h"
#include "PMColumn.h"
#include "PMCreateSelect.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Holds scripted prompts that accept every dialog unchanged. One is made just before each getSQL
// call, whose dialog it answers.
struct OkDialog {
    swtest::ScriptedPrompts prompts;
    OkDialog()
    {
        prompts.answerDialog = [](QDialog *) { return int(QDialog::Accepted); };
    }
};

// Gives the tab titles of the first QTabWidget in the dialog, in order, or an empty list when the
// dialog has none.
QStringList tabTexts(QWidget *dialog)
{
    QStringList out;
    if (auto *tabs = dialog->findChild<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabText(i);
    return out;
}

} // namespace

class TestPGPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void newModel();
    void factories();
    void functionAndTriggerInTheFile();
    void drawnReferenceTakesPlainKeyType_data();
    void drawnReferenceTakesPlainKeyType();
    void indexDialog();
    void sequenceDialog();
    void scriptSwitchesKept();
    void dialogsKeepStoredValues();
    void functionDialog();
    void htmlEscaped();
    void referenceUpgrade_data();
    void referenceUpgrade();
    void logicalTypeIn_data();
    void logicalTypeIn();
    void logicalTypeOut_data();
    void logicalTypeOut();
    void logicalDomains();
    void logicalRoundTrip();

private:
    PMModel *model();
    // The container every model of these tests is made in; the logical model of logicalRoundTrip
    // is made there too.
    MVCContainer workspace{nullptr};
};

void TestPGPlugin::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
    QCOMPARE(factory->factoryName(), QStringLiteral("PostgreSQL"));
}

// Each test owns the model it gets (held in a unique_ptr) and must check it for null.
PMModel *TestPGPlugin::model()
{
    PMModel *m = swtest::newModel(QStringLiteral("PG"), &workspace);
    if (m)
        m->setName(QStringLiteral("shop"));
    return m;
}

void TestPGPlugin::newModel()
{
    std::unique_ptr<PMModel> m(model());
    QVERIFY(m);
    QCOMPARE(QLatin1String(m->metaObject()->className()), QLatin1String("PGModel"));
    QCOMPARE(m->getDatabaseType(), QStringLiteral("PostgreSQL"));
    QCOMPARE(m->getFileExtension(), QStringLiteral(".pgm"));
    QCOMPARE(m->getSqlDialect(), QStringLiteral("PG/SQL"));
    const std::list<PMDataType *> types = m->getDataTypes();
    // The order of the 51 types is checked at three points: first, 33rd (index 32) and last.
    QCOMPARE(int(types.size()), 51);
    QCOMPARE(types.front()->listTypes.front(), QStringLiteral("bigint"));
    QCOMPARE((*std::next(types.begin(), 32))->listTypes.front(), QStringLiteral("int8"));
    QCOMPARE(types.back()->listTypes.front(), QStringLiteral("tsquery"));
    for (PMDataType *type : types)
        QVERIFY2(!type->hasSynonym && type->listTypes.size() == 1, qPrintable(type->listTypes.front()));
    QCOMPARE(m->getDataType(QStringLiteral("oid"))->description,
             QStringLiteral("<B>oid</B><P>Unique row id. You probably DO NOT want to use this unless you are modelling "
                            "PostgreSQL system tables.</P>"));
    QCOMPARE(m->getDataType(QStringLiteral("numeric"))->description,
             QStringLiteral("<B>numeric(p,s)</B><P>exact numeric with selectable precision</P>"));
    QVERIFY(!m->getSupportsProcedures());
    QVERIFY(m->getSupportsSequences() && m->getSupportsFunctions() && m->getSupportsDomains() && m->getSupportsInheritance()
            && m->getSupportsViews() && m->getSupportsReferences() && m->getSupportsComments() && m->getSupportsTriggers());
    QVERIFY(m->getScriptCreateComments());
    QVERIFY(m->getColumnCreateOption() & 16);
    // The default values list has one entry and ends in a null pointer.
    const char **values = m->getDefaultValues();
    QCOMPARE(QLatin1String(values[0]), QLatin1String("<default expr>"));
    QCOMPARE(values[1], nullptr);
    // The window's Create command calls the model's invokable getSQL.
    QVERIFY(m->metaObject()->indexOfMethod("getSQL()") >= 0);
}

void TestPGPlugin::factories()
{
    std::unique_ptr<PMModel> m(model());
    // Procedures are not supported: the factory gives null and the procedures folder stays empty.
    QCOMPARE(m->getNewProcedure(), nullptr);
    QVERIFY(m->getFolderProcedures()->getModels(QString(), QString(), QString(), 0).empty());
    // The derived table is also kept in its own variable, because its key factory is checked at
    // the end.
    PMTableDerived *derived = m->getNewTableDerived(QPoint(0, 0));
    const std::pair<MVCModel *, const char *> made[] = {
        {m->getNewTable(QPoint(0, 0)), "PGTable"},       {derived, "PGTableDerived"},
        {m->getNewView(QPoint(0, 0)), "PGView"},         {m->getNewReference(QPoint(0, 0)), "PGReference"},
        {m->getNewDomain(), "PGDomain"},                 {m->getNewSequence(), "PGSequence"},
        {m->getNewFunction(), "PGFunction"},             {m->getNewTrigger(), "PGTrigger"},
    };
    for (const auto &[object, className] : made) {
        QVERIFY2(object, className);
        QCOMPARE(QLatin1String(object->metaObject()->className()), QLatin1String(className));
        QCOMPARE(object->getSqlDialect(), QStringLiteral("PG/SQL"));
    }
    // The first entry of made is the plain table, whose column, index and key factories are
    // checked next.
    PMTableBase *t = static_cast<PMTableBase *>(made[0].first);
    QCOMPARE(QLatin1String(t->getNewColumn()->metaObject()->className()), QLatin1String("PGColumn"));
    PMIndex *index = t->getNewIndex();
    QCOMPARE(QLatin1String(index->metaObject()->className()), QLatin1String("PGIndex"));
    QCOMPARE(QLatin1String(index->getNewIndexColumn()->metaObject()->className()), QLatin1String("PGIndexColumn"));
    QCOMPARE(QLatin1String(t->getNewKey()->metaObject()->className()), QLatin1String("PGKey"));
    QCOMPARE(QLatin1String(derived->getNewKey()->metaObject()->className()), QLatin1String("PGKey"));
}

// A function's return and argument types and language and a trigger's
// table are written to the file and read back into the script (the
// suite's file round trip of the case shows the rest).
void TestPGPlugin::functionAndTriggerInTheFile()
{
    std::unique_ptr<PMModel> m(model());
    // The case builder reports problems through fixtureFailure, so the test stops if the build
    // failed.
    swtest::cases::caseNamed(swtest::cases::postgresqlCases(), "pg_view_function_trigger").build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("first.pgm"));
    QVERIFY(m->doDataWrite(file));
    const QByteArray bytes = swtest::readAll(file);
    for (const char *attribute : {"ReturnType=\"trigger\"", "Language=\"plpgsql\"", "Table=\"note\""})
        QVERIFY2(bytes.contains(attribute), attribute);
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    OkDialog ok;
    const QString script = back->getSQL();
    // The trigger is dropped ON its table, and the function's return type is written after
    // RETURNS.
    QVERIFY(script.contains(QLatin1String("DROP TRIGGER note_fill_row ON note;")));
    QVERIFY(script.contains(QLatin1String("RETURNS trigger AS")));
}

// Each counter type (serial types) maps to the plain integer type of its size. A type without a
// counter and a domain stay as they are.
void TestPGPlugin::drawnReferenceTakesPlainKeyType_data()
{
    QTest::addColumn<QString>("keyType");
    QTest::addColumn<QString>("columnType");
    QTest::newRow("serial") << "serial" << "integer";
    QTest::newRow("serial4") << "serial4" << "integer";
    QTest::newRow("bigserial") << "bigserial" << "bigint";
    QTest::newRow("serial8") << "serial8" << "bigint";
    QTest::newRow("no counter") << "numeric(12,2)" << "numeric(12,2)";
    QTest::newRow("domain") << "code_t" << "code_t";
}

void TestPGPlugin::drawnReferenceTakesPlainKeyType()
{
    QFETCH(QString, keyType);
    QFETCH(QString, columnType);
    std::unique_ptr<PMModel> m(model());
    PMDomain *domain = m->getNewDomain();
    domain->setName(QStringLiteral("code_t"));
    domain->setDataType(QStringLiteral("character"));
    domain->setLength(QStringLiteral("4"));
    PMTableNormal *orders = swtest::addTable(m.get(), QStringLiteral("orders"), {QStringLiteral("id ") + keyType});
    PMColumn *id = orders->getColumn(QStringLiteral("id"));
    // The key column gets a nextval default; the foreign key column drawn to it must not copy that
    // default.
    id->setDefault(QStringLiteral("nextval('orders_id_seq')"));
    swtest::addKey(orders, PMTableBase::KeyPrimary, QStringLiteral("orders_pk"), {QStringLiteral("id")});
    PMTableNormal *lines = swtest::addTable(m.get(), QStringLiteral("lines"), {QStringLiteral("id serial")});
    swtest::addKey(lines, PMTableBase::KeyPrimary, QStringLiteral("lines_pk"), {QStringLiteral("id")});

    // Drawn as the editor draws it: the child's proxy makes the key.
    const int mode = m->getDrawMode();
    // The draw mode is set only for this one object and then put back.
    m->setDrawMode(PMModel::DrawReference);
    auto *line = qobject_cast<PMReference *>(m->getNewObject(QPoint(0, 0)));
    m->setDrawMode(mode);
    QVERIFY(line);
    // The links are made in both directions between the line and the child's proxy, as the editor
    // makes them. This is what adds the foreign key column.
    line->doSetUp(lines, orders);
    MVCModel *proxy = lines->getProxyUses(line);
    proxy->doUsesAdd(line);
    line->doUsedByAdd(proxy);

    // The new column is named after the parent table and its key column: orders + id gives
    // orders_id.
    PMColumn *fk = lines->getColumn(QStringLiteral("orders_id"));
    QVERIFY(fk);
    // A domain column has no type of its own: it uses the domain.
    QCOMPARE(fk->getDomain() ? fk->getDomain()->getName() : fk->getDataTypeWithArgs(), columnType);
    QCOMPARE(fk->getDomain() != nullptr, keyType == QLatin1String("code_t"));
    QCOMPARE(fk->getDefault(), QString());
    QCOMPARE(fk->getID(), QStringLiteral("fk"));
    // The key column itself keeps its counter.
    QCOMPARE(id->getDomain() ? id->getDomain()->getName() : id->getDataTypeWithArgs(), keyType);
}

void TestPGPlugin::indexDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a integer", "b integer"});
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix"), {"b"});
    std::unique_ptr<QWidget> dialog(ix->getPropertiesWidget(nullptr));
    QVERIFY(dialog->inherits("PGPropIndex"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Index (ix)"));
    QCOMPARE(tabTexts(dialog.get()), (QStringList{"General", "Columns", "Options", "Used By"}));
    QWidget *options = dialog->findChild<QTabWidget *>()->widget(2);
    const QList<QComboBox *> boxes = options->findChildren<QComboBox *>();
    QCOMPARE(boxes.size(), 1);
    QComboBox *method = boxes.front();
    QCOMPARE(method->count(), 4);
    QCOMPARE(method->itemText(3), QStringLiteral("RTREE"));
    method->setEditText(QStringLiteral(" gist "));
    options->findChild<QCheckBox *>()->setChecked(true);
    QMetaObject::invokeMethod(dialog.get(), "slotApply");
    // The method typed with blanks is stored trimmed, and the single check box makes the index
    // unique, so the SQL reads CREATE UNIQUE INDEX … USING gist.
    QCOMPARE(ix->getSQLCreate(false), QStringLiteral("CREATE UNIQUE INDEX ix ON t USING gist\n(\n  b\n);\n\n"));
    // Shown again: the stored method.
    std::unique_ptr<QWidget> reopened(ix->getPropertiesWidget(nullptr));
    QCOMPARE(reopened->findChild<QTabWidget *>()->widget(2)->findChild<QComboBox *>()->currentText(), QStringLiteral("gist"));
}

void TestPGPlugin::sequenceDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMSequence *s = m->getNewSequence();
    s->setName(QStringLiteral("s"));
    std::unique_ptr<QWidget> dialog(s->getPropertiesWidget(nullptr));
    QVERIFY(dialog->inherits("PGPropSequence"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Sequence (s)"));
    QCOMPARE(tabTexts(dialog.get()), (QStringList{"General", "Options", "Used By"}));
    QWidget *options = dialog->findChild<QTabWidget *>()->widget(1);
    const QList<QLineEdit *> edits = options->findChildren<QLineEdit *>();
    QCOMPARE(edits.size(), 5);
    // The texts go to the five edits in order. The SQL shows that the first three become INCREMENT
    // 2, MINVALUE -5 and MAXVALUE 500. The empty text and "abc" add nothing, and the check box
    // adds CYCLE.
    const char *texts[] = {" 2 ", "-5", "500", "", "abc"};
    for (int i = 0; i < 5; ++i)
        edits.at(i)->setText(QLatin1String(texts[i]));
    options->findChild<QCheckBox *>()->setChecked(true);
    QMetaObject::invokeMethod(dialog.get(), "slotApply");
    // Stored as typed (trimmed); a text that is no number stays out of the SQL.
    QCOMPARE(s->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE s INCREMENT 2 MINVALUE -5 MAXVALUE 500 CYCLE;\n"));
    std::unique_ptr<QWidget> reopened(s->getPropertiesWidget(nullptr));
    // The text that is no number is still stored, and the fifth edit shows it when the dialog
    // opens again.
    QCOMPARE(reopened->findChild<QTabWidget *>()->widget(1)->findChildren<QLineEdit *>().at(4)->text(), QStringLiteral("abc"));
}

// The create dialog's DROP and CREATE choices (the objects' script
// switches) survive save and reopen; a model with every switch on writes
// none of them.
void TestPGPlugin::scriptSwitchesKept()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"), {"a integer"});
    PMTableNormal *u = swtest::addTable(m.get(), QStringLiteral("u"), {"a integer"}, QPoint(200, 0));
    PMSequence *s = swtest::cases::pg::addSequence(m.get(), QStringLiteral("s"));
    PMSequence *r = swtest::cases::pg::addSequence(m.get(), QStringLiteral("r"));
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pgm"));
    // A model with every switch on writes neither an SQLCreate nor an SQLDrop attribute.
    QVERIFY(m->doDataWrite(plain));
    for (const char *attribute : {"SQLCreate=", "SQLDrop="})
        QVERIFY2(!swtest::readAll(plain).contains(attribute), attribute);

    // Cells are (object row, switch column). Column 0 is DROP and column 1 is CREATE, so t loses
    // its DROP and u its CREATE. In the second grid, s loses its CREATE and r loses both.
    PMCreateSelect tables(nullptr, {t, u}, m.get());
    tables.cell(0, 0)->setChecked(false);
    tables.cell(1, 1)->setChecked(false);
    tables.slotApply();
    PMCreateSelect sequences(nullptr, {s, r}, m.get());
    sequences.cell(0, 1)->setChecked(false);
    sequences.cell(1, 0)->setChecked(false);
    sequences.cell(1, 1)->setChecked(false);
    sequences.slotApply();
    QVERIFY(!t->getIsCreateSQLDrop() && !u->getIsCreateSQLCreate() && !s->getIsCreateSQLCreate());

    const QString first = dir.filePath(QStringLiteral("first.pgm"));
    QVERIFY(m->doDataWrite(first));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(first));
    // The pairs are (drop, create) for each object as read back from the file.
    const std::pair<QString, std::pair<bool, bool>> expected[] = {
        {QStringLiteral("t"), {false, true}}, {QStringLiteral("u"), {true, false}},
        {QStringLiteral("s"), {true, false}}, {QStringLiteral("r"), {false, false}}};
    for (const auto &[name, flags] : expected) {
        const MVCModelList found = back->getModels(name, QString(), QString(), -1);
        QVERIFY2(!found.empty(), qPrintable(name));
        QCOMPARE(found.front()->getIsCreateSQLDrop(), flags.first);
        QCOMPARE(found.front()->getIsCreateSQLCreate(), flags.second);
    }
    OkDialog ok;
    const QString script = m->getSQL();
    OkDialog again;
    // The reopened model writes the same script as the one that was saved. In that script, only
    // the objects that kept their switches appear.
    QCOMPARE(back->getSQL(), script);
    for (const char *text : {"DROP TABLE t;", "CREATE TABLE u", "CREATE SEQUENCE s", "DROP SEQUENCE r", "CREATE SEQUENCE r"})
        QVERIFY2(!script.contains(QLatin1String(text)), text);
    QVERIFY(script.contains(QLatin1String("DROP SEQUENCE s;")) && script.contains(QLatin1String("DROP TABLE u;")));
    const QString second = dir.filePath(QStringLiteral("second.pgm"));
    // The second file must not differ from the first, so writing the file again keeps the switches
    // unchanged.
    QVERIFY(back->doDataWrite(second));
    const QString difference = swtest::textDifference(swtest::readAll(first), swtest::readAll(second));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

namespace {

// Saves the object into a new document under a root element and gives the whole document as text.
QString elementText(MVCModel *object)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    object->doSave(&doc, &root, false);
    return doc.toString();
}

// Empty when the object's element reads as before.
QString changedElement(MVCModel *object, const QString &before)
{
    return swtest::textDifference(before.toUtf8(), elementText(object).toUtf8());
}

} // namespace

// A dialog opened and accepted unchanged changes nothing: types the data
// type list lacks (as read from a database), a type written in another
// case, an index column the table lacks and an order the list lacks.
void TestPGPlugin::dialogsKeepStoredValues()
{
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *t = swtest::addTable(m.get(), QStringLiteral("t"),
                                        {"id INTEGER NOT NULL", "doc text", "tag text", "name varchar(20)", "n numeric(10,2)"});
    // As reverse engineering stores them.
    t->getColumn(QStringLiteral("doc"))->setDataType(QStringLiteral("jsonb"));
    t->getColumn(QStringLiteral("tag"))->setDataType(QStringLiteral("uuid"));
    PMIndex *ix = swtest::addIndex(t, QStringLiteral("ix"), {"name"});
    // An index column of a name the table lacks (a file's, as read).
    PMIndexColumn *indexColumn = ix->getNewIndexColumn();
    {
        QDomDocument doc;
        // The index column is loaded from an element that names a column the table does not have.
        doc.setContent(QStringLiteral("<PGIndexColumn Name=\"gone\" OID=\"7\"/>"));
        QDomElement e = doc.documentElement();
        indexColumn->doLoad(&e);
    }
    QCOMPARE(t->getColumn(QStringLiteral("doc"))->getDataType(), QStringLiteral("jsonb"));
    QVERIFY(!m->getDataType(QStringLiteral("jsonb")) && !m->getDataType(QStringLiteral("uuid")));
    // Written once first: writing numbers the objects that have no number.
    elementText(t);
    // This snapshot is taken after the first write has numbered the objects, so later writes can
    // be compared with it.
    const QString table = elementText(t);
    const QString script = t->getSQLCreate(false);
    QVERIFY2(script.contains(QLatin1String("doc jsonb,")), qPrintable(script));

    {
        std::unique_ptr<QWidget> dialog(t->getPropertiesWidget(nullptr));
        auto *tabs = dialog->findChild<QTabWidget *>();
        auto *columns = qobject_cast<MVCPropTable *>(tabs->widget(1));
        QVERIFY(columns);
        // Cell (1, 4) of the column table is the type box of the second column, doc. It must show
        // jsonb even though the list lacks that type.
        auto *doc = qobject_cast<QComboBox *>(columns->getTable()->cellWidget(1, 4));
        QVERIFY(doc);
        QCOMPARE(doc->currentText(), QStringLiteral("jsonb"));
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    }
    // Applying the dialog unchanged leaves both the saved element and the CREATE script as they
    // were.
    QVERIFY2(changedElement(t, table).isEmpty(), qPrintable(changedElement(t, table)));
    QCOMPARE(t->getSQLCreate(false), script);

    // Each column's own dialog, then the index dialog.
    for (PMColumn *column : t->getColumns()) {
        std::unique_ptr<QWidget> dialog(column->getPropertiesWidget(nullptr));
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    }
    QVERIFY2(changedElement(t, table).isEmpty(), qPrintable(changedElement(t, table)));
    {
        std::unique_ptr<QWidget> dialog(ix->getPropertiesWidget(nullptr));
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    }
    // The index dialog keeps the index column whose name the table lacks.
    QCOMPARE(indexColumn->getName(), QStringLiteral("gone"));
    QVERIFY2(changedElement(t, table).isEmpty(), qPrintable(changedElement(t, table)));

    // Choosing a listed type still sets it.
    {
        std::unique_ptr<QWidget> dialog(t->getPropertiesWidget(nullptr));
        auto *columns = qobject_cast<MVCPropTable *>(dialog->findChild<QTabWidget *>()->widget(1));
        auto *doc = qobject_cast<QComboBox *>(columns->getTable()->cellWidget(1, 4));
        // Picking a listed type from the box replaces jsonb. The uuid column is not touched and
        // keeps its type.
        doc->setCurrentIndex(doc->findText(QStringLiteral("text")));
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "slotApply"));
    }
    QCOMPARE(t->getColumn(QStringLiteral("doc"))->getDataType(), QStringLiteral("text"));
    QCOMPARE(t->getColumn(QStringLiteral("tag"))->getDataType(), QStringLiteral("uuid"));
}

void TestPGPlugin::functionDialog()
{
    std::unique_ptr<PMModel> m(model());
    PMFunction *f = m->getNewFunction();
    f->setName(QStringLiteral("add_tax"));
    std::unique_ptr<QWidget> dialog(f->getPropertiesWidget(nullptr));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Function (add_tax)"));
    QCOMPARE(tabTexts(dialog.get()), (QStringList{"General", "Definition", "Preview", "Options", "Notes", "Rules", "Used By"}));
    auto *arguments = dialog->findChild<QLineEdit *>(QStringLiteral("Arguments"));
    auto *returns = dialog->findChild<QComboBox *>(QStringLiteral("ReturnType"));
    auto *language = dialog->findChild<QComboBox *>(QStringLiteral("Language"));
    QVERIFY(arguments && returns && language);
    QVERIFY(returns->isEditable() && returns->findText(QStringLiteral("numeric")) >= 0);
    // The arguments are typed with blanks around them; getArgumentTypes returns them trimmed.
    arguments->setText(QStringLiteral(" numeric, integer "));
    returns->setCurrentText(QStringLiteral("numeric"));
    language->setCurrentText(QStringLiteral("sql"));
    auto *tabs = dialog->findChild<QTabWidget *>();
    // The editor is found in the tab whose title is "Definition", looked up by its position among
    // the tab titles.
    auto *editor = tabs->widget(tabTexts(dialog.get()).indexOf(QStringLiteral("Definition")))->findChild<QPlainTextEdit *>();
    QVERIFY(editor);
    editor->setPlainText(QStringLiteral("SELECT $1 * (100 + $2) / 100"));
    QMetaObject::invokeMethod(dialog.get(), "slotApply");
    QString value;
    QMetaObject::invokeMethod(f, "getArgumentTypes", Q_RETURN_ARG(QString, value));
    QCOMPARE(value, QStringLiteral("numeric, integer"));
    const QString sql = f->getSQLCreate(true);
    for (const char *part : {"add_tax(", "numeric, integer", "RETURNS numeric AS", "SELECT $1 * (100 + $2) / 100", "LANGUAGE sql;"})
        QVERIFY2(sql.contains(QLatin1String(part)), qPrintable(sql));

    // The fields come back with the file; a dialog accepted unchanged keeps
    // a return type as the catalogue wrote it (with its leading blank).
    QMetaObject::invokeMethod(f, "setReturnType", Q_ARG(QString, QStringLiteral(" numeric")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.pgm"));
    QVERIFY(m->doDataWrite(file));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doDataRead(file));
    const MVCModelList functions = back->getModels(QString(), QString(), QStringLiteral("PMFunction"), -1);
    QCOMPARE(functions.size(), size_t(1));
    PMFunction *g = static_cast<PMFunction *>(functions.front());
    std::unique_ptr<QWidget> reopened(g->getPropertiesWidget(nullptr));
    QCOMPARE(reopened->findChild<QLineEdit *>(QStringLiteral("Arguments"))->text(), QStringLiteral("numeric, integer"));
    QCOMPARE(reopened->findChild<QComboBox *>(QStringLiteral("ReturnType"))->currentText(), QStringLiteral("numeric"));
    QCOMPARE(reopened->findChild<QComboBox *>(QStringLiteral("Language"))->currentText(), QStringLiteral("sql"));
    QMetaObject::invokeMethod(reopened.get(), "slotApply");
    QCOMPARE(g->getSQLCreate(true), f->getSQLCreate(true));
    // Both models are marked unmodified at the end.
    m->setModified(false);
    back->setModified(false);
}

// Texts of the model reach the pages escaped.
void TestPGPlugin::htmlEscaped()
{
    std::unique_ptr<PMModel> m(model());
    // The table names hold "<", ">" and "&", so the reference page has to escape them.
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("p<1>"), {"id integer NOT NULL"});
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("c&d"), {"p_id integer"});
    PMIndex *ix = swtest::addIndex(c, QStringLiteral("ix"), {"p_id"}, true);
    // The access method "<script>" and the description "a < b" must appear escaped on the index's
    // page.
    QVERIFY(QMetaObject::invokeMethod(ix, "setAccessMethod", Q_ARG(QString, QStringLiteral("<script>"))));
    ix->setDescription(QStringLiteral("a < b"));
    const QString page = ix->getExportDescription(nullptr, true);
    QVERIFY2(page.contains(QLatin1String("<TD>Access Method</TD><TD><CENTER>&lt;script&gt;</CENTER>")), qPrintable(page));
    QVERIFY2(page.contains(QLatin1String("a &lt; b")), qPrintable(page));
    QVERIFY(page.contains(QLatin1String("<TD>Unique</TD><TD><CENTER><img src=\"CheckMark.png\" border=0></CENTER>")));
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("c_p"), c, p, {{"p_id", "id"}});
    line->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    line->getKey()->setDeferrable(true);
    line->getKey()->setDeferred(true);
    const QString reference = line->getExportDescription(nullptr, true);
    // Each row of the reference page: the table names escaped, the ON DELETE action, the
    // deferrable mark and INITIALLY DEFERRED.
    for (const char *row : {"<TD>Child Table</TD><TD>c&amp;d</TD>", "<TD>Parent Table</TD><TD>p&lt;1&gt;</TD>",
                            "<TD>On Delete</TD><TD>CASCADE</TD>",
                            "<TD>Deferrable</TD><TD><CENTER><img src=\"CheckMark.png\" border=0></CENTER>",
                            "<TD>Initially</TD><TD>DEFERRED</TD>"})
        QVERIFY2(reference.contains(QLatin1String(row)), qPrintable(reference));
}

void TestPGPlugin::referenceUpgrade_data()
{
    QTest::addColumn<QString>("deferrable");
    QTest::addColumn<QString>("initially");
    QTest::addColumn<bool>("keyDeferrable");
    QTest::addColumn<bool>("keyDeferred");
    QTest::newRow("both") << "1" << "DEFERRED" << true << true;
    // Any value that is there sets the flag.
    QTest::newRow("zero still sets it") << "0" << "" << true << false;
    QTest::newRow("initially immediate") << "" << "IMMEDIATE" << false << false;
    QTest::newRow("neither") << "" << "" << false << false;
}

// An older file's options of the line go to its key, and the line keeps
// none of them.
void TestPGPlugin::referenceUpgrade()
{
    QFETCH(QString, deferrable);
    QFETCH(QString, initially);
    QFETCH(bool, keyDeferrable);
    QFETCH(bool, keyDeferred);
    std::unique_ptr<PMModel> m(model());
    PMTableNormal *p = swtest::addTable(m.get(), QStringLiteral("p"), {"id integer NOT NULL"});
    PMTableNormal *c = swtest::addTable(m.get(), QStringLiteral("c"), {"p_id integer"});
    PMReference *line = swtest::addReference(m.get(), QStringLiteral("c_p"), c, p, {{"p_id", "id"}});
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // The element the line has just saved has neither attribute; the attributes of the data row
    // are then added to it, as an older file would have them.
    QDomElement e = line->doSave(&doc, &root, false);
    QVERIFY(!e.hasAttribute(QStringLiteral("Deferrable")) && !e.hasAttribute(QStringLiteral("Initially")));
    if (!deferrable.isEmpty())
        e.setAttribute(QStringLiteral("Deferrable"), deferrable);
    if (!initially.isEmpty())
        e.setAttribute(QStringLiteral("Initially"), initially);
    QVERIFY(line->doLoad(&e));
    // Until the upgrade the line writes them back.
    QDomElement kept = line->doSave(&doc, &root, false);
    // Before the upgrade the line writes Deferrable back as "1" whatever value was read, "0"
    // included, and writes Initially back unchanged.
    QCOMPARE(kept.attribute(QStringLiteral("Deferrable")), deferrable.isEmpty() ? QString() : QStringLiteral("1"));
    QCOMPARE(kept.attribute(QStringLiteral("Initially")), initially);
    // The upgrade moves both options to the key: "DEFERRED" sets deferred and "IMMEDIATE" leaves
    // it off. After that the line saves neither attribute.
    line->doUpgrade();
    QCOMPARE(line->getKey()->getDeferrable(), keyDeferrable);
    QCOMPARE(line->getKey()->getDeferred(), keyDeferred);
    QDomElement upgraded = line->doSave(&doc, &root, false);
    QVERIFY(!upgraded.hasAttribute(QStringLiteral("Deferrable")) && !upgraded.hasAttribute(QStringLiteral("Initially")));
}

void TestPGPlugin::logicalTypeIn_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("type");
    const char *rows[][2] = {
        {"CHAR", "character"}, {"VARCHAR", "character varying"}, {"LONG VARCHAR", "text"},
        {"WCHAR", "character"}, {"VARWCHAR", "character varying"}, {"LONGWVARCHAR", "text"},
        {"DECIMAL", "decimal"}, {"NUMERIC", "numeric"}, {"SMALLINT", "smallint"}, {"INTEGER", "integer"},
        {"REAL", "real"}, {"FLOAT", "double precision"}, {"DOUBLE PRECISION", "double precision"},
        {"BIT", "bit"}, {"TINYINT", "smallint"}, {"BIGINT", "bigint"}, {"BINARY", "bytea"},
        {"VARBINARY", "bit varying"}, {"LONG VARBINARY", "bit varying"}, {"DATE", "date"},
        {"TIME", "time with time zone"}, {"TIMESTAMP", "timestamp with time zone"},
        {"UTCDATETIME", "timestamp with time zone"}, {"UTCTIME", "time with time zone"},
        {"INTERVAL MONTH", "integer"}, {"INTERVAL YEAR", "integer"}, {"INTERVAL YEAR TO MONTH", "integer"},
        {"INTERVAL DAY", "integer"}, {"INTERVAL HOUR", "integer"}, {"INTERVAL MINUTE", "integer"},
        {"INTERVAL SECOND", "integer"}, {"INTERVAL DAY TO HOUR", "integer"},
        {"INTERVAL DAY TO MINUTE", "integer"}, {"INTERVAL DAY TO SECOND", "integer"},
        {"INTERVAL HOUR TO MINUTE", "integer"}, {"INTERVAL HOUR TO SECOND", "integer"},
        {"INTERVAL MINUTE TO SECOND", "integer"}, {"GUID", "character"},
        // No row (the lookup is exact): an empty type and a warning.
        {"MONEY", ""}, {"varchar", ""}, {"", ""}};
    // A row with an empty logical name is called "empty", because a test row needs a name.
    for (const auto &row : rows)
        QTest::newRow(*row[0] ? row[0] : "empty") << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestPGPlugin::logicalTypeIn()
{
    QFETCH(QString, logical);
    QFETCH(QString, type);
    std::unique_ptr<PMModel> m(model());
    // The helper gives the loaded column together with the messages and the warning count that
    // loading produced.
    const swtest::LogicalTypeIn in = swtest::loadLogicalType(m.get(), logical);
    PMColumn *column = in.column;
    const QList<QList<QVariant>> &messages = in.messages;
    QCOMPARE(column->getDataType(), type);
    // The helper's arguments (length 20, precisions 10 and 3, scale 2) are taken whatever the
    // type, even an empty one.
    QCOMPARE(column->getLength(), QStringLiteral("20"));
    QCOMPARE(column->getPrecision1(), QStringLiteral("10"));
    QCOMPARE(column->getPrecision2(), QStringLiteral("3"));
    QCOMPARE(column->getScale(), QStringLiteral("2"));
    QVERIFY(!column->getDomain());
    // A logical name without a row leaves the type empty and gives exactly one WARNING message,
    // naming that logical type.
    if (type.isEmpty()) {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("WARNING"));
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type %1").arg(logical));
        QCOMPARE(in.warnings, 1u);
    } else {
        QCOMPARE(messages.size(), 0);
        QCOMPARE(in.warnings, 0u);
    }
    // The arguments were in place when the type was set.
    if (type == QLatin1String("character varying"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("character varying(20)"));
    if (type == QLatin1String("numeric"))
        QCOMPARE(column->getDataTypeWithArgs(), QStringLiteral("numeric(10,2)"));
}

void TestPGPlugin::logicalTypeOut_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("logical");
    QTest::addColumn<bool>("known");
    const char *rows[][2] = {
        {"bigint", "BIGINT"}, {"bigserial", "BIGINT"}, {"int8", "BIGINT"}, {"serial8", "BIGINT"},
        {"bit", "BIT"}, {"bit varying", "VARBINARY"}, {"varbit", "VARBINARY"},
        {"boolean", "SMALLINT"}, {"bool", "SMALLINT"}, {"smallint", "SMALLINT"}, {"int2", "SMALLINT"},
        {"bytea", "BINARY"}, {"character varying", "VARCHAR"}, {"varchar", "VARCHAR"},
        {"character", "CHAR"}, {"char", "CHAR"}, {"date", "DATE"}, {"double precision", "DOUBLE PRECISION"},
        {"float8", "DOUBLE PRECISION"}, {"integer", "INTEGER"}, {"int", "INTEGER"}, {"int4", "INTEGER"},
        {"serial", "INTEGER"}, {"serial4", "INTEGER"}, {"interval", "INTEGER"}, {"money", "INTEGER"},
        {"numeric", "NUMERIC"}, {"decimal", "DECIMAL"}, {"real", "REAL"}, {"float4", "REAL"},
        {"text", "LONG VARCHAR"}, {"time with time zone", "TIME"}, {"time without time zone", "TIME"},
        {"timetz", "UTCTIME"}, {"timestamp with time zone", "TIMESTAMP"},
        {"timestamp without time zone", "TIMESTAMP"}, {"timestamp", "TIMESTAMP"},
        {"timestamptz", "TIMESTAMP"}, {"oid", "GUID"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << true;
    // Types of the model without a row go on unchanged, with a warning.
    for (const char *name : {"box", "cidr", "circle", "inet", "line", "lseg", "macaddr", "path", "point", "polygon",
                             "tsvector", "tsquery", "BIGINT"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name) << false;
}

void TestPGPlugin::logicalTypeOut()
{
    QFETCH(QString, type);
    QFETCH(QString, logical);
    QFETCH(bool, known);
    std::unique_ptr<PMModel> m(model());
    swtest::checkLogicalTypeOut(m.get(), type, logical, known);
}

void TestPGPlugin::logicalDomains()
{
    std::unique_ptr<PMModel> m(model());
    LMModel lm(nullptr);
    LMDomain *logical = lm.getNewDomain();
    logical->setName(QStringLiteral("code_t"));
    logical->setDataType(QStringLiteral("VARWCHAR"));
    logical->setLength(QStringLiteral("12"));

    // A logical domain's type is translated like a column's.
    PMDomain *domain = m->getNewDomain();
    QSignalSpy messages(domain, &MVCModel::signalMessageGeneral);
    // The logical domain's type and length are translated as a column's are: VARWCHAR with length
    // 12 becomes character varying(12), with no message.
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("character varying"));
    QCOMPARE(domain->getDataTypeWithArgs(), QStringLiteral("character varying(12)"));
    QCOMPARE(messages.size(), 0);

    // A name without a row: empty, reported; the length is still taken.
    logical->setDataType(QStringLiteral("MONEY"));
    // The warning count of the model's log is read first so that the one new warning can be
    // checked.
    const unsigned before = m->log()->warningsLogged();
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QString());
    QCOMPARE(domain->getLength(), QStringLiteral("12"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type MONEY"));
    QCOMPARE(m->log()->warningsLogged(), before + 1);

    // Towards the logical model the PostgreSQL name goes unchanged, and a
    // name of the model's own types comes back as it went.
    domain->setDataType(QStringLiteral("int4"));
    // Towards the logical model the PostgreSQL name int4 goes out unchanged, and loading it back
    // gives int4 with no message.
    domain->doSaveDataType(logical);
    QCOMPARE(logical->getDataType(), QStringLiteral("int4"));
    messages.clear();
    domain->setDataType(QString());
    domain->doLoadDataType(logical);
    QCOMPARE(domain->getDataType(), QStringLiteral("int4"));
    QCOMPARE(messages.size(), 0);

    // An attribute with a domain leaves the column's type alone (the
    // conversion of the whole model links the column to the domain).
    PMColumn *column = m->getNewTable(QPoint(0, 0))->getNewColumn();
    column->setDataType(QStringLiteral("text"));
    LMAttribute *attribute = lm.getNewEntity(QPoint(0, 0))->getNewAttribute();
    attribute->setDataType(QStringLiteral("INTEGER"));
    // The attribute is linked to the logical domain in both directions; the column's text type
    // then stays as it is, with no message.
    attribute->doUsesAdd(logical);
    logical->doUsedByAdd(attribute);
    QSignalSpy columnMessages(column, &MVCModel::signalMessageGeneral);
    column->doLoadDataType(attribute);
    QCOMPARE(column->getDataType(), QStringLiteral("text"));
    QCOMPARE(columnMessages.size(), 0);
}

void TestPGPlugin::logicalRoundTrip()
{
    // Types whose two rows lead back to themselves, with their arguments.
    const QStringList types = {"character varying(20)", "character(3)", "numeric(10,2)", "decimal(8,3)",
                               "bit varying(16)", "integer", "bigint", "smallint", "real", "double precision",
                               "text", "bytea", "bit", "date", "time with time zone",
                               "timestamp with time zone"};
    std::unique_ptr<PMModel> m(model());
    PMDomain *price = m->getNewDomain();
    price->setName(QStringLiteral("price_t"));
    price->setPrecision1(QStringLiteral("12"));
    price->setScale(QStringLiteral("2"));
    price->setDataType(QStringLiteral("numeric"));
    PMTableNormal *t = m->getNewTable(QPoint(10, 10));
    t->setName(QStringLiteral("every_type"));
    int n = 0;
    for (const QString &text : types) {
        PMColumn *c = t->getNewColumn();
        c->setName(QStringLiteral("c%1").arg(++n));
        // The type text is split at its parenthesis. For "numeric(10,2)", open is 7 and mid(8, 13
        // - 7 - 2) gives "10,2", so the arguments are 10 and 2. The first argument is set as both
        // length and precision, and the second as scale.
        const int open = text.indexOf(QLatin1Char('('));
        const QStringList args = open < 0 ? QStringList()
                                          : text.mid(open + 1, text.size() - open - 2).split(QLatin1Char(','));
        if (!args.isEmpty()) {
            c->setLength(args.at(0));
            c->setPrecision1(args.at(0));
        }
        if (args.size() > 1)
            c->setScale(args.at(1));
        // The type is set after its arguments, and the type with its arguments must then read back
        // as the text it came from.
        c->setDataType(open < 0 ? text : text.left(open));
        QCOMPARE(c->getDataTypeWithArgs(), text);
    }
    PMColumn *amount = t->getNewColumn();
    amount->setName(QStringLiteral("amount"));
    amount->setDomain(price);

    LMModel logical(&workspace);
    // The model is saved into a logical model and loaded back into a fresh PostgreSQL model. Each
    // type, the domain column and the table's CREATE script must come back the same.
    QVERIFY(m->doSave(&logical));
    std::unique_ptr<PMModel> back(model());
    QVERIFY(back->doLoad(&logical));
    const auto tables = back->getModels(QString(), QString(), QStringLiteral("PGTable"), -1);
    QCOMPARE(tables.size(), size_t(1));
    auto *table = qobject_cast<PMTableNormal *>(tables.front());
    QVERIFY(table);
    QStringList got;
    // The domain column is checked on its own, by its domain, so it is left out of the list of
    // types.
    for (PMColumn *c : table->getColumns())
        if (c->getName() != QLatin1String("amount"))
            got << c->getDataTypeWithArgs();
    QCOMPARE(got, types);
    PMColumn *backAmount = table->getColumn(QStringLiteral("amount"));
    QVERIFY(backAmount && backAmount->getDomain());
    QCOMPARE(backAmount->getDomain()->getName(), QStringLiteral("price_t"));
    QCOMPARE(backAmount->getDomain()->getDataTypeWithArgs(), QStringLiteral("numeric(12,2)"));
    QCOMPARE(table->getSQLCreate(true), t->getSQLCreate(true));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestPGPlugin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlplugin.moc"
