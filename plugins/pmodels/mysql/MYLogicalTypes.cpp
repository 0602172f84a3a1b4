// The data types of columns and domains to and from the logical model: one
// table per direction, looked up exactly (case-sensitive); the names the
// two models share go through unchanged. A name without a row is reported;
// loading then leaves the type empty, saving hands the MySQL name on.

#include "MYObjects.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "Logger.h"
#include "PMDataType.h"
#include "PMLogicalTypes.h"
#include "PMModel.h"

namespace {

// Logical type to MySQL type.
const pmlogicaltypes::Row myLogicalFromRows[] = {
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR"},
    {"DECIMAL", "DECIMAL"},
    {"NUMERIC", "NUMERIC"},
    {"SMALLINT", "SMALLINT"},
    {"INTEGER", "INTEGER"},
    {"REAL", "REAL"},
    {"FLOAT", "FLOAT"},
    {"BIT", "BIT"},
    {"TINYINT", "TINYINT"},
    {"BIGINT", "BIGINT"},
    {"DATE", "DATE"},
    {"TIME", "TIME"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"LONG VARCHAR", "LONGTEXT"},
    {"LONGWVARCHAR", "LONGTEXT"},
    {"WCHAR", "CHAR"},
    {"GUID", "CHAR"},
    {"VARWCHAR", "VARCHAR"},
    {"DOUBLE PRECISION", "DOUBLE"},
    {"BINARY", "BLOB"},
    {"VARBINARY", "MEDIUMBLOB"},
    {"LONG VARBINARY", "LONGBLOB"},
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
};

// MySQL type to logical type.
const pmlogicaltypes::Row myLogicalToRows[] = {
    {"TINYINT", "TINYINT"},
    {"BIT", "BIT"},
    {"SMALLINT", "SMALLINT"},
    {"INTEGER", "INTEGER"},
    {"BIGINT", "BIGINT"},
    {"FLOAT", "FLOAT"},
    {"DOUBLE PRECISION", "DOUBLE PRECISION"},
    {"REAL", "REAL"},
    {"DECIMAL", "DECIMAL"},
    {"NUMERIC", "NUMERIC"},
    {"DATE", "DATE"},
    {"TIMESTAMP", "TIMESTAMP"},
    {"TIME", "TIME"},
    {"CHAR", "CHAR"},
    {"VARCHAR", "VARCHAR"},
    {"BOOL", "TINYINT"},
    {"MEDIUMINT", "INTEGER"},
    {"INT", "INTEGER"},
    {"YEAR", "INTEGER"},
    {"DOUBLE", "DOUBLE PRECISION"},
    {"DEC", "DECIMAL"},
    {"DATETIME", "TIMESTAMP"},
    {"TINYTEXT", "VARCHAR"},
    {"ENUM", "VARCHAR"},
    {"SET", "VARCHAR"},
    {"TEXT", "LONG VARCHAR"},
    {"MEDIUMTEXT", "LONG VARCHAR"},
    {"LONGTEXT", "LONG VARCHAR"},
    {"TINYBLOB", "BINARY"},
    {"BLOB", "BINARY"},
    {"MEDIUMBLOB", "VARBINARY"},
    {"LONGBLOB", "LONG VARBINARY"},
};


} // namespace

// Sets the column's type from a logical attribute by mapping the logical name through
// myLogicalFromRows. For example, LONG VARCHAR becomes LONGTEXT and every INTERVAL kind becomes
// INTEGER. Saving maps LONGTEXT back to LONG VARCHAR, so LONGWVARCHAR does not survive a round
// trip and comes back as LONG VARCHAR; GUID comes back as CHAR.
void MYColumn::doLoadDataType(LMAttribute *attribute)
{
    const LMDataObject *source = attribute;
    // A domain, where the attribute has one, supplies the type in place of the attribute's own.
    if (const LMDomain *domain = attribute->getDomain())
        source = domain;
    // Starts empty; on a miss it reaches take as lookup left it.
    QString type;
    if (!pmlogicaltypes::lookup(myLogicalFromRows, source->getDataType(), &type))
        pmlogicaltypes::unknown(this, getModel(), "MYColumn", __LINE__, source->getDataType());
    pmlogicaltypes::take(this, source, type);
}

// Writes the column into a logical data item, mapping the MySQL name through myLogicalToRows. For
// example, DOUBLE becomes DOUBLE PRECISION, DATETIME becomes TIMESTAMP, and ENUM and SET become
// VARCHAR.
void MYColumn::doSaveDataType(LMDataItem *item)
{
    // Starts as the column's own name, so on a miss that name is what gets saved unless lookup
    // overwrote it.
    QString type = getDataType();
    if (!pmlogicaltypes::lookup(myLogicalToRows, getDataType(), &type))
        pmlogicaltypes::unknown(this, getModel(), "MYColumn", __LINE__, getDataType());
    // Length, both precisions and scale are copied unchanged whatever the name mapping did, so an
    // ENUM saved as VARCHAR keeps the ENUM's length.
    item->setLength(getLength());
    item->setPrecision1(getPrecision1());
    item->setPrecision2(getPrecision2());
    item->setScale(getScale());
    item->setDataType(type);
}

// Unlike a column, a domain whose name has no row keeps that name when ownType accepts it for this
// model. A domain already holding MEDIUMINT, which myLogicalFromRows lacks, is therefore not
// reported.
void MYDomain::doLoadDataType(LMDomain *domain)
{
    const QString name = domain->getDataType();
    QString type;
    if (!pmlogicaltypes::lookup(myLogicalFromRows, name, &type)) {
        if (pmlogicaltypes::ownType(getModel(), name))
            type = name;
        else
            pmlogicaltypes::unknown(this, getModel(), "MYDomain", __LINE__, name);
    }
    // Reached on every path; after a reported miss, type is whatever lookup left in it.
    pmlogicaltypes::take(this, domain, type);
}
