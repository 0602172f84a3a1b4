#pragma once
// PMTableBase: a table of the physical model and the box that shows it on
// the model's diagram. It keeps the table's two checks, its notes and its
// create option, groups its columns, indexes and keys in three folders,
// finds them by name or kind, makes keys, paints and sizes the box and
// reads and writes the table element of the model file. Every kind of table
// derives from it; a plug-in supplies its dialect's columns and indexes.

#include "DRectangle.h"
#include "MVCContainer.h"

#include <list>

#include "PMElement.h"
#include "PMKeptElements.h"

#include <QHash>

class QTreeWidgetItem;
class LMEntityBase;
class LMIdentifier;
class LMRelationship;
class PMColumn;
class PLWPropWidget;
class PMIndex;
class PMKey;
class PLWProperty;
class PMModel;
class PMReference;
class QTConnection;

class Q_DECL_EXPORT PMTableBase : public DRectangle
{
    Q_OBJECT

public:
    // Key kinds wherever a kind or a filter of key columns is taken.
    enum KeyKind { KeyPrimary = 1, KeyUnique = 2, KeyForeign = 4 };

    PMTableBase(const QPoint &point, PMModel *model, const char *name);
    ~PMTableBase() override;

    using DRectangle::getValidations;
    using DRectangle::doLoad;
    using DRectangle::getModel;
    using DRectangle::doPaint;
    using DRectangle::doSave;
    using DRectangle::getListViewItem;
    using DRectangle::moveBy;
    using DRectangle::step;

    // Conversion to and from the logical model (tablecraft/logical).
    bool doLoad(LMEntityBase *entity);
    bool doSave(LMEntityBase *entity);
    // The relationship's own attributes become columns of this table.
    bool doLoad(LMRelationship *relationship);
    // A new index named by default over the identifier's attributes.
    PMIndex *getNewIndex(LMIdentifier *identifier);


    virtual void setServerCheck(const QString &text);
    virtual void setClientCheck(const QString &text);
    virtual void setServerCheckName(const QString &text);
    virtual void setClientCheckName(const QString &text);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual void setCreateOption(unsigned int option);
    virtual QString getSchema() const;
    // A rename reaches the table's users (views rewrite their definitions).
    void setName(const QString &name) override;

    // New objects of the table: columns and indexes of the plug-in's
    // classes, listed under their folders (filed, in one line each).
    virtual PMColumn *getNewColumn() = 0;
    virtual PMIndex *getNewIndex() = 0;
    virtual PMKey *getNewKey();
    // A new key named name of kind 1, 2 or 4; a foreign key uses the
    // reference when there is one.
    virtual PMKey *getNewKey(const QString &name, int kind, PMReference *reference);

    // The index a new primary or unique key gets while the model's create
    // option has IndexForNewKeys: the table's index of the key's name, else
    // a new unique index of that name over the key's columns; key and index
    // are bound both ways. Null, and nothing changes, for another key or
    // with the option off.
    PMIndex *addKeyIndex(PMKey *key);
    // Deletes the index with the keys that use it.
    void removeIndex(PMIndex *index);

    // Look-ups.
    virtual QStringList getColumnNames(int filter);
    // Through a look-up by name built once, rebuilt after a change of the
    // columns (first of a name in tree order, as the walk of old found it).
    virtual PMColumn *getColumn(const QString &name);
    // Called when a column is renamed, added or removed.
    void dropColumnIndex() { columnIndexValid = false; }
    virtual PMIndex *getIndex(const QString &name);
    virtual PMKey *getKey(int kind);
    QList<PMColumn *> getColumns() const;
    QList<PMIndex *> getIndexes() const;
    QList<PMKey *> getKeys() const;

    virtual QString getServerCheck();
    virtual QString getClientCheck();
    virtual QString getServerCheckName();
    virtual QString getClientCheckName();
    virtual PMModel *getModel();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual unsigned int getCreateOption() const;

