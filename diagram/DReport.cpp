/*
 * Draws a diagram report on the base report's painter. The report header puts the name and author
 * centred in a framed box a quarter of the way down the page, then starts a page.
 */
#include "DReport.h"

#include "DDiagram.h"

#include <QPainter>

DReport::DReport(QPrinter *printer, DDiagram *diagram) : PLWReport(printer), diagram(diagram) {}

DReport::~DReport() = default;

void DReport::ReportHeader()
{
    const int top = pageHeight / 4;
    // The box spans the margins and is five lines tall, so with lineHeight 20 it is 100 pixels;
    // the -1 is for QRect's inclusive corner.
    const QRect box(QPoint(marginLeft, top), QPoint(pageWidth - marginRight - 1, top + 5 * lineHeight - 1));
    painter->drawRect(box);
    const QString name = diagram ? diagram->getName() : QString();
    const QString author = diagram ? diagram->getAuthor() : QString();
    painter->drawText(box, Qt::AlignCenter, name + QLatin1Char('\n') + author);
    PageHeader();
}

void DReport::ReportFooter() { PageFooter(); }

void DReport::PageHeader()
{
    newPage();
    PrintLine(diagram ? diagram->getName() : QString(), true, false);
    painter->drawLine(marginLeft, y + marginTop, pageWidth - marginRight, y + marginTop);
    PrintLine(QString(), true, false);
}

void DReport::PageFooter()
{
    x = 0;
    // y is kept relative to the top margin, which is why it is drawn at y + marginTop; the credit
    // sits one line below the bottom rule.
    y = pageHeight - marginBottom - marginTop;
    painter->drawLine(marginLeft, pageHeight - marginBottom, pageWidth - marginRight, pageHeight - marginBottom);
    y += lineHeight;
    painter->drawText(marginLeft, y + marginTop, QStringLiteral("created using Schemawright Software"));
}
