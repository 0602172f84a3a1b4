#pragma once
// The PostgreSQL function dialog: the library's function dialog whose
// Definition page also holds the function's arguments, return type and
// language, the parts of CREATE FUNCTION around its body.

#include "PMPropStoredCode.h"

class PGFunction;
class QComboBox;
class QLineEdit;

class PGPropFunctionDef : public PMPropFunctionDef
{
    Q_OBJECT

public:
    PGPropFunctionDef(PGFunction *function, QWidget *parent);
    QLineEdit *getArguments() const { return arguments; }
    QComboBox *getReturnType() const { return returnType; }
    QComboBox *getLanguage() const { return language; }

public slots:
    // The body, then each field the user changed (a field shown as it was
    // read keeps the stored text, blanks included).
    void slotApply() override;

private:
    PGFunction *function = nullptr;
    QLineEdit *arguments = nullptr;
    QComboBox *returnType = nullptr;
    QComboBox *language = nullptr;
};

class PGPropFunction : public PMPropStored
{
    Q_OBJECT

public:
    PGPropFunction(PGFunction *function, QWidget *parent);
};
