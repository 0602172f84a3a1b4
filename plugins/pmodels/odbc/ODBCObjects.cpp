#include "ODBCObjects.h"

#include "MVCContainer.h"
#include "PMModel.h"
#include "PMSqlWriter.h"

namespace {

const PMSqlWriter &odbcWriter(PMModel *model) { return PMSqlWriter::of(model); }

// A child of the table listed under the table's folder.
template <class T> T *odbcFiled(T *object, MVCContainer *folder)
{
    object->setListViewItem(folder->MVCModel::getListViewItem());
    return object;
}

} // namespace

// --- tables ---

ODBCTable::ODBCTable(const QPoint &point, PMModel *model, const char *name)
    : PMTableNormal(point, model, name)
{
}

ODBCTable::~ODBCTable() = default;

bool ODBCTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    if (!element || element->isNull())
        return result;
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("ODBCIndex")) {
            if (PMIndex *index = getNewIndex())
                index->doLoad(&child);
        } else if (tag == QLatin1String("ODBCKey")) {
            if (PMKey *key = getNewKey())
                key->doLoad(&child);
        }
    }
    return result;
}

bool ODBCTable::doLoadColumn(QDomElement *element)
{
    const QString tag = element->tagName();
    if (tag != QLatin1String("ODBCColumn") && tag != QLatin1String("PMColumn"))
        return false;
    if (PMColumn *column = getNewColumn())
        column->doLoad(element);
    return true;
}

PMColumn *ODBCTable::getNewColumn() { return odbcFiled(new ODBCColumn(this, nullptr), getFolderColumns()); }
PMIndex *ODBCTable::getNewIndex() { return odbcFiled(new ODBCIndex(this, nullptr), getFolderIndexs()); }
PMKey *ODBCTable::getNewKey() { return odbcFiled(new ODBCKey(this), getFolderKeys()); }

// --- columns, domains, indexes ---

ODBCColumn::ODBCColumn(PMTableBase *table, const char *name) : PMColumn(table, name) {}
ODBCColumn::~ODBCColumn() = default;
QString ODBCColumn::getSQLCreate(bool) { return odbcWriter(getModel()).columnLine(this); }

ODBCDomain::ODBCDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
ODBCDomain::~ODBCDomain() = default;

ODBCIndex::ODBCIndex(PMTableBase *table, const char *name) : PMIndex(table, name) {}
ODBCIndex::~ODBCIndex() = default;

// --- keys and references ---

ODBCKey::ODBCKey(PMTableBase *table) : PMKey(table) {}
ODBCKey::~ODBCKey() = default;
QString ODBCKey::getSQLCreate(bool inTable) { return odbcWriter(getModel()).keyCreate(this, inTable); }
QString ODBCKey::getSQLDrop(bool) { return odbcWriter(getModel()).keyDrop(this); }
bool ODBCKey::hasOnDeleteOption() { return true; }
bool ODBCKey::hasOnUpdateOption() { return true; }
bool ODBCKey::hasMatchOption() { return true; }

ODBCReference::ODBCReference(const QPoint &point, PMModel *model) : PMReference(point, model, nullptr) {}
ODBCReference::~ODBCReference() = default;

// --- derived tables, views, stored code, sequences ---

ODBCTableDerived::ODBCTableDerived(const QPoint &point, PMModel *model, const char *name)
    : PMTableDerived(point, model, name)
{
}

ODBCTableDerived::~ODBCTableDerived() = default;

PMColumn *ODBCTableDerived::getNewColumn()
{
    auto *column = new PMColumn(this, nullptr);
    column->setListViewItem(getFolderColumns()->MVCModel::getListViewItem());
    return column;
}

PMIndex *ODBCTableDerived::getNewIndex()
{
    auto *index = new PMIndex(this, nullptr);
    index->setListViewItem(getFolderIndexs()->MVCModel::getListViewItem());
    return index;
}

ODBCView::ODBCView(const QPoint &point, PMModel *model, const char *name)
    : PMView(point, model, name)
{
}

ODBCView::~ODBCView() = default;

ODBCProcedure::ODBCProcedure(PMModel *model, const char *name)
    : PMProcedure(model, name)
{
}

ODBCProcedure::~ODBCProcedure() = default;

ODBCSequence::ODBCSequence(PMModel *model, const char *name)
    : PMSequence(model, name)
{
}

ODBCSequence::~ODBCSequence() = default;

