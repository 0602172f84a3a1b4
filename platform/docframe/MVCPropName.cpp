/*
 * Edits an object's name, code and comment in a form and writes the changes back to it on apply.
 * The fields start from the object's values, and the setters and getters work on the fields only.
 * The model is touched only by slotApply.
 */
#include "MVCPropName.h"

#include "MVCModel.h"
#include "MVCXmlWriter.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

MVCPropName::MVCPropName(MVCModel *object, QWidget *parent, const char *name)
    : PLWPropWidget(parent, name), model(object)
{
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("name"));
    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(QStringLiteral("code"));
    commentEdit = new QPlainTextEdit(this);
    commentEdit->setObjectName(QStringLiteral("comment"));
    commentEdit->setTabChangesFocus(true);
    layout->addRow(tr("&Name:"), nameEdit);
    layout->addRow(tr("C&ode:"), codeEdit);
    layout->addRow(tr("&Comment:"), commentEdit);
    // With no object the fields start empty, and slotApply later does nothing.
    if (object) {
        nameEdit->setText(object->getName());
        codeEdit->setText(object->getCode());
        commentEdit->setPlainText(object->getComment());
    }
}

MVCPropName::~MVCPropName() = default;

void MVCPropName::setName(const QString &text) { nameEdit->setText(text); }
void MVCPropName::setCode(const QString &text) { codeEdit->setText(text); }
void MVCPropName::setComment(const QString &text) { commentEdit->setPlainText(text); }
QString MVCPropName::getName() const { return nameEdit->text(); }
QString MVCPropName::getCode() const { return codeEdit->text(); }
QString MVCPropName::getComment() const { return commentEdit->toPlainText(); }
MVCModel *MVCPropName::getModel() const { return model; }

void MVCPropName::slotApply()
{
    // A page made without an object only holds text.
    if (!model)
        return;
    // What is applied is what a file keeps.
    const QString name = MVCXmlWriter::storable(getName());
    const QString code = MVCXmlWriter::storable(getCode());
    const QString comment = MVCXmlWriter::storable(getComment());
    // Each setter runs only when its value differs, so applying an unchanged page calls none of
    // them.
    if (model->getName() != name)
        model->setName(name);
    if (model->getCode() != code)
        model->setCode(code);
    if (model->getComment() != comment)
        model->setComment(comment);
}
