#ifndef QZWIDGETS_COLORPANELBUTTON_H
#define QZWIDGETS_COLORPANELBUTTON_H

#include <QColor>
#include <QFrame>

namespace qzwidgets {

// One 16 x 16 cell of the colour panel. An invalid colour is the "no colour"
// cell, drawn white with a grey cross. A marked cell shows a sunken frame;
// an unmarked one shows it only while the mouse is over it.
class ColorPanelButton : public QFrame
{
    Q_OBJECT

public:
    ColorPanelButton(const QColor &color, QWidget *parent = nullptr);
    ~ColorPanelButton() override;

    QColor getColor() const { return m_color; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void selected(const QColor &color);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    bool m_selected = false;
};

} // namespace qzwidgets

#endif
