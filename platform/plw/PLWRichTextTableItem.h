#pragma once

#include <QLabel>

class QTableWidget;

// A grid cell that shows its text as rich text (a label set as the cell's
// widget, so the grid owns it).
class PLWRichTextTableItem : public QLabel
{
    Q_OBJECT

public:
    PLWRichTextTableItem(QTableWidget *table, int row, int column, const QString &text);
    ~PLWRichTextTableItem() override;
};
