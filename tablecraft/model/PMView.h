#pragma once
// PMView: a view of the physical model, drawn as a rounded box with its
// name, its columns and the tables it reads. It holds the SELECT text that
// defines it (stored formatted, see PMViewText), its table names and one
// PMViewColumn child per column; with its parse flag on, every definition
// set derives the columns and table names. A view uses the tables (and
// views) it reads and their columns it names: a rename of one of them
// rewrites the definition. Each plug-in derives its view class and gives
// the dialect's create and drop statements.

#include "DRectangle.h"

#include "PMElement.h"
#include "PMKeptElements.h"
#include "PMSqlWriter.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <list>

class PLWProperty;
class PMModel;
class PMView;
class QTConnection;
class QTreeWidgetItem;

class Q_DECL_EXPORT PMViewColumn : public MVCModel
{
    Q_OBJECT

public:
    PMViewColumn(MVCModel *view, const char *name);
    ~PMViewColumn() override;

    using MVCModel::getListViewItem;

    QPixmap getIcon() const override;
    // A rename reaches the view's painted list.
    void setName(const QString &name) override;

    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual QString getDescription();
    virtual QString getAnnotation();

private:
    friend class PMView;
    PMView *view = nullptr;
    QString description;
    QString annotation;
};

class Q_DECL_EXPORT PMView : public DRectangle
{
    Q_OBJECT

public:
    PMView(const QPoint &point, PMModel *model, const char *name);
    ~PMView() override;

    using DRectangle::doLoad;
    using DRectangle::doPaint;
    using DRectangle::doSave;
    using DRectangle::getModel;
    using DRectangle::getValidations;

    virtual void setTables(const QStringList &names);
    virtual void setColumns(const QStringList &names);
    // Trimmed; parsed first when the parse flag is on; then formatted.
    virtual void setDef(const QString &text);
    // The definition trimmed, its columns and table names derived from it.
    virtual void setDefWithParse(const QString &text);
    virtual void setDefFormatted();
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual void setParse(bool on);
    // One item with no children, null when the view is already on the path.
    virtual QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent);
    virtual QString getDef();
    virtual PMViewColumn *getNewColumn();
    virtual PMModel *getModel();
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual QStringList getTables();
    // The names of the column children in child order (kept, refreshed when
    // a column is made, renamed or deleted).
    virtual QStringList getColumns();
    virtual bool getParse();
    // The generic reverse load: the view named after the schema and name
    // parts of name, its definition the catalogue's column list.
    virtual bool doLoad(QTConnection *connection, const QString &name);
    // The same from the catalogue's column names; the definition lists the
    // columns only, which the model's Reverse output says as a warning.
    bool doLoadCatalogue(const QString &name, const QStringList &fieldNames);
    virtual bool doLoadTables(QDomElement *tables);
    virtual bool doLoadColumns(QDomElement *columns);
    // The name, the comment and the definition, as plain lines.
    void doPrint(DReport *report) override;
    // The page of the HTML export and the printed report: the picture,
    // the columns and the CREATE statement.
    QString getExportDescription(MVCExportHTML *html, bool print) override;

    // The view's links to the tables and views its definition reads and to
    // their columns it names, made again from the definition; other uses
    // (rules) stay.
    void doRelink();

    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    void doPaint(QPainter *painter) override;
    void doAdjustToText() override;
    void doPostLoad(bool pasted) override;
    QString getProperties(QDomDocument *doc) override;
    void doUsesApply(MVCModel *used) override;
    void setName(const QString &name) override;

    // The texts of the model's writer from getSqlView
    // (sql/PMObjectSql.cpp), the hand-written ones first.
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    // The view as the writer takes it: name, definition (trimmed) and
    // comment; a plug-in's class adds what it keeps besides.
    virtual PMSqlWriter::View getSqlView();

    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

public slots:
    void doLoadDefaults() override;
    void slotApplyProperties(QString xml) override;
    bool slotProperties(QWidget *parent = nullptr) override;

protected:
    pmelement::PendingUses pendingUses;
    // Child elements no class here reads, written back in their place.
    PMKeptElements keptChildren;
    QString definition;
    QStringList tables;
    QString description;
    QString annotation;
    bool parse = false;

private:
    friend class PMViewColumn;
    void columnsChanged() { columnsStale = true; }
    QList<PMViewColumn *> columnObjects() const;
    void rememberNames();
    // Applies a rewritten definition, table names and column names.
    void rewrite(const std::function<QString(const QString &)> &edit);

    QStringList columnNames;
    bool columnsStale = true;
    bool loading = false;
    // The name each used object had when it was linked.
    QHash<const MVCModel *, QString> usedNames;
};
