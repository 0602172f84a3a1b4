// Reverse engineering of MySQL and MariaDB databases: the model's name
// readers and foreign keys, and the catalogue readers of tables, views,
// routines and triggers. Every statement is a row of MYCatalog.cpp run
// through PMCatalogQuery; servers of major version 5 or more are read
// through information_schema, older ones through SHOW statements.

#include "MYCatalog.h"
#include "MYModel.h"
#include "MYObjects.h"
#include "MYSql.h"

#include "Logger.h"
#include "PMCatalogRows.h"
#include "PMRefExpression.h"
#include "PMSqlNames.h"
#include "QTConnection.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Looks up a catalogue statement by its key.
const PMCatalogStatement *myrevStatement(const char *key) { return mycatalog::statement(key); }

// A null connection counts as old, so every reader then takes its SHOW-based path. Major version 4
// or lower is old; 5 and above is not.
bool myrevOldServer(QTConnection *connection) { return !connection || connection->getMajorRDBMSVersion() < 5; }

// MariaDB's information_schema gives column defaults as SQL: literals
// quoted, expressions bare.
bool myrevMariaDB(QTConnection *connection)
{
    // True when the product name or the version text mentions MariaDB, in any case. A null
    // connection gives false, so defaults are then treated as MySQL gives them.
    return connection
           && (connection->getRDBMSName().contains(QLatin1String("MariaDB"), Qt::CaseInsensitive)
               || connection->getRDBMSVersion().contains(QLatin1String("MariaDB"), Qt::CaseInsensitive));
}

// The names of the catalogue statements: identifiers always delimited,
// literals with quotes and backslashes doubled.
const PMSqlNames &myrevNames() { return MYSqlWriter::mysqlNames(); }

QString myrevQuoted(const QString &schema, const QString &name)
{
    const PMSqlNames &names = myrevNames();
    // With an empty schema only the name is delimited. Otherwise schema and name are delimited
    // apart and joined by a point, so a point inside either name stays inside its delimiters.
    return schema.isEmpty() ? names.delimited(name) : names.delimited(schema) + QLatin1Char('.') + names.delimited(name);
}

// A LIKE pattern that matches name only, as a string literal.
QString myrevLikeLiteral(const QString &name)
{
    QString pattern = name;
    // Backslashes are escaped first, so the backslashes added before _ and % are not doubled
    // again. For example, my_t becomes my\_t before it is made a literal.
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return myrevNames().literal(pattern);
}

