// Printing to a PDF file through the print-dialog seam (the page-by-page
// print and the report, read back with pdftotext), PNG and SVG export with
// their metadata, failed writes, and the diagram's entry of the HTML export.

#include "DiagramFixtures.h"

#include "DPngBands.h"
#include "DocTestKit.h"
#include "FullDisk.h"
#include "MVCExportHTML.h"
#include "QtUndoManager.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

using namespace fixtures;

namespace {

// Prompts that accept the print dialog, sending the print to a PDF file.
class PrintToPdf : public swtest::ScriptedPrompts
{
public:
    // The file name is kept so that each accepted print dialog writes to the same PDF.
    explicit PrintToPdf(const QString &file) : file(file) {}
    int dialog(QDialog *dialog) override
    {
        // Only print dialogs are answered here; any other dialog goes to the base class's scripted
        // handling.
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return ScriptedPrompts::dialog(dialog);
        // Recording the dialog's page range lets a test check that every page of the grid was
        // offered, e.g. "print: 1-6" for a 2 x 3 grid.
        asked << QStringLiteral("print: %1-%2").arg(print->minPage()).arg(print->maxPage());
        // The output format and file are set on the dialog's printer before accepting, so the
        // print goes to a PDF file and not to a device.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(file);
        // Returned without running the dialog, as if the user had pressed Print.
        return QDialog::Accepted;
    }
    QString file;
};

// The PDF's text, pages separated by form feeds.
QString pdfText(const QString &file)
{
    QProcess p;
    // -layout keeps each page's text in place and "-" sends it to standard output; pdftotext
    // separates pages with form feeds, which the tests split on.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A timeout or a nonzero exit gives an empty string, so the page checks that follow fail
    // instead of reading partial output.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A diagram that reaches the exporting description.
class ExportDiagram : public DDiagram
{
public:
    using DDiagram::DDiagram;
    using DDiagram::getExportDescription;
};

} // namespace

class TestPrintExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test, so each one starts with the connect-warning check in place.
    void init() { swtest::failOnConnectWarnings(); }
    void cleanup() { QtUndoManager::reset(); }
    void printPagesToPdf();
    void printReport();
    void bitmapExport();
    void bitmapAboveThePictureLimit();
    void pngInBandsIsTheWholePicture_data();
    void pngInBandsIsTheWholePicture();
    void svgExport();
    void failedWrites();
    void fullDisk();
    void htmlEntry();
};

void TestPrintExport::initTestCase()
{
    initApplication();
    swtest::isolateSettings();
    // The PDF tests read their output back with pdftotext, so the whole run stops at once when it
    // is not on the path.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is missing");
}

void TestPrintExport::printPagesToPdf()
{
    QTemporaryDir dir;
    OpenDiagram o;
    // The page size is the step between grid cells: box (i, j) sits 50 pixels inside the page in
    // column i and row j, past the canvas border.
    const QSize page = o.canvas->getPageSize();
    // One text box on each page of a 2 x 3 grid, named after its page.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 2; ++i) {
            DText *t = o.diagram->getNewDText(QPoint());
            t->setGeometry(QRect(o.canvas->getBorder() + i * page.width() + 50,
                                 o.canvas->getBorder() + j * page.height() + 50, 200, 40));
            t->setTextField(1);
            t->setName(QStringLiteral("page%1%2").arg(i).arg(j));
        }
    }
    // ensurePages grows the page grid to cover the boxes; the compare that follows expects 6
    // pages, 2 columns by 3 rows.
    o.canvas->ensurePages();
    QCOMPARE(o.canvas->getPageColumns() * o.canvas->getPageRows(), 6);
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    PrintToPdf prompts(file);
    // The spy is made before the print so that it catches both status messages; the second one
    // must be the finished notice.
    QSignalSpy status(o.canvas, &DDiagramEditorCanvas::signalMessageStatus);
    o.editor->slotPrint();
    QVERIFY(prompts.asked.contains(QStringLiteral("print: 1-6")));
    QCOMPARE(status.size(), 2);
    QCOMPARE(status.at(1).at(0).toString(), QStringLiteral("Printing... DONE."));
    // SkipEmptyParts drops the empty piece after the last form feed, leaving one entry per printed
    // page.
    const QStringList pages = pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QStringList found;
    for (const QString &p : pages)
        found << p.trimmed();
    // The order shows that pages are printed row by row: both columns of row 0, then row 1, then
    // row 2.
    QCOMPARE(found, QStringList({"page00", "page10", "page01", "page11", "page02", "page12"}));
    // The printer starts again from the saved preferences.
    QVERIFY(o.canvas->getPrinter()->outputFileName().isEmpty());
}

