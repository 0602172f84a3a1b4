/*
 * Keeps one lazily created, process-wide updater that compares an offered version and release date
 * with those of the running program. The instance is tracked by a QPointer, so after reset or
 * deletion by its parent the next instance() builds a fresh one. Each check emits updateAvailable
 * while a newer offer stands; installing copies the offer into the current fields and clears it.
 */
#include "Updater.h"

#include "Logger.h"

#include <QCoreApplication>
#include <QPointer>

namespace qzwidgets {

namespace {
QPointer<Updater> g_updater;
}

Updater *Updater::instance()
{
    if (!g_updater)
        g_updater = new Updater();
    return g_updater.data();
}

void Updater::reset()
{
    delete g_updater.data();
}

// The parent is the application object, which deletes the updater with itself; with no application
// the parent is null.
Updater::Updater() : QObject(QCoreApplication::instance()) {}

Updater::~Updater() = default;

void Updater::setCurrentVersion(const Version &version)
{
    m_currentVersion = version;
}

void Updater::setCurrentReleaseDate(const Version &releaseDate)
{
    m_currentReleaseDate = releaseDate;
}

void Updater::setAvailableUpdate(const Version &version, const Version &releaseDate)
{
    m_availableVersion = version;
    m_availableReleaseDate = releaseDate;
    m_offered = true;
}

void Updater::clearAvailableUpdate()
{
    m_availableVersion = Version();
    m_availableReleaseDate = Version();
    m_offered = false;
}

bool Updater::getIsUpdateAvailable() const
{
    if (!m_offered)
        return false;
    if (m_availableVersion > m_currentVersion)
        return true;
    // Equal versions are decided by the release date: an offer of 2.3 dated 15.10.21 beats a
    // current 2.3 dated 15.10.20.
    return m_availableVersion == m_currentVersion && m_availableReleaseDate > m_currentReleaseDate;
}

void Updater::checkForUpdates()
{
    Logger logger(QStringLiteral("Updater"));
    if (!getIsUpdateAvailable()) {
        logger.debug(QStringLiteral("No update for %1").arg(m_currentVersion.toString()));
        return;
    }
    logger.notice(QStringLiteral("Update %1 available").arg(m_availableVersion.toString()));
    emit updateAvailable();
}

bool Updater::installAvailableUpdate()
{
    Logger logger(QStringLiteral("Updater"));
    if (!getIsUpdateAvailable()) {
        logger.warning(QStringLiteral("No update to install"));
        return false;
    }
    logger.notice(QStringLiteral("Installing update %1").arg(m_availableVersion.toString()));
    m_currentVersion = m_availableVersion;
    m_currentReleaseDate = m_availableReleaseDate;
    // Clearing after the copy means the next check or install finds nothing.
    clearAvailableUpdate();
    ++m_installed;
    return true;
}

} // namespace qzwidgets
