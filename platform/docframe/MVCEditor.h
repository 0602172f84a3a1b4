#pragma once
// MVCEditor: the window of one open document. The document keeps it
// (getEditor) and deletes it when it closes the editor; closing the window
// asks the document to close its editor.

#include <QPointer>
#include <QWidget>

class MVCModel;

class MVCEditor : public QWidget
{
    Q_OBJECT

public:
    MVCEditor(MVCModel *model, QWidget *parent, const char *name = nullptr, Qt::WindowFlags flags = {});
    ~MVCEditor() override;

    // The document of this editor (null once it is gone).
    MVCModel *getMVCModel() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<MVCModel> model;
};
