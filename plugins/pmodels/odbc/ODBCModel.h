#pragma once
// ODBCModel: the physical model of a database reached only through a
// generic ODBC driver. Its data types and capabilities follow an ODBC SQL
// grammar level: Minimum (2), Core (3), Extended (4, a new model's) or
// Driver Defined (5, read from the driver behind the model's project). The
// level and the type list are stored in the file's "Grammar" element; the
// capabilities follow the level (at Driver Defined: as the driver answered
// when it was read).

#include "PMModel.h"

#include <QStringList>

class ODBCModel : public PMModel
{
    Q_OBJECT

public:
    explicit ODBCModel(MVCContainer *container = nullptr);
    ~ODBCModel() override;

    using PMModel::doLoad;
    using PMModel::getValidations;

    QString getFileExtension() override;
    QString getClassPrefix() const override;
    // 1 and 3 Core, 2 Minimum, 4 Extended, 5 Driver Defined; any other
    // value changes nothing.
    void setGrammar(PMModel::enumGrammar level) override;
    void getValidations(MVCModel::enumValidationLevels level) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // Reads the file; afterwards the capabilities are those of the level
    // read (the file does not store them).
    bool doLoad(QDomElement *root) override;
    PMTableNormal *getNewTable(const QPoint &at) override;
    PMView *getNewView(const QPoint &at) override;
    PMReference *getNewReference(const QPoint &at) override;
    PMProcedure *getNewProcedure() override;
    PMFunction *getNewFunction() override;
    PMDomain *getNewDomain() override;
    PMTableDerived *getNewTableDerived(const QPoint &at) override;
    PMSequence *getNewSequence() override;
    QString getDatabaseType() override;
    const char **getDefaultValues() override;

    // The argument pattern of the driver's create parameters ("(n)",
    // "(p,s)", empty); known false for a text the mapping does not take.
    static QString argumentPattern(const QString &createParameters, bool *known);
    // A driver's type row (name, create parameters) as a type name and its
    // syntax; unmapped as for argumentPattern.
    static void driverType(const QString &driverName, const QString &createParameters, QString *name, QString *syntax,
                           bool *unmapped);

protected:
    // Reads one element: the plug-in's tables, references, views, domains
    // and procedures whatever the level, everything else as PMModel does.
    bool doLoadObject(MVCModel **object, bool *found, QDomElement *element, bool paste) override;
    // The "Grammar" element with its "Level".
    bool doLoadGrammar(QDomElement *element) override;
    bool doSaveGrammar(QDomDocument *document, QDomElement *modelElement) override;

    // Empties the type list and switches Sequences, Procedures, Domains,
    // Inheritance, Views, References and Comments off.
    virtual void setGrammarClear();
    // Each appends its rows after those of the level below it.
    virtual void setGrammarMinimum();
    virtual void setGrammarCore();
    virtual void setGrammarExtended();
    // Reads types and capabilities from the driver of the model's project;
    // the model changes only when the driver delivered its type list.
    virtual void setGrammarDriverDefined();

private:
    // The built-in rows a level adds: Minimum 3, Core 7, Extended 28.
    static const PMDataTypeDesc *typeRows(int level, unsigned *count);
    void appendRows(int level);
    // The capabilities of the level read from a file; Driver Defined keeps
    // those the model has (the driver's answers are not stored).
    void applyLevelCapabilities();
};
