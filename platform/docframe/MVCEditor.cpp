#include "MVCEditor.h"

#include "MVCModel.h"

#include <QCloseEvent>

MVCEditor::MVCEditor(MVCModel *document, QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags), model(document)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    if (document)
        document->setEditor(this);
}

MVCEditor::~MVCEditor()
{
    if (model && model->getEditor() == this)
        model->setEditor(nullptr);
}

MVCModel *MVCEditor::getMVCModel() const
{
    return model;
}

void MVCEditor::closeEvent(QCloseEvent *event)
{
    // The document decides (it may ask to save) and deletes this editor;
    // that must not happen inside this event handler.
    if (model && model->getEditor() == this) {
        event->ignore();
        QMetaObject::invokeMethod(model, "slotCloseEditor", Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}
