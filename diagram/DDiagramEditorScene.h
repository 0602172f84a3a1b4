#pragma once
// DDiagramEditorScene: the scene of a diagram editor, whose items are the
// diagram's shapes. The diagram owns them, never the scene.

#include "MVCGraphicsScene.h"

class DDiagramEditorScene : public MVCGraphicsScene
{
    Q_OBJECT

public:
    explicit DDiagramEditorScene(QObject *parent) : MVCGraphicsScene(parent) {}
};
