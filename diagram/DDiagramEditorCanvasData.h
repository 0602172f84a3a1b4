#pragma once
// The private record of the editor canvas (see DDiagramEditorCanvas.h).

#include <QPixmap>
#include <QPointer>
#include <QString>

class CmdChangeObjects;
class DDiagramEditorCanvas;
class DObject;
class QScrollBar;

class DDiagramEditorCanvasData
{
public:
    explicit DDiagramEditorCanvasData(DDiagramEditorCanvas *canvas);

    // The grid cell picture: granularity square, white, with a grey dotted
    // frame, so that tiling it draws a dotted grid.
    void doCreateGridPixmap();
    // Scroll-bar ranges from the zoomed page grid; a non-zero dx (dy)
    // becomes the horizontal (vertical) value.
    void updateScrollBars(int dx, int dy);

    DDiagramEditorCanvas *canvas = nullptr;
    QPointer<QScrollBar> hScrollBar;
    QPointer<QScrollBar> vScrollBar;
    QPixmap gridPixmap;
    int granularity = 50;
    bool movingShapes = false;
    bool draggingHandle = false;
    // The shape the last press drew, until the release.
    QPointer<DObject> drawnByPress;
    // The diagram's modified flag before that press.
    bool modifiedBeforeDraw = false;
    QString lastSvgFile;
    // The undo step of the move or handle drag under way (owned until
    // pushed or dropped).
    CmdChangeObjects *pendingChange = nullptr;
};
