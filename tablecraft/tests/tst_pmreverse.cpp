// Reverse engineering without a server: the pacing threads' events and
// their order, cancels at random moments, the layout of new boxes and the
// refusals of a start.

#include "MVCContainer.h"
#include "PMReverseState.h"
#include "PMReverseThreads.h"
#include "PMColumn.h"
#include "PMScript.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "TestGrammarModel.h"
#include "DocTestKit.h"
#include "HostileFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the model: records the events, releases each creation and
// arms the next kind at the end of one, as the model does.
class ReverseRecorder : public QObject
{
public:
    PMThreadControl *control = nullptr;
    QStringList events;
    bool stopped = false;
    int createdAfterStop = 0;
    bool done = false;
    // Names taken from each creation event (0: the first, as without a
    // budget), and the events seen.
    int takePerEvent = 0;
    int createEvents = 0;

protected:
    void customEvent(QEvent *event) override
    {
        const int type = int(event->type());
        if (type == pmreverse::CreateObjectType) {
            auto *e = static_cast<CreateObjectEvent *>(event);
            ++createEvents;
            if (stopped) {
                ++createdAfterStop;
            } else if (auto *offer = dynamic_cast<CreateObjectsEvent *>(e); offer && takePerEvent > 0) {
                const int taken = int(qMin<qsizetype>(takePerEvent, offer->names().size()));
                for (int i = 0; i < taken; ++i)
                    events << QStringLiteral("create %1 %2").arg(e->kind()).arg(offer->names().at(i).text);
                offer->setTaken(taken);
            } else {
                events << QStringLiteral("create %1 %2").arg(e->kind()).arg(e->name());
            }
            e->release();
        } else if (type >= pmreverse::FinishedKindBase && type < pmreverse::DoneAllType - 1) {
            const int kind = type - pmreverse::FinishedKindBase;
            events << QString::number(type);
            if (stopped)
                return;
            static const int next[] = {ObjectView, ObjectProcedure, ObjectFunction, ObjectSequence,
                                       ObjectTrigger, ReverseEndOfRun, ObjectTable};
            control->setNextKind(next[kind]);
        } else if (type == pmreverse::DoneAllType) {
            events << QString::number(type);
            done = true;
        }
    }
};

PMReverseNames reverseItems(const QStringList &texts)
{
    PMReverseNames out;
    for (const QString &t : texts)
        out.append({t, PMCatalogName::parse(t)});
    return out;
}

} // namespace

class TestPMReverse : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void init() { PMReversePacing::setCurrent(PMReversePacing::none()); }
    void cleanup() { PMReversePacing::setCurrent(PMReversePacing::standard()); }

    void catalogNames_data();
    void catalogNames();
    void eventsInOrder();
    void controlReusedForASecondRun();
    void cancelAtRandomMoments();
    void layoutOfNewBoxes();
    void startRefusals();
    void productionPacingIsKept();
    void notReadIsReportedKeptAndWritten();
    void budgetTurnsTakeWhatTheyCan_data();
    void budgetTurnsTakeWhatTheyCan();
};

void TestPMReverse::catalogNames_data()
{
    QTest::addColumn<QString>("catalog");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("qualified");
    QTest::addColumn<QString>("box");
    QTest::newRow("name") << "" << "" << "orders" << "orders" << "orders";
    QTest::newRow("schema") << "" << "dbo" << "orders" << "dbo.orders" << "dbo.orders";
    QTest::newRow("catalog") << "sales" << "dbo" << "orders" << "sales.dbo.orders" << "dbo.orders";
    QTest::newRow("catalog without schema") << "shop" << "" << "orders" << "shop..orders" << "orders";
    QTest::newRow("dotted name") << "" << "s" << "a.b" << "s.a.b" << "s.a.b";
}

// A listed name keeps its parts through the model; a text nobody listed is
// split at its points.
void TestPMReverse::catalogNames()
{
    QFETCH(QString, catalog);
    QFETCH(QString, schema);
    QFETCH(QString, name);
    QFETCH(QString, qualified);
    QFETCH(QString, box);
    const PMCatalogName n{catalog, schema, name};
    QCOMPARE(n.qualified(), qualified);
    QCOMPARE(n.boxName(), box);
    std::unique_ptr<PMModel> m(newModel());
    QCOMPARE(m->addCatalogName(n), qualified);
    QVERIFY(m->getCatalogName(qualified) == n);
    if (!name.contains(QLatin1Char('.')))
        QVERIFY(PMCatalogName::parse(qualified) == n);
}

