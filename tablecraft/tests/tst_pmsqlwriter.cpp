// The writer road: every object's text comes from its model's writer, the
// hand-written texts first by one rule, and stored code in the generic
// shape filled with a dialect's words for its head and end.
#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMSequence.h"
#include "PMSqlNames.h"
#include "PMSqlWriter.h"
#include "PMStoredCode.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "PMView.h"
#include "TestGrammarModel.h"

#include <QTest>

#include <memory>

namespace {

// Words of a dialect that ends stored code with a "/" line and writes a
// head before a bare body, and ends its tables with a comment line.
PMSqlWriter::Words slashWords()
{
    PMSqlWriter::Words w;
    w.tableEnd = QStringLiteral(";\n-- end of table\n");
    w.codeHead = QStringLiteral("CREATE OR REPLACE %1 %2 AS\n");
    w.triggerHead = QStringLiteral("CREATE OR REPLACE %1 %2\n");
    w.codeOwnEnd = true;
    w.codeEnd = QStringLiteral(";\n/\n");
    w.commentStatements = true;
    return w;
}

// The test grammar's model with a writer of its own.
class WordedModel : public TGModel
{
    Q_OBJECT
public:
    explicit WordedModel(MVCContainer *parent) : TGModel(parent)
    {
        setSqlWriter(std::make_unique<PMSqlWriter>(PMSqlNames::sql92(), slashWords()));
        ScriptCreateComments = true;
    }
};

} // namespace

class TestPMSqlWriter : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void objectsReachTheirModelsWriter();
    void handWrittenTextsComeFirst();
    void storedCodeInWords_data();
    void storedCodeInWords();
};

// Tables, views, stored code and sequences of the library's classes write
// through the writer their model set, not the generic one.
void TestPMSqlWriter::objectsReachTheirModelsWriter()
{
    WordedModel model(&container);
    PMTableNormal *t = pmtest::addTable(&model, QStringLiteral("t"), {QStringLiteral("a")});
    QVERIFY2(t->getSQLCreate(false).contains(QLatin1String("\n);\n-- end of table\n")), qPrintable(t->getSQLCreate(false)));

    auto *view = new PMView(QPoint(0, 0), &model, nullptr);
    view->setName(QStringLiteral("v"));
    view->setDef(QStringLiteral("SELECT a FROM t"));
    view->setComment(QStringLiteral("it's a view"));
    QCOMPARE(view->getSQLCreate(false),
             QStringLiteral("CREATE VIEW v AS ") + view->getDef() + QStringLiteral(";\nCOMMENT ON VIEW v IS 'it''s a view';\n"));
    QCOMPARE(view->getSQLDrop(false), QStringLiteral("DROP VIEW v;\n"));

    auto *procedure = new PMProcedure(&model, nullptr);
    procedure->setName(QStringLiteral("p"));
    procedure->setDef(QStringLiteral("BEGIN NULL; END;"));
    QCOMPARE(procedure->getSQLCreate(false), QStringLiteral("CREATE OR REPLACE PROCEDURE p AS\nBEGIN NULL; END;\n/\n"));
    QCOMPARE(procedure->getSQLDrop(false), QStringLiteral("DROP PROCEDURE p;\n"));

    auto *sequence = new PMSequence(&model, nullptr);
    sequence->setName(QStringLiteral("s"));
    QCOMPARE(sequence->getSQLCreate(false), QStringLiteral("CREATE SEQUENCE s;\n"));

    // Without a writer of its own a model writes the generic texts.
    std::unique_ptr<PMModel> plain(newModel());
    auto *other = new PMProcedure(plain.get(), nullptr);
    other->setDef(QStringLiteral("CREATE PROCEDURE q() BEGIN END"));
    QCOMPARE(other->getSQLCreate(false), QStringLiteral("CREATE PROCEDURE q() BEGIN END\n"));
}

