#pragma once
// PMModelEditor: the editor window of a physical model. The diagram editor
// with the model's commands added: draw modes for tables, views,
// references, derived tables and inheritance links, the commands that make
// the model's other objects, and selecting and hiding by object kind. It
// relays the model's reverse-engineering and script-generation messages.

#include "DDiagramEditor.h"

class MVCModel;
class PMModel;

namespace pmkinds {
enum class Kind;
}

class Q_DECL_EXPORT PMModelEditor : public DDiagramEditor
{
    Q_OBJECT

public:
    PMModelEditor(PMModel *model, QWidget *parent, const char *name = nullptr);
    ~PMModelEditor() override;

    virtual PMModel *getPMModel();

public slots:
    virtual void slotSetDrawModeTable();
    virtual void slotSetDrawModeView();
    virtual void slotSetDrawModeReference();
    virtual void slotSetDrawModeTableDerived();
    virtual void slotSetDrawModeInherit();
    // Opens a window with the model's dependency tree (freed when closed).
    virtual void slotShowDependencies();
    virtual void slotProperties();
    // The model's printed report (its summary, object list and pages) in
    // place of the diagram's; the HTML export is the model's through the
    // diagram editor's slotExportHTML.
    void slotPrintReport() override;
    // Each makes an object of its kind and opens its property dialog; the
    // object is deleted again when the dialog is not accepted. Nothing
    // happens where the model's database lacks the kind.
    virtual void slotNewSequence();
    virtual void slotNewProcedure();
    virtual void slotNewTrigger();
    virtual void slotNewFunction();
    virtual void slotNewRule();
    virtual void slotNewDomain();
    virtual void slotSelectTables();
    virtual void slotSelectViews();
    virtual void slotSelectReferences();
    virtual void slotSelectTablesDerived();
    virtual void slotSelectInherits();
    virtual void slotHideTables(bool hide);
    virtual void slotHideViews(bool hide);
    virtual void slotHideReferences(bool hide);
    virtual void slotHideTablesDerived(bool hide);
    virtual void slotHideInherits(bool hide);

signals:
    void signalMessageReverse(const QString &category, const QString &text);
    void signalOutputReverseClear();
    void signalOutputReverseShow();
    void signalMessageGeneration(const QString &category, const QString &text);
    void signalOutputGenerationClear();
    void signalOutputGenerationShow();

private:
    void setDrawMode(int mode);
    // Makes an object of the kind and keeps it only when its property
    // dialog is accepted; one undo step.
    void newObject(pmkinds::Kind kind);

    PMModel *model = nullptr;
};
