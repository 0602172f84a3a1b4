#pragma once
// PMReference: the line of a foreign key, from the child table (its Begin
// end) to the parent table (its End end, with a solid arrow head). The
// line holds little of its own: the columns, options and SQL belong to its
// key, the child table's foreign PMKey, which is the first object of its
// used-by list. It places itself between two tables (a loop for a table
// that refers to itself), draws a label (name, comment or the key's column
// pairs), can be flipped, and reads and writes its element. Column pairs
// and options of its own come only from files before version 2; the
// upgrade hands them to a new foreign key.

#include "DLine.h"

#include "LMRelationship.h"
#include "PMElement.h"

#include <QPointer>
#include <QStringList>

#include <list>

class QTreeWidgetItem;
class PLWProperty;
class PMKey;
class PMModel;
class PMRefExpression;
class PMTableBase;

class Q_DECL_EXPORT PMReference : public DLine
{
    Q_OBJECT

public:
    // The label modes (the shape's text field).
    enum { LabelNone = 0, LabelName = 1, LabelComment = 2, LabelExpression = 3 };

    PMReference(const QPoint &point, PMModel *model, const char *name);
    ~PMReference() override;

    using DLine::doLoad;
    using DLine::doPaint;
    using DLine::doSave;
    using DLine::getContextMenu;
    using DLine::getModel;
    using DLine::getValidations;

    // Conversion to and from the logical model (tablecraft/logical).
    // The line, notes and names from the relationship, which is kept for
    // the post-load (the file's post-load completes it from there).
    bool doLoad(LMRelationship *relationship);
    // Keys, columns and, for a many-to-many relationship, the associative
    // table of the relationship.
    void doPostLoad(LMRelationship *relationship);
    bool doSave(LMRelationship *relationship);
    LMRelationship *getLogicalRelationship() const { return logicalRelationship; }


    virtual void setOnDelete(const QString &text);
    virtual void setOnUpdate(const QString &text);
    virtual void setMatch(const QString &text);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // Whether one of the line's own column pairs names the column.
    virtual bool getParentColumnExists(const QString &name);
    virtual bool getChildColumnExists(const QString &name);
    // The tables' names; empty (not null) without a table.
    virtual QString getParentTable();
    virtual QString getChildTable();
    // The tables the End and Begin ends are glued to.
    virtual PMTableBase *getParentTableObject();
    virtual PMTableBase *getChildTableObject();
    virtual QString getOnDelete();
    virtual QString getOnUpdate();
    virtual QString getMatch();
    virtual PMRefExpression *getNewRefExpression();
    virtual QString getDescription();
    virtual QString getAnnotation();
    // The first user when it is a key; else null (logged when there is
    // another user).
    virtual PMKey *getKey();
    // Hands the pairs and options of a file before version 2 to a foreign
    // key of the child table.
    virtual void doUpgrade();
    // Places the line from the centre of child to the centre of parent
    // (a loop under the box when both are one table) and glues both ends.
    virtual void doSetUp(PMTableBase *child, PMTableBase *parent);
    // The line's own column pairs, in order.
    QList<PMRefExpression *> getRefExpressions() const;

    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // The line's item under parent, null when it is already on the path;
    // below it the items of its parent and child tables.
    virtual QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent);
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    void doPaint(QPainter *painter) override;
    void doPostLoad(bool pasted) override;
    QString getProperties(QDomDocument *doc) override;
    QMenu *getContextMenu(const QPoint &point, QWidget *parent) override;
    QString getExportDescription(MVCExportHTML *html, bool withChildren) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

public slots:
    // Reverses the line: the parent becomes the child; the key stays.
    virtual void slotFlip();
    void slotApplyProperties(QString xml) override;

protected:
    void doLoadDefaults() override;
    // The table the end's handle is glued to, or null.
    PMTableBase *tableAt(DHandle *end) const;

    pmelement::PendingUses pendingUses;
    // The relationship last converted from or to; not owned.
    QPointer<LMRelationship> logicalRelationship;
    QString onDelete;
    QString onUpdate;
    QString match;
    QString description;
    QString annotation;
};
