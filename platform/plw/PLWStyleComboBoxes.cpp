/*
 * Implements two combo boxes, one for pen styles and one for brush styles. Each lists every name
 * from PLWStyleNames with a drawn sample icon. Each item keeps its style name as both its data and
 * its tooltip, so the selection is set and read by name through findData and currentData. The
 * boxes start on a solid line and on no brush, and re-emit the user's choice as activated with the
 * style name.
 */
#include "PLWBrushStyleComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "PLWStyleNames.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QSize sampleSize(48, 16);

QIcon penSample(Qt::PenStyle style)
{
    // Each sample is drawn on a white 48 by 16 pixmap; the pen sample is a 2-pixel black line
    // across the middle in the given style.
    QPixmap pixmap(sampleSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 2, style));
    painter.drawLine(2, sampleSize.height() / 2, sampleSize.width() - 3, sampleSize.height() / 2);
    return QIcon(pixmap);
}

QIcon brushSample(Qt::BrushStyle style)
{
    QPixmap pixmap(sampleSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QBrush(Qt::black, style));
    // The brush sample is a black-outlined rectangle filled with the style, so the no-brush sample
    // shows only the outline.
    painter.drawRect(1, 1, sampleSize.width() - 3, sampleSize.height() - 3);
    return QIcon(pixmap);
}

} // namespace

PLWPenStyleComboBox::PLWPenStyleComboBox(QWidget *parent, bool showNames) : QComboBox(parent)
{
    setIconSize(sampleSize);
    for (const QString &name : PLWStyleNames::penStyleNames()) {
        // With showNames false an item has no text and only its icon shows; the name still stays
        // in the item's data.
        addItem(penSample(PLWStyleNames::penStyle(name)), showNames ? name : QString(), name);
        setItemData(count() - 1, name, Qt::ToolTipRole);
    }
    setPenStyle(Qt::SolidLine);
    // Only user activation is re-emitted, so setPenStyle changes the selection without emitting
    // activated.
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { emit activated(itemData(index).toString()); });
}

PLWPenStyleComboBox::~PLWPenStyleComboBox() = default;

void PLWPenStyleComboBox::setPenStyle(Qt::PenStyle style)
{
    // When the style's name is not among the items, findData returns -1 and the box is left with
    // no current item.
    setCurrentIndex(findData(QString::fromLatin1(getPenStyle(style))));
}

Qt::PenStyle PLWPenStyleComboBox::getCurrentPenStyle() const
{
    return getPenStyle(currentData().toString());
}

const char *PLWPenStyleComboBox::getPenStyle(Qt::PenStyle style)
{
    return PLWStyleNames::penStyleName(style);
}

Qt::PenStyle PLWPenStyleComboBox::getPenStyle(const QString &name)
{
    return PLWStyleNames::penStyle(name);
}

PLWBrushStyleComboBox::PLWBrushStyleComboBox(QWidget *parent, bool showNames) : QComboBox(parent)
{
    setIconSize(sampleSize);
    for (const QString &name : PLWStyleNames::brushStyleNames()) {
        addItem(brushSample(PLWStyleNames::brushStyle(name)), showNames ? name : QString(), name);
        setItemData(count() - 1, name, Qt::ToolTipRole);
    }
    setBrushStyle(Qt::NoBrush);
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { emit activated(itemData(index).toString()); });
}

PLWBrushStyleComboBox::~PLWBrushStyleComboBox() = default;

void PLWBrushStyleComboBox::setBrushStyle(Qt::BrushStyle style)
{
    setCurrentIndex(findData(QString::fromLatin1(getBrushStyle(style))));
}

Qt::BrushStyle PLWBrushStyleComboBox::getCurrentBrushStyle() const
{
    // Reads the style back from the current item's stored name, not from its shown text, which may
    // be empty.
    return getBrushStyle(currentData().toString());
}

const char *PLWBrushStyleComboBox::getBrushStyle(Qt::BrushStyle style)
{
    return PLWStyleNames::brushStyleName(style);
}

Qt::BrushStyle PLWBrushStyleComboBox::getBrushStyle(const QString &name)
{
    return PLWStyleNames::brushStyle(name);
}
