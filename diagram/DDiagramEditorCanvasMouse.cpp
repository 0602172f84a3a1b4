// Mouse and keyboard editing of the editor canvas: picking and drawing,
// moving the selection, dragging handles, the rubber band, snapping, gluing
// line ends to boxes and the use relation of lines.

#include "CmdRemoveObject.h"
#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasData.h"
#include "DLine.h"
#include "DObject.h"
#include "Logger.h"
#include "PLWRuler.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>

#include <cmath>

namespace {

// Halves toward positive infinity.
int nearest(double v) { return int(std::floor(v + 0.5)); }

QPoint nearest(const QPoint &p, double z) { return QPoint(nearest(p.x() * z), nearest(p.y() * z)); }

// A bounding rectangle as a whole rectangle: position and size rounded.
QRect wholeRect(const QRectF &r)
{
    return QRect(nearest(r.x()), nearest(r.y()), nearest(r.width()), nearest(r.height()));
}

// Rectangles meet, edges included (so zero-sized shapes are found too).
bool meets(const QRectF &a, const QRectF &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Exactly the left button, no modifier.
bool isDrag(const QMouseEvent *e) { return e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier; }

// Takes the pending step out of its slot.
CmdChangeObjects *takeChange(CmdChangeObjects *&slot)
{
    CmdChangeObjects *step = slot;
    slot = nullptr;
    return step;
}

DHandle *handleOfType(DObject *shape, DHandle::HandleType type)
{
    if (!shape)
        return nullptr;
    for (DHandle *h : shape->getHandles()) {
        if (h->getHandleType() == type)
            return h;
    }
    return nullptr;
}

} // namespace

// --- press, move, release ---

void DDiagramEditorCanvas::mousePressEvent(QMouseEvent *event)
{
    if (!viewport() || !diagram)
        return;
    selecting = false;
    d->movingShapes = false;
    d->draggingHandle = false;
    const QPoint pos = event->position().toPoint();
    pressPoint = pos;
    currentPoint = pos;
    currentObject = nullptr;
    currentHandle = nullptr;
    // Every press clears the drag state and the shape drawn by the last press, so a press with
    // another button leaves nothing for a later move or release to act on.
    d->drawnByPress = nullptr;
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = toContent(pos);
    // In arrow mode a handle wins over the shape under the point, so a line end can be picked even
    // where it overlaps a box. Ctrl, or a press on a shape that is already selected, keeps the
    // current selection, which lets a group be dragged together.
    if (diagram->getDrawMode() == DDiagram::DrawArrow) {
        currentHandle = handleUnderPoint(p);
        currentObject = currentHandle ? currentHandle->getParent() : objectUnderPoint(p, static_cast<DObject *>(nullptr));
        if (DObject *shape = currentObject.data()) {
            if (!(event->modifiers() & Qt::ControlModifier) && !shape->isSelected())
                unselectAll();
            setSelected(shape, true);
            sendProperties(shape);
        } else {
            unselectAll();
        }
        return;
    }
    // Any other mode draws: the point is brought to diagram units by dividing by the zoom and
    // rounding half up.
    QPoint s(nearest(p.x() / zoom), nearest(p.y() / zoom));
    if (snap) {
        const int g = d->granularity;
        auto toLine = [&](int c) {
            const int v = c - border - 1;
            const int k = v / g + ((v % g) >= g / 2 ? 1 : 0);
            return k * g + 1 + border;
        };
        s = QPoint(toLine(s.x()), toLine(s.y()));
    }
    // The earlier flag is kept so that a shape that is refused when finished can leave the diagram
    // as it was.
    const bool wasModified = diagram->getModified();
    DObject *shape = diagram->getNewObject(s);
    if (!shape)
        return;
    // A shape drawn by a click alone is a change as well.
    diagram->setModified(true);
    d->modifiedBeforeDraw = wasModified;
    // Dragging after the press pulls the end of a new line, so the line stretches from where it
    // was started.
    if (auto *line = qobject_cast<DLine *>(shape))
        currentHandle = line->getHandleEnd();
    unselectAll();
    setSelected(shape, true);
    currentObject = shape;
    d->drawnByPress = shape;
    if (!currentHandle)
        currentHandle = shape->handleUnderPoint(s);
    // glueTarget is the box under the pointer that mouseMoveEvent highlighted while no button was
    // down.
    if (DObject *target = glueTarget.data()) {
        // A line drawn from a box may change it (a reference makes the
        // box's key): box and line become one step when the line is done.
        delete takeChange(d->pendingChange);
        // Only a line gets the combined step. finishDrawn adds the line to this step and ends it,
        // or deletes it when the line is refused.
        if (shape->inherits("DLine"))
            d->pendingChange = diagram->beginChange({target}, QStringLiteral("draw ") + shape->getName());
        if (DHandle *begin = shape->handleUnderPoint(s, DHandle::GlueSource, DHandle::Begin))
            target->glue(begin);
        target->setHighlightObject(false);
    }
    glueTarget = nullptr;
}

void DDiagramEditorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPointF global = event->globalPosition();
    // The rulers follow the pointer before the diagram check, so they track it even with no
    // diagram.
    if (hRuler)
        hRuler->setGlobalPos(int(global.x()));
    if (vRuler)
        vRuler->setGlobalPos(int(global.y()));
    if (!diagram)
        return;
    // The first move after a press picks the mode: handle drag, shape move or rubber band. Later
    // moves are routed by the flag that this first choice set.
    if (isDrag(event)) {
        if (d->draggingHandle) {
            dragStep(pos);
            // Only a line end that can be glued looks for a box under it; stopHandle glues it to
            // that box.
            if (currentHandle && currentHandle->getHandleConnectType() == DHandle::GlueSource)
                updateGlueTarget(toContent(pos));
        } else if (d->movingShapes) {
            dragStep(pos);
        } else if (selecting) {
            stepSelect(pos);
        } else if (currentHandle) {
            if (snap)
                lastSnapPos = pos;
            dragAnchor = pos;
            startHandle();
        } else if (DObject *shape = currentObject.data()) {
            if (snap)
                lastSnapPos = pos;
            dragAnchor = pos;
            // The offsets run from the pointer to the zoomed top-left and bottom-right corners of
            // the bounding box. dragStep adds them to the pointer to find where each corner would
            // land.
            const QRect r = wholeRect(shape->boundingRect());
            const QPoint tl = nearest(QPoint(r.left(), r.top()), zoom) - pos;
            const QPoint br = nearest(QPoint(r.left() + r.width() - 1, r.top() + r.height() - 1), zoom) - pos;
            offsetTopLeft = scale(tl);
            offsetBottomRight = scale(br);
            startObject();
        } else {
            currentPoint = pos;
            startSelect();
        }
    } else if (diagram->getDrawMode() == DDiagram::DrawArrow) {
        const QPoint p = toContent(pos);
        if (DHandle *h = handleUnderPoint(p)) {
            viewport()->setCursor(h->getCursor());
            emit signalMessageStatus(h->getParent() ? h->getParent()->getName() : QString());
        } else if (DObject *shape = objectUnderPoint(p, static_cast<DObject *>(nullptr))) {
            viewport()->setCursor(Qt::UpArrowCursor);
            emit signalMessageStatus(shape->getName());
        } else {
            viewport()->setCursor(Qt::ArrowCursor);
            emit signalMessageStatus(QString());
        }
    } else {
        // In a draw mode the box under the pointer is highlighted as the glue target for the next
        // press.
        updateGlueTarget(toContent(pos));
    }
    // The coordinates are emitted after any name, on every move.
    emit signalMessageStatus(QStringLiteral("%1,%2").arg(pos.x()).arg(pos.y()));
    currentPoint = pos;
}

void DDiagramEditorCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (d->draggingHandle)
            stopHandle();
        else if (d->movingShapes)
            stopObject();
        else if (selecting)
            stopSelect();
        else
            stopHResize();
        // A box drawn by a click alone has no size: it takes the size its
        // text needs (a plain rectangle has none and stays as it is).
        DObject *drawn = d->drawnByPress.data();
        // An empty bounding rectangle means the mouse did not move between press and release.
        if (drawn && drawn->inherits("DRectangle") && drawn->boundingRect().toRect().isEmpty()) {
            drawn->doAdjustToText();
            repaint();
        }
        if (drawn)
            finishDrawn(drawn);
    }
    d->drawnByPress = nullptr;
    // A highlighted glue target is cleared for every button, so no box stays highlighted after the
    // release.
    if (DObject *target = glueTarget.data()) {
        target->setHighlightObject(false);
        repaint();
    }
    glueTarget = nullptr;
}

void DDiagramEditorCanvas::finishDrawn(DObject *drawn)
{
    if (!diagram)
        return;
    // This is cleared here too, so stopHandle, which compares against it, no longer treats the
    // shape as being drawn.
    d->drawnByPress = nullptr;
    QString why;
    CmdChangeObjects *step = takeChange(d->pendingChange);
    // A pending step means the line was drawn from a box: the line joins the box's step, so one
    // undo removes both changes. Otherwise the shape alone is pushed as added.
    if (diagram->doAcceptDrawn(drawn, &why)) {
        if (step) {
            step->addObject(drawn);
            diagram->endChange(step);
        } else {
            diagram->pushAdded({drawn}, QStringLiteral("draw ") + drawn->getName());
        }
    } else {
        delete step;
        // Refused (a line that must join two boxes, say): it goes, no step.
        currentObject = nullptr;
        currentHandle = nullptr;
        // The refused shape is deleted without a step, and the modified flag goes back to its
        // value before the press.
        diagram->slotDelete(drawn, false);
        diagram->setModified(d->modifiedBeforeDraw);
        emit signalMessageStatus(why);
    }
    // One object per tool choice: the editor is back on the arrow.
    if (diagram->getDrawMode() != DDiagram::DrawArrow)
        diagram->slotSetDrawModeArrow();
    repaint();
}

void DDiagramEditorCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!diagram || event->button() != Qt::LeftButton || diagram->getDrawMode() != DDiagram::DrawArrow)
        return;
    // A double click on a shape opens that shape's properties; on empty space it opens the
    // diagram's.
    currentObject = objectUnderPoint(toContent(event->position().toPoint()), static_cast<DObject *>(nullptr));
    // What the dialog applies marks the diagram modified; a cancelled
    // dialog leaves the mark as it was.
    if (DObject *shape = currentObject.data())
        shape->slotProperties(nullptr);
    else
        diagram->slotProperties();
}

void DDiagramEditorCanvas::updateGlueTarget(const QPoint &content)
{
    // The highlight changes, and a repaint happens, only when the box under the point differs from
    // the last one. The move of a glued line end can therefore call this on every step.
    DObject *next = objectUnderPoint(content, false);
    if (next == glueTarget.data())
        return;
    if (DObject *old = glueTarget.data())
        old->setHighlightObject(false);
    glueTarget = next;
    if (next)
        next->setHighlightObject(true);
    repaint();
}

// --- drag steps with snapping ---

void DDiagramEditorCanvas::dragStep(const QPoint &pos)
{
    // Without snap the shape or handle follows the pointer one to one. With snap it jumps from
    // grid line to grid line only once the target crosses into another cell.
    const bool handleDrag = d->draggingHandle;
    auto step = [&](const QPoint &delta) {
        if (handleDrag)
            stepHandle(delta);
        else
            stepObject(delta);
    };
    // At a zoom other than 1 the move is split at the anchor where the drag began. The two parts
    // still add up to pos - currentPoint.
    if (!snap) {
        if (zoom == 1.0) {
            step(pos - currentPoint);
        } else {
            step(dragAnchor - currentPoint);
            step(pos - dragAnchor);
        }
        return;
    }
    const int g = d->granularity;
    const QPoint s(int(pos.x() / zoom), int(pos.y() / zoom));
    QPoint a = s;
    QPoint offset(0, 0);
    // A shape snaps by the corner that leads the motion: bottom-right when the pointer went right
    // or down by more than 5 pixels since the last snap, top-left when it went left or up. The
    // larger axis decides.
    if (!handleDrag && currentObject) {
        const QRect r = wholeRect(currentObject->boundingRect());
        const QPoint l = lastSnapPos;
        const int dx = pos.x() - l.x();
        const int dy = pos.y() - l.y();
        int corner = 0; // 1 bottom-right, -1 top-left
        if (std::abs(dx) > std::abs(dy)) {
            corner = dx > 5 ? 1 : (-dx > 5 ? -1 : 0);
        } else {
            corner = dy > 5 ? 1 : (-dy > 5 ? -1 : 0);
        }
        if (corner == 1) {
            a = QPoint(r.left() + r.width() - 1, r.top() + r.height() - 1);
            offset = offsetBottomRight;
        } else if (corner == -1) {
            a = r.topLeft();
            offset = offsetTopLeft;
        }
    }
    if (handleDrag && currentHandle)
        a = currentHandle->getPoint();
    QPoint t;
    if (handleDrag) {
        t = scale(toContent(pos));
    } else {
        // With no leading corner yet (motion of 5 pixels or less), nothing moves.
        if (offset == QPoint(0, 0))
            return;
        t = s + offset;
    }
    QPoint a2 = a;
    // Each axis is handled on its own; an axis whose cell did not change keeps its coordinate.
    // Example: border 10, granularity 10, a.x 31 and t.x 47 give cells 2 and 4, so a2.x becomes
    // 51.
    if (getNearestCell(a.x()) != getNearestCell(t.x()))
        a2.setX(getNearestCell(t.x()) * g + border + 1);
    if (getNearestCell(a.y()) != getNearestCell(t.y()))
        a2.setY(getNearestCell(t.y()) * g + border + 1);
    if (a2 == a)
        return;
    // The snap base moves only when a jump happens, so small motions add up until they cross the
    // 5-pixel threshold again.
    lastSnapPos = pos;
    if (zoom == 1.0) {
        step(a2 - a);
    } else {
        // The two steps add up to the zoomed distance from a to a2, passing through the drag
        // anchor.
        step(dragAnchor - nearest(a, zoom));
        step(nearest(a2, zoom) - dragAnchor);
    }
}

