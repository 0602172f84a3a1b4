// The model's HTML export: the summary with the diagram's two pictures, the
// object list, the frameset, the style sheet and one page per object, in
// the order of the kinds table (pmkinds::Row::htmlPages; the object list
// follows Row::htmlList). A kind whose class overrides getExportDescription
// (html, print) through pmhtml::objectPage gets its pages and list section
// with no code here.

#include "PMModel.h"

#include "PMHtml.h"
#include "PMHtmlSink.h"
#include "PMKinds.h"

#include "DDiagramEditorCanvas.h"
#include "DFPrompts.h"
#include "DObject.h"
#include "PLWSettings.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// The whole-diagram picture is kept below this many pixels: a larger
// diagram is scaled down to fit.
constexpr qint64 htmlMaxDiagramPixels = qint64(4096) * 4096;

// The heading of a kind's section in the object list.
QString htmlListHeading(pmkinds::Kind kind)
{
    using pmkinds::Kind;
    // Only these eight kinds have a list heading; any other kind gets an empty heading between the
    // bold tags.
    switch (kind) {
    case Kind::Table: return QStringLiteral("All Tables");
    case Kind::TableDerived: return QStringLiteral("All Inheritances");
    case Kind::View: return QStringLiteral("All Views");
    case Kind::Procedure: return QStringLiteral("All Procedures");
    case Kind::Function: return QStringLiteral("All Functions");
    case Kind::Sequence: return QStringLiteral("All Sequences");
    case Kind::Trigger: return QStringLiteral("All Triggers");
    case Kind::Domain: return QStringLiteral("All Domains");
    default: return QString();
    }
}

// Opens one kind's section of the object list: a BODY tag, the bold heading, then a one-row table
// whose cell takes the section's links. htmlSectionClose ends the section.
QString htmlSectionHead(pmkinds::Kind kind)
{
    // The views head is indented by six blanks, the functions head starts
    // with one blank: the pages keep the shapes they have always had.
    const QString indent = kind == pmkinds::Kind::View ? QStringLiteral("      ") : QStringLiteral("  ");
    const QString body = kind == pmkinds::Kind::Function ? QStringLiteral(" <BODY BGCOLOR=\"white\">\n")
                                                         : QStringLiteral("<BODY BGCOLOR=\"white\">\n");
    // The indent goes before every line after the BODY tag, so a view section's lines start with
    // six blanks and every other kind's lines start with two.
    return body + indent + QStringLiteral("<FONT size=\"+1\" CLASS=\"FrameHeadingFont\">\n") + indent + QStringLiteral("<B>")
           + htmlListHeading(kind) + QStringLiteral("</B></FONT>\n") + indent + QStringLiteral("<BR>\n") + indent
           + QStringLiteral("<TABLE BORDER=\"0\" WIDTH=\"100%\" SUMMARY=\"\">\n") + indent + QStringLiteral("<TR>\n")
           + indent + QStringLiteral("<TD NOWRAP><FONT CLASS=\"FrameItemFont\">\n");
}

// Closes the font, cell, row and table that htmlSectionHead leaves open, at two blanks whatever
// the kind.
const char htmlSectionClose[] = "  </FONT></TD>\n  </TR>\n  </TABLE>\n";

