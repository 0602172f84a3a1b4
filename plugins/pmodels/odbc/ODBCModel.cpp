/*
 * Keeps an ODBC physical model's data types and capability switches in step with its grammar
 * level. A built-in level is set by clearing and then stacking rows: Minimum adds 3 rows, Core
 * runs Minimum and adds 7 rows and views, and Extended runs Core and adds 28 rows, procedures and
 * references. A new model therefore starts at Extended with 38 types. The level is saved as the
 * "Level" attribute of the "Grammar" element, and after a load applyLevelCapabilities rebuilds the
 * switches from it, because the file does not hold them.
 */
#include "ODBCModel.h"

#include "MVCContainer.h"
#include "ODBCObjects.h"
#include "PMKinds.h"
#include "PMValidationRules.h"

ODBCModel::ODBCModel(MVCContainer *container)
    : PMModel(container)
{
    // The qualified call runs this class's own version, which empties the type list and turns
    // every switch off before the Extended rows go in.
    ODBCModel::setGrammarClear();
    setGrammarExtended();
    // Reverse engineering and the data import use the generic readers.
    readsCatalogue = true;
}

ODBCModel::~ODBCModel() = default;

QString ODBCModel::getFileExtension() { return QStringLiteral(".odm"); }
QString ODBCModel::getDatabaseType() { return QStringLiteral("ODBC"); }
QString ODBCModel::getClassPrefix() const { return QStringLiteral("ODBC"); }

const char **ODBCModel::getDefaultValues()
{
    static const char *values[] = {"<literal>", "USER", "NULL", nullptr};
    return values;
}


// --- grammar levels ---

void ODBCModel::setGrammar(PMModel::enumGrammar level)
{
    // Each built-in level clears first, so going down from Extended to Minimum drops the higher
    // rows. Driver Defined clears nothing here, so a driver read that fails leaves the model as it
    // was. Values such as 0, 6 or -1 reach default and change nothing.
    switch (level) {
    case GrammarCore:
    case Grammar3:
        setGrammarClear();
        setGrammarCore();
        break;
    case Grammar2:
        setGrammarClear();
        setGrammarMinimum();
        break;
    case Grammar4:
        setGrammarClear();
        setGrammarExtended();
        break;
    case Grammar5: setGrammarDriverDefined(); break;
    default: break;
    }
}

void ODBCModel::setGrammarClear()
{
    supportsSequences = false;
    supportsProcedures = false;
    supportsDomains = false;
    supportsInheritance = false;
    supportsViews = false;
    supportsReferences = false;
    supportsComments = false;
    doClearDataTypes();
}

void ODBCModel::appendRows(int level)
{
    unsigned count = 0;
    // typeRows sets count to the number of rows for the level, and loadDataTypes puts them after
    // the rows already in the list.
    const PMDataTypeDesc *rows = typeRows(level, &count);
    loadDataTypes(rows, count);
}

void ODBCModel::setGrammarMinimum()
{
    appendRows(Grammar2);
    grammar = Grammar2;
}

void ODBCModel::setGrammarCore()
{
    // Core is built on Minimum: 3 rows, then views and 7 more rows, which gives 10 types.
    setGrammarMinimum();
    supportsViews = true;
    appendRows(Grammar3);
    grammar = Grammar3;
}

void ODBCModel::setGrammarExtended()
{
    setGrammarCore();
    supportsProcedures = true;
    supportsReferences = true;
    appendRows(Grammar4);
    grammar = Grammar4;
}

void ODBCModel::applyLevelCapabilities()
{
    // Driver Defined keeps the switches the model already has, because the driver's answers are
    // not in the file.
    if (grammar == Grammar5)
        return;
    // A file without "Level" (0), and 1, show as Core.
    const int level = (grammar == Grammar2 || grammar == Grammar4) ? grammar : int(Grammar3);
    // Every switch is set here, not just the level's, so nothing is left over from the
    // constructor's Extended. For example, a Minimum file ends with all switches off.
    supportsSequences = false;
    supportsDomains = false;
    supportsInheritance = false;
    supportsComments = false;
    supportsViews = level >= Grammar3;
    supportsProcedures = level >= Grammar4;
    supportsReferences = level >= Grammar4;
}

// --- validation ---

