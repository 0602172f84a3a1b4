// The HTML page of a procedure, function, trigger or sequence: its notes
// and its dialect's CREATE statement.

#include "PMStoredObject.h"

#include "PMHtml.h"

// Builds the page body: the rule word and name as heading, then the notes, then the dialect's
// CREATE statement, escaped, in a one-row definition table.
QString PMStoredObject::getExportDescription(MVCExportHTML *html, bool print)
{
    using pmhtml::escape;
    // The rule word names the kind whatever a sequence's alias.
    const QString word = getRuleWord();
    // The comment section is always written, with its outer blanks trimmed, and is empty when
    // there is no comment.
    QString body = QStringLiteral("       <H2> ") + word + QLatin1Char(' ') + escape(getName())
                   + QStringLiteral("</H2>\n    <HR>\n     <DL>\n    <PRE> Comment \n       ")
                   + escape(getComment().trimmed()) + QStringLiteral("</PRE>\n");
    // Annotation and description appear only when not empty, and they go through pmhtml::notes
    // rather than escape.
    if (!getAnnotation().isEmpty())
        body += QStringLiteral("       <PRE> Annotation \n       ") + pmhtml::notes(getAnnotation()) + QStringLiteral("</PRE>\n");
    if (!getDescription().isEmpty())
        body += QStringLiteral("       <PRE> Description \n       ") + pmhtml::notes(getDescription()) + QStringLiteral("</PRE>");
    body += QStringLiteral("       </DL>\n       <P>\n       <P>\n       <BR>\n"
                           "       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n"
                           "       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n"
                           "       <TH ALIGN=\"left\" COLSPAN=\"2\">\n       <B>")
            + word
            + QStringLiteral(" Definition</B></TH></TR>\n    <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n    <TD>")
            + escape(getSQLCreate(false)) + QStringLiteral("</TD>\n    </TR>\n       </TABLE>\n");
    // pmhtml::objectPage turns the body into the object's page for this html context and print
    // mode.
    return pmhtml::objectPage(html, print, this, body);
}
