// The copier from and into a native Firebird database (row by row: the
// block transfer needs ODBC on both sides), on the servers ./test starts:
// values arrive exactly (decimals of 18 digits, fractions of a second,
// non-ASCII texts, NULL), and a value the target cannot hold exactly is
// refused with the copier's message and the pair rolled back.
#include "NativeFirebird.h"
#include "QTConnection.h"
#include "QZImportData.h"
#include "SQLConnection.h"
#include "TestDataSources.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest/QtTest>

using swtest::Source;
namespace fb = swtest::firebird;

namespace {

// Builds a project on one of the test's ODBC sources from its DSN and login and asks it to
// connect; the result may still be unconnected, which callers check through getIsConnected.
std::unique_ptr<SQLConnection> odbcProject(Source s)
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setDSN(swtest::dsn(s));
    p->setUID(swtest::user(s));
    p->setPWD(swtest::password(s));
    p->slotConnect(nullptr);
    return p;
}

// The same for a native Firebird database: the native source takes the place of a DSN, and the
// login comes from the Firebird test settings.
std::unique_ptr<SQLConnection> firebirdProject(const QTNativeSource &source)
{
    auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
    p->setNativeSource(source);
    p->setUID(fb::user());
    p->setPWD(fb::password());
    p->slotConnect(nullptr);
    return p;
}

