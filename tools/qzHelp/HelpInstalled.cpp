/*
 * Keeps the list of installed contents files under one key of the user's native settings, and runs
 * the install, uninstall and isinstall command forms over it. Install and uninstall take an
 * exclusive flock on a file in the settings folder, then read the list, change it and write it
 * back, so two processes cannot lose each other's change. Paths are stored in absolute form, and
 * the list read back is ordered by contentsTitle. The functions return 0 for done, 1 for no such
 * file and 2 for wrong state, and runHelpCommand prints these as a line and passes the code on as
 * the exit code.
 */
#include "HelpInstalled.h"
#include "HelpPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const char *const HelpOrganization = "Quillfen";
const char *const HelpApplication = "qzHelp";

// This sits in the same group as the main window's settings, but it is a separate key from the
// window's "contents" list of opened files.
static const char *const InstalledKey = "/HelpMainWindow/contentsInstalled";

void setHelpApplicationNames()
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(HelpOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(HelpApplication));
}

// Uses explicit organisation and application names, so the result does not depend on the names set
// on QCoreApplication. The caller owns the returned object.
static QSettings *openSettings()
{
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QString::fromLatin1(HelpOrganization), QString::fromLatin1(HelpApplication));
}

QStringList readInstalledContents()
{
    std::unique_ptr<QSettings> settings(openSettings());
    // The key holds either a string list or a single string. An empty list is stored as the empty
    // string, and that value reads back as no entries.
    const QVariant value = settings->value(QLatin1String(InstalledKey));
    QStringList list;
    if (value.typeId() == QMetaType::QStringList)
        list = value.toStringList();
    else if (!value.toString().isEmpty())
        list << value.toString();
    return sortContentsByTitle(list);
}

void writeInstalledContents(const QStringList &list)
{
    std::unique_ptr<QSettings> settings(openSettings());
    if (list.isEmpty())
        settings->setValue(QLatin1String(InstalledKey), QString(""));
    else
        settings->setValue(QLatin1String(InstalledKey), list);
    // Flushes to disk while the caller's HelpInstalledLock is still held, because the lock is
    // released only when the caller returns.
    settings->sync();
}

static bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