void TestPrintExport::printReport()
{
    QTemporaryDir dir;
    OpenDiagram o;
    o.diagram->setName(QStringLiteral("Shop"));
    o.diagram->setAuthor(QStringLiteral("Ada"));
    // The padded comment checks that the report shows it trimmed, as "All orders.".
    o.diagram->setComment(QStringLiteral("  All orders.  "));
    DRectangle *named = o.box(QRect(10, 10, 50, 20), "orders");
    named->setComment(QStringLiteral("every order"));
    // A second box with no name.
    o.box(QRect(100, 10, 50, 20));
    // Enough shapes for page breaks.
    for (int i = 0; i < 60; ++i)
        o.box(QRect(10, 100 + i, 5, 5), QByteArray("box" + QByteArray::number(i)).constData());
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    PrintToPdf prompts(file);
    o.editor->slotPrintReport();
    const QStringList pages = pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The title page and at least two report pages; when the check fails, the message shows the
    // real count.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    // The title page: the box with name and author only.
    QCOMPARE(pages.at(0).simplified(), QStringLiteral("Shop Ada"));
    // The pages after the title are joined, so each expected text is found whichever page it lands
    // on.
    const QString all = pages.mid(1).join(QLatin1Char('\f'));
    for (const char *text : {"DIAGRAM", "Name:", "Author:", "Comment:", "All orders.", "OBJECTS", "orders",
                             "every order", "unknown", "box59"})
        QVERIFY2(all.contains(QLatin1String(text)), text);
    // Every page after the title has the diagram's name as its first line and the footer as its
    // last.
    for (int i = 1; i < pages.size(); ++i) {
        const QStringList lines = pages.at(i).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.first().trimmed(), QStringLiteral("Shop"));
        QCOMPARE(lines.last().trimmed(), QStringLiteral("created using Schemawright Software"));
    }
}

void TestPrintExport::bitmapExport()
{
    QTemporaryDir dir;
    OpenDiagram o;
    o.box(QRect(20, 20, 100, 50), "a");
    // 72 pixels per inch is 72 / 0.0254 ≈ 2834.6 pixels per metre, stored in the PNG as the whole
    // number 2834.
    o.canvas->setDocResolution(72);
    o.canvas->setDocResolutionUnit(QzPageSetupDialog::PixelsPerInch);
    swtest::ScriptedPrompts prompts;
    // The name has no extension; the picture is then read from plan.png.
    prompts.queueFileName(dir.filePath(QStringLiteral("plan")));
    o.editor->slotExportBitmap();
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    QImageReader reader(png);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // At this resolution the picture is the canvas size, pixel for pixel.
    QCOMPARE(image.size(), o.canvas->getSize());
    QCOMPARE(image.dotsPerMeterX(), 2834);
    QCOMPARE(image.dotsPerMeterY(), 2834);
    QCOMPARE(QImageReader(png).text(QStringLiteral("Author")), QStringLiteral("Schemawright 2.3"));
    // The corner pixel is outside the box, so it shows the white background.
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));

    // The extension is compared case-sensitively; an existing file is
    // replaced only when the user says so.
    o.canvas->setDocResolution(28);
    // 28 pixels per centimetre is 2800 pixels per metre, with no rounding.
    o.canvas->setDocResolutionUnit(QzPageSetupDialog::PixelsPerCentimeter);
    prompts.queueFileName(dir.filePath(QStringLiteral("plan.PNG")));
    o.editor->slotExportBitmap();
    // "plan.PNG" does not end in lowercase ".png", so ".png" is added again.
    QCOMPARE(QImage(dir.filePath(QStringLiteral("plan.PNG.png"))).dotsPerMeterX(), 2800);
    const QByteArray before = readAll(png);
    prompts.queueFileName(png);
    // Answering No to the replace question must leave the earlier file unchanged, byte for byte.
    prompts.queueQuestion(QMessageBox::No);
    o.editor->slotExportBitmap();
    QCOMPARE(readAll(png), before);
    QVERIFY(prompts.asked.last().contains(QStringLiteral("File exists! Should I replace it?\n") + png));
}

