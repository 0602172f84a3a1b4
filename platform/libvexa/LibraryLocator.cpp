/*
 * Loads component shared libraries with dlopen from a short identifier name. It finds the file by
 * naming convention, or else by scanning the folder for an export of <name>_metainfo. It then
 * reads that function's MetaInfo table. With Register it creates each component through its
 * factory, hands it to the ComponentTrader for ownership and registers it under its service paths.
 * Loaded libraries are recorded in m_libraries and never closed, and a repeat load of a name only
 * performs a pending registration. m_lastError holds the latest failure message; it and the list
 * are guarded by the recursive mutex.
 */
#include "vexa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtDebug>

#include <dlfcn.h>

namespace vexa {

namespace {

using MetaInfoFn = const MetaInfo *(*)();
using FactoryFn = Interface *(*)();

// Only non-empty runs of ASCII letters, digits and '_' that do not start with a digit pass.
// "../VXOK" fails on '.', "plugins/VXOK" on '/', and "9X" on its leading digit, so a name cannot
// reach outside the folder.
bool isIdentifier(const QByteArray &s)
{
    if (s.isEmpty() || (s.at(0) >= '0' && s.at(0) <= '9'))
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

int dlFlags(int flags)
{
    // Register alone (4) maps to RTLD_NOW | RTLD_LOCAL.
    return ((flags & LibraryLocator::Lazy) ? RTLD_LAZY : RTLD_NOW)
        | ((flags & LibraryLocator::Global) ? RTLD_GLOBAL : RTLD_LOCAL);
}

} // namespace

LibraryLocator::~LibraryLocator()
{
    // Libraries stay mapped: objects made by their code may outlive us
    // during process exit.
}

QString LibraryLocator::programFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // With no QCoreApplication, the /proc/self/exe link is resolved to the executable's real path,
    // and its folder is used.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.canonicalFilePath()).absolutePath();
}

QString LibraryLocator::resolveFolder(const QString &folder)
{
    if (QDir::isAbsolutePath(folder))
        return QDir::cleanPath(folder);
    // Relative folders go against the program folder, not the current directory: "plugins" becomes
    // "<programFolder>/plugins", and cleanPath collapses "." and "..".
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + folder);
}

void *LibraryLocator::openCandidate(const QString &file, const QByteArray &symbol, int flags, bool quiet)
{
    const QByteArray path = QFile::encodeName(file);
    // dlerror is read right after the failed dlopen, before another dl call can replace the
    // message.
    void *handle = dlopen(path.constData(), dlFlags(flags));
    if (!handle) {
        // quiet leaves m_lastError untouched, so probing unrelated files during the folder scan
        // does not record their errors.
        if (!quiet) {
            const char *why = dlerror();
            m_lastError = QStringLiteral("Cannot load %1: %2").arg(file, QString::fromLocal8Bit(why ? why : "?"));
        }
        return nullptr;
    }
    if (!dlsym(handle, symbol.constData())) {
        if (!quiet)
            m_lastError = QStringLiteral("%1 does not export %2").arg(file, QString::fromLatin1(symbol));
        // A library without the symbol is closed again, so probing leaves only the matching
        // library mapped.
        dlclose(handle);
        return nullptr;
    }
    return handle;
}

