/*
 * Runs catalogue statements kept as table rows and hands their result rows to readers by field.
 * Each run parses the statement's column map into a position per PMCatalogField. prepareOnce then
 * either prepares the text, or, while a PMCatalogReuse owns the file-wide catalogReuse state for
 * the same connection name, takes the query prepared earlier for that statement. After execution,
 * checkShape compares the answer's column count with the map, and next() passes over rows
 * identical to an earlier one, counting them for reportRepeats. A failure records its kind and
 * error, so that message() and report() can describe it later.
 */
#include "PMCatalogQuery.h"

#include "Logger.h"
#include "PMModel.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QHash>
#include <QSqlRecord>

#include <cstring>

namespace {
// The words of column maps, in PMCatalogField order.
const char *const catalogFieldWords[] = {
    "catalog", "schema", "name",
    "column", "parentSchema", "parentTable", "parentColumn", "sequence", "deferrable", "deferred", "match",
    "onUpdate", "onDelete",
    "primary",
    "index", "unique", "nonUnique", "method", "comment", "descending", "prefix",
    "type", "mandatory", "nullable", "default", "dimensions", "local", "extra", "key", "tableId", "tableComment",
    "inherits",
    "definition",
};
// Keeps the word list and the enum in step: field() maps a word to the enum by its index here, so
// a PMCatalogField added without its word, or the reverse, stops the build.
static_assert(std::size(catalogFieldWords) == std::size_t(PMCatalogField::Count));

// The words of a map with their positions (-1 where none is given) and
// whether the position is marked "?".
struct CatalogMapWord {
    QString word;
    int at = -1;
    bool optional = false;
};

// Splits on spaces, skipping empty words. Example: "method=10?" gives word "method", at 10,
// optional true. "name=x" and "name=-2" give at -1. A word with no '=' or a leading '=' ("=5")
// keeps the whole word with at -1. A null map gives an empty list.
QList<CatalogMapWord> catalogMapWords(const char *map)
{
    QList<CatalogMapWord> out;
    if (!map)
        return out;
    for (const QString &word : QString::fromLatin1(map).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        bool ok = false;
        QString position = equals > 0 ? word.mid(equals + 1) : QString();
        const bool optional = position.endsWith(QLatin1Char('?'));
        if (optional)
            position.chop(1);
        const int at = equals > 0 ? position.toInt(&ok) : -1;
        out.append({equals > 0 ? word.left(equals) : word, ok && at >= 0 ? at : -1, optional});
    }
    return out;
}
} // namespace

// A linear, case-sensitive search, so "ParentTable" yields Count.
PMCatalogField PMCatalogColumns::field(const QString &word)
{
    for (std::size_t i = 0; i < std::size(catalogFieldWords); ++i)
        if (word == QLatin1String(catalogFieldWords[i]))
            return PMCatalogField(i);
    return PMCatalogField::Count;
}

// Words naming no field or carrying no valid position are dropped, so that field stays -1. If a
// field is named twice, the later word wins.
PMCatalogColumns PMCatalogColumns::parse(const char *map)
{
    PMCatalogColumns out;
    for (const CatalogMapWord &word : catalogMapWords(map)) {
        const PMCatalogField f = field(word.word);
        if (f != PMCatalogField::Count && word.at >= 0) {
            out.positions[std::size_t(f)] = word.at;
            out.optional[std::size_t(f)] = word.optional;
        }
    }
    return out;
}

// Fields left at -1 add 0, and optional ones are skipped. Example: "schema=0 name=1 method=10?"
// requires 2, so a 2-column answer from an older server still passes checkShape.
int PMCatalogColumns::required() const
{
    int out = 0;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (!optional[i])
            out = std::max(out, positions[i] + 1);
    return out;
}

// Returns, in map order and with duplicates kept, exactly the words parse() drops. For "name=1
// foo=2 schema" that is foo and schema.
QStringList PMCatalogColumns::unknownWords(const char *map)
{
    QStringList out;
    for (const CatalogMapWord &word : catalogMapWords(map))
        if (field(word.word) == PMCatalogField::Count || word.at < 0)
            out << word.word;
    return out;
}