// Every kind takes its hand-written create and drop texts before the
// writer's, and a table takes its columns' and indexes' hand-written lines.
void TestPMSqlWriter::handWrittenTextsComeFirst()
{
    WordedModel model(&container);
    PMTableNormal *t = pmtest::addTable(&model, QStringLiteral("t"), {QStringLiteral("a"), QStringLiteral("b")});
    t->getColumn(QStringLiteral("b"))->setCreateSQLCreateManual(true);
    t->getColumn(QStringLiteral("b"))->setCreateSQLCreateManual(QStringLiteral("b TEXT COLLATE \"C\""));
    PMIndex *index = t->getNewIndex();
    index->setName(QStringLiteral("ix"));
    index->setCreateSQLCreateManual(true);
    index->setCreateSQLCreateManual(QStringLiteral("CREATE INDEX ix ON t (lower(b));\n"));
    const QString table = t->getSQLCreate(false);
    QVERIFY2(table.contains(QLatin1String("  a INTEGER,\n  b TEXT COLLATE \"C\"\n)")), qPrintable(table));
    QVERIFY2(table.contains(QLatin1String("  CREATE INDEX ix ON t (lower(b));\n")), qPrintable(table));

    auto *view = new PMView(QPoint(0, 0), &model, nullptr);
    auto *procedure = new PMProcedure(&model, nullptr);
    auto *function = new PMFunction(&model, nullptr);
    auto *trigger = new PMTrigger(&model, nullptr);
    auto *sequence = new PMSequence(&model, nullptr);
    auto *domain = new PMDomain(&model, nullptr);
    const QList<MVCModel *> objects{t, view, procedure, function, trigger, sequence, domain};
    for (MVCModel *object : objects) {
        object->setName(QStringLiteral("o"));
        object->setCreateSQLCreateManual(QStringLiteral("-- by hand\n"));
        object->setCreateSQLDropManual(QStringLiteral("-- gone by hand\n"));
        // A text set but not switched on is not taken.
        QVERIFY2(object->getSQLCreate(false) != QLatin1String("-- by hand\n"), object->metaObject()->className());
        object->setCreateSQLCreateManual(true);
        object->setCreateSQLDropManual(true);
        QCOMPARE(object->getSQLCreate(false), QStringLiteral("-- by hand\n"));
        QCOMPARE(object->getSQLDrop(false), QStringLiteral("-- gone by hand\n"));
    }
}

void TestPMSqlWriter::storedCodeInWords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare body gets the head")
        << "PROCEDURE" << "BEGIN NULL; END;" << "CREATE OR REPLACE PROCEDURE o AS\nBEGIN NULL; END;\n/\n";
    QTest::newRow("its own ends left off once") << "FUNCTION" << "RETURN 1;; \n\n" << "CREATE OR REPLACE FUNCTION o AS\nRETURN 1;\n/\n";
    QTest::newRow("whole statement kept") << "PROCEDURE" << "create procedure o is begin null; end;"
                                          << "create procedure o is begin null; end;\n/\n";
    QTest::newRow("trigger head") << "TRIGGER" << "BEFORE INSERT ON t BEGIN NULL; END"
                                  << "CREATE OR REPLACE TRIGGER o\nBEFORE INSERT ON t BEGIN NULL; END;\n/\n";
    QTest::newRow("comment statement") << "COMMENTED" << "BEGIN NULL; END"
                                       << "CREATE OR REPLACE PROCEDURE o AS\nBEGIN NULL; END;\n/\n"
                                          "COMMENT ON PROCEDURE o IS 'it''s';\n";
}

void TestPMSqlWriter::storedCodeInWords()
{
    QFETCH(QString, kind);
    QFETCH(QString, definition);
    QFETCH(QString, expected);
    WordedModel model(&container);
    PMStoredCode *code = nullptr;
    if (kind == QLatin1String("FUNCTION"))
        code = new PMFunction(&model, nullptr);
    else if (kind == QLatin1String("TRIGGER"))
        code = new PMTrigger(&model, nullptr);
    else
        code = new PMProcedure(&model, nullptr);
    code->setName(QStringLiteral("o"));
    code->setDef(definition);
    if (kind == QLatin1String("COMMENTED"))
        code->setComment(QStringLiteral("it's"));
    QCOMPARE(code->getSQLCreate(false), expected);
}

QTEST_MAIN(TestPMSqlWriter)
#include "tst_pmsqlwriter.moc"
