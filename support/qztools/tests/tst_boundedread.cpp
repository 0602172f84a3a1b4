// Files named from outside: what is refused, why, and that no refusal blocks
// or reads without bound; the depth limit of outside XML.
#include "BoundedRead.h"
#include "HostileFiles.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

using namespace std::chrono_literals;

// Runs BoundedRead's checks against files made once for the whole class in a temporary folder;
// rows of the data functions supply the name, the cap and the expected outcome.
class TestBoundedRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void regularFiles_data();
    void regularFiles();
    void openedForStreaming();
    void pictures();
    void xmlDepth_data();
    void xmlDepth();

private:
    QTemporaryDir dir;
    swtest::HostileFiles hostile;
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

void TestBoundedRead::initTestCase()
{
    QVERIFY(dir.isValid());
    // Made once and shared by every test. The size passed here, 300 MiB, is above the 268435456
    // bytes (256 MiB) that the default-cap row names in its expected message.
    QVERIFY(hostile.make(dir.path(), 300 * 1024 * 1024));
}

void TestBoundedRead::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QString>("why");
    QTest::newRow("device") << hostile.zero << BoundedRead::defaultCap << "not a regular file";
    QTest::newRow("FIFO") << hostile.fifo << BoundedRead::defaultCap << "not a regular file";
    QTest::newRow("folder") << hostile.folder << BoundedRead::defaultCap << "not a regular file";
    QTest::newRow("missing") << path("nowhere") << BoundedRead::defaultCap << "No such file or directory";
    // An empty name must fail exactly like a missing file, with the same system message.
    QTest::newRow("empty name") << QString() << BoundedRead::defaultCap << "No such file or directory";
    QTest::newRow("over the default cap") << hostile.sparse << BoundedRead::defaultCap
                                         << "the file is larger than 268435456 bytes";
    QTest::newRow("over a cap of the caller") << hostile.sparse << qint64(1000)
                                             << "the file is larger than 1000 bytes";
}

void TestBoundedRead::refusals()
{
    QFETCH(QString, name);
    QFETCH(qint64, cap);
    QFETCH(QString, why);
    // Opening a FIFO for reading can wait for a writer, so each row runs under a watchdog named
    // after the row, with a 10 s limit.
    swtest::Watchdog watchdog(QTest::currentDataTag(), 10s);
    // The resident size is read here and again at the end. All three calls together must grow it
    // by less than 16 MiB (16 × 1024 KiB), so none of them may load the device or the sparse file.
    const qint64 before = swtest::residentKiB();
    // Non-empty on purpose: a refusal must leave the caller's buffer exactly as it was.
    QByteArray bytes("kept");
    QString reason;
    QVERIFY(!BoundedRead::read(name, &bytes, &reason, cap));
    QCOMPARE(reason, why);
    QCOMPARE(bytes, QByteArray("kept"));
    QFile file;
    reason.clear();
    // The reason was cleared just above, so this comparison proves that open sets the reason
    // itself.
    QVERIFY(!BoundedRead::open(&file, name, &reason, cap));
    QCOMPARE(reason, why);
    QVERIFY(!file.isOpen());
    QImage image;
    reason.clear();
    // The same name and cap through the image path; all three entry points must give the same
    // reason.
    QVERIFY(!BoundedRead::readImage(name, &image, &reason, cap));
    QCOMPARE(reason, why);
    QVERIFY(swtest::residentKiB() - before < 16 * 1024);
}

void TestBoundedRead::regularFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << QByteArray() << qint64(10) << true;
    // The cap is inclusive: 10 bytes under a cap of 10 are read, while 11 are refused.
    QTest::newRow("at the cap") << QByteArray(10, 'x') << qint64(10) << true;
    QTest::newRow("one over") << QByteArray(11, 'x') << qint64(10) << false;
    // A 204800-byte file under the default cap must come back whole and in order.
    QTest::newRow("larger than a piece") << QByteArray(200 * 1024, 'y') << BoundedRead::defaultCap << true;
}

void TestBoundedRead::regularFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, cap);
    QFETCH(bool, read);
    QFile out(path("regular"));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
    out.close();
    // Through a link too: the target counts.
    QFile::remove(path("link"));
    QVERIFY(QFile::link(path("regular"), path("link")));
    for (const char *name : {"regular", "link"}) {
        QByteArray bytes;
        QString why;
        // For the link, the size checked is the target's, so both names must give the same result.
        QCOMPARE(BoundedRead::read(path(name), &bytes, &why, cap), read);
        if (read)
            QCOMPARE(bytes, content);
        else
            QCOMPARE(why, BoundedRead::tooLarge(cap));
    }
}

void TestBoundedRead::openedForStreaming()
{
    QFile out(path("lines"));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("one\r\ntwo\n");
    out.close();
    QFile file;
    QString why;
    // Opened in text mode; both the CRLF line and the LF line must come back without their
    // terminators.
    QVERIFY(BoundedRead::open(&file, path("lines"), &why, BoundedRead::defaultCap, QIODevice::Text));
    QTextStream in(&file);
    QCOMPARE(in.readLine(), QString("one"));
    QCOMPARE(in.readLine(), QString("two"));
    QVERIFY(in.atEnd());
    // A file opened again is closed first.
    QVERIFY(BoundedRead::open(&file, path("lines"), &why));
    QCOMPARE(file.readAll(), QByteArray("one\r\ntwo\n"));
}

void TestBoundedRead::pictures()
{
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The content tells the format, not the name.
    QVERIFY(red.save(path("picture.txt"), "PNG"));
    QImage image;
    QString why;
    QVERIFY(BoundedRead::readImage(path("picture.txt"), &image, &why));
    QCOMPARE(image.size(), QSize(3, 2));
    // Pixel (1, 1) lies inside the 3 × 2 picture, so a wrong decode would show up here.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
    QFile text(path("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    // Text bytes under a .png name: the name alone must not make them a picture.
    QVERIFY(!BoundedRead::readImage(path("text.png"), &image, &why));
    QVERIFY(!why.isEmpty());
    // A failed read leaves the image from the earlier read, still 3 × 2.
    QCOMPARE(image.size(), QSize(3, 2));
}

void TestBoundedRead::xmlDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("within");
    QTest::newRow("flat") << 1 << true;
    QTest::newRow("at the limit") << BoundedRead::maxXmlDepth << true;
    QTest::newRow("one deeper") << BoundedRead::maxXmlDepth + 1 << false;
    // Far past the limit; the check must fail at the same place as the "one deeper" row.
    QTest::newRow("200000 deep") << 200000 << false;
}

void TestBoundedRead::xmlDepth()
{
    QFETCH(int, depth);
    QFETCH(bool, within);
    // Everything sits on one line: a depth of 2 gives "<a><a></a></a>".
    const QByteArray xml = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    QString message;
    int line = 0, column = 0;
    QCOMPARE(BoundedRead::xmlDepthWithin(xml, &message, &line, &column), within);
    if (!within) {
        // The scan ends at the first element too deep, whatever follows it.
        QCOMPARE(message, QString("elements are nested deeper than 256 levels"));
        QCOMPARE(line, 1);
        // Each "<a>" is 3 characters, so the start tag one level too deep ends at column 3 ×
        // (limit + 1); with the 256 named in the message, that is 771.
        QCOMPARE(column, 3 * (BoundedRead::maxXmlDepth + 1));
    }
}

QTEST_MAIN(TestBoundedRead)
#include "tst_boundedread.moc"
