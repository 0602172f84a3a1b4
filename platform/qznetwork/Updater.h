#pragma once

#include "Version.h"

#include <QObject>

namespace qzwidgets {

// The process-wide updater. checkForUpdates() emits updateAvailable() when an
// update newer than the running program is known; installAvailableUpdate()
// installs it. No update source is contacted: an update is known only after
// setAvailableUpdate() offered one.
class Updater : public QObject
{
    Q_OBJECT

public:
    static Updater *instance();
    // Deletes the updater; the next instance() starts afresh.
    static void reset();

    void setCurrentVersion(const Version &version);
    void setCurrentReleaseDate(const Version &releaseDate);
    Version getCurrentVersion() const { return m_currentVersion; }
    Version getCurrentReleaseDate() const { return m_currentReleaseDate; }

    // Offers an update (for tests and for a future update source).
    void setAvailableUpdate(const Version &version, const Version &releaseDate = Version());
    void clearAvailableUpdate();
    // True when an offered update is newer than the running program: a higher
    // version, or the same version with a later release date.
    bool getIsUpdateAvailable() const;
    Version getAvailableVersion() const { return m_availableVersion; }

    bool forceUpdates() const { return m_force; }
    bool useSilentUpdate() const { return m_silent; }
    void setForceUpdates(bool force) { m_force = force; }
    void setSilentUpdate(bool silent) { m_silent = silent; }

    // Installs the update found before; false when there is none. The
    // installed update becomes the current version.
    bool installAvailableUpdate();
    int getInstalledCount() const { return m_installed; }

public slots:
    void checkForUpdates();

signals:
    void updateAvailable();

private:
    Updater();
    ~Updater() override;

    Version m_currentVersion;
    Version m_currentReleaseDate;
    Version m_availableVersion;
    Version m_availableReleaseDate;
    bool m_offered = false;
    bool m_force = false;
    bool m_silent = false;
    int m_installed = 0;
};

} // namespace qzwidgets
