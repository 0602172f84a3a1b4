/*
 * Provides a tool-bar colour command for the font, line or fill colour, whose icon shows the
 * current colour as a bar under a small picture. The constructor builds a drop-down menu with a
 * colour-dialog entry and an entry that pops up the ColorPanel at the pointer, and it routes the
 * panel's selected and reject signals back here. A colour picked in the dialog or the panel is
 * stored in m_color, painted into the icon by repaintIcon and then sent out through activated();
 * setCurrentColor only stores and repaints. The menu and panel are created without a parent and
 * deleted by the destructor.
 */
#include "SelectColorAction.h"

#include "ColorPanel.h"

#include <QColorDialog>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace qzwidgets {

namespace {

// The label and "more" entry texts for one kind of colour.
struct KindText
{
    const char *text;
    const char *more;
};

// Indexed by m_kind, so the order must stay font, line, fill to match kinds 0, 1 and 2.
const KindText kindTexts[] = {{"Font Color", "More Text Colors..."},
                              {"Line Color", "More Line Colors..."},
                              {"Fill Color", "More Fill Colors..."}};

// The built-in pictures: a letter, a pen stroke and a paint pot, each
// leaving the bottom rows free for the colour bar.
QPixmap builtInPicture(int kind)
{
    // Kind 1 gets 18 rows, so its bar (rows 13 to 17 in repaintIcon) fits whole.
    QPixmap pm(16, kind == 1 ? 18 : 16);
    // A transparent start lets only the strokes and the later colour bar show in the icon.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    switch (kind) {
    case 0: {
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        // The letter stays in the top 12 rows; rows from 12 down are left for the bar.
        p.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case 1:
        // Two lines one pixel apart form a two-pixel-wide stroke.
        p.drawLine(2, 10, 12, 1);
        p.drawLine(3, 10, 13, 1);
        break;
    default:
        p.drawRect(7, 2, 6, 6);
        p.drawLine(7, 2, 4, 6);
        break;
    }
    return pm;
}

} // namespace

// A kind outside 0 to 2 falls back to 0; for example, kind 5 builds a font-colour action.
SelectColorAction::SelectColorAction(int kind, QObject *parent, const char *name, const QIcon &icon)
    : QAction(parent), m_kind(kind >= 0 && kind <= 2 ? kind : 0)
{
    if (name)
        setObjectName(QString::fromLatin1(name));

    // Neither object gets a parent, which is why the destructor deletes both.
    m_menu = new QMenu;
    m_panel = new ColorPanel(nullptr, "colorPanel");
    // changed keeps the menu's enabled state in step with the action; triggered emits activated
    // with the current colour.
    connect(this, &QAction::changed, this, &SelectColorAction::slotChanged);
    connect(this, &QAction::triggered, this, &SelectColorAction::slotActivated);
    connect(m_panel, &ColorPanel::selected, this, &SelectColorAction::panelColorSelected);
    connect(m_panel, &ColorPanel::reject, this, &SelectColorAction::panelReject);

    const KindText &t = kindTexts[m_kind];
    setText(tr(t.text));
    setToolTip(tr(t.text));
    connect(m_menu->addAction(tr(t.more)), &QAction::triggered, this, &SelectColorAction::selectColorDialog);
    m_base = QIcon(builtInPicture(m_kind));
    // Fill starts white and the other kinds black, before any icon is painted.
    m_color = m_kind == 2 ? QColor(Qt::white) : QColor(Qt::black);
    repaintIcon();
    // A caller's icon replaces the built-in picture, and the bar is painted again over it.
    if (!icon.isNull()) {
        m_base = icon;
        repaintIcon();
    }

    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Color")), &QAction::triggered, this, &SelectColorAction::showPanel);
    // Taken after repaintIcon, so the menu shows the painted icon.
    m_menu->setIcon(this->icon());
    m_menu->menuAction()->setToolTip(toolTip());
}

SelectColorAction::~SelectColorAction()
{
    delete m_panel;
    delete m_menu;
}

void SelectColorAction::attachToolButton(QWidget *widget, int)
{
    // Checked by class name, so a null pointer or any other widget leaves the action unchanged.
    if (!widget || !widget->inherits("QToolButton"))
        return;
    // m_button is a QPointer, so repaintIcon sees null once the button is destroyed.
    m_button = static_cast<QToolButton *>(widget);
    m_button->setDefaultAction(this);
    m_button->setFixedHeight(22);
    m_button->setIcon(icon());
    m_button->setMenu(m_menu);
    // Qt 6 has no pop-up delay: the arrow of a menu button opens the menu at
    // once, a click on the button applies the current colour.
    m_button->setPopupMode(QToolButton::MenuButtonPopup);
}

void SelectColorAction::setCurrentColor(const QColor &color)
{
    // Unlike the dialog and panel paths, this does not emit activated.
    m_color = color;
    repaintIcon();
}

void SelectColorAction::setActiveColor(const QColor &color)
{
    // Only the panel is told; m_color stays as it is, and showPanel sets the panel back to m_color
    // when it opens.
    m_panel->setActiveColor(color);
}

void SelectColorAction::activate()
{
    emit activated(m_color);
}

void SelectColorAction::slotActivated()
{
    activate();
}

void SelectColorAction::slotChanged()
{
    // Disabling the action also disables the drop-down menu and its own menu action.
    m_menu->menuAction()->setEnabled(isEnabled());
    m_menu->setEnabled(isEnabled());
}

void SelectColorAction::selectColorDialog()
{
    // The dialog starts at the current colour; when it is cancelled it returns an invalid colour,
    // so nothing is stored or emitted.
    const QColor chosen = QColorDialog::getColor(m_color, nullptr);
    if (!chosen.isValid())
        return;
    m_color = chosen;
    repaintIcon();
    activate();
}

void SelectColorAction::panelColorSelected(const QColor &color)
{
    // The menu and panel close before the colour is applied and sent.
    m_menu->hide();
    m_panel->hide();
    m_color = color;
    repaintIcon();
    activate();
}

void SelectColorAction::panelReject()
{
    m_menu->hide();
}

void SelectColorAction::showPanel()
{
    m_panel->setActiveColor(m_color);
    m_panel->adjustSize();
    // The panel opens at the mouse pointer, not next to the button.
    m_panel->move(QCursor::pos());
    m_panel->show();
    m_panel->raise();
}

// The colour bar is painted on a copy of the base picture, so a new colour
// never shows through an old one.
void SelectColorAction::repaintIcon()
{
    // The first size the base icon offers is used, or 16 by 16 when it lists none; a null pixmap
    // leaves all icons as they were.
    const QList<QSize> sizes = m_base.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    QPixmap pm = m_base.pixmap(size);
    if (pm.isNull())
        return;
    {
        QPainter p(&pm);
        // An invalid colour is drawn as a white bar.
        const QColor bar = m_color.isValid() ? m_color : QColor(Qt::white);
        switch (m_kind) {
        case 0:
            p.fillRect(0, 12, 16, 5, bar);
            break;
        case 1:
            p.fillRect(0, 13, 16, 5, bar);
            p.fillRect(3, 12, 1, 1, bar);
            break;
        default:
            p.fillRect(0, 13, 16, 5, bar);
            p.fillRect(1, 10, 5, 3, bar);
            break;
        }
    }
    // A new icon holding only the Normal, Off pixmap replaces the old icon on the action, the menu
    // and any attached button.
    QIcon painted;
    painted.addPixmap(pm, QIcon::Normal, QIcon::Off);
    setIcon(painted);
    m_menu->setIcon(painted);
    if (m_button)
        m_button->setIcon(painted);
}

} // namespace qzwidgets
