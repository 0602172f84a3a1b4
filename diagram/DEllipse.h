#pragma once
// DEllipse: a box that paints the ellipse inscribed in its rectangle and
// the shape's text inside it; everything else is the box's.

#include "DRectangle.h"

class DEllipse : public DRectangle
{
    Q_OBJECT

public:
    DEllipse(const QPoint &point, DDiagram *diagram, const char *name);
    ~DEllipse() override;

    QPixmap getIcon() const override;
    // Nothing while the width or the height is 0; the text in every mode.
    void doPaint(QPainter *painter) override;
    using DRectangle::doPaint;
};
