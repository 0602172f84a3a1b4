/*
 * Copies a crash report and its log into a timestamped file beside the report, so a later run can
 * empty the report without losing it. saveReport, used by the reporter, opens and locks the report
 * itself, then writes a mark naming the new copy. rescueReport, used by the guard, works on a
 * descriptor the caller has already opened and locked, and writes no mark. Both skip empty reports
 * and reports the mark already names, then go through writeCopy. writeCopy fills a hidden
 * temporary file, syncs it, renames it without replacing any file, and prunes older copies.
 */
#include "ReportArchive.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <tuple>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using CrashHandler::SavedReport;

namespace {

// A copy is named base + infix + 15-character stamp, then an optional "-N" with N of 2 or more,
// then the suffix; parseCopyName and placeCopy both keep to this shape.
constexpr char kCopyInfix[] = "-crash-";
constexpr char kCopySuffix[] = ".txt";

// Rejecting ".", ".." and any '/' keeps folder + name inside the folder, for the report, the log
// and the copy named by a mark.
bool isPlainName(const std::string &name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string withSlash(const std::string &folder)
{
    // An empty folder stays empty, and saveReport then refuses it.
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// The program's name: the report name without its extension.
std::string programBase(const std::string &reportName)
{
    const size_t dot = reportName.rfind('.');
    // A leading dot is not an extension: "app.rpt" gives "app", "a.b.rpt" gives "a.b", and ".rpt"
    // stays ".rpt".
    return dot != std::string::npos && dot > 0 ? reportName.substr(0, dot) : reportName;
}

std::string errorText(int error)
{
    return std::strerror(error);
}

bool writeAll(int fd, const char *data, size_t length)
{
    // Short writes are resumed from where they stopped, and EINTR is retried.
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const std::string &text)
{
    return writeAll(fd, text.data(), text.size());
}

// Reads fd from its start to its end.
bool readAll(int fd, std::string &out)
{
    out.clear();
    char buf[65536];
    off_t offset = 0;
    for (;;) {
        // pread from offset 0 leaves the descriptor's file position alone, so the guard's shared
        // descriptor is read whole wherever its position is.
        const ssize_t n = ::pread(fd, buf, sizeof buf, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        out.append(buf, static_cast<size_t>(n));
        offset += n;
    }
}

// Opens a regular file for reading without blocking on a FIFO or a device.
int openRegular(const std::string &path, int &error)
{
    // O_NONBLOCK keeps open from hanging on a FIFO; any non-regular file is then refused with
    // EINVAL.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = EINVAL;
        ::close(fd);
        return -1;
    }
    return fd;
}

// What tells one report file's content from another's.
std::string identity(const struct stat &st)
{
    char text[160];
    // Device, inode, size and modification time to the nanosecond: a report rewritten since the
    // mark was made gives a different line.
    std::snprintf(text, sizeof text, "%llu %llu %lld %lld %ld",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino),
                  static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    return text;
}

std::string markPath(const std::string &folder, const std::string &reportName)
{
    // For "app.rpt" in "dir/" this gives "dir/.app.rpt.saved", a hidden file.
    return folder + "." + reportName + ".saved";
}

// The copy that the mark names when it was made of this very report.
bool markedCopy(const std::string &folder, const std::string &reportName, const struct stat &st,
                std::string &copy)
{
    int error = 0;
    const int fd = openRegular(markPath(folder, reportName), error);
    if (fd < 0)
        return false;
    std::string text;
    const bool read = readAll(fd, text);
    ::close(fd);
    const size_t eol = text.find('\n');
    // The mark's first line must equal this report's identity; its second line is the copy's file
    // name.
    if (!read || eol == std::string::npos || text.compare(0, eol, identity(st)) != 0)
        return false;
    std::string name = text.substr(eol + 1);
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    // A mark whose name holds a '/' or is empty is ignored, so it cannot point outside the folder.
    if (!isPlainName(name))
        return false;
    copy = folder + name;
    // A copy that has since been removed no longer counts, and the report is saved again.
    return ::access(copy.c_str(), F_OK) == 0;
}

void writeMark(const std::string &folder, const std::string &reportName, const struct stat &st,
               const std::string &copyName)
{
    const std::string path = markPath(folder, reportName);
    // The mark is written to a temporary file and renamed, so a reader sees the old mark or the
    // whole new one; on failure no mark is left and the next save makes a new copy.
    std::string tmp = path + ".XXXXXX";
    const int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return;
    const bool ok = writeAll(fd, identity(st) + "\n" + copyName + "\n");
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0)
        ::unlink(tmp.c_str());
}

std::string summaryOf(const std::string &report)
{
    size_t from = 0;
    while (from < report.size()) {
        size_t to = report.find('\n', from);
        if (to == std::string::npos)
            to = report.size();
        const std::string line = report.substr(from, to - from);
        // The first line with either prefix wins, and it is returned without its end of line.
        if (line.rfind("Exception code: ", 0) == 0 || line.rfind("Assertion encountered: ", 0) == 0)
            return line;
        from = to + 1;
    }
    return std::string();
}

// Appends the log's section to the copy being written.
bool writeLog(int out, const std::string &folder, const std::string &logName)
{
    if (logName.empty())
        return true;
    int error = 0;
    const int fd = isPlainName(logName) ? openRegular(folder + logName, error) : -1;
    if (fd < 0) {
        if (!isPlainName(logName))
            error = EINVAL;
        // A missing or unreadable log does not fail the copy; a line with the reason stands in its
        // place.
        return writeAll(out, "\n--- no log " + logName + ": " + errorText(error) + " ---\n");
    }
    bool ok = writeAll(out, "\n--- begin " + logName + " ---\n");
    char buf[65536];
    bool endsWithNewline = true;
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Only the last chunk decides whether a newline is needed before the end line.
        endsWithNewline = buf[n - 1] == '\n';
        ok = writeAll(out, buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (ok && !endsWithNewline)
        ok = writeAll(out, "\n");
    return ok && writeAll(out, "--- end " + logName + " ---\n");
}

struct CopyName
{
    std::string stamp;      // YYYYMMDD-HHMMSS
    unsigned long number;   // 1 without a suffix
    std::string name;
};

bool parseCopyName(const std::string &name, const std::string &base, CopyName &out)
{
    const std::string prefix = base + kCopyInfix;
    const size_t suffixLength = std::strlen(kCopySuffix);
    // The name must at least hold the prefix, the 15 stamp characters and the suffix.
    if (name.size() < prefix.size() + 15 + suffixLength || name.compare(0, prefix.size(), prefix) != 0
        || name.compare(name.size() - suffixLength, suffixLength, kCopySuffix) != 0)
        return false;
    const std::string rest = name.substr(prefix.size(), name.size() - prefix.size() - suffixLength);
    for (size_t i = 0; i < 15; ++i) {
        // Stamp positions 0 to 7 and 9 to 14 are digits, and position 8 is '-'.
        if (i == 8 ? rest[i] != '-' : (rest[i] < '0' || rest[i] > '9'))
            return false;
    }
    out.stamp = rest.substr(0, 15);
    out.number = 1;
    out.name = name;
    if (rest.size() == 15)
        return true;
    // A suffix is '-' plus 1 to 6 digits, so rest is 17 to 22 characters long.
    if (rest[15] != '-' || rest.size() == 16 || rest.size() > 22)
        return false;
    for (size_t i = 16; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return false;
    }
    out.number = std::strtoul(rest.c_str() + 16, nullptr, 10);
    // "-0" and "-1" are refused, since placeCopy writes no suffix for the first name.
    return out.number >= 2;
}

std::vector<CopyName> listCopies(const std::string &folder, const std::string &base)
{
    std::vector<CopyName> copies;
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return copies;
    while (const dirent *entry = ::readdir(dir)) {
        CopyName copy;
        struct stat st{};
        if (parseCopyName(entry->d_name, base, copy)
            && fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            copies.push_back(copy);
    }
    ::closedir(dir);
    // The digit stamps have a fixed width, so string order is time order; the number then orders
    // copies made in the same second, oldest first.
    std::sort(copies.begin(), copies.end(), [](const CopyName &a, const CopyName &b) {
        return std::tie(a.stamp, a.number) < std::tie(b.stamp, b.number);
    });
    return copies;
}

// Removes the oldest copies beyond the kept number; never the one just saved.
void removeOldCopies(const std::string &folder, const std::string &base, const std::string &keep)
{
    std::vector<CopyName> copies = listCopies(folder, base);
    // With 23 copies and 20 kept, the 3 oldest go; if the new copy is among them it is skipped and
    // the next one goes instead.
    size_t excess = copies.size() > static_cast<size_t>(CrashHandler::kKeptReports)
        ? copies.size() - CrashHandler::kKeptReports : 0;
    for (const CopyName &copy : copies) {
        if (excess == 0)
            break;
        if (copy.name == keep)
            continue;
        ::unlink((folder + copy.name).c_str());
        --excess;
    }
}

// Gives the finished temporary file its name without replacing any file.
bool placeCopy(const std::string &tmp, const std::string &folder, const std::string &stem,
               std::string &name, int &error)
{
    // Tries stem, then stem-2 up to stem-999; when every name is taken it fails with EEXIST.
    for (unsigned number = 1; number < 1000; ++number) {
        name = stem;
        if (number > 1)
            name += '-' + std::to_string(number);
        name += kCopySuffix;
        const std::string path = folder + name;
        // RENAME_NOREPLACE fails with EEXIST rather than overwrite an earlier copy.
        if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        // EINVAL or ENOSYS means the flag is unsupported here; any other error ends the attempt.
        if (errno != EINVAL && errno != ENOSYS) {
            error = errno;
            return false;
        }
        // No exclusive rename on this file system: a hard link does the same.
        if (::link(tmp.c_str(), path.c_str()) == 0) {
            ::unlink(tmp.c_str());
            return true;
        }
        if (errno != EEXIST) {
            error = errno;
            return false;
        }
    }
    error = EEXIST;
    return false;
}

SavedReport writeCopy(const std::string &folder, const std::string &reportName,
                      const std::string &logName, const std::string &report,
                      const struct stat &st, const std::string &savedBy)
{
    SavedReport result;
    result.summary = summaryOf(report);
    const std::string base = programBase(reportName);

    // These defaults stay when localtime_r fails.
    char stamp[32] = "00000000-000000";
    char when[32] = "?";
    struct tm local{};
    // The stamp is the report's last change, not the time of saving.
    if (localtime_r(&st.st_mtim.tv_sec, &local)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    }

    // The temporary name starts with a dot and has no ".txt" ending, so listCopies never counts
    // it.
    std::string tmp = folder + "." + base + kCopyInfix + "XXXXXX";
    const int out = mkostemp(tmp.data(), O_CLOEXEC);
    if (out < 0) {
        result.error = "cannot write into " + folder + ": " + errorText(errno);
        return result;
    }
    fchmod(out, 0600);
    std::string head = "Crash report of " + base + "\n"
        + "Time of the crash: " + when + "\n"
        + "Saved by: " + savedBy + "\n"
        + "Report: " + folder + reportName + "\n";
    if (!logName.empty())
        head += "Log: " + folder + logName + "\n";
    head += "\n--- begin " + reportName + " ---\n";
    // The chain stops at the first failed write, and a report without a final newline gets one
    // before its end line.
    bool ok = writeAll(out, head) && writeAll(out, report)
        && (report.empty() || report.back() == '\n' || writeAll(out, "\n"))
        && writeAll(out, "--- end " + reportName + " ---\n")
        && writeLog(out, folder, logName);
    // errno is read right after the writes, so error holds the cause when one of them failed.
    int error = errno;
    // EINVAL from fsync is ignored; otherwise the data is synced before the rename makes the copy
    // visible.
    if (ok && ::fsync(out) != 0 && errno != EINVAL) {
        ok = false;
        error = errno;
    }
    // A close error only counts when nothing failed before it, so the first cause is kept.
    if (::close(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    std::string name;
    if (ok)
        ok = placeCopy(tmp, folder, base + kCopyInfix + stamp, name, error);
    if (!ok) {
        ::unlink(tmp.c_str());
        result.error = "cannot write into " + folder + ": " + errorText(error);
        return result;
    }
    result.status = SavedReport::Saved;
    result.path = folder + name;
    // Pruning runs only after a successful save and spares the new copy.
    removeOldCopies(folder, base, name);
    return result;
}

} // namespace

namespace crashguard_detail {

bool lockReport(int fd, int timeoutMs)
{
    // Tries every 10 ms, so a timeout of 10000 allows about a thousand tries.
    for (int waited = 0;; waited += 10) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // Any error besides contention or an interrupt ends the wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (waited >= timeoutMs)
            return false;
        const timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

SavedReport rescueReport(int reportFd, const std::string &folderIn, const std::string &reportName,
                         const std::string &logName)
{
    SavedReport result;
    const std::string folder = withSlash(folderIn);
    struct stat st{};
    if (fstat(reportFd, &st) != 0) {
        result.error = errorText(errno);
        return result;
    }
    // Emptiness is judged by fstat's size, before any read.
    if (st.st_size == 0) {
        result.status = SavedReport::Empty;
        return result;
    }
    // Unlike saveReport, summary stays empty on this path.
    if (markedCopy(folder, reportName, st, result.path)) {
        result.status = SavedReport::AlreadySaved;
        return result;
    }
    std::string report;
    if (!readAll(reportFd, report)) {
        result.error = errorText(errno);
        return result;
    }
    // No mark is written here, because the guard empties the report next.
    return writeCopy(folder, reportName, logName, report, st,
                     "the next start of " + programBase(reportName));
}

} // namespace crashguard_detail

namespace CrashHandler {

SavedReport saveReport(const std::string &folderIn, const std::string &reportName,
                       const std::string &logName)
{
    SavedReport result;
    const std::string folder = withSlash(folderIn);
    // withSlash leaves an empty folder empty, so an empty folderIn is refused here.
    if (folder.empty() || !isPlainName(reportName) || (!logName.empty() && !isPlainName(logName))) {
        result.error = "the report folder and plain file names are needed";
        return result;
    }
    int error = 0;
    const int fd = openRegular(folder + reportName, error);
    if (fd < 0) {
        result.error = "cannot read " + folder + reportName + ": " + errorText(error);
        return result;
    }
    // The next start of the program may be saving it at this moment.
    crashguard_detail::lockReport(fd, 10000);
    std::string report;
    struct stat st{};
    // The stat is taken after the read, so the identity matches the content just read.
    if (!readAll(fd, report) || fstat(fd, &st) != 0) {
        result.error = "cannot read " + folder + reportName + ": " + errorText(errno);
    } else if (report.empty()) {
        result.status = SavedReport::Empty;
    } else if (markedCopy(folder, reportName, st, result.path)) {
        result.status = SavedReport::AlreadySaved;
        result.summary = summaryOf(report);
    } else {
        result = writeCopy(folder, reportName, logName, report, st, "Faultcourier");
        if (result.status == SavedReport::Saved)
            writeMark(folder, reportName, st, result.path.substr(folder.size()));
    }
    ::close(fd);
    return result;
}

} // namespace CrashHandler
