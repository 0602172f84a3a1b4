#pragma once
// PMInherit: the inheritance line of a physical diagram, from a derived
// table (its Begin end) to a table it inherits from (its End end, with an
// arrow head). A derived table learns its base tables by following these
// lines. The line's element is the line base's; its notes are not stored.

#include "DLine.h"
#include "PMModel.h"

#include <list>

class LMInheritanceLink;
class PLWProperty;
class PMTableBase;
class PMTableDerived;

class Q_DECL_EXPORT PMInherit : public DLine
{
    Q_OBJECT

public:
    PMInherit(const QPoint &point, PMModel *model, const char *name);
    ~PMInherit() override;

    using DLine::doPaint;
    using DLine::getModel;
    using DLine::getValidations;
    using DLine::doSave;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doSave(LMInheritanceLink *link);


    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // The derived table the Begin end is glued to, or null.
    virtual PMTableDerived *getTableDerived();
    // The table the End end is glued to, or null.
    virtual PMTableBase *getTableBase();
    virtual QString getDescription();
    virtual QString getAnnotation();

    QPixmap getIcon() const override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    void doPaint(QPainter *painter) override;
    QString getProperties(QDomDocument *doc) override;
    PMModel *getModel() override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

public slots:
    void doLoadDefaults() override;
    void slotApplyProperties(QString xml) override;

protected:
    QString description;
    QString annotation;
};