// The values of an ENUM or SET type text: its quoted list, where '' and
// a backslash escape stand for the character they escape.
QStringList myrevQuotedList(const QString &type)
{
    QStringList values;
    // A type text with no opening parenthesis has no list and gives an empty result.
    qsizetype i = type.indexOf(QLatin1Char('('));
    if (i < 0)
        return values;
    ++i;
    while (i < type.size()) {
        const QChar c = type.at(i);
        // The first closing parenthesis met outside a quoted value ends the list; anything between
        // values, such as commas, is skipped.
        if (c == QLatin1Char(')'))
            break;
        if (c != QLatin1Char('\'')) {
            ++i;
            continue;
        }
        QString value;
        ++i;
        while (i < type.size()) {
            const QChar d = type.at(i);
            // A backslash keeps the next character, turning n and t into newline and tab. A
            // trailing backslash with nothing after it is kept as itself.
            if (d == QLatin1Char('\\') && i + 1 < type.size()) {
                const QChar e = type.at(i + 1);
                value += e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('t') ? QChar(u'\t') : e;
                i += 2;
                continue;
            }
            if (d == QLatin1Char('\'')) {
                // A doubled quote is one quote inside the value; a single quote closes it. For
                // example, ENUM('a','b''c') gives a and b'c.
                if (i + 1 < type.size() && type.at(i + 1) == QLatin1Char('\'')) {
                    value += d;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            value += d;
            ++i;
        }
        // A value whose closing quote never comes still ends at the end of the text and is added
        // as read.
        values << value;
    }
    return values;
}

bool myrevNumericType(const QString &type)
{
    static const QStringList numeric{"REAL",     "DOUBLE",    "FLOAT", "DECIMAL", "NUMERIC", "TINYINT",
                                     "SMALLINT", "MEDIUMINT", "INT",   "INTEGER", "BIGINT"};
    // The check is exact and case-sensitive. The caller passes the type's first word upper-cased,
    // so int(10) unsigned is looked up as INT.
    return numeric.contains(type);
}

// A default as the column keeps it: expressions and NULL bare, numbers of
// numeric types bare, other literals quoted. MariaDB's information_schema
// has quoted its literals already.
QString myrevDefault(const QString &value, const QString &type, bool quotedByServer)
{
    static const QRegularExpression expression(
        QStringLiteral("^(current_timestamp|now|localtime|localtimestamp)(\\s*\\(\\s*[0-9]*\\s*\\))?$|^null$"),
        QRegularExpression::CaseInsensitiveOption);
    // The expression test covers CURRENT_TIMESTAMP, now(), localtime(3) and NULL in any case. For
    // example, 0 on an INT column stays 0, while abc on a VARCHAR column becomes a quoted literal.
    // A server that quoted its own defaults is taken as given.
    if (quotedByServer || expression.match(value.trimmed()).hasMatch() || myrevNumericType(type))
        return value;
    return myrevNames().literal(value);
}

} // namespace

// --- name readers ---

const PMCatalogStatement *MYModel::getCatalogStatements(std::size_t *count) const
{
    return mycatalog::statements(count);
}

QStringList MYModel::getTableNames(QTConnection *connection)
{
    // Servers before version 5 list their tables through the compat statement.
    if (myrevOldServer(connection))
        return getTableNamesCompat(connection);
    return namesOf(connection, "tableNames");
}

QStringList MYModel::getTableNamesCompat(QTConnection *connection)
{
    PMCatalogQuery q(connection);
    // A failed statement is reported on the query and gives no names.
    if (!q.runQuoted(myrevStatement("tableNamesCompat"), {})) {
        q.report();
        return {};
    }
    return pmrows::names(this, q);
}

QStringList MYModel::getViewNames(QTConnection *connection) { return namesOf(connection, "viewNames"); }
QStringList MYModel::getProcedureNames(QTConnection *connection) { return namesOf(connection, "procedureNames"); }
QStringList MYModel::getFunctionNames(QTConnection *connection) { return namesOf(connection, "functionNames"); }
QStringList MYModel::getTriggerNames(QTConnection *connection) { return namesOf(connection, "triggerNames"); }

bool MYModel::getIsSystemSchema(const QString &schema) const
{
    // The comparison ignores case, so MySQL and Sys count as system schemas too.
    for (const char *own : {"information_schema", "mysql", "performance_schema", "sys"})
        if (schema.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList MYModel::getOwnSchemas(QTConnection *connection)
{
    PMCatalogQuery q(connection);
    if (!q.run(myrevStatement("ownSchemas"))) {
        q.report();
        return {};
    }
    // Only the first row's first column is taken, and only when it is not empty, so the list has
    // at most one schema.
    return q.next() && !q.text(0).isEmpty() ? QStringList{q.text(0)} : QStringList();
}

QStringList MYModel::namesOf(QTConnection *connection, const char *key)
{
    PMCatalogQuery q(connection);
    // runOrReport reports a failure itself; the caller only sees an empty list.
    if (!q.runOrReport(myrevStatement(key)))
        return {};
    return pmrows::names(this, q);
}

// --- foreign keys ---

namespace {
// The server makes an index of each foreign key's name and columns where
// no index serves it: read back, that index is the key's own (as a model
// file's same-named index is when it is opened), so the script leaves it
// to the key from the first save on.
void myrevBindForeignKeyIndexes(PMTableBase *table)
{
    if (!table)
        return;
    for (PMKey *key : table->getKeys()) {
        // Only foreign keys that have no index yet are bound; keys already bound keep theirs.
        if (!key->getForeign() || key->getIndex())
            continue;
        // The index must carry the key's own name. Unique and full-text indexes are left to stand
        // on their own.
        auto *index = qobject_cast<MYIndex *>(table->getIndex(key->getName()));
        if (!index || index->getUnique() || index->getFullText())
            continue;
        QStringList columns;
        bool whole = true;
        // Collects the index's columns in the model's order. A column with a prefix length means
        // the index does not cover whole columns.
        for (MVCModel *m : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
            columns << m->getName();
            if (auto *column = qobject_cast<MYIndexColumn *>(m); column && !column->getLength().isEmpty())
                whole = false;
        }
        // The lists must be equal in order. Key fk_a over (a,b) takes index fk_a over (a,b), but
        // not one over (b,a) or over a(10),b.
        if (whole && columns == key->getColumnNames())
            key->setIndex(index);
    }
}

// The privileges on the routines of schema, one grant per routine and
// grantee ("ALTER ROUTINE, EXECUTE ON PROCEDURE db.p TO 'u'@'h'"); a user
// who may not read them is told so once.
void myrevReportRoutineGrants(PMModel *model, QTConnection *connection, const QString &schema)
{
    PMCatalogQuery q(connection);
    // When the grant table cannot be read, one report per schema carries the server's message, and
    // no grants are listed.
    if (!q.run(myrevStatement("routineGrants"), {schema})) {
        model->reportNotRead(pmkinds::Kind::Procedure, QStringLiteral("routine privileges of"), schema,
                             PMModel::tr("mysql.procs_priv cannot be read: %1").arg(q.message()));
        return;
    }
    while (q.next()) {
        QStringList privileges;
        bool grantable = false;
        // The privilege text is split on commas. Grant marks WITH GRANT OPTION instead of being
        // listed. For example, Execute,Alter Routine,Grant gives ALTER ROUTINE, EXECUTE … WITH
        // GRANT OPTION after the sort.
        for (const QString &privilege : q.text(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (privilege.compare(QLatin1String("Grant"), Qt::CaseInsensitive) == 0)
                grantable = true;
            else
                privileges << privilege.toUpper();
        }
        // A grantee who holds only Grant on a routine gets no report.
        if (privileges.isEmpty())
            continue;
        privileges.sort();
        const QString type = q.text(0).toUpper();
        // Column 0 picks the kind: FUNCTION is a function and anything else a procedure. Columns 1
        // and 2 fill the routine and grantee places of the grant text.
        model->reportNotRead(type == QLatin1String("FUNCTION") ? pmkinds::Kind::Function : pmkinds::Kind::Procedure,
                             QStringLiteral("grant"),
                             QStringLiteral("%1 ON %2 %3 TO %4%5")
                                 .arg(privileges.join(QLatin1String(", ")), type, q.text(1), q.text(2),
                                      grantable ? QStringLiteral(" WITH GRANT OPTION") : QString()),
                             PMModel::tr("the model has no privileges"));
    }
}

// What no kind holds in the databases of the tables read: a report each.
// False when the statement failed (reported on the connection).
bool myrevReportNotRead(PMModel *model, QTConnection *connection, const QStringList &tables)
{
    QStringList schemas;
    for (const QString &listed : tables) {
        QString schema;
        QString table;
        // Each schema is taken once, in the order first seen; listed names that do not split into
        // schema and table are skipped.
        if (model->getCatalogParts(listed, &schema, &table) && !schemas.contains(schema))
            schemas << schema;
    }
    const PMCatalogStatement *statement = myrevStatement("notRead");
    // The statement takes the schema at each of its placeholders, so counting ? in its text sizes
    // the values. With three placeholders, the schema is passed three times.
    const qsizetype placeholders = QByteArray(statement->text).count('?');
    for (const QString &schema : std::as_const(schemas)) {
        PMCatalogQuery q(connection);
        // The first failing schema stops the loop, so later schemas get neither their reports nor
        // their routine grants.
        if (!q.runOrReport(statement, QVariantList(placeholders, schema), model))
            return false;
        while (q.next()) {
            // The first column's suffix picks the kind; an unknown suffix falls back to Table.
            const pmkinds::Row *row = pmkinds::ofSuffix(q.text(0));
            model->reportNotRead(row ? row->kind : pmkinds::Kind::Table, q.text(1), q.text(2), q.text(3));
        }
        myrevReportRoutineGrants(model, connection, schema);
    }
    return true;
}
} // namespace

bool MYModel::doLoadReferences(QTConnection *connection, const QStringList &tables)
{
    // Before version 5 the base reader does all the work.
    if (myrevOldServer(connection))
        return PMModel::doLoadReferences(connection, tables);
    // The model's tables by name, looked up once for every row.
    QHash<QString, QList<PMTableBase *>> byName;
    // Several tables may share a name, so each name maps to a list, in the order the model returns
    // them.
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto *table = static_cast<PMTableBase *>(m);
        byName[table->getName()].append(table);
    }
    bool result = true;
    QList<PMForeignKeyTable> children;
    for (const QString &listed : tables) {
        PMCatalogName name;
        // A malformed name makes the overall result false, but the other listed tables are still
        // read.
        if (!getCatalogParts(listed, &name.schema, &name.name)) {
            log()->error("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
            result = false;
            continue;
        }
        // The table of that name made last (an earlier run may have made
        // one of the same name).
        PMTableBase *child = nullptr;
        // The last MYTable of that name in the list wins; tables of other types are passed over. A
        // name with no MYTable adds no child.
        for (PMTableBase *table : byName.value(name.boxName()))
            if (qobject_cast<MYTable *>(table))
                child = table;
        if (child)
            children.append({child, name});
    }
    PMCatalogQuery q(connection);
    // ON UPDATE and ON DELETE of each key, by key (its name after prefix).
    const auto takeRules = [](QList<PMForeignKeyRow> *rows, const QHash<QString, PMForeignKeyRow> &rules,
                              const QString &prefix) {
        for (PMForeignKeyRow &row : *rows) {
            const auto rule = rules.constFind(prefix + row.name);
            if (rule != rules.constEnd()) {
                row.onUpdate = rule->onUpdate;
                row.onDelete = rule->onDelete;
            }
        }
    };
    // The per-table reader runs two statements on the shared query. The rules statement is skipped
    // when the table has no foreign keys.
    const auto read = [&](const PMForeignKeyTable &child, QList<PMForeignKeyRow> *rows) {
        if (!q.runOrReport(myrevStatement("foreignKeys"), {child.name.schema, child.name.name}))
            return false;
        while (q.next())
            rows->append(PMForeignKeyRow::read(q));
        if (rows->isEmpty())
            return true;
        if (!q.runOrReport(myrevStatement("foreignKeyRules"), {child.name.schema, child.name.name}))
            return false;
        QHash<QString, PMForeignKeyRow> rules;
        while (q.next()) {
            const PMForeignKeyRow rule = PMForeignKeyRow::read(q);
            rules.insert(rule.name, rule);
        }
        // The per-table rules are keyed by key name only, so the prefix is empty.
        takeRules(rows, rules, QString());
        return true;
    };
    const auto readSchema = [&](const QString &schema, QHash<QString, QList<PMForeignKeyRow>> *rows) {
        if (!q.runOrReport(myrevStatement("schemaForeignKeys"), {schema}))
            return false;
        while (q.next())
            (*rows)[q.text(5)].append(PMForeignKeyRow::read(q));
        if (rows->isEmpty())
            return true;
        if (!q.runOrReport(myrevStatement("schemaForeignKeyRules"), {schema}))
            return false;
        QHash<QString, PMForeignKeyRow> rules; // by table and name
        while (q.next()) {
            const PMForeignKeyRow rule = PMForeignKeyRow::read(q);
            // Rules are keyed by table (column 3), a 0x1f separator, then the key name, so
            // same-named keys in two tables stay apart. The same prefix is rebuilt in the loop
            // below.
            rules.insert(q.text(3) + QChar(0x1f) + rule.name, rule);
        }
        for (auto it = rows->begin(); it != rows->end(); ++it)
            takeRules(&it.value(), rules, it.key() + QChar(0x1f));
        return true;
    };
    const auto findParent = [&](const QString &name) -> PMTableBase * {
        const QList<PMTableBase *> found = byName.value(name);
        // A parent is found only when exactly one model table has that name; a missing or
        // ambiguous name gives null.
        return found.size() == 1 ? found.front() : nullptr;
    };
    // Both readers are handed to foreignKeysBySchema, and its result drives doLoadForeignKeys
    // together with the parent lookup.
    const PMForeignKeysEnd end = doLoadForeignKeys(connection, tr("Loading table references..."), children,
                                                   foreignKeysBySchema(children, readSchema, read), findParent);
    // Binding runs for every child once the keys are loaded, however the load ended.
    for (const PMForeignKeyTable &child : std::as_const(children))
        myrevBindForeignKeyIndexes(child.table);
    // The && order means the not-read reports run only when every name parsed and the key load
    // ended as Done.
    return result && end == PMForeignKeysEnd::Done && myrevReportNotRead(this, connection, tables);
}

// --- tables ---

namespace {
// The name of the server's PRIMARY in the model: <table>_pk unless the
// server names another key or index so (any case), then <table>_pk2 ...
QString myrevPrimaryName(const QString &table, const QStringList &serverNames)
{
    // Server names are compared without case, so an index named T_PK blocks t_pk.
    const auto taken = [&](const QString &name) { return serverNames.contains(name, Qt::CaseInsensitive); };
    QString name = table + QStringLiteral("_pk");
    // Counts up from 2 until a name is free. For table t whose server names include t_pk and
    // t_pk2, the result is t_pk3.
    for (int n = 2; taken(name); ++n)
        name = table + QStringLiteral("_pk") + QString::number(n);
    return name;
}
} // namespace

bool MYTable::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString table;
    // Older servers, and names without a schema, use the SHOW-based statements.
    bool compat = myrevOldServer(connection);
    if (!getModel() || !getModel()->getCatalogParts(name, &schema, &table)) {
        // A name listed without a schema (older servers) is the whole name,
        // points and all.
        const PMCatalogName listed = getModel() ? getModel()->getCatalogName(name) : PMCatalogName::parse(name);
        // A bare name has no catalog and no schema. It is kept whole; otherwise the text before
        // the first point is used.
        const bool bare = listed.catalog.isEmpty() && listed.schema.isEmpty() && !listed.name.isEmpty();
        table = bare ? listed.name : name.split(QLatin1Char('.'), Qt::SkipEmptyParts).value(0);
        schema.clear();
        // A bare name on an older server is expected, so only the other cases are logged.
        if (PMModel *model = getModel(); model && !(bare && compat))
            model->log()->warning("[%s][%d] Given table name is not in the form SCHEMA.TABLE", __FILE__, __LINE__);
        // With no schema, the information_schema statements cannot be used, so the compat path is
        // forced.
        compat = true;
    }
    PMCatalogQuery q(connection);
    // The compat statement matches the table name through a LIKE literal whose wildcards are
    // escaped, so my_t cannot also match myXt.
    bool ran = compat ? q.runQuoted(myrevStatement("tableStatusCompat"), {myrevLikeLiteral(table)})
                      : q.run(myrevStatement("tableStatus"), {schema, table});
    if (!ran) {
        q.report();
    } else {
        if (q.next()) {
            // Columns of the two forms: engine, auto increment, comment,
            // create options. The status's row format and average row
            // length are the server's figures, not options the table
            // declares: those come from the create options only.
            static const int information[] = {0, 3, 5, 4};
            static const int show[] = {1, 10, 17, 16};
            // at[i] is the column of the engine, auto increment, comment and create options, in
            // that order, for the form in use.
            const int *at = compat ? show : information;
            tableOptions.type = q.text(at[0]);
            tableOptions.autoInc = q.text(at[1]);
            const QString comment = q.text(at[2]);
            if (!comment.isEmpty())
                setComment(comment);
            const QString createOptions = q.text(at[3]);
            // System versioning is seen only on the information form when the row has more than
            // seven columns.
            if (!compat && q.columnCount() > 7 && q.text(7) == QLatin1String("SYSTEM VERSIONED"))
                if (PMModel *model = getModel())
                    model->reportNotRead(pmkinds::Kind::Table, QStringLiteral("system versioning"),
                                         schema + QLatin1Char('.') + table,
                                         PMModel::tr("the model has no system-versioned tables; read as a plain "
                                                     "table without its history"));
            // The table's default collation, its character set the
            // collation's first word.
            const int collationAt = compat ? 14 : 6;
            // The collation is read only when the row has that column. The compat form also needs
            // more than 17 columns.
            if (q.columnCount() > (compat ? 17 : collationAt)) {
                tableOptions.collation = q.text(collationAt);
                // The character set is the collation's text before the first underscore; for
                // example, utf8mb4_general_ci gives utf8mb4.
                tableOptions.charset = tableOptions.collation.section(QLatin1Char('_'), 0, 0);
            }
            // Each space-separated word is split at its =. For example, max_rows=100 pack_keys=1
            // gives maxRows 100 and packKeys true. A type or auto_increment here replaces the
            // value read from the status columns above.
            for (const QString &piece : createOptions.split(QLatin1Char(' '))) {
                const QString word = piece.section(QLatin1Char('='), 0, 0).toLower();
                const QString value = piece.section(QLatin1Char('='), 1, 1);
                if (word == QLatin1String("type"))
                    tableOptions.type = value;
                else if (word == QLatin1String("auto_increment"))
                    tableOptions.autoInc = value;
                else if (word == QLatin1String("avg_row_length"))
                    tableOptions.avgRowLength = value;
                else if (word == QLatin1String("checksum"))
                    tableOptions.checksum = value.toInt() != 0;
                else if (word == QLatin1String("comment"))
                    setComment(value);
                else if (word == QLatin1String("max_rows"))
                    tableOptions.maxRows = value;
                else if (word == QLatin1String("min_rows"))
                    tableOptions.minRows = value;
                else if (word == QLatin1String("pack_keys"))
                    tableOptions.packKeys = value.toInt() != 0;
                else if (word == QLatin1String("password"))
                    tableOptions.password = value;
                else if (word == QLatin1String("delay_key_write"))
                    tableOptions.delayKeyWrite = value.toInt() != 0;
                else if (word == QLatin1String("row_format"))
                    tableOptions.rowFormat = value;
                else if (word == QLatin1String("raid_type"))
                    tableOptions.raidType = value;
                else if (word == QLatin1String("raid_chunks"))
                    tableOptions.raidChunks = value;
                else if (word == QLatin1String("raid_chunksize"))
                    tableOptions.raidChunkSize = value;
            }
            // The folders, quoted (a quote doubled or escaped, a space kept).
            static const QRegularExpression folder(QStringLiteral("\\b(DATA|INDEX) DIRECTORY='((?:[^'\\\\]|''|\\\\.)*)'"),
                                                   QRegularExpression::CaseInsensitiveOption);
            // Each DATA or INDEX DIRECTORY match has its quoting undone. A backslash or quote
            // followed by another character keeps only that next character, so '/x/it''s' gives
            // /x/it's.
            for (const QRegularExpressionMatch &m : folder.globalMatch(createOptions)) {
                const QString quoted = m.captured(2);
                QString path;
                for (qsizetype i = 0; i < quoted.size(); ++i) {
                    if ((quoted.at(i) == QLatin1Char('\\') || quoted.at(i) == QLatin1Char('\'')) && i + 1 < quoted.size())
                        ++i;
                    path += quoted.at(i);
                }
                (m.captured(1).compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0 ? tableOptions.dataDir
                                                                                          : tableOptions.indexDir) = path;
            }
        }
        // The base's steps, with the parts found here.
        setName(compat ? table : schema + QLatin1Char('.') + table);
        // Keeps the current top-left corner and gives the table a 50 by 50 size.
        setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
        // A step that fails fails the load.
        ran = doLoadColumns(connection, QString(), schema, table) && doLoadIndexs(connection, QString(), schema, table)
              && doLoadPrimaryKeys(connection, QString(), schema, table)
              && doLoadCheckConstraints(connection, QString(), schema, table);
    }
    // Sets the name again on every path, including a failed status statement.
    setName(compat ? table : schema + QLatin1Char('.') + table);
    return ran;
}

bool MYTable::doLoadColumns(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    // An empty schema forces the compat statement even on newer servers.
    const bool compat = schema.isEmpty() || myrevOldServer(connection);
    // Server-quoted defaults are assumed only for MariaDB on the information path.
    const bool quotedDefaults = !compat && myrevMariaDB(connection);
    PMCatalogQuery q(connection);
    const bool ran = compat ? q.runQuoted(myrevStatement("columnsCompat"), {myrevQuoted(schema, table)})
                            : q.run(myrevStatement("columns"), {schema, table});
    if (!ran) {
        q.report();
        return false;
    }
    static const QRegularExpression word(QStringLiteral("(\\w+)"));
    static const QRegularExpression arguments(QStringLiteral("\\(([^)]+)"));
    while (q.next()) {
        PMColumnRow row = PMColumnRow::read(q);
        const QString &type = row.type;
        QString typeName;
        if (!type.isEmpty()) {
            const QRegularExpressionMatch m = word.match(type);
            // The type's first word, upper-cased: int(10) unsigned gives INT, and an empty type
            // gives no name.
            typeName = m.hasMatch() ? m.captured(1).toUpper() : QString();
        }
        if (!row.defaultValue.isEmpty())
            row.defaultValue = myrevDefault(row.defaultValue, typeName, quotedDefaults);
        const bool primary = q.field(PMCatalogField::Key) == QLatin1String("PRI");
        const QString extra = q.field(PMCatalogField::Extra);
        const bool autoInc = extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        static const QRegularExpression onUpdate(QStringLiteral("\\bon update (\\S+)"), QRegularExpression::CaseInsensitiveOption);
        // Takes the word after on update in the extra text; for example, on update
        // current_timestamp() gives current_timestamp().
        const QString updated = onUpdate.match(extra).captured(1);
        // A generated column: VIRTUAL or STORED GENERATED (older MariaDB:
        // VIRTUAL or PERSISTENT); its expression has no place in the model.
        static const QRegularExpression generated(QStringLiteral("\\b(VIRTUAL|STORED|PERSISTENT)\\b( GENERATED)?"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // The matched kind, upper-cased, such as STORED GENERATED, goes into the report. The
        // column is still read as a plain column.
        const QString generatedAs = generated.match(extra).captured(0).toUpper();
        if (!generatedAs.isEmpty())
            if (PMModel *model = getModel())
                model->reportNotRead(pmkinds::Kind::Table, QStringLiteral("generated column"),
                                     getName() + QLatin1Char('.') + row.name,
                                     PMModel::tr("the model has no generated columns (%1); read as a plain column")
                                         .arg(generatedAs));
        // A character set and collation of the column's own: one that is
        // not the table's default.
        const QString charset = !compat && q.columnCount() > 7 ? q.text(6) : QString();
        const QString collation = !compat && q.columnCount() > 7 ? q.text(7) : QString();
        // This compares against the table collation set in doLoad, so columns must be read after
        // the status row. A column whose collation equals the table's keeps neither value.
        const bool ownCollation = !collation.isEmpty() && collation != tableOptions.collation;
        pmrows::column(this, row, [&](PMColumn *made, const PMColumnRow &) {
            auto *column = qobject_cast<MYColumn *>(made);
            if (!column)
                return;
            if (typeName == QLatin1String("ENUM") || typeName == QLatin1String("SET")) {
                // ENUM and SET keep their value list; length and flags are not read for them.
                column->setValues(myrevQuotedList(type));
            } else if (!type.isEmpty()) {
                const QRegularExpressionMatch a = arguments.match(type);
                if (a.hasMatch()) {
                    // The first argument becomes both length and precision, and the second the
                    // scale. For example, decimal(10,2) unsigned zerofill gives 10, 10 and 2, with
                    // unsigned and zerofill set by the loop below.
                    const QStringList args = a.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
                    if (!args.isEmpty()) {
                        column->setLength(args.at(0).trimmed());
                        column->setPrecision1(args.at(0).trimmed());
                    }
                    if (args.size() > 1)
                        column->setScale(args.at(1).trimmed());
                }
                const QStringList words = type.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                // Words after the first are flags; a lone ) word stops the scan.
                for (qsizetype i = 1; i < words.size() && words.at(i) != QLatin1String(")"); ++i) {
                    const QString flag = words.at(i).toLower();
                    if (flag == QLatin1String("binary"))
                        column->setBinary(true);
                    else if (flag == QLatin1String("zerofill"))
                        column->setZeroFill(true);
                    else if (flag == QLatin1String("unsigned"))
                        column->setUnsigned(true);
                }
            }
            if (!typeName.isEmpty())
                column->setDataType(typeName);
            if (primary)
                column->setPrimaryKey(true);
            if (autoInc)
                column->setAutoInc(true);
            if (!updated.isEmpty())
                column->setOnUpdate(updated);
            if (ownCollation) {
                column->setCharset(charset);
                column->setCollation(collation);
            }
        });
    }
    return true;
}

bool MYTable::doLoadIndexs(QTConnection *connection, const QString &, const QString &schema, const QString &table)
{
    const bool compat = schema.isEmpty() || myrevOldServer(connection);
    PMCatalogQuery q(connection);
    const bool ran = compat ? q.runQuoted(myrevStatement("indexesCompat"), {myrevQuoted(schema, table)})
                            : q.run(myrevStatement("indexes"), {schema, table});
    if (!ran) {
        q.report();
        return false;
    }
    // The index type; servers without its column had the mark one column
    // before.
    const int method = q.columnMap().at(PMCatalogField::Method);
    // The type column is the mapped method column when the row has it, otherwise the one before
    // it.
    const int typeColumn = q.columnCount() > method ? method : method - 1;
    struct Read {
        PMIndexColumnRow row;
        bool fullText;
        QString prefix;
    };
    QList<Read> rows;
    QStringList serverNames;
    while (q.next()) {
        // All rows are read before any index is made, so every server name is known before PRIMARY
        // is renamed.
        rows.append({PMIndexColumnRow::read(q), q.text(typeColumn) == QLatin1String("FULLTEXT"),
                     q.field(PMCatalogField::Prefix)});
        if (rows.last().row.name != QLatin1String("PRIMARY"))
            serverNames << rows.last().row.name;
    }
    // The server's own names stay as they are; PRIMARY's takes a free one.
    reversePrimary = myrevPrimaryName(table, serverNames);
    pmrows::IndexBuilder indexes(this);
    for (Read &read : rows) {
        PMIndexColumnRow &row = read.row;
        if (row.name == QLatin1String("PRIMARY"))
            row.name = reversePrimary;
        row.index = row.name;
        // The PRIMARY row carries the renamed name both as its own name and as its index name.
        const pmrows::IndexBuilder::Added added = indexes.add(row, true);
        // Full text is set only on an index this row newly made. A prefix length is set on each
        // index column that has one.
        if (auto *index = qobject_cast<MYIndex *>(added.index); index && added.made && read.fullText)
            index->setFullText(true);
        if (auto *column = qobject_cast<MYIndexColumn *>(added.column); column && !read.prefix.isEmpty())
            column->setLength(read.prefix);
    }
    return true;
}

bool MYTable::doLoadPrimaryKeys(QTConnection *connection, const QString &, const QString &schema,
                                const QString &table)
{
    // Older servers and schemaless names build the primary key from the columns' primary flags,
    // without reading keys.
    if (schema.isEmpty() || myrevOldServer(connection)) {
        // The key from the columns' flags (not bound to an index).
        PMKey *key = nullptr;
        for (PMColumn *column : getColumns()) {
            if (!column->getPrimaryKey())
                continue;
            if (!key) {
                // When no key can be made, the table is left without a primary key and the step
                // still succeeds.
                key = getNewKey();
                if (!key)
                    return true;
                // The PRIMARY name chosen by the index step is reused; without one, table_pk is
                // used.
                key->setName(reversePrimary.isEmpty() ? table + QStringLiteral("_pk") : reversePrimary);
                key->setPrimary(true);
            }
            // Each primary column is paired with itself, in the order getColumns returns them.
            if (PMRefExpression *pair = key->getNewRefExpression()) {
                pair->setChildColumn(column->getName());
                pair->bindColumn(0, column);
            }
        }
        return true;
    }
    QList<PMKeyColumnRow> rows;
    PMCatalogQuery q(connection);
    if (!q.runOrReport(myrevStatement("keys"), {schema, table}))
        return false;
    QStringList serverNames;
    while (q.next()) {
        rows.append(PMKeyColumnRow::read(q));
        if (rows.last().key != QLatin1String("PRIMARY"))
            serverNames << rows.last().key;
    }
    // The name the indexes gave PRIMARY, so the key finds its index.
    const QString primaryName = reversePrimary.isEmpty() ? myrevPrimaryName(table, serverNames) : reversePrimary;
    for (PMKeyColumnRow &row : rows)
        if (row.key == QLatin1String("PRIMARY"))
            row.key = primaryName;
    pmrows::keys(this, rows);
    return true;
}

bool MYTable::doLoadCheckConstraints(QTConnection *connection, const QString &, const QString &schema,
                                     const QString &table)
{
    PMModel *model = getModel();
    // Nothing is read without a model, a schema or a newer server. A failing check or partition
    // statement is neither reported nor allowed to fail the load.
    if (!model || schema.isEmpty() || myrevOldServer(connection))
        return true;
    PMCatalogQuery q(connection);
    if (q.run(myrevStatement("checks"), {schema, table}))
        while (q.next())
            model->reportNotRead(pmkinds::Kind::Table, QStringLiteral("check"),
                                 getName() + QLatin1Char('.') + q.field(PMCatalogField::Name),
                                 PMModel::tr("the model has no check constraints: CHECK (%1)")
                                     .arg(q.field(PMCatalogField::Definition)));
    if (q.run(myrevStatement("partitions"), {schema, table})) {
        QStringList partitions;
        while (q.next())
            partitions << q.field(PMCatalogField::Name);
        // A partitioned table gets one report, with the number and the names of its partitions.
        if (!partitions.isEmpty())
            model->reportNotRead(pmkinds::Kind::Table, QStringLiteral("partitions"), getName(),
                                 PMModel::tr("the model has no partitions; read as one table without its %1 "
                                             "partitions (%2)")
                                     .arg(partitions.size())
                                     .arg(partitions.join(QStringLiteral(", "))));
    }
    return true;
}

// --- views and stored code ---

bool MYView::doLoad(QTConnection *connection, const QString &name)
{
    QString owner;
    QString view;
    // Views need a schema; a name that does not split is logged and the load fails.
    if (!getModel() || !getModel()->getCatalogParts(name, &owner, &view)) {
        if (PMModel *model = getModel())
            model->log()->warning("[%s][%d] Given view name is not in the form SCHEMA.VIEW", __FILE__, __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.run(myrevStatement("view"), {owner, view});
    bool found = false;
    if (!ran) {
        q.report();
    } else if (q.next()) {
        found = true;
        // Formatted as a reopened model formats it (the server writes no
        // blank after a comma, which the second formatting adds).
        setDef(q.text(0));
        setDef(getDef());
        const QString option = q.text(1);
        // NONE means no check option, so it is not kept.
        if (option != QLatin1String("NONE"))
            checkOption = option;
        // Only INVOKER is kept as the security; any other value leaves the field as it was.
        if (q.text(2) == QLatin1String("INVOKER"))
            security = q.text(2);
    }
    setName(name);
    // A view that is not found keeps its name and returns whether the statement ran.
    if (!found)
        return ran;
    // An ALGORITHM other than the server's choice: the view's own text,
    // the one written with that ALGORITHM.
    if (!q.runQuoted(myrevStatement("viewCreate"), {myrevQuoted(owner, view)}, PMCatalogQuery::Prepared)) {
        q.report();
        return false;
    }
    static const QRegularExpression algorithm(QStringLiteral("^CREATE\\s+ALGORITHM\\s*=\\s*(MERGE|TEMPTABLE)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The ALGORITHM clause is read from column 1 of the create statement. UNDEFINED, or no clause,
    // gives an empty choice.
    const QString chosen = q.next() ? algorithm.match(q.text(1)).captured(1).toUpper() : QString();
    if (!chosen.isEmpty()) {
        QString text = getSQLCreate(false);
        // The clause is inserted right after CREATE and its space, so CREATE VIEW v becomes CREATE
        // ALGORITHM=MERGE VIEW v. This text is then kept as the view's manual create text.
        const qsizetype create = text.indexOf(QLatin1String("CREATE "));
        if (create >= 0) {
            text.insert(create + 7, QStringLiteral("ALGORITHM=") + chosen + QLatin1Char(' '));
            setCreateSQLCreateManual(text);
            setCreateSQLCreateManual(true);
        }
    }
    return true;
}

namespace {

// A function's or procedure's definition and creation text; false when a
// statement failed (reported on the connection).
template <class Routine>
bool myrevLoadRoutine(Routine *routine, QTConnection *connection, const QString &name, const char *kind,
                      const char *definitionKey, const char *createKey)
{
    QString schema;
    QString routineName;
    if (!routine->getModel() || !routine->getModel()->getCatalogParts(name, &schema, &routineName)) {
        if (PMModel *model = routine->getModel())
            model->log()->warning("[%s][%d] Given %s name is not in the form SCHEMA.%s", __FILE__, __LINE__,
                                  QByteArray(kind).toLower().constData(), kind);
        return false;
    }
    // The name is set before any statement runs, so a failed read still leaves the routine named.
    routine->setName(schema + QLatin1Char('.') + routineName);
    PMCatalogQuery q(connection);
    if (!q.run(myrevStatement(definitionKey), {schema, routineName})) {
        q.report();
        return false;
    }
    if (q.next()) {
        routine->setDef(q.text(0));
        // The SQL mode is taken only when the row has a second column; otherwise it is cleared.
        routine->setSqlMode(q.columnCount() > 1 ? q.text(1) : QString());
    }
    if (!q.runQuoted(myrevStatement(createKey), {myrevQuoted(schema, routineName)}, PMCatalogQuery::Prepared)) {
        q.report();
        return false;
    }
    // The creation text is column 2 of the create statement's row.
    if (q.next())
        routine->setCreateText(q.text(2));
    return true;
}

} // namespace

bool MYFunction::doLoad(QTConnection *connection, const QString &name)
{
    return myrevLoadRoutine(this, connection, name, "FUNCTION", "functionDefinition", "functionCreate");
}

bool MYProcedure::doLoad(QTConnection *connection, const QString &name)
{
    return myrevLoadRoutine(this, connection, name, "PROCEDURE", "procedureDefinition", "procedureCreate");
}

bool MYTrigger::doLoad(QTConnection *connection, const QString &name)
{
    QString schema;
    QString trigger;
    if (!getModel() || !getModel()->getCatalogParts(name, &schema, &trigger)) {
        if (PMModel *model = getModel())
            model->log()->warning("[%s][%d] Given Trigger name is not in the form SCHEMA.TRIGGER", __FILE__, __LINE__);
        return false;
    }
    PMCatalogQuery q(connection);
    const bool ran = q.run(myrevStatement("trigger"), {schema, trigger});
    QString definition;
    if (!ran) {
        q.report();
    } else if (q.next()) {
        const PMSqlNames &names = myrevNames();
        // Joins columns 0 and 1 with a space, then on, then the identifier forms of columns 2 and
        // 3 joined by a point, then FOR EACH ROW and the body from column 4.
        definition = q.text(0) + QLatin1Char(' ') + q.text(1) + QStringLiteral(" on ") + names.identifier(q.text(2))
                     + QLatin1Char('.') + names.identifier(q.text(3)) + QStringLiteral("\n  FOR EACH ROW \n") + q.text(4);
        // The SQL mode is taken only when the row has a sixth column.
        sqlMode = q.columnCount() > 5 ? q.text(5) : QString();
    }
    // Name and definition are set on every path, so a failed or empty read leaves an empty
    // definition.
    setName(schema + QLatin1Char('.') + trigger);
    setDef(definition);
    return ran;
}
