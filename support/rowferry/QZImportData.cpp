#include "QZImportData.h"

#include "Logger.h"
#include "PgCopyLoader.h"
#include "QTConnection.h"
#include "SqlBlock.h"
#include "SqlExt.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtCore/QHash>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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

// The rows of a pair (from 1) that a failed statement held.
QString rowsNote(int first, int last)
{
    return first == last ? QStringLiteral(" (row %1)").arg(first) : QStringLiteral(" (rows %1 to %2)").arg(first).arg(last);
}

// A value that is no UTF-8 text, in row (from 1) of the pair.
QString invalidTextMessage(const QString &schema, const QString &table, const QString &column, int row)
{
    return QStringLiteral("Unable to copy row %1 of %2.%3: the value of column %4 is not valid UTF-8 text")
        .arg(row)
        .arg(schema, table, column);
}

// The text whose stored bytes a Utf8Hex value gives; false for bytes that
// are no UTF-8 (a value not in that form is left as it is).
bool utf8FromHex(QVariant *value)
{
    const QString text = value->toString();
    if (!text.startsWith(QLatin1Char('x')) || text.size() % 2 == 0)
        return true;
    const QByteArray bytes = QByteArray::fromHex(QStringView(text).mid(1).toLatin1());
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decode(bytes);
    if (decode.hasError())
        return false;
    *value = decoded;
    return true;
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
    // placeholders: the text of each column's parameter ("?" where none
    // is given).
    Inserter(const QSqlDatabase &db, const QString &target, const QString &columns, int columnCount,
             const QStringList &placeholders = {})
        : db(db)
        , target(target)
        , columns(columns)
        , columnCount(columnCount)
    {
        QStringList one;
        for (int c = 0; c < columnCount; ++c)
            one << (c < placeholders.size() ? placeholders.at(c) : QStringLiteral("?"));
        rowPlaceholders = one.join(QLatin1String(", "));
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
// Utf8Hex (row by row from SQLite only): texts as the hex of their stored
// bytes, "x" first, so that bytes that are no UTF-8 are seen as such instead
// of being turned into other characters by the driver.
enum ReadAs : char { AsGiven = 0, TemporalText = 1, NumberText = 2, RealText = 3, Utf8Hex = 4 };

// The double that a RealText column's text names (correctly rounded, C
// locale); NaN for a text that names none (a column without real affinity
// may hold any value).
double realFromText(QStringView text)
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    char chars[64];
    if (text.isEmpty() || text.size() >= qsizetype(sizeof(chars)))
        return none;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch > 127)
            return none;
        chars[i] = char(ch);
    }
    const char *begin = chars, *end = chars + text.size();
    if (text == u"Inf" || text == u"-Inf")
        return std::copysign(std::numeric_limits<double>::infinity(), *begin == '-' ? -1.0 : 1.0);
    if (*begin == '+')
        ++begin;
    double d = 0;
    const auto [stop, ec] = std::from_chars(begin, end, d, std::chars_format::general);
    return stop == end && ec == std::errc() ? d : none;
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
        else if (readAs[std::size_t(c)] == Utf8Hex)
            columns << QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN 'x' || hex(%1) ELSE %1 END AS %1").arg(name);
        else if (readAs[std::size_t(c)] != AsGiven)
            columns << QStringLiteral("CAST(%1 AS %2) AS %1").arg(name, mysqlCast ? QStringLiteral("CHAR")
                                                                                   : QStringLiteral("VARCHAR(64)"));
        else
            columns << name;
    }
    return QLatin1String("select ") + columns.join(QLatin1String(", ")) + QLatin1String(" from ") + from;
}

// The digits of a decimal text, an exponent allowed: the digit positions
// before the point from the first non-zero digit, and after it up to the
// last non-zero digit. False for anything else.
bool decimalDigits(QStringView text, int *integerDigits, int *fractionDigits)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // The mantissa's digits without leading zeros, and where its point is.
    qsizetype digits = 0, point = 0, trailingZeros = 0;
    bool any = false, seenPoint = false;
    for (; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (ch < u'0' || ch > u'9')
            break;
        any = true;
        if (digits == 0 && ch == u'0') {
            if (seenPoint)
                --point;
            continue;
        }
        ++digits;
        trailingZeros = ch == u'0' ? trailingZeros + 1 : 0;
        if (!seenPoint)
            ++point;
    }
    if (!any)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            negative = text[i++] == u'-';
        qsizetype exponent = 0;
        const qsizetype from = i;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            exponent = std::min<qsizetype>(exponent * 10 + (text[i].unicode() - u'0'), 100000);
        if (i == from)
            return false;
        point += negative ? -exponent : exponent;
    }
    if (i != text.size())
        return false;
    digits -= trailingZeros;
    if (digits <= 0) {
        *integerDigits = 0;
        *fractionDigits = 0;
        return true;
    }
    *integerDigits = int(std::max<qsizetype>(point, 0));
    *fractionDigits = int(std::max<qsizetype>(digits - point, 0));
    return true;
}

// The shortest text that names d (the same on both copy paths).
QStringView doubleText(double d, char16_t (&buffer)[40])
{
    char chars[40];
    const auto [end, ec] = std::to_chars(chars, chars + sizeof(chars), d);
    const qsizetype n = ec == std::errc() ? end - chars : 0;
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = char16_t(chars[i]);
    return QStringView(buffer, n);
}

// The number of fractional-second digits of a time or timestamp text
// (trailing zeros dropped) and whether it carries a zone offset.
void secondsFraction(QStringView text, int *digits, bool *hasZone)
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
    bool textual = false; // SQLite: a text, blob or no affinity
    bool zoned = false;   // keeps a time zone
};

