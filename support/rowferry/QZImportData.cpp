#include "QZImportData.h"

#include "Logger.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>
#include <unordered_map>

namespace {

const QString kSource = QStringLiteral("Source");
const QString kTarget = QStringLiteral("Target");
const QString kError = QStringLiteral("ERROR");
const QString kWarning = QStringLiteral("WARNING");
const QString kInfo = QStringLiteral("INFO");

// Placeholders per INSERT statement: rows are sent several to a statement,
// within what every driver takes.
constexpr int kMaxParameters = 999;
constexpr int kMaxRowsPerStatement = 200;

QString prepareMessage(const QString &schema, const QString &table, const QString &error)
{
    return QStringLiteral("Unable to prepare source statement for %1.%2, error: %3").arg(schema, table, error);
}

QString executeMessage(const QString &schema, const QString &table, const QString &error)
{
    return QStringLiteral("Unable to execute source statement for %1.%2, error: %3").arg(schema, table, error);
}

QString commitMessage(int rows)
{
    return QLatin1String("Commiting transaction ") + QString::number(rows) + QLatin1String(" records ");
}

// The last part is the table, the one before it the schema.
void splitName(const QString &name, QString *schema, QString *table)
{
    const QStringList parts = name.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    *table = parts.last();
    *schema = parts.size() >= 2 ? parts.at(parts.size() - 2) : QString();
}

// An identifier quoted for the database's driver; a name that is already
// quoted stays as it is.
class Quoter
{
public:
    explicit Quoter(const QSqlDatabase &db)
        : driver(db.driver())
    {
        if (sqlext::getInfoString(driver, sqlext::InfoIdentifierQuoteChar, &quote))
            quote = quote.trimmed();
    }

    QString operator()(const QString &name) const
    {
        if (quote.isEmpty())
            return driver->escapeIdentifier(name, QSqlDriver::TableName);
        if (name.size() >= 2 * quote.size() && name.startsWith(quote) && name.endsWith(quote)) {
            QString inner = name.mid(quote.size(), name.size() - 2 * quote.size());
            if (!inner.replace(quote + quote, QString()).contains(quote))
                return name;
        }
        QString inner = name;
        inner.replace(quote, quote + quote);
        return quote + inner + quote;
    }

private:
    const QSqlDriver *driver;
    QString quote;
};

// The prepared INSERT statements of one pair, by the number of rows they
// take; falls back to one row a statement where a driver refuses several.
class Inserter
{
public:
    Inserter(const QSqlDatabase &db, const QString &target, const QString &columns, int columnCount)
        : db(db)
        , target(target)
        , columns(columns)
        , columnCount(columnCount)
    {
        const QString one = QStringLiteral("?, ").repeated(columnCount);
        rowPlaceholders = one.left(one.size() - 2);
    }

    QString text(int rows) const
    {
        QStringList values;
        for (int i = 0; i < rows; ++i)
            values << rowPlaceholders;
        return QStringLiteral("insert into %1 ( %2 ) values ( %3 )")
            .arg(target, columns, values.join(QLatin1String(" ), ( ")));
    }

    // The statement for rows rows, prepared once; null with the error on
    // failure.
    QSqlQuery *statement(int rows, QSqlError *error)
    {
        if (multiRowRefused && rows > 1)
            return nullptr;
        auto it = prepared.find(rows);
        if (it != prepared.end())
            return it->second.get();
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(text(rows))) {
            *error = q->lastError();
            if (rows > 1)
                multiRowRefused = true;
            return nullptr;
        }
        return prepared.emplace(rows, std::move(q)).first->second.get();
    }

    int rowsPerStatement() const
    {
        if (multiRowRefused)
            return 1;
        return std::clamp(kMaxParameters / std::max(columnCount, 1), 1, kMaxRowsPerStatement);
    }

    bool refusesMultiRow() const { return multiRowRefused; }

private:
    QSqlDatabase db;
    QString target;
    QString columns;
    QString rowPlaceholders;
    int columnCount;
    bool multiRowRefused = false;
    std::unordered_map<int, std::unique_ptr<QSqlQuery>> prepared;
};

