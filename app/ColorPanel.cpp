/*
 * Builds and maintains the colour panel's grid of cells. Each cell is kept in a map under a key
 * derived from its colour, and that map serves both as the duplicate check and as the lookup that
 * moves the marker. The grid layout only positions the cells, and it is rebuilt when the column
 * count changes or the panel is cleared. A click on a cell travels through colorSelected out as
 * the panel's selected signal, while a click on the panel outside any cell emits reject. Choosing
 * a cell does not move the marker; setActiveColor does.
 */
#include "ColorPanel.h"

#include "ColorPanelButton.h"

#include <QGridLayout>
#include <QMouseEvent>

namespace qzwidgets {

namespace {

// One entry of the built-in palette: a display name, passed through tr() when the cell's tooltip
// is set, and a 0xRRGGBB value given to QColor::fromRgb.
struct NamedColor
{
    const char *name;
    unsigned rgb;
};

// X11 colours; the greys are N% of 255 (fraction dropped).
const NamedColor namedColors[] = {
    {"Red", 0xff0000},
    {"Orange", 0xffa500},
    {"Magenta", 0xff00ff},
    {"Blue", 0x0000ff},
    {"Cyan", 0x00ffff},
    {"Green", 0x00ff00},
    {"Yellow", 0xffff00},
    {"Brown", 0xa52a2a},
    {"Darkred", 0x8b0000},
    {"Dark Orange", 0xff8c00},
    {"Dark Magenta", 0x8b008b},
    {"Dark Blue", 0x00008b},
    {"Dark Cyan", 0x008b8b},
    {"Dark Green", 0x006400},
    {"Dark Yellow", 0x827f00},
    {"White", 0xffffff},
    {"Grey 90%", 0xe5e5e5},
    {"Grey 80%", 0xcccccc},
    {"Grey 70%", 0xb2b2b2},
    {"Grey 60%", 0x999999},
    {"Grey 50%", 0x7f7f7f},
    {"Grey 40%", 0x666666},
    {"Grey 30%", 0x4c4c4c},
    {"Grey 20%", 0x333333},
    {"Grey 10%", 0x191919},
    {"Black", 0x000000},
    {"Ivory", 0xfffff0},
    {"Snow", 0xfffafa},
    {"Mint Cream", 0xf5fffa},
    {"Floral White", 0xfffaf0},
    {"Light Yellow", 0xffffe0},
    {"Azure", 0xf0ffff},
    {"Ghost White", 0xf8f8ff},
    {"Honeydew", 0xf0fff0},
    {"Seashell", 0xfff5ee},
    {"Alice Blue", 0xf0f8ff},
    {"Cornsilk", 0xfff8dc},
    {"Lavender Blush", 0xfff0f5},
    {"Old Lace", 0xfdf5e6},
    {"White Smoke", 0xf5f5f5},
    {"Lemon Chiffon", 0xfffacd},
    {"Light Cyan", 0xe0ffff},
    {"Light Goldenrod Yellow", 0xfafad2},
    {"Linen", 0xfaf0e6},
    {"Beige", 0xf5f5dc},
    {"Papaya Whip", 0xffefd5},
    {"Blanched Almond", 0xffebcd},
    {"Antique White", 0xfaebd7},
    {"Misty Rose", 0xffe4e1},
    {"Lavender", 0xe6e6fa},
    {"Bisque", 0xffe4c4},
    {"Moccasin", 0xffe4b5},
    {"Navajo White", 0xffdead},
    {"Peach Puff", 0xffdab9},
    {"Pale Goldenrod", 0xeee8aa},
    {"Wheat", 0xf5deb3},
    {"Gainsboro", 0xdcdcdc},
    {"Khaki", 0xf0e68c},
    {"Pale Turquoise", 0xafeeee},
    {"Pink", 0xffc0cb},
    {"Light Goldenrod", 0xeedd82},
    {"Light Grey", 0xd3d3d3},
    {"Light Pink", 0xffb6c1},
    {"Powder Blue", 0xb0e0e6},
    {"Aquamarine", 0x7fffd4},
    {"Thistle", 0xd8bfd8},
    {"Light Blue", 0xadd8e6},
    {"Pale Green", 0x98fb98},
    {"Gold", 0xffd700},
    {"Green Yellow", 0xadff2f},
    {"Light Steel Blue", 0xb0c4de},
    {"Light Green", 0x90ee90},
    {"Plum", 0xdda0dd},
    {"Gray", 0xbebebe},
    {"Burly Wood", 0xdeb887},
    {"Light Skyblue", 0x87cefa},
    {"Light Salmon", 0xffa07a},
    {"Sky Blue", 0x87ceeb},
    {"Tan", 0xd2b48c},
    {"Violet", 0xee82ee},
    {"Sandy Brown", 0xf4a460},
    {"Dark Salmon", 0xe9967a},
    {"Dark khaki", 0xbdb76b},
    {"Chartreuse", 0x7fff00},
    {"Dark Gray", 0xa9a9a9},
    {"Lawn Green", 0x7cfc00},
    {"Hot Pink", 0xff69b4},
    {"Salmon", 0xfa8072},
    {"Light Coral", 0xf08080},
    {"Turquoise", 0x40e0d0},
    {"Dark Seagreen", 0x8fbc8f},
    {"Orchid", 0xda70d6},
    {"Medium Aquamarine", 0x66cdaa},
    {"Coral", 0xff7f50},
    {"Yellow Green", 0x9acd32},
    {"Goldenrod", 0xdaa520},
    {"Medium Turquoise", 0x48d1cc},
    {"Rosy Brown", 0xbc8f8f},
    {"Pale VioletRed", 0xdb7093},
    {"Medium Spring Green", 0x00fa9a},
    {"Tomato", 0xff6347},
    {"Spring Green", 0x00ff7f},
    {"Peru", 0xcd853f},
    {"Cornflower Blue", 0x6495ed},
    {"Light Slate Blue", 0x8470ff},
    {"Medium Purple", 0x9370db},
    {"Medium Orchid", 0xba55d3},
    {"Cadet Blue", 0x5f9ea0},
    {"Dark Turquoise", 0x00ced1},
    {"Deep Skyblue", 0x00bfff},
    {"Light Slate Grey", 0x778899},
    {"Dark Goldenrod", 0xb8860b},
    {"MediumSlate Blue", 0x7b68ee},
    {"IndianRed", 0xcd5c5c},
    {"Chocolate", 0xd2691e},
    {"Medium Sea Green", 0x3cb371},
    {"Lime Ggreen", 0x32cd32},
    {"Light Sea Green", 0x20b2aa},
    {"Slate Gray", 0x708090},
    {"Dodger Blue", 0x1e90ff},
    {"Orange Red", 0xff4500},
    {"Deep Pink", 0xff1493},
    {"Steel Blue", 0x4682b4},
    {"Slate Blue", 0x6a5acd},
    {"Olive Drab", 0x6b8e23},
    {"Royal Blue", 0x4169e1},
    {"Violet Red", 0xd02090},
    {"Dark Orchid", 0x9932cc},
    {"Purple", 0xa020f0},
    {"Dim Gray", 0x696969},
    {"Blue Violet", 0x8a2be2},
    {"Sienna", 0xa0522d},
    {"Medium Violet Red", 0xc71585},
    {"Maroon", 0xb03060},
    {"Sea Green", 0x2e8b57},
    {"Dark Olive Green", 0x556b2f},
    {"Forest Green", 0x228b22},
    {"Saddle Brown", 0x8b4513},
    {"Darkviolet", 0x9400d3},
    {"Fire Brick", 0xb22222},
    {"Dark Slate Blue", 0x483d8b},
    {"Dark Slate Gray", 0x2f4f4f},
    {"Midnight Blue", 0x191970},
    {"Medium Blue", 0x0000cd},
    {"Navy", 0x000080},
};

} // namespace

// Without a parent the panel becomes its own tool window. The current colour starts as black, so
// black's cell is marked as soon as it is added.
ColorPanel::ColorPanel(QWidget *parent, const char *name)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::WindowFlags(Qt::Tool)), m_current(Qt::black)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setWindowTitle(tr("Color"));
    newGrid();

    // The panel's signals are held while the palette is filled, because addCell emits sizeChanged
    // once per cell. The previous blocking state is then restored and a single sizeChanged
    // follows. The cells' own signals are not affected.
    const bool blocked = blockSignals(true);
    // The no-colour cell comes first and gets an empty tooltip.
    insertColor(QColor(), QString());
    for (const NamedColor &c : namedColors)
        insertColor(QColor::fromRgb(c.rgb), tr(c.name));
    blockSignals(blocked);
    emit sizeChanged();
}

