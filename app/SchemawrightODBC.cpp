/*
 * Opens the platform's ODBC administrator through the driver environment of a connection made just
 * for this call, and warns the user when there is no environment or it cannot open the
 * administrator.
 */
#include "Schemawright.h"

#include "MVCModel.h"
#include "QTODBCConnection.h"
#include "SqlExt.h"

// The platform's ODBC administrator, through a connection of its own.
void Schemawright::slotODBCAdministrator()
{
    QTODBCConnection connection;
    sqlext::QSqlEnvironment *environment = connection.getDriverHandle();
    if (!environment || !environment->openAdministrator())
        MVCModel::doMessageBox(this, QStringLiteral("WARNING"), QStringLiteral("Schemawright"),
                               tr("Failed to open ODBC Administrator.\n\n"
                                  "Please install the ODBC Administrator if you want to use it"));
}
