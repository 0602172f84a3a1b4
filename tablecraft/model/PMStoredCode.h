#pragma once
// Stored code: procedures, functions and triggers. One source text, the
// definition, in the dialect of the model's database, kept in the element
// as CDATA. The three kinds differ in their word, icon and dialog; a
// plug-in's class of each supplies the CREATE and DROP texts.

#include "PMSqlWriter.h"
#include "PMStoredObject.h"

class Q_DECL_EXPORT PMStoredCode : public PMStoredObject
{
    Q_OBJECT

public:
    PMStoredCode(PMModel *model, const char *name);
    ~PMStoredCode() override;

    using PMStoredObject::doLoad;

    virtual void setDef(const QString &text);
    virtual QString getDef() const;

    QString getRuleWord() const override { return getKindWord(); }
    // Names the object after the last part of catalog.schema.name; reads
    // nothing (a plug-in's class may read the definition); always true.
    bool doLoad(QTConnection *connection, const QString &name) override;

    // The texts of the model's writer from getSqlCode
    // (sql/PMObjectSql.cpp), the hand-written ones first.
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    // The code as the writer takes it: the kind's word, name, definition and
    // comment; a plug-in's class adds what it keeps besides.
    virtual PMSqlWriter::StoredCode getSqlCode();

    // The "Definition" element's CDATA sections: the last one is the
    // definition, but a section that continues one ending in "]]" with ">"
    // is the rest of it (the writer splits "]]>" so). Text nodes are not
    // read.
    static QString readDefinition(const QDomElement &definition);

protected:
    void saveBody(QDomDocument *doc, QDomElement &element) override;
    bool loadChild(const QDomElement &child) override;
    void printBody(PLWReport *report) override;
    const char *lastRule() const override { return " definition missing"; }
    bool lastRuleBroken() const override { return definition.isEmpty(); }

    QString definition;
};

class Q_DECL_EXPORT PMProcedure : public PMStoredCode
{
    Q_OBJECT

public:
    PMProcedure(PMModel *model, const char *name);
    ~PMProcedure() override;
    using PMStoredCode::getListViewItem;
    QString getKindWord() const override { return QStringLiteral("Procedure"); }
    QWidget *getPropertiesWidget(QWidget *parent) override;

protected:
    QString iconKey() const override { return QStringLiteral("procedureIcon"); }

private:
    // No top-level browser item.
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
};

class Q_DECL_EXPORT PMFunction : public PMStoredCode
{
    Q_OBJECT

public:
    PMFunction(PMModel *model, const char *name);
    ~PMFunction() override;
    using PMStoredCode::getListViewItem;
    QString getKindWord() const override { return QStringLiteral("Function"); }
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // Properties and Delete.
    QMenu *getContextMenu(QWidget *parent) override { return menuWithDelete(parent); }

protected:
    QString iconKey() const override { return QStringLiteral("functionIcon"); }

private:
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
};

class Q_DECL_EXPORT PMTrigger : public PMStoredCode
{
    Q_OBJECT

public:
    PMTrigger(PMModel *model, const char *name);
    ~PMTrigger() override;
    QString getKindWord() const override { return QStringLiteral("Trigger"); }
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // Properties and Delete.
    QMenu *getContextMenu(QWidget *parent) override { return menuWithDelete(parent); }

protected:
    QString iconKey() const override { return QStringLiteral("triggerIcon"); }
};
