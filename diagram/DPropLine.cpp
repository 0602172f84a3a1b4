/*
 * Builds the property dialog of a line: DPropLine puts five pages over the same object into tabs
 * and forwards apply to them, and DPropLineEnds edits both arrow ends. The ends page previews its
 * combos and boxes in a DArrowSample as the user changes them and, after apply, reloads the sample
 * from the line itself. Cardinality, existence and the opposite end's dependence box are enabled
 * only while their end's type is Composed, and the dependence boxes work crosswise: the box on one
 * side sets the Dependence flag of the other end.
 */
#include "DPropLine.h"

#include "DArrowSample.h"
#include "DDiagram.h"
#include "DLine.h"
#include "DPropLineEnds.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "MVCPropName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

// --- the dialog ---

DPropLine::DPropLine(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropLine"), line(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    grid->addWidget(tabs, 0, 0);
    name = new MVCPropName(line, tabs);
    linePage = new DPropObjectLine(line, tabs);
    font = new DPropObjectFont(line, tabs);
    text = new DPropObjectText(line, tabs);
    ends = new DPropLineEnds(line, tabs);
    tabs->addTab(name, QStringLiteral("Name"));
    tabs->addTab(linePage, QStringLiteral("Line"));
    tabs->addTab(font, QStringLiteral("Font"));
    tabs->addTab(text, QStringLiteral("Text"));
    tabs->addTab(ends, QStringLiteral("Ends"));
    // Falls back to the object's class name when the line has no name.
    setWindowTitle(tr("Properties of %1").arg(line->getName().isEmpty() ? QLatin1String(line->metaObject()->className())
                                                                         : line->getName()));
}

DPropLine::~DPropLine() = default;

void DPropLine::slotApply()
{
    name->slotApply();
    linePage->slotApply();
    font->slotApply();
    text->slotApply();
    ends->slotApply();
    // After all pages have written, the line's diagram, if it has one, is repainted once.
    if (DDiagram *d = static_cast<DLine *>(line)->getDiagram())
        d->update();
}

// The name and ends pages are not reset.
void DPropLine::slotLoadDefault()
{
    linePage->slotLoadDefault();
    font->slotLoadDefault();
    text->slotLoadDefault();
}

// --- "Ends" ---

namespace {
QComboBox *combo(QWidget *page, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(page);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

QCheckBox *check(QWidget *page, const char *name)
{
    auto *box = new QCheckBox(page);
    // A null name leaves the object name unset.
    if (name)
        box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

DPropLineEnds::DPropLineEnds(DObject *object, QWidget *parent)
    : PLWPropWidget(parent, "DPropLineEnds"), line(qobject_cast<DLine *>(object))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(5);
    const QStringList types = {QStringLiteral("None"), QStringLiteral("Normal"), QStringLiteral("Normal Solid"),
                               QStringLiteral("Composit")};
    const QStringList cardinality = {QStringLiteral("One"), QStringLiteral("Many")};
    const QStringList existence = {QStringLiteral("Mandatory"), QStringLiteral("Optional")};
    beginType = combo(this, "BeginArrowType", types);
    endType = combo(this, "EndArrowType", types);
    beginCardinality = combo(this, "BeginCardinality", cardinality);
    endCardinality = combo(this, "EndCardinality", cardinality);
    beginExistence = combo(this, "BeginExistence", existence);
    endExistence = combo(this, "EndExistence", existence);
    beginDependence = check(this, "BeginArrowDependence");
    endDependence = check(this, "EndArrowDependence");
    beginTruncate = check(this, "BeginTruncate");
    endTruncate = check(this, "EndTruncate");
    const struct
    {
        const char *left;
        QWidget *leftWidget;
        const char *right;
        QWidget *rightWidget;
    } rows[] = {{"Begin Type", beginType, "End Type", endType},
                {"Begin Cardinality", beginCardinality, "End Cardinality", endCardinality},
                {"Begin Existence", beginExistence, "End Existence", endExistence},
                {"Depends on..", beginDependence, "Depends on..", endDependence},
                {"Begin Truncate", beginTruncate, "End Truncate", endTruncate}};
    // Each table row fills one grid row, with labels in columns 0 and 2, so rows 0 to 4 hold the
    // fields and row 5 the sample.
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(QLatin1String(row.left), this), r, 0);
        grid->addWidget(row.leftWidget, r, 1);
        grid->addWidget(new QLabel(QLatin1String(row.right), this), r, 2);
        grid->addWidget(row.rightWidget, r, 3);
        ++r;
    }
    sample = new DArrowSample(QPen(Qt::black), this);
    grid->addWidget(sample, 5, 0, 1, 4);
    grid->setRowStretch(5, 10);

