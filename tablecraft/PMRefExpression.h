#pragma once
// PMRefExpression: one column pair of a key: a column of the key's own
// table (the child column) and, for a foreign key, the matching column of
// the referenced table (the parent column). Named "child -> parent".

#include "MVCModel.h"

class PMKey;
class PMModel;
class PMReference;

class Q_DECL_EXPORT PMRefExpression : public MVCModel
{
    Q_OBJECT

public:
    PMRefExpression(PMKey *key, const char *name);
    ~PMRefExpression() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::doSave;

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

    // The argument is not used: the name is always child + " -> " + parent.
    void setName(const QString &name) override;
    QPixmap getIcon() const override;
    bool doLoad(QDomElement *element) override;
    void doUsesApply(MVCModel *used) override;

private:
    QString childColumn;
    QString parentColumn;
    QString description;
    QString annotation;
};
