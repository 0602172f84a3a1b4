// The model's printed report: the summary, the object list and one page
// per object, the very pages of the HTML export built in print mode and
// rendered into a PMReport on the editor's printer; and the report's
// line-by-line parts.

#include "PMModel.h"

#include "PMHtmlSink.h"
#include "PMKinds.h"
#include "PMReport.h"
#include "PMTableBase.h"

#include "DDiagramEditorCanvas.h"
#include "DHandle.h"
#include "DObject.h"

namespace {

// The pictures the sink gathered while the page was built are given to the report under their keys
// before the HTML is printed, so that the page's image references resolve.
void reportPrintPage(PMReport &report, PMHtmlPrintSink &sink, const QString &page)
{
    const QHash<QString, QImage> images = sink.takeImages();
    for (auto i = images.constBegin(); i != images.constEnd(); ++i)
        report.setImage(i.key(), i.value());
    report.printHTML(page, true, true);
    // A page's pictures are not needed by the next one.
    report.clearImages();
}

// Prints a blank line, the text in bold and another blank line, then brings back the previous font
// so that the lines after the heading print plain.
void reportHeading(PMReport *report, const QString &text)
{
    const QFont plain = report->getFont();
    QFont bold = plain;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(text, true, false);
    report->PrintLine(QString(), true, false);
    report->setFont(plain);
}

// An object without a name is printed as "unknown".
QString reportName(const MVCModel *object)
{
    return object->getName().isEmpty() ? QStringLiteral("unknown") : object->getName();
}

} // namespace

// Needs the model's editor canvas for its printer and margins; if the print setup is cancelled, it
// returns without a message.
void PMModel::doPrintReport()
{
    DDiagramEditorCanvas *canvas = getEditorContainer();
    if (!canvas) {
        MVCModel::doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Schemawright"),
                               tr("The report is printed from the model's editor: open the model first."));
        return;
    }
    if (!canvas->PrintSetup())
        return;
    {
        PMReport report(canvas->getPrinter(), this);
        if (!report.Begin()) {
            MVCModel::doMessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("Schemawright"),
                                   tr("Could not begin printing."));
            return;
        }
        report.setMarginLeft(canvas->getMarginLeft());
        report.setMarginRight(canvas->getMarginRight());
        report.setMarginTop(canvas->getMarginTop());
        report.setMarginBottom(canvas->getMarginBottom());
        // The progress total is the number of models returned with empty filters; every printed
        // page then adds one step.
        emit signalInitializeProgress(int(getModels(QString(), QString(), QString(), -1).size()));
        PMHtmlPrintSink sink;
        // One sink serves every page, and reportPrintPage empties the report's images between
        // pages.
        reportPrintPage(report, sink, getExportModelDetails(&sink, true));
        emit signalUpdateProgress();
        reportPrintPage(report, sink, getExportObjectsList(&sink, true));
        emit signalUpdateProgress();
        // Page by page, so that only one page's pictures are held.
        for (const pmkinds::Row *row : pmkinds::inOrder(&pmkinds::Row::htmlPages)) {
            for (MVCModel *object : getModels(QString(), QString(), QLatin1String(row->className), -1)) {
                reportPrintPage(report, sink, object->getExportDescription(&sink, true));
                emit signalUpdateProgress();
            }
        }
        emit signalDoneProgress();
        report.End();
    }
    canvas->resetPrinter();
}

// Each label is followed by a blank line, its value and another blank line; the trimmed comment
// comes last.
void PMModel::doPrintModelDetails(PMReport *report)
{
    if (!report)
        return;
    reportHeading(report, QStringLiteral("MODEL"));
    for (const QString &line : {QStringLiteral("Name:"), QString(), getName(), QString(), QStringLiteral("Database Type:"),
                                QString(), getDatabaseType(), QString(), QStringLiteral("Database:"), QString(),
                                getDatabaseName(), QString(), QStringLiteral("Author:"), QString(), getAuthor(),
                                QString(), QStringLiteral("Comment:"), QString()})
        report->PrintLine(line, true, false);
    report->PrintLine(getComment().trimmed(), true, true);
}

void PMModel::doPrintTableList(PMReport *report)
{
    if (!report)
        return;
    reportHeading(report, QStringLiteral("TABLES"));
    // Lists the objects returned for class name "PMTableNormal", one name per line.
    for (MVCModel *object : getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
        report->PrintLine(reportName(object), true, false);
}

void PMModel::doPrintViewList(PMReport *report)
{
    if (!report)
        return;
    reportHeading(report, QStringLiteral("VIEWS"));
    // Lists the objects returned for class name "PMView", one name per line.
    for (MVCModel *object : getModels(QString(), QString(), QStringLiteral("PMView"), -1))
        report->PrintLine(reportName(object), true, false);
}

void PMModel::doPrintReferenceList(PMReport *report)
{
    if (!report)
        return;
    reportHeading(report, QStringLiteral("REFERENCES"));
    // A reference is listed once, by the box's point its begin is glued to.
    for (MVCModel *object : getModels(QString(), QString(), QStringLiteral("DHandle"), -1)) {
        auto *handle = qobject_cast<DHandle *>(object);
        if (!handle || handle->getHandleConnectType() != DHandle::GlueSink)
            continue;
        DHandle *partner = handle->getGluedTo();
        if (!partner || partner->getHandleType() != DHandle::Begin)
            continue;
        DObject *owner = partner->getParent();
        if (owner && owner->inherits("PMReference"))
            report->PrintLine(reportName(owner), true, false);
    }
}

void PMModel::doPrintTableDetails(PMReport *report)
{
    if (!report)
        return;
    reportHeading(report, QStringLiteral("TABLE DETAILS"));
    // Objects that do not cast to PMTableBase are skipped; each table prints its own section.
    for (MVCModel *object : getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1)) {
        if (auto *table = qobject_cast<PMTableBase *>(object))
            table->doPrint(report);
    }
}

void PMModel::doPrintViewDetails(PMReport *report)
{
    if (!report)
        return;
    reportHeading(report, QStringLiteral("VIEW DETAILS"));
    // Each view prints itself through DObject::doPrint.
    for (MVCModel *object : getModels(QString(), QString(), QStringLiteral("PMView"), -1)) {
        if (auto *shape = qobject_cast<DObject *>(object))
            shape->doPrint(report);
    }
}
