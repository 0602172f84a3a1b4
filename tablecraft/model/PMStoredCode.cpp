/*
 * Keeps the single source text of procedures, functions and triggers and moves it in and out of
 * the element as a "Definition" child holding CDATA. The same text is printed as a section of the
 * report. Reverse engineering here only names the object. Each of the three kinds registers its
 * own icon, and procedures and functions answer no top-level browser item.
 */
#include "PMStoredCode.h"

#include "PMElement.h"

#include "PLWReport.h"
#include "PMModel.h"

#include <QDomCDATASection>

PMStoredCode::PMStoredCode(PMModel *model, const char *name)
    : PMStoredObject(model, name)
{
}

PMStoredCode::~PMStoredCode() = default;

void PMStoredCode::setDef(const QString &text) { definition = text; }
QString PMStoredCode::getDef() const { return definition; }

bool PMStoredCode::doLoad(QTConnection *, const QString &name)
{
    QString catalog;
    QString schema;
    QString objectName;
    // Only the object part is kept; the parsed catalog and schema are dropped.
    MVCModel::getParsedFilter(name, &catalog, &schema, &objectName);
    setName(objectName);
    return true;
}

void PMStoredCode::saveBody(QDomDocument *doc, QDomElement &element)
{
    // An empty definition writes no "Definition" child, so the element does not carry an empty
    // section.
    if (definition.isEmpty())
        return;
    QDomElement e = doc->createElement(QStringLiteral("Definition"));
    // CDATA keeps the code's quotes and angle brackets unescaped in the file.
    e.appendChild(doc->createCDATASection(definition));
    element.appendChild(e);
}

QString PMStoredCode::readDefinition(const QDomElement &definitionElement) { return pmelement::readCData(definitionElement); }

// Returning false for any other tag lets PMStoredObject::doLoad log the child and skip it.
bool PMStoredCode::loadChild(const QDomElement &child)
{
    if (child.tagName() != QLatin1String("Definition"))
        return false;
    setDef(readDefinition(child));
    return true;
}

void PMStoredCode::printBody(PLWReport *report) { printSection(report, QStringLiteral("Definition:"), definition); }

// --- the three kinds ---

PMProcedure::PMProcedure(PMModel *model, const char *name)
    : PMStoredCode(model, name)
{
    MVCModel::insertPixmapIfMissing(iconKey(), [] { return QPixmap(QStringLiteral(":/Procedure16x16.png")); });
}

PMProcedure::~PMProcedure() = default;

// A null item keeps procedures out of the browser's top level.
MVCControllerListViewItem *PMProcedure::getListViewItem(MVCControllerListView *) { return nullptr; }

PMFunction::PMFunction(PMModel *model, const char *name)
    : PMStoredCode(model, name)
{
    MVCModel::insertPixmapIfMissing(iconKey(), [] { return QPixmap(QStringLiteral(":/Function16x16.png")); });
}

PMFunction::~PMFunction() = default;

MVCControllerListViewItem *PMFunction::getListViewItem(MVCControllerListView *) { return nullptr; }

PMTrigger::PMTrigger(PMModel *model, const char *name)
    : PMStoredCode(model, name)
{
    MVCModel::insertPixmapIfMissing(iconKey(), [] { return QPixmap(QStringLiteral(":/Trigger16x16.png")); });
}

PMTrigger::~PMTrigger() = default;
