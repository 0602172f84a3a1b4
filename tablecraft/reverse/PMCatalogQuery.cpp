#include "PMCatalogQuery.h"

#include "QTConnection.h"
#include "SqlExt.h"

#include <QSqlRecord>

#include <cstring>

PMCatalogQuery::PMCatalogQuery(QTConnection *connection)
    : connection(connection), db(connection ? connection->getSqlDatabase(true, QString()) : QSqlDatabase())
{
}

PMCatalogQuery::PMCatalogQuery(const QSqlDatabase &database) : db(database) {}

PMCatalogQuery::~PMCatalogQuery() = default;

const PMCatalogStatement *PMCatalogQuery::find(const PMCatalogStatement *table, std::size_t count, const char *key)
{
    for (std::size_t i = 0; i < count; ++i)
        if (key && table[i].key && std::strcmp(table[i].key, key) == 0)
            return &table[i];
    return nullptr;
}

bool PMCatalogQuery::start(const PMCatalogStatement *statement)
{
    query.reset();
    lastFailure = None;
    lastError = QSqlError();
    key = statement && statement->key ? QString::fromUtf8(statement->key) : QString();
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
    query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    return true;
}

bool PMCatalogQuery::fail(Failure failure)
{
    lastFailure = failure;
    lastError = sqlext::lastError(*query);
    query.reset();
    return false;
}

bool PMCatalogQuery::run(const PMCatalogStatement *statement, const QVariantList &values)
{
    if (!start(statement))
        return false;
    if (!query->prepare(QString::fromUtf8(statement->text)))
        return fail(Prepare);
    for (const QVariant &value : values)
        query->addBindValue(value);
    if (!sqlext::exec(*query, sqlext::ExecutePrepared))
        return fail(Execute);
    return true;
}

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
    return true;
}

int PMCatalogQuery::columnCount() const { return query ? query->record().count() : 0; }

bool PMCatalogQuery::next() { return query && query->next(); }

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

int PMCatalogQuery::number(int column, int fallback) const
{
    bool ok = false;
    const int n = text(column).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

QString PMCatalogQuery::message() const
{
    const QString detail = lastError.text();
    switch (lastFailure) {
    case None: return QString();
    case NoDatabase: return QStringLiteral("Cannot run the catalogue statement %1: %2").arg(key, detail);
    case NoStatement: return QStringLiteral("Cannot run the catalogue statement %1: %2").arg(key, detail);
    case Prepare: return QStringLiteral("Cannot prepare the catalogue statement %1: %2").arg(key, detail);
    case Execute: return QStringLiteral("Cannot execute the catalogue statement %1: %2").arg(key, detail);
    }
    return QString();
}

void PMCatalogQuery::report() const
{
    if (!connection || lastFailure == None)
        return;
    connection->lastError = lastError;
    emit connection->errorMessage(&connection->lastError);
}
