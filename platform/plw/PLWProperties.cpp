/*
 * Fills a two-column table from the property list, with one row for each non-null property and a
 * combo box or line edit as the value cell. Each editor's change goes to setValue. setValue finds
 * the property again through the pointer stored in the row's name item, writes the new text and
 * emits signalValueChanged. refresh() rebuilds every row from scratch, so call it after the list
 * or the values change.
 */
#include "PLWProperties.h"

#include "PLWProperty.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

PLWProperties::PLWProperties(std::list<PLWProperty *> *properties, QWidget *parent)
    : QWidget(parent), m_properties(properties), m_table(new QTableWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    refresh();
}

PLWProperties::~PLWProperties() = default;

void PLWProperties::refresh()
{
    m_table->clearContents();
    // Null entries are skipped, so rows count only the non-null properties, and a row number can
    // differ from the property's place in the list.
    std::vector<PLWProperty *> rows;
    if (m_properties)
        for (PLWProperty *p : *m_properties)
            if (p)
                rows.push_back(p);
    m_table->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) {
        PLWProperty *p = rows[size_t(row)];
        auto *nameItem = new QTableWidgetItem(p->getName());
        nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        nameItem->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(p)));
        m_table->setItem(row, 0, nameItem);

        if (p->getType() == PLWProperty::PropertyList && !p->getChoices().isEmpty()) {
            auto *combo = new QComboBox(m_table);
            QStringList choices = p->getChoices();
            // A current value that is not among the choices is put first so the combo can still
            // show it; for example, choices {"low","high"} with value "mid" become
            // {"mid","low","high"} at index 0.
            if (!choices.contains(p->getValue()))
                choices.prepend(p->getValue());
            combo->addItems(choices);
            combo->setCurrentIndex(int(choices.indexOf(p->getValue())));
            // Connected only after the index is set, so filling the combo does not write the
            // property back.
            connect(combo, &QComboBox::currentTextChanged, this,
                    [this, row](const QString &text) { setValue(row, text); });
            m_table->setCellWidget(row, 1, combo);
        } else {
            auto *edit = new QLineEdit(p->getValue(), m_table);
            edit->setFrame(false);
            if (p->getType() == PLWProperty::PropertyNumber)
                edit->setValidator(new QIntValidator(edit));
            connect(edit, &QLineEdit::textEdited, this,
                    [this, row](const QString &text) { setValue(row, text); });
            m_table->setCellWidget(row, 1, edit);
        }
    }
    m_table->resizeColumnToContents(0);
}

void PLWProperties::setValue(int row, const QString &value)
{
    // The name item holds the pointer stored by refresh(); a row without an item does nothing.
    QTableWidgetItem *item = m_table->item(row, 0);
    if (!item)
        return;
    auto *p = static_cast<PLWProperty *>(item->data(Qt::UserRole).value<void *>());
    // An unchanged value emits nothing, so choosing the same entry again or retyping the same text
    // is silent.
    if (!p || p->getValue() == value)
        return;
    p->setValue(value);
    emit signalValueChanged(p);
}
