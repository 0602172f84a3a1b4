/*
 * Forwards the editor's slots to its logical model. Each draw-mode slot sets one of LMModel's draw
 * modes. Each select or hide slot passes one logical class name to the model's selection or hiding
 * by class name. The properties slot opens the model's own dialog. Every slot does nothing while
 * the editor holds no model.
 */
#include "LMModelEditor.h"

#include "LMModel.h"

LMModelEditor::LMModelEditor(LMModel *model, QWidget *parent, const char *name)
    : DDiagramEditor(model, parent, name, {}), model(model)
{
}

LMModelEditor::~LMModelEditor() = default;

LMModel *LMModelEditor::getLMModel() { return model; }

void LMModelEditor::setDrawMode(int mode)
{
    if (model)
        model->setDrawMode(mode);
}

// The numbers come from LMModel::enumDrawModes, so for example slotSetDrawModeAssociation passes
// 23 (DrawAssociation) to the model.
void LMModelEditor::slotSetDrawModeEntity() { setDrawMode(LMModel::DrawEntity); }
void LMModelEditor::slotSetDrawModeAssociation() { setDrawMode(LMModel::DrawAssociation); }
void LMModelEditor::slotSetDrawModeRelationship() { setDrawMode(LMModel::DrawRelationship); }
void LMModelEditor::slotSetDrawModeInheritanceLink() { setDrawMode(LMModel::DrawInheritanceLink); }

// Normal entities only: an associative entity is an entity class of its own.
void LMModelEditor::slotSelectEntities()
{
    if (model)
        model->doSelectByClassName(QStringLiteral("LMEntityNormal"));
}
void LMModelEditor::slotSelectAssociations()
{
    if (model)
        model->doSelectByClassName(QStringLiteral("LMEntityAssociative"));
}
void LMModelEditor::slotSelectRelationships()
{
    if (model)
        model->doSelectByClassName(QStringLiteral("LMRelationship"));
}
void LMModelEditor::slotSelectInheritanceLinks()
{
    if (model)
        model->doSelectByClassName(QStringLiteral("LMInheritanceLink"));
}
void LMModelEditor::slotHideEntities(bool hide)
{
    if (model)
        model->doHideByClassName(QStringLiteral("LMEntityNormal"), hide);
}
void LMModelEditor::slotHideAssociations(bool hide)
{
    if (model)
        model->doHideByClassName(QStringLiteral("LMEntityAssociative"), hide);
}
void LMModelEditor::slotHideRelationships(bool hide)
{
    if (model)
        model->doHideByClassName(QStringLiteral("LMRelationship"), hide);
}
void LMModelEditor::slotHideInheritanceLinks(bool hide)
{
    if (model)
        model->doHideByClassName(QStringLiteral("LMInheritanceLink"), hide);
}

void LMModelEditor::slotProperties()
{
    // Null is passed as the argument, and the slot is a no-op while no model is held.
    if (model)
        model->slotProperties(nullptr);
}
