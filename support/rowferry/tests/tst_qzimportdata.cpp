// The table-data copier between the real SQLite, PostgreSQL and MariaDB
// data sources.
#include "QTConnection.h"
#include "QZImportData.h"
#include "SQLConnection.h"
#include "SqlBlock.h"
#include "TestDataSources.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <cfloat>
#include <limits>
#include <memory>

using swtest::Source;
// Lets Source serve as the type of a QTest data column and of QFETCH.
Q_DECLARE_METATYPE(swtest::Source)

namespace {

QString prefix()
{
    // Built once from the process id, so test runs side by side on the same servers use different
    // table names; e.g. process 4711 gives the prefix "swgf4711_".
    static const QString p = QStringLiteral("swgf%1_").arg(QCoreApplication::applicationPid());
    return p;
}

// Fixtures and checks use a named connection of their own per source, apart from the "Source" and
// "Target" names that the copier opens and removes.
QString helperName(Source s) { return QStringLiteral("rowferry_%1").arg(swtest::sourceName(s)); }

struct Row {
    // All fields are QVariant, so a NULL is a null variant and stays apart from an empty text or
    // an empty byte array.
    QVariant id, name, note, data;
};

// Rows with NULLs, non-ASCII and large texts and binary values with NUL bytes.
QList<Row> sampleRows(int count)
{
    QList<Row> rows;
    for (int i = 1; i <= count; ++i) {
        Row r;
        r.id = i;
        // The name is NULL where i % 7 == 4, that is rows 4, 11, 18 and 25 of 25.
        r.name = i % 7 == 4 ? QVariant() : QVariant(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9d\x84\x9e #%1").arg(i));
        // The note is NULL on row 4 only; row 3 holds 20000 letters and "end", 20003 characters in
        // all; the other rows hold a short text.
        r.note = i == 4 ? QVariant() : QVariant(i == 3 ? QString(20000, QLatin1Char('n')) + QStringLiteral("end")
                                                       : QStringLiteral("note %2 of %1").arg(i));
        QByteArray bytes;
        for (int b = 0; b < 40; ++b)
            bytes.append(char((i * 37 + b) & 0xff));
        // Byte 3 is then set to zero, so each binary value holds a NUL inside; row 1 begins 37,
        // 38, 39, 0.
        bytes[3] = '\0';
        // The binary value is NULL on row 5 only.
        r.data = i == 5 ? QVariant() : QVariant(bytes);
        rows.append(r);
    }
    return rows;
}

// The sample layout per server, each with its own binary type; on MariaDB the texts are utf8mb4 so
// that four-byte UTF-8 characters fit.
QString ddl(Source s, const QString &table)
{
    switch (s) {
    case Source::SQLite:
        return QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(200), note TEXT, data BLOB)").arg(table);
    case Source::PostgreSQL:
        return QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(200), note TEXT, data BYTEA)").arg(table);
    case Source::MariaDB:
        return QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name VARCHAR(200) CHARACTER SET utf8mb4, "
                              "note LONGTEXT CHARACTER SET utf8mb4, data LONGBLOB)")
            .arg(table);
    }
    // Reached only for a Source outside the switch; the empty statement then fails in exec.
    return {};
}

} // namespace

class TestQZImportData : public QObject
{
    Q_OBJECT

private:
    // Every (source, table) made by these tests, in creation order; cleanupTestCase drops them
    // newest first.
    QList<std::pair<Source, QString>> created;

    // The helper connection of a source (for fixtures and checks).
    QSqlDatabase helper(Source s)
    {
        // A registered connection is reused only while it is open; otherwise swtest::open makes it
        // again under the same name.
        if (QSqlDatabase::contains(helperName(s))) {
            QSqlDatabase db = QSqlDatabase::database(helperName(s), false);
            if (db.isOpen())
                return db;
        }
        return swtest::open(s, helperName(s));
    }

    bool exec(Source s, const QString &sql)
    {
        QSqlDatabase db = helper(s);
        QSqlQuery q(db);
        // The statement is logged with the server's text, so a false from a fixture step shows its
        // cause.
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }

    bool createTable(Source s, const QString &table, const QString &definition = QString())
    {
        QSqlDatabase db = helper(s);
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(table)); // left over from an earlier run
        // Each pair is recorded once even when several data rows make a table of the same name
        // again.
        if (!created.contains(std::pair{s, table}))
            created.append({s, table});
        // An empty definition picks the sample layout from ddl.
        return exec(s, definition.isEmpty() ? ddl(s, table) : definition);
    }

    // Fills a SQLite or PostgreSQL table (bound texts are exact there).
    bool fill(Source s, const QString &table, const QList<Row> &rows)
    {
        QSqlDatabase db = helper(s);
        QSqlQuery q(db);
        // One statement prepared for all rows and bound per row; a failed prepare or insert stops
        // the fill with false.
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (id, name, note, data) VALUES (?, ?, ?, ?)").arg(table)))
            return false;
        for (const Row &r : rows) {
            q.bindValue(0, r.id);
            // A null value is bound as a typed null QVariant (string here, byte array for data),
            // so each NULL still carries its parameter's type.
            q.bindValue(1, r.name.isNull() ? QVariant(QMetaType(QMetaType::QString)) : r.name);
            q.bindValue(2, r.note.isNull() ? QVariant(QMetaType(QMetaType::QString)) : r.note);
            q.bindValue(3, r.data.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : r.data);
            if (!q.exec()) {
                qWarning("%s", qPrintable(q.lastError().text()));
                return false;
            }
        }
        return true;
    }

    QList<Row> read(Source s, const QString &table)
    {
        QList<Row> rows;
        QSqlDatabase db = helper(s);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Sorted by id so rows line up with sampleRows; a failed select is only logged, which
        // leaves the list empty for the size check to catch.
        if (!q.exec(QStringLiteral("SELECT id, name, note, data FROM %1 ORDER BY id").arg(table)))
            qWarning("%s", qPrintable(q.lastError().text()));
        while (q.next())
            rows.append({q.value(0), q.value(1), q.value(2), q.value(3)});
        return rows;
    }

    static void compareRows(const QList<Row> &actual, const QList<Row> &expected)
    {
        // Rows compare field by field; nullness is checked apart from the value, since a NULL and
        // an empty value give the same toString.
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            const Row &a = actual.at(i), &e = expected.at(i);
            QCOMPARE(a.id.toInt(), e.id.toInt());
            QCOMPARE(a.name.isNull(), e.name.isNull());
            QCOMPARE(a.name.toString(), e.name.toString());
            QCOMPARE(a.note.isNull(), e.note.isNull());
            QCOMPARE(a.note.toString(), e.note.toString());
            QCOMPARE(a.data.isNull(), e.data.isNull());
            QCOMPARE(a.data.toByteArray(), e.data.toByteArray());
        }
    }

    static std::unique_ptr<SQLConnection> project(Source s)
    {
        // The project holds only DSN and login and is not connected; the copier opens its own
        // databases from them through setSourceConnection and setTargetConnection.
        auto p = std::make_unique<SQLConnection>(new QTConnection, nullptr, "project");
        p->setDSN(swtest::dsn(s));
        p->setUID(swtest::user(s));
        p->setPWD(swtest::password(s));
        return p;
    }

    static QStringList texts(const QSignalSpy &spy, const QString &category)
    {
        // Texts of the messages of one severity, in the order they were sent.
        QStringList out;
        for (const auto &m : spy)
            if (m.at(0).toString() == category)
                out << m.at(1).toString();
        return out;
    }

    static QStringList commits(const QSignalSpy &spy)
    {
        QStringList out;
        // Only the commit reports among the INFO messages.
        for (const QString &t : texts(spy, "INFO"))
            if (t.startsWith("Commiting transaction "))
                out << t;
        return out;
    }

    // A "to" column with a row for each server.
    static void serverTargets()
    {
        // Shared data for tests that vary only the server the rows go into.
        QTest::addColumn<Source>("to");
        QTest::newRow("PostgreSQL") << Source::PostgreSQL;
        QTest::newRow("MariaDB") << Source::MariaDB;
    }

    static QStringList commitTexts(const QList<int> &counts)
    {
        QStringList out;
        for (int n : counts)
            out << QStringLiteral("Commiting transaction %1 records ").arg(n);
        return out;
    }

    // A source counts as available when its DSN is set; cleanup skips the others.
    static bool available(Source s) { return !swtest::dsn(s).isEmpty(); }

// Opens a check connection under its own name and drops it again; the handle is closed and emptied
// before removeDatabase, since Qt warns when a connection still in use is removed.
#define REQUIRE(source)                                                                  \
    do {                                                                                 \
        QSqlDatabase db_;                                                                \
        SWTEST_OPEN(db_, source, helperName(source) + "_check");                         \
        db_.close();                                                                     \
        db_ = QSqlDatabase();                                                            \
        QSqlDatabase::removeDatabase(helperName(source) + "_check");                     \
    } while (0)