// Unlike required(), this counts positions marked "?" too.
int PMCatalogColumns::last() const
{
    int out = -1;
    for (int at : positions)
        out = std::max(out, at);
    return out;
}

namespace {
// The live reuse: its database and the prepared queries by statement.
struct CatalogReuseState {
    // The owner's database name; queries on another connection bypass the reuse entirely.
    QString connectionName;
    // Shared with the PMCatalogQuery holding each one, so a query removed from here stays alive
    // until that holder resets it.
    QHash<const PMCatalogStatement *, std::shared_ptr<QSqlQuery>> queries;
    // Statements whose cached query a PMCatalogQuery is still reading; a second query on such a
    // statement prepares its own copy.
    QSet<const PMCatalogStatement *> inUse;
    int prepared = 0;
};
// A single process-wide slot with no locking, set and cleared only by the owning PMCatalogReuse.
CatalogReuseState *catalogReuse = nullptr;
} // namespace

// Only the first live instance creates the state. A nested one leaves owner false, so its
// destructor cannot delete the outer one's state.
PMCatalogReuse::PMCatalogReuse(const QSqlDatabase &database)
{
    if (catalogReuse)
        return;
    owner = true;
    catalogReuse = new CatalogReuseState;
    catalogReuse->connectionName = database.connectionName();
}

// A query still holding a cached QSqlQuery keeps it through its shared_ptr; its later
// releaseReused finds no state and only clears reused.
PMCatalogReuse::~PMCatalogReuse()
{
    if (!owner)
        return;
    delete catalogReuse;
    catalogReuse = nullptr;
}

int PMCatalogReuse::prepared() const { return owner && catalogReuse ? catalogReuse->prepared : 0; }

// Falls back to a plain prepare of the fresh query when no reuse is live, the connection name
// differs, or another query holds the statement. On a cache hit, the cached query replaces the
// fresh one from start() and is finish()ed to drop its previous result before new values are
// bound. On a miss, the fresh query is prepared and cached. Either way the statement is marked in
// use and remembered in reused, for releaseReused.
bool PMCatalogQuery::prepareOnce(const PMCatalogStatement *statement)
{
    CatalogReuseState *reuse = catalogReuse;
    if (!reuse || reuse->connectionName != db.connectionName() || reuse->inUse.contains(statement))
        return query->prepare(QString::fromUtf8(statement->text));
    const auto it = reuse->queries.constFind(statement);
    if (it != reuse->queries.constEnd()) {
        query = *it;
        query->finish();
    } else {
        // A failed prepare is neither cached nor marked in use; the caller's fail(Prepare) records
        // the error.
        if (!query->prepare(QString::fromUtf8(statement->text)))
            return false;
        reuse->queries.insert(statement, query);
        ++reuse->prepared;
    }
    reuse->inUse.insert(statement);
    reused = statement;
    return true;
}

// With failed set, the cached query is dropped so the next run prepares anew; resetting this
// object's query is left to the caller.
void PMCatalogQuery::releaseReused(bool failed)
{
    if (!reused)
        return;
    if (CatalogReuseState *reuse = catalogReuse) {
        reuse->inUse.remove(reused);
        if (failed)
            reuse->queries.remove(reused);
    }
    reused = nullptr;
}

// A null connection leaves db invalid, so start() then fails with NoDatabase.
PMCatalogQuery::PMCatalogQuery(QTConnection *connection)
    : connection(connection), db(connection ? connection->getSqlDatabase(true, QString()) : QSqlDatabase())
{
}

PMCatalogQuery::PMCatalogQuery(const QSqlDatabase &database) : db(database) {}

// Reports repeats still pending when the reader stopped before next() returned false, then frees
// the statement in the reuse.
PMCatalogQuery::~PMCatalogQuery()
{
    reportRepeats();
    releaseReused(false);
}

// A null key, or a row with a null key, never matches; the first equal key wins.
const PMCatalogStatement *PMCatalogQuery::find(const PMCatalogStatement *table, std::size_t count, const char *key)
{
    for (std::size_t i = 0; i < count; ++i)
        if (key && table[i].key && std::strcmp(table[i].key, key) == 0)
            return &table[i];
    return nullptr;
}

