/*
 * Supplies the part of a sequence that every dialect shares: the constructor registers the icon,
 * the kind word follows the model's alias, and reverse engineering only sets the name. The seven
 * options are kept as plain text and flags behind setters and getters. sequenceRows builds a table
 * of option rows from those accessors, and doSave and doLoad run the rows from getOptionRows after
 * the stored object's part of the element. As written here, getOptionRows answers an empty table,
 * so through this class the save and load write and read no option rows at all.
 */
#include "PMSequence.h"

#include "PMModel.h"
#include "PMSqlWriter.h"

PMSequence::PMSequence(PMModel *model, const char *name)
    : PMStoredObject(model, name)
{
    // PMStoredObject::getIcon reads the pixmap back from the cache under the same iconKey,
    // "sequenceIcon".
    MVCModel::insertPixmapIfMissing(iconKey(), [] { return QPixmap(QStringLiteral(":/Sequence16x16.png")); });
}

PMSequence::~PMSequence() = default;

// With no model, or a model whose alias is empty, the word is "Sequence"; an alias such as
// "Generator" replaces it. Validation messages use this word, while the rule look-up keeps
// getRuleWord's fixed "Sequence".
QString PMSequence::getKindWord() const
{
    PMModel *model = getModel();
    const QString alias = model ? model->getAliasSequence() : QString();
    return alias.isEmpty() ? QStringLiteral("Sequence") : alias;
}

// The connection is not used, and the name is taken whole; unlike PMStoredCode, no catalog or
// schema prefix is split off.
bool PMSequence::doLoad(QTConnection *, const QString &name)
{
    setName(name);
    return true;
}

// The options are kept as text exactly as given: nothing checks that they parse as numbers, and
// the setters do not mark the model modified.
void PMSequence::setIncrementBy(const QString &text) { increment = text; }
void PMSequence::setMinValue(const QString &text) { minValue = text; }
void PMSequence::setMaxValue(const QString &text) { maxValue = text; }
void PMSequence::setStartValue(const QString &text) { startValue = text; }
void PMSequence::setCacheAmount(const QString &text) { cacheAmount = text; }
void PMSequence::setCycle(bool on) { cycle = on; }
void PMSequence::setOrder(bool on) { order = on; }
QString PMSequence::getIncrementBy() const { return increment; }
QString PMSequence::getMinValue() const { return minValue; }
QString PMSequence::getMaxValue() const { return maxValue; }
QString PMSequence::getStartValue() const { return startValue; }
QString PMSequence::getCacheAmount() const { return cacheAmount; }
bool PMSequence::getCycle() const { return cycle; }
bool PMSequence::getOrder() const { return order; }

// A function-local static, so the returned reference stays valid after the call and is shared by
// every sequence.
const PMOptionRows &PMSequence::getOptionRows() const
{
    static const PMOptionRows none;
    return none;
}

// Each row ties together a short key, a label, a getter, a setter and a help text. The first six
// rows are always present, and Order is appended as a seventh only when withOrder is true. The
// table is returned by value, so each caller gets its own copy.
PMOptionRows PMSequence::sequenceRows(bool withOrder)
{
    using S = PMSequence;
    PMOptionRows rows = {
        pmoption::text<S>("Inc", "Inc By", &S::getIncrementBy, &S::setIncrementBy,
                          "inc by this amount; default is 1 but it can be another\nvalue and it can be a negative number"),
        pmoption::text<S>("Min", "Min Value", &S::getMinValue, &S::setMinValue,
                          "min value allowed; defaults are 1 and -2147483647 for\nascending and descending sequences, "
                          "respectively"),
        pmoption::text<S>("Max", "Max Value", &S::getMaxValue, &S::setMaxValue,
                          "max value allowed; defaults are 2147483647 and -1 for\nascending and descending sequences, "
                          "respectively"),
        pmoption::text<S>("Start", "Start Value", &S::getStartValue, &S::setStartValue,
                          "start value; default starting value is minvalue for\nascending sequences and maxvalue for "
                          "descending ones"),
        pmoption::text<S>("Cache", "Cache Amount", &S::getCacheAmount, &S::setCacheAmount,
                          "preallocated values; default and minimum value is 1"),
        pmoption::flag<S>("Cycle", "Cycle", &S::getCycle, &S::setCycle,
                          "wrap around when the maxvalue or minvalue has been reached"),
    };
    if (withOrder)
        rows.push_back(pmoption::flag<S>("Order", "Order", &S::getOrder, &S::setOrder, "order values"));
    return rows;
}

// Options are written only when the base produced an element; a null element is passed through
// unchanged.
QDomElement PMSequence::doSave(QDomDocument *doc, QDomElement *parent)
{
    QDomElement e = PMStoredObject::doSave(doc, parent);
    if (!e.isNull())
        pmoption::write(e, getOptionRows(), this);
    return e;
}

// The result is the base's alone: reading the options cannot turn a successful load into a
// failure.
bool PMSequence::doLoad(QDomElement *element)
{
    const bool result = PMStoredObject::doLoad(element);
    if (element && !element->isNull())
        pmoption::read(*element, getOptionRows(), this);
    return result;
}