private slots:
    void cleanupTestCase()
    {
        // Drops the tables newest first, only on sources that are configured.
        for (auto it = created.crbegin(); it != created.crend(); ++it)
            if (available(it->first)) {
                QSqlDatabase db = helper(it->first);
                QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(it->second));
            }
        // Also drops the schema that namesAreQuoted made, with everything in it.
        if (available(Source::PostgreSQL))
            exec(Source::PostgreSQL, QStringLiteral("DROP SCHEMA IF EXISTS \"%1Mixed\" CASCADE").arg(prefix()));
    }

    // Each case in blocks (of 7 rows, so that blocks and commit points
    // cross) and row by row.
    void copy_data()
    {
        QTest::addColumn<Source>("from");
        QTest::addColumn<Source>("to");
        QTest::addColumn<int>("commitPoint");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("commitCounts");
        QTest::addColumn<int>("blockRows");
        // Every case twice: in blocks of 7, and with 0, row by row.
        for (int blocks : {7, 0}) {
            const char *how = blocks ? "in blocks" : "row by row";
            // Commit point 0 commits the pair once, after all 25 rows.
            QTest::addRow("SQLite to SQLite, commit point 0, %s", how)
                << Source::SQLite << Source::SQLite << 0 << 25 << QList<int>{25} << blocks;
            // Commit point 10 over 25 rows: commits after 10 and 20, then the rest at 25.
            QTest::addRow("SQLite to PostgreSQL, partial last batch, %s", how)
                << Source::SQLite << Source::PostgreSQL << 10 << 25 << QList<int>{10, 20, 25} << blocks;
            QTest::addRow("PostgreSQL to MariaDB, partial last batch, %s", how)
                << Source::PostgreSQL << Source::MariaDB << 10 << 25 << QList<int>{10, 20, 25} << blocks;
            // 25 rows at commit point 5: a commit after every 5 rows, and the final commit of the
            // pair reports 25 a second time.
            QTest::addRow("SQLite to MariaDB, exact multiple, %s", how)
                << Source::SQLite << Source::MariaDB << 5 << 25 << QList<int>{5, 10, 15, 20, 25, 25} << blocks;
            QTest::addRow("MariaDB to PostgreSQL, %s", how)
                << Source::MariaDB << Source::PostgreSQL << 0 << 25 << QList<int>{25} << blocks;
            // Commit point 1 over 3 rows: 1, 2, 3, then the final commit again at 3.
            QTest::addRow("PostgreSQL to SQLite, commit point 1, %s", how)
                << Source::PostgreSQL << Source::SQLite << 1 << 3 << QList<int>{1, 2, 3, 3} << blocks;
            // No rows: the pair still ends with one commit of 0 records.
            QTest::addRow("empty table, %s", how) << Source::PostgreSQL << Source::SQLite << 10 << 0 << QList<int>{0}
                                                  << blocks;
        }
    }
    void copy()
    {
        QFETCH(Source, from);
        QFETCH(Source, to);
        QFETCH(int, commitPoint);
        QFETCH(int, rows);
        QFETCH(QList<int>, commitCounts);
        QFETCH(int, blockRows);
        REQUIRE(from);
        REQUIRE(to);
        const QString src = prefix() + "src", dst = prefix() + "dst";
        QVERIFY(createTable(from, src));
        QVERIFY(createTable(to, dst));
        const QList<Row> data = sampleRows(rows);
        // A MariaDB source is filled by a first copy from PostgreSQL into a MariaDB table of the
        // same name.
        if (from == Source::MariaDB) {
            // Bound texts are not exact there: the rows come from PostgreSQL.
            QVERIFY(createTable(Source::PostgreSQL, src));
            QVERIFY(fill(Source::PostgreSQL, src, data));
            // Both lists name src: PostgreSQL's src is the source, MariaDB's src the target.
            QZImportData fixture({src}, {src});
            auto pg = project(Source::PostgreSQL), my = project(Source::MariaDB);
            QVERIFY(fixture.setSourceConnection(pg.get()) && fixture.setTargetConnection(my.get()));
            // The fixture goes row by row, so it does not rest on the block path that this data
            // row tests.
            fixture.setBlockRows(0);
            QVERIFY(fixture.doImport());
        } else {
            QVERIFY(fill(from, src, data));
        }
        auto source = project(from), target = project(to);
        {
            QZImportData copier({src}, {dst});
            QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
            QVERIFY(copier.setSourceConnection(source.get()));
            QVERIFY(copier.setTargetConnection(target.get()));
            copier.setCommitPoint(commitPoint);
            copier.setBlockRows(blockRows);
            const bool copied = copier.doImport();
            QVERIFY2(copied, qPrintable(texts(messages, "ERROR").join('\n')));
            // The single pair goes in blocks whenever blockRows is above 0, whichever two servers
            // take part.
            QCOMPARE(copier.blockPairs(), blockRows > 0 ? 1 : 0);
            // Of those, only a PostgreSQL target takes the rows by COPY.
            QCOMPARE(copier.loaderPairs(), blockRows > 0 && to == Source::PostgreSQL ? 1 : 0);
            // No warnings on any path or pair of servers.
            QCOMPARE(texts(messages, "WARNING"), QStringList());
            QCOMPARE(commits(messages), commitTexts(commitCounts));
            // The run ends with the message naming the target after a dot.
            QCOMPARE(messages.last().at(1).toString(), "." + dst);
        }
        // Destroying the copier removed both connection names it had registered.
        QVERIFY(!QSqlDatabase::contains("Source"));
        QVERIFY(!QSqlDatabase::contains("Target"));
        // Compared with the sample itself: NULLs, the 20003-character note and the binary values
        // with their NUL byte.
        compareRows(read(to, dst), data);
    }

    // A failing batch is rolled back, the rows before it stay, the pair
    // fails and the run goes on with the next pair. The error names the
    // rows of the failed statement, the duplicate (row 15) among them.
    void uniqueKeyFailure_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<int>("blockRows");
        QTest::addColumn<int>("commitPoint");
        QTest::addColumn<int>("lowest"); // the rows the error may name
        QTest::addColumn<int>("highest");
        QTest::addColumn<QList<int>>("commitCounts");
        for (int blocks : {1000, 0}) {
            const char *how = blocks ? "in blocks" : "row by row";
            // Commit point 10: rows 1 to 10 are committed, the batch of rows 11 to 20 holds the
            // duplicate 15 and fails, and the good pair then commits 10, 20 and 25.
            QTest::addRow("PostgreSQL, %s", how) << Source::PostgreSQL << blocks << 10 << 11 << 20 << QList<int>{10, 10, 20, 25};
            QTest::addRow("MariaDB, %s", how) << Source::MariaDB << blocks << 10 << 11 << 20 << QList<int>{10, 10, 20, 25};
        }
        // Mid-block, no commit point: the block of rows 15 to 21 fails.
        QTest::addRow("PostgreSQL, blocks of 7") << Source::PostgreSQL << 7 << 0 << 15 << 21 << QList<int>{25};
        // Without a commit point the failed pair commits nothing, so only the good pair's single
        // commit of 25 is reported.
        QTest::addRow("MariaDB, blocks of 7") << Source::MariaDB << 7 << 0 << 15 << 21 << QList<int>{25};
    }
    void uniqueKeyFailure()
    {
        QFETCH(Source, to);
        QFETCH(int, blockRows);
        QFETCH(int, commitPoint);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(QList<int>, commitCounts);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        // Two targets on the same server: bad gets row 15 in advance, good starts empty.
        const QString src = prefix() + "usrc", bad = prefix() + "ubad", good = prefix() + "ugood";
        QVERIFY(createTable(Source::SQLite, src));
        QVERIFY(createTable(to, bad));
        QVERIFY(createTable(to, good));
        const QList<Row> data = sampleRows(25);
        QVERIFY(fill(Source::SQLite, src, data));
        // Id 15 is taken before the copy, so the copied row 15 breaks the primary key.
        QVERIFY(exec(to, QStringLiteral("INSERT INTO %1 (id, name) VALUES (15, 'there before')").arg(bad)));

        auto source = project(Source::SQLite), target = project(to);
        // The same source table twice, so the failed pair is followed by one that must succeed.
        QZImportData copier({src, src}, {bad, good});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setCommitPoint(commitPoint);
        copier.setBlockRows(blockRows);
        QVERIFY(!copier.doImport());
        // With blocks both pairs count as block pairs, the failed one included.
        QCOMPARE(copier.blockPairs(), blockRows > 0 ? 2 : 0);

        const QStringList errors = texts(messages, "ERROR");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("Unable to execute source statement for ." + bad + ", error: "),
                 qPrintable(errors.first()));
        // The error ends in " (row N)" or " (rows N to M)"; group 2 is empty for a single row.
        const QRegularExpressionMatch rows = QRegularExpression(" \\(rows? (\\d+)(?: to (\\d+))?\\)$").match(errors.first());
        QVERIFY2(rows.hasMatch(), qPrintable(errors.first()));
        const int first = rows.captured(1).toInt();
        // A single row counts as both first and last, e.g. " (row 15)" gives 15 to 15.
        const int last = rows.captured(2).isEmpty() ? first : rows.captured(2).toInt();
        // The named rows hold 15 and lie inside the failing batch or block, between lowest and
        // highest.
        QVERIFY2(lowest <= first && first <= 15 && 15 <= last && last <= highest, qPrintable(errors.first()));
        QCOMPARE(commits(messages), commitTexts(commitCounts));
        // Each pair's target appears once as an INFO line starting with a dot, in pair order.
        QCOMPARE(texts(messages, "INFO").filter(QRegularExpression("^\\.")), QStringList({"." + bad, "." + good}));

        const QList<Row> kept = read(to, bad);
        // Rows kept before the failed batch: with lowest 11 and commit point 10, (11 - 1) / 10 *
        // 10 = 10; without a commit point, 0.
        const int committed = commitPoint > 0 ? (lowest - 1) / commitPoint * commitPoint : 0;
        // The committed rows plus the row 15 put in beforehand.
        QCOMPARE(kept.size(), committed + 1);
        QCOMPARE(kept.last().id.toInt(), 15); // the row that was there before
        // Its note is NULL as inserted, so the copy did not overwrite it.
        QCOMPARE(kept.last().note.isNull(), true);
        compareRows(kept.mid(0, committed), data.mid(0, committed));
        // The second pair holds every sample row.
        compareRows(read(to, good), data);
    }

    // A commit the server refuses is an error: the batch is rolled back and
    // no commit is reported for it.
    void failedCommit()
    {
        REQUIRE(Source::SQLite);
        REQUIRE(Source::PostgreSQL);
        const QString src = prefix() + "csrc", dst = prefix() + "cdst";
        QVERIFY(createTable(Source::SQLite, src));
        // The unique key is checked only at commit, so the inserts of the duplicate succeed and
        // the commit itself fails.
        QVERIFY(createTable(Source::PostgreSQL, dst,
                            QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(200), note TEXT, data BYTEA, "
                                           "CONSTRAINT %1_u UNIQUE (id) DEFERRABLE INITIALLY DEFERRED)")
                                .arg(dst)));
        const QList<Row> data = sampleRows(25);
        QVERIFY(fill(Source::SQLite, src, data));
        // Id 15 is there before the copy.
        QVERIFY(exec(Source::PostgreSQL, QStringLiteral("INSERT INTO %1 (id) VALUES (15)").arg(dst)));

        auto source = project(Source::SQLite), target = project(Source::PostgreSQL);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        // Rows 1 to 10 commit; the batch of rows 11 to 20 meets the duplicate when it is
        // committed.
        copier.setCommitPoint(10);
        QVERIFY(!copier.doImport());
        const QStringList errors = texts(messages, "ERROR");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("Unable to commit transaction for ." + dst + ", error: "),
                 qPrintable(errors.first()));
        // Only the commit that succeeded is reported.
        QCOMPARE(commits(messages), commitTexts({10}));
        // The 10 committed rows and the row 15 from before: 11.
        QCOMPARE(read(Source::PostgreSQL, dst).size(), 11);
    }

    void mismatchedLists()
    {
        // Two sources against three targets; though no connections are set, the mismatch is the
        // only message.
        QZImportData copier({"a", "b"}, {"a", "b", "c"});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(!copier.doImport());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("ERROR"));
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Tables selected for source and target doesn't match"));
    }

    void emptyListsWithOpenConnections()
    {
        REQUIRE(Source::SQLite);
        auto source = project(Source::SQLite), target = project(Source::SQLite);
        // Empty lists with both connections open succeed and send no message at all.
        QZImportData copier({}, {});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        QVERIFY(copier.doImport());
        QCOMPARE(messages.count(), 0);
        // Without connections doImport fails even with nothing to copy.
        QZImportData unset({}, {});
        QVERIFY(!unset.doImport()); // no connections: nothing to copy with
    }

    // Names are identifiers of the driver at hand: blanks, mixed case,
    // quote characters and "%2" neither break nor change the statements.
    void namesAreQuoted()
    {
        REQUIRE(Source::SQLite);
        REQUIRE(Source::PostgreSQL);
        const QString schema = prefix() + "Mixed";
        const QString src = prefix() + "order items";
        const QString victim = prefix() + "victim";
        // A schema left from an earlier run is dropped first; a failure here is ignored.
        exec(Source::PostgreSQL, QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(schema));
        QVERIFY(exec(Source::PostgreSQL, QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema)));
        // The target table has mixed case and a blank in its name and "%2" inside a column name,
        // so a name spliced through QString::arg would change.
        QVERIFY(exec(Source::PostgreSQL, QStringLiteral("CREATE TABLE \"%1\".\"Order Items\" (\"Item Id\" INTEGER, "
                                                        "\"Name%2x\" VARCHAR(20))")
                                             .arg(schema)));
        // The table that the injected name would drop.
        QVERIFY(createTable(Source::PostgreSQL, victim, QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(victim)));
        // The quoted name is recorded with its quotes, so cleanup's DROP TABLE reaches it.
        QVERIFY(createTable(Source::SQLite, "\"" + src + "\"",
                            QStringLiteral("CREATE TABLE \"%1\" (\"Item Id\" INTEGER, \"Name%2x\" VARCHAR(20))").arg(src)));
        QVERIFY(exec(Source::SQLite, QStringLiteral("INSERT INTO \"%1\" VALUES (1, 'a'), (2, 'b'), (3, NULL)").arg(src)));

        auto source = project(Source::SQLite), target = project(Source::PostgreSQL);
        // A target name that closes its quote and appends a second statement.
        const QString injected = "x\"; DROP TABLE \"" + victim;
        // Three pairs: the SQLite table into the mixed-case schema table, the same table into the
        // injected name, and a source table that does not exist.
        QZImportData copier({src, src, "missing%2x"}, {schema + ".Order Items", injected, "t"});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        // Two of the three pairs fail, so the run fails.
        QVERIFY(!copier.doImport());

        QSqlDatabase pg = helper(Source::PostgreSQL);
        QSqlQuery q(pg);
        QVERIFY(q.exec(QStringLiteral("SELECT \"Item Id\", \"Name%2x\" FROM \"%1\".\"Order Items\" ORDER BY 1").arg(schema)));
        QList<QVariantList> rows;
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1)});
        // All three rows reached the mixed-case table with their values, the NULL kept.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("b"));
        QVERIFY(rows.at(2).at(1).isNull());
        // The victim table still answers a query.
        QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(victim)), "the injected name dropped a table");

        const QStringList errors = texts(messages, "ERROR");
        // One error per failed pair, in pair order, each naming its table as given.
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.at(0).contains("." + injected + ", error: "), qPrintable(errors.at(0)));
        QVERIFY2(errors.at(1).contains(".missing%2x, error: "), qPrintable(errors.at(1)));
        // The successful pair's target is reported by its schema-qualified name.
        QVERIFY(texts(messages, "INFO").contains(schema + ".Order Items"));
    }

    void failedOpen_data()
    {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("asTarget");
        // A wrong password for a MariaDB target.
        QTest::newRow("wrong password") << Source::MariaDB << "" << "Secret-42x" << true;
        // A connection string to a SQLite file in a temporary directory, as source.
        QTest::newRow("connection string") << Source::SQLite << "DRIVER=SQLite3;Database=%1" << "Secret-42x" << false;
        // A file DSN path next to that file, as target.
        QTest::newRow("file DSN") << Source::SQLite << "%1.dsn" << "" << true;
    }
    void failedOpen()
    {
        QFETCH(Source, source);
        QFETCH(QString, dsn);
        QFETCH(QString, password);
        QFETCH(bool, asTarget);
        REQUIRE(source);
        QTemporaryDir dir;
        const QString file = dir.filePath("never.db");
        auto p = project(source);
        // %1 becomes the path of a file that does not exist.
        if (!dsn.isEmpty())
            p->setDSN(dsn.arg(file));
        p->setPWD(password);
        QZImportData copier({}, {});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        // The set call must fail and send exactly one error.
        QVERIFY(!(asTarget ? copier.setTargetConnection(p.get()) : copier.setSourceConnection(p.get())));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("ERROR"));
        const QString text = messages.first().at(1).toString();
        QVERIFY2(text.startsWith(asTarget ? "Failed to open target database: " : "Failed to open source database: "),
                 qPrintable(text));
        // The password given never appears in the message.
        QVERIFY(password.isEmpty() || !text.contains(password));
        // The failed open must not have created the SQLite file.
        QVERIFY(!QFile::exists(file));
        // nullptr picks the overload that returns false without a message, so the count stays 1.
        QVERIFY(!copier.setSourceConnection(nullptr));
        QCOMPARE(messages.count(), 1);
    }

    // Decimals, times and timestamps arrive exactly, or the pair fails.
    void exactValues_data()
    {
        QTest::addColumn<Source>("from");
        QTest::addColumn<Source>("to");
        QTest::addColumn<QString>("targetColumns"); // replaces the target's column list when set
        QTest::addColumn<QString>("lossyColumn");   // empty: the copy is exact
        QTest::addColumn<int>("blockRows");
        // Each case in blocks and row by row; the first six rows copy between the default layouts
        // of columnsOf and must be exact.
        for (int blocks : {1000, 0}) {
            const char *how = blocks ? "in blocks" : "row by row";
            QTest::addRow("PostgreSQL to MariaDB, %s", how) << Source::PostgreSQL << Source::MariaDB << QString() << QString() << blocks;
            QTest::addRow("MariaDB to PostgreSQL, %s", how) << Source::MariaDB << Source::PostgreSQL << QString() << QString() << blocks;
            QTest::addRow("PostgreSQL to PostgreSQL, %s", how) << Source::PostgreSQL << Source::PostgreSQL << QString() << QString() << blocks;
            QTest::addRow("PostgreSQL to SQLite, %s", how) << Source::PostgreSQL << Source::SQLite << QString() << QString() << blocks;
            QTest::addRow("SQLite to PostgreSQL, %s", how) << Source::SQLite << Source::PostgreSQL << QString() << QString() << blocks;
            QTest::addRow("SQLite to MariaDB, %s", how) << Source::SQLite << Source::MariaDB << QString() << QString() << blocks;
            // A SQLite column of NUMERIC affinity cannot keep n38's 30 significant digits.
            QTest::addRow("SQLite numeric affinity, %s", how)
                << Source::PostgreSQL << Source::SQLite
                << "id INTEGER, n38 NUMERIC(38,10), n30 VARCHAR(64), ts TIMESTAMP, t6 TIME, d DATE, big INTEGER, tz VARCHAR(40)"
                << "n38" << blocks;
            // The 30 digits of n30 exceed a 64-bit INTEGER.
            QTest::addRow("SQLite integer beyond 64 bits, %s", how)
                << Source::MariaDB << Source::SQLite
                << "id INTEGER, n38 VARCHAR(64), n30 INTEGER, ts TIMESTAMP, t6 TIME, d DATE, big INTEGER, tz VARCHAR(40)"
                << "n30" << blocks;
            // NUMERIC(38,2) would drop eight of n38's ten decimals.
            QTest::addRow("smaller scale, %s", how) << Source::PostgreSQL << Source::PostgreSQL
                                           << "id INTEGER, n38 NUMERIC(38,2), n30 NUMERIC(30,0), ts TIMESTAMP(6), "
                                              "t6 TIME(6), d DATE, big BIGINT, tz TIMESTAMPTZ(6)"
                                           << "n38" << blocks;
            // DATETIME without a fraction would drop the microseconds of ts.
            QTest::addRow("whole seconds, %s", how) << Source::PostgreSQL << Source::MariaDB
                                           << "id INTEGER, n38 DECIMAL(38,10), n30 DECIMAL(30,0), ts DATETIME, "
                                              "t6 TIME(6), d DATE, big BIGINT, tz VARCHAR(40)"
                                           << "ts" << blocks;
            // TIMESTAMP without a zone would drop tz's offset.
            QTest::addRow("zone dropped, %s", how) << Source::PostgreSQL << Source::PostgreSQL
                                          << "id INTEGER, n38 NUMERIC(38,10), n30 NUMERIC(30,0), ts TIMESTAMP(6), "
                                             "t6 TIME(6), d DATE, big BIGINT, tz TIMESTAMP(6)"
                                          << "tz" << blocks;
        }
    }
    void exactValues()
    {
        QFETCH(Source, from);
        QFETCH(Source, to);
        QFETCH(QString, targetColumns);
        QFETCH(QString, lossyColumn);
        QFETCH(int, blockRows);
        REQUIRE(from);
        REQUIRE(to);
        // The column set per server; MariaDB and SQLite keep tz as text.
        auto columnsOf = [](Source s) {
            switch (s) {
            case Source::PostgreSQL:
                return QStringLiteral("id INTEGER, n38 NUMERIC(38,10), n30 NUMERIC(30,0), ts TIMESTAMP(6), t6 TIME(6), "
                                      "d DATE, big BIGINT, tz TIMESTAMPTZ(6)");
            case Source::MariaDB:
                return QStringLiteral("id INTEGER, n38 DECIMAL(38,10), n30 DECIMAL(30,0), ts DATETIME(6), t6 TIME(6), "
                                      "d DATE, big BIGINT, tz VARCHAR(40)");
            case Source::SQLite:
                break;
            }
            // Decimals as text: a number column would store a double.
            return QStringLiteral("id INTEGER, n38 VARCHAR(64), n30 VARCHAR(64), ts TIMESTAMP, t6 TIME, d DATE, "
                                  "big INTEGER, tz VARCHAR(40)");
        };
        const QString src = prefix() + "xsrc", dst = prefix() + "xdst";
        QVERIFY(createTable(from, src, QStringLiteral("CREATE TABLE %1 (%2)").arg(src, columnsOf(from))));
        QVERIFY(createTable(to, dst, QStringLiteral("CREATE TABLE %1 (%2)")
                                         .arg(dst, targetColumns.isEmpty() ? columnsOf(to) : targetColumns)));
        // A PostgreSQL source stores tz in TIMESTAMPTZ from a +00 text; the others store the text
        // with +02:00 as it is.
        const QString zone = from == Source::PostgreSQL ? QStringLiteral("2024-03-04 05:06:07.123456+00")
                                                        : QStringLiteral("2024-03-04 05:06:07.123456+02:00");
        // Row 1: 30 significant digits in both decimals, dates before 1900, microseconds and the
        // largest BIGINT.
        QVERIFY(exec(from, QStringLiteral("INSERT INTO %1 VALUES (1, '12345678901234567890.0123456789', "
                                          "'123456789012345678901234567890', '1850-06-01 12:34:56.123456', "
                                          "'12:34:56.654321', '1850-06-01', 9223372036854775807, '%2')")
                               .arg(src, zone)));
        // Row 2: the smallest ten-decimal value, a year-101 date, a single microsecond, the most
        // negative BIGINT but one, and tz NULL.
        QVERIFY(exec(from, QStringLiteral("INSERT INTO %1 VALUES (2, '-0.0000000001', '-1', '2024-12-31 23:59:59.999999', "
                                          "'00:00:00.000001', '0101-01-01', -9223372036854775807, NULL)")
                               .arg(src)));

        auto source = project(from), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setBlockRows(blockRows);
        const bool copied = copier.doImport();
        QCOMPARE(copier.blockPairs(), blockRows > 0 ? 1 : 0);
        QCOMPARE(copier.loaderPairs(), blockRows > 0 && to == Source::PostgreSQL ? 1 : 0);
        const QStringList errors = texts(messages, "ERROR");
        // A lossy case fails with one error naming the column and the target, and the pair leaves
        // no rows.
        if (!lossyColumn.isEmpty()) {
            QVERIFY(!copied);
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.first().contains(QStringLiteral(" of column %1 into .%2 exactly: ").arg(lossyColumn, dst)),
                     qPrintable(errors.first()));
            QSqlDatabase db = helper(to);
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(dst)) && q.next());
            QCOMPARE(q.value(0).toInt(), 0); // the pair was rolled back
            return;
        }
        QVERIFY2(copied, qPrintable(errors.join('\n')));
        QCOMPARE(errors, QStringList());

        // Every value compared as the text that each database shows.
        auto asText = [this](Source s, const QString &table) {
            // Each server's own text type for the casts.
            const QString cast = s == Source::MariaDB ? QStringLiteral("CHAR")
                                 : s == Source::SQLite ? QStringLiteral("TEXT")
                                                       : QStringLiteral("VARCHAR");
            QStringList columns;
            for (const char *c : {"n38", "n30", "ts", "t6", "d", "big", "tz"})
                columns << QStringLiteral("CAST(%1 AS %2)").arg(QLatin1String(c), cast);
            QSqlDatabase db = helper(s);
            QSqlQuery q(db);
            QList<QStringList> rows;
            if (!q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(", "), table)))
                qWarning("%s", qPrintable(q.lastError().text()));
            while (q.next()) {
                QStringList row;
                // NULL is spelled out so it compares with the expected "NULL".
                for (int c = 0; c < 7; ++c)
                    row << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
                rows << row;
            }
            return rows;
        };
        const QList<QStringList> expected{
            {"12345678901234567890.0123456789", "123456789012345678901234567890", "1850-06-01 12:34:56.123456",
             "12:34:56.654321", "1850-06-01", "9223372036854775807", zone},
            {"-0.0000000001", "-1", "2024-12-31 23:59:59.999999", "00:00:00.000001", "0101-01-01",
             "-9223372036854775807", "NULL"}};
        const QList<QStringList> actual = asText(to, dst);
        QCOMPARE(actual.size(), 2);
        // The zone column as PostgreSQL shows it in its session's zone.
        QString zoneShown = zone;
        // When PostgreSQL holds tz on either side, the value passes through TIMESTAMPTZ, so the
        // expected text is asked of the same server for the same zone.
        if (to == Source::PostgreSQL || from == Source::PostgreSQL) {
            QSqlDatabase pg = helper(Source::PostgreSQL);
            QSqlQuery q(pg);
            QVERIFY(q.exec(QStringLiteral("SELECT CAST(CAST('%1' AS TIMESTAMPTZ(6)) AS VARCHAR)").arg(zone)) && q.next());
            zoneShown = q.value(0).toString();
        }
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 7; ++c) {
                QString want = expected[r][c], got = actual[r][c];
                // Only the zone of the first row is replaced; the second is NULL.
                if (c == 6 && r == 0)
                    want = zoneShown;
                QVERIFY2(got == want, qPrintable(QStringLiteral("row %1 column %2: %3, expected %4")
                                                     .arg(r).arg(c).arg(got, want)));
            }
    }

    // SQLite's doubles arrive as the very same doubles: its ODBC driver
    // alone gives 15 digits, its 17-digit formatting is wrong near the
    // largest values.
    void exactDoubles_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("blockRows");
        for (int blocks : {1000, 0}) {
            const char *how = blocks ? "in blocks" : "row by row";
            QTest::addRow("PostgreSQL, %s", how) << Source::PostgreSQL << "DOUBLE PRECISION" << blocks;
            QTest::addRow("MariaDB, %s", how) << Source::MariaDB << "DOUBLE" << blocks;
            QTest::addRow("SQLite, %s", how) << Source::SQLite << "REAL" << blocks;
            QTest::addRow("PostgreSQL single precision, %s", how)
                << Source::PostgreSQL << "REAL" << blocks; // fails: 6 digits
        }
    }
    void exactDoubles()
    {
        QFETCH(Source, to);
        QFETCH(QString, type);
        QFETCH(int, blockRows);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        // A third, 0.1 + 0.2, the largest and smallest normal doubles, the smallest subnormal, a
        // negative subnormal, 1e23, a 17-digit value, zero and one: values at the ends of the
        // range and with long digit strings.
        const QList<double> values{1.0 / 3, 0.1 + 0.2, -2.0 / 3, DBL_MAX, -DBL_MAX, 1e308, DBL_MIN,
                                   std::numeric_limits<double>::denorm_min(), -2.5e-310, 7.701454943274179e-295,
                                   1e23, 123456789.12345679, 1e-300, 0.0, 1.0};
        const QString src = prefix() + "dsrc", dst = prefix() + "ddst";
        // SQLite gets REAL and DOUBLE columns; the target gets both of the data row's type.
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, r REAL, d DOUBLE)").arg(src)));
        QVERIFY(createTable(to, dst, QStringLiteral("CREATE TABLE %1 (id INTEGER, r %2, d %2)").arg(dst, type)));
        // The second column keeps a NULL among the doubles.
        {
            QSqlDatabase db = helper(Source::SQLite);
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(src)));
            for (qsizetype i = 0; i < values.size(); ++i) {
                q.bindValue(0, int(i));
                q.bindValue(1, values.at(i));
                // Id 0 keeps d NULL, a typed NULL of double.
                q.bindValue(2, i == 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(values.at(i)));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
            // The fixture holds the very doubles (compared by SQLite itself).
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE r = 1.0 / 3 AND id = 0").arg(src)) && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
        }

        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setBlockRows(blockRows);
        const bool copied = copier.doImport();
        QCOMPARE(copier.blockPairs(), blockRows > 0 ? 1 : 0);
        QCOMPARE(copier.loaderPairs(), blockRows > 0 && to == Source::PostgreSQL ? 1 : 0);
        const QStringList errors = texts(messages, "ERROR");
        // PostgreSQL REAL keeps 6 significant digits, so the first value, 1/3, is refused and the
        // pair fails there.
        if (to == Source::PostgreSQL && type == "REAL") {
            QVERIFY(!copied);
            QCOMPARE(errors, QStringList{QStringLiteral("Unable to copy the value 0.3333333333333333 of column r into "
                                                        ".%1 exactly: the column keeps 6 significant digits")
                                             .arg(dst)});
            return;
        }
        QVERIFY2(copied, qPrintable(errors.join('\n')));

        // Each value compared by the target with the double that its
        // shortest text names; SQLite's parsing of it is not exact, so
        // there its 21-digit texts are parsed here.
        QSqlDatabase db = helper(to);
        QSqlQuery q(db);
        if (to == Source::SQLite) {
            // Per row: r as text with 21 significant digits, whether d is NULL, and d as text the
            // same way.
            QVERIFY(q.exec(QStringLiteral("SELECT printf('%!.20e', r), d IS NULL, printf('%!.20e', d) FROM %1 ORDER BY id")
                               .arg(dst)));
            // QCOMPARE would allow a few units in the last place.
            auto same = [](const QVariant &text, double want) {
                // Parsed in the C locale and compared bit for bit with ==.
                return QLocale::c().toDouble(text.toString()) == want;
            };
            for (qsizetype i = 0; i < values.size(); ++i) {
                QVERIFY(q.next());
                QVERIFY2(same(q.value(0), values.at(i)), qPrintable(q.value(0).toString()));
                // Only id 0 has d NULL; the others must match their value.
                QCOMPARE(q.value(1).toInt(), i == 0 ? 1 : 0);
                QVERIFY2(i == 0 || same(q.value(2), values.at(i)), qPrintable(q.value(2).toString()));
            }
            QVERIFY(!q.next());
            return;
        }
        for (qsizetype i = 0; i < values.size(); ++i) {
            // 17 significant digits name any double exactly, so the server compares with the very
            // value sent.
            const QString literal = QString::number(values.at(i), 'g', 17);
            // For id 0 the check is that d is NULL.
            const QString d = i == 0 ? QStringLiteral("d IS NULL") : QStringLiteral("d = %1").arg(literal);
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = %2 AND r = %3 AND %4")
                               .arg(dst).arg(i).arg(literal, d)));
            QVERIFY(q.next());
            // Each id must have exactly one row with both doubles equal.
            QVERIFY2(q.value(0).toInt() == 1, qPrintable(QStringLiteral("value %1 did not arrive").arg(literal)));
        }
    }

    // A text among SQLite's doubles fails the pair into a double column on
    // both paths, with nothing written.
    void textAmongDoubles_data()
    {
        QTest::addColumn<int>("blockRows");
        QTest::newRow("in blocks") << 1000;
        QTest::newRow("row by row") << 0;
    }
    void textAmongDoubles()
    {
        QFETCH(int, blockRows);
        REQUIRE(Source::SQLite);
        REQUIRE(Source::MariaDB);
        const QString src = prefix() + "tsrc", dst = prefix() + "tdst";
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, r REAL)").arg(src)));
        QVERIFY(createTable(Source::MariaDB, dst, QStringLiteral("CREATE TABLE %1 (id INTEGER, r DOUBLE)").arg(dst)));
        // SQLite keeps 'n/a' as text in the REAL column, between two doubles.
        QVERIFY(exec(Source::SQLite, QStringLiteral("INSERT INTO %1 VALUES (1, 0.5), (2, 'n/a'), (3, 2.5)").arg(src)));
        auto source = project(Source::SQLite), target = project(Source::MariaDB);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setBlockRows(blockRows);
        QVERIFY(!copier.doImport());
        const QStringList errors = texts(messages, "ERROR");
        QCOMPARE(errors.size(), 1);
        // The exact message is checked only in blocks; row by row, just the single error is
        // required.
        if (blockRows > 0)
            QCOMPARE(errors.first(), QStringLiteral("Unable to copy the value n/a of column r into .%1 exactly: the "
                                                    "value is no number")
                                         .arg(dst));
        QSqlDatabase db = helper(Source::MariaDB);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(dst)) && q.next());
        // Row 1 was rolled back with the rest.
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // A double written with an exponent is checked as well: 1e-07 does not
    // fit numeric(12,2) (the server would round it to 0.00).
    void exponentIntoDecimal_data()
    {
        QTest::addColumn<int>("blockRows");
        QTest::newRow("in blocks") << 1000;
        QTest::newRow("row by row") << 0;
    }
    void exponentIntoDecimal()
    {
        QFETCH(int, blockRows);
        REQUIRE(Source::SQLite);
        REQUIRE(Source::PostgreSQL);
        const QString src = prefix() + "esrc", dst = prefix() + "edst";
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, r REAL)").arg(src)));
        QVERIFY(createTable(Source::PostgreSQL, dst, QStringLiteral("CREATE TABLE %1 (id INTEGER, r NUMERIC(12,2))").arg(dst)));
        // 0.5 fits numeric(12,2); 1e-7 does not.
        QVERIFY(exec(Source::SQLite, QStringLiteral("INSERT INTO %1 VALUES (1, 0.5), (2, 1e-7)").arg(src)));
        auto source = project(Source::SQLite), target = project(Source::PostgreSQL);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setBlockRows(blockRows);
        QVERIFY(!copier.doImport());
        // The value is named as 1e-07 in the message, the only error.
        QCOMPARE(texts(messages, "ERROR"),
                 QStringList{QStringLiteral("Unable to copy the value 1e-07 of column r into .%1 exactly: the column is "
                                            "numeric(12,2)")
                                 .arg(dst)});
    }

    // A value refused in a later block, while the rows before it are still
    // being written: the commits before it stand, the rest is rolled back,
    // and the refusal is the only error.
    void refusalAfterWrites_data() { serverTargets(); }
    void refusalAfterWrites()
    {
        QFETCH(Source, to);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        const QString src = prefix() + "lsrc", dst = prefix() + "ldst";
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, r REAL)").arg(src)));
        QVERIFY(createTable(to, dst, QStringLiteral("CREATE TABLE %1 (id INTEGER, r NUMERIC(12,2))").arg(dst)));
        QStringList rows;
        // 30 rows of i.25, which numeric(12,2) holds, except row 26, 1e-7.
        for (int i = 1; i <= 30; ++i)
            rows << QStringLiteral("(%1, %2)").arg(i).arg(i == 26 ? QStringLiteral("1e-7") : QStringLiteral("%1.25").arg(i));
        QVERIFY(exec(Source::SQLite, QStringLiteral("INSERT INTO %1 VALUES %2").arg(src, rows.join(", "))));
        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        // Blocks of 7 with commit point 10: blocks 1-7, 8-14, 15-21, 22-28; the commits after 10
        // and 20 rows stand, row 26 in the fourth block is refused and rows 21 to 25 are rolled
        // back.
        copier.setCommitPoint(10);
        copier.setBlockRows(7);
        QVERIFY(!copier.doImport());
        QCOMPARE(copier.blockPairs(), 1);
        QCOMPARE(texts(messages, "ERROR"),
                 QStringList{QStringLiteral("Unable to copy the value 1e-07 of column r into .%1 exactly: the column is "
                                            "numeric(12,2)")
                                 .arg(dst)});
        QCOMPARE(commits(messages), commitTexts({10, 20}));
        QSqlDatabase db = helper(to);
        QSqlQuery q(db);
        // Rows 1 to 20 remain, no more.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*), MAX(id) FROM %1").arg(dst)) && q.next());
        QCOMPARE(q.value(0).toInt(), 20);
        QCOMPARE(q.value(1).toInt(), 20);
    }

    // Texts that the block paths carry inside one bound text per column
    // (array literals on PostgreSQL) arrive as they are: quotes,
    // backslashes, braces, commas, the word NULL, blanks, control and
    // non-ASCII characters; a PostgreSQL array column takes its text form.
    void awkwardTexts_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<int>("blockRows");
        for (int blocks : {1000, 3, 0}) {
            QTest::addRow("PostgreSQL, blocks of %d", blocks) << Source::PostgreSQL << blocks;
            QTest::addRow("MariaDB, blocks of %d", blocks) << Source::MariaDB << blocks;
        }
    }
    void awkwardTexts()
    {
        QFETCH(Source, to);
        QFETCH(int, blockRows);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        // Twelve texts: characters that array literals, quoting or escaping treat specially, an
        // empty text that is not NULL, and last a null QString for NULL.
        const QStringList values{QStringLiteral("a\"b"), QStringLiteral("back\\slash\\"), QStringLiteral("{x,y}"),
                                 QStringLiteral("NULL"), QString(""), QStringLiteral(" lead and trail "),
                                 QStringLiteral("comma, here"), QStringLiteral("it's"), QStringLiteral("\\\"{}\""),
                                 QStringLiteral("tab\tline\nend"),
                                 QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac \xf0\x9d\x84\x9e"), QString()};
        // Four array texts, taken in turn; the fourth is NULL.
        const QStringList arrays{"{1,2}", "{}", "{3,NULL}", QString()};
        const QString src = prefix() + "wsrc", dst = prefix() + "wdst";
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, t TEXT, a TEXT)").arg(src)));
        QVERIFY(createTable(to, dst, to == Source::PostgreSQL
                                         ? QStringLiteral("CREATE TABLE %1 (id INTEGER, t TEXT, a INTEGER[])").arg(dst)
                                         : QStringLiteral("CREATE TABLE %1 (id INTEGER, t VARCHAR(200) CHARACTER SET "
                                                          "utf8mb4, a VARCHAR(20))")
                                               .arg(dst)));
        {
            QSqlDatabase db = helper(Source::SQLite);
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(src)));
            for (qsizetype i = 0; i < values.size(); ++i) {
                // Row i takes arrays[i % 4], so ids 3, 7 and 11 hold NULL there.
                const QString a = arrays.at(i % arrays.size());
                q.bindValue(0, int(i));
                q.bindValue(1, values.at(i).isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(values.at(i)));
                q.bindValue(2, a.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(a));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        // Commit point 5 over 12 rows reports 5, 10 and 12; blocks of 3 cross it.
        copier.setCommitPoint(5);
        copier.setBlockRows(blockRows);
        QVERIFY2(copier.doImport(), qPrintable(texts(messages, "ERROR").join('\n')));
        QCOMPARE(copier.blockPairs(), blockRows > 0 ? 1 : 0);
        QCOMPARE(copier.loaderPairs(), blockRows > 0 && to == Source::PostgreSQL ? 1 : 0);
        QCOMPARE(commits(messages), commitTexts({5, 10, 12}));

        QSqlDatabase db = helper(to);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The array column is read back as text, so it compares with the literal it was given.
        QVERIFY(q.exec(QStringLiteral("SELECT id, t, CAST(a AS %1) FROM %2 ORDER BY id")
                           .arg(to == Source::PostgreSQL ? "VARCHAR" : "CHAR", dst)));
        for (qsizetype i = 0; i < values.size(); ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), int(i));
            // Nullness is checked apart from the text, which keeps the empty text apart from NULL.
            QCOMPARE(q.value(1).isNull(), values.at(i).isNull());
            QCOMPARE(q.value(1).toString(), values.at(i));
            const QString a = arrays.at(i % arrays.size());
            QCOMPARE(q.value(2).isNull(), a.isNull());
            QCOMPARE(q.value(2).toString(), a);
        }
        QVERIFY(!q.next());
    }

    // A SQLite text whose bytes are no UTF-8 is refused with its row and
    // column named, in blocks and row by row alike; nothing of the pair is
    // kept and no other character stands in for the bytes.
    void invalidUtf8_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<int>("blockRows");
        for (int blocks : {1000, 3, 0}) {
            QTest::addRow("PostgreSQL, blocks of %d", blocks) << Source::PostgreSQL << blocks;
            QTest::addRow("MariaDB, blocks of %d", blocks) << Source::MariaDB << blocks;
            QTest::addRow("SQLite, blocks of %d", blocks) << Source::SQLite << blocks;
        }
    }
    void invalidUtf8()
    {
        QFETCH(Source, to);
        QFETCH(int, blockRows);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        const QString src = prefix() + "bsrc", dst = prefix() + "bdst";
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, t TEXT)").arg(src)));
        QVERIFY(createTable(to, dst, to == Source::MariaDB
                                         ? QStringLiteral("CREATE TABLE %1 (id INTEGER, t VARCHAR(20) CHARACTER SET utf8mb4)").arg(dst)
                                         : QStringLiteral("CREATE TABLE %1 (id INTEGER, t VARCHAR(20))").arg(dst)));
        // Each id is count(*) + 1, so ids run 1 to 5; row 3 is NULL and row 4's text is made from
        // a hex literal cast to TEXT.
        for (const char *value : {"'one'", "'zwei \xc3\xbc'", "NULL", "CAST(X'41C3282029' AS TEXT)", "'five'"})
            QVERIFY(exec(Source::SQLite, QStringLiteral("INSERT INTO %1 (id, t) VALUES ((SELECT count(*) + 1 FROM %1), %2)")
                                             .arg(src, QString::fromUtf8(value))));
        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setBlockRows(blockRows);
        QVERIFY(!copier.doImport());
        // The only error names row 4 of the source and column t.
        QCOMPARE(texts(messages, "ERROR"),
                 QStringList{QStringLiteral("Unable to copy row 4 of .%1: the value of column t is not valid UTF-8 text").arg(src)});
        // No commit at all: the pair fails before its first.
        QVERIFY(commits(messages).isEmpty());
        QSqlQuery q(helper(to));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(dst)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // Buffers are sized from the declared columns; a longer value in a
    // later block, after earlier rows went out, starts the pair again with
    // measured widths: every row arrives once and whole. With a commit
    // point before the long value, where the pair could not start again,
    // the widths are measured first.
    void longValueLater_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<int>("commitPoint");
        QTest::addColumn<QList<int>>("commitCounts");
        // Into another database the rows after those written are read
        // again; into SQLite (no read transaction) the pair starts again.
        for (const auto &[to, name] : {std::pair{Source::PostgreSQL, "PostgreSQL"}, std::pair{Source::MariaDB, "MariaDB"},
                                       std::pair{Source::SQLite, "SQLite"}}) {
            QTest::addRow("%s, one commit", name) << to << 0 << QList<int>{25};
            QTest::addRow("%s, commit point 10", name) << to << 10 << QList<int>{10, 20, 25};
        }
    }
    void longValueLater()
    {
        QFETCH(Source, to);
        QFETCH(int, commitPoint);
        QFETCH(QList<int>, commitCounts);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        const QString src = prefix() + "gsrc", dst = prefix() + "gdst";
        // SQLite does not hold t to its VARCHAR(20), so the long text below still goes into the
        // source.
        QVERIFY(createTable(Source::SQLite, src,
                            QStringLiteral("CREATE TABLE %1 (id INTEGER, t VARCHAR(20), b BLOB)").arg(src)));
        const QString dstColumns = to == Source::PostgreSQL ? QStringLiteral("id INTEGER, t TEXT, b BYTEA")
                                   : to == Source::SQLite   ? QStringLiteral("id INTEGER, t TEXT, b BLOB")
                                                            : QStringLiteral("id INTEGER, t LONGTEXT CHARACTER SET utf8mb4, b LONGBLOB");
        QVERIFY(createTable(to, dst, QStringLiteral("CREATE TABLE %1 (%2)").arg(dst, dstColumns)));
        QStringList t;
        QList<QByteArray> b;
        for (int i = 0; i < 25; ++i) {
            // Id 19's text has 6003 characters, far beyond the declared 20.
            t << (i == 19 ? QString(6000, QChar(0xE9)) + QStringLiteral("end") : QStringLiteral("short %1").arg(i));
            // Id 21's binary value is 9000 zero bytes and a tail.
            b << (i == 21 ? QByteArray(9000, '\0') + "tail" : QByteArray("b") + QByteArray::number(i));
        }
        {
            QSqlDatabase db = helper(Source::SQLite);
            QSqlQuery q(db);
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(src)));
            for (int i = 0; i < 25; ++i) {
                q.bindValue(0, i);
                q.bindValue(1, t.at(i));
                q.bindValue(2, b.at(i));
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        // Blocks of 7: ids 0-6 and 7-13 go out before the block 14-20 with the long text; with
        // commit point 10 the first commit falls before it.
        copier.setBlockRows(7);
        copier.setCommitPoint(commitPoint);
        QVERIFY2(copier.doImport(), qPrintable(texts(messages, "ERROR").join('\n')));
        // The pair counts once as a block pair even when it starts again.
        QCOMPARE(copier.blockPairs(), 1);
        // Commits are reported as for a copy without long values: no batch twice.
        QCOMPARE(commits(messages), commitTexts(commitCounts));
        QSqlDatabase db = helper(to);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("SELECT id, t, b FROM %1 ORDER BY id").arg(dst)));
        // Every id once, in order, each value whole.
        for (int i = 0; i < 25; ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), i);
            QCOMPARE(q.value(1).toString(), t.at(i));
            QCOMPARE(q.value(2).toByteArray(), b.at(i));
        }
        QVERIFY(!q.next());
    }

    // A text longer than its target column fails the pair on every path
    // (the arrays of the PostgreSQL path carry no length of their own).
    void tooLongText_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<int>("blockRows");
        for (int blocks : {1000, 0}) {
            QTest::addRow("PostgreSQL, blocks of %d", blocks) << Source::PostgreSQL << blocks;
            QTest::addRow("MariaDB, blocks of %d", blocks) << Source::MariaDB << blocks;
        }
    }
    void tooLongText()
    {
        QFETCH(Source, to);
        QFETCH(int, blockRows);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        const QString src = prefix() + "lsrc", dst = prefix() + "ldst";
        QVERIFY(createTable(Source::SQLite, src, QStringLiteral("CREATE TABLE %1 (id INTEGER, t VARCHAR(40))").arg(src)));
        QVERIFY(createTable(to, dst, QStringLiteral("CREATE TABLE %1 (id INTEGER, t VARCHAR(40))").arg(dst)));
        // Row 2 has 41 characters for VARCHAR(40); SQLite keeps it in its source column.
        QVERIFY(exec(Source::SQLite, QStringLiteral("INSERT INTO %1 VALUES (1, 'short'), (2, '%2'), (3, 'short')")
                                         .arg(src, QString(41, QLatin1Char('x')))));
        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setBlockRows(blockRows);
        QVERIFY(!copier.doImport());
        const QStringList errors = texts(messages, "ERROR");
        QCOMPARE(errors.size(), 1);
        // Refused by the target's own statement, not by a check of the copier.
        QVERIFY2(errors.first().startsWith("Unable to execute source statement for ." + dst + ", error: "),
                 qPrintable(errors.first()));
        QSqlDatabase db = helper(to);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(dst)) && q.next());
        // Rows 1 and 3 were not kept either.
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // Where a driver refuses row or parameter arrays, the pair goes row by
    // row, with the same result.
    void arraysRefused_data()
    {
        QTest::addColumn<Source>("to");
        QTest::newRow("PostgreSQL") << Source::PostgreSQL;
        QTest::newRow("MariaDB") << Source::MariaDB;
        QTest::newRow("SQLite") << Source::SQLite;
    }
    void arraysRefused()
    {
        QFETCH(Source, to);
        REQUIRE(Source::SQLite);
        REQUIRE(to);
        const QString src = prefix() + "asrc", dst = prefix() + "adst";
        QVERIFY(createTable(Source::SQLite, src));
        QVERIFY(createTable(to, dst));
        const QList<Row> data = sampleRows(12);
        QVERIFY(fill(Source::SQLite, src, data));
        auto source = project(Source::SQLite), target = project(to);
        QZImportData copier({src}, {dst});
        QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
        QVERIFY(copier.setSourceConnection(source.get()));
        QVERIFY(copier.setTargetConnection(target.get()));
        copier.setCommitPoint(5);
        // Makes the block writer act as if drivers refused arrays; reset right after the copy so
        // later tests use arrays again.
        sqlext::BlockWriter::setArraysRefused(true);
        const bool copied = copier.doImport();
        sqlext::BlockWriter::setArraysRefused(false);
        QVERIFY(copied);
        // No pair in blocks, yet the same commits and rows as a copy in blocks.
        QCOMPARE(copier.blockPairs(), 0);
        QCOMPARE(texts(messages, "ERROR"), QStringList());
        QCOMPARE(commits(messages), commitTexts({5, 10, 12}));
        compareRows(read(to, dst), data);
    }

    // Into PostgreSQL the rows go by COPY on a connection of libpq's own,
    // or by INSERT where libpq cannot connect (here: a service that is not
    // defined): both give the same rows, refuse the same inexact values with
    // the same messages, and report the same commits.
    void loaderAndInsertAlike_data()
    {
        QTest::addColumn<Source>("to");
        QTest::addColumn<Source>("from");
        QTest::addColumn<QString>("sourceColumns");
        QTest::addColumn<QString>("targetColumns"); // empty: as the source's
        QTest::addColumn<QStringList>("values");    // rows of the source, as SQL
        QTest::addColumn<QString>("lossyColumn");   // empty: the copy is exact
        // PostgreSQL types that the COPY text form must carry: numbers, times, intervals, arrays,
        // JSON, UUID and bytea.
        const QString typed = QStringLiteral(
            "id INTEGER, n NUMERIC(20,6), f DOUBLE PRECISION, r REAL, ts TIMESTAMP(6), tz TIMESTAMPTZ(6), d DATE, "
            "tm TIME(6), iv INTERVAL, b BOOLEAN, t TEXT, v VARCHAR(30), a INTEGER[], j JSON, u UUID, bin BYTEA");
        // Three rows: extremes and escape characters, near-zero, empty and negative values, then
        // special floats, infinite times and NULLs.
        const QStringList typedRows{
            "1, 12345678901234.123456, 1.7976931348623157e308, 3.4e38, '1850-06-01 12:34:56.123456', "
            "'2024-03-04 05:06:07.123456+02', '0101-01-01', '23:59:59.999999', '1 year 2 mons 3 days 04:05:06.7', true, "
            "E'tab\\there\\nnew line\\r\\\\back\\\\slash \\\\N', 'Gr\u00fc\u00dfe \u20ac \U0001d11e', '{1,NULL,3}', "
            "'{\"k\": [1, \"\\\\u00e9\"]}', 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', '\\x00ff5c0a'",
            "2, -0.000001, 4.9e-324, -0.0, '2024-12-31 23:59:59.999999', NULL, '2024-02-29', '00:00:00.000001', "
            "'-1 days', false, '', ' lead ', '{}', 'null', NULL, ''",
            "3, NULL, 'NaN', 'Infinity', 'infinity', '-infinity', 'infinity', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL"};
        QTest::newRow("typed from PostgreSQL") << Source::PostgreSQL << Source::PostgreSQL << typed << QString() << typedRows << QString();
        // From MariaDB: extreme decimal and double, an early timestamp, a text of some 90000
        // characters with tabs, and a binary value from a hex literal.
        QTest::newRow("from MariaDB")
            << Source::PostgreSQL << Source::MariaDB
            << "id INTEGER, n DECIMAL(20,6), f DOUBLE, ts DATETIME(6), t LONGTEXT CHARACTER SET utf8mb4, bin LONGBLOB"
            << "id INTEGER, n NUMERIC(20,6), f DOUBLE PRECISION, ts TIMESTAMP(6), t TEXT, bin BYTEA"
            << QStringList{"1, 99999999999999.999999, -2.2250738585072014e-308, '1000-01-01 00:00:00.000001', "
                           "CONCAT(REPEAT(_utf8mb4 'x\u00e9\\t', 30000), 'end'), X'005C0D0A'",
                           "2, NULL, NULL, NULL, NULL, NULL"}
            << QString();
        // Row 2's 1.255 does not fit two decimals.
        QTest::newRow("refused: smaller scale")
            << Source::PostgreSQL << Source::PostgreSQL << "id INTEGER, n NUMERIC(20,6)" << "id INTEGER, n NUMERIC(20,2)"
            << QStringList{"1, 1.25", "2, 1.255"} << "n";
        // The offset has no place in TIMESTAMP.
        QTest::newRow("refused: zone dropped")
            << Source::PostgreSQL << Source::PostgreSQL << "id INTEGER, tz TIMESTAMPTZ(6)" << "id INTEGER, tz TIMESTAMP(6)"
            << QStringList{"1, '2024-03-04 05:06:07+00'"} << "tz";
    }
    void loaderAndInsertAlike()
    {
        QFETCH(Source, to);
        QFETCH(Source, from);
        QFETCH(QString, sourceColumns);
        QFETCH(QString, targetColumns);
        QFETCH(QStringList, values);
        QFETCH(QString, lossyColumn);
        REQUIRE(from);
        REQUIRE(to);
        const QString src = prefix() + "lsrc", byCopy = prefix() + "lcopy", byInsert = prefix() + "linsert";
        QVERIFY(createTable(from, src, QStringLiteral("CREATE TABLE %1 (%2)").arg(src, sourceColumns)));
        for (const QString &table : {byCopy, byInsert})
            QVERIFY(createTable(to, table,
                                QStringLiteral("CREATE TABLE %1 (%2)")
                                    .arg(table, targetColumns.isEmpty() ? sourceColumns : targetColumns)));
        for (const QString &row : values)
            QVERIFY(exec(from, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(src, row)));

        // Messages per run, indexed by libpq: [1] the COPY run, [0] the INSERT run.
        QStringList messagesOf[2];
        // libpq kept from connecting while the copy runs.
        const auto keepLoader = [&](bool away) {
            // The caller's PGSERVICE is read once, at the first call, before any change.
            static const QByteArray service = qgetenv("PGSERVICE");
            // A service name that is not defined keeps libpq from connecting, so the copier writes
            // by INSERT.
            if (away)
                qputenv("PGSERVICE", prefix().toLatin1() + "none");
            else if (service.isNull())
                qunsetenv("PGSERVICE");
            else
                qputenv("PGSERVICE", service);
            // Returns true so that each call can stand in QVERIFY.
            return true;
        };
        // The COPY run first, then the INSERT run, each into its own table.
        for (const bool libpq : {true, false}) {
            auto source = project(from), target = project(to);
            QZImportData copier({src}, {libpq ? byCopy : byInsert});
            QSignalSpy messages(&copier, &QZImportData::signalMessageImport);
            QVERIFY(copier.setSourceConnection(source.get()));
            QVERIFY(copier.setTargetConnection(target.get()));
            // Commit point 2 makes batches of two rows.
            copier.setCommitPoint(2);
            QVERIFY(keepLoader(!libpq));
            const bool copied = copier.doImport();
            // PGSERVICE is restored right after the copy, before any check can leave the test.
            QVERIFY(keepLoader(false));
            QCOMPARE(copier.blockPairs(), 1);
            QCOMPARE(copier.loaderPairs(), libpq ? 1 : 0);
            // Success exactly when no column is lossy, on both runs.
            QCOMPARE(copied, lossyColumn.isEmpty());
            // The server's text of a failed write is its loader's or its
            // statement's: the messages are compared up to it.
            for (const auto &m : messages)
                messagesOf[libpq].append(m.at(0).toString() + ": "
                                         + m.at(1).toString().replace(byCopy, byInsert).section(", error: ", 0, 0));
        }
        // With byCopy renamed to byInsert and the server's text cut off, both runs must send the
        // same messages in the same order.
        QCOMPARE(messagesOf[1], messagesOf[0]);
        if (!lossyColumn.isEmpty()) {
            // Exactly one error in a refused case.
            const QStringList errors = messagesOf[0].filter(QRegularExpression("^ERROR: "));
            QCOMPARE(errors.size(), 1);
            // The refusal may be the copier's own message or a failed statement.
            QVERIFY2(errors.first().startsWith(QStringLiteral("ERROR: Unable to copy the value "))
                         || errors.first() == QStringLiteral("ERROR: Unable to execute source statement for .") + byInsert,
                     qPrintable(errors.first()));
            // The copier's own refusal must name the lossy column and the target.
            if (errors.first().startsWith(QStringLiteral("ERROR: Unable to copy the value ")))
                QVERIFY2(errors.first().contains(QStringLiteral(" of column %1 into .%2 exactly").arg(lossyColumn, byInsert)),
                         qPrintable(errors.first()));
        }

        // The same rows, value for value, and as many as the source has
        // (or, refused, as many as were committed before).
        QSqlDatabase db = helper(Source::PostgreSQL);
        QSqlQuery q(db);
        // EXCEPT ALL in both directions makes the two tables equal as multisets of row texts.
        for (const auto &[a, b] : {std::pair{byCopy, byInsert}, std::pair{byInsert, byCopy}}) {
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM (SELECT CAST(x AS text) FROM %1 x EXCEPT ALL "
                                          "SELECT CAST(y AS text) FROM %2 y) d")
                               .arg(a, b))
                    && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(byCopy)) && q.next());
        // A refused case has at most two rows, one batch, so nothing is committed.
        QCOMPARE(q.value(0).toInt(), lossyColumn.isEmpty() ? int(values.size()) : 0);
        // From PostgreSQL with the same types, the copy must also equal the source row for row.
        if (from == Source::PostgreSQL && lossyColumn.isEmpty()) {
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM (SELECT CAST(x AS text) FROM %1 x EXCEPT ALL "
                                          "SELECT CAST(y AS text) FROM %2 y) d")
                               .arg(src, byCopy))
                    && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
    }

    void deleteWithOnlySource()
    {
        REQUIRE(Source::SQLite);
        auto source = project(Source::SQLite);
        {
            QZImportData copier({}, {});
            QVERIFY(copier.setSourceConnection(source.get()));
            // Setting only the source opens the "Source" database.
            QVERIFY(QSqlDatabase::database("Source", false).isOpen());
        }
        // The destructor removes both names even when no target was set.
        QVERIFY(!QSqlDatabase::contains("Source"));
        QVERIFY(!QSqlDatabase::contains("Target"));
    }
};

QTEST_MAIN(TestQZImportData)
#include "tst_qzimportdata.moc"
