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
#include <memory>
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
    bool warnedNoTransaction = false;
    bool result = true;

    for (qsizetype pair = 0; pair < sourceTables.size(); ++pair) {
        QString S, T, s, t;
        splitName(sourceTables.at(pair), &S, &T);
        splitName(targetTables.at(pair), &s, &t);
        const QString closing = s + QLatin1Char('.') + t;

        QSqlQuery source(src);
        source.setForwardOnly(true);
        const QString select = S.isEmpty() ? QLatin1String("select * from ") + quoteSource(T)
                                           : QLatin1String("select * from ") + quoteSource(S) + QLatin1Char('.')
                                                 + quoteSource(T);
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
                    if (textAsBytes && v.typeId() == QMetaType::QString && !v.isNull()) {
                        QByteArray bytes = v.toString().toUtf8();
                        v = bytes.isNull() ? QVariant(QByteArray("", 0)) : QVariant(bytes);
                    }
                    row.append(v);
                }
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
