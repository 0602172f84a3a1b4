// The create script's members of PMModel: collecting the marked objects by
// kind, the header, the drop and create parts and the eighteen sections.
// The dialog that asks for them is in props/PMPropCreateScript.cpp.

#include "PMModel.h"

#include "PMKinds.h"
#include "PMReference.h"
#include "PMScript.h"
#include "PMSqlNames.h"
#include "PMSqlWriter.h"
#include "PMTableBase.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

using pmkinds::Kind;

// The model's objects marked for drop (or create), by kind, in child order.
QHash<int, MVCModelList> scriptObjectsByKind(const QList<MVCModel *> &objects, bool drop)
{
    QHash<int, MVCModelList> lists;
    for (MVCModel *object : objects) {
        const pmkinds::Row *row = pmkinds::ofObject(object);
        if (!row || !pmscript::of(row->kind))
            continue;
        if (drop ? object->getIsCreateSQLDrop() : object->getIsCreateSQLCreate())
            lists[int(row->kind)].push_back(object);
    }
    return lists;
}

// Clears the whole-script bit however the generation ends.
struct ScriptWholeBit {
    unsigned &word;
    explicit ScriptWholeBit(unsigned &w) : word(w) { word |= PMModel::WholeScript; }
    ~ScriptWholeBit() { word &= ~unsigned(PMModel::WholeScript); }
    ScriptWholeBit(const ScriptWholeBit &) = delete;
    ScriptWholeBit &operator=(const ScriptWholeBit &) = delete;
};

// The qualifiers of the objects' names (all of a name before its last
// "."): the schemas a script without them leaves out.
QSet<QString> scriptQualifiers(const QList<MVCModel *> &objects)
{
    QSet<QString> qualifiers;
    for (MVCModel *object : objects) {
        const QString name = object->getName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0 && dot + 1 < name.size())
            qualifiers.insert(name.left(dot));
    }
    return qualifiers;
}

// The views, procedures and triggers of the lists in their use order.
MVCModelList inUseOrder(PMModel *model, const QHash<int, MVCModelList> &lists)
{
    MVCModelList objects;
    for (Kind kind : {Kind::View, Kind::Procedure, Kind::Trigger}) {
        if (pmscript::present(model, kind))
            for (MVCModel *object : lists.value(int(kind)))
                objects.push_back(object);
    }
    return pmscript::useOrder(model, objects);
}

QString runsOf(PMModel *model, const MVCModelList &objects, bool drop)
{
    // Each run of one kind through the kind's section, so banners and
    // batch lines stay as the section writes them.
    QString text;
    MVCModelList run;
    Kind runKind = Kind::View;
    auto flush = [&] {
        if (run.empty())
            return;
        const pmscript::Section *s = pmscript::of(runKind);
        text += (model->*(drop ? s->drop : s->create))(run);
        run.clear();
    };
    for (MVCModel *object : objects) {
        const pmkinds::Row *row = pmkinds::ofObject(object);
        if (!row)
            continue;
        if (row->kind != runKind)
            flush();
        runKind = row->kind;
        run.push_back(object);
    }
    flush();
    return text;
}

} // namespace

QString PMModel::getSQL()
{
    emit signalOutputGenerationClear();
    emit signalOutputGenerationShow();
    if (!askCreateScript())
        return QString();
    const QString info = QStringLiteral("INFO");
    messageGeneral(info, QStringLiteral("Create script generation started..."));
    QString text;
    {
        ScriptWholeBit whole(getCreateOption());
        const QSet<QString> qualifiers =
            (getCreateOption() & NamesWithoutSchema) ? scriptQualifiers(getOwnObjects()) : QSet<QString>();
        // The writer's names and the model's (one object in every dialect so far).
        const PMSqlNames::BareScope bare(getSqlWriter().names(), qualifiers);
        const PMSqlNames::BareScope bareModel(getSqlNames(), qualifiers);
        text = getSQLHeader();
        const QString drop = getSQLDrop(false);
        const QString create = getSQLCreate(false);
        if (!drop.isEmpty())
            text += drop;
        if (!create.isEmpty())
            text += create;
    }
    messageGeneral(info, QStringLiteral("Create script generation done."));
    return text;
}

QString PMModel::getSQLHeader() { return pmscript::header(getName(), getAuthor(), getScriptCreateScriptComments()); }

QString PMModel::getSQLDrop(bool)
{
    QHash<int, MVCModelList> lists = scriptObjectsByKind(getOwnObjects(), true);
    // Tables that carry their foreign keys go in the reverse of the create
    // order, so no table is dropped before a table that refers to it.
    if (!(getCreateOption() & ForeignKeysAfterTables)) {
        MVCModelList &tables = lists[int(Kind::Table)];
        tables = getCreateOrder(tables);
        tables.reverse();
    }
    // A derived table goes before the derived tables it inherits from, a
    // view before the views it reads.
    for (Kind kind : {Kind::TableDerived, Kind::View}) {
        MVCModelList &objects = lists[int(kind)];
        objects = getCreateOrder(objects);
        objects.reverse();
    }
    const bool useOrder = PMSqlWriter::of(this).words().codeInUseOrder;
    bool usesWritten = false;
    QString text;
    for (const pmkinds::Row *row : pmkinds::inOrder(&pmkinds::Row::drop)) {
        if (!pmscript::present(this, row->kind))
            continue;
        if (useOrder && pmscript::inUseOrder(row->kind)) {
            // Dependents first: the reverse of the create order.
            if (!std::exchange(usesWritten, true)) {
                MVCModelList ordered = inUseOrder(this, lists);
                ordered.reverse();
                text += runsOf(this, ordered, true);
            }
            continue;
        }
        text += (this->*pmscript::of(row->kind)->drop)(lists.value(int(row->kind)));
    }
    return text;
}