    if (line) {
        const int bf = line->getArrowFlags(DLine::Begin);
        const int ef = line->getArrowFlags(DLine::End);
        // The combo index is the arrow type's int value, so the items None, Normal, Normal Solid,
        // Composit must stay in the enum's order; for cardinality and existence, index 1 means the
        // flag is set.
        beginType->setCurrentIndex(int(line->getArrowType(DLine::Begin)));
        endType->setCurrentIndex(int(line->getArrowType(DLine::End)));
        beginCardinality->setCurrentIndex((bf & DLine::Many) ? 1 : 0);
        beginExistence->setCurrentIndex((bf & DLine::Optional) ? 1 : 0);
        endCardinality->setCurrentIndex((ef & DLine::Many) ? 1 : 0);
        endExistence->setCurrentIndex((ef & DLine::Optional) ? 1 : 0);
        // Each box shows the other end's dependence (read: this side depends on that end).
        beginDependence->setChecked(ef & DLine::Dependence);
        endDependence->setChecked(bf & DLine::Dependence);
        beginTruncate->setChecked(line->getTruncate(DLine::Begin));
        endTruncate->setChecked(line->getTruncate(DLine::End));
    }
    // Enabled state follows the starting types: with begin Composed and end None, begin
    // cardinality, begin existence and the end dependence box are on, while the other three are
    // off.
    const bool beginComposed = beginType->currentIndex() == DLine::Composed;
    const bool endComposed = endType->currentIndex() == DLine::Composed;
    for (QWidget *w : {static_cast<QWidget *>(beginCardinality), static_cast<QWidget *>(beginExistence),
                       static_cast<QWidget *>(endDependence)})
        w->setEnabled(beginComposed);
    for (QWidget *w : {static_cast<QWidget *>(endCardinality), static_cast<QWidget *>(endExistence),
                       static_cast<QWidget *>(beginDependence)})
        w->setEnabled(endComposed);
    // The sample starts from the line, not from the boxes; without a line it keeps its defaults.
    sampleFromLine();

    // Connected after the starting values; activated and clicked come only from the user, so
    // neither this setup nor the setChecked calls in onChange run these slots.
    connect(beginType, qOverload<int>(&QComboBox::activated), this, &DPropLineEnds::beginArrowTypeActivated);
    connect(endType, qOverload<int>(&QComboBox::activated), this, &DPropLineEnds::endArrowTypeActivated);
    for (QComboBox *box : {beginCardinality, endCardinality, beginExistence, endExistence})
        connect(box, qOverload<int>(&QComboBox::activated), this, &DPropLineEnds::onChange);
    connect(beginDependence, &QCheckBox::clicked, this, &DPropLineEnds::onChange);
    connect(endDependence, &QCheckBox::clicked, this, &DPropLineEnds::onChange);
}

DPropLineEnds::~DPropLineEnds() = default;

