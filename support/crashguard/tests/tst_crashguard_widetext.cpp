/*
 * Checks toWide and toNarrow from WideText.h: narrow byte strings, valid UTF-8 or not, must
 * survive a trip to wide and back unchanged. The bounded toNarrow must stay inside its buffer,
 * always terminate it, and still report the full length.
 */
#include <QtTest>

#include "WideText.h"

#include <cstring>

using namespace crashguard_detail;

class TestWideText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void boundedBuffer_data();
    void boundedBuffer();
};

// Each row pairs a narrow string with the wide length expected. In the invalid, overlong and
// surrogate rows that length equals the byte count, so each such byte becomes a wide character of
// its own.
void TestWideText::roundTrip_data()
{
    QTest::addColumn<QByteArray>("narrow");
    QTest::addColumn<int>("wideLength");

    QTest::newRow("ascii") << QByteArray("/opt/sw/bin/../log/") << 19;
    QTest::newRow("utf-8") << QByteArray("/home/j\xc3\xbcrgen/\xe2\x82\xac/\xf0\x9f\x98\x80") << 16;
    QTest::newRow("invalid bytes") << QByteArray("/tmp/\xff\xfe/a\xc3") << 10;
    QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << 2;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << 3;
    QTest::newRow("empty") << QByteArray() << 0;
}

// Every file name comes back byte for byte, valid UTF-8 or not.
void TestWideText::roundTrip()
{
    QFETCH(QByteArray, narrow);
    QFETCH(int, wideLength);
    const std::wstring wide = toWide(narrow.constData());
    QCOMPARE(static_cast<int>(wide.size()), wideLength);
    QCOMPARE(QByteArray::fromStdString(toNarrow(wide)), narrow);

    // 64 bytes hold every row with its terminator, so the bounded form must give the same bytes as
    // the unbounded one.
    char buf[64];
    QCOMPARE(toNarrow(wide.c_str(), buf, sizeof buf), static_cast<size_t>(narrow.size()));
    QCOMPARE(QByteArray(buf), narrow);
}

// size is the buffer length passed and kept is what must come before the terminator. In the row
// "no later character after a cut", size 4 leaves room for three bytes and the three-byte
// character after "a" does not fit whole. "b" is then dropped even though "ab" would fit.
void TestWideText::boundedBuffer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("fits") << "abc" << 4 << QByteArray("abc");
    QTest::newRow("one short") << "abcd" << 4 << QByteArray("abc");
    QTest::newRow("cut before a multi-byte character") << QString::fromUtf8("ab\xe2\x82\xac") << 5
                                                       << QByteArray("ab");
    QTest::newRow("no later character after a cut") << QString::fromUtf8("a\xe2\x82\xac" "b") << 4
                                                    << QByteArray("a");
    QTest::newRow("size 1") << "abc" << 1 << QByteArray();
}

// The buffer is never overrun and always terminated; the result tells the
// whole length.
void TestWideText::boundedBuffer()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QByteArray, kept);
    const std::wstring wide = text.toStdWString();
    char buf[16];
    // X marks every byte the call may not touch.
    std::memset(buf, 'X', sizeof buf);
    const size_t needed = toNarrow(wide.c_str(), buf, static_cast<size_t>(size));
    // The result is the full UTF-8 length whatever size was given.
    QCOMPARE(needed, static_cast<size_t>(text.toUtf8().size()));
    QCOMPARE(QByteArray(buf), kept);
    for (size_t i = static_cast<size_t>(size); i < sizeof buf; ++i)
        QCOMPARE(buf[i], 'X');
}

QTEST_APPLESS_MAIN(TestWideText)
#include "tst_crashguard_widetext.moc"
