#include "MVCGraphicsScene.h"

#include "MVCModel.h"

#include <QGraphicsItem>

MVCGraphicsScene::MVCGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

MVCGraphicsScene::~MVCGraphicsScene()
{
    releaseDocumentItems();
}

MVCModel *MVCGraphicsScene::documentObject(QGraphicsItem *item)
{
    // A shape derives from MVCModel and a QGraphicsItem class.
    return item ? dynamic_cast<MVCModel *>(item) : nullptr;
}

void MVCGraphicsScene::releaseDocumentItems()
{
    // Outermost document objects first: removing one takes its children.
    const QList<QGraphicsItem *> all = items();
    QList<QGraphicsItem *> outer;
    for (QGraphicsItem *item : all) {
        if (!documentObject(item))
            continue;
        bool nested = false;
        for (QGraphicsItem *up = item->parentItem(); up && !nested; up = up->parentItem())
            nested = documentObject(up) != nullptr;
        if (!nested)
            outer.append(item);
    }
    for (QGraphicsItem *item : outer) {
        // Out from under an item the scene owns, so deleting that item
        // cannot take the shape with it.
        if (item->parentItem())
            item->setParentItem(nullptr);
        removeItem(item);
    }
}
