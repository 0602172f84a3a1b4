// The data types of columns and domains to and from the logical model: one
// table per direction, looked up exactly (case-sensitive). Towards the
// logical model a column's name without a row is reported and goes on
// unchanged, a domain's goes unchanged; from it, a name without a row is
// reported and leaves the type empty. Domains have a table of their own
// from the logical model (a date becomes DATETIME there).

#include "MSSObjects.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "PMLogicalTypes.h"
#include "PMModel.h"

namespace {

// Expands to thirteen rows, one for each interval logical type, all mapping to the same target.
// Both logical-to-SQL Server tables use it with "INTEGER", and it is undefined right after them so
// the name does not reach the rest of the file.
#define MSS_INTERVALS(to)                                                                                              \
    {"INTERVAL MONTH", to}, {"INTERVAL YEAR", to}, {"INTERVAL YEAR TO MONTH", to}, {"INTERVAL DAY", to},             \
        {"INTERVAL HOUR", to}, {"INTERVAL MINUTE", to}, {"INTERVAL SECOND", to}, {"INTERVAL DAY TO HOUR", to},       \
        {"INTERVAL DAY TO MINUTE", to}, {"INTERVAL DAY TO SECOND", to}, {"INTERVAL HOUR TO MINUTE", to},             \
        {"INTERVAL HOUR TO SECOND", to}, {"INTERVAL MINUTE TO SECOND", to}

// Logical type to a column's SQL Server type.
const pmlogicaltypes::Row mssColumnFromRows[] = {
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR"},
    {"DECIMAL", "DECIMAL"},
    {"NUMERIC", "NUMERIC"},
    {"SMALLINT", "SMALLINT"},
    {"INTEGER", "INTEGER"},
    {"REAL", "REAL"},
    {"FLOAT", "FLOAT"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"BIT", "BIT"},
    {"TINYINT", "TINYINT"},
    {"BINARY", "BINARY"},
    {"VARBINARY", "VARBINARY"},
    {"DATE", "DATE"},
    {"TIME", "TIME"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"LONG VARCHAR", "TEXT"},
    {"LONGWVARCHAR", "TEXT"},
    {"WCHAR", "CHAR"},
    {"VARWCHAR", "VARCHAR"},
    {"BIGINT", "INTEGER"},
    {"LONG VARBINARY", "BINARY"},
    {"UTCDATETIME", "TIMESTAMP"},
    {"UTCTIME", "DATETIME"},
    MSS_INTERVALS("INTEGER"),
    {"GUID", "UNIQUEIDENTIFIER"},
};

// Logical type to a domain's SQL Server type.
const pmlogicaltypes::Row mssDomainFromRows[] = {
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR"},
    {"LONG VARCHAR", "TEXT"},
    {"WCHAR", "CHAR"},
    {"VARWCHAR", "VARCHAR"},
    {"LONGWVARCHAR", "TEXT"},
    {"DECIMAL", "DECIMAL"},
    {"NUMERIC", "NUMERIC"},
    {"SMALLINT", "SMALLINT"},
    {"INTEGER", "INTEGER"},
    {"REAL", "REAL"},
    {"FLOAT", "FLOAT"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"BIT", "BIT"},
    {"TINYINT", "TINYINT"},
    {"BIGINT", "INTEGER"},
    {"BINARY", "BINARY"},
    {"VARBINARY", "VARBINARY"},
    {"LONG VARBINARY", "BINARY"},
    {"DATE", "DATETIME"},
    {"TIME", "DATETIME"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"UTCDATETIME", "TIMESTAMP"},
    {"UTCTIME", "DATETIME"},
    MSS_INTERVALS("INTEGER"),
    {"GUID", "UNIQUEIDENTIFIER"},
};

#undef MSS_INTERVALS

// A column's SQL Server type to its logical type.
const pmlogicaltypes::Row mssColumnToRows[] = {
    {"BINARY", "BINARY"},
    {"BIT", "BIT"},
    {"CHAR", "CHAR"},
    {"DATE", "DATE"},
    {"DECIMAL", "DECIMAL"},
    {"FLOAT", "FLOAT"},
    {"REAL", "REAL"},
    {"SMALLINT", "SMALLINT"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"TIME", "TIME"},
    {"TINYINT", "TINYINT"},
    {"VARBINARY", "VARBINARY"},
    {"VARCHAR", "VARCHAR"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"INTEGER", "INTEGER"},
    {"NUMERIC", "NUMERIC"},
    {"DATETIME", "TIMESTAMP"},
    {"DATETIME2", "TIMESTAMP"},
    {"SMALLDATETIME", "TIMESTAMP"},
    {"DATETIMEOFFSET", "UTCDATETIME"},
    {"FILESTREAM", "LONG VARBINARY"},
    {"IMAGE", "LONG VARBINARY"},
    {"INT", "INTEGER"},
    {"MONEY", "FLOAT"},
    {"SMALLMONEY", "FLOAT"},
    {"NCHAR", "CHAR"},
    {"CHARACTER", "CHAR"},
    {"NATIONAL CHARACTER", "CHAR"},
    {"NATIONAL CHAR", "CHAR"},
    {"NVARCHAR", "VARCHAR"},
    {"UNIQUEIDENTIFIER", "VARCHAR"},
    {"CHAR VARYING", "VARCHAR"},
    {"CHARACTER VARYING", "VARCHAR"},
    {"NATIONAL CHARACTER VARYING", "VARCHAR"},
    {"NATIONAL CHAR VARYING", "VARCHAR"},
    {"NTEXT", "LONG VARCHAR"},
    {"TEXT", "LONG VARCHAR"},
    {"GEOMETRY", "LONG VARCHAR"},
    {"GEOGRAPHY", "LONG VARCHAR"},
    {"HIERARCHYID", "LONG VARCHAR"},
    {"NATIONAL TEXT", "LONG VARCHAR"},
    {"XML", "LONG VARCHAR"},
    {"BINARY VARYING", "VARBINARY"},
    {"DEC", "DECIMAL"},
};

// Shared by the column and domain loads. N is deduced from the array, so either table can be
// passed without a count; source and line tag the report of a name that has no row.
template <std::size_t N>
QString fromLogical(const pmlogicaltypes::Row (&rows)[N], MVCModel *object, PMModel *model, const char *source, int line,
                    const QString &type)
{
    QString mapped;
    // A miss is reported through unknown with the caller's object, model, tag and line. The result
    // is still returned, so the caller applies it either way.
    if (!pmlogicaltypes::lookup(rows, type, &mapped))
        pmlogicaltypes::unknown(object, model, source, line, type);
    return mapped;
}

} // namespace

