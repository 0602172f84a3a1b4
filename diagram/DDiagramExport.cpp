// The diagram's entry in the HTML export: the framework's description and a
// link to a PNG picture of the whole page grid, written into the export's
// folder. Each file is written whole or not at all, never through a link,
// and a failure is told with the system's reason.

#include "DDiagram.h"

#include "DDiagramEditorCanvas.h"
#include "DFPrompts.h"
#include "MVCExportHTML.h"
#include "SafeWrite.h"

#include <QBuffer>
#include <QDir>

QString DDiagram::getExportDescription(MVCExportHTML *html)
{
    QString description = MVCModel::getExportDescription(html, false);
    DDiagramEditorCanvas *canvas = getEditorContainer();
    if (!html || !canvas)
        return description;
    const QString token = QString::asprintf("%p", static_cast<void *>(this));
    if (canvas->getPageColumns() * canvas->getPageRows() > 10) {
        const int answer = docframe::Prompts::instance()->choice(
            nullptr, QStringLiteral("Schemawright"),
            tr("This appears to be a rather large diagram. Large\ndiagrams can take several minutes to export as an\n"
               "image and during this time your computer will slow\ndown considerably and this application may appear to\n"
               "freeze. I am about to generate the image.\n\nShould I...\n\n"),
            {tr("Generate diagram image"), tr("Skip diagram image")});
        if (answer != 0)
            return description;
    }
    const QString file = html->getFolder() + QLatin1Char('/') + token + QStringLiteral(".png");
    const QPixmap picture = canvas->doCreatePixmap();
    // A picture that could not be painted has had its message already.
    if (!picture.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QString why;
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
            why = file + QStringLiteral(": the picture could not be encoded");
        else
            SafeWrite::write(file, bytes, &why, html->getFolder());
        if (!why.isEmpty())
            MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), tr("Export..."), tr("Failed to write ") + why);
    }
    description += QStringLiteral("<BR><A HREF=\"");
    description += token;
    description += QStringLiteral(".png\" TARGET=\"__top\">Diagram</A>\n");
    return description;
}

bool DDiagram::slotExportHTML()
{
    const QString folder = docframe::Prompts::instance()->fileName(nullptr, docframe::Prompts::Folder,
                                                                   tr("Export to HTML"), QString(), QString());
    if (folder.isEmpty())
        return false;
    MVCExportHTML html(folder);
    const QString page = QStringLiteral("<HTML>\n<HEAD><TITLE>%1</TITLE></HEAD>\n<BODY>\n%2</BODY>\n</HTML>\n")
                             .arg(getName().toHtmlEscaped(), getExportDescription(&html));
    const QString file = QDir(folder).filePath(QStringLiteral("index.html"));
    QString why;
    if (!SafeWrite::write(file, page.toUtf8(), &why, folder)) {
        MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), tr("Export..."), tr("Failed to write ") + why);
        return false;
    }
    return true;
}
