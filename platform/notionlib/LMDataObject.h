#pragma once
// LMDataObject: the base of the logical objects that carry a data
// definition (attributes, data items, domains): the data type with its
// arguments, the value texts, the three flags, the value list and the
// checks, saved as attributes of the object's element.

#include "LMObject.h"
#include "MVCModel.h"

class LMDomain;
class LMModel;

class LMDataObject : public MVCModel, public LMObject
{
    Q_OBJECT

public:
    LMDataObject(MVCModel *parent, const char *name);
    ~LMDataObject() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getModel;

    // The definition in force (an attribute with a data item answers the
    // item's); the setters change the object's own.
    virtual const LMDataSpec &data() const;
    LMDataSpec &ownData() { return definition; }

    QString getDataType() const { return data().dataType; }
    QString getLength() const { return data().length; }
    QString getPrecision1() const { return data().precision1; }
    QString getPrecision2() const { return data().precision2; }
    QString getScale() const { return data().scale; }
    QString getMinimum() const { return data().minimum; }
    QString getMaximum() const { return data().maximum; }
    QString getDefault() const { return data().defaultValue; }
    QString getFormat() const { return data().format; }
    QString getUnit() const { return data().unit; }
    QString getServerCheck() const { return data().serverCheck; }
    QString getClientCheck() const { return data().clientCheck; }
    QString getServerCheckName() const { return data().serverCheckName; }
    QString getClientCheckName() const { return data().clientCheckName; }
    bool getForceUpperCase() const { return data().forceUpperCase; }
    bool getForceLowerCase() const { return data().forceLowerCase; }
    bool getRestrictModify() const { return data().restrictModify; }
    QStringList getValues() const { return data().values; }

    void setDataType(const QString &text) { definition.dataType = text; }
    void setLength(const QString &text) { definition.length = text; }
    void setPrecision1(const QString &text) { definition.precision1 = text; }
    void setPrecision2(const QString &text) { definition.precision2 = text; }
    void setScale(const QString &text) { definition.scale = text; }
    void setMinimum(const QString &text) { definition.minimum = text; }
    void setMaximum(const QString &text) { definition.maximum = text; }
    void setDefault(const QString &text) { definition.defaultValue = text; }
    void setFormat(const QString &text) { definition.format = text; }
    void setUnit(const QString &text) { definition.unit = text; }
    void setServerCheck(const QString &text) { definition.serverCheck = text; }
    void setClientCheck(const QString &text) { definition.clientCheck = text; }
    void setServerCheckName(const QString &text) { definition.serverCheckName = text; }
    void setClientCheckName(const QString &text) { definition.clientCheckName = text; }
    void setForceUpperCase(bool on) { definition.forceUpperCase = on; }
    void setForceLowerCase(bool on) { definition.forceLowerCase = on; }
    void setRestrictModify(bool on) { definition.restrictModify = on; }
    void setValues(const QStringList &values) { definition.values = values; }

    // The domain this object uses (an attribute: also through its data
    // item), or null.
    virtual LMDomain *getDomain() const;
    LMModel *getLMModel() const;

    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    // Links the recorded uses; and those of the children.
    virtual void doPostLoad();

protected:
    LMDataSpec definition;
};
