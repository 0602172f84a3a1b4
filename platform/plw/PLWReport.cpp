#include "PLWReport.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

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
    const double perMm = printer->resolution() / 25.4;
    marginLeft = int(marginLeftMm * perMm);
    marginRight = int(marginRightMm * perMm);
    marginTop = int(marginTopMm * perMm);
    marginBottom = int(marginBottomMm * perMm);
    painter->setFont(font);
    updateMetrics();
    inHook = true;
    ReportHeader();
    inHook = false;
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
    const int width = qMax(1, pageWidth - marginLeft - marginRight - x);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString paragraph = paragraphs.at(p);
        const bool last = p + 1 == paragraphs.size();
        if (paragraph.isEmpty()) {
            printOne(QString(), newLine || !last);
            continue;
        }
        QTextLayout layout(paragraph, font, painter->device());
        layout.beginLayout();
        QList<QPair<int, int>> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool lastLine = last && i + 1 == lines.size();
            printOne(paragraph.mid(lines.at(i).first, lines.at(i).second).trimmed(), newLine || !lastLine);
        }
    }
}

void PLWReport::printOne(const QString &text, bool newLine)
{
    // The content ends above the bottom margin (y counts from the top one).
    if (!inHook && y > 0 && y + lineHeight > pageHeight - marginBottom - marginTop) {
        inHook = true;
        PageFooter();
        PageHeader();
        inHook = false;
    }
    const QFontMetrics metrics(font, painter->device());
    if (!text.isEmpty())
        painter->drawText(marginLeft + x, marginTop + y + metrics.ascent(), text);
    if (newLine) {
        x = 0;
        y += lineHeight;
    } else {
        x += metrics.horizontalAdvance(text);
    }
}
