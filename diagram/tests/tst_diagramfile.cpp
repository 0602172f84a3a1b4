// The diagram file: round trips, the reader's handling of odd files, saves
// and loads that are cancelled or fail.

#include "DiagramFixtures.h"
#include "DocTestKit.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace fixtures;

namespace {

// Tests how DDiagram files are written and read: round trips, the reader's response to odd or
// hostile content, decode caps, and saves or loads that are cancelled or fail. Helpers in the
// unnamed namespace build file text, save a diagram and reopen it to compare the bytes of two
// saves, and save a filled diagram. Test slots write text into a QTemporaryDir, read it with
// doDataRead and inspect the result, comparing the fixture counter warnings() before and after to
// tell whether the reader complained. Data-driven slots pair a _data function that adds rows with
// a test that fetches each row. main runs saveUnderLimit instead of the suite when its first
// argument is --save-under-limit, so a test can run a save as a separate child process under a
// file-size limit.
QString diagramText(const QString &attributes, const QString &body = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DDiagram %1>%2</DDiagram>\n").arg(attributes, body);
}

// Saves d, reopens it into a fresh diagram and saves that: both files.
struct RoundTrip
{
    // Bytes of the first save, left empty when that save failed.
    QByteArray first;
    // Bytes of the reopened diagram's save, left empty when the read or the second write failed.
    QByteArray second;
    // The diagram read back from the first file, left null when the first save failed.
    std::unique_ptr<DDiagram> reopened;
};

// Each step returns early on failure and leaves the later members empty, so callers check that
// first is non-empty and then compare second with first to show that every step worked and that
// the saves match byte for byte.
RoundTrip roundTrip(DDiagram *d, const QString &folder)
{
    RoundTrip r;
    const QString a = folder + QStringLiteral("/a.cm");
    const QString b = folder + QStringLiteral("/b.cm");
    if (!d->doDataWrite(a))
        return r;
    r.first = readAll(a);
    r.reopened = std::make_unique<DDiagram>(nullptr);
    if (!r.reopened->doDataRead(a))
        return r;
    if (r.reopened->doDataWrite(b))
        r.second = readAll(b);
    return r;
}

// The file name of a filled diagram saved in dir.
QString savedFilled(const QTemporaryDir &dir, const QString &name)
{
    // Returns an empty string when the save fails, so callers check for that before using the
    // name.
    const QString file = dir.filePath(name);
    DDiagram d(nullptr);
    fill(&d);
    return d.doDataWrite(file) ? file : QString();
}

} // namespace

class TestDiagramFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initApplication(); }
    void roundTripKeepsEverything();
    void reader_data();
    void reader();
    void upgrade_data();
    void upgrade();
    void rootFailures_data();
    void rootFailures();
    void commentsAndForbiddenCharacters();
    void commentedDiagramIsIndented();
    void backgroundImageDecodingIsBounded_data();
    void backgroundImageDecodingIsBounded();
    void wholeDecodedSizeIsCapped();
    void cancelledSaveKeepsOldFile();
    void failedSavesKeepOldFile();
    void cancelledLoadLeavesNothing();
    void loadProgressIsModal();
    void preferences();
};