bool LibraryLocator::loadComponentLibrary(const char *name, const char *folder, int flags)
{
    QMutexLocker lock(&m_mutex);
    // Cleared so the check after the candidate loop can tell whether a convention-named file
    // existed but failed.
    m_lastError.clear();
    const QByteArray shortName(name ? name : "");
    if (!isIdentifier(shortName)) {
        m_lastError = QStringLiteral("Invalid component library name \"%1\"").arg(QString::fromLatin1(shortName));
        qWarning("vexa: %s", qPrintable(m_lastError));
        return false;
    }
    for (auto &lib : m_libraries) {
        if (lib.name != shortName)
            continue;
        // An already loaded library ignores folder and load flags. registered is set before the
        // attempt, so a failed registration is not retried, and the call still returns true.
        if ((flags & Register) && !lib.registered) {
            lib.registered = true;
            if (!registerComponents(lib))
                qWarning("vexa: %s", qPrintable(m_lastError));
        }
        return true;
    }

    // A null folder means ".", which resolves to the program folder itself.
    const QString dir = resolveFolder(QString::fromLatin1(folder ? folder : "."));
    const QByteArray metaSymbol = shortName + "_metainfo";

    Library lib;
    lib.name = shortName;
    const QString base = QString::fromLatin1(shortName);
    // <name>.so is tried before lib<name>.so, and only existing regular files are opened.
    for (const QString &candidate : {base + QStringLiteral(".so"), QStringLiteral("lib") + base + QStringLiteral(".so")}) {
        const QString file = dir + QLatin1Char('/') + candidate;
        if (!QFileInfo(file).isFile())
            continue;
        lib.handle = openCandidate(file, metaSymbol, flags, false);
        if (lib.handle) {
            lib.file = file;
            break;
        }
    }
    // The scan runs only when no convention file produced an error. It goes in name order and the
    // first library exporting the symbol wins, as when VXOLD is found in vexatestold.so.
    if (!lib.handle && m_lastError.isEmpty()) {
        // Library named otherwise: the one that exports the prefix's table.
        const QFileInfoList files = QDir(dir).entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name);
        for (const QFileInfo &fi : files) {
            lib.handle = openCandidate(fi.absoluteFilePath(), metaSymbol, flags, true);
            if (lib.handle) {
                lib.file = fi.absoluteFilePath();
                break;
            }
        }
        if (!lib.handle)
            m_lastError = QStringLiteral("No component library %1 in %2").arg(base, dir);
    }
    if (!lib.handle) {
        qDebug("vexa: %s", qPrintable(m_lastError));
        return false;
    }

    auto metaFn = reinterpret_cast<MetaInfoFn>(dlsym(lib.handle, metaSymbol.constData()));
    lib.meta = metaFn ? metaFn() : nullptr;
    if (!lib.meta) {
        m_lastError = QStringLiteral("%1: %2 gave no meta information").arg(lib.file, QString::fromLatin1(metaSymbol));
        qWarning("vexa: %s", qPrintable(m_lastError));
        // Closed because no record is kept for a library without meta information.
        dlclose(lib.handle);
        return false;
    }
    // Marked registered even if registration below fails, matching the already-loaded branch.
    lib.registered = (flags & Register) != 0;
    if ((flags & Register) && !registerComponents(lib)) {
        qWarning("vexa: %s", qPrintable(m_lastError));
        // Keep the library loaded: a component may already be registered.
    }
    m_libraries.push_back(lib);
    return true;
}

// In described mode, the value of /vexa/library is a key prefix, and each "<prefix>/component"
// value names a component whose "/factory" and "/service" entries are read. Otherwise one
// conventional component is used. For VXOLD its factory is VXOLDModelFactory_factory, and its
// services are "/Database/Plugin/" and "/Database/Plugin/VXOLDFactory".
bool LibraryLocator::registerComponents(Library &lib)
{
    auto *trader = static_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
    const MetaInfo &meta = *lib.meta;

    QByteArray libKey = meta.value("/vexa/library");
    QList<QByteArray> components = libKey.isEmpty() ? QList<QByteArray>() : meta.values(libKey + "/component");
    const bool described = !components.isEmpty();
    if (!described)
        components.append("~" + lib.name + "ModelFactory");

    bool ok = true;
    // A failing component does not stop the rest: ok turns false, and m_lastError keeps the last
    // failure.
    for (const QByteArray &component : components) {
        QByteArray factoryName = meta.value(component + "/factory");
        QList<QByteArray> services = meta.values(component + "/service");
        if (!described) {
            factoryName = lib.name + "ModelFactory_factory";
            services = {"/Database/Plugin/", "/Database/Plugin/" + lib.name + "Factory"};
        }
        if (!isIdentifier(factoryName)) {
            m_lastError = QStringLiteral("%1: component %2 names no valid factory")
                              .arg(lib.file, QString::fromLatin1(component));
            ok = false;
            continue;
        }
        auto factory = reinterpret_cast<FactoryFn>(dlsym(lib.handle, factoryName.constData()));
        if (!factory) {
            m_lastError = QStringLiteral("%1 does not export %2").arg(lib.file, QString::fromLatin1(factoryName));
            ok = false;
            continue;
        }
        Interface *instance = factory();
        if (!instance) {
            m_lastError = QStringLiteral("%1: %2 made no component").arg(lib.file, QString::fromLatin1(factoryName));
            ok = false;
            continue;
        }
        // Adopted before registration, so the trader owns the instance even if one of its paths is
        // refused.
        trader->adopt(instance);
        for (const QByteArray &path : services)
            if (!trader->registerService(QString::fromLatin1(path), instance)) {
                m_lastError = QStringLiteral("%1: invalid service path \"%2\"").arg(lib.file, QString::fromLatin1(path));
                ok = false;
            }
    }
    return ok;
}

const MetaInfo *LibraryLocator::metaInfo(const char *name) const
{
    QMutexLocker lock(&m_mutex);
    for (const auto &lib : m_libraries)
        if (lib.name == name)
            return lib.meta;
    return nullptr;
}

QString LibraryLocator::libraryFile(const char *name) const
{
    QMutexLocker lock(&m_mutex);
    for (const auto &lib : m_libraries)
        if (lib.name == name)
            return lib.file;
    return {};
}

void LibraryLocator::forgetRegistrations()
{
    QMutexLocker lock(&m_mutex);
    // Only the flags change; handles and meta information stay.
    for (auto &lib : m_libraries)
        lib.registered = false;
}

QString LibraryLocator::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

} // namespace vexa
