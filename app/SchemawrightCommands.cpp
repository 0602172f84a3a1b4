#include "Schemawright.h"

// Find and go-to commands.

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
