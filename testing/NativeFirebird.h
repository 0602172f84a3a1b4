#pragma once
// The Firebird 3 server that ./test starts on loopback, reached natively
// (Qt's Firebird driver): SW_FB_PORT, SW_FB_USER, SW_FB_PASSWORD, SW_FB_DIR
// (where the server may make databases) and SW_FB_DATABASE
// ("127.0.0.1/PORT:FILE"). Under ./test a missing server fails the test; a
// plain ctest run without it skips.

#include "QTConnection.h"
#include "TestDataSources.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QUuid>
#include <QtTest/QTest>

namespace swtest::firebird {

inline bool available() { return !qgetenv("SW_FB_PORT").isEmpty() && !qgetenv("SW_FB_DIR").isEmpty(); }
inline QString user() { return envText("SW_FB_USER"); }
inline QString password() { return envText("SW_FB_PASSWORD"); }
inline int port() { return envText("SW_FB_PORT").toInt(); }

// The native source of a database file in the server's folder.
inline QTNativeSource source(const QString &file)
{
    QTNativeSource s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port();
    s.database = QDir(envText("SW_FB_DIR")).filePath(file);
    return s;
}

// The throwaway database of the run.
inline QTNativeSource testDatabase()
{
    const QString text = envText("SW_FB_DATABASE");
    QTNativeSource s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port();
    s.database = text.mid(text.indexOf(QLatin1Char(':')) + 1);
    return s;
}

// Runs isql-fb on the script (the password through the environment only);
// false with its output in *output when it fails.
inline bool isql(const QString &script, const QString &database, QString *output = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), user());
    env.insert(QStringLiteral("ISC_PASSWORD"), password());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8")};
    if (!database.isEmpty())
        args << database;
    p.start(QStringLiteral("isql-fb"), args);
    if (!p.waitForStarted())
        return false;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(120000);
    const QString out = QString::fromUtf8(p.readAll());
    if (output)
        *output = out;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A new empty UTF8 database in the server's folder; its source, or an
// empty one (and why) when it cannot be made.
inline QTNativeSource newDatabase(const QString &stem, QString *why = nullptr)
{
    QTNativeSource s = source(QStringLiteral("%1-%2.fdb").arg(stem, QUuid::createUuid().toString(QUuid::Id128)));
    const QString script = QStringLiteral("CREATE DATABASE '%1/%2:%3' DEFAULT CHARACTER SET UTF8;\n")
                               .arg(s.host)
                               .arg(s.port)
                               .arg(s.database);
    if (!isql(script, QString(), why))
        return QTNativeSource();
    return s;
}

// The "host/port:file" text of a source, as isql-fb takes it.
inline QString isqlName(const QTNativeSource &s) { return s.name(); }

} // namespace swtest::firebird

#define SWTEST_REQUIRE_FIREBIRD()                                                                  \
    do {                                                                                           \
        if (!swtest::firebird::available()) {                                                      \
            if (swtest::serversRequired())                                                         \
                QFAIL("no Firebird server in the environment");                                    \
            QSKIP("no Firebird server in the environment (run ./test)");                           \
        }                                                                                          \
    } while (false)
