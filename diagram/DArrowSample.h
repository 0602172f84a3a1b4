#pragma once
// DArrowSample: the small preview of a line's two end symbols, drawn on a
// white background across the widget's middle.

#include "DLine.h"

#include <QPen>
#include <QWidget>

class DArrowSample : public QWidget
{
    Q_OBJECT

public:
    DArrowSample(const QPen &pen, QWidget *parent);
    ~DArrowSample() override;

    // End 0 is the Begin, 1 the End; other values store nothing. Each
    // setter repaints.
    virtual void setPen(const QPen &pen);
    virtual void setArrowType(DLine::enumEOL end, DLine::enumArrowTypes type);
    virtual void setArrowFlags(DLine::enumEOL end, int flags);
    virtual void drawComposedArrow(QPainter *painter, float x, float y, float dx, float dy, float e1x, float e1y,
                                   float e2x, float e2y, float scale, int flags);
    virtual void drawArrow(QPainter *painter, float x, float y, float dx, float dy, float scale, int type);

    DLine::enumArrowTypes getArrowType(DLine::enumEOL end) const { return end == DLine::End ? endType : beginType; }
    int getArrowFlags(DLine::enumEOL end) const { return end == DLine::End ? endFlags : beginFlags; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPen pen;
    DLine::enumArrowTypes beginType = DLine::None;
    int beginFlags = 0;
    DLine::enumArrowTypes endType = DLine::None;
    int endFlags = 0;
};
