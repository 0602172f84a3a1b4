/*
 * Keeps the process-wide registry that maps path strings to non-owning Interface pointers, plus a
 * vector of components it owns and deletes. traderRef builds the single instance on first use. The
 * constructor adopts a LibraryLocator and registers it under LocatorPath; reset keeps that entry
 * and drops the rest. Every lookup, registration and adoption holds m_mutex. Owned components are
 * deleted newest first, and outside the lock.
 */
#include "vexa.h"

#include <QMutexLocker>

namespace vexa {

namespace {
// The unique_ptr in this function-local static deletes the trader during static destruction at
// process exit.
struct TraderHolder {
    std::unique_ptr<ComponentTrader> trader;
};
} // namespace

ComponentTrader::ComponentTrader()
{
    auto *locator = new LibraryLocator;
    // Adopted before anything else, so the reverse-order teardown deletes the locator last.
    m_owned.emplace_back(locator);
    m_services.append({QString::fromLatin1(LocatorPath), locator});
}

ComponentTrader::~ComponentTrader()
{
    // Components go in reverse order of adoption; their registrations first.
    {
        QMutexLocker lock(&m_mutex);
        // Registrations are cleared before any component is deleted, so a lookup made during
        // teardown cannot return a deleted component.
        m_services.clear();
    }
    while (!m_owned.empty())
        m_owned.pop_back();
}

ComponentRef ComponentTrader::traderRef()
{
    // Built on first use and kept until the process ends.
    static ComponentTrader *trader = [] {
        static TraderHolder holder;
        holder.trader.reset(new ComponentTrader);
        return holder.trader.get();
    }();
    return ComponentRef(trader);
}

void ComponentTrader::reset()
{
    auto *trader = static_cast<ComponentTrader *>(traderRef().instance());
    auto *locator = dynamic_cast<LibraryLocator *>(trader->findServiceRef(LocatorPath).instance());
    // Components to delete are moved here so their destructors run after the lock is released.
    // m_mutex is a plain QMutex, so a destructor that called findServiceRef under it would block.
    std::vector<std::unique_ptr<Interface>> gone;
    {
        QMutexLocker lock(&trader->m_mutex);
        trader->m_services.clear();
        trader->m_services.append({QString::fromLatin1(LocatorPath), locator});
        // Each owned pointer other than the locator is moved out, leaving a null slot that the
        // erase_if below removes. m_owned ends holding only the locator.
        for (auto &owned : trader->m_owned)
            if (owned.get() != locator)
                gone.push_back(std::move(owned));
        std::erase_if(trader->m_owned, [](const std::unique_ptr<Interface> &p) { return !p; });
    }
    // Reverse order of adoption, outside the lock (a destructor may ask).
    while (!gone.empty())
        gone.pop_back();
    // Runs after the deletions, so the next Register load of each library creates and registers
    // fresh components.
    if (locator)
        locator->forgetRegistrations();
}

ComponentRef ComponentTrader::findServiceRef(const char *path) const
{
    return findServiceRef(QString::fromLatin1(path));
}

ComponentRef ComponentTrader::findServiceRef(const QString &path) const
{
    QMutexLocker lock(&m_mutex);
    // Exact string match, first in registration order, so "/test/trader" does not find entries
    // under "/test/trader/".
    for (const auto &s : m_services)
        if (s.first == path)
            return ComponentRef(s.second);
    return {};
}

QList<ComponentRef> ComponentTrader::findServiceRefs(const char *path) const
{
    return findServiceRefs(QString::fromLatin1(path));
}

QList<ComponentRef> ComponentTrader::findServiceRefs(const QString &path) const
{
    QList<ComponentRef> refs;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &s : m_services)
            if (s.first == path)
                refs.append(ComponentRef(s.second));
    }
    // Appended outside the lock. Two matches give a list of 3, and no match gives a list of 1
    // whose first() is empty.
    refs.append(ComponentRef());
    return refs;
}

bool ComponentTrader::registerService(const QString &path, Interface *service)
{
    if (!service || !path.startsWith(QLatin1Char('/')))
        return false;
    QMutexLocker lock(&m_mutex);
    // An identical pair returns true without adding a duplicate. The same service under another
    // path, or another service under this path, is appended.
    for (const auto &s : m_services)
        if (s.first == path && s.second == service)
            return true;
    m_services.append({path, service});
    return true;
}

void ComponentTrader::unregisterService(const QString &path, Interface *service)
{
    QMutexLocker lock(&m_mutex);
    m_services.removeIf([&](const QPair<QString, Interface *> &s) {
        // A null service matches every entry at the path.
        return s.first == path && (!service || s.second == service);
    });
}

void ComponentTrader::adopt(Interface *component)
{
    // Refusing itself keeps the trader from owning and deleting itself. The duplicate check below
    // prevents a double delete.
    if (!component || component == this)
        return;
    QMutexLocker lock(&m_mutex);
    for (const auto &o : m_owned)
        if (o.get() == component)
            return;
    m_owned.emplace_back(component);
}

QStringList ComponentTrader::servicePaths() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    // Paths are de-duplicated in order of first registration.
    for (const auto &s : m_services)
        if (!out.contains(s.first))
            out.append(s.first);
    return out;
}

} // namespace vexa