    // Validation: the kind's rules for a preset, and its checks.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    // Shape.
    void doPaint(QPainter *painter) override;
    void doAdjustToText() override;
    void moveBy(const QPoint &delta) override;
    void step(const QPoint &delta) override;
    void handleStep(DHandle *handle, const QPoint &delta) override;
    void doLoadDefaults() override;
    MVCModel *getProxyUses(const MVCModel *line) override;
    // The column of this (child) table a new reference pairs with the
    // parent's key column; made when the table has none.
    PMColumn *pairChildColumn(PMTableBase *parent, const QString &parentColumnName, PMColumn *parentColumn);
    QString getProperties(QDomDocument *doc) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // The table's item under parent, null when the table is already on the
    // path to the root; below it the parent tables of the references that
    // leave it and the domains of its columns.
    virtual QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent);
    // Reverse engineering (reverse/PMTableReverse.cpp): names the table after
    // the listed name (schema.name, or name; 50 by 50), then loads columns,
    // indexes, primary key and checks, stopping after the first step that
    // answers false; the result is the last step's. A plug-in replaces the
    // steps it reads with queries of its own.
    virtual bool doLoad(QTConnection *connection, const QString &filter);
    virtual bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                               const QString &table);
    // False when the catalogue lists no index.
    virtual bool doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                              const QString &table);
    // False when there is no primary key.
    virtual bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                                   const QString &table);
    // The base reads none (true).
    virtual bool doLoadCheckConstraints(QTConnection *connection, const QString &catalog, const QString &schema,
                                        const QString &table);
    // The texts of the model's writer (sql/PMObjectSql.cpp), the
    // hand-written ones first.
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    // The tables this one inherits from; none unless it is derived.
    virtual QStringList getInheritedTableNames();
    // The Options page of the table dialog; a plug-in may return its own.
    virtual PLWPropWidget *getOptionsWidget(QWidget *parent);
    // The band under the box where the "+" mark is drawn.
    QRectF getMarkRect() const;

    // File: the attributes, then columns, indexes, uses and keys. Children
    // are read by the child-tag table (pmkinds::childOfTag) with the model's
    // prefix: the library's tags and the plug-in's. A child element of a
    // column class the table does not read (a tag ending in "Column") is
    // kept and written back in its place. After a load each key is linked
    // to the index of its name.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    // Reads a column element into a new column when its tag is one of the
    // table's columns ("PMColumn" or the plug-in's); false for any other.
    virtual bool doLoadColumn(QDomElement *element);
    void doPreSave() override;
    void doPostLoad(bool pasted) override;

    // Measures the texts of the box with the painter's font: the widest
    // column name, display text, key text and key name, each plus 4.
    virtual void getColumnWidths(QPainter *painter, int *nameWidth, int *typeWidth, int *keyWidth, int *keyNameWidth);

    // The table's page of the HTML export (html/PMTableHtml.cpp): exporting
    // it writes the page and the box's picture; printing it writes nothing.
    QString getExportDescription(MVCExportHTML *html, bool print) override;
    // The table's section of a printed report (report/PMTablePrint.cpp):
    // name, comment, picture, columns, indexes.
    void doPrint(DReport *report) override;

    virtual MVCContainer *getFolderColumns();
    virtual MVCContainer *getFolderIndexs();
    virtual MVCContainer *getFolderKeys();

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    void slotApplyProperties(QString xml) override;
    // The table's dialog; true when accepted.
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    // object, listed under folder: a factory's one line.
    template <class T, class Folder> static T *filed(T *object, Folder *folder)
    {
        object->setListViewItem(folder->MVCModel::getListViewItem());
        return object;
    }
    void childEvent(QChildEvent *event) override;
    // Repaints the mark's band before and after a change of the box.
    void updateMarkBand(const QRectF &before);
    // The row height of the font (its height plus 2).
    static int rowHeight(const QFont &font);
    // The page's detail block of the columns.
    QString getExportColumnDetail();
    // The parts of the printed section.
    virtual void doPrintColumnList(DReport *report);
    virtual void doPrintColumnDetails(DReport *report);
    virtual void doPrintIndexList(DReport *report);
    virtual void doPrintIndexDetails(DReport *report);

    pmelement::PendingUses pendingUses;
    QString serverCheck;
    QString clientCheck;
    QString serverCheckName;
    QString clientCheckName;
    QString tableDescription;
    QString tableAnnotation;
    QPointer<MVCContainer> folderColumns;
    QPointer<MVCContainer> folderIndexs;
    QPointer<MVCContainer> folderKeys;
    QString schema;
    unsigned int createOption = 0;
    PMKeptElements keptChildren;

private:
    // Searched in order while the table has few columns, hashed beyond.
    mvcmodel_detail::SmallMap<QString, PMColumn *, 16> columnIndex;
    bool columnIndexValid = false;
    MVCContainer *folder(QPointer<MVCContainer> &slot, const char *name);
};
