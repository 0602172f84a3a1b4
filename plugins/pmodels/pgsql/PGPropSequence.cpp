#include "PGPropSequence.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PGObjects.h"
#include "PMPropCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

PGPropSequenceOptions::PGPropSequenceOptions(PGSequence *edited, QWidget *parent) : PLWPropWidget(parent), sequence(edited)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, 6);
    layout->addWidget(grid);
    const struct {
        const char *label;
        QString text;
        const char *tip;
    } rows[] = {
        {"Inc By", sequence->getIncBy(),
         "inc by this amount; default is 1 but it can be another\nvalue and it can be a negative number"},
        {"Min Value", sequence->getMinValue(),
         "min value allowed; defaults are 1 and -2147483647 for\nascending and descending sequences, respectively"},
        {"Max Value", sequence->getMaxValue(),
         "max value allowed; defaults are 2147483647 and -1 for\nascending and descending sequences, respectively"},
        {"Start Value", sequence->getStartValue(),
         "start value; default starting value is minvalue for\nascending sequences and maxvalue for descending ones"},
        {"Cache Amount", sequence->getCacheAmount(), "preallocated values; default and minimum value is 1"},
    };
    for (int row = 0; row < 5; ++row)
        edits[row] = pmprop::lineRow(grid, row, QLatin1String(rows[row].label), rows[row].text, QLatin1String(rows[row].tip));
    cycle = pmprop::checkRow(grid, 5, QStringLiteral("Cycle"), sequence->getCycle(),
                             QStringLiteral("wrap around when the maxvalue or minvalue has been reached"));
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

PGPropSequenceOptions::~PGPropSequenceOptions() { widths->store(); }

void PGPropSequenceOptions::slotApply()
{
    sequence->setIncBy(edits[0]->text().trimmed());
    sequence->setMinValue(edits[1]->text().trimmed());
    sequence->setMaxValue(edits[2]->text().trimmed());
    sequence->setStartValue(edits[3]->text().trimmed());
    sequence->setCacheAmount(edits[4]->text().trimmed());
    sequence->setCycle(cycle->isChecked());
}

PGPropSequence::PGPropSequence(PGSequence *edited, QWidget *parent) : PLWPropWidget(parent), sequence(edited)
{
    tabs = pmprop::dialogFrame(this, sequence->getIcon(), pmprop::titled(QStringLiteral("Sequence"), sequence->getName()));
    general = new MVCPropName(sequence, tabs);
    options = new PGPropSequenceOptions(sequence, tabs);
    usedBy = pmprop::usedByPage(sequence, tabs);
    pmprop::addTabs(tabs, {{general, "General"}, {options, "Options"}, {usedBy, "Used By"}});
}

PGPropSequence::~PGPropSequence() = default;

void PGPropSequence::slotApply()
{
    general->slotApply();
    options->slotApply();
    pmprop::touched(sequence->getModel());
}

QWidget *PGSequence::getPropertiesWidget(QWidget *parent) { return new PGPropSequence(this, parent); }