// Domains first, then tables, views, procedures, functions, sequences and
// triggers; each name one creation released before the next; each end of a
// kind only after the previous one armed it; the end of the run last.
void TestPMReverse::eventsInOrder()
{
    ReverseRecorder recorder;
    PMThreadControl control(&recorder);
    recorder.control = &control;
    QMap<int, PMReverseNames> names;
    names[ObjectTable] = reverseItems({"t1", "s.t2", "c..t3"});
    names[ObjectDomain] = reverseItems({"d1"});
    names[ObjectSequence] = reverseItems({"q1"});
    control.prepareRun(names, PMReversePacing::none());
    control.start();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.done, 5000);
    QVERIFY(control.wait(QDeadlineTimer(2000)));
    const QStringList expected{"create 6 d1", "1130", "create 0 t1", "create 0 s.t2", "create 0 c..t3", "1124",
                               "1125",        "1126", "1127",        "create 4 q1",   "1128",           "1129",
                               "1132"};
    QCOMPARE(recorder.events, expected);
    QCOMPARE(control.getWorkersStarted(), 7);
}

void TestPMReverse::controlReusedForASecondRun()
{
    ReverseRecorder recorder;
    PMThreadControl control(&recorder);
    recorder.control = &control;
    for (int run = 0; run < 2; ++run) {
        recorder.events.clear();
        recorder.done = false;
        QMap<int, PMReverseNames> names;
        names[ObjectView] = reverseItems({QStringLiteral("v%1").arg(run)});
        control.prepareRun(names, PMReversePacing::none());
        control.start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.done, 5000);
        QVERIFY(control.wait(QDeadlineTimer(2000)));
        QVERIFY(recorder.events.contains(QStringLiteral("create 1 v%1").arg(run)));
        QCOMPARE(recorder.events.last(), QStringLiteral("1132"));
    }
}

// A stop at any moment (before run() begins, while a worker waits on its
// semaphore with no one delivering, between kinds) ends the threads: at
// most the one object already asked for is delivered after it, nothing is
// created, and the end of the run comes last.
void TestPMReverse::cancelAtRandomMoments()
{
    QRandomGenerator random(4711);
    for (int round = 0; round < 150; ++round) {
        ReverseRecorder recorder;
        auto control = std::make_unique<PMThreadControl>(&recorder);
        recorder.control = control.get();
        QMap<int, PMReverseNames> names;
        QStringList tables;
        for (int i = 0; i < 20; ++i)
            tables << QStringLiteral("t%1").arg(i);
        names[ObjectTable] = reverseItems(tables);
        names[ObjectDomain] = reverseItems({"d"});
        control->prepareRun(names, PMReversePacing::none());
        control->start();
        const int mode = round % 3;
        QElapsedTimer clock;
        clock.start();
        const qint64 delay = random.bounded(3000); // microseconds
        while (clock.nsecsElapsed() < delay * 1000)
            if (mode != 1)
                QCoreApplication::processEvents();
        recorder.stopped = true;
        control->stop();
        // Mode 2 waits without delivering anything: the worker must not hang
        // (the guard ends a hung run with the round's name).
        const QByteArray step = QStringLiteral("stopped round %1").arg(round).toUtf8();
        {
            swtest::Watchdog hang(step.constData(), std::chrono::seconds(120));
            while (!control->wait(QDeadlineTimer(5)))
                if (mode != 2)
                    QCoreApplication::sendPostedEvents(&recorder, pmreverse::CreateObjectType);
        }
        QCoreApplication::sendPostedEvents(&recorder, 0);
        QVERIFY(recorder.done);
        QVERIFY2(recorder.createdAfterStop <= 1, qPrintable(QString::number(recorder.createdAfterStop)));
        QCOMPARE(recorder.events.last(), QStringLiteral("1132"));
        // No kind is started after the stop.
        const int started = control->getWorkersStarted();
        control->setNextKind(ObjectView);
        QTest::qWait(1);
        QCOMPARE(control->getWorkersStarted(), started);
    }
}