// reportRepeats must run before repeats, seenRows and key are cleared, or the previous statement's
// repeats would be lost. The map is parsed even for a missing statement, so field() reads null
// afterwards rather than stale columns.
bool PMCatalogQuery::start(const PMCatalogStatement *statement)
{
    reportRepeats();
    seenRows.clear();
    repeats = 0;
    repeatsReported = false;
    releaseReused(false);
    query.reset();
    lastFailure = None;
    lastError = QSqlError();
    key = statement && statement->key ? QString::fromUtf8(statement->key) : QString();
    columns = PMCatalogColumns::parse(statement ? statement->columns : nullptr);
    if (!statement || !statement->text) {
        lastFailure = NoStatement;
        lastError = QSqlError(QStringLiteral("No such catalogue statement"), QString(), QSqlError::StatementError);
        return false;
    }
    if (!db.isValid() || !db.isOpen()) {
        lastFailure = NoDatabase;
        lastError = QSqlError(QStringLiteral("The data source is not connected"), QString(),
                              QSqlError::ConnectionError);
        return false;
    }
    // A fresh query on db; prepareOnce may swap it for the cached one.
    query = std::make_shared<QSqlQuery>(db);
    query->setForwardOnly(true);
    // DECIMAL(31,0) and BIGINT bounds keep every digit.
    query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    return true;
}

// The error is taken from the query before it is reset, and the statement is dropped from the
// reuse as failed.
bool PMCatalogQuery::fail(Failure failure)
{
    lastFailure = failure;
    lastError = sqlext::lastError(*query);
    releaseReused(true);
    query.reset();
    return false;
}

// Non-SELECT answers always pass. Example: map "schema=0 name=1 type=2" requires 3; a 2-column
// answer fails with "the answer has 2 columns where 3 are read". Unlike fail(), the cached query
// stays in the reuse.
bool PMCatalogQuery::checkShape()
{
    const int count = query->record().count();
    const int wanted = columns.required();
    if (!query->isSelect() || count >= wanted)
        return true;
    lastFailure = Shape;
    lastError = QSqlError(QStringLiteral("the answer has %1 columns where %2 are read").arg(count).arg(wanted), QString(),
                          QSqlError::StatementError);
    releaseReused(false);
    query.reset();
    return false;
}

// repeatsReported makes this fire at most once per statement, whether from next(), start() or the
// destructor. Without a connection it still marks the repeats reported but emits nothing.
void PMCatalogQuery::reportRepeats()
{
    if (repeats == 0 || repeatsReported)
        return;
    repeatsReported = true;
    if (!connection)
        return;
    connection->lastError = QSqlError(
        QStringLiteral("The catalogue statement %1 answered %2 rows twice; each was read once").arg(key).arg(repeats),
        QString(), QSqlError::StatementError);
    emit connection->errorMessage(&connection->lastError);
}

// Values are bound positionally after prepareOnce, so a reused query takes each run's new values.
bool PMCatalogQuery::run(const PMCatalogStatement *statement, const QVariantList &values)
{
    if (!start(statement))
        return false;
    if (!prepareOnce(statement))
        return fail(Prepare);
    for (const QVariant &value : values)
        query->addBindValue(value);
    if (!sqlext::exec(*query, sqlext::ExecutePrepared))
        return fail(Execute);
    return checkShape();
}

bool PMCatalogQuery::runNamed(const PMCatalogStatement *statement, const Named &values)
{
    if (!start(statement))
        return false;
    if (!prepareOnce(statement))
        return fail(Prepare);
    for (const auto &[name, value] : values)
        query->bindValue(name, value);
    if (!sqlext::exec(*query, sqlext::ExecutePrepared))
        return fail(Execute);
    return checkShape();
}

void PMCatalogQuery::logTo(PMModel *model) const
{
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3").arg(QLatin1String(__FILE__)).arg(__LINE__).arg(message()));
}

// report() targets the connection and logTo the model; each does nothing when its target is null.
bool PMCatalogQuery::runOrReport(const PMCatalogStatement *statement, const QVariantList &values, PMModel *model)
{
    if (run(statement, values))
        return true;
    report();
    logTo(model);
    return false;
}

bool PMCatalogQuery::runNamedOrReport(const PMCatalogStatement *statement, const Named &values, PMModel *model)
{
    if (runNamed(statement, values))
        return true;
    report();
    logTo(model);
    return false;
}

