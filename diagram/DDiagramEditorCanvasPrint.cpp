// Printing and picture export of the editor canvas: the page-by-page print,
// the printed diagram report, the page grid as a picture, bitmap and SVG
// files. Every picture shows the shapes only, painted for output.

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasData.h"
#include "DFPrompts.h"
#include "DObject.h"
#include "DPngBands.h"
#include "DReport.h"
#include "SafeWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgGenerator>

#include <cmath>

namespace {

// Pictures are at most this many pixels (1 GiB at 32 bits): a larger page
// grid is drawn scaled down to fit.
qint64 canvasPictureLimit = qint64(1) << 28;

void critical(const QString &text)
{
    MVCModel::doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Schemawright"), text);
}

// A section heading: in bold, an empty line above and below.
void printHeading(DReport *report, const QString &text)
{
    const QFont plain = report->getFont();
    QFont bold = plain;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(text, true, false);
    report->PrintLine(QString(), true, false);
    report->setFont(plain);
}

} // namespace

// Returns false without a viewport or a printer, so Print and PrintReport stop before any
// painting. The page range is the whole grid, pageColumns × pageRows: a grid of 3 columns and 2
// rows offers pages 1 to 6. Only an accepted dialog repaints the viewport and marks the diagram
// modified.
bool DDiagramEditorCanvas::PrintSetup()
{
    if (!viewport() || !printer)
        return false;
    const int pages = pageColumns * pageRows;
    printer->setFromTo(1, pages);
    QPrintDialog dialog(printer, this);
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    const bool accepted = docframe::Prompts::instance()->dialog(&dialog) == QDialog::Accepted;
    if (accepted) {
        viewport()->update();
        if (diagram)
            diagram->setModified(true);
    }
    return accepted;
}

void DDiagramEditorCanvas::Print()
{
    if (!PrintSetup())
        return;
    QPainter painter;
    // Fails when no printer device can be opened. No page has been painted at that point.
    if (!painter.begin(printer)) {
        critical(tr("Could not begin printing.\nNo default printer defined."));
        return;
    }
    emit signalMessageStatus(tr("Printing..."));
    const QSize page = getPageSize();
    // Rows form the outer loop, so pages run left to right across a row, then down. With pages of
    // 800 × 600 and a border of 20, page (i = 1, j = 0) covers the diagram rectangle (820, 20,
    // 800, 600).
    for (int j = 0; j < pageRows; ++j) {
        for (int i = 0; i < pageColumns; ++i) {
            const QRect r(border + i * page.width(), border + j * page.height(), page.width(), page.height());
            // The window maps that tile of the diagram onto the printed page. The clip keeps
            // shapes reaching in from neighbouring tiles off this page.
            painter.setWindow(r);
            painter.setClipRect(r, Qt::ReplaceClip);
            doPaintObjects(&painter, DObject::PaintOutput);
            // A new page is started only between pages, so the last page is not followed by an
            // empty one.
            if (i + 1 < pageColumns || j + 1 < pageRows)
                printer->newPage();
        }
    }
    painter.end();
    emit signalMessageStatus(tr("Printing... DONE."));
    resetPrinter();
}

void DDiagramEditorCanvas::PrintReport()
{
    if (!PrintSetup())
        return;
    {
        DReport report(printer, diagram);
        if (!report.Begin()) {
            critical(tr("Could not begin printing."));
            return;
        }
        emit signalMessageStatus(tr("Printing..."));
        PrintReportDiagramProperties(&report);
        PrintReportDiagramObjects(&report);
        report.End();
    }
    emit signalMessageStatus(tr("Printing... DONE."));
    resetPrinter();
}

void DDiagramEditorCanvas::PrintReportDiagramProperties(DReport *report)
{
    if (!report || !diagram)
        return;
    printHeading(report, tr("DIAGRAM"));
    // Each label is followed by an empty line, its value and another empty line. The comment comes
    // last, trimmed and printed with its own flag.
    for (const QString &line : {tr("Name:"), QString(), diagram->getName(), QString(), tr("Author:"), QString(),
                                diagram->getAuthor(), QString(), tr("Comment:"), QString()})
        report->PrintLine(line, true, false);
    report->PrintLine(diagram->getComment().trimmed(), true, true);
}