static QString absoluteOf(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Returns 1 for an empty path or one that is not a regular file, 0 when its absolute form is
// listed, and 2 otherwise. The match is an exact string match, so a symlinked spelling of a listed
// file counts as not installed.
int isContentsInstalled(const QString &path)
{
    if (!fileExists(path))
        return 1;
    return readInstalledContents().contains(absoluteOf(path)) ? 0 : 2;
}

int installContents(const QString &path)
{
    // The lock spans the check and the write, so two concurrent installs cannot both add the same
    // path.
    HelpInstalledLock lock;
    if (isContentsInstalled(path) == 0)
        return 2;
    if (!fileExists(path))
        return 1;
    QStringList list = readInstalledContents();
    list << absoluteOf(path);
    writeInstalledContents(list);
    return 0;
}

// A file that is missing returns 1 even if its path is still listed. Such stale entries are
// dropped by HelpMainWindow::updateInstalledMenu instead.
int uninstallContents(const QString &path)
{
    HelpInstalledLock lock;
    const int state = isContentsInstalled(path);
    if (state == 2)
        return 2;
    if (state == 1)
        return 1;
    QStringList list = readInstalledContents();
    if (list.removeOne(absoluteOf(path)))
        writeInstalledContents(list);
    return 0;
}

// stable_sort keeps files with equal titles in their stored order. Titles are compared with
// QString's operator<, by UTF-16 code units and not by locale, so the titles "b", "A" and "a" sort
// as "A", "a", "b".
QStringList sortContentsByTitle(const QStringList &list)
{
    QList<std::pair<QString, QString>> titled;
    titled.reserve(list.size());
    for (const QString &entry : list)
        titled.append({contentsTitle(entry), entry});
    std::stable_sort(titled.begin(), titled.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList sorted;
    sorted.reserve(list.size());
    for (const auto &t : titled)
        sorted << t.second;
    return sorted;
}

// The folder of the settings file, found without opening the settings (a
// settings object made before the lock is held could keep a stale copy).
static QString settingsFolder()
{
    // Follows the XDG rule: an unset or relative XDG_CONFIG_HOME falls back to ~/.config.
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1String("/.config");
    return base + QLatin1Char('/') + QLatin1String(HelpOrganization);
}

// An advisory lock on a file beside the settings: held until the lock
// object goes, and dropped by the system when the process ends, so it never
// goes stale. (QLockFile would need an application object to tell a live
// holder from a stale one, and the command forms create none.)
struct HelpInstalledLock::Private
{
    int fd = -1;
};

HelpInstalledLock::HelpInstalledLock() : d(new Private)
{
    const QString folder = settingsFolder();
    // open with O_CREAT cannot make missing directories, so the folder is created first.
    QDir().mkpath(folder);
    const QByteArray name = QFile::encodeName(folder + QLatin1String("/qzHelp.contents.lock"));
    // O_CLOEXEC keeps the descriptor, and with it the lock, from passing into child processes.
    d->fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    int rc = -1;
    if (d->fd >= 0) {
        // LOCK_EX waits until other holders let go, and the call is retried only when a signal
        // interrupts that wait.
        do
            rc = ::flock(d->fd, LOCK_EX);
        while (rc < 0 && errno == EINTR);
    }
    // A failure is reported, and the caller then carries on without the lock.
    if (rc < 0)
        std::fprintf(stderr, "qzHelp: cannot lock the installed contents list: %s\n", std::strerror(errno));
}

HelpInstalledLock::~HelpInstalledLock()
{
    if (d->fd >= 0) {
        ::flock(d->fd, LOCK_UN);
        ::close(d->fd);
    }
    delete d;
}

HelpCommand helpCommandOf(const QString &word)
{
    // A word matches only with a "--", "-" or "/" prefix, and case-sensitively. For example,
    // "/install" and "-install" give Install, while "install" or "--Install" give None.
    static const struct { const char *name; HelpCommand command; } words[] = {
        {"install", HelpCommand::Install},
        {"uninstall", HelpCommand::Uninstall},
        {"isinstall", HelpCommand::IsInstall},
        {"show", HelpCommand::Show},
    };
    for (const auto &w : words) {
        const QString name = QString::fromLatin1(w.name);
        if (word == QLatin1String("--") + name || word == QLatin1Char('-') + name
            || word == QLatin1Char('/') + name)
            return w.command;
    }
    return HelpCommand::None;
}

bool runHelpCommand(const char *word, const char *file, int *exitCode)
{
    const HelpCommand command = helpCommandOf(QString::fromLocal8Bit(word));
    // Show needs the window, so HelpMainWindow::openArguments handles it, and here it is treated
    // like an unknown word.
    if (command == HelpCommand::None || command == HelpCommand::Show)
        return false;
    setHelpApplicationNames();
    const QString path = QString::fromLocal8Bit(file);
    int code = 0;
    const char *lead = "contents";
    const char *words = "";
    switch (command) {
    case HelpCommand::Install:
        code = installContents(path);
        words = code == 0 ? "installed" : code == 1 ? "not found" : "already installed";
        break;
    case HelpCommand::Uninstall:
        code = uninstallContents(path);
        words = code == 0 ? "uninstalled" : code == 1 ? "not found" : "not installed";
        break;
    default:
        code = isContentsInstalled(path);
        words = code == 0 ? "installed" : code == 1 ? "not found" : "not installed";
        break;
    }
    // For example, "--install x.cnt" with no such file prints: contents file "x.cnt" not found,
    // and sets the exit code to 1.
    if (code == 1)
        lead = "contents file";
    std::fprintf(stdout, "%s \"%s\" %s\n", lead, file, words);
    std::fflush(stdout);
    *exitCode = code;
    return true;
}
