// The data types of columns and domains to and from the logical model: one
// table per direction, looked up exactly (case-sensitive). A name without a
// row is reported; loading then leaves the type empty, saving hands the
// PostgreSQL name on.

#include "PGObjects.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "Logger.h"
#include "PMDataType.h"
#include "PMLogicalTypes.h"
#include "PMModel.h"

#include <iterator>

namespace {

// Logical type to PostgreSQL type.
const pmlogicaltypes::Row pgLogicalFromRows[] = {
    {"CHAR", "character"},
    {"VARCHAR", "character varying"},
    {"LONG VARCHAR", "text"},
    {"WCHAR", "character"},
    {"VARWCHAR", "character varying"},
    {"LONGWVARCHAR", "text"},
    {"DECIMAL", "decimal"},
    {"NUMERIC", "numeric"},
    {"SMALLINT", "smallint"},
    {"INTEGER", "integer"},
    {"REAL", "real"},
    {"FLOAT", "double precision"},
    {"DOUBLE PRECISION", "double precision"},
    {"BIT", "bit"},
    {"TINYINT", "smallint"},
    {"BIGINT", "bigint"},
    {"BINARY", "bytea"},
    {"VARBINARY", "bit varying"},
    {"LONG VARBINARY", "bit varying"},
    {"DATE", "date"},
    {"TIME", "time with time zone"},
    {"TIMESTAMP", "timestamp with time zone"},
    {"UTCDATETIME", "timestamp with time zone"},
    {"UTCTIME", "time with time zone"},
    {"INTERVAL MONTH", "integer"},
    {"INTERVAL YEAR", "integer"},
    {"INTERVAL YEAR TO MONTH", "integer"},
    {"INTERVAL DAY", "integer"},
    {"INTERVAL HOUR", "integer"},
    {"INTERVAL MINUTE", "integer"},
    {"INTERVAL SECOND", "integer"},
    {"INTERVAL DAY TO HOUR", "integer"},
    {"INTERVAL DAY TO MINUTE", "integer"},
    {"INTERVAL DAY TO SECOND", "integer"},
    {"INTERVAL HOUR TO MINUTE", "integer"},
    {"INTERVAL HOUR TO SECOND", "integer"},
    {"INTERVAL MINUTE TO SECOND", "integer"},
    {"GUID", "character"},
};

// PostgreSQL type to logical type.
const pmlogicaltypes::Row pgLogicalToRows[] = {
    {"bigint", "BIGINT"},
    {"bigserial", "BIGINT"},
    {"int8", "BIGINT"},
    {"serial8", "BIGINT"},
    {"bit", "BIT"},
    {"bit varying", "VARBINARY"},
    {"varbit", "VARBINARY"},
    {"boolean", "SMALLINT"},
    {"bool", "SMALLINT"},
    {"smallint", "SMALLINT"},
    {"int2", "SMALLINT"},
    {"bytea", "BINARY"},
    {"character varying", "VARCHAR"},
    {"varchar", "VARCHAR"},
    {"character", "CHAR"},
    {"char", "CHAR"},
    {"date", "DATE"},
    {"double precision", "DOUBLE PRECISION"},
    {"float8", "DOUBLE PRECISION"},
    {"integer", "INTEGER"},
    {"int", "INTEGER"},
    {"int4", "INTEGER"},
    {"serial", "INTEGER"},
    {"serial4", "INTEGER"},
    {"interval", "INTEGER"},
    {"money", "INTEGER"},
    {"numeric", "NUMERIC"},
    {"decimal", "DECIMAL"},
    {"real", "REAL"},
    {"float4", "REAL"},
    {"text", "LONG VARCHAR"},
    {"time with time zone", "TIME"},
    {"time without time zone", "TIME"},
    {"timetz", "UTCTIME"},
    {"timestamp with time zone", "TIMESTAMP"},
    {"timestamp without time zone", "TIMESTAMP"},
    {"timestamp", "TIMESTAMP"},
    {"timestamptz", "TIMESTAMP"},
    {"oid", "GUID"},
};


} // namespace

// When the attribute has a domain, the base class does all the work. Otherwise the logical name is
// looked up in the from-table, e.g. "LONG VARCHAR" gives "text" and every "INTERVAL ..." name
// gives "integer".
void PGColumn::doLoadDataType(LMAttribute *attribute)
{
    if (attribute->getDomain()) {
        PMColumn::doLoadDataType(attribute);
        return;
    }
    QString type;
    // The lookup is exact, so a lowercase "varchar" finds no row. It is reported, and type stays
    // as constructed: an empty string.
    if (!pmlogicaltypes::lookup(pgLogicalFromRows, attribute->getDataType(), &type))
        pmlogicaltypes::unknown(this, getModel(), "PGColumn", __LINE__, attribute->getDataType());
    // take runs for a found type and for a miss alike.
    pmlogicaltypes::take(this, attribute, type);
}

// Saving uses the to-table, where several PostgreSQL names share one logical name. A round trip
// can therefore change the name: "boolean" saves as "SMALLINT", which loads back as "smallint".
void PGColumn::doSaveDataType(LMDataItem *item)
{
    // The type starts as the column's own type name. That name is what gets handed on when no row
    // matches.
    QString type = getDataType();
    if (!pmlogicaltypes::lookup(pgLogicalToRows, getDataType(), &type))
        pmlogicaltypes::unknown(this, getModel(), "PGColumn", __LINE__, getDataType());
    // Length, both precisions and scale pass through unchanged, whatever the type translates to.
    item->setLength(getLength());
    item->setPrecision1(getPrecision1());
    item->setPrecision2(getPrecision2());
    item->setScale(getScale());
    item->setDataType(type);
}

// A domain's type gets a second chance before it is reported. A name that ownType accepts is kept
// as it stands, e.g. a lowercase PostgreSQL name, which the uppercase keys of the from-table never
// match.
void PGDomain::doLoadDataType(LMDomain *domain)
{
    const QString name = domain->getDataType();
    QString type;
    if (!pmlogicaltypes::lookup(pgLogicalFromRows, name, &type)) {
        if (pmlogicaltypes::ownType(getModel(), name))
            type = name;
        else
            pmlogicaltypes::unknown(this, getModel(), "PGDomain", __LINE__, name);
    }
    // Every path reaches this line. type is empty only when both the lookup and ownType failed.
    pmlogicaltypes::take(this, domain, type);
}
