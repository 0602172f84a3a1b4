/*
 * Runs the window's model commands against the model behind the current editor, falling back to
 * the workspace when the current editor holds none. Validation and find clear their output page,
 * show the output dock and let the chosen model fill that page. Go-to requests from that page are
 * resolved against the workspace before the model is asked to navigate. Alignment, the create
 * script, reverse engineering and import act only on the current editor's document, and the last
 * three only when it is a physical model (class "PMModel").
 */
#include "Schemawright.h"
#include "ClassNames.h"

#include "DDiagram.h"
#include "Logger.h"
#include "MVCEditor.h"
#include "MVCModel.h"
#include "PLWListBoxOutput.h"
#include "PMModel.h"
#include "SQLFile.h"
#include "WQFind.h"
#include "WQOutput.h"
#include "WQProject.h"
#include "WQWorkspace.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QMetaMethod>
#include <QTabWidget>

#include <list>

// Model commands of the window: validate, find, text alignment, the create
// script, reverse engineering, import, and the go-to requests of the output.


namespace {

// Model behind an editor: null when the widget is null or is not an MVCEditor, since qobject_cast
// yields null in both cases.
MVCModel *documentOf(QWidget *editor)
{
    auto *mvc = qobject_cast<MVCEditor *>(editor);
    return mvc ? mvc->getMVCModel() : nullptr;
}

// The physical model whose editor is current, or null.
PMModel *currentPhysicalModel(QWidget *editor)
{
    MVCModel *model = documentOf(editor);
    // inherits() checks class names through the meta-object, so subclasses of PMModel pass too.
    return model && model->inherits("PMModel") ? static_cast<PMModel *>(model) : nullptr;
}

} // namespace

void Schemawright::slotValidate()
{
    if (!outputDock->isVisible())
        outputDock->show();
    MVCModel *document = documentOf(currentEditor);
    // The page is cleared before the run, so the count read afterwards covers only this run's
    // findings.
    output->pageValidation->slotClear();
    // With no model behind the current editor (no editor, or a non-MVC one), the whole workspace
    // is validated.
    if (document)
        document->slotValidate();
    else
        workspace->slotValidate();
    // The page ends with how the run went, findings or none.
    MVCModel *validated = document ? document : static_cast<MVCModel *>(workspace);
    QString name = validated ? validated->getName() : QString();
    if (name.isEmpty())
        name = tr("Untitled");
    // Example: three findings give "Validation of Orders: 3 finding(s).", zero gives the
    // no-findings line; the count is read before the summary is appended, so the summary does not
    // count itself.
    const int findings = output->pageValidation->getCount();
    // An empty object path makes the summary lead nowhere: goTo below returns at once on an empty
    // path.
    output->pageValidation->slotAppend(PLWObjectPathList(), QStringLiteral("INFORMATION"),
                                       findings == 0 ? tr("Validation of %1: no findings.").arg(name)
                                                     : tr("Validation of %1: %2 finding(s).").arg(name).arg(findings));
    output->slotShowPageValidation();
}

// Searches for text given without the dialog, in the current document or else the whole workspace;
// the find page is cleared and brought to front first.
void Schemawright::slotFind(const QString &text)
{
    if (!outputDock->isVisible())
        outputDock->show();
    output->pageFind->slotClear();
    output->tabWidget->setCurrentIndex(output->tabWidget->indexOf(output->pageFind));
    // The same value type that the dialog-driven overload below passes, so both searches fill the
    // page alike.
    const auto byName = PLWObjectPathItem::enumValueTypes(2);
    if (MVCModel *document = documentOf(currentEditor))
        document->doFind(byName, text);
    else
        workspace->doFind(byName, text);
}