// On an empty diagram the first box at (20, 20), the next to its right 20
// units on; the first box past x = 1000 opens a row 20 below the lowest box.
void TestPMReverse::layoutOfNewBoxes()
{
    PMReverseState state;
    QList<QPoint> points;
    const QList<QSizeF> sizes{{300, 80}, {300, 120}, {300, 60}, {200, 50}, {100, 40}};
    for (const QSizeF &size : sizes) {
        const QPoint at = state.nextPoint();
        points << at;
        state.place(QRectF(at, size));
    }
    const QList<QPoint> expected{{20, 20}, {340, 20}, {660, 20}, {980, 20}, {20, 160}};
    QCOMPARE(points, expected);
    QCOMPARE(state.nextRowY, 220);
    // A second run goes on from the cursor.
    QCOMPARE(state.nextPoint(), QPoint(140, 160));
}

// Each refusal is an ERROR line on the Reverse page after the page was
// cleared and raised; no dialog opens.
void TestPMReverse::startRefusals()
{
    swtest::ScriptedPrompts prompts;
    docframe::Prompts::setPrompts(&prompts);
    std::unique_ptr<PMModel> inWorkspace(newModel());
    QSignalSpy clear(inWorkspace.get(), &PMModel::signalOutputReverseClear);
    QSignalSpy reverse(inWorkspace.get(), &PMModel::signalMessageReverse);
    QVERIFY(!inWorkspace->slotReverseEngineer());
    QCOMPARE(clear.count(), 1);
    QCOMPARE(reverse.count(), 1);
    QCOMPARE(reverse.at(0).at(0).toString(), QStringLiteral("ERROR"));
    QCOMPARE(reverse.at(0).at(1).toString(), QStringLiteral("Parent does not have data connection capabilities. Use a Project!"));
    QVERIFY(prompts.asked.isEmpty());
    docframe::Prompts::reset();
}

// The program makes objects for one frame of the screen per turn of the
// event loop instead of sleeping after each.
void TestPMReverse::productionPacingIsKept()
{
    const PMReversePacing standard = PMReversePacing::standard();
    QCOMPARE(standard.objectPauseMs, 0);
    QCOMPARE(standard.kindPauseMs, 0);
    QCOMPARE(standard.pollMs, 0);
    QCOMPARE(standard.turnBudgetMs, 16);
    QCOMPARE(PMReversePacing::none().turnBudgetMs, 0);
}

void TestPMReverse::budgetTurnsTakeWhatTheyCan_data()
{
    QTest::addColumn<int>("tables");
    QTest::addColumn<int>("take");
    QTest::addColumn<int>("events");
    QTest::newRow("three a turn") << 10 << 3 << 4;
    QTest::newRow("all in one turn") << 10 << 1000 << 1;
    QTest::newRow("one a turn") << 5 << 1 << 5;
    // An event offers at most 256 names.
    QTest::newRow("more than one offer") << 600 << 1000 << 3;
    QTest::newRow("ten times the tables") << 6000 << 1000 << 24;
}

// With a budget the worker offers the names left; the model takes what
// its turn allows and the next offer starts after them: every name once,
// in order, and the events grow with the tables, not faster.
void TestPMReverse::budgetTurnsTakeWhatTheyCan()
{
    QFETCH(int, tables);
    QFETCH(int, take);
    QFETCH(int, events);
    ReverseRecorder recorder;
    recorder.takePerEvent = take;
    PMThreadControl control(&recorder);
    recorder.control = &control;
    QStringList texts, expected;
    for (int i = 0; i < tables; ++i) {
        texts << QStringLiteral("t%1").arg(i);
        expected << QStringLiteral("create 0 t%1").arg(i);
    }
    QMap<int, PMReverseNames> names;
    names[ObjectTable] = reverseItems(texts);
    PMReversePacing pacing = PMReversePacing::none();
    pacing.turnBudgetMs = 16;
    control.prepareRun(names, pacing);
    control.start();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.done, 20000);
    QVERIFY(control.wait(QDeadlineTimer(2000)));
    QCOMPARE(recorder.events.filter(QStringLiteral("create ")), expected);
    QCOMPARE(recorder.createEvents, events);
}

