// The row shapes of the catalogue readers and their builders.

#include "PMCatalogRows.h"

#include "PMCatalogQuery.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMReverseProgress.h"
#include "PMTableBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSet>
#include <QWidget>

namespace {
// A field the map names but the row holds as SQL NULL reads as an empty
// text, one it does not name as null.
QString mappedText(const PMCatalogQuery &query, PMCatalogField field)
{
    if (!query.has(field))
        return QString();
    const QString text = query.field(field);
    // The empty literal converts to a non-null empty QString, keeping a mapped NULL distinct from
    // the null of an unmapped field.
    return text.isNull() ? QLatin1String("") : text;
}
} // namespace

// --- the shapes ---

PMNameRow PMNameRow::read(const PMCatalogQuery &query)
{
    // Any of the three fields the map does not name comes back null.
    return {query.field(PMCatalogField::Catalog), query.field(PMCatalogField::Schema), query.field(PMCatalogField::Name)};
}

PMColumnRow PMColumnRow::read(const PMCatalogQuery &query)
{
    PMColumnRow row;
    row.name = query.field(PMCatalogField::Name);
    row.type = query.field(PMCatalogField::Type);
    // Mandatory, when mapped, takes precedence, and an empty or NULL value leaves row.mandatory
    // unset. Otherwise, a mapped Nullable that flag() reads as false, such as "NO" or "0", sets it
    // to true.
    if (query.has(PMCatalogField::Mandatory)) {
        const QString text = query.field(PMCatalogField::Mandatory);
        if (!text.isEmpty())
            row.mandatory = PMCatalogQuery::flag(text);
    } else if (query.has(PMCatalogField::Nullable) && !query.flag(PMCatalogField::Nullable)) {
        // "YES" leaves the column's own default.
        row.mandatory = true;
    }
    row.defaultValue = query.field(PMCatalogField::Default);
    row.comment = query.field(PMCatalogField::Comment);
    return row;
}

PMIndexColumnRow PMIndexColumnRow::read(const PMCatalogQuery &query)
{
    PMIndexColumnRow row;
    row.name = query.field(PMCatalogField::Name);
    // Without an Index field, each row's name doubles as its index name.
    row.index = query.has(PMCatalogField::Index) ? query.field(PMCatalogField::Index) : row.name;
    // With NonUnique mapped, any number other than 1 (for example 0) marks the index unique, while
    // NULL or non-numeric text falls back to 1, not unique. Otherwise Unique is read as a flag.
    row.unique = query.has(PMCatalogField::NonUnique) ? query.number(PMCatalogField::NonUnique, 1) != 1
                                                      : query.flag(PMCatalogField::Unique);
    row.comment = query.field(PMCatalogField::Comment);
    row.column = query.field(PMCatalogField::Column);
    if (query.flag(PMCatalogField::Descending))
        row.order = QStringLiteral("DESC");
    return row;
}

PMKeyColumnRow PMKeyColumnRow::read(const PMCatalogQuery &query)
{
    return {query.field(PMCatalogField::Name), query.field(PMCatalogField::Column), query.flag(PMCatalogField::Primary)};
}

PMForeignKeyRow PMForeignKeyRow::read(const PMCatalogQuery &query)
{
    PMForeignKeyRow row;
    row.name = query.field(PMCatalogField::Name);
    row.column = query.field(PMCatalogField::Column);
    // Parent schema and table are trimmed of surrounding spaces; the child and parent column names
    // are not.
    row.parentSchema = query.field(PMCatalogField::ParentSchema).trimmed();
    row.parentTable = query.field(PMCatalogField::ParentTable).trimmed();
    row.parentColumn = query.field(PMCatalogField::ParentColumn);
    // Sequence is assigned only when mapped, so an unmapped one keeps the row's default.
    if (query.has(PMCatalogField::Sequence))
        row.sequence = query.number(PMCatalogField::Sequence, 0);
    row.deferrable = mappedText(query, PMCatalogField::Deferrable);
    row.deferred = mappedText(query, PMCatalogField::Deferred);
    row.match = mappedText(query, PMCatalogField::Match);
    row.onUpdate = mappedText(query, PMCatalogField::OnUpdate);
    row.onDelete = mappedText(query, PMCatalogField::OnDelete);
    return row;
}

// --- the builders ---

QStringList pmrows::names(PMModel *model, const QList<PMNameRow> &rows)
{
    // Rows with an empty or null name are skipped. The list holds what addCatalogName returns, not
    // the raw names.
    QStringList out;
    for (const PMNameRow &row : rows)
        if (!row.name.isEmpty())
            out << model->addCatalogName({row.catalog, row.schema, row.name});
    return out;
}

QStringList pmrows::names(PMModel *model, PMCatalogQuery &query)
{
    // Reads every row before touching the model, so the query is exhausted and its repeats
    // reported first.
    QList<PMNameRow> rows;
    while (query.next())
        rows << PMNameRow::read(query);
    return names(model, rows);
}

void pmrows::columnChecks(PMTableBase *table, const QList<PMCheckRow> &rows)
{
    // Only the first row per check name whose column exists is applied; later rows of that check
    // are ignored. A row whose column is not found does not block a later row of the same check.
    QSet<QString> given;
    for (const PMCheckRow &row : rows) {
        if (given.contains(row.name))
            continue;
        if (PMColumn *column = table->getColumn(row.column)) {
            given.insert(row.name);
            column->setServerCheckName(row.name);
            column->setServerCheck(row.definition);
        }
    }
}

