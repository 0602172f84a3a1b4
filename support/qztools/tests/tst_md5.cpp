/*
 * Tests the md5_init, md5_append and md5_finish routines from md5.h. digestOf feeds a message
 * through one state, in any number of pieces, and returns the lowercase hex digest. Each test
 * compares that digest with a fixed expected value or with QCryptographicHash's MD5 of the same
 * bytes. The splitting tests check that the result does not depend on how the input is cut into
 * append calls. Other tests check that zero or negative lengths leave the state untouched, that
 * input may start at any byte offset, that the bit count carries into its high word, and that the
 * routines can be reached through a function with C linkage.
 */
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

#include "md5.h"

// Has C linkage; callableFromC expects it to write the 16-byte MD5 of the NUL-terminated text into
// digest.
extern "C" void md5_from_c(const char *text, md5_byte_t digest[16]);

namespace {

// Appends the pieces in order to one state, so empty pieces add nothing and the result is the
// digest of the concatenation; each size is narrowed to the int that md5_append takes.
QByteArray digestOf(const QList<QByteArray> &pieces)
{
    md5_digest_state state;
    md5_init(&state);
    for (const QByteArray &piece : pieces)
        md5_append(&state, reinterpret_cast<const md5_byte_t *>(piece.constData()), int(piece.size()));
    md5_byte_t digest[16];
    md5_finish(&state, digest);
    // toHex gives lowercase hex, the same form as the expected digests and as reference().
    return QByteArray(reinterpret_cast<const char *>(digest), 16).toHex();
}

// An independent digest from Qt, in the same lowercase hex form as digestOf.
QByteArray reference(const QByteArray &message)
{
    return QCryptographicHash::hash(message, QCryptographicHash::Md5).toHex();
}

} // namespace

class TestMd5 : public QObject
{
    Q_OBJECT

private slots:
    void rfcSuite_data();
    void rfcSuite();
    void paddingBoundaries_data();
    void paddingBoundaries();
    void randomPieces();
    void emptyOrNegativeAppendChangesNothing_data();
    void emptyOrNegativeAppendChangesNothing();
    void unalignedData();
    void bitCountCarriesIntoHighWord();
    void callableFromC();
};

void TestMd5::rfcSuite_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest")
                                    << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QTest::newRow("alphanumeric")
        << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    QTest::newRow("digits x8")
        << QByteArray("12345678901234567890123456789012345678901234567890123456789012345678901234567890")
        << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

// Whole, split in two at every offset, and in three at every pair of offsets.
void TestMd5::rfcSuite()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digest);

    QCOMPARE(digestOf({message}), digest);
    const qsizetype n = message.size();
    // i and j both run up to n inclusive, so any piece may be empty; for the 80-character row this
    // gives 81 two-way splits and 81 * 82 / 2 = 3321 three-way splits.
    for (qsizetype i = 0; i <= n; ++i) {
        QCOMPARE(digestOf({message.left(i), message.mid(i)}), digest);
        for (qsizetype j = i; j <= n; ++j)
            QCOMPARE(digestOf({message.left(i), message.mid(i, j - i), message.mid(j)}), digest);
    }
}

void TestMd5::paddingBoundaries_data()
{
    QTest::addColumn<int>("length");
    // 55 is the longest message whose 0x80 byte and 8-byte length still fit in one 64-byte block,
    // and 56 needs a second block; 119 and 120 repeat that edge one block later, while 63 to 65
    // and 127 to 129 sit around full blocks.
    for (int length : {55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000})
        QTest::newRow(qPrintable(QString::number(length))) << length;
}

// Lengths around the one- and two-block padding cases, against an independent implementation.
void TestMd5::paddingBoundaries()
{
    QFETCH(int, length);
    QByteArray message(length, '\0');
    for (int i = 0; i < length; ++i)
        message[i] = char(i * 7 + 3);
    QCOMPARE(digestOf({message}), reference(message));
    for (int i = 0; i <= length; ++i)
        QCOMPARE(digestOf({message.left(i), message.mid(i)}), reference(message));
}

