#pragma once
// A scripted fake SQL driver (Qt Core, Sql and Test), for code that reads
// catalogues of servers this machine cannot run. A SqlScript lists the
// statements the code must run, in order, each with its bound values and
// what it gets: rows, a prepare failure or an execute failure with a given
// message (the error's databaseText(); its driverText() says "Unable to
// prepare statement" or "Unable to execute statement", as with ODBC). Connections of the driver "SWTEST_SCRIPTED" (registered with
// QSqlDatabase on first use) made while a script lives follow that script.
//
// Statements are compared with their blanks collapsed; bound values by type
// and value (an invalid expected value matches any null). A statement or a
// bind the script does not expect gets an error and fails the current test
// function with both texts (mismatches() keeps them as well); the script
// stays where it was. Like the ODBC driver, the fake takes positional
// placeholders only: QtSql turns named ones into "?" before they reach it.
//
// The driver also answers the ODBC information calls and the type catalogue
// (sqlext::getInfoString, getInfoNumber, typeCatalogue), each a step of the
// same script: expectInfo(code, answer), expectInfoFailure(code),
// expectTypeCatalogue(rows) and expectTypeCatalogueFailure(message).

#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlResult>
#include <QtTest/QTest>

#include "SqlExt.h"

#include <deque>
#include <memory>

namespace swtest {

class SqlScript
{
public:
    static constexpr const char *DriverName = "SWTEST_SCRIPTED";

    // One expected statement and its answer.
    struct Step {
        enum Outcome { Rows, PrepareFailure, ExecuteFailure };
        QString statement;
        QVariantList binds;
        Outcome outcome = Rows;
        QStringList columns;
        QList<QVariantList> rows;
        QString message;
    };

    // Shared by the script and the results of its connections.
    struct State {
        QMutex mutex;
        std::deque<Step> steps;
        QStringList mismatches;
        bool failTest = true;
        // Records a mismatch and fails the test function when on the test's
        // thread (elsewhere mismatches() and SWTEST_SCRIPT_DONE report it).
        void mismatch(const QString &what)
        {
            mismatches << what;
            if (failTest && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
                QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        }
    };

    SqlScript();
    ~SqlScript();
    SqlScript(const SqlScript &) = delete;
    SqlScript &operator=(const SqlScript &) = delete;

    // The statement with these bound values answers columns and rows (no
    // columns: a statement without a result set).
    SqlScript &expect(const QString &statement, const QVariantList &binds = {}, const QStringList &columns = {},
                      const QList<QVariantList> &rows = {})
    {
        return add({statement, binds, Step::Rows, columns, rows, QString()});
    }
    // Preparing the statement fails with message.
    SqlScript &expectPrepareFailure(const QString &statement, const QString &message)
    {
        return add({statement, {}, Step::PrepareFailure, {}, {}, message});
    }
    // The statement prepares; executing it with binds fails with message.
    SqlScript &expectExecuteFailure(const QString &statement, const QVariantList &binds, const QString &message)
    {
        return add({statement, binds, Step::ExecuteFailure, {}, {}, message});
    }

    // The information call with code answers a text or a number (as the
    // driver gives it); a failure answers nothing.
    SqlScript &expectInfo(int code, const QVariant &answer)
    {
        return add({infoStatement(code), {}, Step::Rows, {QStringLiteral("answer")}, {{answer}}, QString()});
    }
    SqlScript &expectInfoFailure(int code)
    {
        return add({infoStatement(code), {}, Step::ExecuteFailure, {}, {}, QStringLiteral("unsupported")});
    }
    // The type catalogue: rows in the ODBC column order (0 the type name,
    // 5 the create parameters); columns past a row's end read empty.
    SqlScript &expectTypeCatalogue(const QList<QStringList> &rows)
    {
        QList<QVariantList> out;
        for (const QStringList &row : rows) {
            QVariantList values;
            for (const QString &v : row)
                values << v;
            out << values;
        }
        return add({QLatin1String(TypeCatalogueStatement), {}, Step::Rows, {QStringLiteral("TYPE_NAME")}, out, QString()});
    }
    SqlScript &expectTypeCatalogueFailure(const QString &message)
    {
        return add({QLatin1String(TypeCatalogueStatement), {}, Step::ExecuteFailure, {}, {}, message});
    }
    static QString infoStatement(int code) { return QStringLiteral("SQLGetInfo(%1)").arg(code); }
    static constexpr const char *TypeCatalogueStatement = "SQLGetTypeInfo(SQL_ALL_TYPES)";

    // An open connection of the scripted driver, removed with the script.
    QSqlDatabase open(const QString &connectionName)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QLatin1String(DriverName), connectionName);
        db.open();
        connections << connectionName;
        return db;
    }

