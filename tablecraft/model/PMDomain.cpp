#include "PMDomain.h"

#include "Logger.h"
#include "PMElement.h"
#include "PMModel.h"

PMDomain::PMDomain(PMModel *model, const char *name)
    : MVCModel(model, name)
{
    MVCModel::insertPixmapIfMissing(QStringLiteral("domainIcon"), [] { return QPixmap(QStringLiteral(":/Domain_pm_16x16.png")); });
}

PMDomain::~PMDomain()
{
    // The columns lose their domain before it goes.
    const std::list<MVCModel *> users = getUsedByList();
    for (MVCModel *user : users)
        user->doUsesRemove(this);
    const std::list<MVCModel *> used = getUsesList();
    for (MVCModel *object : used)
        object->doUsedByRemove(this, false);
}

void PMDomain::setName(const QString &name)
{
    MVCModel::setName(name);
    if (PMModel *model = getModel())
        model->setModified(true);
}

void PMDomain::setDataType(const QString &type)
{
    dataType = type;
    setDataTypeWithArgs();
}

void PMDomain::setLength(const QString &text) { length = text; }
void PMDomain::setPrecision1(const QString &text) { precision1 = text; }
void PMDomain::setPrecision2(const QString &text) { precision2 = text; }
void PMDomain::setScale(const QString &text) { scale = text; }
void PMDomain::setMinimum(const QString &text) { minimum = text; }
void PMDomain::setMaximum(const QString &text) { maximum = text; }
void PMDomain::setDefault(const QString &text) { defaultValue = text; }
void PMDomain::setFormat(const QString &text) { format = text; }
void PMDomain::setUnit(const QString &text) { unit = text; }
void PMDomain::setForceUpperCase(bool on) { forceUpperCase = on; }
void PMDomain::setForceLowerCase(bool on) { forceLowerCase = on; }
void PMDomain::setRestrictModify(bool on) { restrictModify = on; }
void PMDomain::setValues(const QStringList &list) { values = list; }
void PMDomain::setServerCheck(const QString &text) { serverCheck = text; }
void PMDomain::setClientCheck(const QString &text) { clientCheck = text; }
void PMDomain::setDescription(const QString &text) { description = text; }
void PMDomain::setAnnotation(const QString &text) { annotation = text; }
void PMDomain::setMandatory(bool on) { mandatory = on; }

PMModel *PMDomain::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }
QString PMDomain::getDataType() { return dataType; }
QString PMDomain::getLength() { return length; }
QString PMDomain::getPrecision1() { return precision1; }
QString PMDomain::getPrecision2() { return precision2; }
QString PMDomain::getScale() { return scale; }
QString PMDomain::getMinimum() { return minimum; }
QString PMDomain::getMaximum() { return maximum; }
QString PMDomain::getDefault() { return defaultValue; }
QString PMDomain::getFormat() { return format; }
QString PMDomain::getUnit() { return unit; }
bool PMDomain::getForceUpperCase() { return forceUpperCase; }
bool PMDomain::getForceLowerCase() { return forceLowerCase; }
bool PMDomain::getRestrictModify() { return restrictModify; }
QStringList PMDomain::getValues() { return values; }
QString PMDomain::getServerCheck() { return serverCheck; }
QString PMDomain::getClientCheck() { return clientCheck; }
QString PMDomain::getDescription() { return description; }
QString PMDomain::getAnnotation() { return annotation; }
QString PMDomain::getDataTypeWithArgs() { return dataTypeWithArgs; }
bool PMDomain::isMandatory() const { return mandatory; }

void PMDomain::setDataTypeWithArgs()
{
    dataTypeWithArgs.clear();
    if (dataType.isEmpty())
        return;
    PMModel *model = getModel();
    const PMDataType *type = model ? model->getDataType(dataType) : nullptr;
    if (type)
        dataTypeWithArgs = pmelement::fillSyntax(type->syntax, {length, precision1, precision2, scale});
}

QPixmap PMDomain::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("domainIcon"));
    return icon ? *icon : QPixmap();
}

MVCControllerListViewItem *PMDomain::getListViewItem(MVCControllerListView *) { return nullptr; }

void PMDomain::slotGoToView(PLWObjectPathList, unsigned int) { slotProperties(nullptr); }

