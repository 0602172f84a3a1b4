#pragma once
// The "Name" page of a title block: its name and its template, with the
// macros that the template may hold.

#include "PLWPropWidget.h"

class DObject;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

class DTitleDesc : public PLWPropWidget
{
    Q_OBJECT

public:
    DTitleDesc(DObject *title, QWidget *parent);
    ~DTitleDesc() override;

    QLineEdit *getNameEdit() const { return name; }
    QPlainTextEdit *getTemplateEdit() const { return pattern; }
    QComboBox *getMacroBox() const { return macros; }
    QPushButton *getInsertButton() const { return insert; }
    QTextEdit *getHelp() const { return help; }

public slots:
    void slotApply() override;
    // The stored template of new title blocks.
    void slotLoadDefault() override;
    // The chosen macro at the template's cursor.
    void slotInsertMacros() override;

private:
    DObject *title = nullptr;
    QLineEdit *name = nullptr;
    QPlainTextEdit *pattern = nullptr;
    QComboBox *macros = nullptr;
    QPushButton *insert = nullptr;
    QTextEdit *help = nullptr;
};