// --- rubber band ---

void DDiagramEditorCanvas::startSelect()
{
    if (!rubberBand)
        rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    // The band is shown again by drawSelect, at the size of the current press-to-pointer
    // rectangle.
    rubberBand->hide();
    drawSelect(pressPoint, currentPoint);
    viewport()->setCursor(Qt::PointingHandCursor);
    selecting = true;
}

void DDiagramEditorCanvas::drawSelect(const QPoint &from, const QPoint &to)
{
    if (!rubberBand)
        return;
    // The band ends one pixel short of the pointer, and normalized() lets it be dragged in any
    // direction.
    rubberBand->setGeometry(QRect(from, QPoint(to.x() - 1, to.y() - 1)).normalized());
    if (rubberBand->isHidden())
        rubberBand->show();
}

void DDiagramEditorCanvas::stepSelect(const QPoint &point)
{
    drawSelect(pressPoint, currentPoint);
    drawSelect(pressPoint, point);
}

void DDiagramEditorCanvas::stopSelect()
{
    if (!viewport())
        return;
    const QPoint a = toDiagram(pressPoint);
    const QPoint b = toDiagram(currentPoint);
    // The area is in diagram units. A shape that only touches the band's edge is selected as well.
    const QRectF area = QRectF(QPointF(a), QPointF(b)).normalized();
    drawSelect(pressPoint, currentPoint);
    unselectAll();
    for (DObject *shape : shapes()) {
        if (shape->isSelected() || !meets(shape->boundingRect(), area))
            continue;
        shape->setSelected(true);
        // The count grows only for shapes that took the selection, and the signals are sent only
        // when at least one did.
        if (shape->isSelected())
            ++selectionCount;
    }
    viewport()->setCursor(Qt::ArrowCursor);
    selecting = false;
    if (selectionCount > 0) {
        repaint();
        emitSelectionSignals();
    }
    if (rubberBand)
        rubberBand->hide();
}

// --- moving shapes ---

void DDiagramEditorCanvas::startObject()
{
    viewport()->setCursor(Qt::PointingHandCursor);
    // One step covers the whole move. Arrow keys call this on every press, and the existing
    // pending step is kept, so repeated key presses become a single undo step.
    if (diagram && !d->pendingChange)
        d->pendingChange = diagram->beginChange(getSelectedObjects(), QStringLiteral("move objects"));
    for (DObject *shape : getSelectedObjects())
        shape->start(shape->connector());
    d->movingShapes = true;
}

void DDiagramEditorCanvas::stepObject(const QPoint &delta)
{
    // Deltas come in zoomed pixels and are divided by the zoom, with truncation, into diagram
    // units.
    const QPoint units(int(delta.x() / zoom), int(delta.y() / zoom));
    for (DObject *shape : getSelectedObjects()) {
        if (shape->moving())
            shape->step(units);
    }
    repaint();
}

