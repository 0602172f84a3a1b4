#pragma once
// PMIndex: an index of one table, holding its index columns in order.
// PMIndexColumn: one column of an index, bound to the table column of its
// name and renamed with it. A plug-in's index class writes the SQL.

#include "MVCModel.h"

#include "PMElement.h"
#include "PMKeptElements.h"
#include "PMOptionRow.h"

#include <list>

class PMIndexColumn;
class PMModel;
class PMTableBase;

class Q_DECL_EXPORT PMIndex : public MVCModel
{
    Q_OBJECT

public:
    PMIndex(PMTableBase *table, const char *name);
    ~PMIndex() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::getValidations;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    virtual void setUnique(bool on);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    // "idx" + table name + the count of the table's indexes, counted up
    // while the name is taken.
    virtual QString getDefaultName();
    virtual bool getUnique();
    virtual PMIndexColumn *getNewIndexColumn();
    virtual PMModel *getModel();
    virtual PMTableBase *getTable();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual bool isUsedByPMKey();
    // The texts of the model's writer (sql/PMObjectSql.cpp).
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    virtual void doPreSave();
    virtual void doPostLoad(bool pasted);
    // The index columns' names, in order.
    QStringList getColumnNames() const;
    // The index dialog's hooks: the options after "Unique" on its Options
    // page (none here; a dialect's own, such as a full-text flag or an
    // access method), and the grid columns of its Columns page after
    // "Column", as rows over each index column (here "Order"; a dialect
    // shows its own, such as a prefix length, or none).
    virtual const PMOptionRows &getOptionRows() const;
    virtual const PMOptionRows &getIndexColumnRows() const;
    // The library's "Order" row: a pick list of "", "ASC" and "DESC".
    static PMOptionRow orderRow();

    QWidget *getPropertiesWidget(QWidget *parent) override;
    QPixmap getIcon() const override;
    bool doLoad(QDomElement *element) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    // The index's fragment of the HTML export (html/PMTableHtml.cpp).
    QString getExportDescription(MVCExportHTML *html, bool print) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The dialog is one undo step of the model (or part of the step of
    // the dialog it was opened from).
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    bool unique = false;
    QString description;
    QString annotation;
    pmelement::PendingUses pendingUses;
    // Child elements no class here reads, written back in their place.
    PMKeptElements keptChildren;
};

class Q_DECL_EXPORT PMIndexColumn : public MVCModel
{
    Q_OBJECT

public:
    PMIndexColumn(PMIndex *index, const char *name);
    ~PMIndexColumn() override;

    using MVCModel::doLoad;
    using MVCModel::getModel;
    using MVCModel::getValidations;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;

    virtual void setOrder(const QString &order);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual PMIndex *getIndex();
    virtual PMModel *getModel();
    virtual QString getOrder();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);

    // The first naming binds the index column to the table column.
    void setName(const QString &name) override;
    QPixmap getIcon() const override;
    bool doLoad(QDomElement *element) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    // Follows the new name of the column it uses.
    void doUsesApply(MVCModel *used) override;
    // The index column's fragment of the HTML export (html/PMTableHtml.cpp).
    QString getExportDescription(MVCExportHTML *html, bool print) override;

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

protected:
    QPointer<PMIndex> index;
    QString order;
    QString description;
    QString annotation;
};
