// The HTML page of a domain.

#include "PMDomain.h"

#include "PMHtml.h"

// Builds the page body in this order: a heading with the escaped name, the comment block always,
// the annotation and description blocks only when non-empty, then a details table. The shared
// frame and the file writing are left to objectPage, whose empty result means the export failed.
QString PMDomain::getExportDescription(MVCExportHTML *html, bool print)
{
    using pmhtml::escape;
    QString body = QStringLiteral("       <H2> Domain ") + escape(getName())
                   + QStringLiteral("</H2>\n       <HR>\n       <DL>\n       <PRE> Comment \n       ")
                   + escape(getComment().trimmed()) + QStringLiteral("</PRE>\n");
    // Notes go through notes, which strips rich-text tags before escaping; the comment above is
    // only trimmed and escaped.
    if (!getAnnotation().isEmpty())
        body += QStringLiteral("       <PRE> Annotation \n       ") + pmhtml::notes(getAnnotation()) + QStringLiteral("</PRE>\n");
    if (!getDescription().isEmpty())
        body += QStringLiteral("       <PRE> Description \n       ") + pmhtml::notes(getDescription()) + QStringLiteral("</PRE>");
    body += QStringLiteral("   </DL>\n<BR>\n<P>\n<P>\n<BR>\n"
                           "<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
                           "<TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n"
                           "<TH ALIGN=\"left\" COLSPAN=\"2\"><FONT SIZE=\"+2\">\n<B>Domain Details</B></FONT></TH>\n</TR>\n");
    // Labels are fixed text and each value is escaped in the loop; an empty value still gives a
    // row, with an empty cell.
    const QString rows[][2] = {{QStringLiteral("Data Type"), getDataType()},
                               {QStringLiteral("Length"), getLength()},
                               {QStringLiteral("Decimals"), getScale()},
                               {QStringLiteral("Default"), getDefault()}};
    for (const auto &row : rows)
        body += QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>") + row[0]
                + QStringLiteral("</TD>\n<TD>") + escape(row[1]) + QStringLiteral("</TD>\n</TR>\n");
    body += QStringLiteral("</TABLE>\n");
    return pmhtml::objectPage(html, print, this, body);
}