void TestDiagramFile::roundTripKeepsEverything()
{
    QTemporaryDir dir;
    DDiagram d(nullptr);
    fill(&d);
    RoundTrip r = roundTrip(&d, dir.path());
    QVERIFY(!r.first.isEmpty());
    // Saving a reopened diagram must reproduce the first file byte for byte.
    QCOMPARE(r.second, r.first);
    QVERIFY(r.first.startsWith("<?xml version=\"1.0\""));
    QVERIFY(!r.first.contains("DOCTYPE"));

    DDiagram *o = r.reopened.get();
    QCOMPARE(o->getName(), d.getName());
    QCOMPARE(o->getAuthor(), d.getAuthor());
    QCOMPARE(o->getModelVersion(), d.getModelVersion());
    QCOMPARE(o->getComment(), d.getComment());
    QCOMPARE(o->getFont().family(), d.getFont().family());
    QCOMPARE(o->getFont().pointSize(), 11);
    QCOMPARE(o->getFont().weight(), QFont::Bold); // DemiBold is heavier than normal
    QVERIFY(o->getFont().italic() && o->getFont().underline() && !o->getFont().strikeOut());
    QCOMPARE(o->getFontColor(), d.getFontColor());
    QCOMPARE(o->getPen(), d.getPen());
    QCOMPARE(o->getBrush(), d.getBrush());
    QCOMPARE(o->getAlign(), d.getAlign());
    QCOMPARE(o->getTextFlag(), d.getTextFlag());
    QCOMPARE(o->getBackgroundBrush(), d.getBackgroundBrush());
    QCOMPARE(o->getBackgroundType(), DDiagram::BackgroundImage);
    QCOMPARE(o->getBackgroundImagePlacement(), DDiagram::PlacementTiled);
    QCOMPARE(o->getBackgroundPixmap().toImage().convertToFormat(QImage::Format_RGB32),
             d.getBackgroundPixmap().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(o->getNextOIDCounter(), d.getNextOIDCounter());
    // The dates are compared only to whole seconds since the epoch.
    QCOMPARE(o->getCreationDate().toSecsSinceEpoch(), d.getCreationDate().toSecsSinceEpoch());
    QCOMPARE(o->getModificationDate().toSecsSinceEpoch(), d.getModificationDate().toSecsSinceEpoch());
    QVERIFY(o->getIsLoaded());

    const QList<DObject *> before = d.getObjects();
    const QList<DObject *> after = o->getObjects();
    QCOMPARE(after.size(), before.size());
    // Shapes come back in the same order, each with the same class name, identifiers, geometry,
    // texts, styles and sink handles.
    for (qsizetype i = 0; i < before.size(); ++i) {
        DRectangle *x = qobject_cast<DRectangle *>(before.at(i));
        DRectangle *y = qobject_cast<DRectangle *>(after.at(i));
        QVERIFY(x && y);
        QCOMPARE(QLatin1String(y->metaObject()->className()), QLatin1String(x->metaObject()->className()));
        QCOMPARE(y->getOID(), x->getOID());
        QCOMPARE(y->getNextOIDCounter(), x->getNextOIDCounter());
        QCOMPARE(y->getGeometry(), x->getGeometry());
        QCOMPARE(y->getType(), x->getType());
        QCOMPARE(y->getName(), x->getName());
        QCOMPARE(y->getComment(), x->getComment());
        QCOMPARE(y->getTextField(), x->getTextField());
        QCOMPARE(y->getPen(), x->getPen());
        QCOMPARE(y->getBrush(), x->getBrush());
        QCOMPARE(y->isMinimized(), x->isMinimized());
        QCOMPARE(y->getDefaultsLoaded(), x->getDefaultsLoaded());
        const QList<DHandle *> xs = x->getSinks();
        const QList<DHandle *> ys = y->getSinks();
        QCOMPARE(ys.size(), xs.size());
        for (qsizetype k = 0; k < xs.size(); ++k) {
            QCOMPARE(ys.at(k)->getOID(), xs.at(k)->getOID());
            QCOMPARE(ys.at(k)->getPercentX(), xs.at(k)->getPercentX());
            QCOMPARE(ys.at(k)->getPoint(), xs.at(k)->getPoint());
        }
    }
    // The last shape of the filled diagram is a DTitle, and its rounding values 20 and 30 must
    // survive the trip.
    DTitle *title = qobject_cast<DTitle *>(after.last());
    QVERIFY(title);
    QCOMPARE(title->getRoundX(), 20);
    QCOMPARE(title->getRoundY(), 30);
    QCOMPARE(qobject_cast<DRectangle *>(after.at(0))->getSinks().size(), 2);
}

// One file fragment per row: what the reader makes of it.
void TestDiagramFile::reader_data()
{
    // Each row gives the file text, the number of shapes expected, a check phrase and whether a
    // warning is expected.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("check");
    QTest::addColumn<bool>("warns");

    // The unknown Foo element is skipped with a warning, and the rectangle after it is still read.
    QTest::newRow("unknown tag skipped")
        << diagramText(QStringLiteral("Version=\"2.3\""),
                       QStringLiteral("<Foo OID=\"3\"/><DRectangle OID=\"4\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"))
        << 1 << "geometry 1 2 3 4" << true;
    // With NextOID 7 and no OID attribute, the rectangle is given identifier 8.
    QTest::newRow("missing OID takes the next one")
        << diagramText(QStringLiteral("Version=\"2.3\" NextOID=\"7\""), QStringLiteral("<DRectangle/>")) << 1
        << "oid 8" << false;
    // Values that are not numbers, or that overflow like 1e999, read as 0 without a warning.
    QTest::newRow("bad numbers read as 0")
        << diagramText(QStringLiteral("Version=\"2.3\" LineWidth=\"x\" Align=\"?\""),
                       QStringLiteral("<DRectangle OID=\"2\" x=\"a\" y=\"5\" width=\"1e999\" height=\"4\"/>"))
        << 1 << "linewidth 0 align 0 geometry 0 5 0 4" << false;
    // A sink without coordinates sits at the centre of its 100 by 50 box, at 50 and 25, and the
    // unknown other child is ignored.
    QTest::newRow("sink without x and y sits in the middle")
        << diagramText(QStringLiteral("Version=\"2.3\""),
                       QStringLiteral("<DRectangle OID=\"2\" x=\"0\" y=\"0\" width=\"100\" height=\"50\" type=\"1\">"
                                      "<sink OID=\"3\"/><other/></DRectangle>"))
        << 1 << "rounded sink 50 25" << false;
    // The first section holds a]] and the second holds >b, and together they rebuild a]]>b, text
    // that a single CDATA section cannot hold.
    QTest::newRow("two CDATA sections make one comment")
        << diagramText(QStringLiteral("Version=\"2.3\""), QStringLiteral("<![CDATA[a]]]]><![CDATA[>b]]>")) << 0
        << "comment a]]>b" << false;
    QTest::newRow("texts and titles")
        << diagramText(QStringLiteral("Version=\"2.3\""),
                       QStringLiteral("<DText OID=\"1\" width=\"9\" height=\"9\"/><DTitle OID=\"2\" RoundX=\"5\"/>"))
        << 2 << "title 5 0" << false;
    // A Description written by MVCModel::getEncoded together with its size decodes back to hello.
    QTest::newRow("old notes are read")
        << diagramText(QStringLiteral("Version=\"2.3\" DescriptionSize=\"5\" Description=\"%1\"")
                           .arg(MVCModel::getEncoded(QStringLiteral("hello"), nullptr)))
        << 0 << "description hello" << false;
    // A declared size far beyond the data is refused with a warning, leaving the description empty
    // while the file still opens.
    QTest::newRow("hostile note size")
        << diagramText(QStringLiteral("Version=\"2.3\" DescriptionSize=\"4000000000\" Description=\"78\""))
        << 0 << "description " << true;
}

void TestDiagramFile::reader()
{
    QFETCH(QString, text);
    QFETCH(int, boxes);
    QFETCH(QString, check);
    QFETCH(bool, warns);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("r.cm"));
    QVERIFY(writeText(name, text.toUtf8()));
    DDiagram d(nullptr);
    // warnings() is a fixture counter, so its value before and after the read shows whether this
    // row made the reader warn.
    const unsigned before = warnings();
    QVERIFY(d.doDataRead(name));
    QCOMPARE(warnings() > before, warns);
    const QList<DObject *> shapes = d.getObjects();
    QCOMPARE(int(shapes.size()), boxes);
    DRectangle *box = boxes ? qobject_cast<DRectangle *>(shapes.first()) : nullptr;
    // The first word of the check phrase picks which assertions run, and the remaining words hold
    // the expected values.
    const QStringList words = check.split(QLatin1Char(' '));
    if (words.first() == QLatin1String("geometry")) {
        QCOMPARE(box->getGeometry(), QRectF(words[1].toDouble(), words[2].toDouble(), words[3].toDouble(), words[4].toDouble()));
    } else if (words.first() == QLatin1String("oid")) {
        QCOMPARE(box->getOID(), words[1].toInt());
        QVERIFY(box->getDefaultsLoaded()); // an element of old: defaults never applied again
        QVERIFY(!box->isMinimized());
    } else if (words.first() == QLatin1String("linewidth")) {
        QCOMPARE(d.getPen().width(), 0);
        QCOMPARE(d.getAlign(), 0);
        QCOMPARE(box->getGeometry(), QRectF(0, 5, 0, 4));
    } else if (words.first() == QLatin1String("rounded")) {
        QCOMPARE(box->getType(), DRectangle::Rounded);
        QCOMPARE(box->getSinks().size(), 1);
        QCOMPARE(box->getSinks().first()->getPoint(), QPoint(50, 25));
        QCOMPARE(box->getSinks().first()->getOID(), 3);
    } else if (words.first() == QLatin1String("comment")) {
        QCOMPARE(d.getComment(), words[1]);
    } else if (words.first() == QLatin1String("title")) {
        DTitle *title = qobject_cast<DTitle *>(shapes.last());
        QVERIFY(title && qobject_cast<DText *>(shapes.first()));
        QCOMPARE(title->getRoundX(), 5);
        QCOMPARE(title->getRoundY(), 0);
    } else if (words.first() == QLatin1String("description")) {
        QCOMPARE(d.getDescription(), words.value(1));
    }
}

