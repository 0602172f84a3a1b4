#include "SQL92Objects.h"

#include "MVCContainer.h"
#include "PMModel.h"
#include "PMSqlWriter.h"

namespace {

const PMSqlWriter &sql92Writer(PMModel *model) { return PMSqlWriter::of(model); }

// A child of the table listed under the table's folder.
template <class T> T *sql92Filed(T *object, MVCContainer *folder)
{
    object->setListViewItem(folder->MVCModel::getListViewItem());
    return object;
}

} // namespace

// --- tables ---

SQL92Table::SQL92Table(const QPoint &point, PMModel *model, const char *name)
    : PMTableNormal(point, model, name)
{
}

SQL92Table::~SQL92Table() = default;

bool SQL92Table::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    if (!element || element->isNull())
        return result;
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("SQL92Index")) {
            if (PMIndex *index = getNewIndex())
                index->doLoad(&child);
        } else if (tag == QLatin1String("SQL92Key")) {
            if (PMKey *key = getNewKey())
                key->doLoad(&child);
        }
    }
    return result;
}

bool SQL92Table::doLoadColumn(QDomElement *element)
{
    const QString tag = element->tagName();
    if (tag != QLatin1String("SQL92Column") && tag != QLatin1String("PMColumn"))
        return false;
    if (PMColumn *column = getNewColumn())
        column->doLoad(element);
    return true;
}

PMColumn *SQL92Table::getNewColumn() { return sql92Filed(new SQL92Column(this, nullptr), getFolderColumns()); }
PMIndex *SQL92Table::getNewIndex() { return sql92Filed(new SQL92Index(this, nullptr), getFolderIndexs()); }
PMKey *SQL92Table::getNewKey() { return sql92Filed(new SQL92Key(this), getFolderKeys()); }

// --- columns, domains, indexes ---

SQL92Column::SQL92Column(PMTableBase *table, const char *name) : PMColumn(table, name) {}
SQL92Column::~SQL92Column() = default;
QString SQL92Column::getSQLCreate(bool) { return sql92Writer(getModel()).columnLine(this); }

SQL92Domain::SQL92Domain(PMModel *model, const char *name) : PMDomain(model, name) {}
SQL92Domain::~SQL92Domain() = default;

SQL92Index::SQL92Index(PMTableBase *table, const char *name) : PMIndex(table, name) {}
SQL92Index::~SQL92Index() = default;

// --- keys and references ---

SQL92Key::SQL92Key(PMTableBase *table) : PMKey(table) {}
SQL92Key::~SQL92Key() = default;
QString SQL92Key::getSQLCreate(bool inTable) { return sql92Writer(getModel()).keyCreate(this, inTable); }
QString SQL92Key::getSQLDrop(bool) { return sql92Writer(getModel()).keyDrop(this); }
bool SQL92Key::hasOnDeleteOption() { return true; }
bool SQL92Key::hasOnUpdateOption() { return true; }
bool SQL92Key::hasMatchOption() { return true; }

SQL92Reference::SQL92Reference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
SQL92Reference::~SQL92Reference() = default;

// --- derived tables, views, stored code, sequences ---

SQL92TableDerived::SQL92TableDerived(const QPoint &point, PMModel *model, const char *name)
    : PMTableDerived(point, model, name)
{
}

SQL92TableDerived::~SQL92TableDerived() = default;

PMColumn *SQL92TableDerived::getNewColumn()
{
    auto *column = new PMColumn(this, nullptr);
    column->setListViewItem(getFolderColumns()->MVCModel::getListViewItem());
    return column;
}

PMIndex *SQL92TableDerived::getNewIndex()
{
    auto *index = new PMIndex(this, nullptr);
    index->setListViewItem(getFolderIndexs()->MVCModel::getListViewItem());
    return index;
}

SQL92View::SQL92View(const QPoint &point, PMModel *model, const char *name)
    : PMView(point, model, name)
{
}

SQL92View::~SQL92View() = default;

SQL92Procedure::SQL92Procedure(PMModel *model, const char *name)
    : PMProcedure(model, name)
{
}

SQL92Procedure::~SQL92Procedure() = default;

SQL92Sequence::SQL92Sequence(PMModel *model, const char *name)
    : PMSequence(model, name)
{
}

SQL92Sequence::~SQL92Sequence() = default;

