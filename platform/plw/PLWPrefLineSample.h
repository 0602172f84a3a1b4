#pragma once

#include <QFrame>
#include <QPen>

// A preview of a line: a framed white box with a line across drawn with the pen.
class PLWPrefLineSample : public QFrame
{
    Q_OBJECT

public:
    explicit PLWPrefLineSample(QWidget *parent = nullptr, const QPen &pen = QPen());
    ~PLWPrefLineSample() override;

    void setPen(const QPen &pen);
    QPen getPen() const { return m_pen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPen m_pen;
};
