/*
 * Builds a colour chooser whose rows hold a QColor as item data: the standard colours as swatches,
 * then an "Other..." row with no data, which is kept last. m_current is the row of the colour in
 * effect, and getColor reads that row rather than the shown index, which can briefly sit on
 * "Other...". Picking "Other..." opens the colour dialog. A chosen colour is found, or inserted
 * before "Other...", by rowOf. A cancel restores the previous row and emits nothing; every other
 * choice ends in activated with the colour in effect.
 */
#include "PLWColorComboBox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

// Used both as the icon size and as the pixmap size, so swatches are shown without scaling.
const QSize swatchSize(24, 14);

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(swatchSize);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The border rectangle is shrunk by one pixel on the right and bottom so the one-pixel pen
    // stays inside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

struct NamedColor
{
    const char *name;
    Qt::GlobalColor color;
};

// The names go through tr only when the rows are built.
const NamedColor standardColors[] = {
    {"Black", Qt::black},         {"White", Qt::white},           {"Dark gray", Qt::darkGray},
    {"Gray", Qt::gray},           {"Light gray", Qt::lightGray},  {"Red", Qt::red},
    {"Green", Qt::green},         {"Blue", Qt::blue},             {"Cyan", Qt::cyan},
    {"Magenta", Qt::magenta},     {"Yellow", Qt::yellow},         {"Dark red", Qt::darkRed},
    {"Dark green", Qt::darkGreen}, {"Dark blue", Qt::darkBlue},   {"Dark cyan", Qt::darkCyan},
    {"Dark magenta", Qt::darkMagenta}, {"Dark yellow", Qt::darkYellow},
};

} // namespace

PLWColorComboBox::PLWColorComboBox(QWidget *parent, bool showNames) : QComboBox(parent), m_showNames(showNames)
{
    setIconSize(swatchSize);
    for (const NamedColor &c : standardColors) {
        const QColor color(c.color);
        // The colour is stored as item data in Qt::UserRole, which rowOf compares and getColor
        // reads. Without showNames the row text is empty, but the tooltip still names the colour.
        addItem(swatch(color), showNames ? tr(c.name) : QString(), color);
        setItemData(count() - 1, tr(c.name), Qt::ToolTipRole);
    }
    addItem(tr("Other..."));
    setCurrentIndex(0);
    // Only colour rows update m_current; landing on the last row, "Other...", leaves the previous
    // colour in effect.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < count() - 1)
            m_current = index;
    });
    connect(this, qOverload<int>(&QComboBox::activated), this, &PLWColorComboBox::slotActivated);
}

PLWColorComboBox::~PLWColorComboBox() = default;

int PLWColorComboBox::rowOf(const QColor &color)
{
    // An invalid colour is shown and stored as black.
    const QColor shown = color.isValid() ? color : QColor(Qt::black);
    for (int i = 0; i < count() - 1; ++i) {
        if (itemData(i).value<QColor>() == shown)
            return i;
    }
    // An unlisted colour takes the row of "Other..." and pushes it down one. With the 17 standard
    // colours, the new colour becomes row 17 and "Other..." moves to row 18.
    const int row = count() - 1;
    insertItem(row, swatch(shown), m_showNames ? shown.name() : QString(), shown);
    setItemData(row, shown.name(), Qt::ToolTipRole);
    return row;
}

void PLWColorComboBox::setColor(const QColor &color)
{
    m_current = rowOf(color);
    setCurrentIndex(m_current);
}

QColor PLWColorComboBox::getColor() const
{
    return itemData(m_current).value<QColor>();
}

void PLWColorComboBox::slotActivated(int index)
{
    if (index == count() - 1) {
        // The dialog opens on the colour in effect; an invalid result means the user cancelled.
        const QColor chosen = QColorDialog::getColor(getColor(), this);
        if (!chosen.isValid()) {
            setCurrentIndex(m_current);
            return;
        }
        setColor(chosen);
    } else {
        m_current = index;
    }
    emit activated(getColor());
}
