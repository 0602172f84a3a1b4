#pragma once
// The column dialog and its pages: General (name, code, comment), Data
// Type (a domain or a data type with its arguments, which exclude each
// other), Checks (a property grid), Values (allowed values), Additional
// Checks (named server and client checks), Preview (create only), Notes and
// Used By. Pages write back only in the dialog's slotApply, whose order
// puts General last.

#include "MVCPropName.h"
#include "PLWPropWidget.h"
#include "PMPropCommon.h"
#include "PMPropTypeDef.h"

#include <list>

class MVCPropModelViewList;
class PMPropRulesUsed;
class PLWTextEdit;
class PLWValueList;
class PMColumn;
class PMDataType;
class PMDomain;
class PMPropObjectPreview;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

class Q_DECL_EXPORT PMPropColumnGeneral : public MVCPropName
{
    Q_OBJECT
public:
    PMPropColumnGeneral(PMColumn *column, QWidget *parent);
    ~PMPropColumnGeneral() override;
public slots:
    void slotApply() override;
private:
    PMColumn *column = nullptr;
};

// An argument the syntax lacks is emptied.
class Q_DECL_EXPORT PMPropColumnDataTypeArgs : public PMPropTypeArgs
{
    Q_OBJECT
public:
    PMPropColumnDataTypeArgs(PMColumn *column, QWidget *parent);
    ~PMPropColumnDataTypeArgs() override;
};

class Q_DECL_EXPORT PMPropColumnDataType : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropColumnDataType(PMColumn *column, QWidget *parent);
    ~PMPropColumnDataType() override;
    QComboBox *getDomainBox() const { return domainBox; }
    QComboBox *getDataTypeBox() const { return dataTypeBox; }
    PMPropColumnDataTypeArgs *getArgs() const { return args; }
    QTextEdit *getInformation() const { return information; }
public slots:
    void slotApply() override;
    virtual void slotDomainChanged(const QString &text);
    virtual void slotDataTypeChanged(const QString &text);
private:
    PMDomain *chosenDomain() const;

    PMColumn *column = nullptr;
    std::list<PMDomain *> domains;
    std::list<PMDataType *> dataTypes;
    QComboBox *domainBox = nullptr;
    QComboBox *dataTypeBox = nullptr;
    PMPropColumnDataTypeArgs *args = nullptr;
    QTextEdit *information = nullptr;
};

namespace pmprop {

// The twelve Checks rows of a column: Primary Key and Foreign Key (shown,
// not edited), Mandatory, the value rows, the case rows and Hidden.
struct ColumnChecks {
    QCheckBox *primaryKey = nullptr;
    QCheckBox *foreignKey = nullptr;
    QCheckBox *mandatory = nullptr;
    ValueChecks values;
    QCheckBox *hidden = nullptr;
};
// The rows from row first on; the grid has them already.
Q_DECL_EXPORT void columnCheckRows(QTableWidget *grid, int first, PMColumn *column, ColumnChecks *checks);
// Writes the rows back.
Q_DECL_EXPORT void applyColumnChecks(PMColumn *column, const ColumnChecks &checks);

} // namespace pmprop

class Q_DECL_EXPORT PMPropColumnChecks : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropColumnChecks(PMColumn *column, QWidget *parent);
    ~PMPropColumnChecks() override;
    QTableWidget *getGrid() const { return grid; }
public slots:
    void slotApply() override;
protected:
    PMColumn *column = nullptr;
    QTableWidget *grid = nullptr;
    pmprop::ColumnChecks checks;
    pmprop::GridWidths *widths = nullptr;
};

class Q_DECL_EXPORT PMPropColumnValueList : public PMPropTypeValues
{
    Q_OBJECT
public:
    PMPropColumnValueList(PMColumn *column, QWidget *parent);
    ~PMPropColumnValueList() override;
};

// One named check: a constraint-name line and the expression.
class Q_DECL_EXPORT PMPropColumnAdditionalCheck : public QWidget
{
    Q_OBJECT
public:
    PMPropColumnAdditionalCheck(QWidget *parent, const QString &name, const QString &expression);
    ~PMPropColumnAdditionalCheck() override;
    virtual QString getCheckName();
    virtual QString getCheckText();
    virtual void setCheckName(const QString &name);
    virtual void setCheckText(const QString &text);
private:
    QLineEdit *nameEdit = nullptr;
    QTextEdit *textEdit = nullptr;
};

class Q_DECL_EXPORT PMPropColumnAdditionalChecks : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropColumnAdditionalChecks(PMColumn *column, QWidget *parent);
    ~PMPropColumnAdditionalChecks() override;
    // Shows the column's checks again.
    virtual void refresh();
    PMPropColumnAdditionalCheck *getServer() const { return server; }
    PMPropColumnAdditionalCheck *getClient() const { return client; }
public slots:
    void slotApply() override;
private:
    PMColumn *column = nullptr;
    PMPropColumnAdditionalCheck *server = nullptr;
    PMPropColumnAdditionalCheck *client = nullptr;
};

class Q_DECL_EXPORT PMPropColumn : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropColumn(PMColumn *column, QWidget *parent);
    ~PMPropColumn() override;
    QTabWidget *getTabs() const { return tabs; }
public slots:
    void slotApply() override;
private:
    PMColumn *column = nullptr;
    PMPropColumnGeneral *general = nullptr;
    PMPropColumnDataType *dataType = nullptr;
    PLWPropWidget *checks = nullptr;
    PMPropColumnValueList *values = nullptr;
    PMPropColumnAdditionalChecks *additionalChecks = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropRulesUsed *rules = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};
