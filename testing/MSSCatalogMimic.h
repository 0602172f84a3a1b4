#pragma once
// A mimic of the SQL Server catalogue on the PostgreSQL test server, read
// through the real ODBC driver (Qt Core, Sql and Test, qztools' SqlExt):
// a database of its own whose information_schema is replaced by tables
// shaped like SQL Server's INFORMATION_SCHEMA views (the columns in the
// server's order, so SELECT * reads them by position), with the system
// tables sysobjects, syscolumns and syscomments and the functions the
// statements call (db_name, schema_name, user_name, permissions,
// object_id, object_name, columnproperty, IDENT_SEED, IDENT_INCR) in its
// public schema. The statements run on it verbatim.
//
// EXEC of a system procedure only SQL Server takes: a RoutedConnection
// sends those statements to the scripted SQL driver (ScriptedSqlDriver.h)
// and every other one to the mimic, on one connection.

#include "ScriptedSqlDriver.h"
#include "SqlExt.h"
#include "TestDataSources.h"
#include "TestKit.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>

#include <memory>

namespace mssmimic {

// The catalogue name the mimic's db_name() answers.
inline QString catalogName() { return QStringLiteral("Shop"); }

// The empty catalogue, statement by statement.
inline QStringList catalogue()
{
    return {
        "DROP SCHEMA information_schema CASCADE",
        "CREATE SCHEMA information_schema",
        "CREATE TABLE information_schema.tables (table_catalog text, table_schema text, table_name text,"
        " table_type text)",
        "CREATE TABLE information_schema.columns (table_catalog text, table_schema text, table_name text,"
        " column_name text, ordinal_position integer, column_default text, is_nullable text, data_type text,"
        " character_maximum_length integer, numeric_precision integer, numeric_scale integer,"
        " domain_catalog text, domain_schema text, domain_name text)",
        "CREATE TABLE information_schema.domains (domain_catalog text, domain_schema text, domain_name text,"
        " data_type text, character_maximum_length integer, character_octet_length integer,"
        " collation_catalog text, collation_schema text, collation_name text, character_set_catalog text,"
        " character_set_schema text, character_set_name text, numeric_precision integer,"
        " numeric_precision_radix integer, numeric_scale integer, datetime_precision integer,"
        " domain_default text)",
        "CREATE TABLE information_schema.views (table_catalog text, table_schema text, table_name text,"
        " view_definition text, check_option text, is_updatable text)",
        "CREATE TABLE information_schema.table_constraints (constraint_catalog text, constraint_schema text,"
        " constraint_name text, table_catalog text, table_schema text, table_name text, constraint_type text)",
        "CREATE TABLE information_schema.key_column_usage (constraint_catalog text, constraint_schema text,"
        " constraint_name text, table_catalog text, table_schema text, table_name text, column_name text,"
        " ordinal_position integer)",
        "CREATE TABLE sysobjects (name text, id integer, xtype text, uid integer, info integer, parent_obj integer)",
        "CREATE TABLE syscolumns (id integer, colid integer, name text)",
        "CREATE TABLE syscomments (id integer, colid integer, text text, encrypted integer)",
        // The schemas by id, the objects the user holds no permission on,
        // and the identity columns with their seeds and increments.
        "CREATE TABLE mimic_schemas (uid integer, name text)",
        "CREATE TABLE mimic_denied (id integer)",
        "CREATE TABLE mimic_identity (table_id integer, column_name text, seed integer, incr integer)",
        "CREATE FUNCTION db_name() RETURNS text AS $$ SELECT 'Shop'::text $$ LANGUAGE sql",
        "CREATE FUNCTION schema_name(integer) RETURNS text AS $$ SELECT name FROM mimic_schemas WHERE uid = $1 $$"
        " LANGUAGE sql",
        "CREATE FUNCTION user_name(integer) RETURNS text AS $$ SELECT name FROM mimic_schemas WHERE uid = $1 $$"
        " LANGUAGE sql",
        "CREATE FUNCTION permissions(integer) RETURNS integer AS $$ SELECT CASE WHEN EXISTS (SELECT 1 FROM"
        " mimic_denied WHERE id = $1) THEN 0 ELSE 1 END $$ LANGUAGE sql",
        // "[schema].[name]" in its schema; a bare name in dbo, the caller's
        // default schema.
        "CREATE FUNCTION object_id(text) RETURNS integer AS $$ SELECT o.id FROM sysobjects o JOIN mimic_schemas s"
        " ON s.uid = o.uid WHERE '[' || replace(s.name, ']', ']]') || '].[' || replace(o.name, ']', ']]') || ']'"
        " = $1 OR (s.name = 'dbo' AND o.name = $1) $$ LANGUAGE sql",
        "CREATE FUNCTION object_name(integer) RETURNS text AS $$ SELECT name FROM sysobjects WHERE id = $1 $$"
        " LANGUAGE sql",
        "CREATE FUNCTION columnproperty(integer, text, text) RETURNS integer AS $$ SELECT CASE WHEN $3 ="
        " 'IsIdentity' AND EXISTS (SELECT 1 FROM mimic_identity WHERE table_id = $1 AND column_name = $2) THEN 1"
        " ELSE 0 END $$ LANGUAGE sql",
        "CREATE FUNCTION ident_seed(text) RETURNS integer AS $$ SELECT seed FROM mimic_identity WHERE table_id ="
        " object_id($1) $$ LANGUAGE sql",
        "CREATE FUNCTION ident_incr(text) RETURNS integer AS $$ SELECT incr FROM mimic_identity WHERE table_id ="
        " object_id($1) $$ LANGUAGE sql",
    };
}

// A view's text longer than the 4,000 characters INFORMATION_SCHEMA.VIEWS
// gives: "CREATE VIEW dbo.<name> AS SELECT '<x…>' AS A".
inline QString longView(const QString &name)
{
    return QStringLiteral("CREATE VIEW dbo.%1 AS SELECT '%2' AS A").arg(name, QString(4500, QLatin1Char('x')));
}

// The database Shop. Schemas dbo (the caller's default) and sales.
// - dbo.Regions: Country CHAR(2), Code INT, the primary key PK_Regions on
//   both.
// - dbo.Customers: ID INT IDENTITY (1, 1) with PK_Customers, Name
//   NVARCHAR(40) with the unique key UQ_Customers_Name, A INT DEFAULT
//   ((0)) with the check CK_Customers_A "([A]>(0))", Straße NVARCHAR(MAX),
//   Phone of the user type Phone.
// - sales.Orders: ID INT IDENTITY (100, 5) with PK_Orders, CustomerID,
//   ShipCountry and ShipCode, BillCountry and BillCode (two two-column
//   foreign keys to Regions: their rows are in the scripted answers),
//   Total DECIMAL(10,2) NOT NULL, OrderDate DATETIME, Qty INT with the
//   check CK_Orders_Qty in schema sales.
// - dbo.Orders: ID INT, no identity (a bare "Orders" finds it).
// - Views: BigOrders (Windows line ends), LongView (past 4,000
//   characters, kept whole in syscomments), CutView (as long, without
//   syscomments rows), Übersicht.
// - Procedures PurgeOrders (three syscomments rows stored out of order) and
//   Secret (no permission); functions OrdersOf (table-valued), Tax
//   (scalar), TopOrders (inline); triggers TR_Customers (three rows, two
//   of them alike) and
//   sales.TR_Orders (encrypted); user types Phone VARCHAR(20) and Amount
//   NUMERIC(19,4) DEFAULT ((0)).
inline QStringList shop()
{
    // As string literals: quotes doubled.
    const auto literal = [](QString text) { return text.replace(QLatin1Char('\''), QStringLiteral("''")); };
    const QString longText = longView(QStringLiteral("LongView"));
    const QString cutText = longView(QStringLiteral("CutView"));
    return {
        "INSERT INTO mimic_schemas VALUES (1, 'dbo'), (5, 'sales')",
        "INSERT INTO information_schema.tables VALUES"
        " ('Shop', 'dbo', 'Regions', 'BASE TABLE'), ('Shop', 'dbo', 'Customers', 'BASE TABLE'),"
        " ('Shop', 'sales', 'Orders', 'BASE TABLE'), ('Shop', 'dbo', 'Orders', 'BASE TABLE'),"
        " ('Shop', 'dbo', 'BigOrders', 'VIEW'), ('Shop', 'dbo', 'LongView', 'VIEW'),"
        " ('Shop', 'dbo', 'CutView', 'VIEW'), ('Shop', 'dbo', 'Übersicht', 'VIEW')",
        "INSERT INTO information_schema.columns VALUES"
        " ('Shop', 'dbo', 'Regions', 'Country', 1, NULL, 'NO', 'char', 2, NULL, NULL, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Regions', 'Code', 2, NULL, 'NO', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Customers', 'ID', 1, NULL, 'NO', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Customers', 'Name', 2, NULL, 'YES', 'nvarchar', 40, NULL, NULL, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Customers', 'A', 3, '((0))', 'YES', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Customers', 'Straße', 4, NULL, 'YES', 'nvarchar', -1, NULL, NULL, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Customers', 'Phone', 5, NULL, 'YES', 'varchar', 20, NULL, NULL, 'Shop', 'dbo', 'Phone'),"
        " ('Shop', 'sales', 'Orders', 'ID', 1, NULL, 'NO', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'CustomerID', 2, NULL, 'YES', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'ShipCountry', 3, NULL, 'YES', 'char', 2, NULL, NULL, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'ShipCode', 4, NULL, 'YES', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'BillCountry', 5, NULL, 'YES', 'char', 2, NULL, NULL, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'BillCode', 6, NULL, 'YES', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'Total', 7, NULL, 'NO', 'decimal', NULL, 10, 2, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'OrderDate', 8, NULL, 'YES', 'datetime', NULL, NULL, NULL, NULL, NULL, NULL),"
        " ('Shop', 'sales', 'Orders', 'Qty', 9, NULL, 'YES', 'int', NULL, 10, 0, NULL, NULL, NULL),"
        " ('Shop', 'dbo', 'Orders', 'ID', 1, NULL, 'NO', 'int', NULL, 10, 0, NULL, NULL, NULL)",
        "INSERT INTO information_schema.domains VALUES"
        " ('Shop', 'dbo', 'Phone', 'varchar', 20, 20, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
        " NULL),"
        " ('Shop', 'dbo', 'Amount', 'numeric', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 19, 10, 4, NULL,"
        " '((0))')",
        "INSERT INTO information_schema.table_constraints VALUES"
        " ('Shop', 'dbo', 'PK_Regions', 'Shop', 'dbo', 'Regions', 'PRIMARY KEY'),"
        " ('Shop', 'dbo', 'PK_Customers', 'Shop', 'dbo', 'Customers', 'PRIMARY KEY'),"
        " ('Shop', 'dbo', 'UQ_Customers_Name', 'Shop', 'dbo', 'Customers', 'UNIQUE'),"
        " ('Shop', 'dbo', 'CK_Customers_A', 'Shop', 'dbo', 'Customers', 'CHECK'),"
        " ('Shop', 'sales', 'PK_Orders', 'Shop', 'sales', 'Orders', 'PRIMARY KEY'),"
        " ('Shop', 'sales', 'FK_Orders_Ship', 'Shop', 'sales', 'Orders', 'FOREIGN KEY')",
        "INSERT INTO information_schema.key_column_usage VALUES"
        " ('Shop', 'dbo', 'PK_Regions', 'Shop', 'dbo', 'Regions', 'Code', 2),"
        " ('Shop', 'dbo', 'PK_Regions', 'Shop', 'dbo', 'Regions', 'Country', 1),"
        " ('Shop', 'dbo', 'PK_Customers', 'Shop', 'dbo', 'Customers', 'ID', 1),"
        " ('Shop', 'dbo', 'UQ_Customers_Name', 'Shop', 'dbo', 'Customers', 'Name', 1),"
        " ('Shop', 'sales', 'PK_Orders', 'Shop', 'sales', 'Orders', 'ID', 1),"
        " ('Shop', 'sales', 'FK_Orders_Ship', 'Shop', 'sales', 'Orders', 'ShipCountry', 1)",
        QStringLiteral("INSERT INTO information_schema.views VALUES"
                       " ('Shop', 'dbo', 'BigOrders', E'CREATE VIEW dbo.BigOrders\\r\\nAS\\r\\nSELECT ID, Total FROM"
                       " sales.Orders WHERE Total > 100', 'NONE', 'YES'),"
                       " ('Shop', 'dbo', 'LongView', '%1', 'NONE', 'NO'),"
                       " ('Shop', 'dbo', 'CutView', '%2', 'NONE', 'NO'),"
                       " ('Shop', 'dbo', 'Übersicht', 'CREATE VIEW dbo.Übersicht AS select Name AS Straße FROM"
                       " dbo.Customers', 'NONE', 'YES')")
            .arg(literal(longText.left(4000)), literal(cutText.left(4000))),
        "INSERT INTO sysobjects VALUES"
        " ('Regions', 1, 'U', 1, 0, 0), ('Customers', 2, 'U', 1, 0, 0), ('Orders', 3, 'U', 5, 0, 0),"
        " ('Orders', 4, 'U', 1, 0, 0), ('CK_Customers_A', 10, 'C', 1, 3, 2), ('PurgeOrders', 11, 'P', 1, 0, 0),"
        " ('Secret', 12, 'P', 1, 0, 0), ('OrdersOf', 13, 'TF', 1, 0, 0), ('Tax', 14, 'FN', 1, 0, 0),"
        " ('TopOrders', 15, 'IF', 1, 0, 0), ('TR_Orders', 16, 'TR', 5, 0, 3), ('TR_Customers', 17, 'TR', 1, 0, 2),"
        " ('BigOrders', 18, 'V', 1, 0, 0), ('LongView', 19, 'V', 1, 0, 0), ('CutView', 20, 'V', 1, 0, 0),"
        " ('CK_Orders_Qty', 21, 'C', 5, 9, 3), ('Übersicht', 22, 'V', 1, 0, 0)",
        "INSERT INTO syscolumns VALUES (2, 1, 'ID'), (2, 2, 'Name'), (2, 3, 'A'), (2, 4, 'Straße'), (2, 5, 'Phone'),"
        " (3, 1, 'ID'), (3, 9, 'Qty'), (4, 1, 'ID')",
        "INSERT INTO mimic_denied VALUES (12)",
        "INSERT INTO mimic_identity VALUES (2, 'ID', 1, 1), (3, 'ID', 100, 5)",
        QStringLiteral(
            "INSERT INTO syscomments VALUES"
            " (10, 1, '([A]>(0))', 0), (21, 1, '([Qty]>(0))', 0),"
            " (11, 2, E'  DELETE FROM sales.Orders\\r\\n  WHERE OrderDate < @before;\\r\\n', 0),"
            " (11, 3, 'END', 0),"
            " (11, 1, E'CREATE PROCEDURE dbo.PurgeOrders @before datetime\\r\\nAS\\r\\nBEGIN\\r\\n', 0),"
            " (12, 1, 'CREATE PROCEDURE dbo.Secret AS SELECT 1', 0),"
            " (13, 1, E'CREATE FUNCTION dbo.OrdersOf (@c int)\\nRETURNS @t TABLE (ID int)\\nAS\\nBEGIN\\n', 0),"
            " (13, 2, E'  INSERT @t SELECT ID FROM sales.Orders WHERE CustomerID = @c\\n  RETURN\\nEND', 0),"
            " (14, 1, 'CREATE FUNCTION dbo.Tax (@v money) RETURNS money AS BEGIN RETURN @v * 0.2 END', 0),"
            " (15, 1, 'CREATE FUNCTION dbo.TopOrders () RETURNS TABLE AS RETURN SELECT TOP 10 ID FROM sales.Orders',"
            " 0),"
            " (16, 1, NULL, 1),"
            " (17, 3, E'UPDATE dbo.Customers SET A = 1 WHERE A IS NULL;\\n', 0),"
            " (17, 2, E'UPDATE dbo.Customers SET A = 1 WHERE A IS NULL;\\n', 0),"
            " (17, 1, E'CREATE TRIGGER dbo.TR_Customers ON dbo.Customers AFTER INSERT\\nAS\\n', 0),"
            " (18, 1, E'CREATE VIEW dbo.BigOrders\\r\\nAS\\r\\nSELECT ID, Total FROM sales.Orders WHERE Total > 100',"
            " 0),"
            " (19, 1, '%1', 0), (19, 2, '%2', 0),"
            " (22, 1, 'CREATE VIEW dbo.Übersicht AS select Name AS Straße FROM dbo.Customers', 0)")
            .arg(literal(longText.left(4000)), literal(longText.mid(4000))),
    };
}

// A database of its own on the PostgreSQL test server holding the empty
// catalogue; dropped when it goes out of scope.
class Database
{
public:
    explicit Database(const QString &stem) : privateName(swtest::uniquePrefix(stem).chopped(1))
    {
        admin = swtest::open(swtest::Source::PostgreSQL, privateName + QStringLiteral("_admin"), &failure);
        if (!admin.isValid())
            return;
        failure = exec(admin, QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(privateName));
        if (!failure.isEmpty())
            return;
        made = true;
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), privateName);
        db.setDatabaseName(connectionString());
        db.setUserName(swtest::user(swtest::Source::PostgreSQL));
        db.setPassword(swtest::password(swtest::Source::PostgreSQL));
        if (!db.open()) {
            failure = QStringLiteral("cannot open %1: %2").arg(privateName, db.lastError().text());
            return;
        }
        ready = run(catalogue(), &failure);
    }
    ~Database()
    {
        const QString name = db.connectionName();
        if (db.isValid())
            db.close();
        db = QSqlDatabase();
        if (!name.isEmpty())
            QSqlDatabase::removeDatabase(name);
        if (made && admin.isOpen())
            exec(admin, QStringLiteral("DROP DATABASE \"%1\"").arg(privateName));
        const QString adminName = admin.connectionName();
        admin.close();
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(adminName);
    }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool isOpen() const { return ready; }
    QString error() const { return failure; }
    QString name() const { return privateName; }
    QSqlDatabase database() const { return db; }
    // The test DSN with this database.
    QString connectionString() const
    {
        return QStringLiteral("%1;Database=%2").arg(swtest::dsn(swtest::Source::PostgreSQL), privateName);
    }
    // Runs the statements in order; false with the failing one in *why.
    bool run(const QStringList &statements, QString *why)
    {
        for (const QString &statement : statements) {
            const QString failed = exec(db, statement);
            if (!failed.isEmpty()) {
                *why = failed;
                return false;
            }
        }
        return true;
    }

