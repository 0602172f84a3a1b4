/*
 * Prints a report through one QPainter on the printer, keeping a position (x, y) inside the
 * margins. Begin converts the millimetre margins to printer pixels, measures the line height from
 * the font and runs the report header. Text, rich text and pictures then advance y. Each checks
 * the room left above the bottom margin and calls breakPage, which runs the page footer and then
 * the page header. inHook stops breaks inside those hooks, and pageTop marks where the content of
 * the current page begins.
 */
#include "PLWReport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QAbstractTextDocumentLayout>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

PLWReport::PLWReport(QPrinter *printer) : printer(printer) {}

PLWReport::~PLWReport()
{
    if (painter && painter->isActive())
        painter->end();
    delete painter;
}

bool PLWReport::Begin()
{
    if (!printer)
        return false;
    // Calling Begin again drops the previous painter before making a new one.
    delete painter;
    painter = new QPainter;
    if (!painter->begin(printer)) {
        delete painter;
        painter = nullptr;
        return false;
    }
    pageCount = 1;
    x = 0;
    y = 0;
    pageWidth = painter->device()->width();
    pageHeight = painter->device()->height();
    // At 600 dpi a millimetre is about 23.6 pixels, so the 20 mm top margin becomes 472 pixels.
    const double perMm = printer->resolution() / 25.4;
    marginLeft = int(marginLeftMm * perMm);
    marginRight = int(marginRightMm * perMm);
    marginTop = int(marginTopMm * perMm);
    marginBottom = int(marginBottomMm * perMm);
    painter->setFont(font);
    updateMetrics();
    // No page breaks happen while the report header runs; pageTop then records where the first
    // page's content starts.
    inHook = true;
    ReportHeader();
    inHook = false;
    pageTop = y;
    return true;
}

void PLWReport::End()
{
    if (!painter || !painter->isActive())
        return;
    inHook = true;
    ReportFooter();
    inHook = false;
    painter->end();
}

void PLWReport::setFont(const QFont &value)
{
    font = value;
    if (painter && painter->isActive()) {
        painter->setFont(font);
        updateMetrics();
    }
}

void PLWReport::updateMetrics()
{
    lineHeight = qMax(1, QFontMetrics(font, painter->device()).lineSpacing());
}

void PLWReport::newPage()
{
    if (!printer)
        return;
    // The base PageHeader calls this, so a break through breakPage moves on to the next printer
    // page.
    printer->newPage();
    ++pageCount;
    x = 0;
    y = 0;
}

void PLWReport::ReportHeader() {}
void PLWReport::ReportFooter() { PageFooter(); }
void PLWReport::PageHeader() { newPage(); }
void PLWReport::PageFooter() {}

void PLWReport::PrintLine(const QString &text, bool newLine, bool wrap)
{
    if (!painter || !painter->isActive())
        return;
    if (!wrap) {
        printOne(text, newLine);
        return;
    }
    // Every line of a wrapped text is laid out to the room left after the current x, including the
    // lines after the first; it is at least 1 pixel.
    const int width = qMax(1, pageWidth - marginLeft - marginRight - x);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString paragraph = paragraphs.at(p);
        const bool last = p + 1 == paragraphs.size();
        if (paragraph.isEmpty()) {
            // An empty paragraph, such as one made by "\n\n", prints nothing but still moves to
            // the next line unless it is the last one and newLine is false.
            printOne(QString(), newLine || !last);
            continue;
        }
        QTextLayout layout(paragraph, font, painter->device());
        layout.beginLayout();
        QList<QPair<int, int>> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Only each line's start and length are kept; the pieces go through printOne, which
            // handles page breaks, with the spaces at the break trimmed.
            lines.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Only the very last line of the whole text takes the caller's newLine; every earlier
            // line ends with a new line.
            const bool lastLine = last && i + 1 == lines.size();
            printOne(paragraph.mid(lines.at(i).first, lines.at(i).second).trimmed(), newLine || !lastLine);
        }
    }
}

