#pragma once
// The object kinds of the physical model, one row each: the element tag of
// the kind's class, the folder its objects are filed under, how a model
// makes one, whether a model supports it, and its place in the order of
// each model service. The model file (reading, pre-save, post-load, the
// sections written after the shapes), the clipboard, the editor's new-object
// commands and the window's kind commands read this table, and so will the
// create script, the HTML export and reverse engineering. A new kind is one
// row here and its class.
//
// A kind whose class is not built yet has no make function: no model offers
// it, its elements are kept unread (see PMKeptElements) and the window
// leaves its commands off.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <span>

class MVCContainer;
class MVCModel;
class PMModel;
class QObject;
class QTConnection;

namespace pmkinds {

// Reverse engineering of a kind: the model's reader of the catalogue's
// names, and the catalogue load of a new object by a listed name.
struct ReverseLoad {
    QStringList (PMModel::*names)(QTConnection *connection);
    bool (*load)(MVCModel *object, QTConnection *connection, const QString &name);
};

enum class Kind { Table, TableDerived, View, Reference, Domain, Sequence, Procedure, Function, Trigger, Inherit, Rule };

struct Row {
    Kind kind;
    // The library's class of the kind; its name is the element tag of the
    // kind's objects that are of that class.
    const char *className;
    // A tag older files gave the kind, or null.
    const char *oldTag;
    // What a plug-in's class of the kind is called after the plug-in's
    // prefix ("Table": "SQL92Table"); its elements carry that tag.
    const char *suffix;
    // The model's folder of the kind's objects (a plug-in may file a kind
    // elsewhere).
    MVCContainer *(PMModel::*folder)();
    // The model's capability; null: every model has the kind.
    bool (PMModel::*supported)();
    // The draw mode of a kind drawn on the diagram; 0 for the others.
    int drawMode;
    // A pasted element of an object the model already has stands for it
    // (PMModel::getModel(QDomElement *)) instead of making a new one.
    bool reusedOnPaste;
    // A post-load after every other object: the key the object finds is
    // linked by its table's post-load.
    bool postLoadLast;

    // The class's operations; all null while the class is not built.
    // A new object made by the model's factory (at the point, for a drawn
    // kind); null when the model does not make the kind.
    MVCModel *(*make)(PMModel *model, const QPoint &at);
    // The pre-save and post-load steps of an object that is not a shape (a
    // shape's are its own virtual operations).
    void (*preSave)(MVCModel *object);
    void (*postLoad)(MVCModel *object, bool pasted);

    // Its place in each order, from 1; 0 where the order leaves it out.
    // section: the model file, the objects written after the shapes.
    int section;
    // The create script: the drop part, the create part and the tabs of its
    // selection dialog.
    int drop;
    int create;
    int selectTabs;
    // The HTML export: the object pages, and the sections of the object list.
    int htmlPages;
    int htmlList;
    // Reverse engineering: the tabs of its selection dialog, and the order in
    // which the kinds are read.
    int reverseTabs;
    int reverseRun;
    // How reverse engineering reads the kind; null where it does not.
    const ReverseLoad *reverse = nullptr;

    // Whether the class is built.
    bool built() const { return make != nullptr; }
};

// Every kind, in the order in which an object is sorted into its kind (the
// first whose class it inherits).
Q_DECL_EXPORT std::span<const Row> rows();
Q_DECL_EXPORT const Row &row(Kind kind);
// The row of a library tag ("PMTableNormal", or an older one such as
// "PMTable"); null for any other.
Q_DECL_EXPORT const Row *ofTag(QStringView tag);
// The row whose suffix is the rest of a plug-in's tag after its prefix.
Q_DECL_EXPORT const Row *ofSuffix(QStringView suffix);
// The first row whose class the object inherits; null for other objects.
Q_DECL_EXPORT const Row *ofObject(const QObject *object);
// The rows in one order (a member such as &Row::drop), leaving out the kinds
// the order has not.
Q_DECL_EXPORT QList<const Row *> inOrder(int Row::*order);

// A tag of a plug-in's class of a kind that is not its prefix and the
// kind's suffix ("FBGenerator" for a sequence); a model answers its own
// (PMModel::getClassTags).
struct ClassTag {
    Kind kind;
    const char *tag;
};
// The row of an element's tag as a model reads it: a library tag, one of
// the model's class tags, or its prefix and a kind's suffix; null for any
// other.
Q_DECL_EXPORT const Row *ofElement(QStringView tag, QStringView prefix, std::span<const ClassTag> tags);

// The children of a table and of an index in the model file, one row each:
// the library's class (its name the tag), a tag older files gave it, and
// the suffix of a plug-in's class after the plug-in's prefix ("PGIndex").
enum class Child { Column, Index, Key, IndexColumn };
struct ChildRow {
    Child child;
    const char *className;
    const char *oldTag;
    const char *suffix;
};
Q_DECL_EXPORT std::span<const ChildRow> childRows();
// The row of a child element's tag: the library's or the older tag, or the
// prefix and a suffix; null for any other.
Q_DECL_EXPORT const ChildRow *childOfTag(QStringView tag, QStringView prefix);

// Whether model offers the kind: its class is built and the model supports
// it.
Q_DECL_EXPORT bool offered(PMModel *model, Kind kind);
// A new object of the kind from model's factory; null when the model does
// not make it or the class is not built.
Q_DECL_EXPORT MVCModel *make(PMModel *model, Kind kind, const QPoint &at = QPoint(0, 0));

} // namespace pmkinds