// Values read as text so that nothing is cut on the way: Qt's ODBC driver
// reads times without their fraction and timestamps to the millisecond.
bool isTemporal(int typeId)
{
    return typeId == QMetaType::QDate || typeId == QMetaType::QTime || typeId == QMetaType::QDateTime;
}

bool isNumber(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// How a source column is read: as the driver gives it, or as text.
// RealText: SQLite doubles, which its ODBC driver hands over with 15
// significant digits, as 21-digit texts (this many: SQLite's own formatting
// gets the 17th digit wrong near the extremes; 21 digits name the double).
enum ReadAs : char { AsGiven = 0, TemporalText = 1, NumberText = 2, RealText = 3 };

// The double that a RealText column's text names; other texts (a column
// without real affinity may hold any value) stay as they are.
QVariant realFromText(const QVariant &value)
{
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    if (text == QLatin1String("Inf") || text == QLatin1String("-Inf"))
        return std::copysign(std::numeric_limits<double>::infinity(), text.startsWith(u'-') ? -1.0 : 1.0);
    bool ok = false;
    const double d = text.toDouble(&ok); // C locale, no group separators
    return ok ? QVariant(d) : value;
}

// A select that reads the columns marked in readAs as text.
QString textualSelect(const QSqlRecord &record, const std::vector<char> &readAs, const QString &from, bool mysqlCast,
                      const Quoter &quote)
{
    QStringList columns;
    for (int c = 0; c < record.count(); ++c) {
        const QString name = quote(record.fieldName(c));
        if (readAs[std::size_t(c)] == RealText)
            columns << QStringLiteral("CASE WHEN typeof(%1) = 'real' THEN printf('%!.20e', %1) ELSE %1 END AS %1").arg(name);
        else if (readAs[std::size_t(c)] != AsGiven)
            columns << QStringLiteral("CAST(%1 AS %2) AS %1").arg(name, mysqlCast ? QStringLiteral("CHAR")
                                                                                   : QStringLiteral("VARCHAR(64)"));
        else
            columns << name;
    }
    return QLatin1String("select ") + columns.join(QLatin1String(", ")) + QLatin1String(" from ") + from;
}

// The digits of a decimal text: integer digits without leading zeros,
// fraction digits without trailing zeros. False for anything else (an
// exponent included).
bool decimalDigits(const QString &text, int *integerDigits, int *fractionDigits)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype intStart = i;
    while (i < text.size() && text[i].isDigit())
        ++i;
    const qsizetype intEnd = i;
    qsizetype fracStart = i, fracEnd = i;
    if (i < text.size() && text[i] == u'.') {
        fracStart = ++i;
        while (i < text.size() && text[i].isDigit())
            ++i;
        fracEnd = i;
    }
    if (i != text.size() || (intEnd == intStart && fracEnd == fracStart))
        return false;
    qsizetype lead = intStart;
    while (lead < intEnd && text[lead] == u'0')
        ++lead;
    qsizetype trail = fracEnd;
    while (trail > fracStart && text[trail - 1] == u'0')
        --trail;
    *integerDigits = int(intEnd - lead);
    *fractionDigits = int(trail - fracStart);
    return true;
}

// The number of fractional-second digits of a time or timestamp text
// (trailing zeros dropped) and whether it carries a zone offset.
void secondsFraction(const QString &text, int *digits, bool *hasZone)
{
    *digits = 0;
    *hasZone = false;
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return;
    qsizetype i = text.indexOf(u'.', colon);
    if (i >= 0) {
        qsizetype end = ++i;
        while (end < text.size() && text[end].isDigit())
            ++end;
        qsizetype trail = end;
        while (trail > i && text[trail - 1] == u'0')
            --trail;
        *digits = int(trail - i);
        i = end;
    } else {
        i = colon;
    }
    for (; i < text.size(); ++i)
        if (text[i] == u'+' || text[i] == u'-' || text[i] == u'Z')
            *hasZone = true;
}

