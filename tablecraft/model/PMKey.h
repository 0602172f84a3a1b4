#pragma once
// PMKey: one key of a table: primary, unique (alternate) or foreign. It
// owns its column pairs (PMRefExpression), keeps the key flags of its
// columns in step with its type, may be bound to the reference line of a
// foreign key (which bears the key's name) and to the index of a primary or
// unique key, and writes the generic ALTER TABLE texts. Every plug-in
// derives its own key class.

#include "MVCModel.h"

#include "PMElement.h"
#include "PMKeptElements.h"

#include <list>

class LMIdentifier;
class LMRelationship;
class PMColumn;
class PMIndex;
class PMModel;
class PMRefExpression;
class PMReference;
class PMTableBase;

class Q_DECL_EXPORT PMKey : public MVCModel
{
    Q_OBJECT

public:
    // Binding flag: the key goes with its reference.
    enum { BoundToReference = 8 };

    explicit PMKey(PMTableBase *table);
    ~PMKey() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::getValidations;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doSave(LMIdentifier *identifier);
    bool doLoad(LMIdentifier *identifier);
    // The column pairs of a key made from an identifier (of the parent
    // entity of a relationship; with flag false the child columns take the
    // names of the relationship's own attributes).
    void doPostLoad(LMIdentifier *identifier, bool flag, LMRelationship *relationship);


    // Type setters: the key's columns take the flag.
    virtual void setPrimary(bool on);
    virtual void setUnique(bool on);
    virtual void setForeign(bool on);
    virtual void setOnDelete(const QString &text);
    virtual void setOnUpdate(const QString &text);
    virtual void setMatch(const QString &text);
    virtual void setDeferrable(bool on);
    virtual void setDeferred(bool on);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // Stores the pointer only.
    virtual void setReference(PMReference *reference);
    virtual void setTextField(int mode);
    virtual void clearFlag(int mask);
    virtual PMModel *getModel();
    virtual bool getPrimary();
    virtual bool getUnique();
    virtual bool getForeign();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual PMReference *getReference() const;
    virtual PMIndex *getIndex() const;
    virtual QString getParentTable();
    virtual QString getChildTable();
    // 0 the child table, 1 the parent table.
    virtual QString getTable(uchar which);
    virtual PMTableBase *getParentTableObject();
    virtual PMTableBase *getChildTableObject();
    virtual PMTableBase *getTableObject(uchar which);
    virtual PMRefExpression *getNewRefExpression();
    virtual std::list<MVCModel *> getRefExpressionColumns();
    virtual int getTextField();
    virtual QString getOnDelete();
    virtual QString getOnUpdate();
    virtual QStringList getOnDeleteOptions();
    virtual QStringList getOnUpdateOptions();
    virtual QString getMatch();
    virtual bool getDeferrable() const;
    virtual bool getDeferred() const;
    virtual bool hasOnDeleteOption();
    virtual bool hasOnUpdateOption();
    virtual bool hasMatchOption();
    virtual bool hasDeferrableOption();
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    virtual void doPreSave();
    virtual void doPostLoad(bool pasted);
    // Post-loads the column pairs (a foreign key's once its line is known).
    void doPostLoadPairs(bool pasted);
    // 1 primary, 2 unique, 3 foreign, anything else: no type.
    virtual void changeKeyType(int type);
    // The type as changeKeyType takes it (0 without a type).
    int getKeyType();
    // Changes the type unless the key has it already.
    void setKeyType(int type);
    // Binds the key and the index both ways.
    void setIndex(PMIndex *index);
    // The key's column names (the child columns of its pairs), in order.
    QStringList getColumnNames();
    // Adds a pair for the table column name (its child column); the column
    // takes the key's flag.
    PMRefExpression *addColumn(const QString &name);
    // Deletes the pair; its column loses the key's flag unless another key
    // of the kind holds it.
    void removeColumn(PMRefExpression *pair);
    // Points the pair at the child column and the parent column of those
    // names: the old child column loses the key's flag as removeColumn
    // says, the new one takes it, and the pair's links follow.
    void setPairColumns(PMRefExpression *pair, const QString &child, const QString &parent);

    // The reference line the key is bound to takes the name too.
    void setName(const QString &name) override;
    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    QString getListViewItemText() const override;
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    bool doLoad(QDomElement *element) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    void doUsesAdd(MVCModel *object) override;
    void doUsesRemove(MVCModel *object) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The dialog is one undo step of the model (or part of the step of
    // the dialog it was opened from).
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    virtual void clearRefColumns();
    // Sets one key flag on every column of the key; a flag that another
    // key of the same kind needs stays set.
    void applyToColumns(void (PMColumn::*setter)(bool), bool on, bool (PMKey::*kind)());
    bool keyedElsewhere(const QString &column, bool (PMKey::*kind)());
    // The flags of the key's types on one column: set, or cleared where no
    // other pair of the key and no other key of the type holds the column.
    void flagColumn(PMColumn *column, bool on);
    // Clears the primary, unique and foreign flags (and their columns').
    void clearKeyTypes();
    void refreshItem();
    // Deletes the key once the running walk is over.
    void deleteLaterGuarded();

    pmelement::PendingUses pendingUses;
    // Child elements no class here reads, written back in their place.
    PMKeptElements keptChildren;
    QString description;
    QString annotation;
    bool primary = false;
    bool unique = false;
    bool foreign = false;
    QString onDelete;
    QString onUpdate;
    QString match;
    bool deferrable = false;
    bool deferred = false;
    quint32 bindingFlags = 0;
    QPointer<MVCModel> reference;
    QPointer<MVCModel> index;
    bool deleting = false;
};