void TestDiagramFile::upgrade_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("upgrades");
    // Files before 2.0, or with no Version attribute, are expected to go through one upgrade, and
    // 2.0 or later through none.
    QTest::newRow("1.9") << "Version=\"1.9\"" << 1;
    QTest::newRow("none") << "" << 1;
    QTest::newRow("2.0") << "Version=\"2.0\"" << 0;
    QTest::newRow("2.3") << "Version=\"2.3\"" << 0;
    QTest::newRow("3.0") << "Version=\"3.0\"" << 0;
}

void TestDiagramFile::upgrade()
{
    QFETCH(QString, version);
    QFETCH(int, upgrades);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("v.cm"));
    QVERIFY(writeText(name, diagramText(version, QStringLiteral("<DRectangle OID=\"1\"/>")).toUtf8()));
    // StepDiagram is a fixture diagram whose upgrades member counts the upgrade passes made during
    // a read.
    StepDiagram d;
    QVERIFY(d.doDataRead(name));
    QCOMPARE(d.upgrades, upgrades);
    QCOMPARE(d.getObjects().size(), 1);
}

void TestDiagramFile::rootFailures_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("not XML") << QByteArray("<DDiagram");
    QTest::newRow("other root") << QByteArray("<PMModel Version=\"2.3\"/>");
    QTest::newRow("empty") << QByteArray();
}