// The fraction digits of a MySQL or MariaDB time column, which their ODBC
// catalogue does not tell; -1 when unknown.
int mysqlFractionDigits(const QSqlDatabase &db, const QString &schema, const QString &table, const QString &column)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT DATETIME_PRECISION FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = %1 "
                                  "AND TABLE_NAME = ? AND COLUMN_NAME = ?")
                       .arg(schema.isEmpty() ? QStringLiteral("DATABASE()") : QStringLiteral("?"))))
        return -1;
    int position = 0;
    if (!schema.isEmpty())
        q.bindValue(position++, schema);
    q.bindValue(position++, table);
    q.bindValue(position, column);
    if (!sqlext::exec(q, sqlext::ExecutePrepared) || !q.next() || q.value(0).isNull())
        return -1;
    return q.value(0).toInt();
}

// What the target column can hold exactly.
struct TargetColumn {
    bool known = false;
    int sqlType = 0;
    int size = -1;   // precision of a decimal
    int digits = -1; // scale of a decimal, fractional seconds of a time
    QString typeName;
};

// Empty when the target column holds value exactly, else why not. sqlite:
// the target stores numbers with its column affinities.
QString lossOf(const QVariant &value, bool temporal, const TargetColumn &target, bool sqlite)
{
    if (!target.known || value.isNull())
        return {};
    const QString text = value.toString();
    const QString type = target.typeName.toLower();
    // A double goes into a double or into SQLite (which stores it as given
    // or as the same double) as it is.
    const bool isDouble = value.typeId() == QMetaType::Double;
    if (temporal) {
        if (sqlite)
            return {}; // kept as the text it is
        int digits = 0;
        bool hasZone = false;
        secondsFraction(text, &digits, &hasZone);
        switch (target.sqlType) {
        case 91: // SQL_TYPE_DATE
        case 9:
            if (text.contains(u':'))
                return QStringLiteral("a date column holds no time of day");
            return {};
        case 92: // SQL_TYPE_TIME
        case 10:
        case 93: // SQL_TYPE_TIMESTAMP
        case 11:
            if (target.digits >= 0 && digits > target.digits)
                return QStringLiteral("the column keeps %1 digits of a second").arg(target.digits);
            if (hasZone && !type.contains(QLatin1String("tz")) && !type.contains(QLatin1String("zone")))
                return QStringLiteral("the column keeps no time zone");
            return {};
        default:
            return {};
        }
    }
    int integerDigits = 0, fractionDigits = 0;
    if (!decimalDigits(text, &integerDigits, &fractionDigits))
        return {};
    const int significant = integerDigits + fractionDigits;
    bool wholeNumber = false;
    if (fractionDigits == 0) {
        const QString integral = text.section(QLatin1Char('.'), 0, 0);
        integral.toLongLong(&wholeNumber); // a 64-bit integer
    }
    if (sqlite) {
        // Texts, blobs and values without an affinity are stored as given;
        // other numbers become 64-bit integers or doubles.
        if (type.contains(QLatin1String("char")) || type.contains(QLatin1String("clob"))
            || type.contains(QLatin1String("text")) || type.contains(QLatin1String("blob")) || type.isEmpty())
            return {};
        if (wholeNumber || isDouble)
            return {};
        if (significant > 15)
            return QStringLiteral("the column keeps 15 significant digits");
        return {};
    }
    switch (target.sqlType) {
    case 2: // SQL_NUMERIC
    case 3: // SQL_DECIMAL
        if (target.size > 0 && target.digits >= 0
            && (fractionDigits > target.digits || integerDigits > target.size - target.digits))
            return QStringLiteral("the column is numeric(%1,%2)").arg(target.size).arg(target.digits);
        return {};
    case 4: // SQL_INTEGER
    case 5: // SQL_SMALLINT
    case -5: // SQL_BIGINT
    case -6: // SQL_TINYINT
        if (fractionDigits > 0)
            return QStringLiteral("the column holds whole numbers");
        return {};
    case 6: // SQL_FLOAT
    case 8: // SQL_DOUBLE
        if (!isDouble && significant > 15)
            return QStringLiteral("the column keeps 15 significant digits");
        return {};
    case 7: // SQL_REAL
        if (significant > 6)
            return QStringLiteral("the column keeps 6 significant digits");
        return {};
    default:
        return {};
    }
}

} // namespace

QZImportData::QZImportData(QStringList source, QStringList target)
    : sourceTables(std::move(source))
    , targetTables(std::move(target))
    , logger(new qzwidgets::Logger(QStringLiteral("QZImportData")))
{
}