void DDiagramEditorCanvas::PrintReportDiagramObjects(DReport *report)
{
    if (!report || !diagram)
        return;
    printHeading(report, tr("OBJECTS"));
    // Shapes print themselves, in the order shapes() gives them.
    for (DObject *shape : shapes())
        shape->doPrint(report);
}

qint64 DDiagramEditorCanvas::pictureLimit() { return canvasPictureLimit; }
// Clamped to at least one pixel, so pictureScale always yields a positive scale. The limit is one
// value shared by every canvas.
void DDiagramEditorCanvas::setPictureLimit(qint64 pixels) { canvasPictureLimit = qMax<qint64>(1, pixels); }

QPixmap DDiagramEditorCanvas::doCreatePixmap()
{
    // A failed image gives a null pixmap, so callers test isNull rather than the pixmap's size.
    QImage image = doCreateImage();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

namespace {
// The scale of the whole picture: 1, or below the picture limit.
double pictureScale(const QSize &full)
{
    // The product is taken in 64 bits, as width × height of a large grid overflows an int. The
    // square root is used because scaling both sides by s scales the area by s². For example,
    // 40000 × 20000 = 8e8 pixels against 2^28 gives s ≈ 0.579, a picture of 23170 × 11585 pixels.
    const qint64 pixels = qint64(full.width()) * full.height();
    return pixels > canvasPictureLimit ? std::sqrt(double(canvasPictureLimit) / double(pixels)) : 1.0;
}

QSize scaledSize(const QSize &full, double s)
{
    // Flooring keeps the scaled area at or under the limit. qMax stops a thin grid's short side
    // from rounding down to zero.
    return QSize(qMax(1, int(std::floor(full.width() * s))), qMax(1, int(std::floor(full.height() * s))));
}

// Rows of a band: about this many bytes of pixels.
constexpr qint64 pngBandBytes = qint64(8) << 20;
// Diagram units around a band whose shapes are painted with it (a shape's
// pen and labels may reach outside its bounds).
constexpr double pngBandMargin = 64;
// Fast deflate: diagrams are mostly runs of one colour.
constexpr int pngLevel = 2;
} // namespace

namespace {
// The status bar's word on a picture scaled below the picture limit.
void tellScaledPicture(DDiagramEditorCanvas *canvas, const QSize &picture, double scale)
{
    const QSize full = canvas->getSize();
    emit canvas->signalMessageStatus(
        DDiagramEditorCanvas::tr("The picture is %1 x %2 pixels, %3 % of the diagram's size: the full size "
                                 "(%4 x %5) is above the picture limit.")
            .arg(picture.width())
            .arg(picture.height())
            .arg(int(scale * 100))
            .arg(full.width())
            .arg(full.height()));
}
} // namespace

// Paints the canvas band by band into one reused image and hands each band to DPngBands, so the
// whole picture never stands in memory at once. File and encoder failures go into why. Painting
// failures show a message box and leave why empty, which doExportBitmap relies on to avoid a
// second message.
bool dpng::writeCanvas(DDiagramEditorCanvas *canvas, DDiagram *diagram, const QString &file, int dotsPerMeter,
                       QString *why, int bandRows)
{
    if (why)
        why->clear();
    const QSize full = canvas->getSize();
    if (full.isEmpty()) {
        critical(DDiagramEditorCanvas::tr("Could not begin painting."));
        return false;
    }
    const double scale = pictureScale(full);
    const QSize size = scaledSize(full, scale);
    if (bandRows <= 0)
        bandRows = int(qBound<qint64>(1, pngBandBytes / (qint64(size.width()) * 4), qint64(size.height())));
    // A caller's bandRows larger than the picture is cut down to its height.
    QImage band(size.width(), qMin(bandRows, size.height()), QImage::Format_RGB32);
    if (band.isNull()) {
        critical(DDiagramEditorCanvas::tr("Could not begin painting."));
        return false;
    }
    if (scale < 1.0)
        tellScaledPicture(canvas, size, scale);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
    // leaves an old file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (why)
            *why = out.errorString();
        return false;
    }
    DPngBands png(&out, size, pngLevel);
    png.setDotsPerMeter(dotsPerMeter, dotsPerMeter);
    png.addText(QStringLiteral("Author"), QStringLiteral("Schemawright 2.3"));
    // These are the picture-per-diagram ratios. They are applied only when the picture was scaled
    // down.
    const double sx = double(size.width()) / full.width(), sy = double(size.height()) / full.height();
    // Shapes are taken from the diagram itself, so that each band can skip the shapes far from it.
    const QList<DObject *> shapes = diagram ? diagram->getObjects() : QList<DObject *>();
    bool written = true;
    // The loop stops at the first band the encoder refuses.
    for (int top = 0; written && top < size.height(); top += band.height()) {
        // The last band may be partial. With a height of 1200 and 512-row bands, tops are 0, 512
        // and 1024, and the last band adds only 176 rows.
        const int rows = qMin(band.height(), size.height() - top);
        // The band is reused, so it is cleared for each pass. Rows below `rows` in the last band
        // are painted but never added.
        band.fill(Qt::white);
        QPainter painter;
        if (!painter.begin(&band)) {
            critical(DDiagramEditorCanvas::tr("Could not begin painting."));
            out.cancelWriting();
            return false;
        }
        // Translating before scaling keeps the offset in picture pixels, so the band's first row
        // shows picture row `top`.
        painter.translate(0, -top);
        if (scale < 1.0)
            painter.scale(sx, sy);
        // The shapes near the band, in the diagram's order, as the canvas
        // paints its output.
        const QRectF area = QRectF(0, top / sy, full.width(), rows / sy)
                                .adjusted(-pngBandMargin, -pngBandMargin, pngBandMargin, pngBandMargin);
        for (DObject *shape : shapes) {
            const QRectF b = shape->boundingRect();
            // (Edges count: a level line's bounds have no height.)
            if (shape->hidden() || b.left() > area.right() || area.left() > b.right() || b.top() > area.bottom()
                || area.top() > b.bottom())
                continue;
            // save and restore keep one shape's pen, brush or transform from carrying into the
            // next shape.
            painter.save();
            if (shape->moving()) {
                painter.setRenderHint(QPainter::Antialiasing, false);
                shape->doPaint(&painter, DObject::PaintMoving);
            } else {
                shape->doPaint(&painter, DObject::PaintOutput);
            }
            painter.restore();
        }
        painter.end();
        written = png.addRows(band, rows);
    }
    // finish must complete the PNG stream before commit replaces the file. A failure at any of the
    // three steps discards the temporary file.
    if (!written || !png.finish() || !out.commit()) {
        if (why) {
            *why = out.error() != QFileDevice::NoError ? out.errorString() : png.errorString();
            if (why->isEmpty())
                *why = DDiagramEditorCanvas::tr("the file could not be written");
        }
        out.cancelWriting();
        return false;
    }
    return true;
}

