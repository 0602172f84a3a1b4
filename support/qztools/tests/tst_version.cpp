/*
 * Data-driven Qt tests for Version. Each _data method fills a table of named rows, and its partner
 * runs once per row and reads the row back with QFETCH. parse checks the three parts, the printed
 * form, and that the printed text parses back to an equal Version. order checks the comparison
 * operators against an expected sign. assignment checks assignment from text, copying, and the
 * default value.
 */
#include <QtTest>

#include "Version.h"

class TestVersion : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void order_data();
    void order();
    void assignment();
};

void TestVersion::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("release");
    QTest::addColumn<QString>("printed");

    QTest::newRow("two parts") << "2.3" << 2 << 3 << 0 << "2.3.0";
    QTest::newRow("date") << "15.10.20" << 15 << 10 << 20 << "15.10.20";
    QTest::newRow("empty") << "" << 0 << 0 << 0 << "0.0.0";
    QTest::newRow("empty middle") << "1..3" << 1 << 0 << 3 << "1.0.3";
    // Parts after the third are expected to be dropped, so the printed form always has three
    // parts.
    QTest::newRow("four parts") << "1.2.3.4" << 1 << 2 << 3 << "1.2.3";
    QTest::newRow("not a number") << "1.x.3" << 1 << 0 << 3 << "1.0.3";
    QTest::newRow("negative") << "-1.2.-3" << -1 << 2 << -3 << "-1.2.-3";
    QTest::newRow("one part") << "7" << 7 << 0 << 0 << "7.0.0";
    QTest::newRow("spaces") << " 4.5" << 4 << 5 << 0 << "4.5.0";
    // An integer part too large for int is expected to read as 0 while the other parts still
    // parse, as the non-numeric part does in "not a number".
    QTest::newRow("overflow") << "99999999999.1.1" << 0 << 1 << 1 << "0.1.1";
}

void TestVersion::parse()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, release);
    QFETCH(QString, printed);

    const Version v(text);
    QCOMPARE(v.major, major);
    QCOMPARE(v.minor, minor);
    QCOMPARE(v.release, release);
    QCOMPARE(v.toString(), printed);
    // A round trip: every row, the negative and overflow rows included, must print to a text that
    // parses back to an equal Version.
    QCOMPARE(Version(v.toString()), v);
}

void TestVersion::order_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected"); // sign of a compared with b

    // Parts compare as numbers, not as text, so 10 ranks above 9.
    QTest::newRow("numeric minor") << "1.10.0" << "1.9.9" << 1;
    // A missing part equals an explicit 0, so "2.0" and "2.0.0" are equal.
    QTest::newRow("equal") << "2.0.0" << "2.0" << 0;
    QTest::newRow("major decides") << "2.0.0" << "1.99.99" << 1;
    QTest::newRow("release decides") << "1.2.3" << "1.2.4" << -1;
    QTest::newRow("negative below zero") << "0.-1.0" << "0.0.0" << -1;
    QTest::newRow("dates") << "15.10.20" << "15.9.30" << 1;
}

void TestVersion::order()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    const Version va(a), vb(b);
    QCOMPARE(va == vb, expected == 0);
    QCOMPARE(va != vb, expected != 0);
    QCOMPARE(va > vb, expected > 0);
    QCOMPARE(va >= vb, expected >= 0);
    // Swapping the operands of > and >= also covers < and <=.
    QCOMPARE(vb > va, expected < 0);
    QCOMPARE(vb >= va, expected <= 0);
}

void TestVersion::assignment()
{
    Version v(QStringLiteral("3.4.5"));
    v = QStringLiteral("6");
    QCOMPARE(v.toString(), QStringLiteral("6.0.0"));
    Version copy;
    copy = v;
    QCOMPARE(copy, v);
    QCOMPARE(Version().toString(), QStringLiteral("0.0.0"));
}

// No QApplication is created, because the tests need no event loop.
QTEST_APPLESS_MAIN(TestVersion)
#include "tst_version.moc"
