/*
 * Builds the property pages of a plain shape, the holder that shows them as tabs, and a static
 * helper that runs any property page in a modal dialog. Each page copies the shape's brush, pen,
 * font or text settings into its controls in its constructor and redraws its sample from the
 * controls when they change. It writes the shape only in slotApply(). slotLoadDefault() refills
 * the controls from the stored defaults and leaves the shape alone. The holder applies its pages
 * in tab order, then repaints the diagram and syncs the shape. showDialog() runs the whole dialog
 * inside one recorded undo step.
 */
#include "DPropObject.h"

#include "CmdRemoveObject.h"
#include "DDiagram.h"
#include "DFPrompts.h"
#include "DObject.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "DPropObjectTextField.h"
#include "DShapeFormat.h"
#include "MVCPropName.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWColorComboBox.h"
#include "PLWFont.h"
#include "PLWPenStyleComboBox.h"
#include "PLWPrefFillSample.h"
#include "PLWPrefFontSample.h"
#include "PLWPrefLineSample.h"
#include "PLWPropDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The outer grid of the fill, font and line pages: the controls above, the
// sample below. Answers the inner grid.
QGridLayout *pageGrid(QWidget *page, int rows)
{
    auto *outer = new QGridLayout(page);
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(5);
    auto *inner = new QGridLayout;
    // rows is the index of the stretch row under the controls, which keeps them packed at the top;
    // e.g. the line page passes 4 for its controls in rows 0 to 2.
    inner->setRowStretch(rows, 10);
    outer->addLayout(inner, 0, 0);
    return inner;
}

void addSample(QWidget *page, QWidget *sample)
{
    // Only valid after pageGrid() on the same page, since it takes the page's layout to be that
    // outer grid; the sample goes in row 1, under the inner grid in row 0.
    static_cast<QGridLayout *>(page->layout())->addWidget(sample, 1, 0);
}

QComboBox *textFieldBox(QWidget *page, int current)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QStringLiteral("Text Field"));
    box->setEditable(false);
    // The item order is the shape's text field value: 0 None, 1 Name, 2 Description; the pages
    // write currentIndex() back as that value.
    box->addItems({QStringLiteral("None"), QStringLiteral("Name"), QStringLiteral("Description")});
    box->setToolTip(QStringLiteral("general text field to be displayed on diagram object"));
    // A value outside 0..2 selects nothing, and currentIndex() then answers -1.
    box->setCurrentIndex(current >= 0 && current <= 2 ? current : -1);
    return box;
}

DShapeFormat::StoredDefaults storedFor(DObject *shape)
{
    // Defaults come from the shape's diagram, or from the shape itself when it has none; the cast
    // gives both branches of the conditional the one MVCModel type.
    const MVCModel *fallback = shape->getDiagram() ? static_cast<const MVCModel *>(shape->getDiagram()) : shape;
    return DShapeFormat::storedDefaults(fallback);
}

} // namespace

// --- the holder ---

DPropObject::DPropObject(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropObject"), shape(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    grid->addWidget(tabs, 0, 0);
    // All pages edit the same shape pointer and own nothing of it.
    name = new MVCPropName(shape, tabs);
    fill = new DPropObjectFill(shape, tabs);
    line = new DPropObjectLine(shape, tabs);
    font = new DPropObjectFont(shape, tabs);
    text = new DPropObjectText(shape, tabs);
    // This tab order is also the order slotApply() follows.
    tabs->addTab(name, QStringLiteral("Name"));
    tabs->addTab(fill, QStringLiteral("Fill"));
    tabs->addTab(line, QStringLiteral("Line"));
    tabs->addTab(font, QStringLiteral("Font"));
    tabs->addTab(text, QStringLiteral("Text"));
    // The title uses the shape's name, or its Qt class name when the name is empty.
    if (shape)
        setWindowTitle(tr("Properties of %1").arg(shape->getName().isEmpty() ? QLatin1String(shape->metaObject()->className())
                                                                              : shape->getName()));
}

