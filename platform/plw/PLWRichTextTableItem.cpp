/*
 * Shows rich text in a table cell as a word-wrapping label, which is installed as the cell's
 * widget when it is constructed.
 */
#include "PLWRichTextTableItem.h"

#include <QTableWidget>

PLWRichTextTableItem::PLWRichTextTableItem(QTableWidget *table, int row, int column, const QString &text)
    : QLabel(text, table)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setContentsMargins(2, 0, 2, 0);
    table->setCellWidget(row, column, this);
}

PLWRichTextTableItem::~PLWRichTextTableItem() = default;
