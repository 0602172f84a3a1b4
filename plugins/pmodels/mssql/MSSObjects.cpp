/*
 * Carries the SQL Server objects' own state and their file and SQL hooks. A table keeps two
 * file-group strings and a column keeps its identity flag, seed and increment. Each adds these as
 * attributes after the base's save and reads them back after the base's load. Tables make their
 * columns, indexes and keys and file each in the matching folder. Indexes and keys pass lambdas
 * that build their statements with the model's writer to createdText and droppedText. The other
 * classes' members here are only constructors and destructors.
 */
#include "MSSObjects.h"

#include "PMModel.h"
#include "PMSqlWriter.h"

// --- tables ---

MSSTable::MSSTable(const QPoint &point, PMModel *model, const char *name) : PMTableNormal(point, model, name) {}
MSSTable::~MSSTable() = default;

void MSSTable::setOn(const QString &fileGroup) { on = fileGroup; }
void MSSTable::setTextImageOn(const QString &fileGroup) { textImageOn = fileGroup; }
QString MSSTable::getOn() const { return on; }
QString MSSTable::getTextImageOn() const { return textImageOn; }

// A null element from the base comes back untouched. An empty file group is not written, so
// loading the file again gives an empty string.
QDomElement MSSTable::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    QDomElement e = PMTableNormal::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    if (!on.isEmpty())
        e.setAttribute(QStringLiteral("On"), on);
    if (!textImageOn.isEmpty())
        e.setAttribute(QStringLiteral("TextImageOn"), textImageOn);
    return e;
}

// The base's result is answered as it is. Both attributes are read whenever the element exists,
// and an absent one gives an empty string that replaces the held value.
bool MSSTable::doLoad(QDomElement *element)
{
    const bool result = PMTableNormal::doLoad(element);
    if (!element || element->isNull())
        return result;
    on = element->attribute(QStringLiteral("On"));
    textImageOn = element->attribute(QStringLiteral("TextImageOn"));
    return result;
}

PMColumn *MSSTable::getNewColumn() { return filed(new MSSColumn(this), getFolderColumns()); }
PMIndex *MSSTable::getNewIndex() { return filed(new MSSIndex(this), getFolderIndexs()); }
PMKey *MSSTable::getNewKey() { return filed(new MSSKey(this), getFolderKeys()); }

// --- columns and domains ---

MSSColumn::MSSColumn(PMTableBase *table, const char *name) : PMColumn(table, name) {}
MSSColumn::~MSSColumn() = default;

void MSSColumn::setAutoInc(bool onOff) { autoInc = onOff; }
void MSSColumn::setSeed(qlonglong value) { seed = value; }
void MSSColumn::setIncrement(qlonglong value) { increment = value; }
bool MSSColumn::getAutoInc() const { return autoInc; }
qlonglong MSSColumn::getSeed() const { return seed; }
qlonglong MSSColumn::getIncrement() const { return increment; }

QString MSSColumn::getSQLCreate(bool) { return PMSqlWriter::of(getModel()).columnLine(this); }

// Seed and increment are written only with the flag; with it off, nothing about identity goes into
// the file.
QDomElement MSSColumn::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMColumn::doSave(doc, parent);
    if (autoInc && !e.isNull()) {
        e.setAttribute(QStringLiteral("AutoInc"), QStringLiteral("1"));
        e.setAttribute(QStringLiteral("Seed"), QString::number(seed));
        e.setAttribute(QStringLiteral("Increment"), QString::number(increment));
    }
    return e;
}

// The base's result is dropped and true is answered on every path. Without an "AutoInc" attribute
// the flag and both numbers keep their current values. With it, an absent "Seed" reads as "1", a
// present but empty one leaves seed as it was, and text that is no number gives 0 from toLongLong.
// For example, Seed="abc" with Increment missing yields seed 0 and increment 1.
bool MSSColumn::doLoad(QDomElement *element)
{
    PMColumn::doLoad(element);
    if (!element || element->isNull())
        return true;
    if (element->attribute(QStringLiteral("AutoInc")).isEmpty())
        return true;
    autoInc = true;
    const QString seedText = element->attribute(QStringLiteral("Seed"), QStringLiteral("1"));
    if (!seedText.isEmpty())
        seed = seedText.toLongLong();
    const QString incrementText = element->attribute(QStringLiteral("Increment"), QStringLiteral("1"));
    if (!incrementText.isEmpty())
        increment = incrementText.toLongLong();
    return true;
}

MSSDomain::MSSDomain(PMModel *model, const char *name) : PMDomain(model, name) {}
MSSDomain::~MSSDomain() = default;

// --- indexes ---

MSSIndexColumn::MSSIndexColumn(PMIndex *index) : PMIndexColumn(index, nullptr) {}
MSSIndexColumn::~MSSIndexColumn() = default;

MSSIndex::MSSIndex(PMTableBase *table, const char *name) : PMIndex(table, name) {}
MSSIndex::~MSSIndex() = default;

// The lambda holds off building the generated CREATE INDEX until createdText calls it.
QString MSSIndex::getSQLCreate(bool)
{
    return PMSqlWriter::createdText(this, [this] { return PMSqlWriter::of(getModel()).indexCreate(this); });
}

QString MSSIndex::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).indexDrop(this); });
}

// The new index column is given the index's list-view item; it is not added to any folder here.
PMIndexColumn *MSSIndex::getNewIndexColumn()
{
    auto *column = new MSSIndexColumn(this);
    column->setListViewItem(MVCModel::getListViewItem());
    return column;
}

// --- keys and references ---

MSSKey::MSSKey(PMTableBase *table) : PMKey(table) {}
MSSKey::~MSSKey() = default;

QString MSSKey::getSQLCreate(bool inTable)
{
    // The clause inside CREATE TABLE is always the generated one: a
    // hand-written statement cannot stand there.
    const PMSqlWriter &writer = PMSqlWriter::of(getModel());
    // With inTable, the writer's clause goes straight back and createdText is bypassed.
    if (inTable)
        return writer.keyCreate(this, true);
    return PMSqlWriter::createdText(this, [&] { return writer.keyCreate(this, false); });
}

QString MSSKey::getSQLDrop(bool)
{
    return PMSqlWriter::droppedText(this, [this] { return PMSqlWriter::of(getModel()).keyDrop(this); });
}

// A new list is built on each call, and getOnUpdateOptions answers this same list.
QStringList MSSKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("NO ACTION"), QStringLiteral("SET DEFAULT"), QStringLiteral("SET NULL")};
}

QStringList MSSKey::getOnUpdateOptions() { return getOnDeleteOptions(); }
bool MSSKey::hasOnDeleteOption() { return true; }
bool MSSKey::hasOnUpdateOption() { return true; }
bool MSSKey::hasMatchOption() { return true; }

MSSReference::MSSReference(const QPoint &point, PMModel *model, const char *name) : PMReference(point, model, name) {}
MSSReference::~MSSReference() = default;

// --- views and stored code ---

MSSView::MSSView(const QPoint &point, PMModel *model, const char *name) : PMView(point, model, name) {}
MSSView::~MSSView() = default;

MSSProcedure::MSSProcedure(PMModel *model, const char *name) : PMProcedure(model, name) {}
MSSProcedure::~MSSProcedure() = default;

MSSFunction::MSSFunction(PMModel *model, const char *name) : PMFunction(model, name) {}
MSSFunction::~MSSFunction() = default;

MSSTrigger::MSSTrigger(PMModel *model, const char *name) : PMTrigger(model, name) {}
MSSTrigger::~MSSTrigger() = default;
