/*
 * Builds two editor pages, one for the grid and one for the rulers. The grid page starts from the
 * values stored in the QSettings group "DPropGrid", not from the canvas, and on apply stores each
 * value and then pushes it to the canvas; the ruler page reads and writes the canvas only. Both
 * hold the canvas in a QPointer, so once the canvas is gone the grid page's apply still stores its
 * settings and changes nothing else.
 */
#include "DPropGrid.h"

#include "DDiagramEditorCanvas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>

namespace {

QGridLayout *pageLayout(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    layout->setSpacing(5);
    layout->setContentsMargins(10, 10, 10, 10);
    // Twelve rows, the unused ones stretching below the fields.
    layout->setRowStretch(11, 1);
    return layout;
}

// QSpinBox clamps the value into the range, so a stored granularity of 5 shows as 10.
QSpinBox *spinBox(QWidget *parent, int minimum, int maximum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    box->setValue(value);
    return box;
}

} // namespace

DPropGrid::DPropGrid(DDiagramEditorCanvas *canvas, QWidget *parent) : PLWPropWidget(parent), canvas(canvas)
{
    setWindowTitle(tr("Grid..."));
    QGridLayout *layout = pageLayout(this);
    QSettings settings;
    settings.beginGroup(QStringLiteral("DPropGrid"));
    snapBox = new QCheckBox(this);
    snapBox->setObjectName(QStringLiteral("SnapToGrid"));
    // The fallbacks read here (snap off, grid on, granularity 50, border 10) are the same values
    // slotLoadDefault sets.
    snapBox->setChecked(settings.value(QStringLiteral("SnapToGrid"), false).toBool());
    gridBox = new QCheckBox(this);
    gridBox->setObjectName(QStringLiteral("DisplayGrid"));
    gridBox->setChecked(settings.value(QStringLiteral("ShowGrid"), true).toBool());
    granularityBox = spinBox(this, 10, 100, settings.value(QStringLiteral("Granularity"), 50).toInt());
    borderBox = spinBox(this, 0, 100, settings.value(QStringLiteral("PagesBorder"), 10).toInt());
    settings.endGroup();
    layout->addWidget(new QLabel(tr("Snap to grid"), this), 0, 0);
    layout->addWidget(snapBox, 0, 1);
    layout->addWidget(new QLabel(tr("Display Grid"), this), 1, 0);
    layout->addWidget(gridBox, 1, 1);
    layout->addWidget(new QLabel(tr("Granularity"), this), 2, 0);
    layout->addWidget(granularityBox, 2, 1);
    layout->addWidget(new QLabel(tr("Border"), this), 3, 0);
    layout->addWidget(borderBox, 3, 1);
}

// Deleting a child widget takes it off its parent's list, so the parent does not delete it a
// second time.
DPropGrid::~DPropGrid()
{
    delete snapBox;
    delete gridBox;
    delete granularityBox;
    delete borderBox;
}

void DPropGrid::slotApply()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("DPropGrid"));
    settings.setValue(QStringLiteral("Granularity"), granularityBox->value());
    // The canvas pointer is null once the canvas is destroyed; the setting above is still stored.
    if (canvas)
        canvas->setGranularity(granularityBox->value());
    settings.setValue(QStringLiteral("PagesBorder"), borderBox->value());
    // setBorder recomputes the page grid and repaints only on a change.
    if (canvas && borderBox->value() != canvas->getBorder())
        canvas->setBorder(borderBox->value());
    settings.setValue(QStringLiteral("SnapToGrid"), snapBox->isChecked());
    if (canvas)
        canvas->setSnap(snapBox->isChecked());
    settings.setValue(QStringLiteral("ShowGrid"), gridBox->isChecked());
    if (canvas)
        canvas->setGrid(gridBox->isChecked());
    settings.endGroup();
}

// Resets the widgets only; nothing reaches the settings or the canvas until slotApply.
void DPropGrid::slotLoadDefault()
{
    granularityBox->setValue(50);
    borderBox->setValue(10);
    snapBox->setChecked(false);
    gridBox->setChecked(true);
}

DPropRuler::DPropRuler(DDiagramEditorCanvas *canvas, QWidget *parent) : PLWPropWidget(parent), canvas(canvas)
{
    setWindowTitle(tr("Ruler..."));
    QGridLayout *layout = pageLayout(this);
    rulerBox = new QCheckBox(this);
    rulerBox->setObjectName(QStringLiteral("Display ruler"));
    // Unchecked when there is no canvas; the ruler state lives only in the canvas, never in the
    // settings.
    rulerBox->setChecked(canvas && canvas->getDisplayRuler());
    layout->addWidget(new QLabel(tr("Display ruler"), this), 0, 0);
    layout->addWidget(rulerBox, 0, 1);
}

DPropRuler::~DPropRuler() = default;

void DPropRuler::slotApply()
{
    if (canvas)
        canvas->setDisplayRuler(rulerBox->isChecked());
}