// A page grid above the picture limit is written at the largest scale
// that fits, and the status bar says so.
void TestPrintExport::bitmapAboveThePictureLimit()
{
    QTemporaryDir dir;
    OpenDiagram o;
    DRectangle *b = o.box(QRect(200, 300, 200, 120), "a");
    b->setBrush(QBrush(Qt::blue, Qt::SolidPattern));
    const QSize full = o.canvas->getSize();
    // A quarter of the full pixel count. Area goes with the square of the scale, so the largest
    // scale that fits is 1/2 and each side is about half.
    const qint64 limit = qint64(full.width()) * full.height() / 4;
    const qint64 before = DDiagramEditorCanvas::pictureLimit();
    // The limit is static and shared by all canvases; it is put back right after the export so
    // later tests see the old value.
    DDiagramEditorCanvas::setPictureLimit(limit);
    swtest::ScriptedPrompts prompts;
    QSignalSpy status(o.canvas, &DDiagramEditorCanvas::signalMessageStatus);
    prompts.queueFileName(dir.filePath(QStringLiteral("plan.png")));
    o.editor->slotExportBitmap();
    DDiagramEditorCanvas::setPictureLimit(before);
    const QImage image(dir.filePath(QStringLiteral("plan.png")));
    QVERIFY(!image.isNull());
    QVERIFY(qint64(image.width()) * image.height() <= limit);
    // One pixel of slack allows for rounding half of an odd width or height.
    QVERIFY(qAbs(image.width() - full.width() / 2) <= 1);
    QVERIFY(qAbs(image.height() - full.height() / 2) <= 1);
    // Halved, the box at (200, 300) of size 200 x 120 covers about x 100..200 and y 150..210;
    // (150, 180) lies inside it and (90, 180) to its left.
    QCOMPARE(image.pixelColor(150, 180), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(90, 180), QColor(Qt::white));
    QVERIFY(prompts.asked.filter(QStringLiteral("Could not begin painting.")).isEmpty());
    // Only one status message is sent, the one about the reduced size.
    QCOMPARE(status.size(), 1);
    const QString said = status.at(0).at(0).toString();
    QVERIFY2(said.startsWith(QStringLiteral("The picture is %1 x %2 pixels, ").arg(image.width()).arg(image.height())),
             qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral(" % of the diagram's size: the full size (%1 x %2) is above the picture limit.")
                               .arg(full.width())
                               .arg(full.height())),
             qPrintable(said));
}

void TestPrintExport::pngInBandsIsTheWholePicture_data()
{
    QTest::addColumn<int>("bandRows");
    QTest::addColumn<int>("limitDivisor");
    // bandRows is the rows per band passed to writeCanvas; limitDivisor divides the full pixel
    // count to give the picture limit, and 1 keeps full size.
    QTest::newRow("one row a band") << 1 << 1;
    QTest::newRow("bands cutting the shapes") << 7 << 1;
    // bandRows 0 leaves writeCanvas its own band height; this row must match the whole picture
    // with no stepped pixels.
    QTest::newRow("default bands") << 0 << 1;
    // A limit of a third of the area scales each side by about 1/sqrt(3) ≈ 0.58, so both pictures
    // are scaled.
    QTest::newRow("scaled below the limit") << 13 << 3;
}

