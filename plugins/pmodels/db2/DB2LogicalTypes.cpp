// The data types of columns to and from the logical model: one table per
// direction, looked up exactly (case-sensitive); a name without a row goes
// as it is, both ways.

#include "DB2Objects.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "PMLogicalTypes.h"

namespace {

// DB2 type to logical type.
const pmlogicaltypes::Row db2LogicalToRows[] = {
    {"CHARACTER", "CHAR"},      {"BLOB", "LONG VARBINARY"}, {"CLOB", "LONG VARCHAR"},
    {"DBCLOB", "LONGWVARCHAR"}, {"GRAPHIC", "WCHAR"},       {"VARGRAPHIC", "VARWCHAR"},
    {"LONG VARGRAPHIC", "VARWCHAR"}, {"DATALINK", "VARCHAR"}, {"XML", "LONG VARCHAR"},
};

// Logical type to DB2 type.
const pmlogicaltypes::Row db2LogicalFromRows[] = {
    {"CHAR", "CHARACTER"},  {"LONG VARBINARY", "BLOB"}, {"LONG VARCHAR", "CLOB"},
    {"LONGWVARCHAR", "DBCLOB"}, {"WCHAR", "GRAPHIC"},   {"VARWCHAR", "VARGRAPHIC"},
};

template <std::size_t N> QString mapped(const pmlogicaltypes::Row (&rows)[N], const QString &type)
{
    QString out = type;
    pmlogicaltypes::lookup(rows, type, &out);
    return out;
}

} // namespace

void DB2Column::doLoadDataType(LMAttribute *attribute)
{
    if (attribute->getDomain()) {
        PMColumn::doLoadDataType(attribute);
        return;
    }
    pmlogicaltypes::take(this, attribute, mapped(db2LogicalFromRows, attribute->getDataType()));
}

void DB2Column::doSaveDataType(LMDataItem *item)
{
    const QString type = mapped(db2LogicalToRows, getDataType());
    item->setLength(getLength());
    item->setPrecision1(getPrecision1());
    item->setPrecision2(getPrecision2());
    item->setScale(getScale());
    item->setDataType(type);
}