void ODBCModel::getValidations(MVCModel::enumValidationLevels level)
{
    // The rules of the kinds an ODBC model checks: no sequences, stored
    // code, views or inheritance.
    doClearValidations();
    using namespace PMValidationRules;
    for (Kind kind : {Model, Reference, Rule, Domain, Table, Column, Key, Index, IndexColumn, RefExpression})
        appendValidationRules(kind, int(level), &listValidations);
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *ODBCModel::getNewTable(const QPoint &at) { return made<ODBCTable>(Kind::Table, at, this, nullptr); }
PMView *ODBCModel::getNewView(const QPoint &at) { return made<ODBCView>(Kind::View, at, this, nullptr); }
PMReference *ODBCModel::getNewReference(const QPoint &at) { return made<ODBCReference>(Kind::Reference, at, this, nullptr); }
PMProcedure *ODBCModel::getNewProcedure() { return made<ODBCProcedure>(Kind::Procedure, this, nullptr); }
PMDomain *ODBCModel::getNewDomain() { return made<ODBCDomain>(Kind::Domain, this, nullptr); }

// No level has functions, sequences or inheritance.
PMFunction *ODBCModel::getNewFunction() { return nullptr; }
PMSequence *ODBCModel::getNewSequence() { return nullptr; }
PMTableDerived *ODBCModel::getNewTableDerived(const QPoint &) { return nullptr; }

// --- model file ---

bool ODBCModel::doLoad(QDomElement *root)
{
    // The capabilities are applied even when the read fails, so they always match the grammar
    // value the model holds afterwards.
    const bool read = PMModel::doLoad(root);
    applyLevelCapabilities();
    return read;
}

bool ODBCModel::doLoadObject(MVCModel **object, bool *found, QDomElement *element, bool paste)
{
    // The base class gets the first try. Only the elements it declines reach the tags below.
    if (PMModel::doLoadObject(object, found, element, paste))
        return true;
    // The kinds of a level below Extended are still read: a file keeps what
    // the model held when it was saved.
    *object = nullptr;
    *found = false;
    const QString tag = element->tagName();
    MVCModel *made = nullptr;
    if (tag == QLatin1String("ODBCView")) {
        made = getNewView(QPoint(0, 0));
    } else if (tag == QLatin1String("ODBCReference")) {
        made = getNewReference(QPoint(0, 0));
    } else if (tag == QLatin1String("ODBCProcedure")) {
        made = getNewProcedure();
    } else if (tag == QLatin1String("ODBCDomain")) {
        // When pasting, an element that names a domain the model already holds returns that domain
        // with found set, and no copy is made.
        if (paste) {
            if (MVCModel *existing = getModel(element)) {
                *object = existing;
                *found = true;
                return true;
            }
        }
        made = getNewDomain();
    }
    // Any other tag is declined, with object null and found false.
    if (!made)
        return false;
    *object = made;
    made->doLoad(element);
    return true;
}

bool ODBCModel::doSaveGrammar(QDomDocument *document, QDomElement *modelElement)
{
    QDomElement grammarElement = document->createElement(QStringLiteral("Grammar"));
    modelElement->appendChild(grammarElement);
    for (const PMDataType *type : listDataTypes) {
        QDomElement e = document->createElement(QStringLiteral("PMDataType"));
        // Only the first name of each type is stored. The description is written encoded, with its
        // size in a separate attribute.
        e.setAttribute(QStringLiteral("Name"), type->listTypes.value(0));
        e.setAttribute(QStringLiteral("Syntax"), type->syntax);
        unsigned long size = 0;
        const QString encoded = MVCModel::getEncoded(type->description, &size);
        e.setAttribute(QStringLiteral("Description"), encoded);
        e.setAttribute(QStringLiteral("DescriptionSize"), QString::number(size));
        grammarElement.appendChild(e);
    }
    grammarElement.setAttribute(QStringLiteral("Level"), QString::number(grammar));
    return true;
}

bool ODBCModel::doLoadGrammar(QDomElement *element)
{
    PMModel::doLoadGrammar(element);
    bool ok = false;
    const int level = element->attribute(QStringLiteral("Level")).toInt(&ok);
    // A missing or non-numeric "Level" gives 0, which applyLevelCapabilities and the level box
    // both treat as Core.
    grammar = ok ? level : 0;
    return true;
}
