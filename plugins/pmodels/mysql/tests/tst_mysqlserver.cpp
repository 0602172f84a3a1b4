// The MySQL scripts on the MariaDB test server: the dialect kit's suite
// (each case's create part, drop part and create part again in a database
// of its own), the drops of keys and indexes, the logical round trip and
// comment lines.
#include "DialectSuite.h"
#include "DocTestKit.h"
#include "ServerScript.h"

#include "LMModel.h"
#include "MVCContainer.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <memory>

class TestMYServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void logicalRoundTrip();
    void commentLinesHoldEveryBreak_data();
    void commentLinesHoldEveryBreak();
    void dropsOfKeysAndIndexes();

private:
    MVCContainer workspace{nullptr};
};

void TestMYServer::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("MY"));
}

// The drop texts of every kind of key and of indexes, each on its own
// after the model is created: foreign keys, then unique and primary keys
// and indexes; then the tables.
void TestMYServer::dropsOfKeysAndIndexes()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(m);
    for (const char *name : {"mysql_references", "mysql_indexes"})
        swtest::suiteCase(name).build(m.get());
    QVERIFY(!QTest::currentTestFailed());
    m->getCreateOption() |= PMModel::WholeScript;
    const QString create = m->getSQLCreate(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    QString foreign, others;
    for (MVCModel *t : m->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(t);
        for (PMKey *key : table->getKeys())
            (key->getForeign() ? foreign : others) += key->getSQLDrop(false);
        for (PMIndex *index : table->getIndexes())
            if (!index->isUsedByPMKey())
                others += index->getSQLDrop(false);
    }
    QVERIFY(foreign.contains(QLatin1String("DROP FOREIGN KEY line_head;")));
    QVERIFY(others.contains(QLatin1String("ALTER TABLE head DROP INDEX head_code;")));
    QVERIFY(others.contains(QLatin1String("ALTER TABLE head DROP PRIMARY KEY;")));
    QVERIFY(others.contains(QLatin1String("DROP INDEX doc_text ON doc;")));
    SWTEST_PRIVATE_DATABASE(db, swtest::Source::MariaDB, QStringLiteral("mysqldrops"));
    SWTEST_RUN_SCRIPT(db, create);
    SWTEST_RUN_SCRIPT(db, foreign);
    SWTEST_RUN_SCRIPT(db, others);
    SWTEST_RUN_SCRIPT(db, m->getSQLDrop(false).remove(QRegularExpression(QStringLiteral("\\nALTER TABLE line DROP FOREIGN KEY [a-z_]+;\\n"))));
}

// Physical to logical to physical keeps identifying and renamed foreign
// keys and the associative table: the same script, which runs.
void TestMYServer::logicalRoundTrip()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(m);
    swtest::cases::logicalRoundTripModel(m.get());
    QVERIFY(!QTest::currentTestFailed());
    const auto script = [](PMModel *model) {
        model->getCreateOption() |= PMModel::WholeScript;
        const QString text = model->getSQLHeader() + model->getSQLDrop(false) + model->getSQLCreate(false);
        model->getCreateOption() &= ~unsigned(PMModel::WholeScript);
        return text;
    };
    LMModel logical(nullptr);
    QVERIFY(m->doSave(&logical));
    std::unique_ptr<PMModel> back(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(back);
    QVERIFY(back->doLoad(&logical));
    const QString before = script(m.get());
    const QString after = script(back.get());
    if (after != before) {
        // The first line that differs, with its neighbours.
        const QStringList a = before.split(QLatin1Char('\n')), b = after.split(QLatin1Char('\n'));
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
            ++i;
        qWarning("before:\n%s\nafter:\n%s", qPrintable(a.mid(qMax<qsizetype>(0, i - 3), 8).join(QLatin1Char('\n'))),
                 qPrintable(b.mid(qMax<qsizetype>(0, i - 3), 8).join(QLatin1Char('\n'))));
    }
    QCOMPARE(after, before);

    back->getCreateOption() |= PMModel::WholeScript;
    const QString create = back->getSQLCreate(false);
    back->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    SWTEST_PRIVATE_DATABASE(db, swtest::Source::MariaDB, QStringLiteral("mylogical"));
    SWTEST_RUN_SCRIPT(db, create);
}

void TestMYServer::commentLinesHoldEveryBreak_data()
{
    QTest::addColumn<QString>("lineBreak");
    const std::pair<const char *, const char16_t *> breaks[] = {
        {"LF", u"\n"},   {"CR", u"\r"},     {"CR LF", u"\r\n"},  {"VT", u"\v"},       {"FF", u"\f"},
        {"FS", u"\x1c"}, {"NEL", u"\u0085"}, {"LS", u"\u2028"}, {"PS", u"\u2029"},
    };
    for (const auto &[name, text] : breaks)
        QTest::newRow(name) << QString::fromUtf16(text);
}

// The model's name and author in the header and a view's comment hold
// line breaks: each line stays a comment, and the
// table of another database stays.
void TestMYServer::commentLinesHoldEveryBreak()
{
    QFETCH(QString, lineBreak);
    SWTEST_PRIVATE_DATABASE(outside, swtest::Source::MariaDB, QStringLiteral("mysentinel"));
    SWTEST_RUN_SCRIPT(outside, QStringLiteral("CREATE TABLE keep_me (a INT);"));
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("MY"), &workspace));
    QVERIFY(m);
    const QString hostile = lineBreak + QStringLiteral("DROP TABLE `%1`.keep_me;").arg(outside.name()) + lineBreak + QStringLiteral("--");
    m->setName(QStringLiteral("shop") + hostile);
    m->setAuthor(QStringLiteral("someone") + hostile);
    m->setScriptCreateScriptComments(true);
    swtest::addTable(m.get(), QStringLiteral("t"), {"a INT NOT NULL"});
    PMView *v = m->getNewView(QPoint(300, 10));
    QVERIFY(v);
    v->setName(QStringLiteral("v"));
    v->setDef(QStringLiteral("SELECT a FROM t"));
    v->setComment(QStringLiteral("rows") + hostile);
    m->getCreateOption() |= PMModel::WholeScript;
    const QString script = m->getSQLHeader() + m->getSQLCreate(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    static const QRegularExpression anyBreak(QStringLiteral("\r\n|[\n\v\f\r\\x{1c}-\\x{1e}\\x{85}\\x{2028}\\x{2029}]"));
    for (const QString &line : script.split(anyBreak))
        QVERIFY2(!line.contains(QLatin1String("keep_me")) || line.startsWith(QLatin1String("-- ")), qPrintable(line));

    SWTEST_PRIVATE_DATABASE(db, swtest::Source::MariaDB, QStringLiteral("mycomments"));
    SWTEST_RUN_SCRIPT(db, script);
    QSqlQuery kept(outside.database());
    QVERIFY2(kept.exec(QStringLiteral("SELECT COUNT(*) FROM keep_me")), "the table outside the script was dropped");
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteServers, argc, argv);
    TestMYServer test;
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_mysqlserver.moc"