// The picture written band by band is, pixel for pixel, the one painted
// whole: boxes, filled boxes, names, lines crossing band borders.
void TestPrintExport::pngInBandsIsTheWholePicture()
{
    QFETCH(int, bandRows);
    QFETCH(int, limitDivisor);
    QTemporaryDir dir;
    OpenDiagram o;
    DRectangle *a = o.box(QRect(20, 20, 100, 50), "first");
    DRectangle *b = o.box(QRect(300, 211, 160, 90), "second");
    b->setBrush(QBrush(Qt::darkCyan, Qt::SolidPattern));
    DRectangle *c = o.box(QRect(90, 403, 70, 35), "third");
    o.line(a, b, "ab");
    o.line(b, c, "bc");
    o.line(c, nullptr);
    const QSize full = o.canvas->getSize();
    const qint64 before = DDiagramEditorCanvas::pictureLimit();
    DDiagramEditorCanvas::setPictureLimit(qint64(full.width()) * full.height() / limitDivisor);
    // The reference is painted in one piece under the same limit; both pictures are turned to
    // RGB32 so that pixels compare as plain values.
    const QImage whole = o.canvas->doCreateImage().convertToFormat(QImage::Format_RGB32);
    const QString file = dir.filePath(QStringLiteral("bands.png"));
    QString why;
    // 2834 pixels per metre is 72 pixels per inch; why receives the reason when the write fails.
    const bool written = dpng::writeCanvas(o.canvas, o.diagram, file, 2834, &why, bandRows);
    DDiagramEditorCanvas::setPictureLimit(before);
    QVERIFY2(written, qPrintable(why));
    QImageReader reader(file);
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.size(), whole.size());
    QCOMPARE(read.dotsPerMeterX(), 2834);
    QCOMPARE(QImageReader(file).text(QStringLiteral("Author")), QStringLiteral("Schemawright 2.3"));
    // A slanted line cut at a band's border may take its step one pixel
    // sooner or later (the cut end is rounded); nothing else may differ
    // and a picture of one band is the same.
    int stepped = 0, wrong = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb got = read.pixel(x, y);
            if (got == whole.pixel(x, y))
                continue;
            // A differing pixel that equals one of its four neighbours in the reference counts as
            // a step moved by one pixel; anything else counts as wrong.
            auto near = [&](int dx, int dy) {
                return whole.valid(x + dx, y + dy) && got == whole.pixel(x + dx, y + dy);
            };
            if (near(0, -1) || near(0, 1) || near(-1, 0) || near(1, 0))
                ++stepped;
            else
                ++wrong;
        }
    }
    // Scaled, an edge at a fraction of a pixel may be shaded apart.
    QVERIFY2(wrong <= (limitDivisor == 1 ? 0 : 4), qPrintable(QString::number(wrong)));
    // At most 64 stepped pixels in total, summed over every band border.
    QVERIFY2(stepped <= 64, qPrintable(QString::number(stepped)));
    if (bandRows == 0)
        QCOMPARE(stepped, 0);
    // The point inside the filled box is checked only at full size, where the picture's
    // coordinates are the canvas's.
    QVERIFY(read.pixelColor(380, 250) == QColor(Qt::darkCyan) || limitDivisor != 1);
}

void TestPrintExport::svgExport()
{
    QTemporaryDir dir;
    OpenDiagram o;
    o.box(QRect(20, 20, 100, 50), "a");
    swtest::ScriptedPrompts prompts;
    const QString file = dir.filePath(QStringLiteral("plan.svg"));
    prompts.queueFileName(file);
    o.editor->slotExportSvg();
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(file)));
    const QDomElement svg = doc.documentElement();
    QCOMPARE(svg.firstChildElement(QStringLiteral("title")).text(), QStringLiteral("Diagram in SVG format"));
    QCOMPARE(svg.firstChildElement(QStringLiteral("desc")).text(), QStringLiteral("Diagram created by Schemawright"));
    const QSize size = o.canvas->getSize();
    // The view box is one less than the canvas size in each direction, e.g. "0 0 999 699" for a
    // 1000 x 700 canvas.
    QCOMPARE(svg.attribute(QStringLiteral("viewBox")),
             QStringLiteral("0 0 %1 %2").arg(size.width() - 1).arg(size.height() - 1));
    // The next dialog starts at the last file (seen by a scripted cancel).
    prompts.queueFileName(QString());
    // The dialog's title, as recorded by the prompts, is what the next check reads.
    o.editor->slotExportSvg();
    QCOMPARE(prompts.asked.last(), QStringLiteral("file: Save SVG"));
}