bool PMDomain::operator==(const PMDomain &other) const
{
    return dataType == other.dataType && length == other.length && precision1 == other.precision1
           && precision2 == other.precision2 && scale == other.scale && serverCheck == other.serverCheck
           && clientCheck == other.clientCheck;
}

// --- the domain element ---

QDomElement PMDomain::doSave(QDomDocument *doc, QDomElement *parent)
{
    using namespace pmelement;
    PMModel *model = getModel();
    QDomElement e = MVCModel::doSave(doc, parent, false);
    writeText(e, "DataType", getDataType());
    writeText(e, "Length", getLength());
    writeText(e, "Precision1", getPrecision1());
    writeText(e, "Precision2", getPrecision2());
    writeText(e, "Scale", getScale());
    writeText(e, "Minimum", getMinimum());
    writeText(e, "Maximum", getMaximum());
    writeText(e, "Default", getDefault());
    writeText(e, "Format", getFormat());
    writeText(e, "Unit", getUnit());
    writeFlag(e, "Mandatory", isMandatory());
    writeFlag(e, "ForceUpperCase", getForceUpperCase());
    writeFlag(e, "ForceLowerCase", getForceLowerCase());
    writeFlag(e, "RestrictModify", getRestrictModify());
    writeEncoded(e, "ServerCheck", getServerCheck());
    writeEncoded(e, "ClientCheck", getClientCheck());
    writeEncoded(e, "Description", getDescription());
    writeEncoded(e, "Annotation", getAnnotation());
    pmelement::writeValueList(doc, e, getValues());
    writeUses(doc, e, this, model, {"PMRule"});
    return e;
}

QDomElement PMDomain::doSave(QDomDocument *doc, QDomElement *parent, bool) { return doSave(doc, parent); }

bool PMDomain::doLoad(QDomElement *element)
{
    const bool result = MVCModel::doLoad(element);
    if (!element || element->isNull())
        return result;
    using namespace pmelement;
    auto apply = [&](const char *name, void (PMDomain::*setter)(const QString &)) {
        const QString value = element->attribute(QLatin1String(name));
        if (!value.isEmpty())
            (this->*setter)(value);
    };
    apply("Length", &PMDomain::setLength);
    apply("Precision1", &PMDomain::setPrecision1);
    apply("Precision2", &PMDomain::setPrecision2);
    apply("Scale", &PMDomain::setScale);
    // Stored as written; post-load resolves it against the model's grammar.
    const QString type = element->attribute(QStringLiteral("DataType"));
    if (!type.isEmpty())
        dataType = type;
    apply("Minimum", &PMDomain::setMinimum);
    apply("Maximum", &PMDomain::setMaximum);
    apply("Default", &PMDomain::setDefault);
    apply("Format", &PMDomain::setFormat);
    apply("Unit", &PMDomain::setUnit);
    auto flag = [&](const char *name, void (PMDomain::*setter)(bool)) {
        bool on = false;
        if (readIntFlag(*element, name, &on))
            (this->*setter)(on);
    };
    flag("Mandatory", &PMDomain::setMandatory);
    flag("ForceUpperCase", &PMDomain::setForceUpperCase);
    flag("ForceLowerCase", &PMDomain::setForceLowerCase);
    flag("RestrictModify", &PMDomain::setRestrictModify);
    readEncoded(*element, "ServerCheck", &serverCheck);
    readEncoded(*element, "ClientCheck", &clientCheck);
    readEncoded(*element, "Description", &description);
    readEncoded(*element, "Annotation", &annotation);
    pmelement::readValuesAndUses(*element, &pendingUses, getModel(), "PMDomain",
                                 [this](QDomElement *list) { doLoadValueList(list); });
    return result;
}

bool PMDomain::doLoadValueList(QDomElement *valueList)
{
    pmelement::readValueList(*valueList, &values);
    return true;
}

void PMDomain::doPreSave() { pmelement::numberFromParent(this); }

void PMDomain::doPostLoad(bool pasted)
{
    PMModel *model = getModel();
    pmelement::bindPending(&pendingUses, this, model, pasted,
                           [&](const QString &) { pmelement::warnNotFound(model, __FILE__, __LINE__); });
    setDataTypeWithArgs();
}


QTreeWidgetItem *PMDomain::getDependencies(QTreeWidgetItem *parent)
{
    return pmelement::dependencyItem(parent, this, getIcon());
}
