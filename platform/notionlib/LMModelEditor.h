#pragma once
// LMModelEditor: the editor window of a logical model: the diagram editor
// with draw modes for entities, associative entities, relationships and
// inheritance links, and selecting and hiding by object kind.
#include "DDiagramEditor.h"

class LMModel;

class LMModelEditor : public DDiagramEditor
{
    Q_OBJECT

public:
    LMModelEditor(LMModel *model, QWidget *parent, const char *name = nullptr);
    ~LMModelEditor() override;

    virtual LMModel *getLMModel();

public slots:
    virtual void slotSetDrawModeEntity();
    virtual void slotSetDrawModeAssociation();
    virtual void slotSetDrawModeRelationship();
    virtual void slotSetDrawModeInheritanceLink();
    virtual void slotSelectEntities();
    virtual void slotSelectAssociations();
    virtual void slotSelectRelationships();
    virtual void slotSelectInheritanceLinks();
    virtual void slotHideEntities(bool hide);
    virtual void slotHideAssociations(bool hide);
    virtual void slotHideRelationships(bool hide);
    virtual void slotHideInheritanceLinks(bool hide);
    // The model's dialog (name, author, description, background).
    virtual void slotProperties();

private:
    void setDrawMode(int mode);
    LMModel *model = nullptr;
};
