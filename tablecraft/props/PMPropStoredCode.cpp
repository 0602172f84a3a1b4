/*
 * Builds the property dialogs of stored code and sequences, and the model's grids that list them.
 * PMPropStored makes the tab frame in its constructor. Each subclass constructor then creates its
 * Definition and Options pages over getTabs() and passes them to build, which picks the tabs by
 * Frame and records it for slotApply. PMPropStoredOptions is an option grid with the object's rows
 * and, optionally, two create-script check boxes. PMPropStoredGrid lists objects by name and
 * creates new ones through a maker function.
 */
#include "PMPropStoredCode.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PLWSettings.h"
#include "PLWTextEdit.h"
#include "PLWTextEditorManager.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// --- Options ---

PMPropStoredOptions::PMPropStoredOptions(MVCModel *edited, QWidget *parent, const PMOptionRows &rows, bool createRows,
                                         const QString &widthsName)
    : PMPropOptionGrid(parent, int(rows.size()) + (createRows ? 2 : 0)), object(edited)
{
    // Option rows come first and the two create-script rows follow, which is why the grid is sized
    // to the rows plus 2 when createRows is set.
    options = addOptions(rows, object);
    if (createRows) {
        includeCreate = addCheck(QStringLiteral("Create SQL - Include Create"), object->getIsCreateSQLCreate(),
                                 QStringLiteral("Include CREATE statement when generating create script."));
        includeDrop = addCheck(QStringLiteral("Create SQL - Include Drop"), object->getIsCreateSQLDrop(),
                               QStringLiteral("Include DROP statement when generating create script."));
    }
    // An empty widthsName keeps the key taken from the page's own class name.
    if (!widthsName.isEmpty())
        setWidthsName(widthsName);
}

PMPropStoredOptions::~PMPropStoredOptions() = default;

QWidget *PMPropStoredOptions::editor(const char *attribute) const { return options->editor(attribute); }

void PMPropStoredOptions::slotApply()
{
    options->apply(object);
    // Both boxes are made together, so testing includeCreate covers includeDrop; without
    // createRows neither flag is written.
    if (includeCreate) {
        object->setCreateSQLCreate(includeCreate->isChecked());
        object->setCreateSQLDrop(includeDrop->isChecked());
    }
}

PMPropProcedureOptions::PMPropProcedureOptions(PMProcedure *procedure, QWidget *parent) : PMPropStoredOptions(procedure, parent) {}
PMPropFunctionOptions::PMPropFunctionOptions(PMFunction *function, QWidget *parent) : PMPropStoredOptions(function, parent) {}
PMPropTriggerOptions::PMPropTriggerOptions(PMTrigger *trigger, QWidget *parent) : PMPropStoredOptions(trigger, parent) {}
// Only sequences pass their rows explicitly, from getOptionRows; the caller decides on the create
// rows and the widths name.
PMPropSequenceOptions::PMPropSequenceOptions(PMSequence *sequence, QWidget *parent, bool createRows, const QString &widthsName)
    : PMPropStoredOptions(sequence, parent, sequence->getOptionRows(), createRows, widthsName)
{
}

// --- Definition ---