// An attribute with a domain goes whole to the base. Any other has its logical name translated by
// the column table, e.g. "LONGWVARCHAR" gives "TEXT" and "BIGINT" gives "INTEGER", and take
// applies that name together with the attribute to this column.
void MSSColumn::doLoadDataType(LMAttribute *attribute)
{
    if (attribute->getDomain()) {
        // The early return keeps the translation below from running for a domain-typed attribute.
        PMColumn::doLoadDataType(attribute);
        return;
    }
    pmlogicaltypes::take(this, attribute,
                         fromLogical(mssColumnFromRows, this, getModel(), "MSSColumn", __LINE__, attribute->getDataType()));
}

void MSSColumn::doSaveDataType(LMDataItem *item)
{
    // Seeded with the column's own name, so with no row the name handed to the item is still the
    // SQL Server one. With a row it changes, e.g. "DATETIMEOFFSET" becomes "UTCDATETIME" and
    // "MONEY" becomes "FLOAT".
    QString type = getDataType();
    if (!pmlogicaltypes::lookup(mssColumnToRows, getDataType(), &type))
        pmlogicaltypes::unknown(this, getModel(), "MSSColumn", __LINE__, getDataType());
    // Length, both precisions and scale go across unchanged, whether or not the type had a row.
    item->setLength(getLength());
    item->setPrecision1(getPrecision1());
    item->setPrecision2(getPrecision2());
    item->setScale(getScale());
    item->setDataType(type);
}

void MSSDomain::doLoadDataType(LMDomain *domain)
{
    // There is no domain test here. The domain table is used, and unlike the column table it turns
    // "TIME" into "DATETIME" too, so a domain and a column of the same logical type can end up
    // with different SQL Server types.
    pmlogicaltypes::take(this, domain,
                         fromLogical(mssDomainFromRows, this, getModel(), "MSSDomain", __LINE__, domain->getDataType()));
}

void MSSDomain::doSaveDataType(LMDomain *domain)
{
    // Sizes and type are copied as they stand, with no lookup and so no report.
    domain->setLength(getLength());
    domain->setPrecision1(getPrecision1());
    domain->setPrecision2(getPrecision2());
    domain->setScale(getScale());
    domain->setDataType(getDataType());
}