void DPropLineEnds::sampleFromLine()
{
    if (!line)
        return;
    sample->setArrowType(DLine::Begin, line->getArrowType(DLine::Begin));
    sample->setArrowType(DLine::End, line->getArrowType(DLine::End));
    sample->setArrowFlags(DLine::Begin, line->getArrowFlags(DLine::Begin));
    sample->setArrowFlags(DLine::End, line->getArrowFlags(DLine::End));
}

// Builds the begin end's flags from the begin boxes and the end dependence box: Many, Optional and
// a checked end dependence box give Many | Optional | Dependence.
int DPropLineEnds::beginFlags() const
{
    return (beginCardinality->currentIndex() == 1 ? DLine::Many : 0) | (beginExistence->currentIndex() == 1 ? DLine::Optional : 0)
           | (endDependence->isChecked() ? DLine::Dependence : 0);
}

int DPropLineEnds::endFlags() const
{
    return (endCardinality->currentIndex() == 1 ? DLine::Many : 0) | (endExistence->currentIndex() == 1 ? DLine::Optional : 0)
           | (beginDependence->isChecked() ? DLine::Dependence : 0);
}

// Only enables or disables; a disabled box keeps its value and slotApply still writes it, so
// turning begin from Composed to Normal keeps a chosen Many.
void DPropLineEnds::beginArrowTypeActivated(int index)
{
    const bool on = index == DLine::Composed;
    beginCardinality->setEnabled(on);
    beginExistence->setEnabled(on);
    endDependence->setEnabled(on);
    onChange();
}

void DPropLineEnds::endArrowTypeActivated(int index)
{
    const bool on = index == DLine::Composed;
    endCardinality->setEnabled(on);
    endExistence->setEnabled(on);
    beginDependence->setEnabled(on);
    onChange();
}

// Rebuilds the whole preview from the widgets, not from the line.
void DPropLineEnds::onChange()
{
    sample->setArrowType(DLine::Begin, DLine::enumArrowTypes(beginType->currentIndex()));
    sample->setArrowType(DLine::End, DLine::enumArrowTypes(endType->currentIndex()));
    // At most one side depends on the other.
    if (sender() == beginDependence && beginDependence->isChecked())
        endDependence->setChecked(false);
    else if (sender() == endDependence && endDependence->isChecked())
        beginDependence->setChecked(false);
    // The flags are read after the exclusion above, so a box just checked already shows the other
    // end's dependence cleared in the preview.
    sample->setArrowFlags(DLine::Begin, beginFlags());
    sample->setArrowFlags(DLine::End, endFlags());
    sample->update();
}

// Each flag is set or cleared on its own, so other bits of the line's flags stay as they were;
// truncation is applied here but is not part of the preview.
void DPropLineEnds::slotApply()
{
    if (!line)
        return;
    line->setArrowType(DLine::Begin, DLine::enumArrowTypes(beginType->currentIndex()));
    line->setArrowType(DLine::End, DLine::enumArrowTypes(endType->currentIndex()));
    auto flag = [this](DLine::enumEOL end, DLine::enumArrowFlags f, bool on) {
        if (on)
            line->setArrowFlag(end, f);
        else
            line->setClearArrowFlag(end, f);
    };
    flag(DLine::Begin, DLine::Many, beginCardinality->currentIndex() == 1);
    flag(DLine::End, DLine::Many, endCardinality->currentIndex() == 1);
    flag(DLine::Begin, DLine::Optional, beginExistence->currentIndex() == 1);
    flag(DLine::End, DLine::Optional, endExistence->currentIndex() == 1);
    // Crosswise: the begin box sets the end's Dependence flag and the end box the begin's.
    flag(DLine::End, DLine::Dependence, beginDependence->isChecked());
    flag(DLine::Begin, DLine::Dependence, endDependence->isChecked());
    line->setTruncate(DLine::Begin, beginTruncate->isChecked());
    line->setTruncate(DLine::End, endTruncate->isChecked());
    // The sample is reloaded from the line, so it shows what the line kept.
    sampleFromLine();
    sample->update();
}
