#pragma once
// PMDomain: a named, reusable column type of one physical model. Columns
// use it; the model keeps it in its Domains folder. A plug-in's domain
// class supplies the dialect's CREATE and DROP texts.

#include "MVCModel.h"

#include "PMElement.h"

class QTreeWidgetItem;
class PMModel;

class Q_DECL_EXPORT PMDomain : public MVCModel
{
    Q_OBJECT

public:
    PMDomain(PMModel *model, const char *name);
    ~PMDomain() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    void setName(const QString &name) override;
    virtual void setDataType(const QString &type);
    virtual void setLength(const QString &text);
    virtual void setPrecision1(const QString &text);
    virtual void setPrecision2(const QString &text);
    virtual void setScale(const QString &text);
    virtual void setMinimum(const QString &text);
    virtual void setMaximum(const QString &text);
    virtual void setDefault(const QString &text);
    virtual void setFormat(const QString &text);
    virtual void setUnit(const QString &text);
    virtual void setForceUpperCase(bool on);
    virtual void setForceLowerCase(bool on);
    virtual void setRestrictModify(bool on);
    virtual void setValues(const QStringList &values);
    virtual void setServerCheck(const QString &text);
    virtual void setClientCheck(const QString &text);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual void setDataTypeWithArgs();
    virtual void setMandatory(bool on);

    virtual PMModel *getModel();
    virtual QString getDataType();
    virtual QString getLength();
    virtual QString getPrecision1();
    virtual QString getPrecision2();
    virtual QString getScale();
    virtual QString getMinimum();
    virtual QString getMaximum();
    virtual QString getDefault();
    virtual QString getFormat();
    virtual QString getUnit();
    virtual bool getForceUpperCase();
    virtual bool getForceLowerCase();
    virtual bool getRestrictModify();
    virtual QStringList getValues();
    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual QString getDataTypeWithArgs();
    virtual bool isMandatory() const;

    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    // The model's section writer: the domain's element.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    virtual void doPreSave();
    virtual void doPostLoad(bool pasted);

    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // One item under parent, without children.
    virtual QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent);
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    QString getSQLCreate(bool forScript) override = 0;
    QString getSQLDrop(bool forScript) override = 0;

    bool operator==(const PMDomain &other) const;
    bool operator!=(const PMDomain &other) const { return !(*this == other); }

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;

protected:
    virtual bool doLoadValueList(QDomElement *valueList);

    pmelement::PendingUses pendingUses;
    QString dataType;
    QString dataTypeWithArgs;
    QString length;
    QString precision1;
    QString precision2;
    QString scale;
    QString minimum;
    QString maximum;
    QString defaultValue;
    QString format;
    QString unit;
    bool forceUpperCase = false;
    bool forceLowerCase = false;
    bool restrictModify = false;
    QStringList values;
    QString serverCheck;
    QString clientCheck;
    QString description;
    QString annotation;
    bool mandatory = false;
};