// Empty when the target column holds the value of text exactly, else why
// not. isDouble: the text names a double. sqlite: the target stores numbers
// with its column affinities.
QString lossOf(QStringView text, bool isDouble, bool temporal, const TargetColumn &target, bool sqlite)
{
    if (!target.known)
        return {};
    // A double goes into a double or into SQLite (which stores it as given
    // or as the same double) as it is.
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
            if (hasZone && !target.zoned)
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
        const qsizetype point = text.indexOf(u'.');
        [[maybe_unused]] const qint64 integral = (point < 0 ? text : text.left(point)).toLongLong(&wholeNumber); // 64 bits
    }
    if (sqlite) {
        // Texts, blobs and values without an affinity are stored as given;
        // other numbers become 64-bit integers or doubles.
        if (target.textual)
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

// The same for a value of the row path.
QString lossOfValue(const QVariant &value, bool temporal, const TargetColumn &target, bool sqlite)
{
    if (!target.known || value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double) {
        char16_t buffer[40];
        return lossOf(doubleText(value.toDouble(), buffer), true, temporal, target, sqlite);
    }
    return lossOf(value.toString(), false, temporal, target, sqlite);
}

bool isFirebird(const QSqlDatabase &db) { return db.driverName() == QLatin1String(QTCONNECTION_FIREBIRD_DRIVER); }

// The columns of a table of a native Firebird database as the ODBC
// catalogue would give them: Qt's driver names the field type (RDB$FIELDS)
// in typeID, a decimal's precision in length and its scale in precision.
QList<sqlext::CatalogField> firebirdFields(const QSqlDatabase &db, const QString &table)
{
    QList<sqlext::CatalogField> out;
    const QSqlRecord record = db.record(table);
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField field = record.field(c);
        sqlext::CatalogField f(field.name());
        const int type = field.typeID();
        const bool scaled = (type == 7 || type == 8 || type == 16) && field.precision() > 0;
        static const QHash<int, std::pair<int, const char *>> odbc{
            {7, {5, "SMALLINT"}},  {8, {4, "INTEGER"}},    {16, {-5, "BIGINT"}}, {10, {7, "FLOAT"}},
            {27, {8, "DOUBLE"}},   {12, {91, "DATE"}},     {13, {92, "TIME"}},   {35, {93, "TIMESTAMP"}},
            {14, {1, "CHAR"}},     {37, {12, "VARCHAR"}},  {261, {-4, "BLOB"}},  {23, {-7, "BOOLEAN"}}};
        const auto known = odbc.constFind(type);
        f.setSqlType(scaled ? 2 : known != odbc.constEnd() ? known->first : 0);
        f.setDataType(scaled ? QStringLiteral("NUMERIC")
                             : known != odbc.constEnd() ? QLatin1String(known->second) : QString());
        f.setLength(int(field.length()));
        // Times keep ten-thousandths of a second.
        f.setPrecision(type == 13 || type == 35 ? 4 : int(field.precision()));
        out.append(f);
    }
    return out;
}

// What each target column holds exactly, for the values that could be
// rounded on the way.
std::vector<TargetColumn> describeTargets(const QSqlDatabase &tgt, const QString &schema, const QString &table,
                                          const QStringList &names, bool targetIsMysql)
{
    std::vector<TargetColumn> targetColumns(std::size_t(names.size()));
    const QList<sqlext::CatalogField> fields = isFirebird(tgt) ? firebirdFields(tgt, table)
                                                               : sqlext::catalogRecord(tgt.driver(), QString(), schema, table);
    for (qsizetype c = 0; c < names.size(); ++c) {
        for (const sqlext::CatalogField &f : fields) {
            if (f.name().compare(names.at(c), Qt::CaseInsensitive) != 0)
                continue;
            TargetColumn &tc = targetColumns[std::size_t(c)];
            tc.known = true;
            tc.sqlType = f.sqlType();
            tc.size = f.length();
            tc.digits = f.precision();
            tc.typeName = f.dataType();
            const QString type = tc.typeName.toLower();
            tc.textual = type.contains(QLatin1String("char")) || type.contains(QLatin1String("clob"))
                         || type.contains(QLatin1String("text")) || type.contains(QLatin1String("blob"))
                         || type.isEmpty();
            tc.zoned = type.contains(QLatin1String("tz")) || type.contains(QLatin1String("zone"));
            // Some drivers give the fraction of a second only in the
            // column size: 8 or 19 characters and the point.
            const int whole = tc.sqlType == 92 || tc.sqlType == 10   ? 8
                              : tc.sqlType == 93 || tc.sqlType == 11 ? 19
                                                                     : -1;
            if (whole > 0 && tc.size > whole + 1)
                tc.digits = std::max(tc.digits, int(tc.size) - whole - 1);
            if (whole > 0 && targetIsMysql)
                tc.digits = mysqlFractionDigits(tgt, schema, table, f.name());
            break;
        }
    }
    return targetColumns;
}

// The memory one block may take.
constexpr qint64 kBlockBytes = qint64(32) << 20;
// Placeholders per statement of the block path (drivers bind them apart).
constexpr int kMaxBlockParameters = 5000;

enum class SourceKind { Other, Sqlite, Postgres, Mysql };

bool blockIsBinary(int sqlType)
{
    return sqlType == -2 || sqlType == -3 || sqlType == -4; // SQL_BINARY, SQL_VARBINARY, SQL_LONGVARBINARY
}

bool blockIsInteger(int sqlType)
{
    return sqlType == 4 || sqlType == 5 || sqlType == -5 || sqlType == -6 || sqlType == -7;
}

bool blockIsDouble(int sqlType)
{
    return sqlType == 6 || sqlType == 7 || sqlType == 8; // SQL_FLOAT, SQL_REAL, SQL_DOUBLE
}

// A value as an element of a PostgreSQL array literal: quoted, with its
// quotes and backslashes escaped.
void pgArrayElement(std::u16string &out, QStringView text)
{
    out += u'"';
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'"' || u == u'\\')
            out += u'\\';
        out += u;
    }
    out += u'"';
}

// Rows sent to PostgreSQL one statement a part: each column's values in one
// array literal, bound as a text and split by unnest on the server, each
// element converted by the target column's type as a bound text would be.
class PgArrayWriter
{
public:
    PgArrayWriter(const QSqlDriver *driver, std::vector<int> columnOf)
        : statement(driver)
        , columnOf(std::move(columnOf))
    {
    }

