#include "Schemawright.h"

#include "MVCModel.h"

// Find and go-to commands.

void Schemawright::slotFind(const QString &)
{
}

void Schemawright::slotFind()
{
}

// A message's path starts at the object that produced it; that object
// follows the rest of the path.
void Schemawright::slotGoTo(PLWObjectPathList path)
{
    if (auto *first = path.isEmpty() ? nullptr : qobject_cast<MVCModel *>(path.first().getObject()))
        first->slotGoTo(path, 1);
}

void Schemawright::slotGoToView(PLWObjectPathList path)
{
    if (auto *first = path.isEmpty() ? nullptr : qobject_cast<MVCModel *>(path.first().getObject()))
        first->slotGoToView(path, 1);
}
