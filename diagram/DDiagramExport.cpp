// The diagram's entry in the HTML export: the framework's description and a
// link to a PNG picture of the whole page grid, written into the export's
// folder.

#include "DDiagram.h"

#include "DDiagramEditorCanvas.h"
#include "DFPrompts.h"
#include "MVCExportHTML.h"

#include <QDir>
#include <QSaveFile>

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
    if (!picture.isNull() && !picture.save(file, "PNG"))
        MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), tr("Export..."), tr("Failed to write") + file);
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
    QSaveFile out(file);
    const QByteArray bytes = page.toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), tr("Export..."), tr("Failed to write") + file);
        return false;
    }
    return true;
}
