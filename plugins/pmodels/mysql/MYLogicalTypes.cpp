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
#include "PMModel.h"

namespace {

struct MYLogicalTypeRow {
    const char *from;
    const char *to;
};

// Logical type to MySQL type.
const MYLogicalTypeRow myLogicalFromRows[] = {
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
const MYLogicalTypeRow myLogicalToRows[] = {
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

template <std::size_t N>
bool myLogicalLookup(const MYLogicalTypeRow (&rows)[N], const QString &name, QString *mapped)
{
    for (const MYLogicalTypeRow &row : rows)
        if (name == QLatin1String(row.from)) {
            *mapped = QLatin1String(row.to);
            return true;
        }
    return false;
}

// The general message and the model's log line of a name without a row.
void myLogicalUnknown(MVCModel *object, PMModel *model, const char *source, int line, const QString &name)
{
    const QString text = QStringLiteral("Unknown data type %1").arg(name);
    object->messageGeneral(QStringLiteral("WARNING"), text);
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3").arg(QLatin1String(source)).arg(line).arg(text));
}

// A type of the model's own table, spelt exactly as there: a domain hands
// its type to the logical model unchanged, so it comes back as it went.
bool myLogicalOwnType(PMModel *model, const QString &name)
{
    if (model)
        for (const PMDataType *type : model->getDataTypes())
            if (type->listTypes.contains(name))
                return true;
    return false;
}

// The arguments first: setting the type rebuilds the text with arguments.
template <class Target> void myLogicalTake(Target *target, const LMDataObject *source, const QString &type)
{
    target->setLength(source->getLength());
    target->setPrecision1(source->getPrecision1());
    target->setPrecision2(source->getPrecision2());
    target->setScale(source->getScale());
    target->setDataType(type);
}

} // namespace

void MYColumn::doLoadDataType(LMAttribute *attribute)
{
    const LMDataObject *source = attribute;
    if (const LMDomain *domain = attribute->getDomain())
        source = domain;
    QString type;
    if (!myLogicalLookup(myLogicalFromRows, source->getDataType(), &type))
        myLogicalUnknown(this, getModel(), "MYColumn", __LINE__, source->getDataType());
    myLogicalTake(this, source, type);
}

void MYColumn::doSaveDataType(LMDataItem *item)
{
    QString type = getDataType();
    if (!myLogicalLookup(myLogicalToRows, getDataType(), &type))
        myLogicalUnknown(this, getModel(), "MYColumn", __LINE__, getDataType());
    item->setLength(getLength());
    item->setPrecision1(getPrecision1());
    item->setPrecision2(getPrecision2());
    item->setScale(getScale());
    item->setDataType(type);
}

void MYDomain::doLoadDataType(LMDomain *domain)
{
    const QString name = domain->getDataType();
    QString type;
    if (!myLogicalLookup(myLogicalFromRows, name, &type)) {
        if (myLogicalOwnType(getModel(), name))
            type = name;
        else
            myLogicalUnknown(this, getModel(), "MYDomain", __LINE__, name);
    }
    myLogicalTake(this, domain, type);
}
