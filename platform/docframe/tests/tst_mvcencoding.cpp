// The text encoder behind the size attributes.

#include "MVCModel.h"

#include <QRegularExpression>
#include <QTest>

// Checks getEncoded and getDecoded. Encoding gives lower-case hex and reports the UTF-8 byte size
// beside it, and decoding needs that exact size back.
class TestMVCEncoding : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("Orders of one customer");
        QTest::newRow("lines and markup") << QStringLiteral("line 1\r\nline 2\n<b>&amp;</b> \"q\"\t");
        QTest::newRow("non-latin") << QStringLiteral("Bestellung für Kunden – 注文 😀");
        // Twenty thousand repeats of sixteen ASCII characters give 320000 bytes of UTF-8, a long
        // input.
        QTest::newRow("long") << QString(QStringLiteral("0123456789abcdef")).repeated(20000);
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        // The size starts at a value that no row produces, so the compare below shows that
        // getEncoded wrote the size and did not leave the old value.
        unsigned long size = 12345;
        const QString encoded = MVCModel::getEncoded(text, &size);
        QCOMPARE(size, static_cast<unsigned long>(text.toUtf8().size()));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]*$")).match(encoded).hasMatch());
        // The encoding is non-empty even for the empty row.
        QVERIFY(!encoded.isEmpty());
        QCOMPARE(MVCModel::getDecoded(encoded, size), text);
        // The same text always gives the same encoding (files stay stable).
        QCOMPARE(MVCModel::getEncoded(text, nullptr), encoded);
    }

    void upperCaseHexIsRead()
    {
        unsigned long size = 0;
        const QString encoded = MVCModel::getEncoded(QStringLiteral("Kunde"), &size);
        // Decoding accepts upper-case hex digits as well as the lower-case ones that getEncoded
        // writes.
        QCOMPARE(MVCModel::getDecoded(encoded.toUpper(), size), QStringLiteral("Kunde"));
    }

    void malformedInputGivesEmptyText_data()
    {
        unsigned long size = 0;
        // One valid encoding with its true size; each row below breaks this pair in one way.
        const QString good = MVCModel::getEncoded(QStringLiteral("a description of some length"), &size);
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<qulonglong>("size");
        QTest::newRow("size too small") << good << qulonglong(size - 1);
        QTest::newRow("size too large") << good << qulonglong(size + 1);
        // Sizes past maxDecodedSize and the largest unsigned long must give empty text, like any
        // other mismatch.
        QTest::newRow("size beyond the limit") << good << qulonglong(MVCModel::maxDecodedSize + 1);
        QTest::newRow("huge size") << good << qulonglong(~0ul);
        QTest::newRow("odd length") << good.left(good.size() - 1) << qulonglong(size);
        QTest::newRow("not hex") << QString(good).replace(4, 2, QStringLiteral("zz")) << qulonglong(size);
        QTest::newRow("truncated") << good.left(good.size() / 2) << qulonglong(size);
        // Four zero digits keep the hex well formed but damage the data inside it.
        QTest::newRow("corrupted") << QString(good).replace(10, 4, QStringLiteral("0000")) << qulonglong(size);
        // Well-formed hex that does not hold compressed data must still fail.
        QTest::newRow("not compressed") << QStringLiteral("48656c6c6f") << qulonglong(5);
        QTest::newRow("empty with a size") << QString() << qulonglong(5);
        QTest::newRow("plain text") << QStringLiteral("Hello world") << qulonglong(11);
    }

    void malformedInputGivesEmptyText()
    {
        QFETCH(QString, encoded);
        QFETCH(qulonglong, size);
        // Each malformed pair gives empty text, not a partial result.
        QCOMPARE(MVCModel::getDecoded(encoded, static_cast<unsigned long>(size)), QString());
    }

    void zeroSizeIsEmpty()
    {
        QCOMPARE(MVCModel::getDecoded(QString(), 0), QString());
        // The encoding of empty text, given size zero, decodes back to empty.
        QCOMPARE(MVCModel::getDecoded(MVCModel::getEncoded(QString(), nullptr), 0), QString());
    }
};

QTEST_MAIN(TestMVCEncoding)
#include "tst_mvcencoding.moc"