QZImportData::~QZImportData()
{
    const std::pair<QTConnection *, QString> sets[] = {{sourceConnection, kSource}, {targetConnection, kTarget}};
    for (const auto &[connection, name] : sets) {
        if (!connection)
            continue;
        QSqlDatabase db = connection->getSqlDatabase(false, name);
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(kSource);
    QSqlDatabase::removeDatabase(kTarget);
    delete logger;
}

bool QZImportData::setSource(QTConnection *connection, const QString &dsn, const QString &uid, const QString &pwd)
{
    sourceConnection = connection;
    return openConnection(connection, dsn, uid, pwd, kSource, QStringLiteral("Failed to open source database: "));
}

bool QZImportData::setTarget(QTConnection *connection, const QString &dsn, const QString &uid, const QString &pwd)
{
    targetConnection = connection;
    return openConnection(connection, dsn, uid, pwd, kTarget, QStringLiteral("Failed to open target database: "));
}

bool QZImportData::openConnection(QTConnection *connection, const QString &dsn, const QString &uid,
                                  const QString &pwd, const QString &name, const QString &failure)
{
    auto fail = [&](const QString &why) {
        const QString text = failure + why;
        qWarning("%s", qPrintable(text));
        emit signalMessageImport(kError, text);
        return false;
    };
    if (!connection)
        return fail(QStringLiteral("the project has no connection"));
    QSqlDatabase db = connection->addDatabase(QTConnection::odbcDriver(), name);
    QSqlError refused;
    if (!QTConnection::setLogin(db, dsn, uid, pwd, &refused))
        return fail(refused.text());
    if (db.open())
        return true;
    return fail(db.lastError().text());
}

void QZImportData::setCommitPoint(int rows)
{
    commitPoint = rows;
}

bool QZImportData::doImport()
{
    if (sourceTables.size() != targetTables.size()) {
        emit signalMessageImport(kError, QStringLiteral("Tables selected for source and target doesn't match"));
        return false;
    }
    if (!sourceConnection || !targetConnection)
        return false;
    QSqlDatabase src = sourceConnection->getSqlDatabase(false, kSource);
    QSqlDatabase tgt = targetConnection->getSqlDatabase(false, kTarget);
    if (!src.isOpen() || !tgt.isOpen())
        return false;

    const Quoter quoteSource(src);
    const Quoter quoteTarget(tgt);
    const bool textAsBytes = sqlext::textNeedsBytes(tgt.driver());
    QString sourceDbms, targetDbms;
    sqlext::getInfoString(src.driver(), sqlext::InfoDbmsName, &sourceDbms);
    sqlext::getInfoString(tgt.driver(), sqlext::InfoDbmsName, &targetDbms);
    const bool sourceIsMysql = sourceDbms.contains(QLatin1String("mysql"), Qt::CaseInsensitive)
                               || sourceDbms.contains(QLatin1String("mariadb"), Qt::CaseInsensitive);
    const bool targetIsSqlite = targetDbms.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    const bool sourceIsSqlite = sourceDbms.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    const bool targetIsMysql = targetDbms.contains(QLatin1String("mysql"), Qt::CaseInsensitive)
                               || targetDbms.contains(QLatin1String("mariadb"), Qt::CaseInsensitive);
    bool warnedNoTransaction = false;
    bool result = true;

    for (qsizetype pair = 0; pair < sourceTables.size(); ++pair) {
        QString S, T, s, t;
        splitName(sourceTables.at(pair), &S, &T);
        splitName(targetTables.at(pair), &s, &t);
        const QString closing = s + QLatin1Char('.') + t;

        QSqlQuery source(src);
        source.setForwardOnly(true);
        // Decimals come as their exact text.
        source.setNumericalPrecisionPolicy(QSql::HighPrecision);
        const QString from = S.isEmpty() ? quoteSource(T) : quoteSource(S) + QLatin1Char('.') + quoteSource(T);
        QString select = QLatin1String("select * from ") + from;
        std::vector<char> readAsText;
        {
            // Temporal columns are read as text (found on a select of no rows).
            QSqlQuery probe(src);
            probe.setForwardOnly(true);
            if (probe.prepare(select + QLatin1String(" where 1 = 0")) && sqlext::exec(probe, sqlext::ExecutePrepared)) {
                const QSqlRecord shape = probe.record();
                bool text = false;
                for (int c = 0; c < shape.count(); ++c) {
                    const int type = shape.field(c).metaType().id();
                    char how = AsGiven;
                    if (isTemporal(type))
                        how = TemporalText;
                    else if (sourceIsSqlite && (type == QMetaType::Int || type == QMetaType::UInt))
                        how = NumberText; // SQLite declares its 64-bit integers as 32-bit ones
                    else if (sourceIsSqlite && type == QMetaType::Double)
                        how = RealText;

                    readAsText.push_back(how);
                    text = text || how != AsGiven;
                }
                if (text)
                    select = textualSelect(shape, readAsText, from, sourceIsMysql, quoteSource);
            }
        }
        if (!source.prepare(select)) {
            emit signalMessageImport(kError, prepareMessage(S, T, source.lastError().text()));
            emit signalMessageImport(kInfo, closing);
            result = false;
            continue;
        }
        if (!sqlext::exec(source, sqlext::ExecutePrepared)) {
            emit signalMessageImport(kError, executeMessage(S, T, source.lastError().text()));
            emit signalMessageImport(kInfo, closing);
            result = false;
            continue;
        }
        if (!source.isActive()) {
            emit signalMessageImport(kInfo, closing);
            result = false;
            continue;
        }

        // The pair goes ahead: one transaction per commit point.
        const bool transactions = tgt.transaction();
        if (!transactions && !warnedNoTransaction) {
            emit signalMessageImport(kWarning, QStringLiteral("The target database cannot start a transaction (%1); "
                                                              "rows are committed as they go")
                                                   .arg(tgt.lastError().text()));
            warnedNoTransaction = true;
        }
        auto rollback = [&]() {
            if (transactions && !tgt.rollback())
                emit signalMessageImport(kError, QStringLiteral("Unable to roll back the transaction for %1.%2, "
                                                                "error: %3")
                                                     .arg(s, t, tgt.lastError().text()));
        };
        // Commits what is pending and starts the next transaction.
        auto commit = [&](int rows, bool again) {
            if (!transactions)
                return true;
            if (!tgt.commit()) {
                emit signalMessageImport(kError, QStringLiteral("Unable to commit transaction for %1.%2, error: %3")
                                                     .arg(s, t, tgt.lastError().text()));
                rollback();
                return false;
            }
            emit signalMessageImport(kInfo, commitMessage(rows));
            if (again && !tgt.transaction())
                logger->warning(QStringLiteral("No new transaction on the target: %1").arg(tgt.lastError().text()));
            return true;
        };

        bool ok = true;
        int n = 0;
        const QSqlRecord record = source.record();
        const int columnCount = source.isSelect() ? int(record.count()) : 0;
        if (columnCount > 0) {
            QStringList columns;
            for (int c = 0; c < columnCount; ++c)
                columns << quoteTarget(record.fieldName(c));
            const QString target = s.isEmpty() ? quoteTarget(t) : quoteTarget(s) + QLatin1Char('.') + quoteTarget(t);
            Inserter inserter(tgt, target, columns.join(QLatin1String(", ")), columnCount);
            QSqlError error;
            if (!inserter.statement(1, &error)) {
                emit signalMessageImport(kError, prepareMessage(s, t, error.text()));
                rollback();
                result = false;
                continue;
            }

            // What each target column holds exactly, for the values that
            // could be rounded on the way.
            std::vector<TargetColumn> targetColumns(static_cast<std::size_t>(columnCount));
            std::vector<char> checked(static_cast<std::size_t>(columnCount), 0);
            std::vector<char> temporalColumn(static_cast<std::size_t>(columnCount), 0);
            std::vector<char> realColumn(static_cast<std::size_t>(columnCount), 0);
            {
                const QList<sqlext::CatalogField> fields = sqlext::catalogRecord(tgt.driver(), QString(), s, t);
                for (int c = 0; c < columnCount; ++c) {
                    const int type = record.field(c).metaType().id();
                    // Temporal columns arrive as text from the cast select.
                    const char how = std::size_t(c) < readAsText.size() ? readAsText[std::size_t(c)] : char(AsGiven);
                    temporalColumn[std::size_t(c)] = how == TemporalText;
                    checked[std::size_t(c)] = isNumber(type) || how == NumberText || how == RealText;
                    realColumn[std::size_t(c)] = how == RealText;
                    for (const sqlext::CatalogField &f : fields) {
                        if (f.name().compare(record.fieldName(c), Qt::CaseInsensitive) != 0)
                            continue;
                        TargetColumn &tc = targetColumns[std::size_t(c)];
                        tc.known = true;
                        tc.sqlType = f.sqlType();
                        tc.size = f.length();
                        tc.digits = f.precision();
                        tc.typeName = f.dataType();
                        // Some drivers give the fraction of a second only in the
                        // column size: 8 or 19 characters and the point.
                        const int whole = tc.sqlType == 92 || tc.sqlType == 10   ? 8
                                          : tc.sqlType == 93 || tc.sqlType == 11 ? 19
                                                                                 : -1;
                        if (whole > 0 && tc.size > whole + 1)
                            tc.digits = std::max(tc.digits, int(tc.size) - whole - 1);
                        if (whole > 0 && targetIsMysql)
                            tc.digits = mysqlFractionDigits(tgt, s, t, f.name());
                        break;
                    }
                }
            }
            QList<QVariantList> pending;
            // Sends the pending rows; false after an error (reported).
            auto flush = [&]() {
                qsizetype done = 0;
                while (done < pending.size()) {
                    int rows = int(std::min<qsizetype>(pending.size() - done, inserter.rowsPerStatement()));
                    QSqlQuery *q = inserter.statement(rows, &error);
                    if (!q) {
                        rows = 1;
                        q = inserter.statement(1, &error);
                    }
                    int position = 0;
                    for (int r = 0; r < rows; ++r)
                        for (const QVariant &v : pending.at(done + r))
                            q->bindValue(position++, v, QSql::In);
                    if (!q->exec()) {
                        emit signalMessageImport(kError, executeMessage(s, t, q->lastError().text()));
                        rollback();
                        return false;
                    }
                    done += rows;
                }
                n += int(pending.size());
                pending.clear();
                return true;
            };

            while (ok && source.next()) {
                QVariantList row;
                row.reserve(columnCount);
                for (int c = 0; c < columnCount; ++c) {
                    QVariant v = source.value(c);
                    if (realColumn[std::size_t(c)])
                        v = realFromText(v);
                    if (checked[std::size_t(c)] || temporalColumn[std::size_t(c)]) {
                        const QString loss = lossOf(v, temporalColumn[std::size_t(c)], targetColumns[std::size_t(c)],
                                                    targetIsSqlite);
                        if (!loss.isEmpty()) {
                            emit signalMessageImport(
                                kError, QStringLiteral("Unable to copy the value %1 of column %2 into %3.%4 exactly: %5")
                                            .arg(v.toString(), record.fieldName(c), s, t, loss));
                            rollback();
                            ok = false;
                            break;
                        }
                    }
                    if (textAsBytes && v.typeId() == QMetaType::QString && !v.isNull()) {
                        QByteArray bytes = v.toString().toUtf8();
                        v = bytes.isNull() ? QVariant(QByteArray("", 0)) : QVariant(bytes);
                    }
                    row.append(v);
                }
                if (!ok)
                    break;
                pending.append(row);
                const bool atCommitPoint = commitPoint >= 1 && (n + pending.size()) % commitPoint == 0;
                if (atCommitPoint || pending.size() >= inserter.rowsPerStatement()) {
                    ok = flush();
                    if (ok && atCommitPoint)
                        ok = commit(n, true);
                }
            }
            if (ok && !pending.isEmpty())
                ok = flush();
            if (ok && source.lastError().type() != QSqlError::NoError) {
                emit signalMessageImport(kError, executeMessage(S, T, source.lastError().text()));
                rollback();
                ok = false;
            }
        }
        if (ok)
            ok = commit(n, false);
        emit signalMessageImport(kInfo, closing);
        result = result && ok;
    }
    return result;
}