private:
    static QString exec(const QSqlDatabase &on, const QString &statement)
    {
        QSqlQuery q(on);
        return q.exec(statement) ? QString()
                                 : q.lastError().text().left(300) + QStringLiteral(" (") + statement.left(200) + QLatin1Char(')');
    }

    QString privateName;
    QSqlDatabase admin;
    QSqlDatabase db;
    QString failure;
    bool made = false;
    bool ready = false;
};

// Whether only SQL Server takes the statement: the EXEC of a system
// procedure.
inline bool isNative(const QString &statement)
{
    return statement.trimmed().startsWith(QLatin1String("EXEC "), Qt::CaseInsensitive);
}

// A result that runs its statement on the mimic or, for an EXEC, on the
// scripted driver, and hands the rows on.
class RoutedResult : public QSqlResult
{
public:
    RoutedResult(const QSqlDriver *driver, const QSqlDatabase &mimic, const QSqlDatabase &scripted)
        : QSqlResult(driver), mimic(mimic), scripted(scripted)
    {
    }

protected:
    bool prepare(const QString &text) override
    {
        inner = std::make_unique<QSqlQuery>(isNative(text) ? scripted : mimic);
        inner->setForwardOnly(true);
        if (inner->prepare(text))
            return true;
        setLastError(inner->lastError());
        return false;
    }
    bool exec() override
    {
        if (!inner)
            return false;
        const QVariantList values = boundValues();
        for (qsizetype i = 0; i < values.size(); ++i)
            inner->bindValue(int(i), values.at(i));
        if (!sqlext::exec(*inner, sqlext::ExecutePrepared)) {
            setLastError(inner->lastError());
            setActive(false);
            return false;
        }
        setSelect(inner->isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }
    bool reset(const QString &text) override { return prepare(text) && exec(); }
    bool fetch(int i) override
    {
        if (!inner || !inner->seek(i))
            return false;
        setAt(i);
        return true;
    }
    bool fetchNext() override
    {
        if (!inner || !inner->next())
            return false;
        setAt(at() + 1);
        return true;
    }
    bool fetchFirst() override
    {
        if (!inner || !inner->first())
            return false;
        setAt(0);
        return true;
    }
    bool fetchLast() override
    {
        if (!inner || !inner->last())
            return false;
        setAt(inner->at());
        return true;
    }
    QVariant data(int i) override { return inner ? inner->value(i) : QVariant(); }
    bool isNull(int i) override { return !inner || inner->isNull(i); }
    QSqlRecord record() const override { return inner ? inner->record() : QSqlRecord(); }
    int size() override { return inner ? inner->size() : -1; }
    int numRowsAffected() override { return inner ? inner->numRowsAffected() : -1; }

private:
    QSqlDatabase mimic;
    QSqlDatabase scripted;
    std::unique_ptr<QSqlQuery> inner;
};

class RoutingDriver : public QSqlDriver
{
public:
    RoutingDriver(const QSqlDatabase &mimic, const QSqlDatabase &scripted) : mimic(mimic), scripted(scripted) {}
    bool hasFeature(DriverFeature feature) const override
    {
        return feature == PreparedQueries || feature == PositionalPlaceholders || feature == Unicode
               || feature == Transactions;
    }
    // The mimic runs in autocommit; a transaction of the window's
    // connection changes nothing there.
    bool beginTransaction() override { return true; }
    bool commitTransaction() override { return true; }
    bool rollbackTransaction() override { return true; }
    bool open(const QString &, const QString &, const QString &, const QString &, int, const QString &) override
    {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult *createResult() const override { return new RoutedResult(this, mimic, scripted); }

private:
    QSqlDatabase mimic;
    QSqlDatabase scripted;
};

} // namespace mssmimic
