/*
 * Wires the physical-model editor to its model. The constructor forwards the model's six
 * reverse-engineering and generation signals as the editor's own, and every command slot checks
 * the model pointer before passing the call on to the model. Commands that make new objects go
 * through newObject, which wraps the factory call and the property dialog in one recorded undo
 * step. The select and hide slots are stamped out by a macro that looks up each kind's class name
 * in the kinds table. createEditor, a PMModel member kept here, ties the model's cancel to the
 * editor's destruction.
 */
#include "PMModelEditor.h"

#include "PMKinds.h"
#include "PMModel.h"

PMModelEditor::PMModelEditor(PMModel *model, QWidget *parent, const char *name)
    : DDiagramEditor(model, parent, name, {}), model(model)
{
    // A null model still gives a working editor widget; every slot below checks the pointer again
    // and then does nothing.
    if (!model)
        return;
    // These are signal-to-signal connections: the model's messages reach whoever listens to the
    // editor, with the same arguments and no relaying slot.
    connect(model, &PMModel::signalMessageReverse, this, &PMModelEditor::signalMessageReverse);
    connect(model, &PMModel::signalOutputReverseClear, this, &PMModelEditor::signalOutputReverseClear);
    connect(model, &PMModel::signalOutputReverseShow, this, &PMModelEditor::signalOutputReverseShow);
    connect(model, &PMModel::signalMessageGeneration, this, &PMModelEditor::signalMessageGeneration);
    connect(model, &PMModel::signalOutputGenerationClear, this, &PMModelEditor::signalOutputGenerationClear);
    connect(model, &PMModel::signalOutputGenerationShow, this, &PMModelEditor::signalOutputGenerationShow);
}

PMModelEditor::~PMModelEditor() = default;

PMModel *PMModelEditor::getPMModel() { return model; }

// This is the one path for all five draw-mode slots; the modes are PMModel's enumerators passed as
// int.
void PMModelEditor::setDrawMode(int mode)
{
    if (model)
        model->setDrawMode(mode);
}

void PMModelEditor::slotSetDrawModeTable() { setDrawMode(PMModel::DrawTable); }
void PMModelEditor::slotSetDrawModeView() { setDrawMode(PMModel::DrawView); }
void PMModelEditor::slotSetDrawModeReference() { setDrawMode(PMModel::DrawReference); }
void PMModelEditor::slotSetDrawModeTableDerived() { setDrawMode(PMModel::DrawTableDerived); }
void PMModelEditor::slotSetDrawModeInherit() { setDrawMode(PMModel::DrawInherit); }

void PMModelEditor::slotProperties()
{
    if (model)
        model->slotProperties(nullptr);
}

void PMModelEditor::slotShowDependencies()
{
    if (model)
        model->doShowDependencies(true);
}

void PMModelEditor::slotPrintReport()
{
    if (model)
        model->doPrintReport();
}

void PMModelEditor::newObject(pmkinds::Kind kind)
{
    if (!model)
        return;
    // Making the object and its dialog are one undo step; a cancelled
    // dialog leaves nothing to undo.
    const QString what = QStringLiteral("new ") + QString::fromLatin1(pmkinds::row(kind).suffix).toLower();
    // The step's label is "new " plus the kind's suffix in lower case, so a suffix "Domain" would
    // give "new domain". The lambda returns false both when the kind cannot be made and when the
    // dialog is not accepted, and true only after the model is marked modified.
    DDiagram::recordStep(model, what, [this, kind] {
        MVCModel *object = pmkinds::make(model, kind);
        // A null object means the factory made nothing, which the header says happens where the
        // model's database lacks the kind.
        if (!object)
            return false;
        // The factory has filed the object under its folder already.
        if (!object->slotProperties(nullptr)) {
            // The made object is deleted before returning false, so setModified is reached only on
            // acceptance.
            delete object;
            return false;
        }
        model->setModified(true);
        return true;
    });
}

void PMModelEditor::slotNewSequence() { newObject(pmkinds::Kind::Sequence); }
void PMModelEditor::slotNewProcedure() { newObject(pmkinds::Kind::Procedure); }
void PMModelEditor::slotNewTrigger() { newObject(pmkinds::Kind::Trigger); }
void PMModelEditor::slotNewFunction() { newObject(pmkinds::Kind::Function); }
void PMModelEditor::slotNewRule() { newObject(pmkinds::Kind::Rule); }
void PMModelEditor::slotNewDomain() { newObject(pmkinds::Kind::Domain); }

// Each use defines one select slot and one hide slot for a kind. Both pass the kind's className
// from the kinds table to the model's ByInherits calls.
#define PM_SELECT_HIDE(Kind, kind)                                                                                     \
    void PMModelEditor::slotSelect##Kind()                                                                             \
    {                                                                                                                  \
        if (model)                                                                                                     \
            model->doSelectByInherits(QLatin1String(pmkinds::row(kind).className));                                    \
    }                                                                                                                  \
    void PMModelEditor::slotHide##Kind(bool hide)                                                                      \
    {                                                                                                                  \
        if (model)                                                                                                     \
            model->doHideByInherits(QLatin1String(pmkinds::row(kind).className), hide);                                \
    }

// Five uses give the ten slots slotSelectTables to slotHideInherits declared in the header.
PM_SELECT_HIDE(Tables, pmkinds::Kind::Table)
PM_SELECT_HIDE(Views, pmkinds::Kind::View)
PM_SELECT_HIDE(References, pmkinds::Kind::Reference)
PM_SELECT_HIDE(TablesDerived, pmkinds::Kind::TableDerived)
PM_SELECT_HIDE(Inherits, pmkinds::Kind::Inherit)

#undef PM_SELECT_HIDE

DDiagramEditor *PMModel::createEditor(QWidget *parent)
{
    // The connection below uses the model as its context object, so if the model is destroyed
    // first Qt drops it and cancel is never called on a freed model.
    auto *editor = new PMModelEditor(this, parent, nullptr);
    // Closing the editor stops a run first (its progress dialogs go with it).
    connect(editor, &QObject::destroyed, this, [this] { cancel(); });
    return editor;
}
