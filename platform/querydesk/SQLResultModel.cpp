/*
 * Keeps query results compactly and shows them as a flat Qt table. SQLResultRows packs each row
 * into one QString with one end offset per cell, the top bit of an offset marking NULL; cell and
 * isNull read back through those offsets. SQLResultModel holds one such store, which setColumns
 * replaces and appendRows grows by moving in an incoming chunk between the insert notifications.
 * data cuts long or multi-line values for display, and the tooltip and ValueRole give the whole
 * value.
 */
#include "SQLResultModel.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <map>

void SQLResultRows::reserve(qsizetype rows)
{
    texts.reserve(size_t(rows));
    // ends holds one entry per cell, so room for rows times columnCount entries is made.
    ends.reserve(size_t(rows) * size_t(columnCount));
}

void SQLResultRows::append(const QStringList &row)
{
    qsizetype length = 0;
    for (int c = 0; c < columnCount; ++c)
        length += c < row.size() ? row[c].size() : 0;
    QString text;
    text.reserve(length);
    for (int c = 0; c < columnCount; ++c) {
        // Missing trailing values are stored as NULL and values past columnCount are ignored.
        // Example: with 3 columns, ("ab", null, "c") packs to "abc" with ends 2, 2|nullBit and 3.
        const bool null = c >= row.size() || row[c].isNull();
        if (!null)
            text += row[c];
        ends.push_back(quint32(text.size()) | (null ? nullBit : 0u));
    }
    texts.push_back(std::move(text));
}

QStringView SQLResultRows::cell(qsizetype row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount)
        return {};
    const size_t base = size_t(row) * size_t(columnCount);
    // A cell starts where the previous one ends, with the null bit masked off; in the example
    // above column 2 spans 2 to 3, giving "c".
    const quint32 begin = column == 0 ? 0u : (ends[base + size_t(column) - 1] & ~nullBit);
    const quint32 end = ends[base + size_t(column)] & ~nullBit;
    return QStringView(texts[size_t(row)]).mid(begin, end - begin);
}

bool SQLResultRows::isNull(qsizetype row, int column) const
{
    if (row < 0 || row >= size() || column < 0 || column >= columnCount)
        return false;
    return ends[size_t(row) * size_t(columnCount) + size_t(column)] & nullBit;
}

void SQLResultRows::take(SQLResultRows &other)
{
    if (other.columnCount != columnCount)
        return;
    // An empty store swaps buffers with other instead of copying; otherwise the texts are moved
    // and the ends copied behind the existing ones.
    if (texts.empty()) {
        texts.swap(other.texts);
        ends.swap(other.ends);
    } else {
        texts.insert(texts.end(), std::make_move_iterator(other.texts.begin()),
                     std::make_move_iterator(other.texts.end()));
        ends.insert(ends.end(), other.ends.begin(), other.ends.end());
    }
    other.texts.clear();
    other.ends.clear();
}

qsizetype SQLResultRows::bytes() const
{
    // Capacities rather than sizes are counted, so reserved but unused room is included.
    qsizetype total = qsizetype(texts.capacity() * sizeof(QString) + ends.capacity() * sizeof(quint32));
    for (const QString &t : texts)
        total += t.capacity() * qsizetype(sizeof(QChar));
    return total;
}

SQLResultModel::SQLResultModel(QObject *parent) : QAbstractTableModel(parent) {}

SQLResultModel::~SQLResultModel() = default;

int SQLResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(store.size());
}

int SQLResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(headers.size());
}

QVariant SQLResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const bool null = store.isNull(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: {
        if (null)
            return nullText();
        const QStringView value = store.cell(index.row(), index.column());
        const qsizetype lineEnd = value.indexOf(u'\n');
        // Example: a 300-character value shows its first 256 characters and "...", and "a\nb"
        // shows "a...".
        if (value.size() <= maxCellText && lineEnd < 0)
            return value.toString();
        const qsizetype cut = std::min<qsizetype>(maxCellText, lineEnd < 0 ? value.size() : lineEnd);
        return value.left(cut).toString() + QStringLiteral("...");
    }
    case Qt::ToolTipRole:
    case ValueRole:
        return null ? QVariant() : QVariant(store.cell(index.row(), index.column()).toString());
    case NullRole: return null;
    case Qt::ForegroundRole: return null ? QVariant(QColor(Qt::gray)) : QVariant();
    case Qt::FontRole:
        if (null) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default: return {};
    }
}

QVariant SQLResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < headers.size() ? QVariant(headers[section]) : QVariant();
    return section + 1;
}

void SQLResultModel::setColumns(const QStringList &newHeaders)
{
    beginResetModel();
    headers = newHeaders;
    store = SQLResultRows(int(newHeaders.size()));
    endResetModel();
}

void SQLResultModel::appendRows(SQLResultRows &rows)
{
    // Empty chunks and chunks with another column count are ignored, so the announced insert
    // always matches what take adds.
    if (rows.size() == 0 || rows.columns() != store.columns())
        return;
    const int first = int(store.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    store.take(rows);
    endInsertRows();
}

void SQLResultModel::clear()
{
    setColumns(QStringList());
}

QString SQLResultModel::copyText(const QModelIndexList &cells) const
{
    std::map<int, std::map<int, QString>> grid;
    for (const QModelIndex &i : cells) {
        if (!i.isValid() || i.model() != this)
            continue;
        // The ordered maps sort cells by row, then column, whatever order the selection came in.
        // Cells (1,2), (0,0) and (1,0) give the (0,0) value on one line, then the (1,0) and (1,2)
        // values joined by a tab.
        grid[i.row()][i.column()] =
            store.isNull(i.row(), i.column()) ? nullText() : store.cell(i.row(), i.column()).toString();
    }
    QStringList lines;
    for (const auto &[row, columns] : grid) {
        QStringList values;
        for (const auto &[column, value] : columns)
            values.append(value);
        lines.append(values.join(u'\t'));
    }
    return lines.join(u'\n');
}
