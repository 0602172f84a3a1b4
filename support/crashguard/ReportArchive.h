#pragma once
// Saved copies of crash reports, so that the next start of a program, which
// empties its report, never loses one.
//
// The report "<base>.rpt" and the log named with it are copied into
// "<base>-crash-<YYYYMMDD>-<HHMMSS>.txt" in the report's folder (the time is
// the report's last change, that is the crash; "-2", "-3" ... follow it when
// that name is taken).  A copy is mode 0600, appears complete or not at all,
// never replaces an earlier one, and only the latest kKeptReports copies of a
// program are kept.
//
// The reporter saves the copy after a crash and marks the report as saved
// (".<report>.saved" beside it); the guard, before it empties the report at
// the next start, saves a copy itself unless the mark names this very report.
// Both hold an exclusive flock on the report while they work.

#include <string>

namespace CrashHandler {

constexpr int kKeptReports = 20;

struct SavedReport
{
    enum Status {
        Saved,          // path is the new copy
        AlreadySaved,   // the mark names this report; path is its copy
        Empty,          // nothing to save
        Failed          // error tells why
    };
    Status status = Failed;
    std::string path;
    // The report's "Exception code: ..." or "Assertion encountered: ..." line
    // without its end of line; empty when the report holds neither.
    std::string summary;
    std::string error;
};

// For the reporter: saves folder + reportName and folder + logName (logName
// may be empty: no log) unless the report is empty or already saved, and
// marks the report as saved.  Names are plain file names (no '/').
SavedReport saveReport(const std::string &folder, const std::string &reportName,
                       const std::string &logName);

} // namespace CrashHandler

namespace crashguard_detail {

// Takes an exclusive flock on fd, waiting at most timeoutMs; false on timeout.
bool lockReport(int fd, int timeoutMs);

// For the guard, before it empties its report: reportFd is the report
// (folder + reportName) open for reading and writing and locked by the
// caller.  Saves a copy unless the report is empty or already saved.
CrashHandler::SavedReport rescueReport(int reportFd, const std::string &folder,
                                       const std::string &reportName, const std::string &logName);

} // namespace crashguard_detail
