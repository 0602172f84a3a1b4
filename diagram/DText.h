#pragma once
// DText: a free text, a box without frame or fill that shows one text.

#include "DRectangle.h"

class DText : public DRectangle
{
    Q_OBJECT

public:
    DText(const QPoint &point, DDiagram *diagram, const char *name);
    ~DText() override;

    QPixmap getIcon() const override;
    void doPaint(QPainter *painter) override;
    using DRectangle::doPaint;
};
