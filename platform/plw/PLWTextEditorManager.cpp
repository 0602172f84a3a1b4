#include "PLWTextEditorManager.h"

#include "TextEditorManager.h"

#include <QCoreApplication>
#include <QPointer>

qzwidgets::TextEditorManager *PLWTextEditorManager::manager()
{
    static QPointer<qzwidgets::TextEditorManager> shared;
    if (!shared)
        shared = new qzwidgets::TextEditorManager(QCoreApplication::instance());
    return shared.data();
}
