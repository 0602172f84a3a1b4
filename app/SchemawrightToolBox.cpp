#include "Schemawright.h"

#include <QDockWidget>

// The "Tools" dock; its tool box is built here.

void Schemawright::initToolsDock()
{
    toolsDock = new QDockWidget(tr("Tools"), this, {});
    toolsDock->setObjectName(tr("Tools"));
    toolsDock->setWidget(new QWidget(toolsDock));
    addDockWidget(Qt::RightDockWidgetArea, toolsDock);
    toolsDock->show();
}
