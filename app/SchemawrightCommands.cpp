#include "Schemawright.h"

// Find, go-to and update commands.

void Schemawright::slotFind(const QString &)
{
}

void Schemawright::slotFind()
{
}

void Schemawright::slotGoTo(PLWObjectPathList)
{
}

void Schemawright::slotGoToView(PLWObjectPathList)
{
}

void Schemawright::checkForUpdates()
{
}
