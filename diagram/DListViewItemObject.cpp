/*
 * Builds a shape's browser item, labelled with the model's name and icon; a single click asks the
 * diagram's editor link to show the shape, and a double click opens the model's properties.
 */
#include "DListViewItemObject.h"

#include "DDiagram.h"
#include "DEditorLink.h"
#include "DObject.h"

DListViewItemObject::DListViewItemObject(MVCModel *model, MVCControllerListViewItem *parent)
    : MVCControllerListViewItem(model, parent)
{
    if (model) {
        setText(0, model->getName());
        setIcon(0, sharedIcon(model->getIcon()));
    }
}

DListViewItemObject::~DListViewItemObject() = default;

MVCModel *DListViewItemObject::getObject() { return getModel(); }

void DListViewItemObject::doHandleSingleClicked()
{
    // Without a shape, a diagram or an editor link, the click does nothing.
    DObject *shape = qobject_cast<DObject *>(getModel());
    DDiagram *diagram = shape ? shape->getDiagram() : nullptr;
    if (diagram && diagram->getEditorLink())
        diagram->getEditorLink()->gotoObject(shape, true);
}

void DListViewItemObject::doHandleDoubleClicked()
{
    if (MVCModel *model = getModel())
        model->slotProperties(nullptr);
}
