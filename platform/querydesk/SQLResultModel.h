#pragma once
// SQLResultModel: the result grid of an SQL file editor. Rows arrive in
// chunks (SQLResultRows) as the query thread fetches them; each row is kept
// as one packed text with its cell ends, so a row of short values costs
// little more than its characters.

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

// Rows of one result, packed: cells of a row are joined in one text.
class SQLResultRows
{
public:
    explicit SQLResultRows(int columns = 0) : columnCount(columns) {}

    int columns() const { return columnCount; }
    qsizetype size() const { return qsizetype(texts.size()); }
    void reserve(qsizetype rows);
    // A row of columns() values; a null text is SQL NULL.
    void append(const QStringList &row);
    QStringView cell(qsizetype row, int column) const;
    bool isNull(qsizetype row, int column) const;
    // Moves the rows of other behind these (same column count).
    void take(SQLResultRows &other);
    // Bytes held (texts and cell ends), for the memory figures.
    qsizetype bytes() const;

private:
    static constexpr quint32 nullBit = 0x80000000u;
    int columnCount;
    std::vector<QString> texts;
    std::vector<quint32> ends; // columnCount per row: end of the cell, nullBit for NULL
};

using SQLResultChunk = std::shared_ptr<SQLResultRows>;

class SQLResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Answers true for a NULL cell.
    static constexpr int NullRole = Qt::UserRole + 1;
    // The whole value of a cell (the display cuts long ones).
    static constexpr int ValueRole = Qt::UserRole + 2;
    // Longest text shown in a cell; longer values and values of several
    // lines end in "...".
    static constexpr int maxCellText = 256;

    explicit SQLResultModel(QObject *parent = nullptr);
    ~SQLResultModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Starts a new result with these columns (no rows).
    void setColumns(const QStringList &headers);
    QStringList getColumns() const { return headers; }
    void appendRows(SQLResultRows &rows);
    void clear();
    const SQLResultRows &rows() const { return store; }

    // The values of the cells as tab-separated lines, whole; NULL as "NULL".
    QString copyText(const QModelIndexList &cells) const;
    // Display text of a NULL cell.
    static QString nullText() { return QStringLiteral("NULL"); }

private:
    QStringList headers;
    SQLResultRows store;
};
