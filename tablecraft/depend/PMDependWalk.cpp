/*
 * Builds a dependency graph over those model objects whose kind appears in the create script. Each
 * edge points from an object to something it needs: the parent tables of its foreign keys, its
 * columns' domains, the base tables of a derived table, both tables of a reference, and the
 * objects it uses. Self edges and edges to objects outside the graph are dropped. dependsOn reads
 * the edges, walkTree reports them as a display tree, and createOrder sorts objects so that
 * dependencies come first. Both traversals use explicit stacks with an on-path set, so cycles
 * terminate.
 */
#include "PMDependWalk.h"

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMKinds.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableBase.h"
#include "PMTableDerived.h"

#include <QSet>

namespace {

// The kinds the dependency tree shows: those of the create script.
bool dependShown(const MVCModel *object)
{
    const pmkinds::Row *row = pmkinds::ofObject(object);
    return row && row->create > 0;
}

void dependAdd(QList<MVCModel *> &list, MVCModel *object)
{
    // Null objects and duplicates are skipped, and the first-seen order is kept.
    if (object && !list.contains(object))
        list.append(object);
}

} // namespace

PMDependWalk::PMDependWalk(PMModel *model)
{
    if (!model)
        return;
    // The model's listing order becomes the order of the graph's roots.
    for (MVCModel *object : model->getModels(QString(), QString(), QString(), -1)) {
        if (dependShown(object))
            order.append(object);
    }
    // The set is complete before any edge is built, so references to objects listed later still
    // count.
    const QSet<MVCModel *> shown(order.begin(), order.end());
    for (MVCModel *object : order) {
        // An entry is created even for an object without edges, so createOrder accepts every shown
        // object.
        QList<MVCModel *> &to = edges[object];
        if (auto *table = qobject_cast<PMTableBase *>(object)) {
            for (PMKey *key : table->getKeys()) {
                if (key->getForeign())
                    dependAdd(to, key->getParentTableObject());
            }
            for (PMColumn *column : table->getColumns())
                dependAdd(to, column->getDomain());
            if (auto *derived = qobject_cast<PMTableDerived *>(table)) {
                for (PMTableBase *base : derived->getBaseTables())
                    dependAdd(to, base);
            }
        } else if (auto *reference = qobject_cast<PMReference *>(object)) {
            dependAdd(to, reference->getParentTableObject());
            dependAdd(to, reference->getChildTableObject());
        }
        for (MVCModel *used : object->getUsesList()) {
            if (shown.contains(used))
                dependAdd(to, used);
        }
        to.removeAll(object);
        // Targets such as domains or tables that are not shown are removed here.
        to.removeIf([&shown](MVCModel *m) { return !shown.contains(m); });
    }
}

// Objects outside the graph get an empty list.
QList<MVCModel *> PMDependWalk::dependsOn(MVCModel *object) const { return edges.value(object); }

void PMDependWalk::walkTree(const Visit &visit) const
{
    QSet<MVCModel *> expanded;
    QSet<MVCModel *> onPath;
    struct Frame {
        MVCModel *object;
        qsizetype next;
    };
    for (MVCModel *top : order) {
        // Iterative, so a long chain cannot exhaust the stack.
        QList<Frame> stack;
        auto enter = [&](MVCModel *object, int depth) {
            // Each object is expanded only on its first visit across all roots. Later visits,
            // including top-level ones, are reported with full false and no children.
            const bool full = !expanded.contains(object);
            visit(depth, object, full);
            if (!full)
                return;
            expanded.insert(object);
            onPath.insert(object);
            stack.append({object, 0});
        };
        enter(top, 0);
        while (!stack.isEmpty()) {
            Frame &frame = stack.last();
            const QList<MVCModel *> &to = edges[frame.object];
            if (frame.next >= to.size()) {
                onPath.remove(frame.object);
                stack.removeLast();
                continue;
            }
            MVCModel *next = to.at(frame.next++);
            // An edge back to an object on the current path is skipped entirely, so cycles are
            // never reported.
            if (onPath.contains(next))
                continue;
            // The depth is the stack size, one more than the parent frame's depth.
            enter(next, int(stack.size()));
        }
    }
}

// This is a post-order depth-first search: an object is output only after all its dependencies
// finish. Objects that are not given are passed through but not output. For example, A depends on
// B and B depends on C; given [A, C], the result is [C, A]. Within a cycle, members come out in
// the order they finish.
MVCModelList PMDependWalk::createOrder(const MVCModelList &given) const
{
    const QSet<MVCModel *> wanted(given.begin(), given.end());
    QSet<MVCModel *> done;
    QSet<MVCModel *> onPath;
    MVCModelList out;
    struct Frame {
        MVCModel *object;
        qsizetype next;
    };
    for (MVCModel *start : given) {
        // Objects outside the graph, or already finished, are skipped.
        if (!edges.contains(start) || done.contains(start))
            continue;
        QList<Frame> stack{{start, 0}};
        onPath.insert(start);
        while (!stack.isEmpty()) {
            Frame &frame = stack.last();
            const QList<MVCModel *> to = edges.value(frame.object);
            if (frame.next < to.size()) {
                MVCModel *next = to.at(frame.next++);
                if (!done.contains(next) && !onPath.contains(next)) {
                    onPath.insert(next);
                    stack.append({next, 0});
                }
                continue;
            }
            MVCModel *finished = frame.object;
            stack.removeLast();
            onPath.remove(finished);
            done.insert(finished);
            if (wanted.contains(finished))
                out.push_back(finished);
        }
    }
    return out;
}