ColorPanel::~ColorPanel() = default;

// The "no colour" cell has its own key: an invalid colour's name() is that
// of black, which would otherwise take black's cell.
QString ColorPanel::cellKey(const QColor &color)
{
    // Example: opaque red gives "#ff0000". Alpha is not part of name(), so colours that differ
    // only in alpha share one cell.
    return color.isValid() ? color.name() : QString();
}

void ColorPanel::newGrid()
{
    // Deleting the old layout leaves the cells alive, since they are children of the panel, not of
    // the layout. The new grid starts at row 0, column 0 with zero margins, which addCell widens
    // to 3 once a cell arrives.
    delete m_grid;
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_row = 0;
    m_column = 0;
}

ColorPanelButton *ColorPanel::getCell(const QColor &color) const
{
    return m_cells.value(cellKey(color), nullptr);
}

ColorPanelButton *ColorPanel::addCell(const QColor &color)
{
    const QString key = cellKey(color);
    // A colour that already has a cell is ignored and null is returned, so a named insert of a
    // duplicate does not overwrite the first cell's tooltip.
    if (m_cells.contains(key))
        return nullptr;
    m_grid->setContentsMargins(3, 3, 3, 3);
    auto *cell = new ColorPanelButton(color, this);
    m_cells.insert(key, cell);
    // A colour made current before its cell existed gets its mark here.
    if (cellKey(m_current) == key)
        cell->setSelected(true);
    connect(cell, &ColorPanelButton::selected, this, &ColorPanel::colorSelected);
    placeCell(cell);
    emit sizeChanged();
    return cell;
}