    // into: "insert into t ( columns ) "; types: each column's type and
    // whether it is an array type. The arrays are of the column's type (its
    // modifier left to the insert, which checks lengths as it does for a
    // bound text), of texts for columns of array types.
    bool prepare(const QString &into, const QList<std::pair<QString, bool>> &types)
    {
        QStringList values, arrays, aliases;
        for (qsizetype c = 0; c < types.size(); ++c) {
            const QString alias = QLatin1Char('c') + QString::number(c + 1);
            const auto &[type, isArray] = types.at(c);
            values << (isArray ? QLatin1String("CAST(u.") + alias + QLatin1String(" AS ") + type + QLatin1Char(')')
                               : QLatin1String("u.") + alias);
            arrays << QLatin1String("CAST(? AS ") + (isArray ? QStringLiteral("text") : type) + QLatin1String("[])");
            aliases << alias;
        }
        return statement.prepare(into + QLatin1String("select ") + values.join(QLatin1String(", "))
                                 + QLatin1String(" from unnest(") + arrays.join(QLatin1String(", "))
                                 + QLatin1String(") AS u(") + aliases.join(QLatin1String(", ")) + QLatin1Char(')'));
    }

    // The values of rows first .. first + count - 1, one text a column.
    void build(const sqlext::SqlBlock &block, int first, int count, std::vector<std::u16string> &texts) const
    {
        static constexpr char16_t hex[] = u"0123456789abcdef";
        texts.resize(columnOf.size());
        for (std::size_t i = 0; i < columnOf.size(); ++i) {
            const int c = columnOf[i];
            const sqlext::CellKind kind = block.column(c).kind;
            std::u16string &out = texts[i];
            out.clear();
            out += u'{';
            for (int r = first; r < first + count; ++r) {
                if (r > first)
                    out += u',';
                if (block.isNull(c, r)) {
                    out += u"NULL";
                    continue;
                }
                switch (kind) {
                case sqlext::CellKind::Text:
                    pgArrayElement(out, block.text(c, r));
                    break;
                case sqlext::CellKind::Double: {
                    char16_t buffer[40];
                    pgArrayElement(out, doubleText(block.number(c, r), buffer));
                    break;
                }
                case sqlext::CellKind::Binary: {
                    // bytea's hex form; the backslash escaped in the literal.
                    out += u"\"\\\\x";
                    const std::uint8_t *bytes = block.bytes(c, r);
                    for (std::intptr_t b = 0; b < block.length(c, r); ++b) {
                        out += hex[bytes[b] >> 4];
                        out += hex[bytes[b] & 15];
                    }
                    out += u'"';
                    break;
                }
                }
            }
            out += u'}';
        }
    }

    bool send(const std::vector<std::u16string> &texts) { return statement.execute(texts); }

    QSqlError error() const { return statement.error(); }

private:
    sqlext::TextStatement statement;
    std::vector<int> columnOf; // per parameter: the block column of its values
};

// The types of a PostgreSQL table's columns as the server writes them
// without a modifier, in the order of names, and whether each is an array
// type; empty when the table or a column is not found.
QList<std::pair<QString, bool>> pgColumnTypes(const QSqlDatabase &db, const QString &table, const QStringList &names)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT a.attname, pg_catalog.format_type(a.atttypid, NULL), t.typcategory = 'A' "
                                  "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
                                  "WHERE a.attrelid = CAST(CAST(? AS text) AS regclass) AND a.attnum > 0 "
                                  "AND NOT a.attisdropped")))
        return {};
    q.bindValue(0, table);
    if (!sqlext::exec(q, sqlext::ExecutePrepared))
        return {};
    QHash<QString, std::pair<QString, bool>> types;
    while (q.next())
        types.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toBool()});
    QList<std::pair<QString, bool>> out;
    for (const QString &name : names) {
        const auto it = types.constFind(name);
        if (it == types.constEnd() || it.value().first.isEmpty())
            return {};
        out << it.value();
    }
    return out;
}

// Runs one job at a time on a thread of its own (a part's write, or the
// next block's read), so that reading and writing overlap.
class Lane
{
public:
    Lane() = default;
    Lane(const Lane &) = delete;
    Lane &operator=(const Lane &) = delete;
    ~Lane()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
    }

    // Starts a job; the one before must have been waited for.
    void start(std::function<bool()> job)
    {
        if (!thread.joinable())
            thread = std::thread([this] { run(); });
        {
            std::lock_guard lock(mutex);
            pending = std::move(job);
            busy = true;
        }
        changed.notify_all();
    }

    // Waits for the job started last; its answer.
    bool wait()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return !busy; });
        return answer;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || pending; });
            if (!pending)
                return;
            const std::function<bool()> job = std::move(pending);
            pending = nullptr;
            lock.unlock();
            const bool ok = job();
            lock.lock();
            answer = ok;
            busy = false;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::function<bool()> pending;
    bool busy = false;
    bool answer = true;
    bool stopping = false;
    std::thread thread; // last: joined before the rest goes
};

// A pair copied in blocks: the source read in row arrays into two blocks
// by turns, the target written from the one not being read into.
struct BlockCopy {
    std::unique_ptr<sqlext::BlockReader> reader;
    std::unique_ptr<sqlext::BlockWriter> writer;
    std::unique_ptr<PgArrayWriter> arrays; // PostgreSQL, in place of the writer
    RowStreamLoader *loader = nullptr; // the server's own loader, in place of both
    QString copyStatement;
    std::vector<int> copyColumns; // per field: the block column of its values
    std::string copyData[2];      // the rows of the part in the loader's form, by turns
    sqlext::SqlBlock blocks[2];
    std::vector<std::u16string> texts[2]; // the arrays' parameters, by turns
    int textTurn = 0;
    std::vector<int> doubleOf; // per source column: the block column of its parsed double, or -1
    QString error;             // why the pair failed, when it did

