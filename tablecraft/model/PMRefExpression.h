#pragma once
// PMRefExpression: one column pair of a key: a column of the key's own
// table (the child column) and, for a foreign key, the matching column of
// the referenced table (the parent column). Named "child -> parent".

#include "MVCModel.h"

#include <QPointer>

#include <list>

class PLWProperty;
class PMColumn;
class PMKey;
class PMModel;
class PMReference;
class PMTableBase;

class Q_DECL_EXPORT PMRefExpression : public MVCModel
{
    Q_OBJECT

public:
    PMRefExpression(PMKey *key, const char *name);
    // A pair of a line read from a file before version 2.
    PMRefExpression(PMReference *reference, const char *name);
    PMRefExpression(PMReference *reference, const QString &child, const QString &parent, const char *name);
    ~PMRefExpression() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::doSave;
    using MVCModel::getValidations;

    virtual void setChildColumn(const QString &name);
    virtual void setParentColumn(const QString &name);
    // 0 the child column, 1 the parent column; the name is not recomposed.
    virtual void setColumn(unsigned char side, const QString &name);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual PMReference *getReference();
    virtual PMKey *getKey();
    virtual const PMModel *getModel();
    virtual QString getChildColumn() const;
    virtual QString getParentColumn() const;
    virtual QString getColumn(unsigned char side) const;
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    // Binds the pair to its columns (both sides for a foreign key).
    virtual void doPostLoad(bool pasted);
    // Uses column as the given side (0 child, 1 parent) and records the
    // side: a rename of the column follows into that side only.
    void bindColumn(unsigned char side, PMColumn *column);
    // Binds the column of table named name as the side; warns in the
    // table's model log when it has none.
    void bindColumn(unsigned char side, PMTableBase *table, const QString &name);
    // The column bound as the side, or null.
    MVCModel *getBoundColumn(unsigned char side) const;

    // The argument is not used: the name is always child + " -> " + parent.
    void setName(const QString &name) override;
    QPixmap getIcon() const override;
    bool doLoad(QDomElement *element) override;
    void doUsesApply(MVCModel *used) override;
    void doUsesRemove(MVCModel *used) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    QString getExportDescription(MVCExportHTML *html, bool withChildren) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

private:
    QString childColumn;
    QString parentColumn;
    QString description;
    QString annotation;
    QPointer<MVCModel> bound[2];
};