// Only one-digit markers %1 to %9 are replaced. %0, a number beyond quoted.size(), or a '%'
// without a digit is copied as it stands. Scanning continues in the pattern, not the output, so
// {"`t%2`"} in "SHOW INDEX FROM %1" stays "SHOW INDEX FROM `t%2`". This path never uses the reuse
// cache.
bool PMCatalogQuery::runQuoted(const PMCatalogStatement *statement, const QStringList &quoted, Mode mode)
{
    if (!start(statement))
        return false;
    // One pass, so a piece that holds "%2" stays as it is.
    const QString pattern = QString::fromUtf8(statement->text);
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= quoted.size()) {
                text += quoted.at(n - 1);
                ++i;
                continue;
            }
        }
        text += pattern.at(i);
    }
    if (mode == Prepared && !query->prepare(text))
        return fail(Prepare);
    if (!(mode == Prepared ? sqlext::exec(*query, sqlext::ExecutePrepared) : query->exec(text)))
        return fail(Execute);
    return checkShape();
}

int PMCatalogQuery::columnCount() const { return query ? query->record().count() : 0; }

// Rows are keyed by every column's text joined with 0x1f, with 0x1e for NULL. A row whose mapped
// Column is empty or NULL is returned without being recorded, so it neither counts as nor causes a
// repeat. This bypass applies only when Column maps inside the answer's columns.
bool PMCatalogQuery::next()
{
    if (!query)
        return false;
    const int count = query->record().count();
    const int column = columns.at(PMCatalogField::Column);
    while (query->next()) {
        // The whole row, nulls told from empty texts.
        if (column >= 0 && column < count && text(column).isEmpty())
            return true;
        QString row;
        for (int c = 0; c < count; ++c) {
            const QString value = text(c);
            row += value.isNull() ? QStringLiteral("\x1e") : value;
            row += QChar(0x1f);
        }
        if (!seenRows.contains(row)) {
            seenRows.insert(row);
            return true;
        }
        ++repeats;
    }
    reportRepeats();
    return false;
}

// Byte-array values are decoded as UTF-8; other types go through QVariant::toString.
QString PMCatalogQuery::text(int column) const
{
    if (!query)
        return QString();
    const QVariant v = query->value(column);
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// Surrounding spaces are ignored. "3.5", out-of-range digits or NULL give fallback.
int PMCatalogQuery::number(int column, int fallback) const
{
    bool ok = false;
    const int n = text(column).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// A position past the answer's columns, as for a "?" field on an older server, reads as null.
QString PMCatalogQuery::field(PMCatalogField field) const
{
    const int at = columns.at(field);
    return at >= 0 && at < columnCount() ? text(at) : QString();
}

int PMCatalogQuery::number(PMCatalogField field, int fallback) const
{
    bool ok = false;
    const int n = this->field(field).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// Anything else, such as "f", "no", an empty text or "abc", is false; "-1" and "2" are true.
bool PMCatalogQuery::flag(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("y") || t == QLatin1String("yes"))
        return true;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n != 0;
}

QString PMCatalogQuery::message() const
{
    const QString detail = lastError.text();
    switch (lastFailure) {
    case None: return QString();
    case NoDatabase: return QStringLiteral("Cannot run the catalogue statement %1: %2").arg(key, detail);
    // NoDatabase and NoStatement share one wording; the detail comes from the error set in
    // start().
    case NoStatement: return QStringLiteral("Cannot run the catalogue statement %1: %2").arg(key, detail);
    case Prepare: return QStringLiteral("Cannot prepare the catalogue statement %1: %2").arg(key, detail);
    case Execute: return QStringLiteral("Cannot execute the catalogue statement %1: %2").arg(key, detail);
    case Shape: return QStringLiteral("The catalogue statement %1 answered in the wrong shape: %2").arg(key, detail);
    }
    return QString();
}

// Emits a pointer to the connection's own lastError member, which the next report overwrites.
void PMCatalogQuery::report() const
{
    if (!connection || lastFailure == None)
        return;
    connection->lastError = lastError;
    emit connection->errorMessage(&connection->lastError);
}