QString PMModel::getSQLCreate(bool)
{
    QHash<int, MVCModelList> lists = scriptObjectsByKind(getOwnObjects(), false);
    // Tables that carry their foreign keys come after the tables they refer
    // to, and their references are not written a second time.
    if (!(getCreateOption() & ForeignKeysAfterTables)) {
        MVCModelList &tables = lists[int(Kind::Table)];
        tables = getCreateOrder(tables);
        QSet<MVCModel *> created(tables.begin(), tables.end());
        // Derived tables write their keys after themselves too.
        for (MVCModel *derived : lists.value(int(Kind::TableDerived)))
            created.insert(derived);
        MVCModelList &references = lists[int(Kind::Reference)];
        references.remove_if([&created](MVCModel *object) {
            auto *reference = qobject_cast<PMReference *>(object);
            return reference && created.contains(reference->getChildTableObject());
        });
    }
    // A derived table comes after the derived tables it inherits from, a
    // view after the views it reads.
    for (Kind kind : {Kind::TableDerived, Kind::View}) {
        MVCModelList &objects = lists[int(kind)];
        objects = getCreateOrder(objects);
    }
    QString text;
    // What reverse engineering could not read stands as "-- " lines at the
    // end of its section, or of the script.
    QSet<int> noted;
    QList<const pmkinds::Row *> order = pmkinds::inOrder(&pmkinds::Row::create);
    if (PMSqlWriter::of(this).words().functionsBeforeViews) {
        const auto at = [&order](Kind kind) {
            return std::find_if(order.begin(), order.end(), [kind](const pmkinds::Row *r) { return r->kind == kind; });
        };
        if (at(Kind::Function) != order.end() && at(Kind::View) != order.end()) {
            const pmkinds::Row *function = *at(Kind::Function);
            order.erase(at(Kind::Function));
            order.insert(at(Kind::View), function);
        }
    }
    const bool useOrder = PMSqlWriter::of(this).words().codeInUseOrder;
    bool usesWritten = false;
    for (const pmkinds::Row *row : std::as_const(order)) {
        if (!pmscript::present(this, row->kind))
            continue;
        if (useOrder && pmscript::inUseOrder(row->kind)) {
            if (!std::exchange(usesWritten, true))
                text += runsOf(this, inUseOrder(this, lists), false);
            text += getNotReadLines(row->kind);
            noted.insert(int(row->kind));
            continue;
        }
        text += (this->*pmscript::of(row->kind)->create)(lists.value(int(row->kind)));
        text += getNotReadLines(row->kind);
        noted.insert(int(row->kind));
    }
    for (const NotRead &note : getNotRead())
        if (!noted.contains(int(note.where)))
            text += QStringLiteral("-- ") + note.line() + QLatin1Char('\n');
    return text;
}

#define PM_SCRIPT_SECTION(member, kind, drop)                                                                          \
    QString PMModel::member(const MVCModelList &objects) { return pmscript::sectionText(this, Kind::kind, drop, objects); }

PM_SCRIPT_SECTION(getSQLDropTables, Table, true)
PM_SCRIPT_SECTION(getSQLDropTablesDerived, TableDerived, true)
PM_SCRIPT_SECTION(getSQLDropViews, View, true)
PM_SCRIPT_SECTION(getSQLDropReferences, Reference, true)
PM_SCRIPT_SECTION(getSQLDropSequences, Sequence, true)
PM_SCRIPT_SECTION(getSQLDropDomains, Domain, true)
PM_SCRIPT_SECTION(getSQLDropProcedures, Procedure, true)
PM_SCRIPT_SECTION(getSQLDropFunctions, Function, true)
PM_SCRIPT_SECTION(getSQLDropTriggers, Trigger, true)
PM_SCRIPT_SECTION(getSQLCreateTables, Table, false)
PM_SCRIPT_SECTION(getSQLCreateTablesDerived, TableDerived, false)
PM_SCRIPT_SECTION(getSQLCreateViews, View, false)
PM_SCRIPT_SECTION(getSQLCreateReferences, Reference, false)
PM_SCRIPT_SECTION(getSQLCreateSequences, Sequence, false)
PM_SCRIPT_SECTION(getSQLCreateDomains, Domain, false)
PM_SCRIPT_SECTION(getSQLCreateProcedures, Procedure, false)
PM_SCRIPT_SECTION(getSQLCreateFunctions, Function, false)
PM_SCRIPT_SECTION(getSQLCreateTriggers, Trigger, false)

#undef PM_SCRIPT_SECTION
