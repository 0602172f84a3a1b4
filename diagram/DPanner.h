#pragma once
// DPanner: a small overview of one diagram. It shows the diagram's pages and
// shapes scaled to the widget, frames in red what the editor's canvas shows,
// scrolls the canvas when the user clicks or drags, and names the shape under
// the hovering pointer through message(QString).
//
// The panner shows a diagram only while the diagram has an open editor: it
// paints from that editor's canvas and scrolls it. Closing the editor or the
// diagram (signalRemove) empties the panner.

#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class DDiagram;
class DDiagramEditorCanvas;
class QCursor;
class QPixmap;

class DPanner : public QWidget
{
    Q_OBJECT

public:
    DPanner(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags flags = {});
    ~DPanner() override;

    // Shows the diagram through its open editor's canvas; null, or a diagram
    // without an open editor, empties the panner.
    void setDiagram(DDiagram *diagram);
    DDiagram *getDiagram() const { return diagram.data(); }
    DDiagramEditorCanvas *getCanvas() const { return canvas.data(); }
    // The picture, brought up to date first when the diagram changed.
    QPixmap *getPixmap();
    // The part of the diagram the canvas shows, in diagram units.
    QRect viewportRect() const;
    // Panner pixels per diagram unit; 0.1 when nothing can be measured.
    double scaleX() const;
    double scaleY() const;
    // A panner point as a diagram point (truncated).
    QPoint toDiagram(const QPoint &point) const;

public slots:
    void slotRepaint();
    void slotRemove(DDiagram *diagram = nullptr);

signals:
    void message(QString text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void disconnectDiagram();
    bool showing() const { return diagram && canvas; }
    double zoom() const;
    // Draws the diagram into the picture, at the widget's size.
    void render();

    QPointer<DDiagram> diagram;
    QPointer<DDiagramEditorCanvas> canvas;
    QPixmap *pixmap = nullptr;
    // The picture no longer shows the diagram: drawn again at the next
    // paint (never while the diagram's change is still being signalled,
    // which may come from the canvas's own paint).
    bool stale = false;
    QPoint pressPoint;
    QPoint lastPoint;
    bool buttonPressed = false;
    bool panning = false;
    QCursor *normalCursor = nullptr;
    QCursor *panCursor = nullptr;
    QList<QMetaObject::Connection> connections;
};
