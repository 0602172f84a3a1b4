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
    LMDataSpec &ownData() { return spec; }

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

    void setDataType(const QString &text) { spec.dataType = text; }
    void setLength(const QString &text) { spec.length = text; }
    void setPrecision1(const QString &text) { spec.precision1 = text; }
    void setPrecision2(const QString &text) { spec.precision2 = text; }
    void setScale(const QString &text) { spec.scale = text; }
    void setMinimum(const QString &text) { spec.minimum = text; }
    void setMaximum(const QString &text) { spec.maximum = text; }
    void setDefault(const QString &text) { spec.defaultValue = text; }
    void setFormat(const QString &text) { spec.format = text; }
    void setUnit(const QString &text) { spec.unit = text; }
    void setServerCheck(const QString &text) { spec.serverCheck = text; }
    void setClientCheck(const QString &text) { spec.clientCheck = text; }
    void setServerCheckName(const QString &text) { spec.serverCheckName = text; }
    void setClientCheckName(const QString &text) { spec.clientCheckName = text; }
    void setForceUpperCase(bool on) { spec.forceUpperCase = on; }
    void setForceLowerCase(bool on) { spec.forceLowerCase = on; }
    void setRestrictModify(bool on) { spec.restrictModify = on; }
    void setValues(const QStringList &values) { spec.values = values; }

    // The domain this object uses (an attribute: also through its data
    // item), or null.
    virtual LMDomain *getDomain() const;
    LMModel *getLMModel() const;

    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    // Links the recorded uses; and those of the children.
    virtual void doPostLoad();

protected:
    LMDataSpec spec;
};
