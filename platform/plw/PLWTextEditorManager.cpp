/*
 * Keeps the application's one shared manager in a QPointer parented to the application object. If
 * the manager is deleted anywhere, the pointer turns null, and the next manager() call builds a
 * fresh one.
 */
#include "PLWTextEditorManager.h"

#include "TextEditorManager.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<qzwidgets::TextEditorManager> shared;
}

void PLWTextEditorManager::reset()
{
    // When no manager exists, this deletes null and so does nothing.
    delete shared.data();
}

qzwidgets::TextEditorManager *PLWTextEditorManager::manager()
{
    if (!shared)
        shared = new qzwidgets::TextEditorManager(QCoreApplication::instance());
    return shared.data();
}
