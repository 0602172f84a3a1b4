#pragma once
// PMDomain: a named, reusable column type of one physical model. Columns
// use it; the model keeps it in its Domains folder. Its type, arguments,
// limits, rules, checks and values are the type definition it shares
// with columns. A plug-in's domain class supplies the dialect's CREATE and
// DROP texts.

#include "MVCModel.h"

#include <list>

#include "PMElement.h"
#include "PMTypeDef.h"

class LMDomain;
class QTreeWidgetItem;
class PLWProperty;
class PMModel;
class QTConnection;
class DReport;

class Q_DECL_EXPORT PMDomain : public MVCModel, public PMTypeDef
{
    Q_OBJECT

public:
    PMDomain(PMModel *model, const char *name);
    ~PMDomain() override;

    using MVCModel::getValidations;
    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doLoad(LMDomain *domain);
    bool doSave(LMDomain *domain);
    // The data type steps, which plug-ins replace to translate type names.
    virtual void doLoadDataType(LMDomain *domain);
    virtual void doSaveDataType(LMDomain *domain);


    void setName(const QString &name) override;
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // The type with arguments from the grammar only: a type the grammar
    // lacks leaves it empty.
    void setDataTypeWithArgs() override;
    virtual void setMandatory(bool on);

    virtual PMModel *getModel();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual bool isMandatory() const;

    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    // The model's section writer: the domain's element.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    // Reverse engineering: the base reads nothing (true); plug-ins read the
    // domain named (reverse/PMModelReverse.cpp).
    virtual bool doLoad(QTConnection *connection, const QString &name);
    virtual void doPreSave();
    virtual void doPostLoad(bool pasted);

    // Validation: the kind's rules for a preset, and its checks.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // One item under parent, without children.
    virtual QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent);
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    // The texts of the model's writer (sql/PMObjectSql.cpp), the
    // hand-written ones first.
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    // The domain's page of the HTML export (html/PMDomainHtml.cpp) and its
    // section of a printed report (report/PMTablePrint.cpp).
    QString getExportDescription(MVCExportHTML *html, bool print) override;
    virtual void doPrint(DReport *report);

    bool operator==(const PMDomain &other) const;
    bool operator!=(const PMDomain &other) const { return !(*this == other); }

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The dialog is one undo step of the model (or part of the step of
    // the dialog it was opened from).
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    pmelement::PendingUses pendingUses;
    QString description;
    QString annotation;
    bool mandatory = false;
};
