#pragma once
// LMModel: the logical model (".lm" files), a diagram of entities,
// relationships and inheritance links that also keeps rules, domains and
// data items. Its factories place new objects in the model, each with a
// fresh identifier of the model; after a load (or a conversion that
// recorded uses by path) doPostLoad links the recorded uses.
#include "DDiagram.h"
#include "MVCKeptElements.h"

#include <QStringList>

class LMDataItem;
class LMDomain;
class LMEntityAssociative;
class LMEntityBase;
class LMEntityNormal;
class LMInheritanceLink;
class LMRelationship;
class LMRule;

class LMModel : public DDiagram
{
    Q_OBJECT

public:
    enum enumDrawModes { DrawEntity = 20, DrawRelationship = 21, DrawInheritanceLink = 22, DrawAssociation = 23 };

    explicit LMModel(MVCContainer *parent);
    ~LMModel() override;

    using DDiagram::doLoad;
    using DDiagram::doSave;
    using DDiagram::getModel;

    virtual LMEntityNormal *getNewEntity(const QPoint &point);
    virtual LMEntityAssociative *getNewEntityAssociative(const QPoint &point);
    virtual LMRelationship *getNewRelationship(const QPoint &point);
    virtual LMInheritanceLink *getNewInheritanceLink(const QPoint &point);
    virtual LMRule *getNewRule();
    virtual LMDomain *getNewDomain();
    virtual LMDataItem *getNewDataItem();

    // The object at a path of OIDs below the model ("3,7"), or null.
    MVCModel *getModelByPathText(const QString &path);
    // Every logical object of the class (or derived) in the model, in order.
    QList<MVCModel *> objectsOf(const char *className);

    QString getDescription() const { return description; }
    QString getAnnotation() const { return annotation; }
    void setDescription(const QString &text) { description = text; }
    void setAnnotation(const QString &text) { annotation = text; }

    DObject *getNewObject(const QPoint &point) override;
    bool doAcceptDrawn(DObject *shape, QString *why) override;
    bool doSave(QDomDocument *doc, QDomElement *root) override;
    bool doLoad(QDomElement *root) override;
    bool doSaveObjects(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoadObject(MVCModel **object, bool *reused, QDomElement *element, bool renumber) override;
    void doPreSave() override;
    void doPostLoad() override;
    bool doDataRead(const QString &fileName) override;
    // A tag of the file that was kept unread (named once when the file is
    // open).
    void noteUnread(const QString &tag);
    QPixmap getIcon() const override;

public slots:
    QString getFileExtension() override;
    QString getKindName() const override;

protected:
    DDiagramEditor *createEditor(QWidget *parent) override;
    // An element of the file's root that is no logical object: kept.
    bool doKeepUnread(const QDomElement &element) override;

private:
    // A new object not drawn: numbered by the model.
    template <class T> T *newOwnObject();
    QList<MVCModel *> ownObjects() const;

    MVCKeptElements keptElements;
    QStringList unreadTags;
};
