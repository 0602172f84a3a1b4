// The generic foreign keys of reverse engineering: the ODBC catalogue's
// foreign keys of the tables a run made, as references between the tables,
// foreign keys of the child tables and their column pairs.

#include "PMModel.h"

#include "Logger.h"
#include "MVCEditor.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMReverseState.h"
#include "PMTableNormal.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QCoreApplication>
#include <QHash>
#include <QProgressDialog>
#include <QSet>
#include <QSqlDatabase>

#include <algorithm>

namespace {
// A backquoted catalogue name without its backquotes.
QString referencesUnquote(QString text)
{
    const QChar quote(96);
    if (text.startsWith(quote))
        text = text.section(quote, 1, 1);
    if (text.endsWith(quote))
        text = text.section(quote, -2, -1);
    return text;
}

bool referencesNamed(const QString &name) { return !name.isEmpty() && name != QLatin1String("NULL"); }

// The rows of one foreign key, in key order.
struct ReferencesKey {
    QString name;
    QList<sqlext::QSqlForeignKey> rows;
};

// Groups the rows by constraint name, then by key sequence; rows of keys
// without a name go together while they name one parent and follow one
// another in sequence.
QList<ReferencesKey> referencesGroup(const QList<sqlext::QSqlForeignKey> &rows)
{
    QList<ReferencesKey> keys;
    QHash<QString, qsizetype> byName;
    qsizetype unnamed = -1;
    for (const sqlext::QSqlForeignKey &row : rows) {
        if (referencesNamed(row.nameFK())) {
            const auto it = byName.constFind(row.nameFK());
            if (it != byName.constEnd()) {
                keys[*it].rows.append(row);
                continue;
            }
            byName.insert(row.nameFK(), keys.size());
            keys.append({row.nameFK(), {row}});
            unnamed = -1;
            continue;
        }
        const bool continues = unnamed >= 0 && row.keySequence() > 1
                               && keys[unnamed].rows.last().keySequence() < row.keySequence()
                               && keys[unnamed].rows.last().schemaPK() == row.schemaPK()
                               && keys[unnamed].rows.last().tablePK() == row.tablePK();
        if (continues) {
            keys[unnamed].rows.append(row);
            continue;
        }
        unnamed = keys.size();
        keys.append({QString(), {row}});
    }
    for (ReferencesKey &key : keys)
        std::stable_sort(key.rows.begin(), key.rows.end(),
                         [](const auto &a, const auto &b) { return a.keySequence() < b.keySequence(); });
    return keys;
}
} // namespace

