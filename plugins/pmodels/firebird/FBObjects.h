#pragma once
// The Firebird model's objects. Their class names are the tags of their
// elements in the model file; their texts come from the model's writer
// (FBSqlWriter), each builder answering the object's hand-written text
// first when its switch is on. The texts a class adds are Qt properties
// named as their element attributes, which the writer reads; each is
// written to the element only when it is not empty.

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMOptionRow.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"

// A table with an external file (EXTERNAL FILE '…') and a table-level
// check (its own ALTER TABLE … ADD CHECK after the table).
class FBTable : public PMTableNormal
{
    Q_OBJECT
    Q_PROPERTY(QString FileSpec READ getFileSpec WRITE setFileSpec)
    Q_PROPERTY(QString Check READ getCheck WRITE setCheck)

public:
    FBTable(const QPoint &point, PMModel *model, const char *name = nullptr);
    ~FBTable() override;

    using PMTableNormal::doLoad;
    using PMTableNormal::doSave;
    using PMTableNormal::getNewKey;

    virtual void setFileSpec(const QString &spec);
    virtual void setCheck(const QString &check);
    virtual QString getFileSpec() const;
    virtual QString getCheck() const;

    PMColumn *getNewColumn() override;
    PMIndex *getNewIndex() override;
    PMKey *getNewKey() override;
    // The table dialog, its Options page the external file and check
    // (FBProp.cpp).
    QWidget *getPropertiesWidget(QWidget *parent) override;
    PLWPropWidget *getOptionsWidget(QWidget *parent) override;
    // Catalogue readers (FBReverse.cpp): "OWNER.TABLE".
    bool doLoad(QTConnection *connection, const QString &name) override;
    bool doLoadColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                       const QString &table) override;
    bool doLoadIndexs(QTConnection *connection, const QString &catalog, const QString &schema,
                      const QString &table) override;
    bool doLoadPrimaryKeys(QTConnection *connection, const QString &catalog, const QString &schema,
                           const QString &table) override;
    bool doLoadCheckConstraints(QTConnection *connection, const QString &catalog, const QString &schema,
                                const QString &table) override;
    // The base's element, then "FileSpec" and "Check" when set.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

    static const PMOptionRows &optionRows();

private:
    QString fileSpec;
    QString check;
};

// A column with Firebird's texts: a computed expression (COMPUTED BY,
// written in place of the type), a collation, a BLOB's segment size and
// sub-type and a character set.
class FBColumn : public PMColumn
{
    Q_OBJECT
    Q_PROPERTY(QString ComputedBy READ getComputedBy WRITE setComputedBy)
    Q_PROPERTY(QString Collate READ getCollate WRITE setCollate)
    Q_PROPERTY(QString BlobSegmentSize READ getBlobSegmentSize WRITE setBlobSegmentSize)
    Q_PROPERTY(QString BlobSubType READ getBlobSubType WRITE setBlobSubType)
    Q_PROPERTY(QString CharacterSet READ getCharacterSet WRITE setCharacterSet)

public:
    explicit FBColumn(PMTableBase *table, const char *name = nullptr);
    ~FBColumn() override;

    using PMColumn::doLoad;
    using PMColumn::doSave;

    virtual void setComputedBy(const QString &expression);
    virtual void setCollate(const QString &collation);
    virtual void setBlobSegmentSize(const QString &size);
    virtual void setBlobSubType(const QString &subType);
    virtual void setCharacterSet(const QString &characterSet);
    virtual QString getComputedBy() const;
    virtual QString getCollate() const;
    virtual QString getBlobSegmentSize() const;
    virtual QString getBlobSubType() const;
    virtual QString getCharacterSet() const;

    // The column dialog with Firebird's Checks page (FBProp.cpp).
    QWidget *getPropertiesWidget(QWidget *parent) override;
    PLWPropWidget *getColumnCheckWidget(QWidget *parent) override;
    // The column definition inside CREATE TABLE.
    QString getSQLCreate(bool forScript) override;
    // The base's element, then "ComputedBy", "Collate", "BlobSegmentSize",
    // "BlobSubType" and "CharacterSet" when set.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;

    static const PMOptionRows &optionRows();

private:
    QString computedBy;
    QString collate;
    QString blobSegmentSize;
    QString blobSubType;
    QString characterSet;
};

// A domain with a collation, array dimensions, a BLOB's segment size and
// sub-type and a character set.
class FBDomain : public PMDomain
{
    Q_OBJECT
    Q_PROPERTY(QString Collate READ getCollate WRITE setCollate)
    Q_PROPERTY(QString Array READ getArray WRITE setArray)
    Q_PROPERTY(QString BlobSegmentSize READ getBlobSegmentSize WRITE setBlobSegmentSize)
    Q_PROPERTY(QString BlobSubType READ getBlobSubType WRITE setBlobSubType)
    Q_PROPERTY(QString CharacterSet READ getCharacterSet WRITE setCharacterSet)

public:
    explicit FBDomain(PMModel *model, const char *name = nullptr);
    ~FBDomain() override;