// The scope list is refilled on each call, so the combo box, being empty before addItems, always
// opens on "Workspace" and forgets the previous choice.
void Schemawright::slotFind()
{
    QComboBox *scope = findDialog->getExtension()->comboScope;
    scope->clear();
    scope->addItems({QStringLiteral("Workspace"), QStringLiteral("Project"), QStringLiteral("Editor")});
    const bool accepted = findDialog->exec() == QDialog::Accepted;
    // A cancelled dialog or empty text returns before any output is touched.
    findDialog->hide();
    const QString text = findDialog->getFindText();
    if (!accepted || text.isEmpty())
        return;
    // The scope chooses where the search starts: the workspace, the project
    // of the current document (else the workspace), or the current document.
    MVCModel *document = documentOf(currentEditor);
    MVCModel *start = workspace;
    // Example: scope "Project" with a document that has no WQProject parent keeps the workspace;
    // "Editor" with no document also keeps the workspace.
    if (scope->currentText() == QLatin1String("Editor") && document)
        start = document;
    else if (scope->currentText() == QLatin1String("Project") && document && document->getParent("WQProject"))
        start = document->getParent("WQProject");
    if (!outputDock->isVisible())
        outputDock->show();
    output->pageFind->slotClear();
    output->tabWidget->setCurrentIndex(output->tabWidget->indexOf(output->pageFind));
    start->doFind(PLWObjectPathItem::enumValueTypes(2), text);
}

namespace {

// Which navigation goTo asks the model for: the object itself or its view.
enum class GoTo { Object, View };

} // namespace

// Shared body of both go-to slots: the path's first item must point at a live model that is the
// workspace itself or is found in it, and that model then navigates along the rest of the path.
static void goTo(WQWorkspace *workspace, qzwidgets::Logger *logger, const PLWObjectPathList &path, GoTo kind)
{
    if (path.isEmpty())
        return;
    const PLWObjectPathItem &first = path.first();
    // Only an object-pointer first item can be resolved; anything else is logged and dropped.
    if (first.getValueType() != PLWObjectPathItem::enumValueTypes(1)) {
        logger->warning("[%s][%d] First item in object-path not an object pointer", __FILE__, __LINE__);
        return;
    }
    // The item holds its object weakly: one deleted since the message was
    // listed reads as null here.
    QObject *object = first.getObject();
    if (!object) {
        logger->warning("[%s][%d] First item in object-path should not be a null", __FILE__, __LINE__);
        return;
    }
    MVCModel *model = qobject_cast<MVCModel *>(object);
    // A model no longer registered in the workspace makes the request a no-op.
    const bool inWorkspace =
        model && (model == workspace
                  || workspace->getModel(model, QString(), first.getClassName(), QString(), true) != nullptr);
    if (!inWorkspace) {
        // Only object requests log a miss; view requests fail silently.
        if (kind == GoTo::Object)
            logger->warning("[%s][%d] Could not find %s", __FILE__, __LINE__, qPrintable(first.getClassName()));
        return;
    }
    // Navigation resumes at index 1, the item after the one that located the model.
    if (kind == GoTo::Object)
        model->slotGoTo(path, 1);
    else
        model->slotGoToView(path, 1);
}

void Schemawright::slotGoTo(PLWObjectPathList path)
{
    goTo(workspace, logger, path, GoTo::Object);
}

void Schemawright::slotGoToView(PLWObjectPathList path)
{
    goTo(workspace, logger, path, GoTo::View);
}

void Schemawright::slotAlign()
{
    if (!currentEditor)
        return;
    // Right and Bottom are the fallbacks: with HCenter the only checked flag, align becomes
    // AlignHCenter | AlignBottom.
    int align = actionAlignLeft->isChecked() ? Qt::AlignLeft : actionAlignHCenter->isChecked() ? Qt::AlignHCenter : Qt::AlignRight;
    align |= actionAlignTop->isChecked() ? Qt::AlignTop : actionAlignVCenter->isChecked() ? Qt::AlignVCenter : Qt::AlignBottom;
    MVCModel *document = documentOf(currentEditor);
    if (currentEditor->inherits("DDiagramEditor")) {
        // The diagram editor hands the alignment to its diagram.
        if (auto *diagram = qobject_cast<DDiagram *>(document))
            diagram->setAlignSelected(align);
        // Returns even when the model is not a DDiagram, so a diagram editor never reaches
        // setAlign.
        return;
    }
    if (document)
        document->setAlign(align);
}