void TestPrintExport::failedWrites()
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    // Read and enter only, no write, so creating a file inside must fail.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A process that may ignore permissions can still write here, so the test is skipped rather
    // than failed.
    if (QFile(locked + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        QSKIP("the folder stays writable (running as a user that ignores permissions)");
    OpenDiagram o;
    o.box(QRect(20, 20, 100, 50), "a");
    swtest::ScriptedPrompts prompts;
    prompts.queueFileName(locked + QStringLiteral("/plan.png"));
    o.editor->slotExportBitmap();
    prompts.queueFileName(locked + QStringLiteral("/plan.svg"));
    o.editor->slotExportSvg();
    // Each failed export shows exactly one message, in the order of the exports.
    const QStringList messages = prompts.asked.filter(QStringLiteral("message: "));
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.at(0).contains(QStringLiteral("Could not write ") + locked + QStringLiteral("/plan.png")));
    QVERIFY(messages.at(1).contains(QStringLiteral("Could not write ") + locked + QStringLiteral("/plan.svg")));
    // Write permission is given back so that QTemporaryDir can remove the folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file system with no room: the SVG export and the diagram's HTML export
// each say so with the system's reason, and leave no cut file.
void TestPrintExport::fullDisk()
{
    SWTEST_FULL_DISK(disk, 16);
    {
        // The filler is closed at the end of this block, before the exports run.
        QFile filler(QDir(disk.path()).filePath(QStringLiteral("filler")));
        // Unbuffered, so each 1 KiB block reaches the file system at once; the loop stops at the
        // first short or failed write, when the disk is full.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    OpenDiagram o;
    // Forty boxes make the SVG bigger than whatever room the filler left.
    for (int i = 0; i < 40; ++i)
        o.box(QRect(20 + 30 * i, 20 + 10 * i, 100, 50), "box");
    swtest::ScriptedPrompts prompts;
    const QString svg = QDir(disk.path()).filePath(QStringLiteral("plan.svg"));
    prompts.queueFileName(svg);
    o.editor->slotExportSvg();
    // The expected reason is the system's own text for ENOSPC, in the current locale.
    const QString noRoom = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QStringList messages = prompts.asked.filter(QStringLiteral("message: "));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("Could not write ") + svg) && messages.first().contains(noRoom),
             qPrintable(messages.first()));
    // The failed SVG export must leave no partial file behind.
    QVERIFY(!QFileInfo::exists(svg));

    prompts.asked.clear();
    // The folder on the full disk answers the export's folder question; the export is expected to
    // return false.
    prompts.queueFileName(disk.path());
    QVERIFY(!o.diagram->slotExportHTML());
    messages = prompts.asked.filter(QStringLiteral("message: "));
    QVERIFY(!messages.isEmpty());
    for (const QString &m : messages)
        QVERIFY2(m.contains(QStringLiteral("Failed to write ")) && m.contains(noRoom), qPrintable(m));
    // Only the filler is left: neither export leaves a cut file.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("filler")});
}

void TestPrintExport::htmlEntry()
{
    QTemporaryDir dir;
    // ExportDiagram only widens access to getExportDescription; otherwise it is a plain DDiagram.
    auto *diagram = new ExportDiagram(nullptr);
    diagram->setName(QStringLiteral("<b>Shop</b> & co"));
    // The editor gives the diagram a canvas to paint the linked picture with.
    auto *editor = new DDiagramEditor(diagram, nullptr);
    editor->resize(400, 300);
    MVCExportHTML html(dir.path());
    // The description is HTML, so the name's markup and ampersand must come out escaped.
    const QString description = diagram->getExportDescription(&html);
    QVERIFY(description.contains(QStringLiteral("&lt;b&gt;Shop&lt;/b&gt; &amp; co")));
    // The picture's file is expected to be named after the diagram's address as printed by %p, so
    // the token is built the same way.
    const QString token = QString::asprintf("%p", static_cast<void *>(diagram));
    QVERIFY(description.endsWith(QStringLiteral("<BR><A HREF=\"") + token
                                 + QStringLiteral(".png\" TARGET=\"__top\">Diagram</A>\n")));
    QVERIFY(!QImage(dir.filePath(token + QStringLiteral(".png"))).isNull());

    // Above the picture limit: a picture that fits, no painting message.
    swtest::ScriptedPrompts prompts;
    // A huge resolution makes the page grid far larger than the limit set next.
    editor->getContainer()->setDocResolution(40000);
    editor->getContainer()->ensurePages();
    const qint64 limit = DDiagramEditorCanvas::pictureLimit();
    // 1 << 20 is 1048576 pixels, e.g. at most 1024 x 1024.
    DDiagramEditorCanvas::setPictureLimit(1 << 20);
    const QPixmap fitted = editor->getContainer()->doCreatePixmap();
    DDiagramEditorCanvas::setPictureLimit(limit);
    QVERIFY(!fitted.isNull());
    QVERIFY(qint64(fitted.width()) * fitted.height() <= (1 << 20));
    QVERIFY(prompts.asked.filter(QStringLiteral("Could not begin painting.")).isEmpty());
    delete diagram;
}

QTEST_MAIN(TestPrintExport)
#include "tst_printexport.moc"
