#pragma once
// PMColumn: one column of a table: its data type with the type's arguments,
// an optional domain that stands for the type, limits, default, format and
// unit, case and modification rules, key and mandatory flags, two checks,
// allowed values and notes. Base of every plug-in's column class.

#include "MVCModel.h"

#include "PMElement.h"

class PMDomain;
class PLWPropWidget;
class PMModel;
class PMTableBase;

class Q_DECL_EXPORT PMColumn : public MVCModel
{
    Q_OBJECT

public:
    PMColumn(PMTableBase *table, const char *name);
    ~PMColumn() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    // Renames and carries the new name into the checks, where the old name
    // stands as a whole word; keys and index columns follow the column.
    void setName(const QString &name) override;
    // Stores the type, then recomputes the type with arguments.
    virtual void setDataType(const QString &type);
    virtual void setLength(const QString &text);
    virtual void setPrecision1(const QString &text);
    virtual void setPrecision2(const QString &text);
    virtual void setScale(const QString &text);
    virtual void setVector(const QString &text);
    // Leaves the old domain and uses the new one (both directions).
    virtual void setDomain(PMDomain *domain);
    virtual void setMinimum(const QString &text);
    virtual void setMaximum(const QString &text);
    virtual void setDefault(const QString &text);
    virtual void setFormat(const QString &text);
    virtual void setUnit(const QString &text);
    virtual void setForceUpperCase(bool on);
    virtual void setForceLowerCase(bool on);
    virtual void setRestrictModify(bool on);
    // The key flags: data of the column; the browser item follows.
    virtual void setPrimaryKey(bool on);
    virtual void setUniqueKey(bool on);
    virtual void setForeignKey(bool on);
    virtual void setForeignKeyRemote(bool on);
    virtual void setMandatory(bool on);
    virtual void setHidden(bool on);
    virtual void setValues(const QStringList &values);
    virtual void setServerCheck(const QString &text);
    virtual void setClientCheck(const QString &text);
    virtual void setServerCheckName(const QString &text);
    virtual void setClientCheckName(const QString &text);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // Recomputes the type with arguments from the grammar; a type the
    // grammar lacks is read for arguments or matched to a domain.
    virtual void setDataTypeWithArgs();

    // "pk", "uk", "fk" of the set flags, joined by ",".
    virtual QString getID() const;
    virtual QString getDataType();
    // The type text of the table box under the model's display flags.
    virtual QString getDataTypeToDisplay();
    virtual QString getDataTypeWithArgs();
    virtual QString getLength();
    virtual QString getPrecision1();
    virtual QString getPrecision2();
    virtual QString getScale();
    virtual QString getVector();
    virtual PMDomain *getDomain();
    virtual QString getMinimum();
    virtual QString getMaximum();
    virtual QString getDefault();
    virtual QString getFormat();
    virtual QString getUnit();
    virtual bool getForceUpperCase();
    virtual bool getForceLowerCase();
    virtual bool getRestrictModify();
    virtual bool getPrimaryKey();
    virtual bool getUniqueKey();
    virtual bool getForeignKey();
    virtual bool getForeignKeyRemote() const;
    virtual bool getMandatory();
    virtual bool getHidden();
    virtual QStringList getValues();
    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getServerCheckName();
    virtual QString getClientCheckName();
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
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // The Checks page of the column dialog; a plug-in may return its own.
    virtual PLWPropWidget *getColumnCheckWidget(QWidget *parent);
    void doUsesAdd(MVCModel *object) override;
    void doUsesRemove(MVCModel *object) override;

    bool operator==(const PMColumn &other) const;
    bool operator!=(const PMColumn &other) const { return !(*this == other); }

    // The icons of the column kinds, made on first use.
    static void registerIcons();

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;

protected:
    virtual bool doLoadValueList(QDomElement *valueList);
    // The type with arguments from the grammar only (no fallbacks).
    void computeWithArgs();
    void refreshItem();

    pmelement::PendingUses pendingUses;
    QString dataType;
    QString dataTypeWithArgs;
    QString length;
    QString precision1;
    QString precision2;
    QString scale;
    QString vector;
    QPointer<MVCModel> domain;
    QString minimum;
    QString maximum;
    QString defaultValue;
    QString format;
    QString unit;
    bool forceUpperCase = false;
    bool forceLowerCase = false;
    bool restrictModify = false;
    bool primaryKey = false;
    bool uniqueKey = false;
    bool foreignKey = false;
    bool foreignKeyRemote = false;
    bool mandatory = false;
    bool hidden = false;
    QStringList values;
    QString serverCheck;
    QString clientCheck;
    QString serverCheckName;
    QString clientCheckName;
    QString description;
    QString annotation;
};

// The check text with every whole-word occurrence of from (any letter
// case) replaced by to; a letter or digit next to it makes it part of a
// longer word, "_" does not.
Q_DECL_EXPORT QString pmRenameInText(const QString &text, const QString &from, const QString &to);
