#pragma once

#include <QBrush>
#include <QFrame>

// A preview of a fill: a framed box painted with the brush.
class PLWPrefFillSample : public QFrame
{
    Q_OBJECT

public:
    explicit PLWPrefFillSample(QWidget *parent = nullptr, const QBrush &brush = QBrush());
    ~PLWPrefFillSample() override;

    void setBrush(const QBrush &brush);
    QBrush getBrush() const { return m_brush; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush m_brush;
};
