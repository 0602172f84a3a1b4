#pragma once
// A round rectangle drawn with a pen, 10 pixels inside the widget.

#include <QPen>
#include <QWidget>

class DRectSample : public QWidget
{
    Q_OBJECT

public:
    DRectSample(const QPen &pen, QWidget *parent);
    ~DRectSample() override;

    void setRound(int x, int y);
    int getRoundX() const { return roundX; }
    int getRoundY() const { return roundY; }
    // Where the rectangle is drawn.
    QRect sampleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPen pen;
    int roundX = 0;
    int roundY = 0;
};
