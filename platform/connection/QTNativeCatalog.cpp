// Catalogue access of a connection: the ODBC driver's catalogue calls, or
// for a native Firebird database its system tables (RDB$INDICES,
// RDB$INDEX_SEGMENTS, RDB$RELATION_CONSTRAINTS, RDB$REF_CONSTRAINTS).
#include "QTConnection.h"

#include "SqlExt.h"

#include <QtCore/QHash>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>

namespace {

const char primaryKeyText[] =
    "SELECT rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_NAME"
    " FROM RDB$RELATION_CONSTRAINTS rc"
    " JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME"
    " WHERE rc.RDB$RELATION_NAME = ? AND rc.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
    " ORDER BY s.RDB$FIELD_POSITION";

// An index without segments is one on an expression: it is listed, with no
// fields.
const char indexesText[] =
    "SELECT i.RDB$INDEX_NAME, i.RDB$UNIQUE_FLAG, i.RDB$INDEX_TYPE, s.RDB$FIELD_NAME"
    " FROM RDB$INDICES i"
    " LEFT JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
    " WHERE i.RDB$RELATION_NAME = ?"
    " ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION";

const char foreignKeysText[] =
    "SELECT rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_NAME, s.RDB$FIELD_POSITION,"
    " pk.RDB$RELATION_NAME, ps.RDB$FIELD_NAME, pk.RDB$CONSTRAINT_NAME,"
    " ref.RDB$UPDATE_RULE, ref.RDB$DELETE_RULE, pr.RDB$OWNER_NAME, cr.RDB$OWNER_NAME"
    " FROM RDB$RELATION_CONSTRAINTS rc"
    " JOIN RDB$REF_CONSTRAINTS ref ON ref.RDB$CONSTRAINT_NAME = rc.RDB$CONSTRAINT_NAME"
    " JOIN RDB$RELATION_CONSTRAINTS pk ON pk.RDB$CONSTRAINT_NAME = ref.RDB$CONST_NAME_UQ"
    " JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = rc.RDB$INDEX_NAME"
    " JOIN RDB$INDEX_SEGMENTS ps ON ps.RDB$INDEX_NAME = pk.RDB$INDEX_NAME"
    " AND ps.RDB$FIELD_POSITION = s.RDB$FIELD_POSITION"
    " LEFT JOIN RDB$RELATIONS pr ON pr.RDB$RELATION_NAME = pk.RDB$RELATION_NAME"
    " LEFT JOIN RDB$RELATIONS cr ON cr.RDB$RELATION_NAME = rc.RDB$RELATION_NAME"
    " WHERE rc.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND rc.RDB$RELATION_NAME = ?"
    " ORDER BY rc.RDB$CONSTRAINT_NAME, s.RDB$FIELD_POSITION";

void setError(QSqlError *error, const QSqlError &e)
{
    if (error)
        *error = e;
}

} // namespace

QSqlQuery *QTConnection::nativeStatement(const char *text, QSqlError *error)
{
    setError(error, QSqlError());
    const QSqlDatabase db = getSqlDatabase(true, QString());
    if (!db.isOpen()) {
        setError(error, QSqlError(QStringLiteral("The data source is not connected"), QString(),
                                  QSqlError::ConnectionError));
        return nullptr;
    }
    auto it = nativeStatements.find(text);
    if (it == nativeStatements.end()) {
        auto query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        if (!query->prepare(QString::fromLatin1(text))) {
            setError(error, query->lastError());
            return nullptr;
        }
        it = nativeStatements.insert(text, query);
    }
    (*it)->finish();
    return it->get();
}

namespace {

// Runs a catalogue statement with the table name bound; false with error set.
bool runCatalogue(QSqlQuery *query, const QString &table, QSqlError *error)
{
    if (!query)
        return false;
    query->addBindValue(table);
    if (!sqlext::exec(*query, sqlext::ExecutePrepared)) {
        setError(error, query->lastError());
        return false;
    }
    return true;
}

// A system-table name: CHAR columns come padded with blanks.
QString nameAt(const QSqlQuery &query, int column)
{
    const QVariant v = query.value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The ODBC number of a Firebird referential action.
int ruleNumber(const QString &rule)
{
    static const QHash<QString, int> rules{{QStringLiteral("CASCADE"), 0},  {QStringLiteral("RESTRICT"), 1},
                                           {QStringLiteral("SET NULL"), 2}, {QStringLiteral("NO ACTION"), 3},
                                           {QStringLiteral("SET DEFAULT"), 4}};
    return rules.value(rule.trimmed().toUpper(), 3);
}

} // namespace

QSqlIndex QTConnection::getPrimaryIndex(const QString &catalog, const QString &schema, const QString &table,
                                        QSqlError *error)
{
    const QSqlDatabase db = getSqlDatabase(true, QString());
    if (!getIsNative())
        return sqlext::primaryIndex(db.driver(), catalog, schema, table, error);
    QSqlIndex out;
    QSqlQuery *query = nativeStatement(primaryKeyText, error);
    if (!runCatalogue(query, table, error))
        return out;
    while (query->next()) {
        if (out.name().isEmpty())
            out.setName(nameAt(*query, 0));
        out.append(QSqlField(nameAt(*query, 1)));
    }
    query->finish();
    return out;
}

QList<sqlext::CatalogIndex> QTConnection::getIndexes(const QString &catalog, const QString &schema,
                                                     const QString &table, QSqlError *error)
{
    const QSqlDatabase db = getSqlDatabase(true, QString());
    if (!getIsNative())
        return sqlext::catalogIndexes(db.driver(), catalog, schema, table, error);
    QList<sqlext::CatalogIndex> out;
    QSqlQuery *query = nativeStatement(indexesText, error);
    if (!runCatalogue(query, table, error))
        return out;
    while (query->next()) {
        const QString name = nameAt(*query, 0);
        if (out.isEmpty() || out.last().name() != name) {
            sqlext::CatalogIndex index(name);
            index.setUnique(query->value(1).toInt() == 1);
            out.append(index);
        }
        const QString field = nameAt(*query, 3);
        if (!field.isEmpty())
            out.last().append(QSqlField(field), query->value(2).toInt() == 1);
    }
    query->finish();
    return out;
}

QList<sqlext::QSqlForeignKey> QTConnection::getForeignKeys(const QString &catalog, const QString &schema,
                                                           const QString &table, QSqlError *error)
{
    const QSqlDatabase db = getSqlDatabase(true, QString());
    if (!getIsNative())
        return sqlext::catalogForeignKeys(db.driver(), QString(), QString(), QString(), catalog, schema, table, error);
    QList<sqlext::QSqlForeignKey> out;
    QSqlQuery *query = nativeStatement(foreignKeysText, error);
    if (!runCatalogue(query, table, error))
        return out;
    while (query->next()) {
        const QStringList names{QString(),           nameAt(*query, 8), nameAt(*query, 3), nameAt(*query, 4),
                                QString(),           nameAt(*query, 9), table,             nameAt(*query, 1)};
        out.append(sqlext::QSqlForeignKey::make(names, query->value(2).toInt() + 1, ruleNumber(nameAt(*query, 6)),
                                                ruleNumber(nameAt(*query, 7)), nameAt(*query, 0), nameAt(*query, 5)));
    }
    query->finish();
    return out;
}