    // Whether every statement ran, and those that did not.
    bool consumed() const { return remaining().isEmpty(); }
    QStringList remaining() const
    {
        QMutexLocker lock(&state->mutex);
        QStringList out;
        for (const Step &step : state->steps)
            out << step.statement;
        return out;
    }
    // Unexpected statements and binds, with what was expected.
    QStringList mismatches() const
    {
        QMutexLocker lock(&state->mutex);
        return state->mismatches;
    }
    // Off: a mismatch is only recorded (for tests of the script itself).
    void setFailTestOnMismatch(bool on)
    {
        QMutexLocker lock(&state->mutex);
        state->failTest = on;
    }

    // The script of connections made from now on (the newest live one).
    static std::shared_ptr<State> current() { return currentSlot(); }

private:
    SqlScript &add(Step step)
    {
        QMutexLocker lock(&state->mutex);
        state->steps.push_back(std::move(step));
        return *this;
    }
    static std::shared_ptr<State> &currentSlot()
    {
        static std::shared_ptr<State> slot;
        return slot;
    }

    std::shared_ptr<State> state = std::make_shared<State>();
    std::shared_ptr<State> previous;
    QStringList connections;
};

namespace detail {

inline QString describeValue(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("null");
    const QString type = QLatin1String(v.metaType().name());
    if (v.isNull())
        return QStringLiteral("null ") + type;
    if (v.metaType() == QMetaType::fromType<QByteArray>())
        return QStringLiteral("QByteArray \"%1\"").arg(QString::fromUtf8(v.toByteArray()));
    return QStringLiteral("%1 \"%2\"").arg(type, v.toString());
}

inline QString describeValues(const QVariantList &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out << describeValue(v);
    return QLatin1Char('(') + out.join(QStringLiteral(", ")) + QLatin1Char(')');
}

inline bool sameValue(const QVariant &expected, const QVariant &actual)
{
    if (!expected.isValid())
        return actual.isNull();
    if (expected.metaType() != actual.metaType() || expected.isNull() != actual.isNull())
        return false;
    return expected.isNull() || expected == actual;
}

inline bool sameValues(const QVariantList &expected, const QVariantList &actual)
{
    if (expected.size() != actual.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i)
        if (!sameValue(expected.at(i), actual.at(i)))
            return false;
    return true;
}

class ScriptedResult : public QSqlResult
{
public:
    ScriptedResult(const QSqlDriver *driver, std::shared_ptr<SqlScript::State> state)
        : QSqlResult(driver), state(std::move(state))
    {
    }

protected:
    bool prepare(const QString &query) override
    {
        prepared.clear();
        QMutexLocker lock(&state->mutex);
        if (!expectStatement(query))
            return false;
        const SqlScript::Step &step = state->steps.front();
        if (step.outcome == SqlScript::Step::PrepareFailure) {
            fail(PrepareText, step.message);
            state->steps.pop_front();
            return false;
        }
        prepared = query;
        return true;
    }
    bool exec() override
    {
        if (prepared.isNull()) {
            fail(ExecuteText, QStringLiteral("scripted driver: nothing prepared"));
            return false;
        }
        return run(prepared, boundValues());
    }
    bool reset(const QString &query) override
    {
        prepared.clear();
        {
            QMutexLocker lock(&state->mutex);
            if (!expectStatement(query))
                return false;
            // Run at once: a scripted prepare failure fails it as well.
            if (state->steps.front().outcome == SqlScript::Step::PrepareFailure) {
                fail(ExecuteText, state->steps.front().message);
                state->steps.pop_front();
                return false;
            }
        }
        return run(query, {});
    }
    QVariant data(int i) override
    {
        const QVariantList &row = rows.value(at());
        return i >= 0 && i < row.size() ? row.at(i) : QVariant();
    }
    bool isNull(int i) override { return data(i).isNull(); }
    bool fetch(int i) override
    {
        if (i < 0 || i >= rows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(rows.size()) - 1); }
    int size() override { return isSelect() ? int(rows.size()) : -1; }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override
    {
        QSqlRecord out;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QMetaType type = QMetaType::fromType<QString>();
            for (const QVariantList &row : rows)
                if (c < row.size() && row.at(c).isValid()) {
                    type = row.at(c).metaType();
                    break;
                }
            out.append(QSqlField(columns.at(c), type));
        }
        return out;
    }

private:
    // With the state locked: true when the next step is query; else the
    // mismatch is recorded and the result fails.
    bool expectStatement(const QString &query)
    {
        if (!state->steps.empty() && state->steps.front().statement.simplified() == query.simplified())
            return true;
        const QString expected = state->steps.empty() ? QStringLiteral("(the end of the script)") : state->steps.front().statement;
        state->mismatch(QStringLiteral("unexpected statement:\n  expected: %1\n  actual:   %2").arg(expected, query));
        fail(PrepareText, QStringLiteral("scripted driver: unexpected statement"));
        return false;
    }

