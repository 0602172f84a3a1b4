// Printing and picture export of the editor canvas: the page-by-page print,
// the printed diagram report, the page grid as a picture, bitmap and SVG
// files. Every picture shows the shapes only, painted for output.

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasData.h"
#include "DFPrompts.h"
#include "DObject.h"
#include "DReport.h"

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

namespace {

// Pictures beyond this many pixels are not attempted: the memory they
// would take is refused like a painter that cannot begin.
constexpr qint64 maxPicturePixels = qint64(1) << 28;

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
    if (!painter.begin(printer)) {
        critical(tr("Could not begin printing.\nNo default printer defined."));
        return;
    }
    emit signalMessageStatus(tr("Printing..."));
    const QSize page = getPageSize();
    for (int j = 0; j < pageRows; ++j) {
        for (int i = 0; i < pageColumns; ++i) {
            const QRect r(border + i * page.width(), border + j * page.height(), page.width(), page.height());
            painter.setWindow(r);
            painter.setClipRect(r, Qt::ReplaceClip);
            doPaintObjects(&painter, DObject::PaintOutput);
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
    for (DObject *shape : shapes())
        shape->doPrint(report);
}

QPixmap DDiagramEditorCanvas::doCreatePixmap()
{
    const QSize size = getSize();
    if (size.isEmpty() || qint64(size.width()) * size.height() > maxPicturePixels) {
        critical(tr("Could not begin painting."));
        return QPixmap();
    }
    QPixmap pixmap(size);
    QPainter painter;
    if (pixmap.isNull() || !painter.begin(&pixmap)) {
        critical(tr("Could not begin painting."));
        return pixmap;
    }
    painter.fillRect(QRect(QPoint(0, 0), size), QBrush(Qt::white, Qt::SolidPattern));
    doPaintObjects(&painter, DObject::PaintOutput);
    painter.end();
    return pixmap;
}

int DDiagramEditorCanvas::getDotsPerMeter() const
{
    const double perMeter = docResolutionUnit == QzPageSetupDialog::PixelsPerCentimeter ? docResolution / 0.01
                                                                                          : docResolution / 0.0254;
    return int(perMeter);
}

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
    const QByteArray format = formatOf.value(selected, QByteArrayLiteral("png"));
    const QString extension = QLatin1Char('.') + QString::fromLatin1(format).toLower();
    if (!file.endsWith(extension))
        file += extension;
    if (QFileInfo::exists(file)) {
        const QMessageBox::StandardButton answer = docframe::Prompts::instance()->question(
            nullptr, QStringLiteral("Schemawright"), tr("File exists! Should I replace it?\n") + file,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    const QPixmap pixmap = doCreatePixmap();
    if (pixmap.isNull())
        return;
    QImage image = pixmap.toImage();
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(file, format);
    writer.setText(QStringLiteral("Author"), QStringLiteral("Schemawright 2.3"));
    if (!writer.write(image))
        critical(tr("Could not write ") + file + QStringLiteral("\n") + writer.errorString());
}

void DDiagramEditorCanvas::doExportSvg()
{
    const QSize size = getSize();
    const QString file = docframe::Prompts::instance()->fileName(
        this, docframe::Prompts::SaveFile, tr("Save SVG"),
        d->lastSvgFile.isEmpty() ? exportStart(QStringLiteral(".svg")) : d->lastSvgFile, tr("SVG files (*.svg)"));
    if (file.isEmpty())
        return;
    d->lastSvgFile = file;
    // The file replaces an old one only when it was written whole.
    QSaveFile out(file);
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
        out.cancelWriting();
        critical(tr("Could not begin painting."));
        return;
    }
    doPaintObjects(&painter, DObject::PaintOutput);
    painter.end();
    if (!out.commit())
        critical(tr("Could not write ") + file + QStringLiteral("\n") + out.errorString());
}
