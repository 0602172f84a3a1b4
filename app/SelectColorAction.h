#ifndef QZWIDGETS_SELECTCOLORACTION_H
#define QZWIDGETS_SELECTCOLORACTION_H

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QToolButton>

class QMenu;

namespace qzwidgets {

class ColorPanel;

// A tool-bar command for one colour of the selection: its icon shows the
// current colour as a bar, triggering it emits activated() with that colour,
// and its drop-down menu offers the colour dialog and the colour panel.
// Kind 0 font colour, 1 line colour, 2 fill colour.
class SelectColorAction : public QAction
{
    Q_OBJECT

public:
    SelectColorAction(int kind, QObject *parent, const char *name, const QIcon &icon = QIcon());
    ~SelectColorAction() override;

    int getKind() const { return m_kind; }
    QColor getCurrentColor() const { return m_color; }
    QMenu *colorMenu() const { return m_menu; }
    ColorPanel *colorPanel() const { return m_panel; }
    QToolButton *toolButton() const { return m_button; }

    // Takes over a tool button: height 22, this action's icon, the colour
    // menu opened at once from its arrow. Other widgets are ignored.
    void attachToolButton(QWidget *widget, int unused = 0);

signals:
    void activated(const QColor &color);

public slots:
    void setCurrentColor(const QColor &color);
    void setActiveColor(const QColor &color);
    virtual void activate();
    void selectColorDialog();
    void panelColorSelected(const QColor &color);
    void panelReject();
    virtual void slotActivated();
    virtual void slotChanged();

private slots:
    void showPanel();

private:
    void repaintIcon();

    int m_kind;
    QColor m_color;
    QIcon m_base;
    QMenu *m_menu = nullptr;
    ColorPanel *m_panel = nullptr;
    QPointer<QToolButton> m_button;
};

} // namespace qzwidgets

#endif