void DDiagramEditorCanvas::stopObject()
{
    const QList<DObject *> selected = getSelectedObjects();
    for (DObject *shape : selected) {
        if (!shape->moving())
            continue;
        if (shape->connector()) {
            // For a line, a box glued to either end that is also moving is stopped before the line
            // itself.
            for (DHandle *end : {handleOfType(shape, DHandle::Begin), handleOfType(shape, DHandle::End)}) {
                DHandle *partner = end ? end->getGluedTo() : nullptr;
                DObject *box = partner ? partner->getParent() : nullptr;
                if (box && box->moving())
                    box->stop();
            }
        }
        shape->stop();
    }
    viewport()->setCursor(Qt::ArrowCursor);
    d->movingShapes = false;
    // Pages grow or shrink to fit only now, because ensurePages does nothing while a move is under
    // way.
    ensurePages();
    if (diagram) {
        diagram->setModified(true);
        diagram->endChange(takeChange(d->pendingChange));
    }
    if (!selected.isEmpty()) {
        // Scroll to the first selected shape when it is not wholly in view.
        const QRectF b = selected.first()->boundingRect();
        const int h = horizontalScrollBar()->value();
        const int v = verticalScrollBar()->value();
        // The shape's rectangle is brought into viewport pixels: zoomed, then shifted by the
        // scroll positions.
        const QRectF onScreen(b.left() * zoom - h, b.top() * zoom - v, b.width() * zoom, b.height() * zoom);
        if (!QRectF(viewport()->rect()).contains(onScreen))
            gotoObject(selected.first(), false);
    }
    viewport()->repaint();
}

// --- dragging a handle ---

void DDiagramEditorCanvas::startHandle()
{
    DHandle *h = currentHandle.data();
    DObject *shape = currentObject.data();
    if (!h || !shape)
        return;
    // Snapping for a handle starts from the handle's own zoomed point.
    if (snap)
        lastSnapPos = nearest(h->getPoint(), zoom);
    d->draggingHandle = true;
    viewport()->setCursor(Qt::PointingHandCursor);
    // A shape being drawn becomes one step when it is finished.
    if (diagram && shape != d->drawnByPress.data()) {
        // Any earlier pending step is discarded before a new one is opened for this shape.
        delete takeChange(d->pendingChange);
        d->pendingChange = diagram->beginChange({shape}, QStringLiteral("change ") + shape->getName());
    }
    shape->handleStart(h);
}

void DDiagramEditorCanvas::stepHandle(const QPoint &delta)
{
    DHandle *h = currentHandle.data();
    DObject *shape = currentObject.data();
    if (!h || !shape)
        return;
    shape->handleStep(h, QPoint(int(delta.x() / zoom), int(delta.y() / zoom)));
    repaint();
    // A glued line end comes loose at its first step.
    if (h->getHandleConnectType() == DHandle::GlueSource) {
        if (DHandle *partner = h->getGluedTo()) {
            if (DObject *box = partner->getParent())
                box->unglue(h, partner);
        }
    }
}

void DDiagramEditorCanvas::stopHandle()
{
    viewport()->setCursor(Qt::ArrowCursor);
    d->draggingHandle = false;
    DHandle *h = currentHandle.data();
    DObject *shape = currentObject.data();
    if (!h || !shape)
        return;
    shape->handleStop(h);
    // The glue target was tracked by mouseMoveEvent while this end was dragged.
    if (h->getHandleConnectType() == DHandle::GlueSource) {
        if (DObject *target = glueTarget.data())
            target->glue(h);
    }
    repaint();
    if (diagram)
        diagram->setModified(true);
    // Only the Begin and End handles of a line decide what it is glued to, so an intermediate bend
    // does not touch the use relation.
    if (h->getHandleType() != DHandle::Intermediate && shape->inherits("DLine"))
        updateUseRelation(shape, h);
    // A shape being drawn is finished on the release.
    if (diagram && shape != d->drawnByPress.data())
        diagram->endChange(takeChange(d->pendingChange));
}

void DDiagramEditorCanvas::repairUsers(DObject *line)
{
    // The list is copied first, because the loop removes entries from the line's own list.
    const std::list<MVCModel *> users = line->getUsedByList();
    if (diagram && diagram->log())
        diagram->log()->error(QStringLiteral("[%1][%2] ERROR: line \"%3\" has %4 users; they are removed")
                                  .arg(QLatin1String(__FILE__))
                                  .arg(__LINE__)
                                  .arg(line->getName())
                                  .arg(users.size()));
    for (MVCModel *user : users) {
        user->doUsesRemove(line);
        line->doUsedByRemove(user, false);
    }
}