    // The write of rows first .. first + count - 1 of blocks[b]. The texts
    // of PostgreSQL's arrays are made here, while the part before is sent.
    std::function<bool()> writeJob(int b, int first, int count)
    {
        if (loader) {
            std::string &data = copyData[textTurn];
            textTurn ^= 1;
            data.clear();
            RowStreamLoader::appendRows(data, blocks[b], copyColumns, first, count);
            return [this, &data] { return loader->load(copyStatement, data); };
        }
        if (arrays) {
            std::vector<std::u16string> &values = texts[textTurn];
            textTurn ^= 1;
            arrays->build(blocks[b], first, count, values);
            return [this, &values] { return arrays->send(values); };
        }
        return [this, b, first, count] { return writer->write(blocks[b], first, count); };
    }
    QSqlError writeError() const { return loader ? loader->error() : arrays ? arrays->error() : writer->error(); }
    // After a failed write of rows first .. last: the rows it names, if any.
    void failedRows(int *first, int *last) const
    {
        if (loader && loader->failedLine() > 0 && *first + loader->failedLine() - 1 <= *last)
            *first = *last = *first + loader->failedLine() - 1;
        else if (writer && writer->failedFirst() >= 0) {
            *first = writer->failedFirst();
            *last = writer->failedLast();
        }
    }
};