    using PMDomain::doLoad;
    using PMDomain::doSave;

    virtual void setCollate(const QString &collation);
    virtual void setArray(const QString &dimensions);
    virtual void setBlobSegmentSize(const QString &size);
    virtual void setBlobSubType(const QString &subType);
    virtual void setCharacterSet(const QString &characterSet);
    virtual QString getCollate() const;
    virtual QString getArray() const;
    virtual QString getBlobSegmentSize() const;
    virtual QString getBlobSubType() const;
    virtual QString getCharacterSet() const;

    // Firebird's domain dialog (FBProp.cpp).
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // The base's element, then "Collate", "Array", "BlobSegmentSize",
    // "BlobSubType" and "CharacterSet" when set.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;
    // The catalogue reader (FBReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;

    static const PMOptionRows &optionRows();

private:
    QString collate;
    QString array;
    QString blobSegmentSize;
    QString blobSubType;
    QString characterSet;
};

// An index column: its own order is kept but Firebird orders a whole index.
class FBIndexColumn : public PMIndexColumn
{
    Q_OBJECT

public:
    explicit FBIndexColumn(PMIndex *index);
    ~FBIndexColumn() override;

    // Its description alone (the order is the index's).
    QString getExportDescription(MVCExportHTML *html, bool print) override;
};

// An index with one direction for all its columns ("ASC" or "DESC", as
// typed), written before INDEX and kept as "Order".
class FBIndex : public PMIndex
{
    Q_OBJECT
    Q_PROPERTY(QString Order READ getOrder WRITE setOrder)

public:
    explicit FBIndex(PMTableBase *table, const char *name = nullptr);
    ~FBIndex() override;

    using PMIndex::doLoad;
    using PMIndex::doSave;

    virtual void setOrder(const QString &order);
    virtual QString getOrder() const;

    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    PMIndexColumn *getNewIndexColumn() override;
    // The Options page's "Order"; the columns have no options of their own
    // (the index orders them all).
    const PMOptionRows &getOptionRows() const override;
    const PMOptionRows &getIndexColumnRows() const override;
    // Firebird's index dialog (FBProp.cpp).
    QWidget *getPropertiesWidget(QWidget *parent) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    bool doLoad(QDomElement *element) override;

private:
    QString order;
};

// ON DELETE and ON UPDATE with the library's options; no MATCH or
// DEFERRABLE.
class FBKey : public PMKey
{
    Q_OBJECT

public:
    explicit FBKey(PMTableBase *table);
    ~FBKey() override;

    // inTable: the bare clause inside CREATE TABLE; else ALTER TABLE.
    QString getSQLCreate(bool inTable) override;
    QString getSQLDrop(bool forScript) override;
    bool hasOnDeleteOption() override;
    bool hasOnUpdateOption() override;
};

// A reference speaks through its key.
class FBReference : public PMReference
{
    Q_OBJECT

public:
    FBReference(const QPoint &point, PMModel *model);
    ~FBReference() override;
};

class FBView : public PMView
{
    Q_OBJECT

public:
    FBView(const QPoint &point, PMModel *model);
    ~FBView() override;

    using PMView::doLoad;
    // The catalogue reader (FBReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// The definition is what follows the name in CREATE PROCEDURE: the
// parameters, RETURNS and the AS part with the body.
class FBProcedure : public PMProcedure
{
    Q_OBJECT

public:
    explicit FBProcedure(PMModel *model, const char *name = nullptr);
    ~FBProcedure() override;

    using PMProcedure::doLoad;
    // The catalogue reader (FBReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// An external function: the definition is what follows the name in
// DECLARE EXTERNAL FUNCTION (arguments, RETURNS, ENTRY_POINT and
// MODULE_NAME).
class FBFunction : public PMFunction
{
    Q_OBJECT

public:
    explicit FBFunction(PMModel *model, const char *name = nullptr);
    ~FBFunction() override;

    using PMFunction::doLoad;
    // The catalogue reader (FBReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// The definition is what follows the name in CREATE OR ALTER TRIGGER: the
// FOR line, the activity, event and POSITION words and the AS part.
class FBTrigger : public PMTrigger
{
    Q_OBJECT

public:
    explicit FBTrigger(PMModel *model, const char *name = nullptr);
    ~FBTrigger() override;

    using PMTrigger::doLoad;
    // The catalogue reader (FBReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};

// A sequence, which Firebird calls a generator: no options of its own.
class FBGenerator : public PMSequence
{
    Q_OBJECT

public:
    explicit FBGenerator(PMModel *model, const char *name = nullptr);
    ~FBGenerator() override;

    using PMSequence::doLoad;
    // The catalogue reader (FBReverse.cpp).
    bool doLoad(QTConnection *connection, const QString &name) override;
};
