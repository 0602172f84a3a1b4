#pragma once
// MVCPropName: the General page of a property dialog: the object's name and
// code in two line edits and its comment in a multi-line editor. slotApply
// writes the three back to the object (through its virtual setters).

#include "PLWPropWidget.h"

#include <QPointer>

class MVCModel;
class QLineEdit;
class QPlainTextEdit;

class MVCPropName : public PLWPropWidget
{
    Q_OBJECT

public:
    MVCPropName(MVCModel *model, QWidget *parent, const char *name = nullptr);
    ~MVCPropName() override;

    // What the page shows (and slotApply writes).
    virtual void setName(const QString &text);
    virtual void setCode(const QString &text);
    virtual void setComment(const QString &text);
    QString getName() const;
    QString getCode() const;
    QString getComment() const;

    MVCModel *getModel() const;
    QLineEdit *getNameEdit() const { return nameEdit; }
    QLineEdit *getCodeEdit() const { return codeEdit; }
    QPlainTextEdit *getCommentEdit() const { return commentEdit; }

public slots:
    void slotApply() override;

private:
    QPointer<MVCModel> model;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *codeEdit = nullptr;
    QPlainTextEdit *commentEdit = nullptr;
};
