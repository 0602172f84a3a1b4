#pragma once
// The pacing threads of reverse engineering. They never touch the database
// or the model's objects: a control thread runs the kinds one after another
// as the model arms them, and one worker at a time feeds the names of its
// kind to the model, one creation event at a time, waiting until the model
// has handled each. The pauses are settable (tests run without them).

#include "PMReverseEvents.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

// The pacing of a run in milliseconds: the pauses after each object
// (worker), after a kind's last object (worker) and between two polls of
// the control thread, and the time the model creates objects in one turn
// of the event loop before it lets the window work (0: one object a turn).
struct Q_DECL_EXPORT PMReversePacing {
    int objectPauseMs = 0;
    int kindPauseMs = 0;
    int pollMs = 0;
    int turnBudgetMs = 16;

    // The pacing new runs take; set it to none() for runs without pauses.
    static PMReversePacing current();
    static void setCurrent(const PMReversePacing &pacing);
    // No pauses, one object a turn.
    static PMReversePacing none() { return {0, 0, 0, 0}; }
    // The program's pacing: no pauses, objects made for about one frame
    // of the screen (16 ms) a turn.
    static PMReversePacing standard() { return {}; }
};

// One name to create: the text as the selection showed it and its parts.
struct PMReverseItem {
    QString text;
    PMCatalogName name;
};
using PMReverseNames = QList<PMReverseItem>;

// The creation event the worker posts: the first name, and with a time
// budget the names after it; the model tells how many it took (from the
// first), and the worker offers the rest again. Unset, the event counts as
// taken whole. Worker and event share the count, as they do the semaphore.
class Q_DECL_EXPORT CreateObjectsEvent : public CreateObjectEvent
{
public:
    CreateObjectsEvent(int kind, PMReverseNames names, std::shared_ptr<QSemaphore> semaphore,
                       std::shared_ptr<std::atomic<int>> taken)
        : CreateObjectEvent(kind, names.value(0).text, names.value(0).name, std::move(semaphore)),
          items(std::move(names)), count(std::move(taken))
    {
    }
    const PMReverseNames &names() const { return items; }
    void setTaken(int taken)
    {
        if (count)
            count->store(taken);
    }

private:
    PMReverseNames items;
    std::shared_ptr<std::atomic<int>> count;
};

// The worker of one kind: posts one CreateObjectEvent per name and waits for
// the model's release, then FinishedKindEvent after the last name. A stop
// ends it after the current object, also while it waits (it never waits
// without looking at the stop flag).
class Q_DECL_EXPORT PMThreadReverse : public QThread
{
    Q_OBJECT

public:
    PMThreadReverse(QObject *receiver, int kind, PMReverseNames names, PMReversePacing pacing);
    ~PMThreadReverse() override;

    int getKind() const { return kind; }
    // Any thread.
    void stop();
    bool isStopped() const;

protected:
    void run() override;
    void doCreateObjects();

private:
    // Sleeps ms unless stopped meanwhile; false when stopped.
    bool pause(int ms);

    QObject *receiver;
    int kind;
    PMReverseNames names;
    PMReversePacing pacing;
    mutable QMutex mutex;
    QWaitCondition wake;
    bool stopped = false;
};

// The control thread of a model's runs (started again for every run).
class Q_DECL_EXPORT PMThreadControl : public QThread
{
    Q_OBJECT

public:
    explicit PMThreadControl(QObject *receiver);
    ~PMThreadControl() override;

    // GUI thread, before start(): the names of the run per kind and fresh
    // flags (domains armed first), so a stop cannot be undone by run().
    void prepareRun(const QMap<int, PMReverseNames> &names, const PMReversePacing &pacing);
    // GUI thread: kinds 0-6 arm that kind, ReverseEndOfRun ends the run;
    // nothing once stopped.
    void setNextKind(int kind);
    // Any thread: stops the current worker and ends the loop; the thread
    // then posts DoneAllEvents and finishes. Does not wait.
    void stop();
    bool isStopping() const;
    // Workers started by this thread so far (tests).
    int getWorkersStarted() const;

protected:
    void run() override;
    // Control thread: the previous worker waited for and deleted, the new
    // one started (unless stopped meanwhile).
    void doStartKind(int kind);

private:
    QObject *receiver;
    mutable QMutex mutex;
    QWaitCondition wake;
    QMap<int, PMReverseNames> names;
    PMReversePacing pacing;
    bool startRequested[ReverseKindCount] = {};
    bool endRequested = false;
    bool stopRequested = false;
    // Made, waited for and deleted by the control thread only; the GUI
    // thread only asks it to stop, under the mutex.
    PMThreadReverse *current = nullptr;
    int workersStarted = 0;
};
