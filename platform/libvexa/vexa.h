#ifndef VEXA_H
#define VEXA_H

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vexa {

// Base of every component and service object.
class Q_DECL_EXPORT Interface
{
public:
    Interface() = default;
    Interface(const Interface &) = default;
    Interface &operator=(const Interface &) = default;
    virtual ~Interface();
};

// Key/value table describing a component library. Keys may repeat.
class Q_DECL_EXPORT MetaInfo
{
public:
    // table: pairs of C strings, ended by a pair of null pointers.
    explicit MetaInfo(const char *(*table)[2]);

    int count() const { return int(m_pairs.size()); }
    QByteArray keyAt(int i) const { return m_pairs.at(i).first; }
    QByteArray valueAt(int i) const { return m_pairs.at(i).second; }
    bool contains(const QByteArray &key) const;
    // First value stored under key, empty when there is none.
    QByteArray value(const QByteArray &key) const;
    // Every value stored under key, in table order.
    QList<QByteArray> values(const QByteArray &key) const;

private:
    QList<QPair<QByteArray, QByteArray>> m_pairs;
};

// Non-owning reference to a component; empty when it refers to nothing.
class Q_DECL_EXPORT ComponentRef
{
public:
    ComponentRef() = default;
    explicit ComponentRef(Interface *instance) : m_instance(instance) {}

    Interface *instance() const { return m_instance; }
    bool isEmpty() const { return m_instance == nullptr; }
    explicit operator bool() const { return m_instance != nullptr; }
    bool operator==(const ComponentRef &other) const = default;

private:
    Interface *m_instance = nullptr;
};

class LibraryLocator;

// Process-wide registry of services by path. A path may hold several
// services; they are listed in registration order. The trader owns the
// components handed to adopt() and deletes them when it goes away.
class Q_DECL_EXPORT ComponentTrader : public Interface
{
public:
    static constexpr const char *LocatorPath = "/vexa/service/locator";

    ~ComponentTrader() override;

    // The trader itself.
    static ComponentRef traderRef();

    // First service registered under exactly this path; empty when none.
    ComponentRef findServiceRef(const char *path) const;
    ComponentRef findServiceRef(const QString &path) const;
    // All services registered under exactly this path, in registration
    // order, always followed by one empty reference.
    QList<ComponentRef> findServiceRefs(const char *path) const;
    QList<ComponentRef> findServiceRefs(const QString &path) const;

    // Adds service under path (not owned). A service is kept once per path.
    // Refuses a null service and a path that does not start with '/'.
    bool registerService(const QString &path, Interface *service);
    // Removes service from path; a null service removes every service there.
    void unregisterService(const QString &path, Interface *service = nullptr);
    // The trader deletes component at its own end (and its registrations
    // go with it).
    void adopt(Interface *component);

    QStringList servicePaths() const;

    // Back to the state after construction (between test functions): every
    // registration but the locator's goes, adopted components are deleted,
    // and the locator registers a library's components again on its next
    // load (libraries stay loaded).
    static void reset();

private:
    ComponentTrader();
    ComponentTrader(const ComponentTrader &) = delete;
    ComponentTrader &operator=(const ComponentTrader &) = delete;

    mutable QMutex m_mutex;
    QList<QPair<QString, Interface *>> m_services;
    std::vector<std::unique_ptr<Interface>> m_owned;
};

// Loads component libraries and registers the services their meta
// information names.
class Q_DECL_EXPORT LibraryLocator : public Interface
{
public:
    enum Flag {
        Lazy = 1,     // resolve symbols on use (default: at load)
        Global = 2,   // make the library's symbols available to later loads
        Register = 4  // create the components and register their services
    };

    LibraryLocator() = default;
    ~LibraryLocator() override;

    // Loads the library of a component prefix (letters, digits, '_') from
    // folder; a relative folder is taken against the program's folder. The
    // file is <folder>/<name>.so, else <folder>/lib<name>.so, else the
    // library in the folder that exports <name>_metainfo. True when the
    // library is loaded (or was already).
    bool loadComponentLibrary(const char *name, const char *folder, int flags);

    // Meta information of a loaded library, null when it is not loaded.
    const MetaInfo *metaInfo(const char *name) const;
    // File of a loaded library, empty when it is not loaded.
    QString libraryFile(const char *name) const;
    QString lastError() const;
    // The next Register load of each loaded library registers its
    // components again (ComponentTrader::reset).
    void forgetRegistrations();

    // Folder against which relative folders are resolved.
    static QString programFolder();
    static QString resolveFolder(const QString &folder);

private:
    struct Library {
        QByteArray name;
        QString file;
        void *handle = nullptr;
        const MetaInfo *meta = nullptr;
        bool registered = false;
    };

    void *openCandidate(const QString &file, const QByteArray &symbol, int flags, bool quiet);
    bool registerComponents(Library &lib);

    mutable QRecursiveMutex m_mutex;
    std::vector<Library> m_libraries;
    QString m_lastError;
};

} // namespace vexa

#endif
