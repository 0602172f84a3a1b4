/*
 * Declares the pages of a domain's property dialog and the grid that lists a model's domains. Each
 * page keeps the PMDomain it edits and writes its widgets back to that domain in slotApply.
 * PMPropDomain builds the pages on one tab widget, and its slotApply drives the apply of each
 * page. Either constructor can take two PageMaker callbacks, which build the Checks and Options
 * pages on that tab widget. PMPropDomains fills its rows from domains through doRowSet, reads
 * edited cells back through doRowGet, and its slotNew makes a domain.
 */
#pragma once
// The domain dialog (General, Data Type, Checks, Values, Additional Checks,
// Preview, Options, Notes, Used By) and the model's Domains grid.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMPropCommon.h"
#include "PMPropTypeDef.h"

#include <functional>
#include <list>

class MVCPropModelViewList;
class PMPropRulesUsed;
class MVCPropName;
class PLWTextEdit;
class PLWValueList;
class PMDataType;
class PMDomain;
class PMModel;
class PMPropObjectPreview;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

// An argument the syntax lacks keeps what the domain stored.
class PMPropDomainDataTypeArgs : public PMPropTypeArgs
{
    Q_OBJECT
public:
    PMPropDomainDataTypeArgs(PMDomain *domain, QWidget *parent);
    ~PMPropDomainDataTypeArgs() override;
};

class Q_DECL_EXPORT PMPropDomainDataType : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropDomainDataType(PMDomain *domain, QWidget *parent);
    ~PMPropDomainDataType() override;
    QComboBox *getDataTypeBox() const { return dataTypeBox; }
    PMPropDomainDataTypeArgs *getArgs() const { return args; }
    QTextEdit *getInformation() const { return information; }
public slots:
    void slotApply() override;
    // Takes the chosen data type's syntax text and updates the argument fields for it.
    virtual void slotDataTypeChanged(const QString &syntax);
private:
    PMDomain *domain = nullptr;
    // Holds the data types offered in dataTypeBox.
    std::list<PMDataType *> dataTypes;
    QComboBox *dataTypeBox = nullptr;
    PMPropDomainDataTypeArgs *args = nullptr;
    QTextEdit *information = nullptr;
};

class PMPropDomainChecks : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropDomainChecks(PMDomain *domain, QWidget *parent);
    ~PMPropDomainChecks() override;
    QTableWidget *getGrid() const { return grid; }
public slots:
    void slotApply() override;
private:
    PMDomain *domain = nullptr;
    QTableWidget *grid = nullptr;
    // Holds the value checks that the grid shows and edits.
    pmprop::ValueChecks valueChecks;
    QCheckBox *mandatory = nullptr;
    // Keeps the grid's column widths; held by pointer and built by the page.
    pmprop::GridWidths *widths = nullptr;
};

class Q_DECL_EXPORT PMPropDomainValueList : public PMPropTypeValues
{
    Q_OBJECT
public:
    PMPropDomainValueList(PMDomain *domain, QWidget *parent);
    ~PMPropDomainValueList() override;
};

class Q_DECL_EXPORT PMPropDomainAdditionalChecks : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropDomainAdditionalChecks(PMDomain *domain, QWidget *parent);
    ~PMPropDomainAdditionalChecks() override;
public slots:
    void slotApply() override;
private:
    PMDomain *domain = nullptr;
    // Holds the text of the server-side checks.
    QTextEdit *server = nullptr;
    // Holds the text of the client-side checks.
    QTextEdit *client = nullptr;
};

class PMPropDomainOptions : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropDomainOptions(PMDomain *domain, QWidget *parent);
    ~PMPropDomainOptions() override;
public slots:
    void slotApply() override;
private:
    PMDomain *domain = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
    pmprop::GridWidths *widths = nullptr;
};

// The dialog's frame is the same for a dialect's domains: a dialect gives
// its own Checks and Options pages (made on the dialog's tab widget).
class Q_DECL_EXPORT PMPropDomain : public PLWPropWidget
{
    Q_OBJECT
public:
    using PageMaker = std::function<PLWPropWidget *(QWidget *tabs)>;
    PMPropDomain(PMDomain *domain, QWidget *parent);
    PMPropDomain(PMDomain *domain, QWidget *parent, const PageMaker &checksPage, const PageMaker &optionsPage);
    ~PMPropDomain() override;
    QTabWidget *getTabs() const { return tabs; }
public slots:
    void slotApply() override;
private:
    PMDomain *domain = nullptr;
    MVCPropName *general = nullptr;
    PMPropDomainDataType *dataType = nullptr;
    // Typed as the base page so that a page built by a PageMaker fits here.
    PLWPropWidget *checks = nullptr;
    PMPropDomainValueList *values = nullptr;
    PMPropDomainAdditionalChecks *additionalChecks = nullptr;
    PMPropObjectPreview *preview = nullptr;
    // Typed as the base page, like checks, so a dialect's page fits here.
    PLWPropWidget *options = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropRulesUsed *rules = nullptr;
    MVCPropModelViewList *usedBy = nullptr;
    QTabWidget *tabs = nullptr;
};

// The model's domains, edited in place; New makes one and opens its dialog.
class Q_DECL_EXPORT PMPropDomains : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropDomains(PMModel *model, QWidget *parent);
    ~PMPropDomains() override;
    // Reads one row's cells back into the domain given for that row.
    void doRowGet(int row, MVCModel *domain) override;
    void doRowSet(int row, MVCModel *domain) override;
public slots:
    void slotNew() override;
private:
    PMModel *model = nullptr;
};