PMColumn *pmrows::column(PMTableBase *table, const PMColumnRow &row,
                         const std::function<void(PMColumn *, const PMColumnRow &)> &type)
{
    // The type callback runs first and the name last. Mandatory is set only when the row carried a
    // value, so an unset one keeps the column's own default.
    PMColumn *column = table->getNewColumn();
    if (!column)
        return nullptr;
    if (type)
        type(column, row);
    if (row.mandatory)
        column->setMandatory(*row.mandatory);
    if (!row.defaultValue.isEmpty())
        column->setDefault(row.defaultValue);
    if (!row.comment.isEmpty())
        column->setComment(row.comment);
    column->setName(row.name);
    return column;
}

pmrows::IndexBuilder::Added pmrows::IndexBuilder::add(const PMIndexColumnRow &row, bool reuseByName)
{
    Added added;
    // Rows must come grouped by index, because a change of row.index starts a new index. An index
    // whose rows are split would appear twice. With reuseByName, an existing index named row.name
    // is continued, and its unique, comment and name are left alone.
    if (!started || row.index != current) {
        started = true;
        current = row.index;
        index = nullptr;
        if (reuseByName)
            for (PMIndex *existing : table->getIndexes())
                if (existing->getName() == row.name) {
                    index = existing;
                    break;
                }
        if (!index) {
            index = table->getNewIndex();
            // On failure, index stays null, so later rows of the same index add nothing until the
            // index changes.
            if (!index)
                return added;
            added.made = true;
            index->setUnique(row.unique);
            if (!row.comment.isEmpty())
                index->setComment(row.comment);
            if (!row.name.isEmpty())
                index->setName(row.name);
        }
    }
    added.index = index;
    // A row with no column, such as an index expression, still reports the index but adds no
    // column.
    if (!index || row.column.isEmpty())
        return added;
    added.column = index->getNewIndexColumn();
    if (added.column) {
        added.column->setName(row.column);
        if (!row.order.isEmpty())
            added.column->setOrder(row.order);
    }
    return added;
}

void pmrows::keys(PMTableBase *table, const QList<PMKeyColumnRow> &rows)
{
    QString current;
    PMKey *key = nullptr;
    bool existed = false;
    QList<PMKey *> read;
    // Rows are grouped by key name as in the index builder, and rows with an empty key are
    // skipped. Primary or unique is taken from the first row of each group only. An existing key
    // of the same name is continued rather than duplicated; a new one gets the name and the index
    // of that name.
    for (const PMKeyColumnRow &row : rows) {
        if (row.key.isEmpty())
            continue;
        if (!key || row.key != current) {
            current = row.key;
            key = nullptr;
            for (PMKey *made : table->getKeys())
                if (made->getName() == row.key) {
                    key = made;
                    break;
                }
            existed = key != nullptr;
            if (!key)
                key = table->getNewKey();
            if (!key)
                continue;
            if (!existed) {
                key->setName(row.key);
                key->setIndex(table->getIndex(row.key));
            }
            if (row.primary)
                key->setPrimary(true);
            else
                key->setUnique(true);
            if (!read.contains(key))
                read.append(key);
        }
        // Already-present columns are skipped only for keys that existed before; a new key takes
        // every row's column, repeats included.
        if (!key || row.column.isEmpty() || (existed && key->getColumnNames().contains(row.column)))
            continue;
        if (PMRefExpression *pair = key->getNewRefExpression()) {
            pair->setChildColumn(row.column);
            pair->bindColumn(0, table, row.column);
        }
    }
    // The key's columns carry its kind, as a reopened model marks them.
    for (PMKey *made : std::as_const(read)) {
        if (made->getPrimary())
            made->setPrimary(true);
        else if (made->getUnique())
            made->setUnique(true);
    }
}

// --- the default progress ---

namespace {
class DialogProgress : public PMReverseProgress
{
public:
    explicit DialogProgress(QWidget *parent) : parent(parent) {}
    // Each start() replaces any previous dialog, which the unique_ptr deletes.
    void start(const QString &label, int total) override
    {
        dialog = std::make_unique<QProgressDialog>(label, QCoreApplication::translate("PMModel", "Cancel"), 0, total, parent);
        dialog->setWindowModality(Qt::WindowModal);
    }
    // The window works (and repaints) at most at the screen's rate: a
    // repaint of a large diagram for every table made the step quadratic.
    bool advance(int done) override
    {
        // Without start() there is no dialog, and progress always reports not cancelled.
        if (!dialog)
            return true;
        // The first call always updates, since turn is still invalid. Later calls within kTurnMs
        // only poll wasCanceled, so the shown value can lag behind done until the next turn or
        // finish().
        if (!turn.isValid() || turn.elapsed() >= kTurnMs) {
            dialog->setValue(done);
            QCoreApplication::processEvents();
            turn.start();
        }
        return !dialog->wasCanceled();
    }
    void finish() override
    {
        // Jumps to the maximum, because throttled advance() calls may have left the bar short.
        if (dialog)
            dialog->setValue(dialog->maximum());
        dialog.reset();
    }

private:
    static constexpr qint64 kTurnMs = 16;
    QWidget *parent;
    std::unique_ptr<QProgressDialog> dialog;
    QElapsedTimer turn;
};
} // namespace

std::unique_ptr<PMReverseProgress> PMReverseProgress::dialog(QWidget *parent)
{
    return std::make_unique<DialogProgress>(parent);
}
