#pragma once
// The private record of the editor canvas (see DDiagramEditorCanvas.h).

#include <QPixmap>
#include <QPointer>
#include <QRectF>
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
    // While a picture is painted in bands: the diagram area of the band,
    // so that output painting skips the shapes far from it.
    QRectF outputArea;
    // The undo step of the move or handle drag under way (owned until
    // pushed or dropped).
    CmdChangeObjects *pendingChange = nullptr;
};