void TestDiagramFile::rootFailures()
{
    QFETCH(QByteArray, text);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bad.cm"));
    QVERIFY(writeText(name, text));
    DDiagram d(nullptr);
    d.setName(QStringLiteral("kept"));
    d.getNewDRectangle(QPoint(1, 1), DRectangle::Plain);
    // A file the reader cannot accept fails the read and leaves the current name and shapes as
    // they were, with the diagram unloaded.
    QVERIFY(!d.doDataRead(name));
    QCOMPARE(d.getName(), QStringLiteral("kept"));
    QCOMPARE(d.getObjects().size(), 1);
    QVERIFY(!d.getIsLoaded());
    // A file that does not exist also fails the read.
    QVERIFY(!d.doDataRead(dir.filePath(QStringLiteral("missing.cm"))));
}

void TestDiagramFile::commentsAndForbiddenCharacters()
{
    QTemporaryDir dir;
    DDiagram d(nullptr);
    d.setComment(QStringLiteral("x]]>y]]>z\x01\x1f end\ttab"));
    DRectangle *box = d.getNewDRectangle(QPoint(0, 0), DRectangle::Plain);
    box->setName(QStringLiteral("bell\x07name"));
    RoundTrip r = roundTrip(&d, dir.path());
    QVERIFY(r.reopened);
    // Each ]]> in the comment survives, the control characters are dropped and the tab is kept,
    // and names are cleaned the same way.
    QCOMPARE(r.reopened->getComment(), QStringLiteral("x]]>y]]>z end\ttab"));
    QCOMPARE(r.reopened->getObjects().first()->getName(), QStringLiteral("bellname"));
    QCOMPARE(r.second, r.first);

    DDiagram empty(nullptr);
    const QString name = dir.filePath(QStringLiteral("e.cm"));
    QVERIFY(empty.doDataWrite(name));
    // An empty diagram writes neither a CDATA comment section nor an ImageSize attribute.
    QVERIFY(!readAll(name).contains("CDATA"));
    QVERIFY(!readAll(name).contains("ImageSize"));
}