void ColorPanel::placeCell(ColorPanelButton *cell)
{
    m_grid->addWidget(cell, m_row, m_column);
    cell->show();
    // Cells fill a row left to right, then wrap. With 15 columns, the 15th cell lands in column
    // 14, and the next one starts row 1 at column 0.
    if (++m_column >= m_columns) {
        m_column = 0;
        ++m_row;
    }
}

void ColorPanel::insertColor(const QColor &color)
{
    // No tooltip is set, and a duplicate colour is silently ignored.
    addCell(color);
}

void ColorPanel::insertColor(const QColor &color, const QString &name)
{
    if (ColorPanelButton *cell = addCell(color))
        cell->setToolTip(name);
}

void ColorPanel::colorSelected(const QColor &color)
{
    // Only forwards the choice; the marked cell stays as it was until the owner calls
    // setActiveColor.
    emit selected(color);
}

void ColorPanel::setActiveColor(const QColor &color)
{
    // The old cell is unmarked first. If the new colour has no cell, nothing is marked, but the
    // colour is still remembered.
    if (ColorPanelButton *old = getCell(m_current))
        old->setSelected(false);
    m_current = color;
    if (ColorPanelButton *cell = getCell(m_current))
        cell->setSelected(true);
}

void ColorPanel::clear()
{
    // The cells are deleted but the current colour is kept, so re-adding its cell marks it again.
    qDeleteAll(m_cells);
    m_cells.clear();
    newGrid();
    emit sizeChanged();
}

void ColorPanel::setColumns(int columns)
{
    // Values below 1 are raised to 1.
    m_columns = qMax(1, columns);
    // Cells are detached from the old layout before it is deleted, and its margins are carried
    // over, since newGrid would reset them to zero.
    for (ColorPanelButton *cell : std::as_const(m_cells))
        m_grid->removeWidget(cell);
    const QMargins margins = m_grid->contentsMargins();
    newGrid();
    m_grid->setContentsMargins(margins);
    // Re-placement follows the map's key order: the no-colour cell first, then the sorted colour
    // names. It does not follow the order in which colours were inserted.
    for (ColorPanelButton *cell : std::as_const(m_cells))
        placeCell(cell);
    emit sizeChanged();
}

void ColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Cells accept their own releases, so this runs only for a release over the panel's margins or
    // outside the cells, which is taken as dismissing the panel.
    event->accept();
    emit reject();
}

} // namespace qzwidgets
