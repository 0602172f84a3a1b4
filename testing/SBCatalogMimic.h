#pragma once
// A mimic of the SQLBase system catalogue on SQLite, for the readers of
// the SQLBase plug-in where no SQLBase server runs: the schemas SYSSQL and
// SYSADM are databases attached to the connection (in memory, so each
// connection has its own), holding the catalogue's tables under the names
// the readers use. A name the readers write bare (syscolumns,
// SYSFKCONSTRAINTS, systabconstraints) is found in SYSSQL, as SQLite looks
// through the attached databases for an unqualified name. The stored
// commands are in SYSADM and SYSSQL alike, since the readers name both.
//
// The statements whose bare constraint column only SQLBase takes
// (nativeOnly) run on the scripted SQL driver instead.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstring>

namespace sbmimic {

// The statements that make the empty catalogue on a connection.
inline QStringList catalogue()
{
    return {
        QStringLiteral("ATTACH DATABASE ':memory:' AS syssql"),
        QStringLiteral("ATTACH DATABASE ':memory:' AS sysadm"),
        QStringLiteral("CREATE TABLE syssql.systables (creator VARCHAR(18), name VARCHAR(18), percentfree INTEGER)"),
        QStringLiteral("CREATE TABLE syssql.syscolumns (tbcreator VARCHAR(18), tbname VARCHAR(18), name VARCHAR(18),"
                       " colno INTEGER, coltype VARCHAR(8), length INTEGER, scale INTEGER, nulls CHAR(1),"
                       " remarks VARCHAR(254), label VARCHAR(30))"),
        QStringLiteral("CREATE TABLE syssql.sysindexes (creator VARCHAR(18), name VARCHAR(18), tbcreator VARCHAR(18),"
                       " tbname VARCHAR(18), uniquerule CHAR(1), percentfree INTEGER)"),
        QStringLiteral("CREATE TABLE syssql.syskeys (ixcreator VARCHAR(18), ixname VARCHAR(18), colname VARCHAR(18),"
                       " colseq INTEGER, ordering CHAR(1))"),
        QStringLiteral("CREATE TABLE syssql.systriggers (creator VARCHAR(18), name VARCHAR(18), text VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syssql.syscommands (creator VARCHAR(18), name VARCHAR(18), type CHAR(1), text VARCHAR(254))"),
        QStringLiteral("CREATE TABLE sysadm.syscommands (creator VARCHAR(18), name VARCHAR(18), type CHAR(1), text VARCHAR(254))"),
        QStringLiteral("CREATE TABLE sysadm.sysviews (creator VARCHAR(18), name VARCHAR(18), seqno INTEGER, text VARCHAR(254))"),
        QStringLiteral("CREATE TABLE syssql.sysfkconstraints (\"constraint\" VARCHAR(18), creator VARCHAR(18),"
                       " name VARCHAR(18), refscolumn VARCHAR(18), refdtbcreator VARCHAR(18), refdtbname VARCHAR(18),"
                       " refdcolumn VARCHAR(18), fkcolseqnum INTEGER)"),
        QStringLiteral("CREATE TABLE syssql.systabconstraints (type CHAR(1), \"constraint\" VARCHAR(18), creator VARCHAR(18),"
                       " name VARCHAR(18), deleterule CHAR(1))"),
    };
}

// A small database SHOP in the catalogue: CUSTOMERS (percent free 10, a
// label and a remark with a quote), ORDERS (a decimal, an optional column,
// a descending index with percent free 20 and the unique index XPKORDERS
// of its key) and ORDERS' foreign key to CUSTOMERS; the view BIG_ORDERS in
// two text rows, the procedure PURGE and the trigger TR_ORDERS. The two
// tables are also made in the connection's own database, where the
// driver's catalogue finds their primary keys.
inline QStringList shop()
{
    return {
        QStringLiteral("CREATE TABLE CUSTOMERS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"),
        QStringLiteral("CREATE TABLE ORDERS (ID INTEGER NOT NULL PRIMARY KEY, CUST_ID INTEGER, TOTAL DECIMAL(10,2) NOT NULL)"),
        QStringLiteral("INSERT INTO syssql.systables VALUES ('SHOP', 'CUSTOMERS', 10), ('SHOP', 'ORDERS', NULL)"),
        QStringLiteral("INSERT INTO syssql.syscolumns VALUES"
                       " ('SHOP', 'CUSTOMERS', 'ID', 1, 'INTEGER', 4, 0, 'N', NULL, NULL),"
                       " ('SHOP', 'CUSTOMERS', 'NAME', 2, 'VARCHAR', 40, 0, 'Y', 'the buyer''s name', 'Name'),"
                       " ('SHOP', 'ORDERS', 'ID', 1, 'INTEGER', 4, 0, 'N', NULL, NULL),"
                       " ('SHOP', 'ORDERS', 'CUST_ID', 2, 'INTEGER', 4, 0, 'y', NULL, NULL),"
                       " ('SHOP', 'ORDERS', 'TOTAL', 3, 'DECIMAL', 10, 2, 'N', NULL, NULL),"
                       " ('SHOP', 'BIG_ORDERS', 'ID', 1, 'INTEGER', 4, 0, 'N', NULL, NULL),"
                       " ('SHOP', 'BIG_ORDERS', 'TOTAL', 2, 'DECIMAL', 10, 2, 'N', NULL, NULL)"),
        QStringLiteral("INSERT INTO syssql.sysindexes VALUES ('SHOP', 'ORD_CUST', 'SHOP', 'ORDERS', 'D', 20),"
                       " ('SHOP', 'XPKORDERS', 'SHOP', 'ORDERS', 'U', 0)"),
        QStringLiteral("INSERT INTO syssql.syskeys VALUES ('SHOP', 'ORD_CUST', 'CUST_ID', 1, 'D'),"
                       " ('SHOP', 'XPKORDERS', 'ID', 1, 'A')"),
        QStringLiteral("INSERT INTO sysadm.sysviews VALUES ('SHOP', 'BIG_ORDERS', 1, 'select ID, TOTAL from SHOP.ORDERS'),"
                       " ('SHOP', 'BIG_ORDERS', 2, 'where TOTAL > 100')"),
        QStringLiteral("INSERT INTO sysadm.syscommands VALUES ('SHOP', 'PURGE', 'P',"
                       " 'PROCEDURE: PURGE Actions Call SqlImmediate(''DELETE FROM SHOP.ORDERS'')')"),
        QStringLiteral("INSERT INTO syssql.syscommands SELECT * FROM sysadm.syscommands"),
        QStringLiteral("INSERT INTO syssql.systriggers VALUES ('SHOP', 'TR_ORDERS',"
                       " 'CREATE TRIGGER SHOP.TR_ORDERS AFTER DELETE ON SHOP.ORDERS (EXECUTE SHOP.PURGE) FOR EACH ROW;')"),
        QStringLiteral("INSERT INTO syssql.sysfkconstraints VALUES ('FK_ORD_CUST', 'SHOP', 'ORDERS', 'CUST_ID', 'SHOP',"
                       " 'CUSTOMERS', 'ID', 1)"),
        QStringLiteral("INSERT INTO syssql.systabconstraints VALUES ('F', 'FK_ORD_CUST', 'SHOP', 'ORDERS', 'C')"),
    };
}

// The statements (keys of the plug-in's table) that only SQLBase takes.
inline bool nativeOnly(const char *key)
{
    return key && (std::strcmp(key, "foreignKeys") == 0 || std::strcmp(key, "deleteRule") == 0);
}

} // namespace sbmimic
