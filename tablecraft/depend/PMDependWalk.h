#pragma once
// PMDependWalk: what each object of a physical model depends on, and the
// walks over it, with no widget. A table depends on the parent tables of
// its foreign keys and on the domains of its columns, a reference on its
// parent and child tables, any other object of the script's kinds (views,
// stored code, sequences, derived tables) on the objects it uses. Every
// walk expands an object once: a repeated object is a leaf, an object on
// the path to the root is left out (a cycle stops there), so a walk is
// linear in objects and dependencies whatever the graph's shape.

#include "MVCModel.h"

#include <QHash>
#include <QList>

#include <functional>

class PMModel;

class Q_DECL_EXPORT PMDependWalk
{
public:
    // The model's objects of the dependency tree, in model order, each with
    // what it depends on (look-ups built once).
    explicit PMDependWalk(PMModel *model);

    const QList<MVCModel *> &objects() const { return order; }
    // The objects that object depends on directly; empty for one not in the
    // tree.
    QList<MVCModel *> dependsOn(MVCModel *object) const;

    // The tree, depth first: visit(depth, object, expanded) for the root's
    // objects (depth 0) and below each the objects it depends on; expanded
    // is false for an object already shown in full elsewhere (its
    // dependencies are not repeated).
    using Visit = std::function<void(int depth, MVCModel *object, bool expanded)>;
    void walkTree(const Visit &visit) const;

    // The given objects, each after the given objects it depends on
    // (directly or through others): a post-order walk from each in turn;
    // objects outside the tree are left out, each object comes once.
    MVCModelList createOrder(const MVCModelList &given) const;

private:
    QList<MVCModel *> order;
    QHash<MVCModel *, QList<MVCModel *>> edges;
};
