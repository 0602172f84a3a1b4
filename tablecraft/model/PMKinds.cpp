/*
 * Holds one table of physical-model kinds and the lookups over it: by kind, by element tag, by a
 * plug-in's suffix, by an object's class and by each service's order. Each row carries small
 * function pointers that forward to the model's factory and to the kind's own pre-save, post-load
 * and catalogue load. Those pointers cast the generic object to the row's class. Every lookup
 * scans the rows from the top and returns the first match, so row order decides which kind an
 * object is sorted into. A second table does the same for the child elements of tables and
 * indexes. make and offered refuse a kind whose row has no make function.
 */
#include "PMKinds.h"

#include "PMDomain.h"
#include "PMInherit.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableDerived.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"

#include <algorithm>

namespace pmkinds {

namespace {

// The operations of a built class T.
template <class T> void preSaveOf(MVCModel *object) { static_cast<T *>(object)->doPreSave(); }
// Both casts take for granted that the object is of class T; nothing here checks it, so a row must
// pair these with its own class.
template <class T> void postLoadOf(MVCModel *object, bool pasted) { static_cast<T *>(object)->doPostLoad(pasted); }

// Drawn kinds pass the point on to the factory; kinds that are not drawn take it and ignore it.
MVCModel *makeTable(PMModel *model, const QPoint &at) { return model->getNewTable(at); }
MVCModel *makeReference(PMModel *model, const QPoint &at) { return model->getNewReference(at); }
MVCModel *makeDomain(PMModel *model, const QPoint &) { return model->getNewDomain(); }
MVCModel *makeInherit(PMModel *model, const QPoint &at) { return model->getNewInherit(at); }
MVCModel *makeRule(PMModel *model, const QPoint &) { return model->getNewRule(); }
// Asked only with the capability: an element of a kind the dialect lacks
// is declined without the factory's complaint.
MVCModel *makeView(PMModel *model, const QPoint &at) { return model->getSupportsViews() ? model->getNewView(at) : nullptr; }
MVCModel *makeTableDerived(PMModel *model, const QPoint &at)
{
    return model->getSupportsInheritance() ? model->getNewTableDerived(at) : nullptr;
}
// The factory is asked only when the model has the kind: an element of a
// kind the dialect lacks is declined without the factory's complaint.
MVCModel *makeSequence(PMModel *model, const QPoint &)
{
    return model->getSupportsSequences() ? model->getNewSequence() : nullptr;
}
MVCModel *makeProcedure(PMModel *model, const QPoint &)
{
    return model->getSupportsProcedures() ? model->getNewProcedure() : nullptr;
}
MVCModel *makeFunction(PMModel *model, const QPoint &)
{
    return model->getSupportsFunctions() ? model->getNewFunction() : nullptr;
}
MVCModel *makeTrigger(PMModel *model, const QPoint &)
{
    return model->getSupportsTriggers() ? model->getNewTrigger() : nullptr;
}

using M = PMModel;

// The catalogue load of a new object of class T.
template <class T> bool reverseLoadOf(MVCModel *object, QTConnection *connection, const QString &name)
{
    // Like the pre-save and post-load wrappers, this casts without a check; the row pairs it with
    // the class its make function builds.
    return static_cast<T *>(object)->doLoad(connection, name);
}
// Only Table, View, Domain, Sequence, Procedure, Function and Trigger get a reverse load; the
// other rows end before the last field, so it keeps its default null.
const ReverseLoad reverseTable{&M::getTableNames, reverseLoadOf<PMTableNormal>};
const ReverseLoad reverseView{&M::getViewNames, reverseLoadOf<PMView>};
const ReverseLoad reverseDomain{&M::getDomainNames, reverseLoadOf<PMDomain>};
const ReverseLoad reverseSequence{&M::getSequenceNames, reverseLoadOf<PMSequence>};
const ReverseLoad reverseProcedure{&M::getProcedureNames, reverseLoadOf<PMProcedure>};
const ReverseLoad reverseFunction{&M::getFunctionNames, reverseLoadOf<PMFunction>};
const ReverseLoad reverseTrigger{&M::getTriggerNames, reverseLoadOf<PMTrigger>};

// clang-format off
const Row table[] = {
    // kind, class, older tag, suffix, folder, capability, draw mode, reused on paste, post-load last,
    // make, pre-save, post-load,
    // section, drop, create, select tabs, HTML pages, HTML list, reverse tabs, reverse run, reverse load
    // (drop: dependents before what they depend on, a trigger before its table; create: a
    // sequence before the tables whose defaults use it)
    {Kind::Table, "PMTableNormal", "PMTable", "Table", &M::getFolderTables, nullptr, M::DrawTable, false, false,
     makeTable, preSaveOf<PMTableNormal>, postLoadOf<PMTableNormal>,
     0, 5, 3, 1, 1, 1, 1, 2, &reverseTable},
    {Kind::TableDerived, "PMTableDerived", nullptr, "TableDerived", &M::getFolderTables, &M::getSupportsInheritance,
     M::DrawTableDerived, false, false,
     makeTableDerived, preSaveOf<PMTableDerived>, postLoadOf<PMTableDerived>,
     0, 4, 4, 2, 2, 8, 0, 0},
    {Kind::View, "PMView", nullptr, "View", &M::getFolderViews, &M::getSupportsViews, M::DrawView, false, false,
     makeView, preSaveOf<PMView>, postLoadOf<PMView>,
     0, 3, 6, 3, 3, 2, 2, 3, &reverseView},
    {Kind::Reference, "PMReference", nullptr, "Reference", &M::getFolderReferences, &M::getSupportsReferences,
     M::DrawReference, false, true,
     makeReference, preSaveOf<PMReference>, postLoadOf<PMReference>,
     0, 1, 5, 4, 0, 0, 0, 0},
    {Kind::Domain, "PMDomain", nullptr, "Domain", &M::getFolderDomains, &M::getSupportsDomains, 0, true, false,
     makeDomain, preSaveOf<PMDomain>, postLoadOf<PMDomain>,
     5, 9, 1, 6, 8, 7, 7, 1, &reverseDomain},
    {Kind::Sequence, "PMSequence", nullptr, "Sequence", &M::getFolderSequences, &M::getSupportsSequences, 0, false,
     false,
     makeSequence, preSaveOf<PMSequence>, postLoadOf<PMSequence>,
     4, 8, 2, 5, 7, 5, 5, 6, &reverseSequence},
    {Kind::Procedure, "PMProcedure", nullptr, "Procedure", &M::getFolderProcedures, &M::getSupportsProcedures, 0,
     false, false,
     makeProcedure, preSaveOf<PMProcedure>, postLoadOf<PMProcedure>,
     1, 6, 7, 7, 4, 3, 3, 4, &reverseProcedure},
    {Kind::Function, "PMFunction", nullptr, "Function", &M::getFolderFunctions, &M::getSupportsFunctions, 0, false,
     false,
     makeFunction, preSaveOf<PMFunction>, postLoadOf<PMFunction>,
     2, 7, 8, 8, 5, 4, 4, 5, &reverseFunction},
    {Kind::Trigger, "PMTrigger", nullptr, "Trigger", &M::getFolderTriggers, &M::getSupportsTriggers, 0, false, false,
     makeTrigger, preSaveOf<PMTrigger>, postLoadOf<PMTrigger>,
     3, 2, 9, 9, 6, 6, 6, 7, &reverseTrigger},
    {Kind::Inherit, "PMInherit", nullptr, "Inherit", &M::getFolderInheritances, &M::getSupportsInheritance,
     M::DrawInherit, false, false,
     makeInherit, preSaveOf<PMInherit>, postLoadOf<PMInherit>,
     0, 0, 0, 0, 0, 0, 0, 0},
    {Kind::Rule, "PMRule", nullptr, "Rule", &M::getFolderRules, nullptr, 0, true, false,
     makeRule, preSaveOf<PMRule>, postLoadOf<PMRule>,
     6, 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

} // namespace

// The rows come back in declaration order, which is the order ofObject tries them.
std::span<const Row> rows() { return table; }

const Row &row(Kind kind)
{
    // A linear scan over the rows; with eleven rows this costs little, and the first row with the
    // kind wins.
    for (const Row &r : table) {
        if (r.kind == kind)
            return r;
    }
    // Every enumerator has its row (the kinds test checks it).
    return table[0];
}

const Row *ofTag(QStringView tag)
{
    for (const Row &r : table) {
        // The older tag is compared only when the row has one, so the null pointers of most rows
        // are never read; "PMTable" finds the Table row.
        if (tag == QLatin1String(r.className) || (r.oldTag && tag == QLatin1String(r.oldTag)))
            return &r;
    }
    return nullptr;
}

const Row *ofSuffix(QStringView suffix)
{
    for (const Row &r : table) {
        if (suffix == QLatin1String(r.suffix))
            return &r;
    }
    return nullptr;
}

const Row *ofObject(const QObject *object)
{
    if (!object)
        return nullptr;
    for (const Row &r : table) {
        // QObject::inherits compares by meta-object class name, so a subclass of a row's class
        // matches that row unless an earlier row matches first.
        if (object->inherits(r.className))
            return &r;
    }
    return nullptr;
}

QList<const Row *> inOrder(int Row::*order)
{
    QList<const Row *> out;
    for (const Row &r : table) {
        // A 0 drops the kind from this order; for &Row::drop, Inherit and Rule are left out.
        if (r.*order > 0)
            out.append(&r);
    }
    // The stable sort keeps table order for equal numbers. For &Row::drop the result is Reference
    // 1, Trigger 2, View 3, TableDerived 4, Table 5, Procedure 6, Function 7, Sequence 8, Domain
    // 9.
    std::stable_sort(out.begin(), out.end(), [order](const Row *a, const Row *b) { return a->*order < b->*order; });
    return out;
}

// The library tag is tried first, then the model's own class tags, and only then prefix and
// suffix. With prefix "SQL92", the tag "SQL92Table" leaves "Table", which finds the Table row.
const Row *ofElement(QStringView tag, QStringView prefix, std::span<const ClassTag> tags)
{
    if (const Row *r = ofTag(tag))
        return r;
    for (const ClassTag &t : tags) {
        if (tag == QLatin1String(t.tag))
            return &row(t.kind);
    }
    // An empty prefix skips the suffix step; otherwise every tag would "start with" it and be
    // compared whole against the suffixes.
    if (!prefix.isEmpty() && tag.startsWith(prefix))
        return ofSuffix(tag.mid(prefix.size()));
    return nullptr;
}

namespace {

// clang-format off
const ChildRow children[] = {
    {Child::Column, "PMColumn", nullptr, "Column"},
    {Child::Index, "PMIndex", nullptr, "Index"},
    {Child::Key, "PMKey", nullptr, "Key"},
    {Child::IndexColumn, "PMIndexColumn", "indexcolumn", "IndexColumn"},
};
// clang-format on

} // namespace

std::span<const ChildRow> childRows() { return children; }

const ChildRow *childOfTag(QStringView tag, QStringView prefix)
{
    // The suffix is cut once before the loop. When there is no prefix match it stays empty, and
    // the isEmpty test below then keeps it from matching. With prefix "PG", "PGIndexColumn" leaves
    // "IndexColumn", which equals only the IndexColumn row and not the Index row.
    const QStringView suffix = !prefix.isEmpty() && tag.startsWith(prefix) ? tag.mid(prefix.size()) : QStringView();
    for (const ChildRow &r : children) {
        if (tag == QLatin1String(r.className) || (r.oldTag && tag == QLatin1String(r.oldTag))
            || (!suffix.isEmpty() && suffix == QLatin1String(r.suffix)))
            return &r;
    }
    return nullptr;
}

bool offered(PMModel *model, Kind kind)
{
    const Row &r = row(kind);
    // A null model, or a class that is not built, is never offered. A row with no capability
    // pointer, such as Table or Rule, is offered by every model.
    return model && r.built() && (!r.supported || (model->*r.supported)());
}

MVCModel *make(PMModel *model, Kind kind, const QPoint &at)
{
    const Row &r = row(kind);
    // The capability is not checked here: the make functions of the optional kinds ask the model
    // themselves and return null when it lacks the kind.
    return model && r.built() ? r.make(model, at) : nullptr;
}

} // namespace pmkinds
