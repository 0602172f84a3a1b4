/*
 * Gives the SQLBase objects their file and SQL behaviour. Tables, indexes and columns carry one
 * extra text (percent free or label), which is added to the base's saved element and read back
 * only when the attribute is present. New children of a table are made as the SQLBase kinds and
 * handed to filed with the matching folder. Column lines come straight from the model's writer,
 * while index and key statements are built by the writer inside lambdas passed to
 * PMSqlWriter::createdText and droppedText.
 */
#include "SBObjects.h"

#include "PMElement.h"
#include "PMModel.h"
#include "PMSqlWriter.h"
#include "SBSql.h"

// --- tables and columns ---

SBTable::SBTable(const QPoint &point, PMModel *model, const char *name) : PMTableNormal(point, model, name) {}
SBTable::~SBTable() = default;

QString SBTable::getPctFree() const { return pctFree; }
void SBTable::setPctFree(const QString &text) { pctFree = text; }

// Each child is made as the SQLBase kind so the writer can read its added properties through them.
PMColumn *SBTable::getNewColumn() { return filed(new SBColumn(this), getFolderColumns()); }
PMIndex *SBTable::getNewIndex() { return filed(new SBIndex(this), getFolderIndexs()); }
PMKey *SBTable::getNewKey() { return filed(new SBKey(this), getFolderKeys()); }

QDomElement SBTable::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    // The base writes its element first, and this adds the extra attribute to that same element,
    // so callers receive one element.
    QDomElement e = PMTableNormal::doSave(doc, parent, selectedOnly);
    pmelement::writeText(e, "PctFree", pctFree);
    return e;
}

bool SBTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    // A file without PctFree leaves the current value unchanged rather than clearing it, and the
    // base's result is returned either way, so a missing attribute is never a failure.
    if (element && !element->isNull() && element->hasAttribute(QStringLiteral("PctFree")))
        pctFree = element->attribute(QStringLiteral("PctFree"));
    return result;
}

SBColumn::SBColumn(PMTableBase *table, const char *name) : PMColumn(table, name) {}
SBColumn::~SBColumn() = default;

void SBColumn::setLabel(const QString &text) { label = text; }
QString SBColumn::getLabel() const { return label; }

// The flag is ignored, so the line is the same in every context; it comes from the writer found
// for the column's model.
QString SBColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

QDomElement SBColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMColumn::doSave(doc, parent);
    pmelement::writeText(e, "Label", label);
    return e;
}

bool SBColumn::doLoad(QDomElement *element)
{
    const bool result = PMColumn::doLoad(element);
    if (element && !element->isNull() && element->hasAttribute(QStringLiteral("Label")))
        label = element->attribute(QStringLiteral("Label"));
    return result;
}

SBDomain::SBDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
SBDomain::~SBDomain() = default;

// --- indexes ---

SBIndexColumn::SBIndexColumn(PMIndex *index) : PMIndexColumn(index, nullptr) {}
SBIndexColumn::~SBIndexColumn() = default;

SBIndex::SBIndex(PMTableBase *table, const char *name) : PMIndex(table, name) {}
SBIndex::~SBIndex() = default;

void SBIndex::setPctFree(const QString &text) { pctFree = text; }
QString SBIndex::getPctFree() const { return pctFree; }

QString SBIndex::getSQLCreate(bool)
{
    // The writer's text is built inside a lambda handed to createdText rather than passed in
    // ready-made.
    return PMSqlWriter::createdText(this, [this] { return PMSqlWriter::of(getModel()).indexCreate(this); });
}

QString SBIndex::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).indexDrop(this); });
}

QDomElement SBIndex::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMIndex::doSave(doc, parent);
    pmelement::writeText(e, "PctFree", pctFree);
    return e;
}

bool SBIndex::doLoad(QDomElement *element)
{
    const bool result = PMIndex::doLoad(element);
    if (element && !element->isNull() && element->hasAttribute(QStringLiteral("PctFree")))
        pctFree = element->attribute(QStringLiteral("PctFree"));
    return result;
}

PMIndexColumn *SBIndex::getNewIndexColumn()
{
    // The new index column shares the index's list-view item and is returned unnamed; the caller
    // names and orders it, as doLoadIndexs does.
    auto *column = new SBIndexColumn(this);
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

// --- keys and references ---

SBKey::SBKey(PMTableBase *table) : PMKey(table) {}
SBKey::~SBKey() = default;

QString SBKey::getSQLCreate(bool inTable)
{
    // The clause inside CREATE TABLE is always the generated one: a
    // hand-written statement cannot stand there.
    const PMSqlWriter &writer = PMSqlWriter::of(getModel());
    if (inTable)
        return writer.keyCreate(this, true);
    // Outside a table, keyCreate(false) gives a whole ALTER TABLE statement, which is passed
    // through createdText.
    return PMSqlWriter::createdText(this, [&] { return writer.keyCreate(this, false); });
}

QString SBKey::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).keyDrop(this); });
}

// The catalogue codes R, C and N are mapped to these same three words when keys are read back in
// SBReverse.cpp.
QStringList SBKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("RESTRICT"), QStringLiteral("SET NULL")};
}

// Returns true for every key, whatever its kind.
bool SBKey::hasOnDeleteOption() { return true; }

SBReference::SBReference(const QPoint &point, PMModel *model, const char *name) : PMReference(point, model, name) {}
SBReference::~SBReference() = default;

// --- views, stored code and sequences ---

SBView::SBView(const QPoint &point, PMModel *model, const char *name) : PMView(point, model, name) {}
SBView::~SBView() = default;

SBProcedure::SBProcedure(PMModel *model, const char *name) : PMProcedure(model, name) {}
SBProcedure::~SBProcedure() = default;

SBTrigger::SBTrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
SBTrigger::~SBTrigger() = default;

SBSequence::SBSequence(PMModel *model, const char *name) : PMSequence(model, name) {}
SBSequence::~SBSequence() = default;