// Builds the whole picture in one image, scaled to the picture limit, for bitmap formats other
// than PNG and for the HTML export's pixmap.
QImage DDiagramEditorCanvas::doCreateImage()
{
    const QSize full = getSize();
    if (full.isEmpty()) {
        critical(tr("Could not begin painting."));
        return QImage();
    }
    double scale = pictureScale(full);
    auto scaled = [&full](double s) { return scaledSize(full, s); };
    QImage image(scaled(scale), QImage::Format_RGB32);
    // Memory refused at that size: halve the scale a few times.
    for (int tries = 0; image.isNull() && tries < 4; ++tries) {
        scale /= 2;
        image = QImage(scaled(scale), QImage::Format_RGB32);
    }
    QPainter painter;
    if (image.isNull() || !painter.begin(&image)) {
        critical(tr("Could not begin painting."));
        return QImage();
    }
    image.fill(Qt::white);
    if (scale < 1.0) {
        // The factors come from the actual image size, which flooring makes slightly smaller than
        // full × scale.
        painter.scale(double(image.width()) / full.width(), double(image.height()) / full.height());
        tellScaledPicture(this, image.size(), scale);
    }
    doPaintObjects(&painter, DObject::PaintOutput);
    painter.end();
    return image;
}

int DDiagramEditorCanvas::getDotsPerMeter() const
{
    // The resolution is per centimetre or per inch: 1 cm is 0.01 m and 1 inch is 0.0254 m. 96 per
    // inch gives 3779.5, truncated to 3779.
    const double perMeter = docResolutionUnit == QzPageSetupDialog::PixelsPerCentimeter ? docResolution / 0.01
                                                                                          : docResolution / 0.0254;
    return int(perMeter);
}