// The diagram as it prints: the editor's page grid when it is open, else
// the extent of the shapes; scaled down beyond the bound. Null when there
// is nothing to paint on.
QImage htmlDiagramPicture(PMModel *model)
{
    // With the editor open, its canvas sets the extent and does the painting; without it, the
    // model's shapes are measured and painted one by one.
    DDiagramEditorCanvas *canvas = model->getEditorContainer();
    QRectF extent;
    const QList<DObject *> shapes = model->getObjects();
    if (canvas) {
        // The canvas size, taken from the origin, gives the extent, blank margins included.
        extent = QRectF(QPointF(0, 0), QSizeF(canvas->getSize()));
    } else {
        // Hidden shapes neither widen the extent nor get painted below.
        for (DObject *shape : shapes) {
            if (!shape->hidden())
                extent = extent.united(shape->boundingRect());
        }
        // The extent starts at the origin, reaches 20 pixels past the farthest shape and is at
        // least 100 by 100. Shapes reaching x 300 and y 50 give 320 by 100, and a model with no
        // visible shape gives a blank 100 by 100 picture.
        extent = QRectF(QPointF(0, 0), QSizeF(qMax(100.0, extent.right() + 20), qMax(100.0, extent.bottom() + 20)));
    }
    const double width = extent.width();
    const double height = extent.height();
    // Only a canvas under one pixel wide or high ends here, with no picture.
    if (width < 1 || height < 1)
        return QImage();
    double scale = 1.0;
    // Scaling by the square root of bound over area keeps the side ratio and brings the area down
    // to the bound. For example, 8192 by 4096 is twice 4096 squared, so scale is about 0.7071 and
    // the picture is 5792 by 2896.
    if (width * height > double(htmlMaxDiagramPixels))
        scale = std::sqrt(double(htmlMaxDiagramPixels) / (width * height));
    // qMax keeps each side at least one pixel after truncation. A null image, as when the memory
    // cannot be had, goes back as it is, and the callers treat it as no picture.
    QImage image(qMax(1, int(width * scale)), qMax(1, int(height * scale)), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Format_RGB32 has no alpha, so the white fill is the background wherever no shape paints.
    image.fill(Qt::white);
    QPainter painter(&image);
    // If the painter cannot start on the image, a null image is returned rather than a blank white
    // one.
    if (!painter.isActive())
        return QImage();
    // Shapes paint in model coordinates; the painter's scale maps them onto the smaller picture.
    painter.scale(scale, scale);
    if (canvas) {
        canvas->doPaintObjects(&painter, DObject::PaintOutput);
    } else {
        for (DObject *shape : shapes) {
            if (shape->hidden())
                continue;
            if (!shape->getDefaultsLoaded())
                shape->doLoadDefaults();
            // Saving and restoring around each shape keeps one shape's pen, brush or transform
            // from reaching the next.
            painter.save();
            shape->doPaint(&painter, DObject::PaintOutput);
            painter.restore();
        }
    }
    painter.end();
    return image;
}

// Reads one side of the preview from the settings, 400 when unset. A value that is not a decimal
// number gives 0, and the caller then makes no preview, as it does for any side under 1.
int htmlPreviewSide(const char *which)
{
    PLWSettings settings;
    bool ok = false;
    const int value = settings.readEntry(QStringLiteral("/Plinthwork/Schemawright/Defaults/Preview/") + QLatin1String(which),
                                         QStringLiteral("400"))
                          .toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

// An empty folder answer returns false with nothing written.
bool PMModel::slotExportHTML()
{
    const QString folder = docframe::Prompts::instance()->fileName(nullptr, docframe::Prompts::Folder,
                                                                   tr("Export to HTML"), QString(), QString());
    if (folder.isEmpty())
        return false;
    return doExportHTML(folder);
}

// Runs the whole export through one folder sink, so the first failed write stops everything after
// it and decides the result. Names are reserved, bases assigned, the shared pages written, then
// each kind's pages.
bool PMModel::doExportHTML(const QString &folder)
{
    PMHtmlFolderSink sink(folder);
    // The export's own files and the class icons: no object takes their names.
    for (const char *own : {"index", "summary", "stylesheet", "allobjects-frame", "preview", "mz_diagram"})
        sink.reserve(QLatin1String(own));
    // This one list, in htmlPages order, drives the reserving, the naming and the writing below.
    const QList<const pmkinds::Row *> kinds = pmkinds::inOrder(&pmkinds::Row::htmlPages);
    for (const pmkinds::Row *row : kinds) {
        // Each object's class name, made file-safe, is reserved, so no object's base can equal a
        // class icon's name.
        for (MVCModel *object : getModels(QString(), QString(), QLatin1String(row->className), -1))
            sink.reserve(pmhtml::safeFileBase(QString::fromLatin1(object->metaObject()->className())));
    }
    // Pages and pictures take their names in page order.
    for (const pmkinds::Row *row : kinds) {
        // Every object gets its base before any page is written, so the object list, written
        // first, can link pages that come later. A clash suffix such as "~2" goes to whichever
        // object comes later in kind order.
        for (MVCModel *object : getModels(QString(), QString(), QLatin1String(row->className), -1))
            sink.fileBase(object);
    }
    // Writes the summary with its pictures, the object list, the frameset and the style sheet.
    getExportDescription(&sink);
    for (const pmkinds::Row *row : kinds) {
        // A failed write in the shared pages or in an earlier kind skips the remaining kinds.
        if (sink.failed())
            break;
        // print false writes each page; keep false drops the page texts, which are not needed
        // here.
        getExportKindDetails(row->kind, &sink, false, false);
    }
    // A missing diagram picture only warns and does not count as a failure.
    return !sink.failed();
}

QString PMModel::getExportDescription(MVCExportHTML *html)
{
    getExportModelDetails(html, false);
    getExportObjectsList(html, false);
    PMHtmlSink *sink = PMHtmlSink::of(html);
    // When html is not a PMHtmlSink, a folder sink over html's folder is used instead; with a null
    // html that folder is empty.
    PMHtmlFolderSink plain(html ? html->getFolder() : QString());
    if (!sink)
        sink = &plain;
    const QString frames = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
        "<html>\n"
        "<head>\n"
        "  <meta NAME=\"keywords\" CONTENT=\"Schemawright\">\n"
        "  <meta NAME=\"description\" CONTENT=\"Documentation page\">\n"
        "  <meta http-equiv=\"Content-Type\" content=\"text/html;        charset=utf8\" /> \n"
        "  <title> Documentation </title>\n"
        "</head>\n"
        "<FRAMESET cols=\"20%,80%\" title=\"\">\n"
        "<FRAME src=\"allobjects-frame.html\" name=\"objectsFrame\" title=\"All objects\">\n"
        "<FRAME src=\"summary.html\" name=\"classFrame\" title=\"Summary objects\" scrolling=\"yes\">\n"
        "</FRAMESET>\n"
        "</html>");
    // The style sheet is written only after the frameset succeeded; the result is always empty, as
    // the pages go straight to the sink.
    if (sink->writeText(QStringLiteral("index.html"), frames))
        sink->writeText(QStringLiteral("stylesheet.css"), pmhtml::getHTMLStyleSheet());
    return QString();
}

// Builds the summary page. In print it returns the page and keeps only the preview in the sink;
// otherwise it writes the page, then the full diagram and the preview under pics.
QString PMModel::getExportModelDetails(MVCExportHTML *html, bool print)
{
    using pmhtml::escape;
    const QStringList rows = {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("    <meta NAME=\"keywords\" CONTENT=\"Schemawright\">"),
        QStringLiteral("    <meta NAME=\"description\" CONTENT=\"Summary page\">"),
        QStringLiteral("    <meta http-equiv=\"Content-Type\" content=\"text/html; "),
        QStringLiteral("    charset=utf8\" /> <title> Summary </title>"),
        QStringLiteral("    <LINK REL =\"stylesheet\" TYPE=\"text/css\" HREF=\"stylesheet.css\"     TITLE=\"Style\">"),
        QStringLiteral("</head>"),
        QStringLiteral("<BODY BGCOLOR=\"white\">"),
        QStringLiteral("<BR>"),
        QStringLiteral(" <BR>"),
        QStringLiteral(" <BR>"),
        QStringLiteral("<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">"),
        QStringLiteral("       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">"),
        QStringLiteral("       <TH ALIGN=\"left\" COLSPAN=\"2\"><FONT SIZE=\"+2\">"),
        QStringLiteral("       <B>Model Summary</B></FONT></TH></TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("        <TD> Preview </TD>"),
        QStringLiteral(" <TD> <A HREF=pics/mz_diagram.png>           <IMG SRC=pics/preview.png > </A> </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("             <TD> Name </TD>"),
        QStringLiteral(" <TD> ") + escape(getName()) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("             <TD> DataBase Type </TD>"),
        QStringLiteral(" <TD> ") + escape(getDatabaseType()) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("        <TD> DataBase </TD>"),
        QStringLiteral(" <TD> ") + escape(getDatabaseName()) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("  </TR>"),
        QStringLiteral("        <TD> </TD>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("        <TD> Author </TD>"),
        QStringLiteral(" <TD> ") + escape(getAuthor()) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("        <TD> Version </TD>"),
        QStringLiteral(" <TD> ") + escape(getModelVersion()) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("        <TD> Created </TD>"),
        QStringLiteral(" <TD> ") + escape(getCreationDate().toString(Qt::TextDate)) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("       <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">"),
        QStringLiteral("        <TD> Modification </TD>"),
        QStringLiteral(" <TD> ") + escape(getModificationDate().toString(Qt::TextDate)) + QStringLiteral(" </TD>"),
        QStringLiteral("       </TR>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</html>"),
    };
    // Rows are joined by line breaks, with no break after the closing html tag.
    const QString page = rows.join(QLatin1Char('\n'));

    PMHtmlSink *sink = PMHtmlSink::of(html);
    PMHtmlFolderSink plain(html ? html->getFolder() : QString());
    PMHtmlPrintSink printing;
    if (!sink)
        sink = print ? static_cast<PMHtmlSink *>(&printing) : &plain;

    const QImage diagram = htmlDiagramPicture(this);
    const int previewWidth = htmlPreviewSide("Width");
    const int previewHeight = htmlPreviewSide("Height");
    QImage preview;
    // The preview fits the configured box and keeps the diagram's ratio: a 1200 by 600 diagram in
    // a 400 by 400 box becomes 400 by 200.
    if (!diagram.isNull() && previewWidth > 0 && previewHeight > 0)
        preview = diagram.scaled(previewWidth, previewHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (print) {
        if (!preview.isNull())
            sink->writeImage(QStringLiteral("pics/preview.png"), preview);
        return page;
    }
    // The page goes first, so that a folder that cannot be written is
    // reported once and no picture is written.
    if (!sink->writeText(QStringLiteral("summary.html"), page))
        return QString();
    if (diagram.isNull()) {
        // The warning is shown and the page is returned; no picture is written, and the export
        // goes on.
        MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), QStringLiteral("Export..."),
                               tr("The diagram picture could not be made."));
        return page;
    }
    // The preview is written only after the full diagram succeeded, so a failed diagram write
    // leaves neither picture.
    if (sink->writeImage(QStringLiteral("pics/mz_diagram.png"), diagram) && !preview.isNull())
        sink->writeImage(QStringLiteral("pics/preview.png"), preview);
    return page;
}

// Builds the left-frame list with one section per kind in htmlList order, each entry linking to
// the object's page in the right frame. It is written as allobjects-frame.html unless print is
// set.
QString PMModel::getExportObjectsList(MVCExportHTML *html, bool print)
{
    // The head links no favicon: the export writes none, and "/favicon.ico"
    // would lead outside the folder.
    QString text = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
        "<html>\n"
        "<head>\n"
        "  <meta NAME=\"keywords\" CONTENT=\"Schemawright\">\n"
        "  <meta NAME=\"description\" CONTENT=\"All objects page\">\n"
        "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf8\"  /> \n"
        "  <title> All objects </title>\n"
        "  <LINK REL =\"stylesheet\" TYPE=\"text/css\" HREF=\"stylesheet.css\"   TITLE=\"Style\">\n"
        "</head>\n");
    for (const pmkinds::Row *row : pmkinds::inOrder(&pmkinds::Row::htmlList)) {
        const MVCModelList objects = getModels(QString(), QString(), QLatin1String(row->className), -1);
        // The tables section is always written, even with no tables. Any other kind is left out
        // when it has no objects, or when the row's supported member is set and returns false for
        // this model.
        const bool always = row->kind == pmkinds::Kind::Table;
        if (!always && (objects.empty() || (row->supported && !(this->*row->supported)())))
            continue;
        text += htmlSectionHead(row->kind);
        for (MVCModel *object : objects) {
            // The link target comes from pmhtml::pageFile for this html context; the escaped
            // object name is the link text, and classFrame is the frameset's right frame.
            text += QStringLiteral("       <A HREF=\"") + pmhtml::link(pmhtml::pageFile(html, object))
                    + QStringLiteral("\" title=\"class in &lt;Unnamed&gt;\" target=\"classFrame\">")
                    + pmhtml::escape(object->getName()) + QStringLiteral("</A><BR>\n");
        }
        text += QLatin1String(htmlSectionClose);
    }
    text += QStringLiteral("</BODY>\n</html>");
    if (print)
        return text;
    PMHtmlSink *sink = PMHtmlSink::of(html);
    PMHtmlFolderSink plain(html ? html->getFolder() : QString());
    if (!sink)
        sink = &plain;
    // A failed write returns an empty string instead of the text.
    return sink->writeText(QStringLiteral("allobjects-frame.html"), text) ? text : QString();
}

// Runs getExportDescription on every object of one kind, in getModels order, and collects the
// returned pages only when keep is set.
QStringList PMModel::getExportKindDetails(pmkinds::Kind kind, MVCExportHTML *html, bool print, bool keep)
{
    QStringList pages;
    PMHtmlSink *sink = PMHtmlSink::of(html);
    for (MVCModel *object : getModels(QString(), QString(), QLatin1String(pmkinds::row(kind).className), -1)) {
        // Only a PMHtmlSink can report a failure; with any other html, every object is still run.
        if (sink && sink->failed())
            break;
        const QString page = object->getExportDescription(html, print);
        if (keep)
            pages.append(page);
    }
    return pages;
}

QStringList PMModel::getExportTablesDetails(MVCExportHTML *html, bool print)
{
    // Each of these wrappers passes its kind and leaves keep at its declared default.
    return getExportKindDetails(pmkinds::Kind::Table, html, print);
}
QStringList PMModel::getExportViewsDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::View, html, print);
}
QStringList PMModel::getExportFunctionsDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::Function, html, print);
}
QStringList PMModel::getExportProceduresDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::Procedure, html, print);
}
QStringList PMModel::getExportSequencesDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::Sequence, html, print);
}
QStringList PMModel::getExportTriggersDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::Trigger, html, print);
}
QStringList PMModel::getExportDomainsDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::Domain, html, print);
}
QStringList PMModel::getExportInheritancesDetails(MVCExportHTML *html, bool print)
{
    return getExportKindDetails(pmkinds::Kind::TableDerived, html, print);
}