// Runs one statement on the project's database; a failure is logged with the statement and gives
// false, so callers can wrap the call in QVERIFY.
bool run(SQLConnection *p, const QString &sql)
{
    QSqlQuery q(p->getConnection()->getSqlDatabase(true, QString()));
    if (q.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// The rows of a table as texts the server makes (decimals and times cast
// where a driver would round them), in id order.
QStringList rows(SQLConnection *p, const QString &select)
{
    QStringList out;
    QSqlQuery q(p->getConnection()->getSqlDatabase(true, QString()));
    q.setForwardOnly(true);
    // A failed select returns its error text as the only row, so the comparison that follows fails
    // and shows the error.
    if (!q.exec(select))
        return {q.lastError().text()};
    while (q.next()) {
        QStringList values;
        // Five columns, matching both selects below; each value is trimmed of blanks at either end
        // and NULL is spelled out, so rows compare as plain texts.
        for (int c = 0; c < 5; ++c)
            values << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString().trimmed());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Keeps only the texts of the copier's ERROR messages, in the order they were sent.
QStringList errorsOf(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &m : spy)
        if (m.at(0).toString() == QLatin1String("ERROR"))
            out << m.at(1).toString();
    return out;
}

} // namespace

class TestNativeCopy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { swtest::keepOdbcDriversLoaded(); }

    void copies_data()
    {
        QTest::addColumn<bool>("intoFirebird");
        QTest::addColumn<QString>("pgDecimal"); // PostgreSQL's type of the decimal column
        QTest::addColumn<QString>("decimal");   // the value copied
        QTest::addColumn<bool>("exact");
        // 14 integer digits and 4 decimals fill NUMERIC(18,4) exactly on both sides, so this copy
        // must succeed.
        QTest::newRow("PostgreSQL to Firebird") << true << "NUMERIC(18,4)" << "12345678901234.5678" << true;
        QTest::newRow("Firebird to PostgreSQL") << false << "NUMERIC(18,4)" << "-12345678901234.5678" << true;
        // 20 integer digits plus 4 decimals exceed the 18 digits of the Firebird column, so the
        // copier must refuse the value.
        QTest::newRow("PostgreSQL to Firebird, too many digits") << true << "NUMERIC(24,4)"
                                                                << "12345678901234567890.1234" << false;
        // The Firebird source keeps four decimals and the PostgreSQL target only two, so 1.2345
        // cannot arrive exactly.
        QTest::newRow("Firebird to PostgreSQL, smaller scale") << false << "NUMERIC(18,2)" << "1.2345" << false;
    }
    void copies()
    {
        QFETCH(bool, intoFirebird);
        QFETCH(QString, pgDecimal);
        QFETCH(QString, decimal);
        QFETCH(bool, exact);
        SWTEST_REQUIRE_SOURCE(Source::PostgreSQL);
        SWTEST_REQUIRE_FIREBIRD();
        QString why;
        // A fresh Firebird database for each data row; why receives the reason when none can be
        // made.
        const QTNativeSource database = fb::newDatabase(QStringLiteral("copy"), &why);
        QVERIFY2(database.isNative(), qPrintable(why));
        auto firebird = firebirdProject(database);
        auto pg = odbcProject(Source::PostgreSQL);
        QVERIFY(firebird->getConnection()->getIsConnected() && pg->getConnection()->getIsConnected());
        const QString pgTable = swtest::uniquePrefix("fbcopy") + QStringLiteral("t");
        // The PostgreSQL table is dropped on every way out of the test, failed checks included.
        const auto dropped = qScopeGuard([&] { run(pg.get(), QStringLiteral("DROP TABLE %1").arg(pgTable)); });
        // The copier takes the source's column names: both tables have
        // the same, as Firebird spells them.
        QVERIFY(run(pg.get(), QStringLiteral("CREATE TABLE %1 (\"ID\" INTEGER, \"N\" %2, \"TS\" TIMESTAMP(4), "
                                             "\"S\" VARCHAR(20), \"B\" BIGINT)")
                                  .arg(pgTable, pgDecimal)));
        QVERIFY(run(firebird.get(), QStringLiteral("CREATE TABLE T (ID INTEGER, N NUMERIC(18,4), TS TIMESTAMP, "
                                                   "S VARCHAR(20), B BIGINT)")));
        SQLConnection *from = intoFirebird ? pg.get() : firebird.get();
        const QString fill = QString::fromUtf8("INSERT INTO %1 VALUES (1, %2, '2024-03-04 05:06:07.1234', 'Größe', "
                                               "9223372036854775807)");
        // Row 1 carries the decimal under test, a timestamp with four fractional digits, a
        // non-ASCII text and the largest signed 64-bit integer.
        QVERIFY(run(from, fill.arg(intoFirebird ? pgTable : QStringLiteral("T"), decimal)));
        // Row 2 is NULL in every column but the id, to show that NULLs of each type survive.
        QVERIFY(run(from, QStringLiteral("INSERT INTO %1 VALUES (2, NULL, NULL, NULL, NULL)")
                              .arg(intoFirebird ? pgTable : QStringLiteral("T"))));
        // The owner part of a Firebird name is never written.
        const QString firebirdName = QStringLiteral("SYSDBA.T");
        // One pair; the Firebird side is named with its owner part in either direction.
        QZImportData copier({intoFirebird ? pgTable : firebirdName}, {intoFirebird ? firebirdName : pgTable});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(intoFirebird ? pg.get() : firebird.get()));
        QVERIFY(copier.setTargetConnection(intoFirebird ? firebird.get() : pg.get()));
        const bool copied = copier.doImport();
        // Neither direction may go in blocks here.
        QCOMPARE(copier.blockPairs(), 0);
        const QString fbRows = QStringLiteral("SELECT ID, CAST(N AS VARCHAR(30)), CAST(TS AS VARCHAR(30)), S, B "
                                              "FROM T ORDER BY ID");
        const QString pgRows = QStringLiteral("SELECT \"ID\", CAST(\"N\" AS VARCHAR(30)), "
                                              "to_char(\"TS\", 'YYYY-MM-DD HH24:MI:SS.FF4'), \"S\", \"B\" FROM %1 "
                                              "ORDER BY \"ID\"")
                                   .arg(pgTable);
        SQLConnection *to = intoFirebird ? firebird.get() : pg.get();
        // Read back from the target through texts its server makes.
        const QStringList written = rows(to, intoFirebird ? fbRows : pgRows);
        // An inexact value fails doImport with exactly one error that names the value and the
        // target's numeric type, and the target holds no rows.
        if (!exact) {
            QVERIFY(!copied);
            const QStringList errors = errorsOf(messages);
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().startsWith(QStringLiteral("Unable to copy the value %1 of column ").arg(decimal)),
                     qPrintable(errors.first()));
            QVERIFY2(errors.first().contains(" exactly: the column is numeric("), qPrintable(errors.first()));
            QCOMPARE(written, QStringList()); // rolled back
            return;
        }
        QVERIFY2(copied, qPrintable(errorsOf(messages).join('\n')));
        // Exact: both rows arrive with the same texts, the second all NULL.
        QCOMPARE(written, (QStringList{QString::fromUtf8("1|%1|2024-03-04 05:06:07.1234|Größe|9223372036854775807").arg(decimal),
                                       "2|NULL|NULL|NULL|NULL"}));
    }
};

QTEST_GUILESS_MAIN(TestNativeCopy)
#include "tst_nativecopy.moc"
