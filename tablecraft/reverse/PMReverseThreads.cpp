#include "PMReverseThreads.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSemaphore>

#include <atomic>

namespace {
// The run order of the kinds.
constexpr int reverseRunOrder[] = {ObjectDomain, ObjectTable, ObjectView, ObjectProcedure,
                                   ObjectFunction, ObjectSequence, ObjectTrigger};
// How long a worker waits for a release before it looks at its stop flag.
constexpr int reverseWaitSliceMs = 20;

QMutex reversePacingMutex;
PMReversePacing reversePacing;
} // namespace

PMReversePacing PMReversePacing::current()
{
    QMutexLocker lock(&reversePacingMutex);
    return reversePacing;
}

void PMReversePacing::setCurrent(const PMReversePacing &pacing)
{
    QMutexLocker lock(&reversePacingMutex);
    reversePacing = pacing;
}

void CreateObjectEvent::release()
{
    if (released || !gate)
        return;
    released = true;
    if (gate->available() == 0)
        gate->release();
}

// --- worker ---

PMThreadReverse::PMThreadReverse(QObject *receiver, int kind, PMReverseNames names, PMReversePacing pacing)
    : receiver(receiver), kind(kind), names(std::move(names)), pacing(pacing)
{
}

PMThreadReverse::~PMThreadReverse() = default;

void PMThreadReverse::stop()
{
    QMutexLocker lock(&mutex);
    stopped = true;
    wake.wakeAll();
}

bool PMThreadReverse::isStopped() const
{
    QMutexLocker lock(&mutex);
    return stopped;
}

bool PMThreadReverse::pause(int ms)
{
    QMutexLocker lock(&mutex);
    if (!stopped && ms > 0)
        wake.wait(&mutex, ms);
    return !stopped;
}

void PMThreadReverse::run()
{
    doCreateObjects();
    if (!pause(pacing.kindPauseMs))
        return;
    QCoreApplication::postEvent(receiver, new FinishedKindEvent(kind));
}

void PMThreadReverse::doCreateObjects()
{
    // With a budget each event offers the next names (up to 256): the
    // model takes as many as its turn allows, the next event the rest.
    for (qsizetype at = 0; at < names.size();) {
        if (isStopped())
            return;
        const qsizetype offered = pacing.turnBudgetMs > 0 ? qMin<qsizetype>(names.size() - at, 256) : 1;
        auto gate = std::make_shared<QSemaphore>(0);
        auto taken = std::make_shared<std::atomic<int>>(int(offered));
        QCoreApplication::postEvent(receiver, new CreateObjectsEvent(kind, names.mid(at, offered), gate, taken));
        while (!gate->tryAcquire(1, reverseWaitSliceMs))
            if (isStopped())
                return;
        at += qBound<qsizetype>(1, qsizetype(taken->load()), offered);
        if (!pause(pacing.objectPauseMs))
            return;
    }
}

// --- control ---

PMThreadControl::PMThreadControl(QObject *receiver) : receiver(receiver) {}

PMThreadControl::~PMThreadControl()
{
    stop();
    wait();
    delete current;
    current = nullptr;
}

void PMThreadControl::prepareRun(const QMap<int, PMReverseNames> &runNames, const PMReversePacing &runPacing)
{
    QMutexLocker lock(&mutex);
    names = runNames;
    pacing = runPacing;
    for (bool &b : startRequested)
        b = false;
    startRequested[ObjectDomain] = true;
    endRequested = false;
    stopRequested = false;
}

void PMThreadControl::setNextKind(int kind)
{
    QMutexLocker lock(&mutex);
    if (stopRequested)
        return;
    if (kind >= 0 && kind < ReverseKindCount)
        startRequested[kind] = true;
    else if (kind == ReverseEndOfRun)
        endRequested = true;
    else
        return;
    // Without a poll pause the thread waits for this call instead.
    if (pacing.pollMs <= 0)
        wake.wakeAll();
}

void PMThreadControl::stop()
{
    QMutexLocker lock(&mutex);
    stopRequested = true;
    if (current)
        current->stop();
    wake.wakeAll();
}

bool PMThreadControl::isStopping() const
{
    QMutexLocker lock(&mutex);
    return stopRequested;
}

int PMThreadControl::getWorkersStarted() const
{
    QMutexLocker lock(&mutex);
    return workersStarted;
}

void PMThreadControl::run()
{
    QMutexLocker lock(&mutex);
    while (!stopRequested) {
        for (int kind : reverseRunOrder) {
            if (!startRequested[kind] || stopRequested)
                continue;
            startRequested[kind] = false;
            lock.unlock();
            doStartKind(kind);
            lock.relock();
        }
        if (endRequested || stopRequested)
            break;
        // A stop always wakes the wait; a new kind only without a pause.
        wake.wait(&mutex, pacing.pollMs > 0 ? pacing.pollMs : 1000);
    }
    PMThreadReverse *last = current;
    current = nullptr;
    if (last && stopRequested)
        last->stop();
    const int pollMs = pacing.pollMs;
    lock.unlock();
    if (last) {
        last->wait();
        delete last;
    }
    if (pollMs > 0 && !isStopping())
        QThread::msleep(ulong(pollMs));
    QCoreApplication::postEvent(receiver, new DoneAllEvents);
}

void PMThreadControl::doStartKind(int kind)
{
    PMThreadReverse *previous = nullptr;
    {
        QMutexLocker lock(&mutex);
        previous = current;
        current = nullptr;
    }
    if (previous) {
        previous->wait();
        delete previous;
    }
    QMutexLocker lock(&mutex);
    if (stopRequested)
        return;
    current = new PMThreadReverse(receiver, kind, names.value(kind), pacing);
    ++workersStarted;
    current->start(QThread::InheritPriority);
}
