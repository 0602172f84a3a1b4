/*
 * Defines a colour action whose label, tooltip and "more colours" entry depend on its kind. Its
 * drop-down menu offers a colour dialog and a submenu of named swatches. Choosing a colour either
 * way stores it, redraws the icon with a colour bar, and emits activated. Triggering the action
 * itself re-emits the stored colour. When a tool button is attached, it shows the same icon and
 * opens the menu from its arrow.
 */
#include "SelectColorAction.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace qzwidgets {

SelectColorAction::SelectColorAction(int kind, QObject *parent, const char *name, const QIcon &icon)
    : QAction(parent), m_kind(kind)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    static const char *const texts[][2] = {{"Font Color", "More Text Colors..."},
                                           {"Line Color", "More Line Colors..."},
                                           {"Fill Color", "More Fill Colors..."}};
    // A kind outside 0 to 2 falls back to the font texts.
    const int k = (kind >= 0 && kind <= 2) ? kind : 0;
    setText(tr(texts[k][0]));
    setToolTip(tr(texts[k][0]));
    m_base = icon;

    // The menu has no parent, which is why the destructor deletes it.
    m_menu = new QMenu;
    connect(m_menu->addAction(tr(texts[k][1])), &QAction::triggered, this, &SelectColorAction::slotMoreColors);
    m_menu->addSeparator();
    QMenu *panel = m_menu->addMenu(tr("Color"));
    static const char *const names[] = {"black", "white", "gray", "red", "darkred", "green", "darkgreen",
                                        "blue", "darkblue", "yellow", "cyan", "magenta", "orange"};
    for (const char *n : names) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor(QLatin1String(n)));
        // Each swatch action carries its colour in data(); slotPicked reads the colour back from
        // there.
        panel->addAction(QIcon(swatch), QString::fromLatin1(n))->setData(QColor(QLatin1String(n)));
    }
    // One connection on the submenu's triggered signal covers every swatch.
    connect(panel, &QMenu::triggered, this, &SelectColorAction::slotPicked);
    connect(this, &QAction::triggered, this, [this] {
        // Until a colour has been chosen, m_color is invalid, so triggering the action emits
        // nothing.
        if (m_color.isValid())
            emit activated(m_color);
    });
    updateIcon();
}

SelectColorAction::~SelectColorAction()
{
    delete m_menu;
}

void SelectColorAction::attachToolButton(QWidget *widget, int)
{
    // A widget that is not a QToolButton is ignored. The int parameter is unused.
    auto *button = qobject_cast<QToolButton *>(widget);
    if (!button)
        return;
    // Kept in a QPointer so updateIcon() skips a button that has since been destroyed.
    m_button = button;
    button->setFixedHeight(22);
    button->setIcon(icon());
    button->setMenu(m_menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // Qt 6 opens a MenuButtonPopup menu at once from its arrow: no delay.
}

void SelectColorAction::setCurrentColor(const QColor &color)
{
    m_color = color;
    updateIcon();
}

void SelectColorAction::slotMoreColors()
{
    // The dialog starts from the current colour, or from black if none is set. Cancelling returns
    // an invalid colour, which changes nothing and emits nothing.
    const QColor c = QColorDialog::getColor(m_color.isValid() ? m_color : QColor(Qt::black), nullptr, text());
    if (c.isValid()) {
        setCurrentColor(c);
        emit activated(c);
    }
}

void SelectColorAction::slotPicked(QAction *action)
{
    const QColor c = action->data().value<QColor>();
    setCurrentColor(c);
    emit activated(c);
}

void SelectColorAction::updateIcon()
{
    // Without a base icon the pixmap is a transparent 16×16 square. Starting from the base pixmap
    // each time means the colour bar never stacks.
    QPixmap pm = m_base.isNull() ? QPixmap(16, 16) : m_base.pixmap(16, 16);
    if (m_base.isNull())
        pm.fill(Qt::transparent);
    if (m_color.isValid()) {
        QPainter p(&pm);
        // For a 16-pixel-high pixmap, the bar covers rows 13 to 15 across the full width.
        p.fillRect(QRect(0, pm.height() - 3, pm.width(), 3), m_color);
    }
    QIcon ic(pm);
    setIcon(ic);
    if (m_button)
        m_button->setIcon(ic);
}

} // namespace qzwidgets