// Sets up the block copy of a pair: false when the drivers do not take it
// (nothing has been read or written then); with copy->error set when the
// source or target failed.
bool setUpBlocks(BlockCopy *copy, const QSqlDatabase &src, const QSqlDatabase &tgt, const QString &select,
                 const QString &from, const std::vector<char> &readAs, SourceKind source, bool groupRows,
                 bool parseDoubles, const Quoter &quoteSource, const QString &insertInto, const QList<std::pair<QString, bool>> &pgTypes,
                 int blockRows, const std::vector<TargetColumn> &targets, bool measure, RowStreamLoader *loader,
                 const QString &loadStatement)
{
    if (source == SourceKind::Other || blockRows < 1)
        return false;
    copy->reader = std::make_unique<sqlext::BlockReader>(src.driver());
    // SQLite's driver hands out its texts as stored, in UTF-8.
    copy->reader->setTextsAsUtf8(source == SourceKind::Sqlite);
    if (!copy->reader->prepare(select))
        return false;
    const QList<sqlext::BlockField> &fields = copy->reader->fields();
    const int columns = int(fields.size());
    if (columns == 0 || std::size_t(columns) != readAs.size() || std::size_t(columns) != targets.size())
        return false;

    // How each column is held, and which widths only the data tells: all
    // of SQLite's (it keeps any value in any column), the texts and
    // decimals of the others.
    QList<sqlext::CellKind> kinds;
    QList<int> widths;
    QStringList probes;
    std::vector<int> probed;
    for (int c = 0; c < columns; ++c) {
        const sqlext::BlockField &f = fields.at(c);
        sqlext::CellKind kind = sqlext::CellKind::Text;
        if (blockIsBinary(f.sqlType))
            kind = sqlext::CellKind::Binary;
        else if (blockIsDouble(f.sqlType) && source != SourceKind::Sqlite && readAs[std::size_t(c)] == AsGiven)
            kind = sqlext::CellKind::Double;
        kinds << kind;
        widths << 24;
        const QString name = quoteSource(f.name);
        if (kind == sqlext::CellKind::Double || (source != SourceKind::Sqlite && blockIsInteger(f.sqlType)))
            continue;
        switch (source) {
        case SourceKind::Sqlite:
            // Numbers are short: only texts and blobs are measured.
            probes << QStringLiteral("max(CASE WHEN typeof(%1) IN ('integer', 'real') THEN 0 "
                                     "ELSE length(CAST(%1 AS BLOB)) END)")
                          .arg(name);
            break;
        case SourceKind::Mysql:
            probes << QStringLiteral("max(octet_length(%1))").arg(name);
            break;
        default:
            probes << (kind == sqlext::CellKind::Binary ? QStringLiteral("max(octet_length(%1))").arg(name)
                                                        : QStringLiteral("max(octet_length(CAST(%1 AS VARCHAR)))").arg(name));
            break;
        }
        probed.push_back(c);
    }
    if (!measure) {
        // Guessed from the declared sizes; a longer value is caught when read.
        for (const int c : probed)
            widths[c] = int(std::clamp<qint64>(fields.at(c).size, 255, 4000)) + 16;
    } else if (!probes.isEmpty()) {
        sqlext::Cursor widest(src.driver());
        QStringList row;
        if (!widest.execute(QLatin1String("select ") + probes.join(QLatin1String(", ")) + QLatin1String(" from ") + from)
            || !widest.fetch(row) || row.size() != qsizetype(probed.size()))
            return false;
        for (std::size_t i = 0; i < probed.size(); ++i) {
            // Bytes bound the UTF-16 units of a text too.
            const qint64 bytes = row.at(qsizetype(i)).toLongLong();
            if (bytes > std::numeric_limits<int>::max() / 4)
                return false;
            // A number's text (a double's of 21 digits) takes up to 40; a
            // driver's text of a value may be a little longer than the
            // server's.
            widths[probed[i]] = int(std::max<qint64>(bytes + 16, 40));
        }
    }
    // SQLite's doubles arrive as 21-digit texts. PostgreSQL parses them
    // exactly and fast; SQLite parses them inexactly and MariaDB's driver
    // slowly: for those they are parsed into columns of their own.
    copy->doubleOf.assign(std::size_t(columns), -1);
    for (int c = 0; c < columns; ++c)
        if (readAs[std::size_t(c)] == RealText && parseDoubles) {
            copy->doubleOf[std::size_t(c)] = int(kinds.size());
            kinds << sqlext::CellKind::Double;
            widths << 8;
        }
    qint64 rowBytes = 0;
    for (qsizetype c = 0; c < kinds.size(); ++c)
        rowBytes += (kinds.at(c) == sqlext::CellKind::Text ? 2 * (qint64(widths.at(c)) + 1) : widths.at(c)) + 8;
    const int capacity = int(std::clamp<qint64>(kBlockBytes / std::max<qint64>(rowBytes, 1), 1, blockRows));
    for (sqlext::SqlBlock &block : copy->blocks)
        block.reset(kinds, widths, capacity);

    // Each parameter from the block column that holds its values, typed by
    // its kind: the server converts texts as it does on the row path.
    QList<sqlext::BlockParameter> parameters;
    for (int c = 0; c < columns; ++c) {
        sqlext::BlockParameter p;
        p.column = copy->doubleOf[std::size_t(c)] >= 0 ? copy->doubleOf[std::size_t(c)] : c;
        parameters << p;
    }
    if (loader) {
        copy->loader = loader;
        copy->copyStatement = loadStatement;
        for (const sqlext::BlockParameter &p : parameters)
            copy->copyColumns.push_back(p.column);
        if (!copy->reader->bind(copy->blocks[0]))
            return false;
        if (!copy->reader->execute())
            copy->error = copy->reader->error().text();
        return true;
    }
    if (pgTypes.size() == columns) {
        std::vector<int> columnOf;
        for (const sqlext::BlockParameter &p : parameters)
            columnOf.push_back(p.column);
        copy->arrays = std::make_unique<PgArrayWriter>(tgt.driver(), std::move(columnOf));
        if (!copy->reader->bind(copy->blocks[0]) || !copy->arrays->prepare(insertInto, pgTypes))
            return false;
        if (!copy->reader->execute())
            copy->error = copy->reader->error().text();
        return true;
    }
    const QString one = QStringLiteral("?, ").repeated(columns);
    copy->writer = std::make_unique<sqlext::BlockWriter>(tgt.driver(), insertInto + QLatin1String("values "),
                                                         QLatin1String("( ") + one.left(one.size() - 2) + QLatin1String(" )"),
                                                         parameters);
    // Rows several to a statement where parameter arrays do not serve:
    // PostgreSQL's driver sends them a set at a time, and SQLite's gives
    // each binary value of an array the length of the first.
    const int grouped = groupRows ? std::clamp(kMaxBlockParameters / columns, 1, capacity) : 1;
    if (!copy->reader->bind(copy->blocks[0]) || !copy->writer->open(copy->blocks[0], grouped, grouped > 1 ? 1 : capacity))
        return false;
    if (!copy->reader->execute())
        copy->error = copy->reader->error().text();
    return true;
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
    targetDsn = dsn;
    targetUid = uid;
    targetPwd = pwd;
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
    QSqlError refused;
    if (connection->getIsNative()) {
        // A native source: its own driver, with the project's settings.
        QSqlDatabase db = connection->addDatabase(connection->getDriverName(), name);
        if (!connection->applyNativeSource(db, &refused))
            return fail(refused.text());
        db.setUserName(uid);
        db.setPassword(pwd);
        if (db.open())
            return true;
        return fail(db.lastError().text());
    }
    QSqlDatabase db = connection->addDatabase(QTConnection::odbcDriver(), name);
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

void QZImportData::setBlockRows(int rows)
{
    blockRows = std::max(rows, 0);
}

bool QZImportData::doImport()
{
    blockPairCount = 0;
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

    QString sourceDbms, targetDbms;
    sqlext::getInfoString(src.driver(), sqlext::InfoDbmsName, &sourceDbms);
    sqlext::getInfoString(tgt.driver(), sqlext::InfoDbmsName, &targetDbms);
    const bool sourceIsMysql = sourceDbms.contains(QLatin1String("mysql"), Qt::CaseInsensitive)
                               || sourceDbms.contains(QLatin1String("mariadb"), Qt::CaseInsensitive);
    const bool targetIsSqlite = targetDbms.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    const bool sourceIsSqlite = sourceDbms.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    const bool targetIsMysql = targetDbms.contains(QLatin1String("mysql"), Qt::CaseInsensitive)
                               || targetDbms.contains(QLatin1String("mariadb"), Qt::CaseInsensitive);
    const bool targetIsPostgres = targetDbms.contains(QLatin1String("postgres"), Qt::CaseInsensitive);
    // SQLite's driver reads a whole result before handing out its first
    // row unless told to step through it. Stepping keeps the file locked
    // for reading while the rows are read, so only where the target is
    // another database: there the target takes the first rows meanwhile.
    // Each pair is then read in a read transaction of its own, so that what
    // was read stays as it was (begun in SQL: the driver's manual-commit
    // mode reads far slower).
    const bool streamsSqlite = sourceIsSqlite && !targetIsSqlite && blockRows > 0;
    if (streamsSqlite) {
        const QString plain = src.databaseName();
        src.close();
        src.setDatabaseName(plain + QLatin1String(";StepAPI=1"));
        if (!src.open()) {
            logger->warning(QStringLiteral("The source does not open stepping through results: %1")
                                .arg(src.lastError().text()));
            src.setDatabaseName(plain);
            if (!src.open()) {
                emit signalMessageImport(kError, QStringLiteral("Failed to open source database: ") + src.lastError().text());
                return false;
            }
        }
    }
    const Quoter quoteSource(src);
    const Quoter quoteTarget(tgt);
    const bool textAsBytes = sqlext::textNeedsBytes(tgt.driver());
    const SourceKind sourceKind = sourceIsSqlite ? SourceKind::Sqlite
                                  : sourceIsMysql ? SourceKind::Mysql
                                  : sourceDbms.contains(QLatin1String("postgres"), Qt::CaseInsensitive)
                                      ? SourceKind::Postgres
                                      : SourceKind::Other;
    bool warnedNoTransaction = false;
    // Into PostgreSQL through psqlODBC, block pairs go by COPY on a
    // connection of libpq's own; by INSERT where it cannot be had. (Into
    // MariaDB the connector's parameter arrays outrun LOAD DATA LOCAL
    // INFILE, which its connector reads from a file name only.)
    loaderPairCount = 0;
    std::unique_ptr<PgCopyLoader> pgLoader;
    if (blockRows > 0 && targetIsPostgres) {
        QString why;
        pgLoader = PgCopyLoader::open(tgt, targetDsn, targetUid, targetPwd, &why);
        if (!pgLoader)
            logger->notice(QStringLiteral("Rows go into %1 by INSERT: %2").arg(targetDsn, why));
    }
    bool result = true;

    // A pair's read transaction on the source, ended with the pair.
    struct ReadTransaction {
        QSqlDatabase db;
        bool open = false;
        ~ReadTransaction()
        {
            if (open)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
    };
    for (qsizetype pair = 0; pair < sourceTables.size(); ++pair) {
        const ReadTransaction snapshot{src, streamsSqlite && QSqlQuery(src).exec(QStringLiteral("BEGIN"))};
        QString S, T, s, t;
        splitName(sourceTables.at(pair), &S, &T);
        splitName(targetTables.at(pair), &s, &t);
        const QString closing = s + QLatin1Char('.') + t;
        // A Firebird name's first part is its owner, which SQL never names.
        const QString target = s.isEmpty() || isFirebird(tgt) ? quoteTarget(t)
                                                              : quoteTarget(s) + QLatin1Char('.') + quoteTarget(t);

        QSqlQuery source(src);
        source.setForwardOnly(true);
        // Decimals come as their exact text.
        source.setNumericalPrecisionPolicy(QSql::HighPrecision);
        const QString from = S.isEmpty() || isFirebird(src) ? quoteSource(T)
                                                            : quoteSource(S) + QLatin1Char('.') + quoteSource(T);
        QString select = QLatin1String("select * from ") + from;
        std::vector<char> readAsText;
        QSqlRecord shape;
        {
            // Temporal columns are read as text (found on a select of no rows).
            QSqlQuery probe(src);
            probe.setForwardOnly(true);
            if (probe.prepare(select + QLatin1String(" where 1 = 0")) && sqlext::exec(probe, sqlext::ExecutePrepared)) {
                shape = probe.record();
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
                    else if (isFirebird(src) && type == QMetaType::Double && shape.field(c).precision() > 0)
                        how = NumberText; // Qt's Firebird driver reads decimals through a double

                    readAsText.push_back(how);
                    text = text || how != AsGiven;
                }
                if (text)
                    select = textualSelect(shape, readAsText, from, sourceIsMysql, quoteSource);
            }
        }

        // The columns, what each target column holds exactly, and how each
        // source column is checked against it.
        auto describe = [&](const QSqlRecord &record, QStringList *names, std::vector<TargetColumn> *targets,
                            std::vector<char> *checked, std::vector<char> *temporal) {
            const int count = int(record.count());
            for (int c = 0; c < count; ++c)
                *names << record.fieldName(c);
            *targets = describeTargets(tgt, s, t, *names, targetIsMysql);
            checked->assign(std::size_t(count), 0);
            temporal->assign(std::size_t(count), 0);
            for (int c = 0; c < count; ++c) {
                const int type = record.field(c).metaType().id();
                // Temporal columns arrive as text from the cast select.
                const char how = std::size_t(c) < readAsText.size() ? readAsText[std::size_t(c)] : char(AsGiven);
                (*temporal)[std::size_t(c)] = how == TemporalText;
                (*checked)[std::size_t(c)] = isNumber(type) || how == NumberText || how == RealText;
            }
        };
        QStringList names;
        std::vector<TargetColumn> targetColumns;
        std::vector<char> checked, temporalColumn;
        auto insertInto = [&](const QStringList &columnNames) {
            QStringList columns;
            for (const QString &name : columnNames)
                columns << quoteTarget(name);
            return QStringLiteral("insert into %1 ( %2 ) ").arg(target, columns.join(QLatin1String(", ")));
        };

        // In blocks where both drivers take arrays, else row by row. The
        // buffers' widths are measured on the source first, except from
        // SQLite in a read transaction or into one transaction: there they
        // are guessed, and a longer value (which SQLite's driver reports as
        // such) has the rows not yet written read again from the same
        // snapshot, or the pair start again, measured. MariaDB's driver
        // overruns its own buffer on such a value.
        BlockCopy blocks;
        bool byBlocks = false;
        bool measured = sourceKind != SourceKind::Sqlite
                        || (!snapshot.open
                            && (commitPoint >= 1 || !tgt.driver()->hasFeature(QSqlDriver::Transactions)));
        auto setUp = [&]() {
            QStringList quoted;
            for (const QString &name : names)
                quoted << quoteTarget(name);
            const QString columnList = quoted.join(QLatin1String(", "));
            const QList<std::pair<QString, bool>> pgTypes = targetIsPostgres && !sqlext::BlockWriter::arraysRefused()
                                                                ? pgColumnTypes(tgt, target, names)
                                                                : QList<std::pair<QString, bool>>();
            RowStreamLoader *stream = nullptr;
            QString streamStatement;
            if (pgLoader && pgTypes.size() == names.size()) {
                stream = pgLoader.get();
                streamStatement = QStringLiteral("COPY %1 ( %2 ) FROM STDIN").arg(target, columnList);
            }
            const bool set = setUpBlocks(&blocks, src, tgt, select, from, readAsText, sourceKind,
                                         targetIsPostgres || targetIsSqlite,
                                         targetIsSqlite || targetIsMysql, quoteSource, insertInto(names),
                                         pgTypes, blockRows, targetColumns, measured, stream, streamStatement);
            if (set && blocks.writer)
                blocks.writer->setTextsAsUtf8(targetIsMysql);
            return set;
        };
        if (blockRows > 0 && shape.count() > 0 && std::size_t(shape.count()) == readAsText.size()) {
            describe(shape, &names, &targetColumns, &checked, &temporalColumn);
            byBlocks = setUp();
            if (byBlocks && !blocks.error.isEmpty()) {
                emit signalMessageImport(kError, executeMessage(S, T, blocks.error));
                emit signalMessageImport(kInfo, closing);
                result = false;
                continue;
            }
            if (!byBlocks)
                blocks = BlockCopy();
            else
                ++blockPairCount;
            if (byBlocks && blocks.loader)
                ++loaderPairCount;
        }
        if (!byBlocks) {
            // SQLite's texts come as their bytes, checked here.
            if (sourceIsSqlite && std::size_t(shape.count()) == readAsText.size()) {
                std::vector<char> rowReadAs = readAsText;
                bool hex = false;
                for (int c = 0; c < shape.count(); ++c)
                    if (rowReadAs[std::size_t(c)] == AsGiven && shape.field(c).metaType().id() == QMetaType::QString) {
                        rowReadAs[std::size_t(c)] = Utf8Hex;
                        hex = true;
                    }
                if (hex) {
                    readAsText = rowReadAs;
                    select = textualSelect(shape, readAsText, from, false, quoteSource);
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
        }

        // The pair goes ahead: one transaction per commit point.
        // With COPY the rows go in the loader's transaction; the target's
        // own stays empty beside it.
        PgCopyLoader *const copying = byBlocks && pgLoader && blocks.loader == pgLoader.get() ? pgLoader.get() : nullptr;
        if (copying && !copying->begin()) {
            emit signalMessageImport(kError, executeMessage(s, t, copying->error().text()));
            emit signalMessageImport(kInfo, closing);
            result = false;
            continue;
        }
        const bool transactions = copying || tgt.transaction();
        if (!transactions && !warnedNoTransaction) {
            emit signalMessageImport(kWarning, QStringLiteral("The target database cannot start a transaction (%1); "
                                                              "rows are committed as they go")
                                                   .arg(tgt.lastError().text()));
            warnedNoTransaction = true;
        }
        auto rollback = [&]() {
            if (transactions && !(copying ? copying->rollback() : tgt.rollback()))
                emit signalMessageImport(kError, QStringLiteral("Unable to roll back the transaction for %1.%2, "
                                                                "error: %3")
                                                     .arg(s, t, copying ? copying->error().text() : tgt.lastError().text()));
        };
        // Commits what is pending and starts the next transaction.
        auto commit = [&](int rows, bool again) {
            if (!transactions)
                return true;
            if (!(copying ? copying->commit() : tgt.commit())) {
                emit signalMessageImport(kError, QStringLiteral("Unable to commit transaction for %1.%2, error: %3")
                                                     .arg(s, t, copying ? copying->error().text() : tgt.lastError().text()));
                rollback();
                return false;
            }
            emit signalMessageImport(kInfo, commitMessage(rows));
            if (again && !(copying ? copying->begin() : tgt.transaction()))
                logger->warning(QStringLiteral("No new transaction on the target: %1")
                                    .arg(copying ? copying->error().text() : tgt.lastError().text()));
            return true;
        };
        auto refuse = [&](QStringView value, int c, const QString &loss) {
            emit signalMessageImport(kError, QStringLiteral("Unable to copy the value %1 of column %2 into %3.%4 exactly: %5")
                                                 .arg(value.toString(), names.value(c), s, t, loss));
            rollback();
        };

        bool ok = true;
        int n = 0;
        if (byBlocks) {
            // The lane takes the target's writes, a part at a time, while
            // the next rows are read and checked; or, where the target's
            // driver must stay on this thread, the source's reads, a block
            // ahead. MariaDB's driver keeps a connection locked to the
            // thread that opened it, so neither goes on the lane for it.
            const bool writeBehind = !targetIsMysql;
            const bool readAhead = !writeBehind && !sourceIsMysql;
            Lane lane;
            struct InFlight {
                int block = -1; // none when negative
                int first = 0;  // its first row in the block
                int count = 0;
                int before = 0; // rows of the pair written before it
                bool commits = false; // the lane commits after the part
            } flight;
            // A commit on the lane keeps the writes going meanwhile.
            QSqlError laneCommitError;
            bool laneCommitFailed = false;
            // Reports a failed write or commit; commits at a commit point.
            auto written = [&](bool done, const InFlight &f) {
                if (!done && laneCommitFailed) {
                    emit signalMessageImport(kError, QStringLiteral("Unable to commit transaction for %1.%2, error: %3")
                                                         .arg(s, t, laneCommitError.text()));
                    rollback();
                    return false;
                }
                if (!done) {
                    int from = f.first, to = f.first + f.count - 1;
                    blocks.failedRows(&from, &to);
                    emit signalMessageImport(kError, executeMessage(s, t, blocks.writeError().text()
                                                                              + rowsNote(f.before + from - f.first + 1,
                                                                                         f.before + to - f.first + 1)));
                    rollback();
                    return false;
                }
                const int rows = f.before + f.count;
                if (f.commits)
                    emit signalMessageImport(kInfo, commitMessage(rows));
                return f.commits || commitPoint < 1 || rows % commitPoint != 0 || commit(rows, true);
            };
            // Waits for the write on the lane, if any.
            auto settle = [&]() {
                if (flight.block < 0)
                    return true;
                const InFlight f = flight;
                flight.block = -1;
                return written(lane.wait(), f);
            };
            auto fetchInto = [&blocks](int turn) {
                return blocks.reader->bind(blocks.blocks[turn]) && blocks.reader->fetch(blocks.blocks[turn]);
            };
            if (readAhead)
                lane.start([&fetchInto] { return fetchInto(0); });
            const int columnCount = int(names.size());
            for (int turn = 0; ok; turn ^= 1) {
                sqlext::SqlBlock &block = blocks.blocks[turn];
                if (!(readAhead ? lane.wait() : fetchInto(turn))) {
                    if (!settle()) {
                        ok = false;
                        break;
                    }
                    const QString why = blocks.reader->error().text();
                    if (blocks.reader->invalidRow() >= 0) {
                        emit signalMessageImport(kError, invalidTextMessage(S, T, names.value(blocks.reader->invalidColumn()),
                                                                            n + blocks.reader->invalidRow() + 1));
                        rollback();
                        ok = false;
                        break;
                    }
                    if (blocks.reader->truncated() && !measured && (snapshot.open || transactions)) {
                        measured = true;
                        logger->notice(QStringLiteral("%1.%2 again with measured widths after %3 rows: %4")
                                           .arg(S, T)
                                           .arg(n)
                                           .arg(why));
                        blocks = BlockCopy();
                        bool again = false;
                        if (snapshot.open) {
                            // The rows written stay; the others come again
                            // in the same order from the same snapshot.
                            select += QStringLiteral(" LIMIT -1 OFFSET %1").arg(n);
                            again = setUp() && blocks.error.isEmpty();
                        } else {
                            // Nothing is committed yet: the pair again.
                            again = (copying ? copying->rollback() && copying->begin() : tgt.rollback() && tgt.transaction())
                                    && setUp() && blocks.error.isEmpty();
                            if (again)
                                n = 0;
                        }
                        if (again) {
                            turn = 1; // the next turn is 0
                            if (readAhead)
                                lane.start([&fetchInto] { return fetchInto(0); });
                            continue;
                        }
                        emit signalMessageImport(kError, executeMessage(S, T, blocks.error.isEmpty() ? why : blocks.error));
                        rollback();
                        ok = false;
                        break;
                    }
                    emit signalMessageImport(kError, executeMessage(S, T, why));
                    rollback();
                    ok = false;
                    break;
                }
                const int rows = block.size();
                if (rows == 0)
                    break;
                if (readAhead)
                    lane.start([&fetchInto, next = turn ^ 1] { return fetchInto(next); });
                for (int c = 0; ok && c < columnCount; ++c) {
                    const int real = blocks.doubleOf[std::size_t(c)];
                    const bool realText = readAsText[std::size_t(c)] == RealText;
                    const TargetColumn &tc = targetColumns[std::size_t(c)];
                    const bool isDouble = block.column(c).kind == sqlext::CellKind::Double;
                    // A double into a double column, or into SQLite, is exact.
                    const bool check = (checked[std::size_t(c)] || temporalColumn[std::size_t(c)]) && tc.known
                                       && !((isDouble || realText) && (targetIsSqlite || tc.sqlType == 6 || tc.sqlType == 8));
                    if (real < 0 && !check)
                        continue;
                    for (int r = 0; r < rows; ++r) {
                        if (block.isNull(c, r)) {
                            if (real >= 0)
                                block.setNull(real, r);
                            continue;
                        }
                        char16_t buffer[40];
                        QStringView text;
                        bool named = isDouble; // the text names a double
                        if (realText) {
                            const double d = realFromText(block.text(c, r));
                            named = !std::isnan(d);
                            if (real >= 0 && !named) {
                                // Bound as a double: no room for a text.
                                if (settle())
                                    refuse(block.text(c, r), c, QStringLiteral("the value is no number"));
                                ok = false;
                                break;
                            }
                            if (real >= 0)
                                block.setNumber(real, r, d);
                            if (!check)
                                continue;
                            // A text that names no double stays a text.
                            text = named ? doubleText(d, buffer) : block.text(c, r);
                        } else {
                            text = isDouble ? doubleText(block.number(c, r), buffer) : block.text(c, r);
                        }
                        const QString loss = lossOf(text, named, temporalColumn[std::size_t(c)], tc, targetIsSqlite);
                        if (!loss.isEmpty()) {
                            if (settle())
                                refuse(text, c, loss);
                            ok = false;
                            break;
                        }
                    }
                }
                // Sent in parts that end at the commit points.
                for (int done = 0; ok && done < rows;) {
                    int part = rows - done;
                    if (commitPoint >= 1)
                        part = std::min(part, commitPoint - n % commitPoint);
                    std::function<bool()> job = blocks.writeJob(turn, done, part);
                    const bool commits = writeBehind && transactions && commitPoint >= 1
                                         && (n + part) % commitPoint == 0;
                    if (commits)
                        job = [job = std::move(job), &tgt, copying, &laneCommitError, &laneCommitFailed] {
                            if (!job())
                                return false;
                            if (copying) {
                                // The next part needs its transaction too.
                                laneCommitFailed = !copying->commit() || !copying->begin();
                                if (laneCommitFailed)
                                    laneCommitError = copying->error();
                            } else {
                                laneCommitFailed = !sqlext::commitWork(tgt.driver(), &laneCommitError);
                            }
                            return !laneCommitFailed;
                        };
                    const InFlight f{turn, done, part, n, commits};
                    if (writeBehind) {
                        ok = settle();
                        if (ok) {
                            lane.start(std::move(job));
                            flight = f;
                        }
                    } else {
                        ok = written(job(), f);
                    }
                    done += part;
                    n += part;
                }
            }
            if (ok)
                ok = settle();
        }
        const QSqlRecord record = byBlocks ? QSqlRecord() : source.record();
        const int columnCount = !byBlocks && source.isSelect() ? int(record.count()) : 0;
        if (columnCount > 0) {
            names.clear();
            describe(record, &names, &targetColumns, &checked, &temporalColumn);
            QStringList columns;
            for (const QString &name : names)
                columns << quoteTarget(name);
            // Qt's Firebird driver binds decimals and times through a double
            // and a QDateTime: there they go as texts the server converts.
            QStringList placeholders;
            if (isFirebird(tgt))
                for (const TargetColumn &tc : targetColumns)
                    placeholders << (tc.known && (tc.sqlType == 2 || tc.sqlType == 92 || tc.sqlType == 93)
                                         ? QStringLiteral("CAST(? AS VARCHAR(64))")
                                         : QStringLiteral("?"));
            Inserter inserter(tgt, target, columns.join(QLatin1String(", ")), columnCount, placeholders);
            QSqlError error;
            if (!inserter.statement(1, &error)) {
                emit signalMessageImport(kError, prepareMessage(s, t, error.text()));
                rollback();
                result = false;
                continue;
            }
            std::vector<char> realColumn(static_cast<std::size_t>(columnCount), 0);
            std::vector<char> hexColumn(static_cast<std::size_t>(columnCount), 0);
            for (int c = 0; c < columnCount; ++c) {
                realColumn[std::size_t(c)] = std::size_t(c) < readAsText.size() && readAsText[std::size_t(c)] == RealText;
                hexColumn[std::size_t(c)] = std::size_t(c) < readAsText.size() && readAsText[std::size_t(c)] == Utf8Hex;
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
                        emit signalMessageImport(kError, executeMessage(s, t, q->lastError().text()
                                                                                  + rowsNote(n + int(done) + 1,
                                                                                             n + int(done) + rows)));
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
                    if (hexColumn[std::size_t(c)] && !v.isNull() && !utf8FromHex(&v)) {
                        emit signalMessageImport(kError, invalidTextMessage(S, T, names.value(c), n + int(pending.size()) + 1));
                        rollback();
                        ok = false;
                        break;
                    }
                    if (realColumn[std::size_t(c)] && !v.isNull() && v.typeId() == QMetaType::QString) {
                        // A text that names no double stays a text.
                        const double d = realFromText(v.toString());
                        if (!std::isnan(d))
                            v = d;
                    }
                    if (checked[std::size_t(c)] || temporalColumn[std::size_t(c)]) {
                        const QString loss = lossOfValue(v, temporalColumn[std::size_t(c)],
                                                         targetColumns[std::size_t(c)], targetIsSqlite);
                        if (!loss.isEmpty()) {
                            char16_t buffer[40];
                            refuse(v.typeId() == QMetaType::Double ? doubleText(v.toDouble(), buffer)
                                                                   : QStringView(v.toString()),
                                   c, loss);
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
