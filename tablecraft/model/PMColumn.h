#pragma once
// PMColumn: one column of a table: its data type with the type's arguments,
// an optional domain that stands for the type, limits, default, format and
// unit, case and modification rules, key and mandatory flags, two checks,
// allowed values and notes. The type, its arguments, limits, rules, checks
// and values are the type definition it shares with domains. Base of
// every plug-in's column class.

#include "MVCModel.h"

#include <list>

#include "PMElement.h"
#include "PMTypeDef.h"

class LMAttribute;
class LMDataItem;
class PMDomain;
class PLWPropWidget;
class PLWProperty;
class PMModel;
class PMTableBase;

class Q_DECL_EXPORT PMColumn : public MVCModel, public PMTypeDef
{
    Q_OBJECT

public:
    PMColumn(PMTableBase *table, const char *name);
    ~PMColumn() override;

    using MVCModel::getValidations;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doLoad(LMAttribute *attribute);
    // Also makes the column's data item in the attribute's model.
    bool doSave(LMAttribute *attribute);
    void doPaste(LMAttribute *attribute, bool mandatory, bool foreignKey);
    // The data type steps, which plug-ins replace to translate type names.
    virtual void doLoadDataType(LMAttribute *attribute);
    virtual void doSaveDataType(LMDataItem *item);

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    // Renames and carries the new name into the checks, where the old name
    // stands as a whole word; keys and index columns follow the column.
    void setName(const QString &name) override;
    // Leaves the old domain and uses the new one (both directions).
    virtual void setDomain(PMDomain *domain);
    // The key flags: data of the column; the browser item follows.
    virtual void setPrimaryKey(bool on);
    virtual void setUniqueKey(bool on);
    virtual void setForeignKey(bool on);
    virtual void setForeignKeyRemote(bool on);
    virtual void setMandatory(bool on);
    virtual void setHidden(bool on);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // Recomputes the type with arguments from the grammar; a type the
    // grammar lacks is read for arguments or matched to a domain.
    void setDataTypeWithArgs() override;

    // A column that refers to key: the key column's type with its
    // arguments, or its domain, without its default; a counter type gives
    // the model's plain type of it (PMModel::getReferringDataType).
    virtual void doTakeKeyType(PMColumn *key);

    // "pk", "uk", "fk" of the set flags, joined by ",".
    virtual QString getID() const;
    // The type text of the table box under the model's display flags.
    virtual QString getDataTypeToDisplay();
    virtual PMDomain *getDomain();
    virtual bool getPrimaryKey();
    virtual bool getUniqueKey();
    virtual bool getForeignKey();
    virtual bool getForeignKeyRemote() const;
    virtual bool getMandatory();
    virtual bool getHidden();
    // " <pk,fk>" for a column of a primary or foreign key, else empty.
    virtual QString getKeyIndicator();
    virtual PMModel *getModel();
    virtual PMTableBase *getTable();
    virtual QString getDescription();
    virtual QString getAnnotation();

    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    bool doLoad(QDomElement *element) override;
    virtual void doPreSave();
    // Resolves the stored uses and the data type against the model's
    // grammar (the file's, once its Grammar element is read).
    virtual void doPostLoad(bool pasted);

    QPixmap getIcon() const override;
    QString getListViewItemText() const override;
    // The column's fragment of the HTML export (html/PMTableHtml.cpp).
    QString getExportDescription(MVCExportHTML *html, bool print) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // The Checks page of the column dialog; a plug-in may return its own.
    virtual PLWPropWidget *getColumnCheckWidget(QWidget *parent);
    // Validation: the kind's rules for a preset, and its checks.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    void doUsesAdd(MVCModel *object) override;
    void doUsesRemove(MVCModel *object) override;

    bool operator==(const PMColumn &other) const;
    bool operator!=(const PMColumn &other) const { return !(*this == other); }

    // The icons of the column kinds, made on first use.
    static void registerIcons();

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The dialog is one undo step of the model (or part of the step of
    // the dialog it was opened from).
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    void refreshItem();

    pmelement::PendingUses pendingUses;
    QPointer<MVCModel> domain;
    bool primaryKey = false;
    bool uniqueKey = false;
    bool foreignKey = false;
    bool foreignKeyRemote = false;
    bool mandatory = false;
    bool hidden = false;
    QString description;
    QString annotation;
};
