/*
 * Builds the shared HTML pieces of a physical model's documentation: text escaping and placeholder
 * filling, file names that stay inside one folder, the page head, tail and style sheet, pictures
 * of shapes, and the frame objectPage puts around each kind's body. Output goes through a
 * PMHtmlSink. That is the one the export context carries, or else a print sink or folder sink made
 * for the single call. File names come from the sink's fileBase when there is one, so page and
 * picture names agree and stay unique across an export.
 */
#include "PMHtml.h"

#include "PMHtmlSink.h"

#include "DObject.h"
#include "MVCModel.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocumentFragment>
#include <QUrl>

#include <cmath>
#include <memory>

namespace pmhtml {

QString escape(const QString &text)
{
    QString out;
    // The extra 8 only leaves room for a few entities; the string grows past it as needed.
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // Only four ASCII characters change; every other character, surrogate halves included, is
        // copied as it is, so "a<b" becomes "a&lt;b".
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString notesText(const QString &text)
{
    // Rich text is read as a document (tags gone, entities read); plain
    // text stays as it is.
    const QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return plain.trimmed();
}

QString notes(const QString &text) { return escape(notesText(text)); }

// Everything except unreserved characters and "/" is percent-encoded, so "my page.html" becomes
// "my%20page.html". The result is ASCII, hence fromLatin1.
QString url(const QString &relative) { return QString::fromLatin1(QUrl::toPercentEncoding(relative, "/")); }

QString link(const QString &relative) { return escape(url(relative)); }

QString fill(const QString &templateText, const QStringList &values)
{
    QString out;
    out.reserve(templateText.size() + 64);
    // One left-to-right scan. A "%" followed by a digit from 1 to values.size() is replaced and
    // both characters are skipped. Anything else is copied literally, including "%0", a trailing
    // "%" or a number beyond the list. Only one digit is read, so "%12" with two values gives the
    // first value followed by "2". Values are appended to out and never rescanned, so a title
    // holding "%2" is not expanded.
    for (qsizetype i = 0; i < templateText.size(); ++i) {
        const QChar c = templateText.at(i);
        if (c == QLatin1Char('%') && i + 1 < templateText.size()) {
            const int n = templateText.at(i + 1).digitValue();
            if (n >= 1 && n <= values.size()) {
                out += values.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString safeFileBase(const QString &name)
{
    // Characters no file name should hold on any system, and "%" so that
    // the encoding stays one to one.
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|%");
    QString out;
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        QString piece;
        const QChar c = name.at(i);
        // A valid surrogate pair is kept as one piece so the byte limit never splits a character;
        // a lone surrogate falls to the encoding branch.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            piece = name.mid(i, 2);
            ++i;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f || unsafe.contains(c) || c.isSurrogate()
                   || (out.isEmpty() && c == QLatin1Char('.'))) {
            // Each UTF-8 byte becomes %XX in upper case: ":" gives "%3A" and a leading "." gives
            // "%2E". Because "%" is itself encoded, a literal "%3A" in a name cannot collide with
            // an encoded colon.
            const QByteArray utf8 = QString(c).toUtf8();
            for (const char b : utf8)
                piece += QStringLiteral("%%1").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            piece = c;
        }
        // The limit counts UTF-8 bytes of the output and is checked per piece, so an encoded
        // character is never cut in half. The name simply stops at the last whole piece that fits.
        const int size = int(piece.toUtf8().size());
        if (bytes + size > 120)
            break;
        out += piece;
        bytes += size;
    }
    // A name ending in blanks or dots is changed by some systems.
    while (out.endsWith(QLatin1Char(' ')) || out.endsWith(QLatin1Char('.')))
        out.chop(1);
    // A name of blanks only, such as "   ", is chopped to nothing and becomes "_", so there is
    // always a base.
    return out.isEmpty() ? QStringLiteral("_") : out;
}

QString getHTMLHeader(const QString &home, const QString &image, const QString &description, const QString &title,
                      bool print)
{
    // %1 and %2 sit in the head that both modes share. The bar holding %3 and %4 is added only
    // when exporting, so printing fills just two values.
    QString head = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
        "<html>\n"
        "<head>\n"
        "    <meta NAME=\"keywords\" CONTENT=\"Schemawright\">\n"
        "    <meta NAME=\"description\" CONTENT=\"%1\">\n"
        "    <meta http-equiv=\"Content-Type\" content=\"text/html;      charset=utf8\" /> \n"
        "    <LINK REL =\"stylesheet\" TYPE=\"text/css\" HREF=\"stylesheet.css\"     TITLE=\"Style\">\n"
        "    <title> %2 </title>\n"
        "</head>\n");
    // Printing stops after the head, with no body element and no navigation bar.
    if (print)
        return fill(head, {description, title});
    head += QStringLiteral("<BODY BGCOLOR=\"white\">\n"
                           "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\n"
                           "<tr bgcolor=\"#E5E5E5\" CLASS=\"TableRowColor\">\n"
                           "<td valign=center>\n"
                           "<a href=\"%3\">\n"
                           "<font color=\"#004faf\">Home</font></a>\n"
                           "</td>\n"
                           "<td align=\"right\" valign=\"center\"><img src=\"%4\" align=\"right\"  border=\"0\"></td>\n"
                           "</tr>\n"
                           "</table>\n"
                           "<br>\n");
    // home and image are made into links, percent-encoded and then escaped; description and title
    // go in as given, so the caller must escape them.
    return fill(head, {description, title, link(home), link(image)});
}

QString getHTMLFooter(bool print)
{
    // Printing has no tail, matching the printed head, which opened no body.
    if (print)
        return QString();
    return QStringLiteral("<P>\n<br>\n<HR>\n<P>\n  <table width=100% cellspacing=0 border=0>\n"
                          "   <tr><td align=right><div align=right>  created using Schemawright Software</div></td></tr>\n"
                          "  </table>\n</body>\n</html>");
}

QString getHTMLStyleSheet()
{
    return QStringLiteral(
        "/* Schemawright style sheet */\n"
        "\n"
        "/* Define colors, fonts and other style attributes here to override the defaults */\n"
        "\n"
        "/* Page background color */\n"
        "body { background-color: #FFFFFF }\n"
        "\n"
        "/* Headings */\n"
        "h1 { font-size: 145% }\n"
        "\n"
        "/* Table colors */\n"
        ".TableHeadingColor     { background: #CCCCFF } /* Dark mauve */\n"
        ".TableSubHeadingColor  { background: #EEEEFF } /* Light mauve */\n"
        ".TableRowColor         { background: #FFFFFF } /* White */\n"
        "\n"
        "/* Font used in left-hand frame lists */\n"
        ".FrameTitleFont   { font-size: 100%; font-family: Helvetica, Arial, sans-serif }\n"
        ".FrameHeadingFont { font-size:  90%; font-family: Helvetica, Arial,sans-serif }\n"
        ".FrameItemFont    { font-size:  90%; font-family: Helvetica, Arial, sans-serif }\n"
        "\n"
        "/* Navigation bar fonts and colors */\n"
        ".NavBarCell1    { background-color:#EEEEFF;} /* Light mauve */\n"
        ".NavBarCell1Rev { background-color:#00008B;} /* Dark Blue */\n"
        ".NavBarFont1    { font-family: Arial, Helvetica, sans-serif; color:#000000;}\n"
        ".NavBarFont1Rev { font-family: Arial, Helvetica, sans-serif; color:#FFFFFF;}\n"
        "\n"
        ".NavBarCell2    { font-family: Arial, Helvetica, sans-serif; background-color:#FFFFFF;}\n"
        ".NavBarCell3    { font-family: Arial, Helvetica, sans-serif; background-color:#FFFFFF;}\n");
}

namespace {

// The sink of a context; a plain context gets a folder sink of its folder
// for the call (kept by the caller's holder).
PMHtmlSink *htmlSinkOf(MVCExportHTML *html, bool print, std::unique_ptr<PMHtmlSink> &holder)
{
    // A sink carried by the context is used as it is, and nothing is created.
    if (PMHtmlSink *sink = PMHtmlSink::of(html))
        return sink;
    // Otherwise a fresh sink lives only as long as holder, that is, for the calling function; the
    // names it hands out are not remembered between calls.
    if (print)
        holder = std::make_unique<PMHtmlPrintSink>();
    else
        holder = std::make_unique<PMHtmlFolderSink>(html ? html->getFolder() : QString());
    return holder.get();
}

} // namespace

QString pageFile(MVCExportHTML *html, const MVCModel *object)
{
    PMHtmlSink *sink = PMHtmlSink::of(html);
    // Without a sink the base is recomputed from the name each time, so two objects with the same
    // name get the same file; a sink's fileBase adds "~2", "~3" instead.
    return (sink ? sink->fileBase(object) : safeFileBase(object ? object->getName() : QString())) + QStringLiteral(".html");
}

QString pictureFile(MVCExportHTML *html, const MVCModel *object)
{
    PMHtmlSink *sink = PMHtmlSink::of(html);
    return QStringLiteral("pics/") + (sink ? sink->fileBase(object) : safeFileBase(object ? object->getName() : QString()))
           + QStringLiteral(".png");
}

bool putPicture(MVCExportHTML *html, const QString &relative, const QImage &image)
{
    std::unique_ptr<PMHtmlSink> holder;
    // No context, or an empty folder, counts as printing, so the picture is kept in memory rather
    // than written.
    PMHtmlSink *sink = htmlSinkOf(html, !html || html->getFolder().isEmpty(), holder);
    return sink->writeImage(relative, image);
}

QImage shapePicture(MVCModel *shape, qint64 maxPixels)
{
    auto *object = qobject_cast<DObject *>(shape);
    if (!object)
        return QImage();
    const QRectF box = object->boundingRect();
    // The box is truncated to whole units, so a box under one unit in either direction gives a
    // null image.
    const int width = int(box.width());
    const int height = int(box.height());
    if (width <= 0 || height <= 0)
        return QImage();
    double scale = 1.0;
    // The product is taken in 64 bits to avoid int overflow. The scale keeps the aspect ratio and
    // brings the area down to about maxPixels: an 8192x4096 shape with the default limit of
    // 4096*4096 gets sqrt(0.5), about 0.707, which gives 5792x2896.
    if (qint64(width) * height > maxPixels)
        scale = std::sqrt(double(maxPixels) / (double(width) * height));
    // qMax keeps each side at least one pixel after a very thin shape is scaled; a null image here
    // means the allocation failed, and it is returned as it is.
    QImage image(qMax(1, int(width * scale)), qMax(1, int(height * scale)), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    // The scale is set before the translate, so the translate is in shape units and the box's
    // top-left corner lands on the image origin.
    painter.scale(scale, scale);
    painter.translate(-box.left(), -box.top());
    if (!object->getDefaultsLoaded())
        object->doLoadDefaults();
    object->doPaint(&painter, DObject::PaintOutput);
    painter.end();
    return image;
}

QString objectPage(MVCExportHTML *html, bool print, MVCModel *object, const QString &body)
{
    std::unique_ptr<PMHtmlSink> holder;
    PMHtmlSink *sink = htmlSinkOf(html, print, holder);
    // The icon is named after the class, so all objects of one class share one pics file, written
    // by the first page that finds it missing.
    const QString className = QString::fromLatin1(object->metaObject()->className());
    const QString icon = QStringLiteral("pics/") + safeFileBase(className) + QStringLiteral(".png");
    if (!print && !sink->exists(icon)) {
        // A class without an icon has nothing to write; the page still
        // names the file.
        const QImage picture = object->getIcon().toImage();
        // Only a failed write of a real icon ends the page here, with an empty result.
        if (!picture.isNull() && !sink->writeImage(icon, picture))
            return QString();
    }
    // The title is the escaped name, as getHTMLHeader requires of model text, and the home link is
    // always summary.html.
    const QString page = getHTMLHeader(QStringLiteral("summary.html"), icon, QStringLiteral("Documentation page"),
                                       escape(object->getName()), print)
                         + body + getHTMLFooter(print);
    // pageFile is given the sink itself as its context, so the name comes from the sink's fileBase
    // even when the sink was made for this call. An empty return means the sink has already
    // reported the failure.
    if (!print && !sink->writeText(pageFile(sink, object), page))
        return QString();
    return page;
}

} // namespace pmhtml