void PLWReport::printOne(const QString &text, bool newLine)
{
    // The content ends above the bottom margin (y counts from the top one).
    if (!inHook && y > 0 && y + lineHeight > pageHeight - marginBottom - marginTop)
        breakPage();
    // Text is drawn on its baseline, so the ascent is added to the top of the line.
    const QFontMetrics metrics(font, painter->device());
    if (!text.isEmpty())
        painter->drawText(marginLeft + x, marginTop + y + metrics.ascent(), text);
    if (newLine) {
        x = 0;
        y += lineHeight;
    } else {
        // Without a new line, the next text starts right after this one, at its measured advance.
        x += metrics.horizontalAdvance(text);
    }
}

void PLWReport::breakPage()
{
    inHook = true;
    PageFooter();
    PageHeader();
    inHook = false;
    // pageTop is y after the header, so printHTML and drawPixmap can tell whether anything has
    // been printed on the new page yet.
    pageTop = y;
}

double PLWReport::pictureScale() const
{
    // Without a printer 96 dpi is assumed, giving scale 1; at 600 dpi the scale is 6.25.
    const int dpi = printer ? printer->resolution() : 96;
    return qMax(0.01, dpi / 96.0);
}

void PLWReport::setImage(const QString &name, const QImage &image) { images.insert(name, image); }

void PLWReport::clearImages() { images.clear(); }

void PLWReport::printHTML(const QString &text, bool, bool)
{
    if (!painter || !painter->isActive())
        return;
    // Rich text starts at the top of a page's content; a new page is begun only when something was
    // printed after the header.
    if (y > pageTop)
        breakPage();
    const double scale = pictureScale();
    // The printable area is measured in picture pixels. With 354-pixel margins on a 4960-pixel
    // page at 600 dpi, the width is (4960 - 708) / 6.25 = 680.32.
    const double width = qMax(1, pageWidth - marginLeft - marginRight) / scale;
    // The height is what is left below pageTop, and the document is paginated with it, so every
    // page slice has this height.
    const double height = qMax(1, pageHeight - marginBottom - marginTop - pageTop) / scale;
    QTextDocument document;
    document.setDefaultFont(font);
    for (auto i = images.constBegin(); i != images.constEnd(); ++i)
        document.addResource(QTextDocument::ImageResource, QUrl(i.key()), QVariant(i.value()));
    document.setHtml(text);
    document.setPageSize(QSizeF(width, height));
    const int pages = qMax(1, document.pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            breakPage();
        painter->save();
        painter->translate(marginLeft, marginTop + y);
        painter->scale(scale, scale);
        // Shifting up by page*height and clipping to that slice draws page number `page` of the
        // document at the current position.
        painter->translate(0, -page * height);
        document.drawContents(painter, QRectF(0, page * height, width, height));
        painter->restore();
    }
    // Below the last line of the last page.
    const QTextBlock last = document.lastBlock();
    // The bottom of the last block is measured from the top of the last slice; adding the document
    // margin and scaling back gives the device pixels used.
    const double bottom = document.documentLayout()->blockBoundingRect(last).bottom() - (pages - 1) * height;
    x = 0;
    y += int(qMax(0.0, bottom + document.documentMargin()) * scale);
}

void PLWReport::drawPixmap(const QPixmap &pixmap)
{
    if (!painter || !painter->isActive() || pixmap.isNull())
        return;
    const double room = pageWidth - marginLeft - marginRight;
    double scale = pictureScale();
    // A picture wider than the margins is shrunk to fit exactly: room 4252 with a 1000-pixel
    // picture at scale 6.25 (6250) gives scale 4.252.
    if (pixmap.width() * scale > room)
        scale = room / pixmap.width();
    const int height = int(pixmap.height() * scale);
    // As with text, there is no break when nothing has been printed on the page yet, so a picture
    // taller than the page is drawn anyway.
    if (y > pageTop && y + height > pageHeight - marginBottom - marginTop)
        breakPage();
    const QRectF target(marginLeft, marginTop + y, pixmap.width() * scale, height);
    painter->drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    x = 0;
    y += height;
}
