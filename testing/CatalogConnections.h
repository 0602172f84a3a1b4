#pragma once
// Connections for the tests of catalogue readers (Qt Sql, the connection
// library): ScriptedConnection on the scripted SQL driver
// (ScriptedSqlDriver.h) and OdbcConnection on an ODBC connection string,
// each open and reporting the server it stands for.

#include "QTConnection.h"
#include "ScriptedSqlDriver.h"

#include <QtSql/QSqlDatabase>

namespace swtest {

class CatalogConnection : public QTConnection
{
protected:
    // Takes a free connection number and opens the database of driver.
    void openOn(const QString &driver, const QString &databaseName, const QString &userName, const QString &passwordText,
                const QString &rdbms)
    {
        for (int i = 0; i < MaxConnections; ++i)
            if (!used[i]) {
                used[i] = true;
                connectionNumber = i + 1;
                break;
            }
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, getSqlConnectionName());
        db.setDatabaseName(databaseName);
        db.setUserName(userName);
        db.setPassword(passwordText);
        connected = db.open();
        rdbmsName = rdbms;
    }
};

class ScriptedConnection : public CatalogConnection
{
public:
    explicit ScriptedConnection(const QString &rdbms)
    {
        openOn(QLatin1String(SqlScript::DriverName), QStringLiteral("scripted"), QString(), QString(), rdbms);
    }
};

class OdbcConnection : public CatalogConnection
{
public:
    OdbcConnection(const QString &connectionString, const QString &userName, const QString &passwordText,
                   const QString &rdbms)
    {
        openOn(odbcDriver(), connectionString, userName, passwordText, rdbms);
    }
};

} // namespace swtest
