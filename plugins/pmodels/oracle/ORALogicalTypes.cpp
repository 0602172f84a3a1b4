// The data types of columns and domains to and from the logical model: one
// table per direction, looked up exactly (case-sensitive). Towards the
// logical model the grammar's names without a row go as they are; any
// other name is reported and goes on unchanged. From it, a name without a
// row is reported and leaves the type empty.

#include "ORAObjects.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "PMLogicalTypes.h"
#include "PMModel.h"

namespace {

// Logical type to Oracle type.
const pmlogicaltypes::Row oraLogicalFromRows[] = {
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR2"},
    {"LONG VARCHAR", "LONG"},
    {"WCHAR", "NCHAR"},
    {"VARWCHAR", "NVARCHAR2"},
    {"LONGWVARCHAR", "NCLOB"},
    {"DECIMAL", "DECIMAL"},
    {"NUMERIC", "DECIMAL"},
    {"SMALLINT", "DOUBLE PRECISION"},
    {"INTEGER", "DOUBLE PRECISION"},
    {"REAL", "DOUBLE PRECISION"},
    {"FLOAT", "DOUBLE PRECISION"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"BIT", "RAW"},
    {"TINYINT", "DOUBLE PRECISION"},
    {"BIGINT", "DECIMAL"},
    {"BINARY", "RAW"},
    {"VARBINARY", "RAW"},
    {"LONG VARBINARY", "LONG RAW"},
    {"DATE", "DATE"},
    {"TIME", "DATE"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"UTCDATETIME", "TIMESTAMP WITH TIME ZONE"},
    {"UTCTIME", "DATE"},
    {"INTERVAL MONTH", "DECIMAL"},
    {"INTERVAL YEAR", "DECIMAL"},
    {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR TO MONTH"},
    {"INTERVAL DAY", "DECIMAL"},
    {"INTERVAL HOUR", "DECIMAL"},
    {"INTERVAL MINUTE", "DECIMAL"},
    {"INTERVAL SECOND", "DECIMAL"},
    {"INTERVAL DAY TO HOUR", "DECIMAL"},
    {"INTERVAL DAY TO MINUTE", "DECIMAL"},
    {"INTERVAL DAY TO SECOND", "INTERVAL DAY TO SECOND"},
    {"INTERVAL HOUR TO MINUTE", "DECIMAL"},
    {"INTERVAL HOUR TO SECOND", "DECIMAL"},
    {"INTERVAL MINUTE TO SECOND", "DECIMAL"},
    {"GUID", "DECIMAL"},
};

// Oracle type to logical type; the grammar's names passed as they are
// map to themselves.
const pmlogicaltypes::Row oraLogicalToRows[] = {
    {"VARCHAR2", "VARCHAR"},
    {"NCHAR", "WCHAR"},
    {"NVARCHAR2", "VARWCHAR"},
    {"NUMBER", "DOUBLE PRECISION"},
    {"LONG", "LONG VARCHAR"},
    {"BINARY_FLOAT", "FLOAT"},
    {"BINARY_DOUBLE", "DOUBLE PRECISION"},
    {"TIMESTAMP WITH TIME ZONE", "UTCDATETIME"},
    {"TIMESTAMP WITH LOCAL TIME ZONE", "UTCDATETIME"},
    {"RAW", "VARBINARY"},
    {"LONG RAW", "LONG VARBINARY"},
    {"ROWID", "VARCHAR"},
    {"UROWID", "VARCHAR"},
    {"CLOB", "LONG VARCHAR"},
    {"NCLOB", "LONGWVARCHAR"},
    {"BLOB", "LONG VARBINARY"},
    {"BFILE", "LONG VARBINARY"},
    {"XMLTYPE", "LONG VARCHAR"},
    {"CHAR", "CHAR"},
    {"DECIMAL", "DECIMAL"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"DATE", "DATE"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"INTERVAL YEAR TO MONTH", "INTERVAL YEAR TO MONTH"},
    {"INTERVAL DAY TO SECOND", "INTERVAL DAY TO SECOND"},
};

// The logical name of an Oracle type; reported when it has none.
QString toLogical(MVCModel *object, PMModel *model, const char *source, int line, const QString &type)
{
    QString mapped = type;
    if (!pmlogicaltypes::lookup(oraLogicalToRows, type, &mapped))
        pmlogicaltypes::unknown(object, model, source, line, type);
    return mapped;
}

// The Oracle name of a logical type; empty, and reported, when it has none.
QString fromLogical(MVCModel *object, PMModel *model, const char *source, int line, const QString &type)
{
    QString mapped;
    if (!pmlogicaltypes::lookup(oraLogicalFromRows, type, &mapped))
        pmlogicaltypes::unknown(object, model, source, line, type);
    return mapped;
}

} // namespace

void ORAColumn::doLoadDataType(LMAttribute *attribute)
{
    if (attribute->getDomain()) {
        PMColumn::doLoadDataType(attribute);
        return;
    }
    pmlogicaltypes::take(this, attribute, fromLogical(this, getModel(), "ORAColumn", __LINE__, attribute->getDataType()));
}

void ORAColumn::doSaveDataType(LMDataItem *item)
{
    const QString type = toLogical(this, getModel(), "ORAColumn", __LINE__, getDataType());
    item->setLength(getLength());
    item->setPrecision1(getPrecision1());
    item->setPrecision2(getPrecision2());
    item->setScale(getScale());
    item->setDataType(type);
}

void ORADomain::doLoadDataType(LMDomain *domain)
{
    pmlogicaltypes::take(this, domain, fromLogical(this, getModel(), "ORADomain", __LINE__, domain->getDataType()));
}

void ORADomain::doSaveDataType(LMDomain *domain)
{
    const QString type = toLogical(this, getModel(), "ORADomain", __LINE__, getDataType());
    domain->setLength(getLength());
    domain->setPrecision1(getPrecision1());
    domain->setPrecision2(getPrecision2());
    domain->setScale(getScale());
    domain->setDataType(type);
}
