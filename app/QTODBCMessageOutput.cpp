/*
 * Shows ODBC errors as rows of a read-only, single-selection table and counts the rows that
 * arrive. slotMessage appends one row per error, raises the waiting count and emits
 * signalWaitingMessages with the table itself; setWaitingCount lets the owner reset that count and
 * emits the same signal. The context menu is built on first use and offers select all, clear and
 * copying the selection as text.
 */
#include "QTODBCMessageOutput.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSqlError>

#include <algorithm>

#include "SqlExt.h"

static QPixmap levelImage(const QString &path)
{
    // The resource is registered before each load so that the ":/" paths resolve.
    Q_INIT_RESOURCE(Schemawright);
    return QPixmap(path);
}

QTODBCMessageOutput::QTODBCMessageOutput(QWidget *parent)
    : QTableWidget(0, 4, parent)
    , m_error(levelImage(QStringLiteral(":/Error16x16.png")))
    , m_notice(levelImage(QStringLiteral(":/Warning16x16.png")))
{
    setHorizontalHeaderLabels({"Level", "SQLSTATE", "Native Code", "Message"});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void QTODBCMessageOutput::setWaitingCount(int count)
{
    m_waiting = count;
    emit signalWaitingMessages(this);
}

int QTODBCMessageOutput::getWaitingCount() const
{
    return m_waiting;
}

void QTODBCMessageOutput::slotMessage(const QSqlError *error)
{
    if (!error)
        return;
    const int row = rowCount();
    insertRow(row);
    auto *level = new QTableWidgetItem;
    // Any error type other than NoError gets the error image; a NoError entry gets the warning
    // image.
    level->setIcon(error->type() != QSqlError::NoError ? m_error : m_notice);
    setItem(row, 0, level);
    setItem(row, 1, new QTableWidgetItem(sqlext::sqlState(*error)));
    const int code = sqlext::nativeCode(*error);
    // A negative native code leaves the cell empty.
    setItem(row, 2, new QTableWidgetItem(code < 0 ? QString() : QString::number(code)));
    setItem(row, 3, new QTableWidgetItem(error->databaseText().trimmed()));
    resizeColumnsToContents();
    // Clearing the table does not lower this count; only setWaitingCount changes it otherwise.
    ++m_waiting;
    emit signalWaitingMessages(this);
}

void QTODBCMessageOutput::selectAll()
{
    // An empty table would give a range ending at -1, so nothing is selected then.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    setRangeSelected(QTableWidgetSelectionRange(0, 0, rowCount() - 1, columnCount() - 1), true);
}

void QTODBCMessageOutput::slotClear()
{
    clearContents();
    setRowCount(0);
}

void QTODBCMessageOutput::copyToClipboard()
{
    QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty())
        return;
    // Selected indexes come in no fixed order, so they are sorted row by row, then by column, to
    // build the text.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    int lastRow = -1;
    for (const QModelIndex &cell : cells) {
        // Each new row starts on its own line with its 1-based row number; later cells of the same
        // row are joined by tabs.
        if (cell.row() != lastRow) {
            if (lastRow >= 0)
                text += QLatin1Char('\n');
            text += QString::number(cell.row() + 1);
            lastRow = cell.row();
        } else {
            text += QLatin1Char('\t');
        }
        text += cell.data(Qt::DisplayRole).toString();
    }
    text += QLatin1Char('\n');
    QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void QTODBCMessageOutput::contextMenuEvent(QContextMenuEvent *event)
{
    // Built once and reused; its parent is this table, so it is deleted with the table.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->addAction(tr("Select All"), this, &QTODBCMessageOutput::selectAll);
        m_menu->addAction(tr("Clear"), this, &QTODBCMessageOutput::slotClear);
        m_menu->addSeparator();
        m_menu->addAction(tr("Copy to clipboard"), this, &QTODBCMessageOutput::copyToClipboard);
        m_menu->addSeparator();
    }
    QPoint at = event->globalPos();
    // For a keyboard request the menu opens half the widget's width right of the event's x, at
    // half the widget's height.
    if (event->reason() != QContextMenuEvent::Mouse)
        at = mapToGlobal(QPoint(event->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
    m_menu->exec(at);
}
