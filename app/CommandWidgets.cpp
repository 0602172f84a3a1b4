#include "CommandWidgets.h"

#include <QColorDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>

#ifndef SW_HAVE_PLWTABACTION
PLWTabAction::PLWTabAction(QObject *parent, const QIcon &icon, const QString &text, const char *name)
    : QAction(icon, text, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void PLWTabAction::setSyncAction(QAction *action)
{
    if (m_sync)
        disconnect(m_sync, &QAction::toggled, this, &PLWTabAction::slotSyncToggled);
    m_sync = action;
    if (m_sync)
        connect(m_sync, &QAction::toggled, this, &PLWTabAction::slotSyncToggled);
}

void PLWTabAction::slotSyncToggled(bool on)
{
    if (isCheckable() && on)
        setChecked(true);
}

PLWTabActionGroup::PLWTabActionGroup(QObject *parent, const char *name)
    : QActionGroup(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setExclusive(true);
}

void PLWTabActionGroup::slotSyncSelected(QAction *menuAction)
{
    for (QAction *a : actions()) {
        auto *twin = qobject_cast<PLWTabAction *>(a);
        if (twin && twin->syncAction() == menuAction && twin->isCheckable())
            twin->setChecked(true);
    }
}
#endif

#ifndef SW_HAVE_PLWFONT
PLWFont::PLWFont(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_family = new QFontComboBox(this);
    m_size = new QSpinBox(this);
    m_size->setRange(1, 96);
    layout->addWidget(m_family);
    layout->addWidget(m_size);
    m_font = m_family->currentFont();
    setFont(QFont());
    connect(m_family, &QFontComboBox::currentFontChanged, this, &PLWFont::slotEdited);
    connect(m_size, &QSpinBox::valueChanged, this, &PLWFont::slotEdited);
}

void PLWFont::setFont(const QFont &font)
{
    m_font = font;
    const QSignalBlocker b1(m_family);
    const QSignalBlocker b2(m_size);
    m_family->setCurrentFont(font);
    if (font.pointSize() > 0)
        m_size->setValue(font.pointSize());
}

void PLWFont::slotEdited()
{
    m_font.setFamily(m_family->currentFont().family());
    m_font.setPointSize(m_size->value());
    emit fontChanged(m_font);
}
#endif

#ifndef SW_HAVE_SELECTCOLORACTION
namespace qzwidgets {

SelectColorAction::SelectColorAction(int kind, QObject *parent, const char *name, const QIcon &icon)
    : QAction(parent), m_kind(kind)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    static const char *const texts[][2] = {{"Font Color", "More Text Colors..."},
                                           {"Line Color", "More Line Colors..."},
                                           {"Fill Color", "More Fill Colors..."}};
    const int k = (kind >= 0 && kind <= 2) ? kind : 0;
    setText(tr(texts[k][0]));
    setToolTip(tr(texts[k][0]));
    m_base = icon;

    m_menu = new QMenu;
    connect(m_menu->addAction(tr(texts[k][1])), &QAction::triggered, this, &SelectColorAction::slotMoreColors);
    m_menu->addSeparator();
    QMenu *panel = m_menu->addMenu(tr("Color"));
    static const char *const names[] = {"black", "white", "gray", "red", "darkred", "green", "darkgreen",
                                        "blue", "darkblue", "yellow", "cyan", "magenta", "orange"};
    for (const char *n : names) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor(QLatin1String(n)));
        panel->addAction(QIcon(swatch), QString::fromLatin1(n))->setData(QColor(QLatin1String(n)));
    }
    connect(panel, &QMenu::triggered, this, &SelectColorAction::slotPicked);
    connect(this, &QAction::triggered, this, [this] {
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
    auto *button = qobject_cast<QToolButton *>(widget);
    if (!button)
        return;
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
    QPixmap pm = m_base.isNull() ? QPixmap(16, 16) : m_base.pixmap(16, 16);
    if (m_base.isNull())
        pm.fill(Qt::transparent);
    if (m_color.isValid()) {
        QPainter p(&pm);
        p.fillRect(QRect(0, pm.height() - 3, pm.width(), 3), m_color);
    }
    QIcon ic(pm);
    setIcon(ic);
    if (m_button)
        m_button->setIcon(ic);
}

} // namespace qzwidgets
#endif