PMPropStoredDef::PMPropStoredDef(PMStoredCode *edited, QWidget *parent) : PLWPropWidget(parent), code(edited)
{
    // Same font defaults as the preview editor: the SQL file editor's stored family and size, else
    // the default QFont's.
    const QString prefix = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/");
    PLWSettings settings;
    QFont font;
    font.setFamily(settings.readEntry(prefix + QStringLiteral("FontFamily"), font.family()));
    font.setPointSize(settings.readNumEntry(prefix + QStringLiteral("FontPoints"), font.pointSize()));
    editor = PLWTextEditorManager::manager()->createEditor(this);
    editor->setFont(font);
    editor->setText(code->getDef());
    editor->setHighlight(code->getSqlDialect());
    editor->moveCursor(0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(editor);
}

// The editor is deleted here, before the QWidget base destroys the remaining children.
PMPropStoredDef::~PMPropStoredDef() { delete editor; }

void PMPropStoredDef::slotApply() { code->setDef(editor->text().trimmed()); }

PMPropProcedureDef::PMPropProcedureDef(PMProcedure *procedure, QWidget *parent) : PMPropStoredDef(procedure, parent) {}
PMPropFunctionDef::PMPropFunctionDef(PMFunction *function, QWidget *parent) : PMPropStoredDef(function, parent) {}
PMPropTriggerDef::PMPropTriggerDef(PMTrigger *trigger, QWidget *parent) : PMPropStoredDef(trigger, parent) {}

// --- the dialogs ---

PMPropStored::PMPropStored(PMStoredObject *edited, QWidget *parent) : PLWPropWidget(parent), object(edited)
{
    tabs = pmprop::dialogFrame(this, object->getIcon(), pmprop::titled(object->getKindWord(), object->getName()));
}

PMPropStored::~PMPropStored() = default;

// Called from each subclass constructor, after the base constructor has made tabs.
void PMPropStored::build(PMPropStoredDef *definitionPage, PMPropStoredOptions *optionsPage, Frame shape)
{
    frame = shape;
    general = new MVCPropName(object, tabs);
    definition = definitionPage;
    options = optionsPage;
    // Short has General, Options and Used By only.
    if (frame == Short) {
        usedBy = pmprop::usedByPage(object, tabs);
        pmprop::addTabs(tabs, {{general, "General"}, {options, "Options"}, {usedBy, "Used By"}});
        general->setFocus();
        return;
    }
    // Previewed adds a Preview with Create and Drop pages (the true argument), still without notes
    // or rules.
    if (frame == Previewed) {
        preview = new PMPropObjectPreview(object, tabs, true);
        usedBy = pmprop::usedByPage(object, tabs);
        pmprop::addTabs(tabs, {{general, "General"}, {preview, "Preview"}, {options, "Options"}, {usedBy, "Used By"}});
        general->setFocus();
        return;
    }
    // Any other frame builds the full set: Definition only when a page was given, then Preview,
    // Notes, and a Rules tab that addTo puts after Notes.
    preview = new PMPropObjectPreview(object, tabs, true);
    notes = pmprop::notesPage(tabs, object->getDescription(), object->getAnnotation());
    usedBy = pmprop::usedByPage(object, tabs);
    if (definition) {
        pmprop::addTabs(tabs, {{general, "General"},
                               {definition, "Definition"},
                               {preview, "Preview"},
                               {options, "Options"},
                               {notes, "Notes"},
                               {usedBy, "Used By"}});
    } else {
        pmprop::addTabs(tabs, {{general, "General"},
                               {preview, "Preview"},
                               {options, "Options"},
                               {notes, "Notes"},
                               {usedBy, "Used By"}});
    }
    rules = PMPropRulesUsed::addTo(tabs, object);
    general->setFocus();
}

void PMPropStored::slotApply()
{
    // The reduced frames apply General first, the preview only if one was built, then Options;
    // they have no notes or rules.
    if (frame != Full) {
        general->slotApply();
        if (preview)
            preview->slotApply();
        options->slotApply();
        pmprop::touched(object->getModel());
        return;
    }
    // The full frame applies General last. Its preview and rules always come from build's last
    // branch, so they are used without checks.
    if (definition)
        definition->slotApply();
    preview->slotApply();
    options->slotApply();
    pmprop::applyNotes(object, notes);
    rules->slotApply();
    general->slotApply();
    pmprop::touched(object->getModel());
}

PMPropProcedure::PMPropProcedure(PMProcedure *procedure, QWidget *parent) : PMPropStored(procedure, parent)
{
    // No frame is passed, so build's default applies.
    build(new PMPropProcedureDef(procedure, getTabs()), new PMPropProcedureOptions(procedure, getTabs()));
}

PMPropFunction::PMPropFunction(PMFunction *function, QWidget *parent) : PMPropStored(function, parent)
{
    build(new PMPropFunctionDef(function, getTabs()), new PMPropFunctionOptions(function, getTabs()));
}

PMPropTrigger::PMPropTrigger(PMTrigger *trigger, QWidget *parent) : PMPropStored(trigger, parent)
{
    build(new PMPropTriggerDef(trigger, getTabs()), new PMPropTriggerOptions(trigger, getTabs()));
}

PMPropSequence::PMPropSequence(PMSequence *sequence, QWidget *parent) : PMPropStored(sequence, parent)
{
    build(nullptr, new PMPropSequenceOptions(sequence, getTabs()));
}

PMPropSequence::PMPropSequence(PMSequence *sequence, QWidget *parent, Frame frame, const QString &widthsName)
    : PMPropStored(sequence, parent)
{
    // The create-script rows appear only in the Full frame.
    build(nullptr, new PMPropSequenceOptions(sequence, getTabs(), frame == Full, widthsName), frame);
}

QWidget *PMProcedure::getPropertiesWidget(QWidget *parent) { return new PMPropProcedure(this, parent); }
QWidget *PMFunction::getPropertiesWidget(QWidget *parent) { return new PMPropFunction(this, parent); }
QWidget *PMTrigger::getPropertiesWidget(QWidget *parent) { return new PMPropTrigger(this, parent); }
QWidget *PMSequence::getPropertiesWidget(QWidget *parent) { return new PMPropSequence(this, parent); }

// --- the model's grids ---

PMPropStoredGrid::PMPropStoredGrid(PMModel *owner, const char *className, MVCModel *(*maker)(PMModel *), QWidget *parent)
    : MVCPropTable(owner, QLatin1String(className), parent, false), model(owner), make(maker)
{
    // One column, Name, set in cell 1 by doRowSet and read back trimmed by doRowGet.
    setColumns({QStringLiteral("Name")});
    doTableSet();
    setNewEnabled(true);
}

PMPropStoredGrid::~PMPropStoredGrid() = default;

void PMPropStoredGrid::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    setCellText(row, 1, object->getName());
}

void PMPropStoredGrid::doRowGet(int row, MVCModel *object) { object->setName(getCellText(row, 1).trimmed()); }

void PMPropStoredGrid::slotNew()
{
    // make is the function given to the constructor; a null result ends New without touching the
    // model.
    MVCModel *object = make(model);
    if (!object)
        return;
    // The guard tells whether the object survived its properties dialog. Only then is its row
    // appended, while touched is called either way.
    QPointer<MVCModel> guard(object);
    object->slotProperties(this);
    if (guard)
        doRowAppend(object, true);
    pmprop::touched(model);
}

// Captureless lambdas convert to the plain function pointer the base takes; each asks the model
// for a new object of its kind.
PMPropProcedures::PMPropProcedures(PMModel *model, QWidget *parent)
    : PMPropStoredGrid(model, "PMProcedure", [](PMModel *m) -> MVCModel * { return m->getNewProcedure(); }, parent)
{
}

PMPropSequences::PMPropSequences(PMModel *model, QWidget *parent)
    : PMPropStoredGrid(model, "PMSequence", [](PMModel *m) -> MVCModel * { return m->getNewSequence(); }, parent)
{
}
