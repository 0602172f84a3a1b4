#pragma once
// An Oracle data dictionary on SQLite: the tables of the fixture in the
// connection's own file (numbers declared DECIMAL, whose Oracle syntax is
// NUMBER(p,s), as SQLite's driver reports the declared type), and a second file attached as "sys" holding
// tables named like the dictionary views with the columns the readers
// read, so that sys.all_source and the unqualified all_constraints both
// resolve there. The fixture (owner SCOTT): DEPT with a composite primary
// key and a unique key on an index of its name; EMP with a primary key, a
// composite foreign key to DEPT and a second one to it, a self reference,
// a check, the server's own NOT NULL checks, comments with quotes and
// non-ASCII text; EMP_1 and EMPX1 (a LIKE on EMP_1 would match EMPX1);
// the mixed-case "Audit" with a foreign key to EMP; the object type
// ADDRESS_T (and a body of the same name), the view EMP_V, the procedure
// RAISE_SAL over three source lines, the function NET_PAY, the trigger
// EMP_BI and the sequence EMP_SEQ with the default maximum. Owner HR holds
// constraints named like SCOTT's, a procedure of the same name and a
// trigger that sorts first.

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace oramimic {

// The fixture's tables in the connection's own file.
inline const QStringList &tableStatements()
{
    static const QStringList statements{
        "DROP TABLE IF EXISTS DEPT",
        "DROP TABLE IF EXISTS EMP",
        "DROP TABLE IF EXISTS EMP_1",
        "DROP TABLE IF EXISTS EMPX1",
        "DROP TABLE IF EXISTS \"Audit\"",
        "CREATE TABLE DEPT (DEPTNO DECIMAL(2) NOT NULL, LOC_ID DECIMAL(4) NOT NULL, DNAME VARCHAR2(14))",
        "CREATE UNIQUE INDEX UK_DEPT_DNAME ON DEPT (DNAME)",
        "CREATE TABLE EMP (EMPNO DECIMAL(4) NOT NULL, ENAME VARCHAR2(10) NOT NULL, SAL DECIMAL(7,2),"
        " DEPTNO DECIMAL(2), LOC_ID DECIMAL(4), HOME_DEPTNO DECIMAL(2), HOME_LOC DECIMAL(4), MGR DECIMAL(4))",
        "CREATE INDEX EMP_ENAME ON EMP (ENAME)",
        "CREATE TABLE EMP_1 (ID DECIMAL(4) NOT NULL)",
        "CREATE TABLE EMPX1 (ID DECIMAL(4) NOT NULL, EMPNO DECIMAL(4))",
        "CREATE TABLE \"Audit\" (\"Note\" VARCHAR2(40), EMPNO DECIMAL(4))",
    };
    return statements;
}

struct Table {
    const char *name;
    const char *columns;
    QList<QVariantList> rows;
};

inline QList<Table> dictionary()
{
    const QVariant null;
    return {
        {"all_objects", "owner TEXT, object_name TEXT, object_type TEXT",
         {{"SCOTT", "EMP", "TABLE"},
          {"SCOTT", "ADDRESS_T", "TYPE"},
          {"SCOTT", "RAISE_SAL", "PROCEDURE"},
          {"HR", "RAISE_SAL", "PROCEDURE"},
          {"SCOTT", "NET_PAY", "FUNCTION"},
          {"SCOTT", "EMP_SEQ", "SEQUENCE"},
          {"SCOTT", "EMP_BI", "TRIGGER"},
          {"HR", "T0", "TRIGGER"}}},
        {"all_source", "owner TEXT, name TEXT, type TEXT, line INTEGER, text TEXT",
         {{"SCOTT", "ADDRESS_T", "TYPE BODY", 1, "TYPE BODY ADDRESS_T AS\nEND;"},
          {"SCOTT", "ADDRESS_T", "TYPE", 2, "  STREET VARCHAR2(30),\n  CITY VARCHAR2(20)\n"},
          {"SCOTT", "ADDRESS_T", "TYPE", 1, "TYPE ADDRESS_T AS OBJECT (\n"},
          {"SCOTT", "ADDRESS_T", "TYPE", 3, ");"},
          {"SCOTT", "RAISE_SAL", "PROCEDURE", 3, "END;"},
          {"SCOTT", "RAISE_SAL", "PROCEDURE", 1, "PROCEDURE RAISE_SAL(P_EMPNO IN NUMBER) IS\n"},
          {"SCOTT", "RAISE_SAL", "PROCEDURE", 2, "BEGIN\n  UPDATE EMP SET SAL = SAL * 1.1 WHERE EMPNO = P_EMPNO;\n"},
          {"HR", "RAISE_SAL", "PROCEDURE", 1, "PROCEDURE RAISE_SAL IS BEGIN NULL; END;"},
          {"SCOTT", "NET_PAY", "FUNCTION", 1, "FUNCTION NET_PAY(P NUMBER) RETURN NUMBER IS\n"},
          {"SCOTT", "NET_PAY", "FUNCTION", 2, "BEGIN\n  RETURN P * 0.8;\nEND;"}}},
        {"all_views", "owner TEXT, view_name TEXT, text TEXT",
         {{"SCOTT", "EMP_V", "SELECT EMPNO, ENAME FROM EMP WHERE SAL > 0"},
          {"HR", "EMP_V", "SELECT 1 FROM DUAL"}}},
        {"all_tab_comments", "owner TEXT, table_name TEXT, table_type TEXT, comments TEXT",
         {{"SCOTT", "EMP", "TABLE", "Employees' table: Größe, naïve"},
          {"SCOTT", "DEPT", "TABLE", null},
          {"SCOTT", "EMP_1", "TABLE", null},
          {"SCOTT", "Audit", "TABLE", "Changes"},
          {"SCOTT", "EMP_V", "VIEW", "Paid staff"},
          {"HR", "EMP", "TABLE", "another owner's"},
          {"HR", "EMP_V", "VIEW", "another owner's"}}},
        {"all_col_comments", "owner TEXT, table_name TEXT, column_name TEXT, comments TEXT",
         {{"SCOTT", "EMP", "ENAME", "Name, as 'written'"},
          {"SCOTT", "EMP", "SAL", "Monthly, in €"},
          {"SCOTT", "EMP", "GONE", "a column the table lacks"},
          {"SCOTT", "Audit", "Note", "Ünïcode"},
          {"HR", "EMP", "EMPNO", "another owner's"}}},
        {"all_constraints",
         "owner TEXT, constraint_name TEXT, constraint_type TEXT, table_name TEXT, search_condition TEXT,"
         " r_owner TEXT, r_constraint_name TEXT, delete_rule TEXT, status TEXT, \"DEFERRABLE\" TEXT, \"DEFERRED\" TEXT",
         {{"SCOTT", "PK_DEPT", "P", "DEPT", null, null, null, null, "ENABLED", "NOT DEFERRABLE", "IMMEDIATE"},
          {"SCOTT", "UK_DEPT_DNAME", "U", "DEPT", null, null, null, null, "ENABLED", "NOT DEFERRABLE", "IMMEDIATE"},
          {"SCOTT", "PK_EMP", "P", "EMP", null, null, null, null, "ENABLED", "NOT DEFERRABLE", "IMMEDIATE"},
          {"SCOTT", "FK_EMP_DEPT", "R", "EMP", null, "SCOTT", "PK_DEPT", "CASCADE", "ENABLED", "DEFERRABLE", "DEFERRED"},
          {"SCOTT", "FK_EMP_HOME", "R", "EMP", null, "SCOTT", "PK_DEPT", "SET NULL", "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"},
          {"SCOTT", "FK_EMP_MGR", "R", "EMP", null, "SCOTT", "PK_EMP", "NO ACTION", "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"},
          {"SCOTT", "SYS_C0011", "C", "EMP", "\"EMPNO\" IS NOT NULL", null, null, null, "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"},
          {"SCOTT", "SYS_C0012", "C", "EMP", "\"ENAME\" IS NOT NULL", null, null, null, "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"},
          {"SCOTT", "CK_EMP_SAL", "C", "EMP", "SAL > 0 AND SAL < 'x''y'", null, null, null, "ENABLED",
           "NOT DEFERRABLE", "IMMEDIATE"},
          {"SCOTT", "PK_EMPX1", "P", "EMPX1", null, null, null, null, "ENABLED", "NOT DEFERRABLE", "IMMEDIATE"},
          {"SCOTT", "FK_EMPX1_EMP", "R", "EMPX1", null, "SCOTT", "PK_EMP", "NO ACTION", "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"},
          {"SCOTT", "FK_AUDIT_EMP", "R", "Audit", null, "SCOTT", "PK_EMP", "NO ACTION", "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"},
          {"HR", "PK_DEPT", "P", "DEPT", null, null, null, null, "ENABLED", "NOT DEFERRABLE", "IMMEDIATE"},
          {"HR", "PK_EMP", "P", "EMP", null, null, null, null, "ENABLED", "NOT DEFERRABLE", "IMMEDIATE"},
          {"HR", "FK_EMP_DEPT", "R", "EMP", null, "HR", "PK_DEPT", "CASCADE", "ENABLED", "NOT DEFERRABLE",
           "IMMEDIATE"}}},
        {"all_cons_columns", "owner TEXT, constraint_name TEXT, table_name TEXT, column_name TEXT, position INTEGER",
         {{"SCOTT", "PK_DEPT", "DEPT", "LOC_ID", 2},
          {"SCOTT", "PK_DEPT", "DEPT", "DEPTNO", 1},
          {"SCOTT", "UK_DEPT_DNAME", "DEPT", "DNAME", 1},
          {"SCOTT", "PK_EMP", "EMP", "EMPNO", 1},
          {"SCOTT", "FK_EMP_DEPT", "EMP", "LOC_ID", 2},
          {"SCOTT", "FK_EMP_DEPT", "EMP", "DEPTNO", 1},
          {"SCOTT", "FK_EMP_HOME", "EMP", "HOME_DEPTNO", 1},
          {"SCOTT", "FK_EMP_HOME", "EMP", "HOME_LOC", 2},
          {"SCOTT", "FK_EMP_MGR", "EMP", "MGR", 1},
          {"SCOTT", "SYS_C0011", "EMP", "EMPNO", null},
          {"SCOTT", "SYS_C0012", "EMP", "ENAME", null},
          {"SCOTT", "CK_EMP_SAL", "EMP", "SAL", null},
          {"SCOTT", "PK_EMPX1", "EMPX1", "ID", 1},
          {"SCOTT", "FK_EMPX1_EMP", "EMPX1", "EMPNO", 1},
          {"SCOTT", "FK_AUDIT_EMP", "Audit", "EMPNO", 1},
          {"HR", "PK_DEPT", "DEPT", "ID", 1},
          {"HR", "PK_EMP", "EMP", "ID", 1},
          {"HR", "FK_EMP_DEPT", "EMP", "DEPT_ID", 1}}},
        {"all_sequences",
         "sequence_owner TEXT, sequence_name TEXT, min_value TEXT, max_value TEXT, increment_by TEXT,"
         " cycle_flag TEXT, order_flag TEXT, cache_size TEXT",
         {{"SCOTT", "EMP_SEQ", "1", "9999999999999999999999999999", "1", "N", "N", "20"},
          {"HR", "EMP_SEQ", "5", "50", "5", "Y", "Y", "0"}}},
        {"all_triggers", "owner TEXT, trigger_name TEXT, description TEXT, trigger_body TEXT",
         {{"SCOTT", "EMP_BI", "EMP_BI\nBEFORE INSERT ON EMP\nFOR EACH ROW\n",
           "BEGIN\n  :NEW.SAL := NVL(:NEW.SAL, 0);\nEND;"},
          {"HR", "T0", "T0 AFTER DELETE ON EMP\n", "BEGIN NULL; END;"}}},
    };
}

// Runs one statement with its values; false with the reason in *why.
inline bool exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values, QString *why)
{
    QSqlQuery q(db);
    if (!q.prepare(statement)) {
        *why = q.lastError().text() + QStringLiteral(": ") + statement;
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        *why = q.lastError().text() + QStringLiteral(": ") + statement;
        return false;
    }
    return true;
}

// Attaches sysFile as "sys" (made anew) on the connection, fills it with
// the dictionary and makes the fixture's tables. Run outside a
// transaction (SQLite attaches only there).
inline bool make(const QSqlDatabase &db, const QString &sysFile, QString *why)
{
    QFile::remove(sysFile);
    if (!exec(db, QStringLiteral("ATTACH DATABASE ? AS sys"), {sysFile}, why)
        || !exec(db, QStringLiteral("PRAGMA sys.synchronous = OFF"), {}, why))
        return false;
    for (const QString &statement : tableStatements())
        if (!exec(db, statement, {}, why))
            return false;
    for (const Table &table : dictionary()) {
        if (!exec(db, QStringLiteral("CREATE TABLE sys.%1 (%2)").arg(QLatin1String(table.name), QLatin1String(table.columns)),
                  {}, why))
            return false;
        for (const QVariantList &row : table.rows) {
            QStringList marks;
            for (qsizetype i = 0; i < row.size(); ++i)
                marks << QStringLiteral("?");
            if (!exec(db, QStringLiteral("INSERT INTO sys.%1 VALUES (%2)").arg(QLatin1String(table.name), marks.join(u',')),
                      row, why))
                return false;
        }
    }
    return true;
}

} // namespace oramimic