// A diagram with a comment is written indented like any other, declared
// utf-8, and reads back with its comment.
void TestDiagramFile::commentedDiagramIsIndented()
{
    QTemporaryDir dir;
    DDiagram d(nullptr);
    d.setComment(QStringLiteral("  two\nlines  "));
    d.getNewDRectangle(QPoint(10, 10), DRectangle::Plain)->setName(QStringLiteral("box"));
    const QString name = dir.filePath(QStringLiteral("c.cm"));
    QVERIFY(d.doDataWrite(name));
    const QByteArray bytes = readAll(name);
    QVERIFY2(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"), bytes.left(60).constData());
    const QList<QByteArray> lines = bytes.split('\n');
    QVERIFY2(lines.size() > 6, bytes.constData());
    bool commentLine = false;
    for (const QByteArray &line : lines) {
        // The CDATA line is indented by one space and keeps the comment's own leading spaces.
        if (line.contains("<![CDATA["))
            commentLine = line.startsWith(" <![CDATA[  two");
        // Every rectangle element line starts with indentation.
        if (line.trimmed().startsWith("<DRectangle"))
            QVERIFY2(line.startsWith(" "), line.constData());
    }
    QVERIFY2(commentLine, bytes.constData());
    DDiagram back(nullptr);
    QVERIFY(back.doDataRead(name));
    QCOMPARE(back.getComment(), d.getComment());
    QCOMPARE(back.getObjects().size(), 1);
}

void TestDiagramFile::backgroundImageDecodingIsBounded_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("size");
    DDiagram d(nullptr);
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    unsigned long size = 0;
    // getEncodedImage fills size with the value a file would store as ImageSize, and each row then
    // spoils either the text or the declared size.
    const QString good = d.getEncodedImage(image, &size);
    QTest::newRow("beyond the cap") << good << QStringLiteral("4294967295");
    QTest::newRow("far beyond the text") << good << QString::number(good.size() * 2000);
    QTest::newRow("malformed hex") << QStringLiteral("zz") + good.mid(2) << QString::number(size);
    QTest::newRow("odd length") << good.left(good.size() - 1) << QString::number(size);
    QTest::newRow("no zlib stream") << QStringLiteral("00112233445566778899") << QString::number(size);
    // One byte less than the image needs when decoded.
    QTest::newRow("size too small") << good << QString::number(size - 1);
}

