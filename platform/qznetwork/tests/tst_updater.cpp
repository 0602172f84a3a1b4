/*
 * Tests the updater singleton, which keeps its state from one test function to the next. init
 * restores the current version 2.3 dated 15.10.20 and clears any offer and flags before each test.
 * The check rows pair an offer with whether it counts as newer.
 */
#include "Updater.h"

#include <QSignalSpy>
#include <QTest>

using qzwidgets::Updater;

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Updater *u = Updater::instance();
        u->clearAvailableUpdate();
        u->setForceUpdates(false);
        u->setSilentUpdate(false);
        u->setCurrentVersion(Version("2.3"));
        u->setCurrentReleaseDate(Version("15.10.20"));
    }

    void defaults()
    {
        Updater *u = Updater::instance();
        QCOMPARE(Updater::instance(), u);
        // Version prints three parts, so "2.3" reads back as "2.3.0".
        QCOMPARE(u->getCurrentVersion().toString(), QStringLiteral("2.3.0"));
        QCOMPARE(u->getCurrentReleaseDate().toString(), QStringLiteral("15.10.20"));
        QVERIFY(!u->forceUpdates());
        QVERIFY(!u->useSilentUpdate());
        u->setForceUpdates(true);
        u->setSilentUpdate(true);
        QVERIFY(u->forceUpdates() && u->useSilentUpdate());
    }

    void check_data()
    {
        QTest::addColumn<bool>("offer");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("found");
        QTest::newRow("nothing offered") << false << "" << "" << false;
        QTest::newRow("newer version") << true << "2.4" << "1.1.1" << true;
        // 2.10 beats 2.3 because the parts compare as numbers; the empty date does not matter when
        // the version is higher.
        QTest::newRow("newer by numbers, not texts") << true << "2.10" << "" << true;
        QTest::newRow("same version, later date") << true << "2.3" << "15.10.21" << true;
        // "2.3.0" equals "2.3" and the dates match, so nothing is newer.
        QTest::newRow("same version, same date") << true << "2.3.0" << "15.10.20" << false;
        QTest::newRow("same version, earlier date") << true << "2.3" << "15.9.30" << false;
        // A later date cannot make up for a lower version.
        QTest::newRow("older version") << true << "2.2.9" << "16.1.1" << false;
    }

    void check()
    {
        QFETCH(bool, offer);
        QFETCH(QString, version);
        QFETCH(QString, date);
        QFETCH(bool, found);
        Updater *u = Updater::instance();
        if (offer)
            u->setAvailableUpdate(Version(version), Version(date));
        QSignalSpy spy(u, &Updater::updateAvailable);
        u->checkForUpdates();
        QCOMPARE(spy.count(), found ? 1 : 0);
        QCOMPARE(u->getIsUpdateAvailable(), found);
        // A declined update is reported again on the next check.
        u->checkForUpdates();
        // A check does not use up the offer, so a second check signals again.
        QCOMPARE(spy.count(), found ? 2 : 0);
    }

    void install()
    {
        Updater *u = Updater::instance();
        // The count carries over from earlier tests because the singleton lives on, so only the
        // change is compared.
        const int before = u->getInstalledCount();
        // init left no offer, so installing fails and the count stays unchanged.
        QVERIFY(!u->installAvailableUpdate());
        QCOMPARE(u->getInstalledCount(), before);

        u->setAvailableUpdate(Version("2.4"), Version("16.1.2"));
        QVERIFY(u->installAvailableUpdate());
        QCOMPARE(u->getInstalledCount(), before + 1);
        QCOMPARE(u->getCurrentVersion().toString(), QStringLiteral("2.4.0"));
        QCOMPARE(u->getCurrentReleaseDate().toString(), QStringLiteral("16.1.2"));
        QSignalSpy spy(u, &Updater::updateAvailable);
        // The install adopted 2.4 dated 16.1.2 and cleared the offer, so the check finds nothing
        // and a second install fails.
        u->checkForUpdates();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!u->installAvailableUpdate());
    }
};

QTEST_MAIN(TestUpdater)
#include "tst_updater.moc"