bool PMModel::doLoadReferences(QTConnection *connection, const QStringList &tableNames)
{
    PMReverseState *state = reverseState;
    const QSqlDatabase db = connection ? connection->getSqlDatabase(true, QString()) : QSqlDatabase();
    const QSqlDriver *driver = db.isValid() ? db.driver() : nullptr;

    // Each listed name is mapped to its box on its own: the box is named
    // schema.name (or name), the catalog dropped.
    QHash<QString, PMCatalogName> wanted;
    for (const QString &text : tableNames) {
        const PMCatalogName name = getCatalogName(text);
        wanted.insert(name.boxName(), name);
    }
    // The tables: those this run made, else the model's of those names.
    QList<PMTableNormal *> tables;
    QSet<PMTableNormal *> seen;
    if (state && state->running) {
        for (const QPointer<PMTableBase> &box : std::as_const(state->runTables)) {
            auto *table = qobject_cast<PMTableNormal *>(box.data());
            if (table && wanted.contains(table->getName()) && !seen.contains(table)) {
                seen.insert(table);
                tables.append(table);
            }
        }
    } else {
        const QStringList names = wanted.keys();
        for (MVCModel *m : getModels(names, QString(), QStringLiteral("PMTableNormal"), -1))
            if (auto *table = qobject_cast<PMTableNormal *>(m))
                tables.append(table);
    }
    // Parents: a table of this run first, else the one table of the model
    // of that name.
    QHash<QString, QList<PMTableNormal *>> runByName;
    for (PMTableNormal *table : std::as_const(tables))
        runByName[table->getName()].append(table);
    QHash<QString, QList<PMTableNormal *>> modelByName;
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableNormal"), -1))
        if (auto *table = qobject_cast<PMTableNormal *>(m))
            modelByName[table->getName()].append(table);
    auto findParent = [&](const QString &name) -> PMTableNormal * {
        const auto run = runByName.constFind(name);
        if (run != runByName.constEnd())
            return run->size() == 1 ? run->first() : nullptr;
        const auto all = modelByName.constFind(name);
        return all != modelByName.constEnd() && all->size() == 1 ? all->first() : nullptr;
    };

    const int total = int(tables.size());
    QProgressDialog progress(tr("Loading table references..."), tr("Cancel"), 0, total, getEditor());
    progress.setWindowModality(Qt::WindowModal);
    for (int done = 0; done < total; ++done) {
        progress.setValue(done);
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            messageGeneral(QStringLiteral("WARNING"), tr("Reverse engineer halted before complete"));
            emit signalMessageReverse(QStringLiteral("WARNING"), tr("Reverse engineer halted before complete"));
            messageGeneral(QStringLiteral("INFO"), tr("Processed %1 of %2 tables for references")
                                                                  .arg(done)
                                                                  .arg(total));
            return true;
        }
        PMTableNormal *child = tables.at(done);
        const PMCatalogName childName = wanted.value(child->getName(), PMCatalogName::parse(child->getName()));
        if (childName.name.isEmpty() || !driver)
            continue;
        const QList<sqlext::QSqlForeignKey> rows = sqlext::catalogForeignKeys(
            driver, QString(), QString(), QString(), childName.catalog, childName.schema, childName.name);
        for (const ReferencesKey &key : referencesGroup(rows)) {
            PMReference *reference = nullptr;
            PMKey *foreignKey = nullptr;
            PMTableNormal *parentTable = nullptr;
            bool started = false;
            for (const sqlext::QSqlForeignKey &row : key.rows) {
                QString schemaPK = row.schemaPK();
                const QString tablePK = referencesUnquote(row.tablePK());
                const QString columnPK = referencesUnquote(row.columnPK());
                const QString columnFK = referencesUnquote(row.columnFK());
                if (tablePK.isEmpty() || columnPK.isEmpty() || columnFK.isEmpty() || row.keySequence() == 0)
                    continue;
                if (!started) {
                    started = true;
                    const QString keyName = referencesNamed(key.name)
                                                ? key.name
                                                : childName.name + QLatin1Char('_') + columnFK + QStringLiteral("_fk");
                    if (schemaPK.isEmpty() && !getDefaultSchema().isEmpty())
                        schemaPK = getDefaultSchema();
                    parentTable = findParent(schemaPK.isEmpty() ? tablePK : schemaPK + QLatin1Char('.') + tablePK);
                    if (!parentTable)
                        break;
                    reference = getNewReference(QPoint(0, 0));
                    foreignKey = reference ? child->getNewKey() : nullptr;
                    if (!reference || !foreignKey)
                        break;
                    reference->setName(keyName);
                    foreignKey->setName(keyName);
                    foreignKey->doUsesAdd(reference);
                    reference->doUsedByAdd(foreignKey);
                    reference->doSetUp(child, parentTable);
                }
                PMRefExpression *pair = foreignKey->getNewRefExpression();
                if (pair) {
                    pair->setChildColumn(columnFK);
                    pair->setParentColumn(columnPK);
                    if (PMColumn *column = child->getColumn(columnFK)) {
                        pair->doUsesAdd(column);
                        column->doUsedByAdd(pair);
                    } else {
                        log()->warning("%s:%d Could not find column %s in table %s ", __FILE__, __LINE__,
                                       qPrintable(columnFK), qPrintable(child->getName()));
                    }
                    if (PMColumn *column = parentTable->getColumn(columnPK)) {
                        pair->doUsesAdd(column);
                        column->doUsedByAdd(pair);
                    } else {
                        log()->warning("%s:%d Could not find column %s in table %s ", __FILE__, __LINE__,
                                       qPrintable(columnPK), qPrintable(parentTable->getName()));
                    }
                }
                foreignKey->setForeign(true);
                QString schema = childName.schema;
                QString table = childName.name;
                QString parentTableName = tablePK;
                doLoadReferencesOptions(connection, reference, schema, table, schemaPK, parentTableName);
            }
        }
    }
    progress.setValue(total);
    emit signalMessageReverse(QStringLiteral("INFO"), tr("Processed %1 tables for references").arg(total));
    return true;
}

bool PMModel::doLoadReferencesOptions(QTConnection *, PMReference *, QString &, QString &, QString &, QString &)
{
    return false;
}
