#pragma once
// DArc: a connector line bent into one smooth curve, the quadratic through
// the Begin point, the grip "Adjust" and the End point. The curve is a
// polyline of 65 points, computed in integer fixed point (scale 1024), used
// for painting, the hit test and the bounding rectangle. Everything else
// (glue, end symbols, text, property sheet) is the line's.

#include "DLine.h"

class DArc : public DLine
{
    Q_OBJECT

public:
    static constexpr int curvePoints = 65;

    DArc(const QPoint &point, DDiagram *diagram, const char *name);
    ~DArc() override;

    using DLine::doLoad;
    using DLine::doSave;
    using DLine::moveBy;
    using DLine::step;

    virtual DHandle *getHandleAdjust();

    QRectF boundingRect() const override;
    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doPaint(QPainter *painter) override;
    using DLine::doPaint;
    void moveBy(const QPoint &delta) override;
    bool objectUnderPoint(const QPoint &point) override;
    void step(const QPoint &delta) override;
    void handleStep(DHandle *handle, const QPoint &delta) override;

    // The curve of the last computation (empty before the first).
    QPolygon getCurve() const { return curve ? *curve : QPolygon(); }
    // Recomputes the curve and answers it.
    QPolygon computeCurve();

private:
    // Cut ends and their crossed edges, as the curve was last computed.
    struct Ends {
        QPoint p0, p2, b1, b2, f1, f2;
    };
    Ends curveCalc();

    QPolygon *curve = nullptr;
};
