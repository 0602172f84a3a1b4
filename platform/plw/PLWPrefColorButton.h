#pragma once

#include <QColor>
#include <QToolButton>

// The colour chooser of the preference pages: a button showing its colour;
// a click opens the colour dialog, and a chosen colour is taken and reported.
class PLWPrefColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit PLWPrefColorButton(QWidget *parent = nullptr, const QColor &color = QColor(Qt::black));
    ~PLWPrefColorButton() override;

    QColor getColor() const { return m_color; }
    void setColor(const QColor &color);

signals:
    void colorChanged(const QColor &color);

private slots:
    void slotChoose();

private:
    QColor m_color;
};
