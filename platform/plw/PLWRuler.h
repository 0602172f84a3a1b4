#pragma once

#include <QWidget>

// A ruler beside a scrolling view. Marks are drawn every `minimum` pixels
// (a short mark, with a long labelled one every `divisions` marks), counted
// from `margin` pixels past the start, shifted back by the view's scroll
// `offset`. A thin line shows the pointer, set from a global coordinate.
class PLWRuler : public QWidget
{
    Q_OBJECT

public:
    enum Direction { Horizontal = 0, Vertical = 1 };

    // direction 0 horizontal, 1 vertical; divisions marks between two long
    // ones (at least 1); labelEvery: every how many long marks a number is
    // written (at least 1).
    PLWRuler(QWidget *parent, int direction, int divisions, int labelEvery);
    ~PLWRuler() override;

    Direction getDirection() const { return direction; }
    int getMinimum() const { return minimum; }
    int getMargin() const { return margin; }
    int getOffset() const { return offset; }
    // The pointer mark in the ruler's own coordinate (-1: none).
    int getPointer() const { return pointer; }
    // The ruler's value under a local coordinate: marks from the margin.
    double valueAt(int local) const;

    QSize sizeHint() const override;

public slots:
    // Pixels between two marks (values below 2 read as 2).
    void setMinimum(int pixels);
    void setMargin(int pixels);
    // The view's scroll value along the ruler.
    void setOffset(int pixels);
    // The pointer at a global x (horizontal) or y (vertical) coordinate.
    void setGlobalPos(int global);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction direction = Horizontal;
    int divisions = 5;
    int labelEvery = 2;
    int minimum = 25;
    int margin = 0;
    int offset = 0;
    int pointer = -1;
};
