#pragma once
// The frame of a model plug-in: its meta table, derived from the plug-in's
// prefix, its factory's name (what factoryName() answers) and its
// description, and the two functions the component framework calls by
// name. A plug-in states it once, in the file of its factory class
// <prefix>ModelFactory:
//
//     PM_MODEL_PLUGIN(SQL92, "SQL92", "provides the SQL92 physical model")
//
// which defines SQL92_metainfo() (the meta information, built on the first
// call and kept; null when allocation fails, and the next call tries again)
// and SQL92ModelFactory_factory() (a new SQL92ModelFactory, null when
// allocation fails).

#include "vexa.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <new>

namespace pmplugin {

// The model plug-ins of the program, by short name, in the order it loads
// them, and their folder relative to the program's folder: the one list the
// program and the tests that load every plug-in read.
inline constexpr const char *loadOrder[] = {"SB", "DB2", "FB", "MSS", "MY", "ODBC", "PG", "SQL92", "ORA"};
inline constexpr const char *pluginFolder = "../plugins/pmodels";

using MetaPairs = QList<QPair<QByteArray, QByteArray>>;

// The 21 key/value pairs of a model plug-in's meta table, in order: the
// library and its component, the factory's name, class, export, versions
// and its services "/vexa/service/interface", "/Database/Plugin/" and
// "/Database/Plugin/<prefix>Factory".
Q_DECL_EXPORT MetaPairs metaPairs(const QByteArray &prefix, const QByteArray &name, const QByteArray &description);

// A new meta information object over metaPairs(); null when allocation fails.
Q_DECL_EXPORT vexa::MetaInfo *newMetaInfo(const char *prefix, const char *name, const char *description);

} // namespace pmplugin

#define PM_MODEL_PLUGIN(PREFIX, NAME, DESCRIPTION)                                         \
    extern "C" Q_DECL_EXPORT const vexa::MetaInfo *PREFIX##_metainfo()                     \
    {                                                                                      \
        static const vexa::MetaInfo *info = nullptr;                                       \
        if (!info)                                                                         \
            info = pmplugin::newMetaInfo(#PREFIX, NAME, DESCRIPTION);                      \
        return info;                                                                       \
    }                                                                                      \
    extern "C" Q_DECL_EXPORT vexa::Interface *PREFIX##ModelFactory_factory()               \
    {                                                                                      \
        return new (std::nothrow) PREFIX##ModelFactory;                                    \
    }