    bool run(const QString &query, const QVariantList &binds)
    {
        QMutexLocker lock(&state->mutex);
        if (!expectStatement(query))
            return false;
        SqlScript::Step step = state->steps.front();
        if (!sameValues(step.binds, binds)) {
            state->mismatch(QStringLiteral("unexpected bound values of %1:\n  expected: %2\n  actual:   %3")
                                .arg(query, describeValues(step.binds), describeValues(binds)));
            fail(ExecuteText, QStringLiteral("scripted driver: unexpected bound values"));
            return false;
        }
        state->steps.pop_front();
        if (step.outcome != SqlScript::Step::Rows) {
            fail(ExecuteText, step.message);
            return false;
        }
        columns = step.columns;
        rows = step.rows;
        setSelect(!columns.isEmpty());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }

    // As the ODBC driver reports them: its own text, the server's message.
    static constexpr const char *PrepareText = "SWTEST_SCRIPTED: Unable to prepare statement";
    static constexpr const char *ExecuteText = "SWTEST_SCRIPTED: Unable to execute statement";
    void fail(const char *driverText, const QString &message)
    {
        columns.clear();
        rows.clear();
        setActive(false);
        setLastError(QSqlError(QLatin1String(driverText), message, QSqlError::StatementError));
    }

    std::shared_ptr<SqlScript::State> state;
    QString prepared;
    QStringList columns;
    QList<QVariantList> rows;
};

class ScriptedDriver : public QSqlDriver, public sqlext::DriverInformation
{
public:
    ScriptedDriver() : state(SqlScript::current()) {}

    bool infoString(int code, QString *answer) const override
    {
        SqlScript::Step step;
        if (!take(SqlScript::infoStatement(code), &step) || step.rows.isEmpty() || step.rows.first().isEmpty())
            return false;
        if (answer)
            *answer = step.rows.first().first().toString();
        return true;
    }
    bool infoNumber(int code, int *answer) const override
    {
        SqlScript::Step step;
        if (!take(SqlScript::infoStatement(code), &step) || step.rows.isEmpty() || step.rows.first().isEmpty())
            return false;
        if (answer)
            *answer = step.rows.first().first().toInt();
        return true;
    }
    bool typeCatalogue(QList<QStringList> *rows, QSqlError *error) const override
    {
        SqlScript::Step step;
        if (!take(QLatin1String(SqlScript::TypeCatalogueStatement), &step)) {
            if (error)
                *error = QSqlError(QStringLiteral("SWTEST_SCRIPTED: Unable to list the data types"),
                                   step.message.isEmpty() ? QStringLiteral("scripted driver: unexpected call") : step.message,
                                   QSqlError::StatementError);
            return false;
        }
        for (const QVariantList &row : step.rows) {
            QStringList texts;
            for (const QVariant &v : row)
                texts << (v.isNull() ? QLatin1String("") : v.toString());
            while (texts.size() < 19)
                texts << QLatin1String("");
            rows->append(texts);
        }
        return true;
    }

    bool hasFeature(DriverFeature feature) const override
    {
        switch (feature) {
        case PreparedQueries:
        case PositionalPlaceholders:
        case Unicode:
        case QuerySize:
        case BLOB:
            return true;
        default:
            return false;
        }
    }
    bool open(const QString &, const QString &, const QString &, const QString &, int, const QString &) override
    {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult *createResult() const override
    {
        // Without a live script every statement is unexpected.
        return new ScriptedResult(this, state ? state : std::make_shared<SqlScript::State>());
    }

private:
    // The next step when it is the call named; false (the step in *out when
    // it is a scripted failure) otherwise.
    bool take(const QString &call, SqlScript::Step *out) const
    {
        if (!state)
            return false;
        QMutexLocker lock(&state->mutex);
        if (state->steps.empty() || state->steps.front().statement != call) {
            const QString expected = state->steps.empty() ? QStringLiteral("(the end of the script)") : state->steps.front().statement;
            state->mismatch(QStringLiteral("unexpected call:\n  expected: %1\n  actual:   %2").arg(expected, call));
            return false;
        }
        *out = state->steps.front();
        state->steps.pop_front();
        return out->outcome == SqlScript::Step::Rows;
    }

    std::shared_ptr<SqlScript::State> state;
};

} // namespace detail

inline SqlScript::SqlScript()
{
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QLatin1String(DriverName), new QSqlDriverCreator<detail::ScriptedDriver>);
        return true;
    }();
    Q_UNUSED(registered);
    previous = currentSlot();
    currentSlot() = state;
}

inline SqlScript::~SqlScript()
{
    for (const QString &name : connections)
        QSqlDatabase::removeDatabase(name);
    if (currentSlot() == state)
        currentSlot() = previous;
}

} // namespace swtest

// Every statement of the script ran and none was unexpected.
#define SWTEST_SCRIPT_DONE(script)                                                                       \
    do {                                                                                                 \
        QVERIFY2((script).mismatches().isEmpty(), qPrintable((script).mismatches().join(QLatin1Char('\n')))); \
        QVERIFY2((script).consumed(), qPrintable(QStringLiteral("statements not run:\n  ")                 \
                                                 + (script).remaining().join(QStringLiteral("\n  "))));   \
    } while (0)
