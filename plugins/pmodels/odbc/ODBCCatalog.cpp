// "Driver Defined": the model's data types from the type catalogue of the
// driver behind the model's project (SQLGetTypeInfo) and four capabilities
// from its information answers (SQLGetInfo).
#include "ODBCModel.h"

#include "QTConnection.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QtSql/QSqlDriver>

#include <list>
#include <memory>

namespace {

// ODBC information types the capabilities are read from.
enum OdbcInfo { OdbcProcedures = 21, OdbcAlterTable = 86, OdbcCreateDomain = 130, OdbcCreateView = 134 };
// SQL_AT_ADD_TABLE_CONSTRAINT of SQL_ALTER_TABLE.
constexpr int odbcAddTableConstraint = 0x1000;
// Tested only together with odbcAddTableConstraint: an alter-table answer with neither bit set
// counts as keys written inside CREATE TABLE.
constexpr int odbcAddConstraint = 0x0008;

// Catalogue columns: the type name and its create parameters.
constexpr int odbcTypeName = 0;
// QStringList::value returns an empty string past the end of the row, so a short row gives empty
// create parameters, and those count as known.
constexpr int odbcCreateParams = 5;

} // namespace

// Compares the upper-cased text against exact spellings only. Empty text gives no pattern and
// stays known. For example, "Precision, Scale" with a space misses "PRECISION,SCALE", so it
// returns empty and clears known.
QString ODBCModel::argumentPattern(const QString &createParameters, bool *known)
{
    const QString upper = createParameters.toUpper();
    *known = true;
    if (upper.isEmpty())
        return QString();
    if (upper == QLatin1String("MAX. LENGTH") || upper == QLatin1String("MAXLENGTH") || upper == QLatin1String("LENGTH"))
        return QStringLiteral("(n)");
    if (upper == QLatin1String("PRECISION,SCALE"))
        return QStringLiteral("(p,s)");
    *known = false;
    return QString();
}

// Splits a catalogue type name into a plain name and a syntax carrying the argument pattern. For
// example, "A() B" with "length" gives name "A B" and syntax "A(n) B". Without "()" the pattern is
// appended, so "VARCHAR" gives "VARCHAR(n)". Unknown parameters set unmapped and leave the syntax
// equal to the name.
void ODBCModel::driverType(const QString &driverName, const QString &createParameters, QString *name, QString *syntax,
                           bool *unmapped)
{
    bool known = true;
    const QString pattern = argumentPattern(createParameters, &known);
    *unmapped = !known;
    const qsizetype at = driverName.indexOf(QLatin1String("()"));
    if (at < 0) {
        *name = driverName;
        *syntax = driverName + pattern;
    } else {
        *name = QString(driverName).remove(at, 2);
        *syntax = QString(driverName).replace(at, 2, pattern);
    }
}

// Each failed check sends an ERROR message and returns before the model is touched.
void ODBCModel::setGrammarDriverDefined()
{
    emit signalOutputReverseClear();
    emit signalOutputReverseShow();
    auto error = [this](const QString &text) { emit signalMessageReverse(QStringLiteral("ERROR"), text); };

    QObject *parentObject = parent();
    if (!parentObject) {
        error(QStringLiteral("No parent (and no data connection)."));
        return;
    }
    if (!parentObject->inherits("SQLConnection")) {
        error(QStringLiteral("Parent does not have data connection capabilities."));
        return;
    }
    auto *project = static_cast<SQLConnection *>(parentObject);
    QTConnection *connection = project->getConnection();
    // A connection object that exists but is down gets one connect attempt. With no connection
    // object at all, no attempt is made and the check below reports it.
    if (connection && !connection->getIsConnected()) {
        project->slotConnect(nullptr);
        connection = project->getConnection();
    }
    if (!connection || !connection->getIsConnected()) {
        error(QStringLiteral("Please connect first."));
        return;
    }

    // Everything is read aside; the model changes only once the driver
    // delivered its type list.
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    const QSqlDriver *driver = db.driver();
    QString text;
    int number = 0;
    // The procedures answer is text and counts as yes when it contains an upper-case Y. A failed
    // read counts as no.
    const bool procedures = sqlext::getInfoString(driver, OdbcProcedures, &text) && text.contains(QLatin1Char('Y'));
    const bool domains = sqlext::getInfoNumber(driver, OdbcCreateDomain, &number) && number != 0;
    // Reset before each read so an earlier answer cannot carry over into the next one.
    number = 0;
    const bool views = sqlext::getInfoNumber(driver, OdbcCreateView, &number) && number != 0;
    number = 0;
    // A driver that cannot add constraints to a table (SQLite) still takes
    // keys inside CREATE TABLE, where the model then writes them.
    const bool alterAnswered = sqlext::getInfoNumber(driver, OdbcAlterTable, &number);
    // Worked values: 0x1000 gives addsConstraints and references. 0 gives keysInside, with
    // references only when the RDBMS name starts with SQLite. 0x0008 alone gives neither. No
    // answer leaves all three false.
    const bool addsConstraints = alterAnswered && (number & odbcAddTableConstraint);
    const bool keysInside = alterAnswered && !(number & (odbcAddTableConstraint | odbcAddConstraint));
    const bool references =
        addsConstraints || (keysInside && connection->getRDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive));
    QSqlError failure;
    const QList<QStringList> rows = sqlext::typeCatalogue(driver, &failure);
    if (failure.isValid()) {
        error(QStringLiteral("Driver failed to provide Data Types."));
        return;
    }

    // Built aside and owned here until every row is converted, so nothing reaches the model before
    // setGrammarClear.
    std::list<std::unique_ptr<PMDataType>> types;
    for (const QStringList &row : rows) {
        const QString driverName = row.value(odbcTypeName);
        const QString parameters = row.value(odbcCreateParams);
        QString name, syntax;
        bool unmapped = false;
        driverType(driverName, parameters, &name, &syntax, &unmapped);
        // An unknown parameter only warns; the type is still added, with its bare name as the
        // syntax.
        if (unmapped)
            emit signalMessageReverse(QStringLiteral("WARNING"),
                                      QStringLiteral("Unknown data-type param [%1].").arg(parameters.toUpper()));
        types.push_back(std::make_unique<PMDataType>(name, syntax, QStringLiteral("<B>%1</B><P>Driver defined.</P>").arg(name)));
    }

    setGrammarClear();
    supportsProcedures = procedures;
    supportsDomains = domains;
    supportsViews = views;
    supportsReferences = references;
    if (keysInside)
        setKeysInTables();
    for (std::unique_ptr<PMDataType> &type : types)
        listDataTypes.push_back(type.release());
    // typeRows has no table for Grammar5 and answers null and zero for it.
    grammar = Grammar5;
}