// Pieces of random sizes, many ending on block boundaries or longer than a block.
void TestMd5::randomPieces()
{
    // A fixed seed, so every run tests the same messages and the same cuts.
    QRandomGenerator random(1321);
    for (int round = 0; round < 50; ++round) {
        QByteArray message(int(random.bounded(1, 5000)), '\0');
        for (char &c : message)
            c = char(random.bounded(256));
        QList<QByteArray> pieces;
        for (qsizetype at = 0; at < message.size();) {
            // The last piece may be shorter than size, since mid stops at the end of message; at
            // then passes size(), which ends the loop.
            const int sizes[] = {1, 63, 64, 65, 128, int(random.bounded(1, 300))};
            const int size = sizes[random.bounded(6)];
            pieces << message.mid(at, size);
            at += size;
        }
        QCOMPARE(digestOf(pieces), reference(message));
    }
}

void TestMd5::emptyOrNegativeAppendChangesNothing_data()
{
    QTest::addColumn<int>("nbytes");
    QTest::newRow("zero") << 0;
    QTest::newRow("minus one") << -1;
    // int(0x80000000u) is the most negative int.
    QTest::newRow("most negative") << int(0x80000000u);
}

void TestMd5::emptyOrNegativeAppendChangesNothing()
{
    QFETCH(int, nbytes);
    md5_digest_state state;
    // Fills every byte, padding included, with a non-zero pattern before md5_init, so the
    // byte-wise memcmp below compares defined bytes and sees any write that append makes.
    std::memset(&state, 0x5a, sizeof state);
    md5_init(&state);
    const md5_byte_t some[5] = {1, 2, 3, 4, 5};
    md5_append(&state, some, 5);
    md5_digest_state before;
    std::memcpy(&before, &state, sizeof state);
    // Zero, minus one and the most negative int must each leave every byte of the state as it was.
    md5_append(&state, some, nbytes);
    QVERIFY(std::memcmp(&before, &state, sizeof state) == 0);
}

void TestMd5::unalignedData()
{
    QByteArray buffer(4096 + 8, '\0');
    for (int i = 0; i < buffer.size(); ++i)
        buffer[i] = char(i ^ (i >> 3));
    const QByteArray expected = reference(buffer.mid(0, 4096));
    // Each shift puts the same 4096 bytes at a different byte offset in a fresh buffer, and the 8
    // spare bytes cover the largest shift; every digest must match the unshifted reference.
    for (int shift = 0; shift < 4; ++shift) {
        QByteArray shifted(4096 + 8, '\0');
        std::memcpy(shifted.data() + shift, buffer.constData(), 4096);
        md5_digest_state state;
        md5_init(&state);
        md5_append(&state, reinterpret_cast<const md5_byte_t *>(shifted.constData()) + shift, 4096);
        md5_byte_t digest[16];
        md5_finish(&state, digest);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(digest), 16).toHex(), expected);
    }
}

// The 64-bit length: a low word that wraps carries into the high word.
void TestMd5::bitCountCarriesIntoHighWord()
{
    md5_digest_state state;
    md5_init(&state);
    // (0xfffffff8 >> 3) & 63 is 63, so one more byte adds 8 bits, wraps the low word to 0 and must
    // carry 1 into bit_count[1]; the second byte then only adds 8 to the low word.
    state.bit_count[0] = 0xfffffff8u; // 63 bytes waiting
    const md5_byte_t one = 0x61;
    md5_append(&state, &one, 1);
    QCOMPARE(state.bit_count[0], md5_word_t(0));
    QCOMPARE(state.bit_count[1], md5_word_t(1));
    md5_append(&state, &one, 1);
    QCOMPARE(state.bit_count[0], md5_word_t(8));
    QCOMPARE(state.bit_count[1], md5_word_t(1));
}

void TestMd5::callableFromC()
{
    md5_byte_t digest[16];
    md5_from_c("message digest", digest);
    // The same expected digest as the "message digest" row of rfcSuite.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(digest), 16).toHex(),
             QByteArray("f96b697d7cb7938d525a2f31aaf161d0"));
}

// QTEST_APPLESS_MAIN creates no application object, since these tests use no widgets and no event
// loop.
QTEST_APPLESS_MAIN(TestMd5)
#include "tst_md5.moc"