DPropObject::~DPropObject() = default;

void DPropObject::slotApply()
{
    // Each page writes its part of the shape, in tab order.
    name->slotApply();
    fill->slotApply();
    line->slotApply();
    font->slotApply();
    text->slotApply();
    // The repaint comes after all the pages have written, so the diagram is drawn once in its
    // final state; a shape with no diagram skips it.
    if (shape->getDiagram())
        shape->getDiagram()->update();
    shape->doSync();
}

void DPropObject::slotLoadDefault()
{
    // The Name page has no defaults; these only refill controls, and nothing reaches the shape
    // until apply.
    fill->slotLoadDefault();
    line->slotLoadDefault();
    font->slotLoadDefault();
    text->slotLoadDefault();
}

bool DPropObject::showDialog(MVCModel *owner, QWidget *page, QWidget *parent, bool withDefaults)
{
    auto *propPage = qobject_cast<PLWPropWidget *>(page);
    // A page that is not a property widget cannot go in the dialog; it is deleted here, so the
    // call takes the page in every case, and false is returned.
    if (!propPage) {
        delete page;
        return false;
    }
    PLWPropDialog dialog(propPage, parent, true, "DPropDialog", true);
    if (!withDefaults)
        dialog.getDefaultButton()->hide();
    else
        dialog.getDefaultButton()->setText(tr("Defaults"));
    // The owner's name is used only when the dialog came up with no title of its own.
    if (dialog.windowTitle().isEmpty() && owner)
        dialog.setWindowTitle(tr("Properties of %1").arg(owner->getName()));
    // What the dialog applies (to a shape, an object inside one, the
    // diagram or another of its objects) is one undo step; a dialog opened
    // from another one is part of the outer step.
    QPointer<DDiagram> diagram;
    // Walks up the owner's parents until a diagram is found: a shape yields its diagram, which may
    // be null, and the walk then goes on upward; a diagram yields itself; any other model yields
    // null. The QPointer turns null if that diagram is destroyed while the dialog is open, and the
    // repaint below is then skipped.
    for (MVCModel *m = owner; m && !diagram; m = m->getParent()) {
        if (auto *shape = qobject_cast<DObject *>(m))
            diagram = shape->getDiagram();
        else
            diagram = qobject_cast<DDiagram *>(m);
    }
    // The label of the undo step, e.g. "properties of Box1"; it is empty when there is no owner.
    const QString what = owner ? QStringLiteral("properties of ") + owner->getName() : QString();
    // The lambda runs the modal dialog and answers whether it was accepted; the dialog lives on
    // this stack frame until the function returns.
    const bool accepted = DDiagram::recordStep(owner, what, [&dialog] {
        return docframe::Prompts::instance()->dialog(&dialog) == QDialog::Accepted;
    });
    // The lines and boxes the dialog touched show what it applied.
    if (diagram)
        diagram->update();
    return accepted;
}

// --- fill ---

