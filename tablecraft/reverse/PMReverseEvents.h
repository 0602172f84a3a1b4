#pragma once
// Reverse engineering: the object kinds of a run, a catalogue name as its
// three parts, and the events that the pacing threads post to the model
// (creation of one object, end of a kind, end of the run).

#include <QEvent>
#include <QString>

#include <memory>

class QSemaphore;

// The kinds in the order of the selection dialog's tabs; the run itself
// starts with domains. ReverseEndOfRun asks the control thread to end.
enum ObjectType {
    ObjectTable = 0,
    ObjectView = 1,
    ObjectProcedure = 2,
    ObjectFunction = 3,
    ObjectSequence = 4,
    ObjectTrigger = 5,
    ObjectDomain = 6
};
constexpr int ReverseKindCount = 7;
constexpr int ReverseEndOfRun = 7;

// A name of the catalogue: catalog, schema and object name, kept apart so
// that a name holding "." is never split again.
struct Q_DECL_EXPORT PMCatalogName {
    QString catalog;
    QString schema;
    QString name;

    // "name", "schema.name", "catalog.schema.name" or "catalog..name".
    QString qualified() const;
    // The name of the box made from it: "schema.name" or "name".
    QString boxName() const;
    // The parts of a qualified text (MVCModel::getParsedFilter).
    static PMCatalogName parse(const QString &qualified);
    bool operator==(const PMCatalogName &o) const = default;
};

namespace pmreverse {
// Event types: 1124 + kind for the end of a kind, then creation and end.
constexpr int FinishedKindBase = 1124;
constexpr int CreateObjectType = 1131;
constexpr int DoneAllType = 1132;
} // namespace pmreverse

// The end of one kind's names (types 1124 to 1130).
class Q_DECL_EXPORT FinishedKindEvent : public QEvent
{
public:
    explicit FinishedKindEvent(int kind)
        : QEvent(QEvent::Type(pmreverse::FinishedKindBase + kind)), objectKind(kind)
    {
    }
    int kind() const { return objectKind; }

private:
    int objectKind;
};

// One object to create and load (type 1131). The worker waits on the
// semaphore until the model has handled it; both hold the semaphore, so a
// late release after the worker has gone is harmless.
class Q_DECL_EXPORT CreateObjectEvent : public QEvent
{
public:
    CreateObjectEvent(int kind, const QString &text, const PMCatalogName &name, std::shared_ptr<QSemaphore> semaphore)
        : QEvent(QEvent::Type(pmreverse::CreateObjectType)), objectKind(kind), shownName(text), catalogName(name),
          gate(std::move(semaphore))
    {
    }
    int kind() const { return objectKind; }
    // The name as the selection showed it.
    QString name() const { return shownName; }
    const PMCatalogName &getCatalogName() const { return catalogName; }
    QSemaphore *semaphore() const { return gate.get(); }
    // Releases the waiting worker once; later calls do nothing.
    void release();

private:
    int objectKind;
    QString shownName;
    PMCatalogName catalogName;
    std::shared_ptr<QSemaphore> gate;
    bool released = false;
};

// The end of the run (type 1132).
class Q_DECL_EXPORT DoneAllEvents : public QEvent
{
public:
    DoneAllEvents() : QEvent(QEvent::Type(pmreverse::DoneAllType)) {}
};
