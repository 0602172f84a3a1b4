#include "PMNameSelect.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PMNameSelect::PMNameSelect(const QStringList &names, const QIcon &icon, QWidget *parent)
    : QWidget(parent), icon(icon)
{
    auto *layout = new QVBoxLayout(this);
    filter = new QLineEdit(this);
    filter->setObjectName(QStringLiteral("Filter"));
    filter->setPlaceholderText(tr("Filter"));
    filter->setClearButtonEnabled(true);
    layout->addWidget(filter);
    list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(list);
    auto *buttons = new QHBoxLayout;
    auto *all = new QPushButton(tr("Select &all"), this);
    auto *none = new QPushButton(tr("Select &none"), this);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, &PMNameSelect::slotSelectAll);
    connect(none, &QPushButton::clicked, this, &PMNameSelect::slotSelectNone);
    connect(filter, &QLineEdit::textChanged, this, &PMNameSelect::slotFilter);
    updateItems(names);
}

PMNameSelect::~PMNameSelect() = default;

void PMNameSelect::updateItems(const QStringList &names)
{
    list->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(icon, name, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    slotFilter(filter->text());
}

QStringList PMNameSelect::getItems() const
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList PMNameSelect::getSelected() const
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->text();
    return out;
}

bool PMNameSelect::setSelected(const QStringList &names, bool on)
{
    int found = 0;
    for (int i = 0; i < list->count(); ++i)
        if (names.contains(list->item(i)->text())) {
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            ++found;
        }
    return found >= names.size();
}

void PMNameSelect::slotSelectAll() { tickShown(true); }

void PMNameSelect::slotSelectNone() { tickShown(false); }

void PMNameSelect::tickShown(bool on)
{
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void PMNameSelect::slotFilter(const QString &text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setHidden(!wanted.isEmpty() && !list->item(i)->text().contains(wanted, Qt::CaseInsensitive));
}