// completeBaseName drops only the last suffix, so "/x/plan.dgm" with ".png" gives "/x/plan.png".
QString DDiagramEditorCanvas::exportStart(const QString &extension) const
{
    // Beside the diagram's file under its base name, else in the documents
    // folder under the diagram's name.
    const QString file = diagram ? diagram->getFileName() : QString();
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        return info.dir().filePath(info.completeBaseName() + extension);
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString name = diagram && !diagram->getName().isEmpty() ? diagram->getName() : tr("Untitled");
    return QDir(folder).filePath(name + extension);
}

void DDiagramEditorCanvas::doExportBitmap()
{
    const int dotsPerMeter = getDotsPerMeter();
    QStringList filters;
    QHash<QString, QByteArray> formatOf;
    // Each writable format becomes a "*.ext" filter. formatOf maps the chosen filter back to the
    // writer's format name.
    for (const QByteArray &format : QImageWriter::supportedImageFormats()) {
        const QString filter = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        filters.append(filter);
        formatOf.insert(filter, format);
    }
    QString selected = QStringLiteral("*.png");
    QString file = docframe::Prompts::instance()->fileName(this, docframe::Prompts::SaveFile,
                                                           tr("Export to a Bitmap file"), exportStart(QStringLiteral(".png")),
                                                           filters.join(QStringLiteral(";;")), &selected);
    if (file.isEmpty())
        return;
    // A selected filter not in the map falls back to PNG.
    const QByteArray format = formatOf.value(selected, QByteArrayLiteral("png"));
    const QString extension = QLatin1Char('.') + QString::fromLatin1(format).toLower();
    // The extension test is case-sensitive. A name that lacks the exact lower-case extension gets
    // it appended.
    if (!file.endsWith(extension))
        file += extension;
    // An existing file is replaced only on Yes, which is the default button.
    if (QFileInfo::exists(file)) {
        const QMessageBox::StandardButton answer = docframe::Prompts::instance()->question(
            nullptr, QStringLiteral("Schemawright"), tr("File exists! Should I replace it?\n") + file,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    if (format.toLower() == "png") {
        // Painted and written in bands of rows.
        QString why;
        // A message is shown only when why holds a reason, because writeCanvas reports its
        // painting failures itself.
        if (!dpng::writeCanvas(this, diagram, file, dotsPerMeter, &why) && !why.isEmpty())
            critical(tr("Could not write ") + file + QStringLiteral("\n") + why);
        return;
    }
    QImage image = doCreateImage();
    if (image.isNull())
        return;
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(file, format);
    writer.setText(QStringLiteral("Author"), QStringLiteral("Schemawright 2.3"));
    if (!writer.write(image))
        critical(tr("Could not write ") + file + QStringLiteral("\n") + writer.errorString());
}

void DDiagramEditorCanvas::doExportSvg()
{
    // An SVG is always drawn at the canvas's full size; the picture limit does not apply to it.
    const QSize size = getSize();
    const QString file = docframe::Prompts::instance()->fileName(
        this, docframe::Prompts::SaveFile, tr("Save SVG"),
        d->lastSvgFile.isEmpty() ? exportStart(QStringLiteral(".svg")) : d->lastSvgFile, tr("SVG files (*.svg)"));
    if (file.isEmpty())
        return;
    // The chosen name is remembered as the start of the next SVG dialog, even if writing then
    // fails.
    d->lastSvgFile = file;
    // The picture is made in memory; the file replaces an old one only
    // when it was written whole.
    QByteArray bytes;
    QBuffer out(&bytes);
    if (!out.open(QIODevice::WriteOnly)) {
        critical(tr("Could not write ") + file + QStringLiteral("\n") + out.errorString());
        return;
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setSize(size);
    generator.setViewBox(QRect(0, 0, size.width() - 1, size.height() - 1));
    generator.setTitle(tr("Diagram in SVG format"));
    generator.setDescription(tr("Diagram created by Schemawright"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        critical(tr("Could not begin painting."));
        return;
    }
    doPaintObjects(&painter, DObject::PaintOutput);
    painter.end();
    QString why;
    // The reason's first file.size() + 2 characters are cut off, so that the file name already in
    // the message is not repeated.
    if (!SafeWrite::write(file, bytes, &why))
        critical(tr("Could not write ") + file + QStringLiteral("\n") + why.mid(file.size() + 2));
}
