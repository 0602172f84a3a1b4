/*
 * Lays out a value line on top, the list below it, and a column of buttons on the right spanning
 * both rows. The list widget is the only store of values: the slots edit it directly, and
 * getValues() reads its rows back in order.
 */
#include "PLWValueList.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

PLWValueList::PLWValueList(const QStringList &values, QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    line = new QLineEdit(this);
    line->setObjectName(QStringLiteral("value"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("values"));
    list->addItems(values);
    auto *buttons = new QVBoxLayout;
    // The helper gives each button an object name equal to its text, for example "Up", and
    // connects its click to the given member slot.
    const auto button = [this, buttons](const QString &text, void (PLWValueList::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(text);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(QStringLiteral("Add"), &PLWValueList::slotAdd);
    button(QStringLiteral("Remove"), &PLWValueList::slotRemove);
    button(QStringLiteral("Up"), &PLWValueList::slotUp);
    button(QStringLiteral("Down"), &PLWValueList::slotDown);
    // The stretch holds the buttons at the top of their column.
    buttons->addStretch(10);
    grid->addWidget(line, 0, 0);
    grid->addWidget(list, 1, 0);
    grid->addLayout(buttons, 0, 1, 2, 1);
    // Pressing Enter in the line acts like Add.
    connect(line, &QLineEdit::returnPressed, this, &PLWValueList::slotAdd);
}

PLWValueList::~PLWValueList() = default;

QStringList PLWValueList::getValues() const
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

void PLWValueList::slotAdd()
{
    const QString text = line->text();
    if (text.isEmpty())
        return;
    // With rows A, B, C and B current, the new value goes to row 2, between B and C. With no
    // current row it goes to the end. The new row becomes current, so several adds in a row keep
    // their typing order.
    const int at = list->currentRow() < 0 ? list->count() : list->currentRow() + 1;
    list->insertItem(at, text);
    list->setCurrentRow(at);
    line->clear();
}

void PLWValueList::slotRemove()
{
    const int row = list->currentRow();
    // takeItem hands the item over to the caller, so it must be deleted here. When no row is
    // current, nothing happens.
    if (row >= 0)
        delete list->takeItem(row);
}

void PLWValueList::move(int by)
{
    const int row = list->currentRow();
    const int to = row + by;
    // A move that would leave the list is ignored: Up on row 0 gives -1, and Down on the last row
    // gives count.
    if (row < 0 || to < 0 || to >= list->count())
        return;
    // Taking the item and reinserting it keeps the same item object. Making it current again lets
    // repeated Up or Down clicks keep moving it.
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(to, item);
    list->setCurrentRow(to);
}

void PLWValueList::slotUp() { move(-1); }
void PLWValueList::slotDown() { move(1); }
