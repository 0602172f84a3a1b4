#pragma once
// Model plug-ins of the build for tests (link vexa and tablecraft):
// - modelPlugins(): every library in the build's plugins/pmodels folder,
//   with the prefix whose meta information it exports;
// - loadModelPlugin(prefix, folder): loaded and registered through libvexa
//   like the program does it; its factory, or null and why.
#include "PMModelFactory.h"
#include "TestKit.h"
#include "vexa.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace swtest {

struct ModelPlugin {
    QString file;
    QByteArray prefix;
};

// The build's plug-in folder, beside the tests' folder.
inline QString modelPluginFolder() { return vexa::LibraryLocator::resolveFolder(QStringLiteral("../plugins/pmodels")); }

// Prefixes whose "<prefix>_metainfo" the library file names among its
// symbols (candidates: a load through libvexa confirms them).
inline QList<QByteArray> metaInfoPrefixes(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression symbol(QStringLiteral("(?<=\\x00)([A-Za-z][A-Za-z0-9_]*)_metainfo(?=\\x00)"));
    QList<QByteArray> prefixes;
    const QString text = QString::fromLatin1(f.readAll());
    for (auto it = symbol.globalMatch(text); it.hasNext();) {
        const QByteArray prefix = it.next().captured(1).toLatin1();
        if (!prefixes.contains(prefix))
            prefixes.append(prefix);
    }
    return prefixes;
}

inline vexa::LibraryLocator *pluginLocator()
{
    using namespace vexa;
    auto *trader = static_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
    return dynamic_cast<LibraryLocator *>(trader->findServiceRef(ComponentTrader::LocatorPath).instance());
}

// The factory registered under "/Database/Plugin/<prefix>Factory" after
// loading prefix from folder; null with why when either fails.
inline PMModelFactory *loadModelPlugin(const QByteArray &prefix, const QString &folder, QString *why)
{
    using namespace vexa;
    LibraryLocator *locator = pluginLocator();
    if (!locator->loadComponentLibrary(prefix.constData(), QFile::encodeName(folder).constData(), LibraryLocator::Register)) {
        *why = locator->lastError();
        return nullptr;
    }
    auto *trader = static_cast<ComponentTrader *>(ComponentTrader::traderRef().instance());
    auto *factory = dynamic_cast<PMModelFactory *>(
        trader->findServiceRef("/Database/Plugin/" + QString::fromLatin1(prefix) + "Factory").instance());
    if (!factory)
        *why = QStringLiteral("%1 registers no model factory").arg(QString::fromLatin1(prefix));
    return factory;
}

// Every library of the build's plug-in folder with its prefix: the one of
// its candidates that libvexa loads from that very file. A library without
// one has an empty prefix.
inline QList<ModelPlugin> modelPlugins()
{
    QList<ModelPlugin> plugins;
    const QDir folder(modelPluginFolder());
    for (const QFileInfo &fi : folder.entryInfoList({QStringLiteral("*.so")}, QDir::Files, QDir::Name)) {
        ModelPlugin plugin{fi.absoluteFilePath(), {}};
        for (const QByteArray &prefix : metaInfoPrefixes(plugin.file)) {
            vexa::LibraryLocator *locator = pluginLocator();
            if (locator->loadComponentLibrary(prefix.constData(), QFile::encodeName(folder.path()).constData(), 0)
                && QFileInfo(locator->libraryFile(prefix.constData())) == fi) {
                plugin.prefix = prefix;
                break;
            }
        }
        plugins.append(plugin);
    }
    return plugins;
}

} // namespace swtest
