#pragma once

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QPointer>

class QMenu;
class QToolButton;

namespace qzwidgets {
// A colour command: triggering it applies its current colour again; its
// drop-down menu picks another one. Kind 0 font, 1 line, 2 fill.
class SelectColorAction : public QAction
{
    Q_OBJECT
public:
    SelectColorAction(int kind, QObject *parent, const char *name, const QIcon &icon);
    ~SelectColorAction() override;

    QColor getCurrentColor() const { return m_color; }
    QMenu *colorMenu() const { return m_menu; }
    void attachToolButton(QWidget *widget, int unused);

public slots:
    void setCurrentColor(const QColor &color);

signals:
    void activated(const QColor &color);

private slots:
    void slotMoreColors();
    void slotPicked(QAction *action);

private:
    void updateIcon();

    int m_kind;
    QColor m_color;
    QIcon m_base;
    QMenu *m_menu = nullptr;
    QPointer<QToolButton> m_button;
};
} // namespace qzwidgets
