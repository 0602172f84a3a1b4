#pragma once
// The dialect kit's suite of a model plug-in (swdialectsuite: the dialect
// kit and DialectSuite.cpp). A plug-in states it once, in the file of its
// own cases in its tests folder, with the prefix, the shared cases its
// model cannot build, the servers its scripts run on and its own cases:
//
//     SWTEST_DIALECT_SUITE(PG, {.notApplying = {"view_and_procedure"},
//                               .servers = {swtest::Source::PostgreSQL},
//                               .ownCases = postgresqlCases})
//
// (the file is a source of each of the plug-in's tests that runs a part).
// and each of its tests calls runDialectSuite with the parts it runs,
// before its own functions:
// - Texts: each case's whole script against tests/expected/<case>.sql
//   byte for byte (the create dialog answered with OK, the create option
//   as it was);
// - Files: each case's model written, read back and written again: the
//   same file and the same script;
// - Servers: each case's create part, drop part and create part again in
//   a private database of every server named (SQLite takes the cases
//   marked AlsoSQLite, without dropping foreign keys of their own).
// The plug-in frame, the kinds it makes and its catalogue statements are
// checked for every plug-in of pmplugin::loadOrder by the library's tests.

#include "DialectCases.h"
#include "TestDataSources.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace swtest {

struct DialectSuite {
    // The shared cases whose fixtures the model cannot build.
    QStringList notApplying = {};
    // The servers the cases' scripts run on.
    QList<Source> servers = {};
    // The plug-in's own cases (isGeneric false), after the shared ones.
    std::function<QList<cases::Case>()> ownCases = {};
    // A check of each new model of the suite (its defaults, say).
    std::function<void(PMModel *)> checkNewModel = {};
};

enum SuitePart { SuiteTexts = 1, SuiteFiles = 2, SuiteServers = 4 };

namespace detail {
struct SuiteEntry {
    QString prefix;
    DialectSuite suite;
};
inline QList<SuiteEntry> &suites()
{
    static QList<SuiteEntry> all;
    return all;
}
struct SuiteRegistration {
    SuiteRegistration(const char *prefix, DialectSuite suite) { suites().append({QLatin1String(prefix), std::move(suite)}); }
};
} // namespace detail

// The prefix of the plug-in whose suite this program holds (empty when
// none is registered), and its cases: the shared ones that apply, then its
// own.
QString suitePrefix();
QList<cases::Case> suiteCases();
// The case of that name among them (the test fails when there is none).
cases::Case suiteCase(const char *name);

// Runs the parts (SuitePart bits) of the suite of the one plug-in whose
// suite this program holds; QTest::qExec's result.
int runDialectSuite(int parts, int argc, char **argv);

} // namespace swtest

#define SWTEST_DIALECT_SUITE(prefix, ...)                                                                     \
    static const swtest::detail::SuiteRegistration swtestSuite##prefix(#prefix, swtest::DialectSuite __VA_ARGS__);