void TestDiagramFile::backgroundImageDecodingIsBounded()
{
    QFETCH(QString, image);
    QFETCH(QString, size);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("i.cm"));
    QVERIFY(writeText(name, diagramText(QStringLiteral("Version=\"2.3\" ImageSize=\"%1\" Image=\"%2\"").arg(size, image)).toUtf8()));
    DDiagram d(nullptr);
    const unsigned before = warnings();
    QVERIFY(d.doDataRead(name));
    // Every row still opens the file but leaves no background pixmap and raises a warning.
    QVERIFY(d.getBackgroundPixmap().isNull());
    QVERIFY(warnings() > before);
}

// Texts that each decode within their own limit but together beyond the
// file's cap: the file is refused with a message and nothing of it is
// kept; under the cap it opens.
void TestDiagramFile::wholeDecodedSizeIsCapped()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.cm"));
    // 600 KiB of text, stored as both Description and Annotation, decodes to 1200 KiB in total,
    // above the 1 MiB cap set below, while each text alone stays under it.
    const QString note(600 * 1024, QLatin1Char('x'));
    unsigned long size = 0;
    const QString encoded = MVCModel::getEncoded(note, &size);
    QVERIFY(writeText(name, diagramText(QStringLiteral("Version=\"2.3\" Name=\"big\" DescriptionSize=\"%1\" Description=\"%2\" "
                                                       "AnnotationSize=\"%1\" Annotation=\"%2\"")
                                            .arg(size)
                                            .arg(encoded),
                                        QStringLiteral("<DRectangle OID=\"1\"/>"))
                                .toUtf8()));
    // The global cap is saved and put back right after the read, before any assertion, so a
    // failing check cannot leave it lowered for later tests.
    const quint64 cap = MVCModel::DecodeBudget::cap();
    MVCModel::DecodeBudget::setCap(1024 * 1024);
    // ScriptedPrompts gathers in asked the prompts raised while it lives, so the refusal message
    // can be checked.
    swtest::ScriptedPrompts prompts;
    DDiagram refused(nullptr);
    const bool read = refused.doDataRead(name);
    MVCModel::DecodeBudget::setCap(cap);
    QVERIFY(!read);
    QCOMPARE(prompts.asked.size(), 1);
    QVERIFY2(prompts.asked.first().contains(QLatin1String("more than 1 MiB when decoded")), qPrintable(prompts.asked.first()));
    QVERIFY(refused.getObjects().isEmpty());
    // Nothing of the refused file is kept, not even its name.
    QVERIFY(refused.getName() != QLatin1String("big"));

    DDiagram opened(nullptr);
    // With the previous cap back in place, the same file opens in full.
    QVERIFY(opened.doDataRead(name));
    QCOMPARE(opened.getDescription(), note);
    QCOMPARE(opened.getObjects().size(), 1);
}

void TestDiagramFile::cancelledSaveKeepsOldFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("c.cm"));
    StepDiagram d;
    fill(&d);
    QVERIFY(d.doDataWrite(name));
    const QByteArray old = readAll(name);
    d.getNewDRectangle(QPoint(1, 1), DRectangle::Plain);
    // cancelAt(2) makes the StepDiagram fixture cancel the operation at its second progress step.
    d.cancelAt(2);
    const unsigned before = warnings();
    QVERIFY(!d.doDataWrite(name));
    QCOMPARE(readAll(name), old);
    QVERIFY(warnings() > before);
    QVERIFY(!d.getProgressDialog());
    // Only the original file remains in the folder, so the cancelled save left no temporary file
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.cm")});
}