void DDiagramEditorCanvas::updateUseRelation(DObject *shape, DHandle *)
{
    auto *line = qobject_cast<DLine *>(shape);
    if (!line)
        return;
    // The final add runs only if the line still exists after the removal calls below.
    QPointer<DObject> guard(line);
    DHandle *begin = line->getHandleBegin();
    DHandle *end = line->getHandleEnd();
    // A line is used by at most one model: the proxy of the box its Begin
    // end is glued to.
    if (line->getUsedByList().size() > 1)
        repairUsers(line);
    // The current user is compared with the proxy of the box glued to Begin. A matching user
    // returns early; any other user is removed, then the proxy, if there is one, is added.
    MVCModel *user = line->getUsedByList().empty() ? nullptr : line->getUsedByList().front();
    DHandle *beginSink = begin ? begin->getGluedTo() : nullptr;
    DObject *box = beginSink ? beginSink->getParent() : nullptr;
    MVCModel *proxy = nullptr;
    if (box) {
        proxy = box->getProxyUses(line);
        if (!proxy && diagram && diagram->log())
            diagram->log()->error(QStringLiteral("[%1][%2] ERROR: box \"%3\" has no proxy for line \"%4\"")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(box->getName(), line->getName()));
    }
    if (user && user == proxy)
        return;
    if (user) {
        user->doUsesRemove(line);
        line->doUsedByRemove(user, false);
    }
    if (!proxy || !guard)
        return;
    proxy->doUsesAdd(line);
    line->doUsedByAdd(proxy);
    DHandle *endSink = end ? end->getGluedTo() : nullptr;
    // When both ends are glued to the same box, the line is bent into a loop.
    if (endSink && endSink->getParent() == box)
        makeLoop(line, box);
}

// --- context menu ---

void DDiagramEditorCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    if (!diagram)
        return;
    // A context menu always returns the editor to the arrow tool first.
    diagram->slotSetDrawModeArrow();
    currentObject = objectUnderPoint(toContent(event->pos()), static_cast<DObject *>(nullptr));
    if (DObject *shape = currentObject.data())
        shape->slotContextMenu(event->globalPos(), getSelectionMenu());
    else
        getContextMenu(event->globalPos());
}

// --- keys ---

void DDiagramEditorCanvas::keyPressEvent(QKeyEvent *event)
{
    const int g = d->granularity;
    int dx = 0, dy = 0;
    switch (event->key()) {
    // Keys move in zoomed pixels: a grid cell of g × zoom, or one pixel while Shift is held.
    // Example: g 10, zoom 1.5 gives 15 pixels, which stepObject turns back into 10 units.
    case Qt::Key_Left: dx = fineMove ? -1 : -int(g * zoom); break;
    case Qt::Key_Right: dx = fineMove ? 1 : int(g * zoom); break;
    case Qt::Key_Up: dy = fineMove ? -1 : -int(g * zoom); break;
    case Qt::Key_Down: dy = fineMove ? 1 : int(g * zoom); break;
    case Qt::Key_Shift: fineMove = true; break;
    default: break;
    }
    // Only a move with a current shape is taken here. Any other key, or an arrow key with no
    // current shape, goes to the view, which may scroll.
    if (currentObject && (dx != 0 || dy != 0)) {
        startObject();
        stepObject(QPoint(dx, dy));
        // The arrow moved the selection; the view does not scroll as well.
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void DDiagramEditorCanvas::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Only a move that an arrow key started ends here.
        if (d->movingShapes)
            stopObject();
        break;
    case Qt::Key_Shift: fineMove = false; break;
    default: break;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void DDiagramEditorCanvas::makeLoop(DObject *shape, DObject *box)
{
    auto *line = qobject_cast<DLine *>(shape);
    // Only a straight line of one segment is bent. Its single segment is split by a new bend
    // handle.
    if (!line || !box || line->getSegmentsCnt() != 1)
        return;
    line->setCurrentSegment(0);
    DHandle *bend = line->segmentAdd();
    if (!bend)
        return;
    // The bend drops by 1.5 times the box height, for example 60 units below the box for a box 40
    // high.
    const QPoint down(0, int(1.5 * box->boundingRect().height()));
    line->moveHandleBy(bend, down);
    // The text handle sits by percent of the line's extent: a step moves it
    // by the distance (a plain move only recomputes its place).
    if (DHandle *text = line->getHandleText()) {
        if (text->getRelative())
            text->step(down);
        else
            line->moveHandleBy(text, down);
    }
    repaint();
}
