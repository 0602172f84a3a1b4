// The data types of columns and domains to and from the logical model: one
// table per direction, looked up exactly (case-sensitive). A name without
// a row is reported; from the logical model it leaves the type empty,
// towards it the name goes on unchanged.

#include "SBObjects.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "PMLogicalTypes.h"
#include "PMModel.h"

namespace {

// Logical type to SQLBase type.
const pmlogicaltypes::Row sbLogicalFromRows[] = {
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR"},
    {"LONG VARCHAR", "LONGVAR"},
    {"WCHAR", "NCHAR"},
    {"VARWCHAR", "NVARCHAR"},
    {"LONGWVARCHAR", "LONG NVARCHAR"},
    {"DECIMAL", "NUMBER"},
    {"NUMERIC", "NUMBER"},
    {"SMALLINT", "INTEGER"},
    {"INTEGER", "INTEGER"},
    {"REAL", "REAL"},
    {"FLOAT", "FLOAT"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"BIT", "CHAR"},
    {"TINYINT", "INTEGER"},
    {"BIGINT", "NUMBER"},
    {"BINARY", "BINARY"},
    {"VARBINARY", "VARBINARY"},
    {"LONG VARBINARY", "LONGBIN"},
    {"DATE", "DATE"},
    {"TIME", "TIME"},
    {"TIMESTAMP", "TIMESTMP"},
    {"UTCDATETIME", "TIMESTAMP"},
    {"UTCTIME", "TIME"},
    {"INTERVAL MONTH", "INTEGER"},
    {"INTERVAL YEAR", "INTEGER"},
    {"INTERVAL YEAR TO MONTH", "INTEGER"},
    {"INTERVAL DAY", "INTEGER"},
    {"INTERVAL HOUR", "INTEGER"},
    {"INTERVAL MINUTE", "INTEGER"},
    {"INTERVAL SECOND", "INTEGER"},
    {"INTERVAL DAY TO HOUR", "INTEGER"},
    {"INTERVAL DAY TO MINUTE", "INTEGER"},
    {"INTERVAL DAY TO SECOND", "INTEGER"},
    {"INTERVAL HOUR TO MINUTE", "INTEGER"},
    {"INTERVAL HOUR TO SECOND", "INTEGER"},
    {"INTERVAL MINUTE TO SECOND", "INTEGER"},
    {"GUID", "NUMBER"},
};

// SQLBase type to logical type.
const pmlogicaltypes::Row sbLogicalToRows[] = {
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR"},
    {"NCHAR", "WCHAR"},
    {"NVARCHAR", "VARWCHAR"},
    {"NUMBER", "NUMERIC"},
    {"DECIMAL", "DECIMAL"},
    {"DEC", "DECIMAL"},
    {"INTEGER", "INTEGER"},
    {"INT", "INTEGER"},
    {"SMALLINT", "SMALLINT"},
    {"FLOAT", "FLOAT"},
    {"REAL", "REAL"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"DATE", "DATE"},
    {"TIME", "TIME"},
    {"TIMESTMP", "TIMESTAMP"},
    {"LONGVAR", "LONG VARCHAR"},
    {"LONG NVARCHAR", "LONGWVARCHAR"},
    {"BINARY", "BINARY"},
    {"VARBINARY", "VARBINARY"},
    {"LONGBIN", "LONG VARBINARY"},
};

// The logical name of an SQLBase type; reported, and passed on, when it
// has none.
QString sbToLogical(MVCModel *object, PMModel *model, const char *source, int line, const QString &type)
{
    QString mapped = type;
    if (!pmlogicaltypes::lookup(sbLogicalToRows, type, &mapped))
        pmlogicaltypes::unknown(object, model, source, line, type);
    return mapped;
}

// The SQLBase name of a logical type; empty, and reported, when it has none.
QString sbFromLogical(MVCModel *object, PMModel *model, const char *source, int line, const QString &type)
{
    QString mapped;
    if (!pmlogicaltypes::lookup(sbLogicalFromRows, type, &mapped))
        pmlogicaltypes::unknown(object, model, source, line, type);
    return mapped;
}

template <class Source, class Target> void sbGive(Source *source, Target *target, const QString &type)
{
    target->setLength(source->getLength());
    target->setPrecision1(source->getPrecision1());
    target->setPrecision2(source->getPrecision2());
    target->setScale(source->getScale());
    target->setDataType(type);
}

} // namespace

void SBColumn::doLoadDataType(LMAttribute *attribute)
{
    if (attribute->getDomain()) {
        PMColumn::doLoadDataType(attribute);
        return;
    }
    pmlogicaltypes::take(this, attribute, sbFromLogical(this, getModel(), "SBColumn", __LINE__, attribute->getDataType()));
}

void SBColumn::doSaveDataType(LMDataItem *item)
{
    sbGive(this, item, sbToLogical(this, getModel(), "SBColumn", __LINE__, getDataType()));
}

void SBDomain::doLoadDataType(LMDomain *domain)
{
    pmlogicaltypes::take(this, domain, sbFromLogical(this, getModel(), "SBDomain", __LINE__, domain->getDataType()));
}

void SBDomain::doSaveDataType(LMDomain *domain)
{
    sbGive(this, domain, sbToLogical(this, getModel(), "SBDomain", __LINE__, getDataType()));
}