// A child process that saves a filled diagram under a file-size limit.
static int saveUnderLimit(int argc, char **argv)
{
    // argv[2] is the file to save and argv[3] the size limit in bytes.
    if (argc < 4)
        return 2;
    QApplication app(argc, argv);
    initApplication();
    // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(std::atol(argv[3]));
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    DDiagram d(nullptr);
    fill(&d);
    // Two hundred extra commented rectangles make this save larger than the parent's first save,
    // so a limit of half that size is reached part way through.
    for (int i = 0; i < 200; ++i)
        d.getNewDRectangle(QPoint(i, i), DRectangle::Plain)->setComment(QStringLiteral("padding %1").arg(i));
    swtest::ScriptedPrompts prompts;
    const bool saved = d.doDataWrite(QString::fromLocal8Bit(argv[2]));
    // The prompts are printed to stdout joined by |, where the parent reads them.
    std::fputs(prompts.asked.join(QLatin1Char('|')).toLocal8Bit().constData(), stdout);
    return saved ? 0 : 1;
}

void TestDiagramFile::failedSavesKeepOldFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("f.cm"));
    DDiagram d(nullptr);
    fill(&d);
    QVERIFY(d.doDataWrite(name));
    const QByteArray old = readAll(name);

    // A write that fails part way (the file-size limit) keeps the old file.
    QProcess child;
    // The test binary reruns itself as a child with a limit of half the old file's size.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--save-under-limit"), name, QString::number(old.size() / 2)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Exit code 1 means doDataWrite reported failure, as opposed to 2 or 3 for a bad setup.
    QCOMPARE(child.exitCode(), 1);
    QCOMPARE(readAll(name), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.cm")});
    // The message names the system's reason, not the cancel of the write.
    const QString told = QString::fromLocal8Bit(child.readAllStandardOutput());
    QCOMPARE(told, "message: WARNING: Schemawright: Could not save " + name + "\n\ncannot write: File too large");

    // A folder that does not exist; a file in place of a folder.
    swtest::ScriptedPrompts prompts;
    QVERIFY(!d.doDataWrite(dir.filePath(QStringLiteral("none/f.cm"))));
    QVERIFY(!d.doDataWrite(name + QStringLiteral("/f.cm")));
    // Each failed save raises exactly one warning message, naming the error from the system.
    QCOMPARE(prompts.asked.size(), 2);
    for (const QString &message : prompts.asked) {
        QVERIFY2(message.startsWith(QStringLiteral("message: WARNING: Schemawright: Could not save ")), qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("\n\ncannot create a temporary file: No such file or directory"))
                     || message.endsWith(QStringLiteral("\n\ncannot create a temporary file: Not a directory")),
                 qPrintable(message));
    }

    // A read-only folder (root may write anywhere).
    if (geteuid() == 0)
        return;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = d.doDataWrite(name);
    // Permissions are restored before the assertions so the temporary folder can still be removed
    // if a check fails.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(readAll(name), old);
}

void TestDiagramFile::cancelledLoadLeavesNothing()
{
    QTemporaryDir dir;
    const QString name = savedFilled(dir, QStringLiteral("l.cm"));
    QVERIFY(!name.isEmpty());
    const QByteArray full = readAll(name);
    for (int at : {1, 8}) { // in the root pass (5 nodes), in the object pass
        StepDiagram d;
        d.cancelAt(at);
        QVERIFY(!d.doDataRead(name));
        QVERIFY(!d.getIsLoaded());
        QVERIFY(d.getObjects().isEmpty());
        QVERIFY(d.getName().isEmpty());
        QVERIFY(!d.getProgressDialog());
        // A later save of the unloaded document does not clobber the file.
        d.setFileName(name);
        // slotSave on a document that never loaded is expected to report success without writing,
        // so the file keeps its bytes.
        QVERIFY(d.slotSave());
        QCOMPARE(readAll(name), full);
    }
}