DPropObjectFill::DPropObjectFill(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropObjectFill"), shape(object)
{
    QGridLayout *grid = pageGrid(this, 3);
    style = new PLWBrushStyleComboBox(this, true);
    color = new PLWColorComboBox(this, true);
    grid->addWidget(new QLabel(QStringLiteral("Style"), this), 0, 0);
    grid->addWidget(style, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 1, 0);
    grid->addWidget(color, 1, 1);
    // The sample starts from the shape's own brush, before the controls are filled.
    sample = new PLWPrefFillSample(this, shape->getBrush());
    addSample(this, sample);
    style->setBrushStyle(shape->getBrush().style());
    color->setColor(shape->getBrush().color());
    // The sample is redrawn from the controls when the user picks a style or a colour.
    connect(style, qOverload<int>(&QComboBox::activated), this, &DPropObjectFill::showSample);
    connect(color, qOverload<const QColor &>(&PLWColorComboBox::activated), this, &DPropObjectFill::showSample);
}

DPropObjectFill::~DPropObjectFill() = default;

QBrush DPropObjectFill::chosen() const
{
    // The result starts from the shape's brush, so brush properties this page has no control for
    // are kept, and only the style and colour are replaced.
    QBrush brush = shape->getBrush();
    brush.setStyle(style->getCurrentBrushStyle());
    brush.setColor(color->getColor());
    return brush;
}

void DPropObjectFill::showSample() { sample->setBrush(chosen()); }

void DPropObjectFill::slotApply()
{
    const QBrush brush = chosen();
    // The sample is given the applied brush too, so it matches the shape after apply.
    sample->setBrush(brush);
    shape->setBrush(brush);
}

void DPropObjectFill::slotLoadDefault()
{
    const QBrush brush = storedFor(shape).fill;
    style->setBrushStyle(brush.style());
    color->setColor(brush.color());
    // The controls were set by code, so the sample is redrawn here explicitly.
    showSample();
}

// --- font ---

DPropObjectFont::DPropObjectFont(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropObjectFont"), shape(object)
{
    QGridLayout *grid = pageGrid(this, 3);
    font = new PLWFont(this, true);
    color = new PLWColorComboBox(this, true);
    grid->addWidget(new QLabel(QStringLiteral("Font"), this), 0, 0);
    grid->addWidget(font, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 1, 0);
    grid->addWidget(color, 1, 1);
    // The font sample needs both the font and the text pen, whose colour it uses.
    sample = new PLWPrefFontSample(this, shape->getFont(), shape->getPenFont());
    addSample(this, sample);
    font->setFont(shape->getFont());
    color->setColor(shape->getPenFont().color());
    connect(font, &PLWFont::fontChanged, this, &DPropObjectFont::showSample);
    connect(color, qOverload<const QColor &>(&PLWColorComboBox::activated), this, &DPropObjectFont::showSample);
}

DPropObjectFont::~DPropObjectFont() = default;

QPen DPropObjectFont::chosenPen() const
{
    // The result keeps the shape's text pen and replaces only its colour.
    QPen pen = shape->getPenFont();
    pen.setColor(color->getColor());
    return pen;
}

void DPropObjectFont::showSample() { sample->setSample(font->getFont(), chosenPen()); }

void DPropObjectFont::slotApply()
{
    const QPen pen = chosenPen();
    const QFont chosen = font->getFont();
    sample->setSample(chosen, pen);
    // The font and the pen are stored separately on the shape.
    shape->setFont(chosen);
    shape->setPenFont(pen);
}

void DPropObjectFont::slotLoadDefault()
{
    const DShapeFormat::StoredDefaults stored = storedFor(shape);
    font->setFont(stored.font);
    color->setColor(stored.fontPen.color());
    showSample();
}

// --- line ---

DPropObjectLine::DPropObjectLine(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropObjectLine"), shape(object)
{
    QGridLayout *grid = pageGrid(this, 4);
    width = new QSpinBox(this);
    width->setObjectName(QStringLiteral("Width"));
    // The range is 1 to 10, and setValue() clamps to it; e.g. a shape pen of width 0 shows as 1,
    // and apply then writes 1.
    width->setRange(1, 10);
    width->setSingleStep(1);
    color = new PLWColorComboBox(this, true);
    style = new PLWPenStyleComboBox(this, true);
    grid->addWidget(new QLabel(QStringLiteral("Style"), this), 0, 0);
    grid->addWidget(style, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 1, 0);
    grid->addWidget(color, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width"), this), 2, 0);
    grid->addWidget(width, 2, 1);
    sample = new PLWPrefLineSample(this, shape->getPen());
    addSample(this, sample);
    const QPen pen = shape->getPen();
    style->setPenStyle(pen.style());
    color->setColor(pen.color());
    width->setValue(pen.width());
    connect(style, qOverload<int>(&QComboBox::activated), this, &DPropObjectLine::showSample);
    connect(color, qOverload<const QColor &>(&PLWColorComboBox::activated), this, &DPropObjectLine::showSample);
    // This is connected after the initial setValue(), so building the page does not redraw the
    // sample. Later programmatic changes, such as those in slotLoadDefault(), still fire it.
    connect(width, &QSpinBox::valueChanged, this, &DPropObjectLine::showSample);
}

DPropObjectLine::~DPropObjectLine() = default;

QPen DPropObjectLine::chosen() const
{
    // The result starts from the shape's pen, so pen properties without a control here are kept.
    QPen pen = shape->getPen();
    pen.setStyle(style->getCurrentPenStyle());
    pen.setColor(color->getColor());
    pen.setWidth(width->value());
    return pen;
}

void DPropObjectLine::showSample() { sample->setPen(chosen()); }

void DPropObjectLine::slotApply()
{
    const QPen pen = chosen();
    sample->setPen(pen);
    shape->setPen(pen);
}

void DPropObjectLine::slotLoadDefault()
{
    const QPen pen = storedFor(shape).line;
    style->setPenStyle(pen.style());
    color->setColor(pen.color());
    width->setValue(pen.width());
    showSample();
}

// --- text ---

DPropObjectText::DPropObjectText(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropObjectText"), shape(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    field = textFieldBox(this, shape->getTextField());
    truncate = new QCheckBox(QStringLiteral("Truncate by rectangle"), this);
    wrap = new QCheckBox(QStringLiteral("Word wrap"), this);
    grid->addWidget(new QLabel(QStringLiteral("Text Field"), this), 0, 0);
    grid->addWidget(field, 0, 1);
    grid->addWidget(truncate, 1, 0, 1, 2);
    grid->addWidget(wrap, 2, 0, 1, 2);
    grid->setRowStretch(3, 10);
    // Truncate is the inverse of FlagDontClip, and wrap mirrors FlagWordWrap.
    const int flags = shape->getTextFlag();
    truncate->setChecked(!(flags & DObject::FlagDontClip));
    wrap->setChecked(flags & DObject::FlagWordWrap);
    // For a line both boxes are disabled, but slotApply() still reads them, so the flags they
    // loaded are written back.
    if (shape->inherits("DLine")) {
        truncate->setEnabled(false);
        wrap->setEnabled(false);
    }
}

DPropObjectText::~DPropObjectText() = default;

void DPropObjectText::slotApply()
{
    // The flags are rebuilt from the two boxes alone: wrap on with truncate off gives FlagWordWrap
    // | FlagDontClip, and wrap off gives FlagSingleLine. No other bit of the shape's old flags is
    // carried over.
    int flags = wrap->isChecked() ? DObject::FlagWordWrap : DObject::FlagSingleLine;
    if (!truncate->isChecked())
        flags |= DObject::FlagDontClip;
    shape->setTextFlag(flags);
    // This is -1 when no item is selected.
    shape->setTextField(field->currentIndex());
}

void DPropObjectText::slotLoadDefault()
{
    const DShapeFormat::StoredDefaults stored = storedFor(shape);
    truncate->setChecked(!(stored.textFlags & DObject::FlagDontClip));
    wrap->setChecked(stored.textFlags & DObject::FlagWordWrap);
    // The same 0..2 check as textFieldBox(); a stored value outside it selects nothing.
    field->setCurrentIndex(stored.textField >= 0 && stored.textField <= 2 ? stored.textField : -1);
}

// --- text field ---

DPropObjectTextField::DPropObjectTextField(DObject *object, QWidget *parent)
    : PLWPropWidget(parent, "DPropObjectTextField"), shape(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    field = textFieldBox(this, shape->getTextField());
    grid->addWidget(new QLabel(QStringLiteral("Text Field"), this), 0, 0);
    grid->addWidget(field, 0, 1);
    grid->setRowStretch(1, 10);
}

DPropObjectTextField::~DPropObjectTextField() = default;

// The selected index is written as-is, or -1 when nothing is selected.
void DPropObjectTextField::slotApply() { shape->setTextField(field->currentIndex()); }
