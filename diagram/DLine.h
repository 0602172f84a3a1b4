#pragma once
// DLine: the polyline connector of a diagram. A line is a chain of two or
// more vertices, Begin first and End last; either end can be glued to a
// box's connection point, carries an end symbol (an arrow head or a
// composed entity-relationship symbol) and can be cut back to the border of
// the box it is glued to. A free text is drawn at a separate text handle.
//
// The line owns its handles as children in a fixed order that everything
// here relies on: one handle per vertex, in vertex order ("Begin", the inner
// bends, "End"), then the text handle "Text".

#include "DObject.h"

#include <QPolygon>

class DDiagram;
class QDomElement;

class DLine : public DObject
{
    Q_OBJECT

public:
    enum enumEOL : int { Begin = 0, End = 1 };
    enum enumArrowTypes : int { None = 0, Normal = 1, NormalSolid = 2, Composed = 3 };
    enum enumArrowFlags : int { Many = 1, Dependence = 2, Optional = 4 };
    // Stored, copied and saved; the line never interprets it.
    enum enumArrowDirectionTypes : int { DirectionNone = 0, DirectionForward = 1, DirectionBackward = 2 };

    DLine(const QPoint &point, DDiagram *diagram, const char *name);
    ~DLine() override;

    using DObject::doLoad;
    using DObject::doPaint;
    using DObject::doSave;
    using DObject::getContextMenu;
    using MVCModel::getModel;
    using DObject::handleUnderPoint;
    using DObject::moveBy;
    using DObject::slotContextMenu;
    using DObject::step;

    // Graphics item: the bounding rectangle of the vertices.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    virtual void moveHandleBy(DHandle *handle, const QPoint &delta);
    // Setters store nothing for an end other than 0 or 1; getters answer
    // the Begin value for any end other than 1.
    virtual void setArrowType(enumEOL end, enumArrowTypes type);
    virtual void setArrowFlag(enumEOL end, enumArrowFlags flag);
    virtual void setClearArrowFlag(enumEOL end, enumArrowFlags flag);
    virtual void setArrowDirection(enumEOL end, enumArrowDirectionTypes direction);
    virtual void setTruncate(enumEOL end, bool on);
    // The shape's menu plus "Add Line Segment..." (and "Remove Line
    // Segment..." on a line of more than two vertices) when point, in
    // diagram units, lies on a segment.
    virtual QMenu *getContextMenu(const QPoint &point, QWidget *parent);
    virtual DDiagram *getModel();
    virtual int getArrowFlags(enumEOL end);
    virtual enumArrowTypes getArrowType(enumEOL end);
    virtual enumArrowDirectionTypes getArrowDirection(enumEOL end);
    virtual bool getTruncate(enumEOL end);
    virtual DHandle *getHandleBegin();
    virtual DHandle *getHandleEnd();
    virtual DHandle *getHandleText();
    virtual int getSegmentsCnt() const;
    // Copy the whole line state into another line object, or take it.
    virtual bool doSave(DLine *target);
    virtual bool doLoad(DLine *source);

    // Overrides of the shape.
    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    // False when the element holds no "point": the line is then a two-vertex
    // line at the origin and the loader discards it.
    bool doLoad(QDomElement *element) override;
    void doPaint(QPainter *painter) override;
    void doAdjustToText() override;
    void moveBy(const QPoint &delta) override;
    bool objectUnderPoint(const QPoint &point) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
    void step(const QPoint &delta) override;
    void handleStart(DHandle *handle) override;
    void handleStep(DHandle *handle, const QPoint &delta) override;
    void handleStop(DHandle *handle) override;
    QRubberBand::Shape getRubberBandShape() const override;
    QString getProperties(QDomDocument *doc) override;
    // DPropLine.
    QWidget *getPropertiesWidget(QWidget *parent) override;

    const QPolygon &getPoints() const { return points; }
    int getCurrentSegment() const { return currentSegment; }
    void setCurrentSegment(int segment) { currentSegment = segment; }

public slots:
    void slotContextMenu(const QPoint &globalPos, QMenu *more = nullptr) override;
    virtual DHandle *segmentAdd();
    virtual void segmentRemove();
    void slotApplyProperties(QString xml) override;

protected:
    // The segment under point (segment i joins vertex i and i + 1), or -1:
    // within 5 units across a segment and 3 beyond its ends along x.
    virtual int segmentUnderPoint(const QPoint &point);
    // End symbols: (x, y) the end point, (dx, dy) the end minus its
    // neighbour vertex, (e1, e2) the corners of the box side crossed at the
    // end, flags the end's enumArrowFlags; drawSegment asks the symbol to
    // draw its own part of the end's segment.
    virtual void drawComposedArrow(QPainter *painter, float x, float y, float dx, float dy, float e1x, float e1y,
                                   float e2x, float e2y, float scale, int flags, bool drawSegment);
    virtual void drawArrow(QPainter *painter, float x, float y, float dx, float dy, float scale, int type);
    // Segment p1->p2 (open at p1, closed at p2) against the edge p3->p4
    // (closed at p3, open at p4); out receives the crossing of the two
    // carrying lines whenever they are not parallel.
    virtual bool haveLineIntersections(const QPoint &p1, const QPoint &p2, const QPoint &p3, const QPoint &p4,
                                       QPoint &out);
    // The first two crossings of p->q with the border of r (edges top,
    // right, bottom, left); true only when there are two.
    virtual bool intercept(const QRectF &r, const QPoint &p, const QPoint &q, QPoint &first, QPoint &second);
    virtual bool intercept(const QRectF &r, const QPoint &p, const QPoint &q, QPoint &first, QPoint &second,
                           QPoint &a1, QPoint &b1, QPoint &a2, QPoint &b2);

    // The end point cut back to the border of the box its handle is glued
    // to, when truncate is set and the handle is glued (neighbour: the
    // vertex the segment comes from); e1, e2 the corners of the crossed
    // edge, (0, 0) when nothing is cut. Unchanged end when neither applies.
    QPoint cutEnd(bool truncate, DHandle *endHandle, const QPoint &end, const QPoint &neighbour, QPoint *e1,
                  QPoint *e2);
    // Draws the shape's text lines at the text handle.
    void paintText(QPainter *painter);

    // Element parts shared with the arc.
    void writeEndAttributes(QDomElement *e) const;
    void readEndAttributes(const QDomElement &e);
    void writePoints(QDomDocument *doc, QDomElement *e);
    // Where the element puts the text and the adjust grip.
    struct LoadedGrips {
        float textX = 0.5f;
        float textY = 0.5f;
        int textOid = 0;
        QPoint adjust;
        int adjustOid = 0;
    };
    // Deletes every child, then reads the "point" children (with their
    // handles) and the grips; a single point is doubled as the End, no point
    // leaves the two-vertex line at the origin. False when no point was read.
    bool readPoints(const QDomElement &e, LoadedGrips *grips);
    void writeTextHandle(QDomDocument *doc, QDomElement *e);
    DHandle *makeTextHandle(float percentX, float percentY, int oid);
    // Copies this line's state into target (the copy of handles included).
    void copyLine(DLine *from, DLine *to, bool fromSource);

    QPolygon points;
    int currentSegment = 0;
    int beginFlags = 0;
    int endFlags = 0;
    enumArrowTypes beginType = None;
    enumArrowTypes endType = None;
    enumArrowDirectionTypes beginDirection = DirectionNone;
    enumArrowDirectionTypes endDirection = DirectionNone;
    bool beginTruncate = false;
    bool endTruncate = false;
};
