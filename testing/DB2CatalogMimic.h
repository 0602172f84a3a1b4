#pragma once
// A mimic of the DB2 system catalogue on the PostgreSQL test server, for
// the readers of the DB2 plug-in where no DB2 server runs: the schemas
// SYSCAT and SYSIBM of a database of its own (Database, made and dropped by
// the test, so that tests run at once never share it) hold tables with the
// columns and code letters the readers' statements read, reached through
// psqlODBC as the program reaches a data source.
//
// The sequence statement reads a bare ORDER column, which only DB2 takes
// (nativeOnly): it runs on the scripted SQL driver instead.

#include "TestDataSources.h"
#include "TestKit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cstring>

namespace db2mimic {

// The statements that make the empty catalogue.
inline QStringList catalogue()
{
    return {
        QStringLiteral("CREATE SCHEMA syscat"),
        QStringLiteral("CREATE SCHEMA sysibm"),
        QStringLiteral("CREATE TABLE syscat.tables (tabschema VARCHAR(128), tabname VARCHAR(128), type CHAR(1),"
                       " status CHAR(1), create_time TIMESTAMP(0), remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syscat.columns (tabschema VARCHAR(128), tabname VARCHAR(128), colname VARCHAR(128),"
                       " colno SMALLINT, typename VARCHAR(18), length INTEGER, scale SMALLINT, \"default\" VARCHAR(254),"
                       " nulls CHAR(1), identity CHAR(1), generated CHAR(1), remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syscat.sequences (seqschema VARCHAR(128), seqname VARCHAR(128), seqtype CHAR(1),"
                       " create_time TIMESTAMP(0), start NUMERIC(31,0), minvalue NUMERIC(31,0), maxvalue NUMERIC(31,0),"
                       " increment NUMERIC(31,0), cycle CHAR(1), cache INTEGER, \"order\" CHAR(1))"),
        QStringLiteral("CREATE TABLE syscat.indexes (indschema VARCHAR(128), indname VARCHAR(128), tabschema VARCHAR(128),"
                       " tabname VARCHAR(128), colnames VARCHAR(640), uniquerule CHAR(1), colcount SMALLINT,"
                       " indextype CHAR(4), pctfree SMALLINT, minpctused SMALLINT, reverse_scans CHAR(1),"
                       " remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syscat.tabconst (constname VARCHAR(128), tabschema VARCHAR(128), tabname VARCHAR(128),"
                       " type CHAR(1))"),
        QStringLiteral("CREATE TABLE syscat.keycoluse (constname VARCHAR(128), tabschema VARCHAR(128), tabname VARCHAR(128),"
                       " colname VARCHAR(128), colseq SMALLINT)"),
        QStringLiteral("CREATE TABLE syscat.\"references\" (constname VARCHAR(128), tabschema VARCHAR(128),"
                       " tabname VARCHAR(128), refkeyname VARCHAR(128), reftabschema VARCHAR(128), reftabname VARCHAR(128),"
                       " deleterule CHAR(1), updaterule CHAR(1))"),
        QStringLiteral("CREATE TABLE syscat.datatypes (typeschema VARCHAR(128), typename VARCHAR(128), metatype CHAR(1),"
                       " sourcename VARCHAR(128), length INTEGER, scale SMALLINT, remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syscat.views (viewschema VARCHAR(128), viewname VARCHAR(128), valid CHAR(1), text TEXT)"),
        QStringLiteral("CREATE TABLE syscat.procedures (procschema VARCHAR(128), procname VARCHAR(128), valid CHAR(1),"
                       " text TEXT, remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syscat.functions (funcschema VARCHAR(128), funcname VARCHAR(128), body TEXT,"
                       " remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syscat.triggers (trigschema VARCHAR(128), trigname VARCHAR(128), text TEXT,"
                       " remarks VARCHAR(254))"),
        QStringLiteral("CREATE TABLE sysibm.syschecks (name VARCHAR(128), tbcreator VARCHAR(128), tbname VARCHAR(128),"
                       " type CHAR(1), text TEXT)"),
        QStringLiteral("CREATE TABLE sysibm.syscolchecks (constname VARCHAR(128), tbcreator VARCHAR(128),"
                       " tbname VARCHAR(128), colname VARCHAR(128))"),
    };
}

// A small database SHOP in the catalogue:
// - CUSTOMERS (ID, NAME with a remark holding a quote), its primary key
//   PK_CUSTOMERS on the index of that name;
// - ORDERS, made in the same second as the ordinary sequence ORDER_SEQ:
//   REGION and ORDER_NO its two-column primary key (the key columns listed
//   out of order), ORDER_NO an identity column (its sequence of type I),
//   TOTAL of the distinct type MONEY with a default and the check CK_TOTAL,
//   the clustering index IX_ORD_CUST "+CUST_ID+REGION" with PCTFREE 10 and
//   reverse scans, and the foreign key FK_ORD_CUST to CUSTOMERS with
//   DELETERULE C;
// - ARCHIVE, without an index, whose primary key has the name of ORDERS'
//   key, and its check CK_NOTE;
// - the distinct type MONEY, the view BIG_ORDERS (its text a CREATE VIEW
//   with a column list; a row of type V among the tables), the procedure
//   PURGE, the function TWICE, the trigger TR_ORDERS and the sequence
//   ORDER_SEQ with a BIGINT maximum.
inline QStringList shop()
{
    return {
        QStringLiteral("INSERT INTO syscat.tables VALUES"
                       " ('SHOP', 'CUSTOMERS', 'T', 'N', '2026-01-02 10:00:00', 'the buyers'),"
                       " ('SHOP', 'ORDERS', 'T', 'N', '2026-01-02 10:00:05', 'it''s an order'),"
                       " ('SHOP', 'ARCHIVE', 'T', 'N', '2026-01-02 10:00:09', NULL),"
                       " ('SHOP', 'BIG_ORDERS', 'V', 'N', '2026-01-02 10:00:20', NULL)"),
        QStringLiteral("INSERT INTO syscat.columns VALUES"
                       " ('SHOP', 'CUSTOMERS', 'ID', 0, 'INTEGER', 4, 0, NULL, 'N', 'N', ' ', NULL),"
                       " ('SHOP', 'CUSTOMERS', 'NAME', 1, 'VARCHAR', 40, 0, NULL, 'Y', 'N', ' ', 'the buyer''s name'),"
                       " ('SHOP', 'ORDERS', 'REGION', 0, 'CHARACTER', 2, 0, NULL, 'N', 'N', ' ', NULL),"
                       " ('SHOP', 'ORDERS', 'ORDER_NO', 1, 'INTEGER', 4, 0, NULL, 'N', 'Y', 'D', NULL),"
                       " ('SHOP', 'ORDERS', 'CUST_ID', 2, 'INTEGER', 4, 0, NULL, 'Y', 'N', ' ', NULL),"
                       " ('SHOP', 'ORDERS', 'TOTAL', 3, 'MONEY', 10, 2, '0', 'N', 'N', ' ', 'the sum'),"
                       " ('SHOP', 'ARCHIVE', 'ARCH_ID', 0, 'BIGINT', 8, 0, NULL, 'N', 'N', ' ', NULL),"
                       " ('SHOP', 'ARCHIVE', 'NOTE', 1, 'VARCHAR', 80, 0, NULL, 'Y', 'N', ' ', NULL)"),
        QStringLiteral("INSERT INTO syscat.sequences VALUES"
                       " ('SHOP', 'SQL260102100005000', 'I', '2026-01-02 10:00:05', 100, 100, 2147483647, 5, 'N', 20, 'N'),"
                       " ('SHOP', 'ORDER_SEQ', 'S', '2026-01-02 10:00:05', 1, 1, 9223372036854775807, 1, 'N', 20, 'Y')"),
        QStringLiteral("INSERT INTO syscat.indexes VALUES"
                       " ('SHOP', 'PK_CUSTOMERS', 'SHOP', 'CUSTOMERS', '+ID', 'P', 1, 'REG', -1, 0, 'N', NULL),"
                       " ('SHOP', 'PK_ORDERS', 'SHOP', 'ORDERS', '+REGION+ORDER_NO', 'P', 2, 'REG', -1, 0, 'N', NULL),"
                       " ('SHOP', 'IX_ORD_CUST', 'SHOP', 'ORDERS', '+CUST_ID+REGION', 'D', 2, 'CLUS', 10, 0, 'Y',"
                       " 'orders by buyer')"),
        QStringLiteral("INSERT INTO syscat.tabconst VALUES ('PK_CUSTOMERS', 'SHOP', 'CUSTOMERS', 'P'),"
                       " ('PK_ORDERS', 'SHOP', 'ORDERS', 'P'), ('FK_ORD_CUST', 'SHOP', 'ORDERS', 'F'),"
                       " ('PK_ORDERS', 'SHOP', 'ARCHIVE', 'P')"),
        QStringLiteral("INSERT INTO syscat.keycoluse VALUES ('PK_CUSTOMERS', 'SHOP', 'CUSTOMERS', 'ID', 1),"
                       " ('PK_ORDERS', 'SHOP', 'ORDERS', 'ORDER_NO', 2), ('PK_ORDERS', 'SHOP', 'ORDERS', 'REGION', 1),"
                       " ('FK_ORD_CUST', 'SHOP', 'ORDERS', 'CUST_ID', 1), ('PK_ORDERS', 'SHOP', 'ARCHIVE', 'ARCH_ID', 1)"),
        QStringLiteral("INSERT INTO syscat.\"references\" VALUES"
                       " ('FK_ORD_CUST', 'SHOP', 'ORDERS', 'PK_CUSTOMERS', 'SHOP', 'CUSTOMERS', 'C', 'A')"),
        QStringLiteral("INSERT INTO syscat.datatypes VALUES ('SYSIBM', 'INTEGER', 'S', NULL, 4, 0, NULL),"
                       " ('SHOP', 'MONEY', 'T', 'DECIMAL', 10, 2, 'an amount of money')"),
        QStringLiteral("INSERT INTO syscat.views VALUES ('SHOP', 'BIG_ORDERS', 'Y',"
                       " 'CREATE VIEW SHOP.BIG_ORDERS (REGION, ORDER_NO, TOTAL) AS select REGION, ORDER_NO, TOTAL"
                       " FROM SHOP.ORDERS WHERE TOTAL > 100')"),
        QStringLiteral("INSERT INTO syscat.procedures VALUES ('SHOP', 'PURGE', 'Y',"
                       " 'CREATE PROCEDURE SHOP.PURGE () LANGUAGE SQL BEGIN DELETE FROM SHOP.ARCHIVE; END', 'empties the archive')"),
        QStringLiteral("INSERT INTO syscat.functions VALUES ('SHOP', 'TWICE',"
                       " 'CREATE FUNCTION SHOP.TWICE (X INTEGER) RETURNS INTEGER RETURN X * 2', NULL)"),
        QStringLiteral("INSERT INTO syscat.triggers VALUES ('SHOP', 'TR_ORDERS',"
                       " 'CREATE TRIGGER SHOP.TR_ORDERS AFTER DELETE ON SHOP.ORDERS FOR EACH ROW CALL SHOP.PURGE()', NULL)"),
        QStringLiteral("INSERT INTO sysibm.syschecks VALUES ('CK_TOTAL', 'SHOP', 'ORDERS', 'C', 'TOTAL >= 0'),"
                       " ('CK_NOTE', 'SHOP', 'ARCHIVE', 'C', 'NOTE <> ''''')"),
        QStringLiteral("INSERT INTO sysibm.syscolchecks VALUES ('CK_TOTAL', 'SHOP', 'ORDERS', 'TOTAL'),"
                       " ('CK_NOTE', 'SHOP', 'ARCHIVE', 'NOTE')"),
    };
}

// The statements (keys of the plug-in's table) that only DB2 takes.
inline bool nativeOnly(const char *key) { return key && std::strcmp(key, "sequence") == 0; }

// A database of its own on the PostgreSQL test server, dropped (its
// connections closed) when it goes out of scope.
class Database
{
public:
    explicit Database(const QString &stem)
        : privateName(swtest::uniquePrefix(stem).chopped(1).toLower()), connection(QStringLiteral("db2mimic_") + privateName)
    {
        admin = swtest::open(swtest::Source::PostgreSQL, connection + QStringLiteral("_admin"), &failure);
        if (!admin.isValid())
            return;
        failure = exec(admin, QStringLiteral("CREATE DATABASE \"%1\"").arg(privateName));
        if (!failure.isEmpty())
            return;
        made = true;
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connection);
        db.setDatabaseName(connectionString());
        db.setUserName(swtest::user(swtest::Source::PostgreSQL));
        db.setPassword(swtest::password(swtest::Source::PostgreSQL));
        if (!db.open())
            failure = QStringLiteral("cannot open %1: %2").arg(privateName, db.lastError().text());
    }
    ~Database()
    {
        if (db.isValid())
            db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        if (made && admin.isOpen()) {
            const QString why = exec(admin, QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(privateName));
            if (!why.isEmpty())
                QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        }
        if (admin.isValid())
            admin.close();
        admin = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection + QStringLiteral("_admin"));
    }
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    bool isOpen() const { return failure.isEmpty() && db.isOpen(); }
    QString error() const { return failure; }
    QString name() const { return privateName; }
    QSqlDatabase database() const { return db; }
    // The ODBC connection string of the database (the test source's DSN
    // with its database replaced).
    QString connectionString() const
    {
        return QStringLiteral("%1;Database=%2").arg(swtest::dsn(swtest::Source::PostgreSQL), privateName);
    }
    // Points an open connection of the test source at this database.
    bool repoint(QSqlDatabase handle, QString *why) const
    {
        handle.close();
        handle.setDatabaseName(connectionString());
        if (handle.open())
            return true;
        *why = handle.lastError().text();
        return false;
    }

    // Runs the statements in order; the first that fails and why, else
    // empty.
    QString run(const QStringList &statements) const { return runOn(db, statements); }
    static QString runOn(const QSqlDatabase &on, const QStringList &statements)
    {
        for (const QString &statement : statements) {
            const QString why = exec(on, statement);
            if (!why.isEmpty())
                return why;
        }
        return QString();
    }

private:
    static QString exec(const QSqlDatabase &on, const QString &statement)
    {
        QSqlQuery q(on);
        return q.exec(statement) ? QString() : q.lastError().text() + QStringLiteral(" (") + statement + QLatin1Char(')');
    }

    QString privateName;
    QString connection;
    QSqlDatabase admin;
    QSqlDatabase db;
    QString failure;
    bool made = false;
};

} // namespace db2mimic

// Declares the mimic's database var, or ends the test function with a
// failure (a missing server is never skipped).
#define DB2MIMIC_DATABASE(var, stem)                                                                  \
    db2mimic::Database var(stem);                                                                     \
    QVERIFY2(var.isOpen(), qPrintable(QStringLiteral("PostgreSQL: ") + var.error()))
