// The PostgreSQL scripts on the PostgreSQL test server: the dialect kit's
// suite (each case's create part, drop part and create part again in a
// private schema), the logical round trip and comment lines.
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

class TestPGServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { swtest::failOnConnectWarnings(); }
    void logicalRoundTrip();
    void commentLinesHoldEveryBreak_data();
    void commentLinesHoldEveryBreak();

private:
    MVCContainer workspace{nullptr};
};

void TestPGServer::initTestCase()
{
    swtest::isolateSettings();
    PMModelFactory *factory = nullptr;
    SWTEST_LOAD_PLUGIN(factory, QStringLiteral("PG"));
}

// Physical to logical to physical keeps identifying and renamed foreign
// keys and the associative table: the same script, which runs.
void TestPGServer::logicalRoundTrip()
{
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("PG"), &workspace));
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
    std::unique_ptr<PMModel> back(swtest::newModel(QStringLiteral("PG"), &workspace));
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
    SWTEST_PRIVATE_DATABASE(db, swtest::Source::PostgreSQL, QStringLiteral("pglogical"));
    SWTEST_RUN_SCRIPT(db, create);
}

void TestPGServer::commentLinesHoldEveryBreak_data()
{
    QTest::addColumn<QString>("lineBreak");
    const std::pair<const char *, const char16_t *> breaks[] = {
        {"LF", u"\n"},   {"CR", u"\r"},     {"CR LF", u"\r\n"},  {"VT", u"\v"},       {"FF", u"\f"},
        {"FS", u"\x1c"}, {"NEL", u"\u0085"}, {"LS", u"\u2028"}, {"PS", u"\u2029"},
    };
    for (const auto &[name, text] : breaks)
        QTest::newRow(name) << QString::fromUtf16(text);
}

// A model's name and author with line breaks stay inside the header's
// comment lines: a statement after a break never runs (a table outside
// the script's schema stays).
void TestPGServer::commentLinesHoldEveryBreak()
{
    QFETCH(QString, lineBreak);
    SWTEST_PRIVATE_DATABASE(outside, swtest::Source::PostgreSQL, QStringLiteral("pgsentinel"));
    SWTEST_RUN_SCRIPT(outside, QStringLiteral("CREATE TABLE keep_me (a INTEGER);"));
    std::unique_ptr<PMModel> m(swtest::newModel(QStringLiteral("PG"), &workspace));
    QVERIFY(m);
    const QString hostile = lineBreak + QStringLiteral("DROP TABLE \"%1\".keep_me;").arg(outside.name()) + lineBreak + QStringLiteral("--");
    m->setName(QStringLiteral("shop") + hostile);
    m->setAuthor(QStringLiteral("someone") + hostile);
    m->setScriptCreateScriptComments(true);
    swtest::addTable(m.get(), QStringLiteral("t"), {"a INTEGER NOT NULL"});
    m->getCreateOption() |= PMModel::WholeScript;
    const QString script = m->getSQLHeader() + m->getSQLCreate(false);
    m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
    static const QRegularExpression anyBreak(QStringLiteral("\r\n|[\n\v\f\r\\x{1c}-\\x{1e}\\x{85}\\x{2028}\\x{2029}]"));
    for (const QString &line : script.split(anyBreak))
        QVERIFY2(!line.contains(QLatin1String("keep_me")) || line.startsWith(QLatin1String("-- ")), qPrintable(line));

    SWTEST_PRIVATE_DATABASE(db, swtest::Source::PostgreSQL, QStringLiteral("pgcomments"));
    SWTEST_RUN_SCRIPT(db, script);
    QSqlQuery kept(outside.database());
    QVERIFY2(kept.exec(QStringLiteral("SELECT COUNT(*) FROM keep_me")), "the table outside the script was dropped");
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The dialect kit's suite, then the plug-in's own functions.
    const int suite = swtest::runDialectSuite(swtest::SuiteServers, argc, argv);
    TestPGServer test;
    return suite | QTest::qExec(&test, argc, argv);
}

#include "tst_pgsqlserver.moc"
