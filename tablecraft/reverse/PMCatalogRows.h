#pragma once
// The shapes of catalogue rows that every dialect reads alike, and one
// builder per shape. A reader fills the shapes from its statements (through
// their column maps, PMCatalogQuery::field) or from the driver's ODBC
// catalogue, and the builders make the objects: names noted with the model,
// columns, index columns, key columns and foreign keys with their
// references. The foreign keys of a run are read table by table under a
// PMReverseProgress (PMModel::doLoadForeignKeys), so the builders need no
// window and run under a scripted driver as they run on a server.

#include "PMReverseEvents.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class PMCatalogQuery;
class PMColumn;
class PMIndex;
class PMIndexColumn;
class PMKey;
class PMModel;
class PMReference;
class PMTableBase;

// One name of a name list.
struct Q_DECL_EXPORT PMNameRow {
    QString catalog;
    QString schema;
    QString name;
    // The current row through its map (catalog, schema, name).
    static PMNameRow read(const PMCatalogQuery &query);
};

// One column of a table.
struct Q_DECL_EXPORT PMColumnRow {
    QString name;
    QString type;
    // Unset when the statement does not say.
    std::optional<bool> mandatory;
    QString defaultValue;
    QString comment;
    // name, type, mandatory (or nullable), default, comment.
    static PMColumnRow read(const PMCatalogQuery &query);
};

// One column of an index; consecutive rows of one index id are one index.
struct Q_DECL_EXPORT PMIndexColumnRow {
    // Tells indexes apart (an oid, or the name).
    QString index;
    QString name;
    bool unique = false;
    QString comment;
    // Empty for an expression.
    QString column;
    // "ASC", "DESC" or empty (the column's default).
    QString order;
    // index (else name), name, unique (or nonUnique), comment, column,
    // descending.
    static PMIndexColumnRow read(const PMCatalogQuery &query);
};

// One column of a primary or unique key, in key order.
struct Q_DECL_EXPORT PMKeyColumnRow {
    QString key;
    QString column;
    bool primary = false;
    // name, column, primary.
    static PMKeyColumnRow read(const PMCatalogQuery &query);
};

// One column of a check constraint of the table read.
struct Q_DECL_EXPORT PMCheckRow {
    QString name;
    QString column;
    QString definition;
};

// One column pair of a foreign key of the table read.
struct Q_DECL_EXPORT PMForeignKeyRow {
    // The constraint; empty when the catalogue has none.
    QString name;
    QString column;
    QString parentSchema;
    QString parentTable;
    QString parentColumn;
    // 1-based position in the key; -1 when the catalogue gives none (the
    // rows then come in key order).
    int sequence = -1;
    // The options, null where the statement does not read them.
    QString deferrable;
    QString deferred;
    QString match;
    QString onUpdate;
    QString onDelete;
    // name, column, parentSchema, parentTable, parentColumn, sequence and
    // the options; the parent's names trimmed.
    static PMForeignKeyRow read(const PMCatalogQuery &query);
};

namespace pmrows {

// The names of a list: rows without a name are left out; each name is the
// qualified text of its parts, noted with the model (PMModel::addCatalogName).
Q_DECL_EXPORT QStringList names(PMModel *model, const QList<PMNameRow> &rows);
// Every row of a query run already, as names.
Q_DECL_EXPORT QStringList names(PMModel *model, PMCatalogQuery &query);

// A new column of table: type(column, row) sets the dialect's type first,
// then mandatory, a default and a comment when given, and the name.
Q_DECL_EXPORT PMColumn *column(PMTableBase *table, const PMColumnRow &row,
                               const std::function<void(PMColumn *, const PMColumnRow &)> &type);

// Index columns into indexes of table, one index per run of rows of one id.
class Q_DECL_EXPORT IndexBuilder
{
public:
    explicit IndexBuilder(PMTableBase *table) : table(table) {}
    struct Added {
        PMIndex *index = nullptr;
        // True for the row that made the index.
        bool made = false;
        PMIndexColumn *column = nullptr;
    };
    // A row whose id follows another's starts a new index, unless reuse
    // finds one of that name in the table already (then its columns are
    // added to it); named, unique and commented when new. A row without a
    // column adds none.
    Added add(const PMIndexColumnRow &row, bool reuseByName = false);

private:
    PMTableBase *table;
    QString current;
    PMIndex *index = nullptr;
    bool started = false;
};

// Key columns into primary and unique keys of table, a key per name: a key
// of that name made before is the one read (a column it holds already is
// not added again), a new key uses the index of its name. Rows without a
// key name are left out.
Q_DECL_EXPORT void keys(PMTableBase *table, const QList<PMKeyColumnRow> &rows);
// Checks onto the columns of table that they name (a column the table
// lacks is passed over): a check that names several columns goes to the
// first one only, so the script writes it once; of several checks on one
// column the last is kept.
Q_DECL_EXPORT void columnChecks(PMTableBase *table, const QList<PMCheckRow> &rows);

} // namespace pmrows

// A table whose foreign keys are read, with the parts of its name.
struct PMForeignKeyTable {
    PMTableBase *table = nullptr;
    PMCatalogName name;
};

// How a run of foreign keys ended.
enum class PMForeignKeysEnd { Done, Cancelled, Failed };
