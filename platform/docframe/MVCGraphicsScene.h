#pragma once
// MVCGraphicsScene: the scene of a diagram editor. Shapes are document
// objects (MVCModel children of their diagram) that also sit in the scene;
// the document owns them, never the scene. Destroying the scene (closing an
// editor) first takes every document object out of it, so ~QGraphicsScene
// deletes only the items it owns itself (handles, rubber bands).

#include <QGraphicsScene>

class MVCModel;

class MVCGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit MVCGraphicsScene(QObject *parent = nullptr);
    ~MVCGraphicsScene() override;

    // Takes every item that is a document object out of the scene (with the
    // items below it); the scene keeps the others. Editors that give their
    // scene away or swap it call this first.
    void releaseDocumentItems();

    // The document object behind an item, or null for the scene's own items.
    static MVCModel *documentObject(QGraphicsItem *item);
};