// Create script: the current physical model's SQL goes into a new SQL file owned by the model's
// workspace or project parent, opened in an editor.
void Schemawright::slotDatabaseCreate()
{
    PMModel *model = currentPhysicalModel(currentEditor);
    if (!model) {
        logger->warning("[%s][%d] No active model", __FILE__, __LINE__);
        return;
    }
    // The model is asked by signature first, since invokeMethod below reaches getSQL only through
    // the meta-object.
    if (!classnames::offers(model, "getSQL()")) {
        slotMessageGeneral(QStringLiteral("WARNING"), tr("This model cannot generate a create script yet."));
        return;
    }
    QString script;
    QMetaObject::invokeMethod(model, "getSQL", Qt::DirectConnection, Q_RETURN_ARG(QString, script));
    // An empty script opens no file.
    if (script.isEmpty())
        return;
    SQLFile *file = nullptr;
    QObject *container = model->parent();
    const char *containerClass = container ? container->metaObject()->className() : "";
    // Exact class-name match: a parent of any other class, subclasses included, gets no file and
    // the message box below.
    if (qstrcmp(containerClass, "WQWorkspace") == 0)
        file = qobject_cast<SQLFile *>(static_cast<WQWorkspace *>(container)->createSQLFile(QString()));
    else if (qstrcmp(containerClass, "WQProject") == 0)
        file = qobject_cast<SQLFile *>(static_cast<WQProject *>(container)->slotOpenSQLFile(QString()));
    if (!file) {
        MVCModel::doMessageBox(this, QStringLiteral("WARNING"), QStringLiteral("Schemawright"),
                               tr("Could not create a SQLFile object to put the SQL into because\n"
                                  "the models parent is not known."));
        return;
    }
    file->slotOpenEditor();
    file->setHighlight(model->getSqlDialect());
    file->setSQL(script);
    // Marked modified so that the new script counts as unsaved.
    file->setModified(true);
}

void Schemawright::slotDatabaseReverse()
{
    PMModel *model = currentPhysicalModel(currentEditor);
    if (!model) {
        logger->warning("[%s][%d] No active model", __FILE__, __LINE__);
        return;
    }
    // Reverse engineering and import both require a model that reads a catalogue.
    if (!model->getReadsCatalogue()) {
        slotMessageGeneral(QStringLiteral("WARNING"), tr("This model cannot reverse-engineer a database."));
        return;
    }
    model->slotReverseEngineer();
}

void Schemawright::slotImport()
{
    const MVCModelList projects = workspace->getModels(QString(), QString(), QStringLiteral("WQProject"), -1);
    PMModel *model = currentPhysicalModel(currentEditor);
    if (!model) {
        logger->warning("[%s][%d] No active model", __FILE__, __LINE__);
        return;
    }
    // Import needs at least one project; the projects found are handed to the model, converted to
    // ModelList.
    if (projects.empty()) {
        slotMessageGeneral(QStringLiteral("ERROR"), tr("To import data you need at least one project active!"));
        return;
    }
    // The import page is cleared and raised before the catalogue check, so a model that cannot
    // import still leaves it empty and in front.
    output->pageImport->slotClear();
    output->tabWidget->setCurrentIndex(output->tabWidget->indexOf(output->pageImport));
    if (!model->getReadsCatalogue()) {
        slotMessageGeneral(QStringLiteral("WARNING"), tr("This model cannot import table data."));
        return;
    }
    model->slotImport(ModelList(projects.begin(), projects.end()));
}