// An object no kind holds: one WARNING each, the same object again
// replaces its reason; the script carries a "-- " line at the end of its
// section (at the end for a section the model lacks); save and reopen keep
// the notes, the file byte for byte and the script unchanged.
void TestPMReverse::notReadIsReportedKeptAndWritten()
{
    using pmkinds::Kind;
    std::unique_ptr<PMModel> model(newModel());
    PMTableNormal *table = model->getNewTable(QPoint(0, 0));
    table->setName(QStringLiteral("t"));
    table->getNewColumn()->setName(QStringLiteral("id"));
    QSignalSpy reverse(model.get(), &PMModel::signalMessageReverse);
    model->reportNotRead(Kind::Table, QStringLiteral("rule"), QStringLiteral("s.r1"), QStringLiteral("no kind  holds rules"));
    model->reportNotRead(Kind::Table, QStringLiteral("rule"), QStringLiteral("s.r1"), QStringLiteral("no kind holds rules"));
    model->reportNotRead(Kind::Procedure, QStringLiteral("operator"), QStringLiteral("s.+"), QStringLiteral("no kind"));
    QCOMPARE(reverse.count(), 3);
    QCOMPARE(reverse.at(0).at(0).toString(), QStringLiteral("WARNING"));
    QCOMPARE(reverse.at(0).at(1).toString(), QStringLiteral("rule s.r1 is not read: no kind holds rules"));
    QCOMPARE(model->getNotRead().size(), 2);

    const auto script = [](PMModel *m) {
        m->getCreateOption() |= PMModel::WholeScript;
        const QString text = m->getSQLCreate(false);
        m->getCreateOption() &= ~unsigned(PMModel::WholeScript);
        return text;
    };
    const QString text = script(model.get());
    const qsizetype rule = text.indexOf(QLatin1String("-- rule s.r1 is not read: no kind holds rules\n"));
    const qsizetype created = text.indexOf(QLatin1String("CREATE TABLE"));
    QVERIFY2(created >= 0 && rule > created, qPrintable(text));
    QCOMPARE(text.count(QLatin1String("is not read")), 2);
    if (pmscript::present(model.get(), Kind::Procedure))
        QVERIFY(text.contains(QLatin1String("-- operator s.+ is not read: no kind\n")));
    else
        QVERIFY(text.endsWith(QLatin1String("-- operator s.+ is not read: no kind\n")));

    SWTEST_ROUND_TRIP(model.get(), [this]() -> MVCModelFile * { return newModel(); });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("m") + model->getFileExtension());
    QVERIFY(model->doDataWrite(file));
    std::unique_ptr<PMModel> reopened(newModel());
    QVERIFY(reopened->doDataRead(file));
    QCOMPARE(reopened->getNotRead().size(), 2);
    QCOMPARE(script(reopened.get()), text);
    // A model without notes writes no element for them.
    std::unique_ptr<PMModel> plain(newModel());
    const QString plainFile = dir.filePath(QStringLiteral("p") + plain->getFileExtension());
    QVERIFY(plain->doDataWrite(plainFile));
    QVERIFY(!swtest::readAll(plainFile).contains("NotRead"));

    // A name holding line breaks (a quoted catalogue name, or a file's)
    // stays inside comment lines: none of it starts a statement.
    model->reportNotRead(Kind::Table, QStringLiteral("rule"), QStringLiteral("s.\"a\rDROP TABLE keep_me;\n--\""),
                         QStringLiteral("no kind"));
    model->reportNotRead(Kind::Table, QStringLiteral("rule"), QStringLiteral("s.b\u2028DROP TABLE keep_me;"), QStringLiteral("no kind"));
    const QString hostile = script(model.get());
    QString line;
    QStringList lines;
    for (const QChar c : hostile + QLatin1Char('\n')) {
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\x85' || c == u'\u2028' || c == u'\u2029') {
            lines << line;
            line.clear();
        } else {
            line += c;
        }
    }
    QCOMPARE(lines.filter(QLatin1String("keep_me")).size(), 2);
    for (const QString &l : lines.filter(QLatin1String("keep_me")))
        QVERIFY2(l.startsWith(QLatin1String("-- ")), qPrintable(l));
}

QTEST_MAIN(TestPMReverse)
#include "tst_pmreverse.moc"
