// Faultcourier: the crash reporter.  The crash guard starts it after a crash
// with the report's folder, the report's file name and the log's file name:
//
//     Faultcourier FOLDER REPORT LOG
//
// It saves a copy of the report and the log beside the report
// (ReportArchive.h), then tells where the copy is: in a small window when a
// display is there, else in one line on the standard error stream.  It reads
// only the two files it is named and runs no other program (the folder
// button asks the desktop to show the folder).

#include "ReportArchive.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

using CrashHandler::SavedReport;

namespace {

std::string programOf(const std::string &reportName)
{
    const size_t dot = reportName.rfind('.');
    return dot != std::string::npos && dot > 0 ? reportName.substr(0, dot) : reportName;
}

std::string baseName(const std::string &path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The crashed program starts the reporter and then writes the report's last
// line and ends.  When the parent is that program, wait (a while at most)
// until it has ended, so that the copy holds the whole report.
void waitForCrashedProgram(const std::string &reportName)
{
    const pid_t parent = getppid();
    if (parent <= 1)
        return;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/%d/exe", static_cast<int>(parent));
    char exe[PATH_MAX];
    const ssize_t n = readlink(link, exe, sizeof exe - 1);
    if (n <= 0)
        return;
    std::string name = baseName(std::string(exe, static_cast<size_t>(n)));
    const std::string deleted = " (deleted)";
    if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
        name.resize(name.size() - deleted.size());
    if (programOf(name) != programOf(reportName))
        return;

    constexpr int kWaitMs = 10000;
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, parent, 0));
    if (fd >= 0 && getppid() == parent) {
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, kWaitMs) < 0 && errno == EINTR) {
        }
    } else {
        // No process descriptors: the parent has ended once we are adopted.
        const timespec pause{0, 10 * 1000 * 1000};
        for (int waited = 0; getppid() == parent && waited < kWaitMs; waited += 10)
            nanosleep(&pause, nullptr);
    }
    if (fd >= 0)
        ::close(fd);
}

std::string canonicalPath(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char real[PATH_MAX];
    if (!realpath(folder.c_str(), real))
        return path;
    std::string result(real);
    if (result.back() != '/')
        result += '/';
    return result + baseName(path);
}

// Whether windows can be shown: not on the platforms that draw nowhere, nor
// on X11 or Wayland without a display to connect to.
bool displayAvailable()
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const qsizetype end = platform.indexOf(':');
    if (end >= 0)
        platform.truncate(end);
    if (platform == "offscreen" || platform == "minimal")
        return false;
    if (platform.isEmpty() || platform == "xcb" || platform.startsWith("wayland"))
        return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;
}

std::string lineFor(const SavedReport &saved, const std::string &program, const std::string &report)
{
    switch (saved.status) {
    case SavedReport::Saved:
    case SavedReport::AlreadySaved:
        return "Faultcourier: the crash report of " + program + " was saved as "
            + canonicalPath(saved.path);
    case SavedReport::Empty:
        return "Faultcourier: the crash report " + report + " is empty; nothing was saved";
    case SavedReport::Failed:
        break;
    }
    return "Faultcourier: the crash report of " + program + " could not be saved: " + saved.error;
}

class CourierWindow : public QWidget
{
public:
    CourierWindow(const SavedReport &saved, const QString &program, const QString &report)
    {
        setWindowTitle(QStringLiteral("Faultcourier"));
        auto *icon = new QLabel;
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
        icon->setAlignment(Qt::AlignTop);

        auto *text = new QVBoxLayout;
        auto *title = new QLabel(tr("%1 stopped because of an internal error.").arg(program));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        text->addWidget(title);
        if (!saved.summary.empty())
            text->addWidget(new QLabel(QString::fromStdString(saved.summary)));

        const bool ok = saved.status == SavedReport::Saved || saved.status == SavedReport::AlreadySaved;
        const QString path = ok ? QDir::toNativeSeparators(QFile::decodeName(canonicalPath(saved.path).c_str()))
                                : QString();
        QString explanation;
        if (ok)
            explanation = tr("The crash report was saved as:");
        else if (saved.status == SavedReport::Empty)
            explanation = tr("The crash report %1 is empty; nothing was saved.").arg(report);
        else
            explanation = tr("The crash report could not be saved: %1\n"
                             "It stays in %2 until the next start of %3, which saves it.")
                              .arg(QString::fromStdString(saved.error), report, program);
        auto *what = new QLabel(explanation);
        what->setWordWrap(true);
        text->addWidget(what);
        if (ok) {
            auto *where = new QLabel(path);
            where->setTextInteractionFlags(Qt::TextSelectableByMouse);
            text->addWidget(where);
        }
        text->addStretch();

        auto *top = new QHBoxLayout;
        top->addWidget(icon);
        top->addLayout(text, 1);

        auto *buttons = new QDialogButtonBox;
        QPushButton *folder = buttons->addButton(tr("Open Folder"), QDialogButtonBox::ActionRole);
        QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
        const QString folderPath = QFileInfo(ok ? path : report).absolutePath();
        connect(folder, &QPushButton::clicked, this,
                [folderPath] { QDesktopServices::openUrl(QUrl::fromLocalFile(folderPath)); });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        close->setDefault(true);
        close->setFocus();

        auto *layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addWidget(buttons);
    }
};

} // namespace

int main(int argc, char **argv)
{
    signal(SIGPIPE, SIG_IGN);   // the crashed program's terminal may be gone
    if (argc != 4) {
        std::fprintf(stderr, "usage: Faultcourier FOLDER REPORT LOG\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string reportName = argv[2];
    const std::string logName = argv[3];
    const std::string program = programOf(reportName);
    std::string report = folder;
    if (!report.empty() && report.back() != '/')
        report += '/';
    report += reportName;

    waitForCrashedProgram(reportName);
    const SavedReport saved = CrashHandler::saveReport(folder, reportName, logName);
    const int status = saved.status == SavedReport::Saved || saved.status == SavedReport::AlreadySaved ? 0 : 1;

    if (!displayAvailable()) {
        std::fprintf(stderr, "%s\n", lineFor(saved, program, report).c_str());
        return status;
    }
    // A display that cannot be reached ends up on the offscreen platform
    // rather than ending the program.
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        platforms = "xcb;wayland";
    qputenv("QT_QPA_PLATFORM", platforms + ";offscreen");
    // Qt sees none of our arguments: a folder named "-platform" stays a folder.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "%s\n", lineFor(saved, program, report).c_str());
        return status;
    }
    CourierWindow window(saved, QFile::decodeName(program.c_str()), QFile::decodeName(report.c_str()));
    window.show();
    window.raise();
    window.activateWindow();
    app.exec();
    return status;
}
