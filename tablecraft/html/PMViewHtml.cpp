// The HTML page of a view: its picture, its columns and its definition.

#include "PMView.h"

#include "PMHtml.h"

#include <QImage>

QString PMView::getExportDescription(MVCExportHTML *html, bool print)
{
    using pmhtml::escape;
    // The box's width and height, printed with six significant digits, become the IMG size, so the
    // picture shows at the size of the view's shape.
    const QRectF box = boundingRect();
    const QString picture = pmhtml::pictureFile(html, this);
    const QImage image = pmhtml::shapePicture(this);
    // A null image means there is no picture and the page is built without the IMG block. If a
    // picture exists but putPicture fails, an export page stops with an empty string, while a
    // print page goes on and still links the picture.
    if (!image.isNull() && !pmhtml::putPicture(html, picture, image) && !print)
        return QString();

    // Name and comment text go through escape. The annotation and description below go through
    // pmhtml::notes instead, and each is added only when it is not empty.
    QString body = QStringLiteral("       <H2> View ") + escape(getName())
                   + QStringLiteral("</H2>\n  <HR>\n  <DL>\n  <PRE> Comment \n       ") + escape(getComment().trimmed())
                   + QStringLiteral("</PRE>\n");
    if (!getAnnotation().isEmpty())
        body += QStringLiteral("       <PRE> Annotation \n       ") + pmhtml::notes(getAnnotation()) + QStringLiteral("</PRE>\n");
    if (!getDescription().isEmpty())
        body += QStringLiteral("       <PRE> Description \n       ") + pmhtml::notes(getDescription()) + QStringLiteral("</PRE>");
    body += QStringLiteral("       </DL>\n       <P>\n       <P>\n");
    if (!image.isNull()) {
        body += QStringLiteral("<DIV style=\"text-align: right;\"><IMG SRC=\"") + pmhtml::link(picture)
                + QStringLiteral("\" title=\"\" alt=\"\" style=\"width: ") + QString::number(box.width(), 'g', 6)
                + QStringLiteral("px; height: ") + QString::number(box.height(), 'g', 6)
                + QStringLiteral("px;\" align=\"middle\"><BR></DIV>\n");
    }
    body += QStringLiteral("       <HR>\n       <P>\n       <BR>\n"
                           "       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
                           " <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n <TH ALIGN=\"left\" COLSPAN=\"2\">\n"
                           "       <B>View Structure</B></TH></TR>\n");
    // There is one table row per view column, in columnObjects() order: the escaped name, then the
    // trimmed comment on an indented line when the column has one.
    for (PMViewColumn *column : columnObjects()) {
        body += QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>") + escape(column->getName())
                + QLatin1Char('\n');
        if (!column->getComment().isEmpty())
            body += QStringLiteral("<BR> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")
                    + escape(column->getComment().trimmed()) + QLatin1Char('\n');
        body += QStringLiteral("</TD>\n</TR>\n");
    }
    body += QStringLiteral("   </TABLE>\n   <BR>\n"
                           "   <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
                           "   <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n   <TH ALIGN=\"left\" COLSPAN=\"2\">\n"
                           "   <B>View Definition</B></TH></TR>\n <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n <TD>")
            + escape(getSQLCreate(false)) + QStringLiteral("</TD>\n    </TR>\n       </TABLE>\n");
    // objectPage wraps the body into the whole page and gets the same print flag.
    return pmhtml::objectPage(html, print, this, body);
}