void TestDiagramFile::loadProgressIsModal()
{
    QTemporaryDir dir;
    const QString name = savedFilled(dir, QStringLiteral("m.cm"));
    QVERIFY(!name.isEmpty());
    StepDiagram d;
    QStringList seen;
    // onStep runs at each progress step while the dialog is live, and records its label, isModal
    // as 1 or 0, and windowModality as an integer.
    d.onStep = [&seen](StepDiagram *diagram, int) {
        QProgressDialog *dialog = diagram->getProgressDialog();
        seen << QStringLiteral("%1 %2 %3").arg(dialog->labelText()).arg(dialog->isModal()).arg(int(dialog->windowModality()));
    };
    QVERIFY(d.doDataRead(name));
    QVERIFY(!seen.isEmpty());
    // Qt::ApplicationModal has the integer value 2.
    QCOMPARE(seen.first(), QStringLiteral("Loading... 1 2"));
    seen.clear();
    QVERIFY(d.doDataWrite(name));
    QCOMPARE(seen.first(), QStringLiteral("Saving... 1 2"));
}

void TestDiagramFile::preferences()
{
    QSettings settings;
    const QString root = QStringLiteral("/Plinthwork/DDiagram/Defaults/");
    settings.setValue(root + QStringLiteral("Font/Family"), QStringLiteral("DejaVu Serif"));
    settings.setValue(root + QStringLiteral("Font/PointSize"), 13);
    settings.setValue(root + QStringLiteral("Font/Bold"), true);
    settings.setValue(root + QStringLiteral("Font/Color"), QStringLiteral("#123456"));
    settings.setValue(root + QStringLiteral("Line/Color"), QStringLiteral("red"));
    settings.setValue(root + QStringLiteral("Line/Style"), QStringLiteral("Dash"));
    settings.setValue(root + QStringLiteral("Line/Width"), 4);
    settings.setValue(root + QStringLiteral("Fill/Color"), QStringLiteral("#00ff00"));
    settings.setValue(root + QStringLiteral("Fill/Style"), QStringLiteral("Solid"));
    settings.setValue(root + QStringLiteral("Text/Wordwrap"), false);
    settings.setValue(root + QStringLiteral("Text/Truncate"), false);
    settings.setValue(root + QStringLiteral("Text/Field"), 1);
    // The defaults are read when a DDiagram is constructed, so they are removed right after
    // construction to keep later diagrams and tests on built-in defaults.
    settings.sync();
    DDiagram d(nullptr);
    settings.remove(QStringLiteral("/Plinthwork/DDiagram"));
    QCOMPARE(d.getFont().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(d.getFont().pointSize(), 13);
    QCOMPARE(d.getFont().weight(), QFont::Bold);
    QCOMPARE(d.getFontColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(d.getPen(), QPen(QBrush(Qt::red), 4, Qt::DashLine));
    QCOMPARE(d.getBrush(), QBrush(Qt::green, Qt::SolidPattern));
    QCOMPARE(d.getTextFlag(), 0x100 | 0x200);
    QCOMPARE(d.getTextField(), 1);
    QCOMPARE(d.getAlign(), 132);

    // With the settings removed, a new diagram falls back to the built-in defaults.
    DDiagram plain(nullptr);
    QCOMPARE(plain.getTextFlag(), 0x1000);
    QCOMPARE(plain.getTextField(), 2);
    QCOMPARE(plain.getPen().style(), Qt::SolidLine);
    QCOMPARE(plain.getBrush().style(), Qt::NoBrush);
    QCOMPARE(plain.getBrush().color(), QColor(Qt::white));
    QCOMPARE(plain.getBackgroundBrush(), QBrush(Qt::white, Qt::NoBrush));
    // A new document has equal creation and modification dates and an empty undo stack.
    QCOMPARE(plain.getCreationDate(), plain.getModificationDate());
    QCOMPARE(plain.getUndoStack()->count(), 0);
}

int main(int argc, char **argv)
{
    // The child-process mode must be checked before QTest parses the arguments, because it builds
    // its own QApplication.
    if (argc > 1 && std::strcmp(argv[1], "--save-under-limit") == 0)
        return saveUnderLimit(argc, argv);
    QApplication app(argc, argv);
    TestDiagramFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagramfile.moc"
