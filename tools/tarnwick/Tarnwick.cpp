/*
 * Runs an ODBC command-line SQL client: parseArguments reads the options and a UID/PWD@DSN logon,
 * run connects and later ends the session, and readLoop takes lines from a -f script, from piped
 * standard input or from a readline console. It cuts those lines into statements with a
 * dialect-aware splitter and hands each line to runBuiltin or each statement to executeStatement.
 * Results go to the text, HTML or INSERT printers, which share a per-result column cache that must
 * be reset before a result's columns are loaded. Flags set while reading (failed, uncommitted,
 * rollbackFailed) decide in run whether the session commits or rolls back, and what it returns.
 * Ctrl-C reaches a signal handler that only writes to pipes: a watcher thread cancels the running
 * statement, and the line readers poll the other pipe to drop the line being typed.
 */
#include "Tarnwick.h"
#include "BoundedRead.h"
#include "ScriptSplitter.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore5Compat/QTextCodec>
#include <QtCore5Compat/QTextDecoder>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <strings.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <readline/history.h>
#include <readline/readline.h>

// Name of the locale's encoding, shown after connecting and in the error for input that does not
// validate as UTF-8.
std::string localeEncoding;

namespace {

// Byte cap for the user, password and data source; the UTF-16 buffers in run are one unit longer
// to hold the terminating zero.
constexpr std::size_t logonFieldMax = 300;
// Bytes of a value shown in text and HTML output; bindRows sizes each row-array cell from it.
constexpr std::size_t valueMax = 300;
// Upper bound on a column's display width, applied after the -m limit.
constexpr int widthMax = 300;
// Row arrays of the text and HTML output: at most this many rows, and rows
// of wide results fewer, so the buffers stay near this size.
constexpr SQLULEN rowArrayRows = 256;
// Example: ten UTF-8 cells of 305 bytes make 3050 bytes a row, and 4194304 / 3050 = 1375 is
// clamped to 256 rows; a hundred wide cells of 606 bytes make 60600 bytes, giving 69 rows.
constexpr SQLULEN rowArrayBytes = 4 * 1024 * 1024;

// Error messages go to stderr after what is already on stdout.
void error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void error(const char *format, ...)
{
    std::fflush(stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

// A UTF-8 continuation byte has the form 10xxxxxx; the mask keeps the top two bits.
inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The first at most max bytes of text, not cut inside a UTF-8 sequence.
std::string cutBytes(const std::string &text, std::size_t max)
{
    // Text that already fits is returned whole, so text[max] below is always a valid index.
    if (text.size() <= max)
        return text;
    // Starts at the first excluded byte and steps back while it is a continuation byte, so the cut
    // lands before a sequence's lead byte. Example: "aé" is 'a', 0xC3, 0xA9; with max 2, text[2]
    // is 0xA9, n falls to 1 and only "a" is kept.
    std::size_t n = max;
    while (n > 0 && isContinuation(static_cast<unsigned char>(text[n])))
        --n;
    return text.substr(0, n);
}

// Text cut to width characters and padded with blanks to width characters.
void appendField(std::string &out, const std::string &text, int width)
{
    // Characters are counted as lead bytes. The scan stops at the lead byte of character width+1,
    // so the continuation bytes of the last kept character are still copied. Example: "héllo" at
    // width 3 keeps the 4 bytes of "hél".
    int chars = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            if (chars == width)
                break;
            ++chars;
        }
        ++i;
    }
    out.append(text, 0, i);
    // Padding counts code points, not screen columns, so wide glyphs make the row longer on
    // screen.
    if (chars < width)
        out.append(static_cast<std::size_t>(width - chars), ' ');
}

// Replaces &, <, > and double quotes; every other byte is copied as it is, so UTF-8 sequences pass
// through intact.
std::string htmlEscape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Writes each occurrence of quote twice. Example: quote "'" turns O'Neil into O''Neil. An empty
// quote returns the value unchanged, since searching for an empty string would match at every
// position.
std::string doubled(const std::string &value, const std::string &quote)
{
    if (quote.empty())
        return value;
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = value.find(quote, from);
        if (at == std::string::npos)
            break;
        // Copies up to and including the found quote; the next line then adds the second copy.
        out.append(value, from, at + quote.size() - from);
        out += quote;
        from = at + quote.size();
    }
    out.append(value, from, std::string::npos);
    return out;
}

// Leading decimal digits; no digits give 0.
int leadingNumber(const char *text)
{
    // Clamped at 1000000000 so the int cannot overflow. A leading sign or blank stops the scan at
    // once, so "-5" and " 5" give 0, and "12abc" gives 12.
    long long n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        n = n * 10 + (*text - '0');
        if (n > 1000000000)
            n = 1000000000;
    }
    return static_cast<int>(n);
}

std::string cutLogonField(const std::string &text)
{
    return cutBytes(text, logonFieldMax);
}

// explicit_bzero overwrites the bytes in a way the compiler may not drop as a dead store, before
// clear() shortens the string.
void secureClear(std::string &text)
{
    if (!text.empty())
        explicit_bzero(text.data(), text.size());
    text.clear();
}

// Clamps a reported length to 0..max units, since a negative length or one larger than the buffer
// would otherwise read past what was filled.
std::string fromUtf16(const SQLWCHAR *text, SQLSMALLINT length, SQLSMALLINT max)
{
    std::size_t units = length < 0 ? 0 : static_cast<std::size_t>(length);
    if (units > static_cast<std::size_t>(max))
        units = static_cast<std::size_t>(max);
    return toUtf8String(text, units);
}

} // namespace

// Prints each diagnostic as type, state and text, then clears the list so that later isEmpty
// checks do not see these messages again.
void printMessages(ODBCObjectList *messages)
{
    if (!messages)
        return;
    for (ODBCObject *o = messages->getFirst(); o; o = o->getNext()) {
        auto *m = static_cast<ODBCMessage *>(o);
        printUtf8("%s %s %s\n", m->getTypeName(), m->getState(), m->getText() ? m->getText() : "");
    }
    messages->clear();
}

// File input -----------------------------------------------------------------

FileLineReader::FileLineReader(QFile *file, QTextCodec *codec) : file(file), codec(codec) {}

// The decoder is created on the first readLine call, so it may still be null here.
FileLineReader::~FileLineReader()
{
    delete decoder;
}

// pending holds decoded UTF-16 text that has not been returned yet. A line is returned once
// pending holds a line feed or the file has ended; a final line without a line feed is still
// returned, and false comes only when the file has ended and pending is empty.
bool FileLineReader::readLine(std::string *line)
{
    for (;;) {
        const std::size_t lf = pending.find(u'\n');
        if (lf != std::u16string::npos || atEnd) {
            if (lf == std::u16string::npos && pending.empty())
                return false;
            std::size_t end = lf == std::u16string::npos ? pending.size() : lf;
            std::size_t lineEnd = end;
            // A carriage return directly before the line end is removed; a carriage return
            // elsewhere stays in the line.
            if (lineEnd > 0 && pending[lineEnd - 1] == u'\r')
                --lineEnd;
            const QString text = QString::fromUtf16(pending.data(), static_cast<qsizetype>(lineEnd));
            pending.erase(0, lf == std::u16string::npos ? pending.size() : lf + 1);
            const QByteArray utf8 = text.toUtf8();
            line->assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
            return true;
        }
        // Reads up to 64 KiB; an empty chunk means end of file or a read error, and both end the
        // input.
        const QByteArray chunk = file->read(65536);
        if (!started) {
            started = true;
            // A byte-order mark decides over the chosen codec.
            QTextCodec *base = codec ? codec : QTextCodec::codecForLocale();
            // codecForUtfText uses a UTF-8, UTF-16 or UTF-32 byte-order mark when the first chunk
            // has one, and otherwise falls back to base.
            QTextCodec *chosen = QTextCodec::codecForUtfText(chunk, base);
            decoder = chosen->makeDecoder();
        }
        if (chunk.isEmpty()) {
            atEnd = true;
            continue;
        }
        // The decoder keeps state between calls, so a multi-byte character split across two chunks
        // is still decoded as one character.
        const QString decoded = decoder->toUnicode(chunk);
        pending.append(reinterpret_cast<const char16_t *>(decoded.utf16()), static_cast<std::size_t>(decoded.size()));
    }
}

// Tarnwick ---------------------------------------------------------------

Tarnwick::Tarnwick() : environment(new ODBCEnvironment) {}

Tarnwick::~Tarnwick()
{
    delete environment;
    if (inputFile) {
        inputFile->close();
        delete inputFile;
    }
    wipeSecrets();
}

// Only the password is held as a secret; this runs right after connecting and again at
// destruction.
void Tarnwick::wipeSecrets()
{
    secureClear(password);
}

// Each usage line is padded to 59 characters and written to stderr after stdout is flushed;
// snprintf cuts any line longer than 126 characters.
void Tarnwick::printUsage()
{
    static const char *const lines[] = {
        "Usage:",
        "       tarnwick [ [options] [logon] ]",
        "",
        "   Options:",
        "",
        "   -s         list data source names",
        "   -r         list drivers",
        "   -w         wrap results in an HTML table",
        "   -tTable    wrap results in INSERT SQL",
        "   -qn,n,...  comma separated list of column",
        "              numbers where values should be",
        "              quoted (use with -t)",
        "   -ux        char to use to quote char data",
        "   -ex        char(s) to use to terminate",
        "              statements (i.e. use with -t)",
        "   -mn        limit column display width to n",
        "   -a         make ODBC calls asynch",
        "   -c         make autocommit calls.",
        "              By default autocommit is disabled.",
        "   -fFile     execute statements from file",
        "   -nEncoding encoding to use for reading the file",
        "   -v         verbose off.",
        "   --version  version",
        "   --help     this text",
        "",
        "   Logon",
        "",
        "   UID/PWD@DSN",
        "   UID@DSN    asks for the password without echo",
        "   /@DSN      neither user nor password",
        "",
        "   UID - user, PWD - password, DSN - data source name",
        "   A password on the command line can be seen by other",
        "   users: prefer UID@DSN.",
        "",
        "   Note",
        "   Statements should end by default with a ';'",
        "   Type help at the SQL> prompt for the commands.",
    };
    std::string text = "\nTarnwick: Release 2.3 Production Unicode enabled \nCopyright (C) Quorvel. All rights reserved.\n";
    char padded[128];
    for (const char *line : lines) {
        std::snprintf(padded, sizeof padded, "%-59s\n", line);
        text += padded;
    }
    text += "\n\n";
    std::fflush(stdout);
    std::fprintf(stderr, "%s", text.c_str());
}

// A slash counts only when it comes before the first "@"; otherwise everything before the first
// "@" is the user. Examples: "scott/tiger@db" gives user scott, password tiger and data source db;
// "/@db" gives an empty user and an empty but given password, so readPassword asks nothing. This
// method always returns true.
bool Tarnwick::parseLogon(char *logon)
{
    // UID/PWD@DSN; UID@DSN has no password part. Further "@" parts: the last
    // names the data source.
    std::string text = logon;
    const std::size_t slash = text.find('/');
    const std::size_t at = text.find('@');
    std::string rest;
    if (slash != std::string::npos && (at == std::string::npos || slash < at)) {
        // The password ends at the first "@" after the slash, so a password cannot contain "@".
        user = cutLogonField(text.substr(0, slash));
        const std::size_t passwordEnd = text.find('@', slash + 1);
        // Copied in place, so that no temporary copy of the password is left behind.
        const std::size_t passwordLength =
            (passwordEnd == std::string::npos ? text.size() : passwordEnd) - slash - 1;
        password.assign(text, slash + 1, passwordLength);
        // A password over logonFieldMax bytes is cut at a UTF-8 boundary, and the dropped bytes
        // are zeroed before the resize.
        if (password.size() > logonFieldMax) {
            std::size_t n = logonFieldMax;
            while (n > 0 && isContinuation(static_cast<unsigned char>(password[n])))
                --n;
            explicit_bzero(password.data() + n, password.size() - n);
            password.resize(n);
        }
        passwordGiven = true;
        // The password leaves the process's argument list at once.
        const std::size_t wipeEnd = passwordEnd == std::string::npos ? text.size() : passwordEnd;
        // The argument keeps its length, with only the password characters replaced by x.
        for (std::size_t i = slash + 1; i < wipeEnd; ++i)
            logon[i] = 'x';
        if (passwordEnd != std::string::npos)
            rest = text.substr(passwordEnd + 1);
    } else {
        user = cutLogonField(text.substr(0, at));
        if (at != std::string::npos)
            rest = text.substr(at + 1);
    }
    // text held a copy of the whole logon, password included.
    secureClear(text);
    std::size_t from = 0;
    // Each "@"-separated part that is not empty overwrites dataSource, so the last non-empty one
    // wins. Example: rest "x@y@" gives parts "x", "y" and "", and the result is "y". When there is
    // no "@" at all, dataSource keeps its earlier value.
    while (from <= rest.size()) {
        std::size_t next = rest.find('@', from);
        if (next == std::string::npos)
            next = rest.size();
        if (next > from)
            dataSource = cutLogonField(rest.substr(from, next - from));
        from = next + 1;
    }
    return true;
}

// Asks only when no password was given and standard input is a terminal; otherwise the password
// stays as it was, possibly empty. This method always returns true.
bool Tarnwick::readPassword()
{
    if (passwordGiven || !isatty(STDIN_FILENO))
        return true;
    std::fflush(stdout);
    std::fprintf(stderr, "Password: ");
    termios saved{};
    const bool haveTerm = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (haveTerm) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // TCSAFLUSH also discards input typed before the prompt appeared.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string typed;
    char c;
    // Reads one byte at a time so that nothing after the line end is taken from standard input,
    // which is read again later. Reading stops at LF, CR, end of input or an error.
    while (read(STDIN_FILENO, &c, 1) == 1 && c != '\n' && c != '\r')
        typed += c;
    if (haveTerm)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
    password = cutLogonField(typed);
    secureClear(typed);
    // The last byte read stays in c and is zeroed too.
    explicit_bzero(&c, sizeof c);
    return true;
}

// The largest script -f reads.
static constexpr qint64 maxScriptSize = qint64(2) * 1024 * 1024 * 1024;

// A later -f replaces an earlier one. On failure the new QFile stays allocated and fileInput is
// not set, and the false return ends argument parsing.
bool Tarnwick::openInputFile(const char *value)
{
    delete inputFile;
    inputFile = new QFile;
    // Binary: the reader ends lines itself and keeps a carriage return inside a line.
    // Only a regular file: a FIFO or device would block or never end.
    QString why;
    if (!BoundedRead::open(inputFile, QFile::decodeName(QByteArray(value)), &why, maxScriptSize)) {
        error("[qzsql]ERROR: Failed to open file: %s\n[qzsql]ERROR: %s\n", value, why.toLocal8Bit().constData());
        return false;
    }
    fileInput = true;
    return true;
}

bool Tarnwick::chooseCodec(const char *value)
{
    // The codec is only stored here and is used when readLoop builds the file reader, so -n may
    // come before or after -f.
    QTextCodec *codec = QTextCodec::codecForName(QByteArray(value));
    if (codec) {
        inputCodec = codec;
        printUtf8("Using files encoded as %s\n", value);
        return true;
    }
    std::printf("\nEncodings available :\n\n");
    const QList<QByteArray> names = QTextCodec::availableCodecs();
    int i = 0;
    for (const QByteArray &name : names) {
        // Names are separated by tabs, with a line break after every fourth name.
        std::printf("%-20s%c", name.constData(), (i % 4) == 3 ? '\n' : '\t');
        ++i;
    }
    std::printf("\n");
    return false;
}

// Returns false when the run should stop here: no arguments, --help, --version, -s, -r, an unknown
// option, or a failed -f or -n. In the help, version and listing cases listingCode holds 0 or 1 to
// tell success from failure.
bool Tarnwick::parseArguments(int argc, char **argv)
{
    if (argc < 2) {
        printUsage();
        return false;
    }
    bool logonSeen = false;
    for (int i = 1; i < argc; ++i) {
        char *arg = argv[i];
        if (arg[0] != '-') {
            // Only the first argument without a leading dash is read as the logon; later ones are
            // skipped.
            if (!logonSeen) {
                logonSeen = true;
                parseLogon(arg);
            }
            continue;
        }
        // Option values are attached to the option, as in -tTable. For "-" alone arg[1] is the
        // terminating zero, so value points at it instead of past it, and the default case prints
        // the usage.
        const char *value = arg[1] ? arg + 2 : arg + 1;
        switch (arg[1]) {
        case '-':
            if (std::strcmp(arg, "--version") == 0) {
                std::printf("Tarnwick 2.3\n");
                listingCode = 0;
            } else {
                printUsage();
                listingCode = std::strcmp(arg, "--help") == 0 ? 0 : 1;
            }
            return false;
        case 's':
        case 'r':
            // The listings need only the environment, so they run before any connection, and any
            // options after them are not read.
            listingCode = showCatalog(arg[1] == 's' ? "dsn" : "driver") ? 0 : 1;
            return false;
        case 'w': html = 1; break;
        case 't': insertTable = value; break;
        case 'q':
            quotedColumns = value;
            hasQuotedColumns = true;
            break;
        case 'u': quote = value; break;
        case 'e': terminator = value; break;
        // A value without leading digits gives 0, which getColumnWidth treats as no limit.
        case 'm': maxWidth = leadingNumber(value); break;
        case 'a': async = true; break;
        case 'c': autoCommit = true; break;
        case 'f':
            if (!openInputFile(value))
                return false;
            break;
        case 'n':
            if (!chooseCodec(value))
                return false;
            break;
        // Turning verbose off hides every driver diagnostic that printMessages would show.
        case 'v': verbose = 0; break;
        default:
            printUsage();
            return false;
        }
    }
    return true;
}

void Tarnwick::clearMessages()
{
    if (statement)
        statement->getMessages()->clear();
    if (connection)
        connection->getMessages()->clear();
}

bool Tarnwick::run()
{
    // The connection object is created before the password prompt so that a failure to connect can
    // report the driver's diagnostics.
    connection = new ODBCConnection(environment);
    readPassword();
    // Each buffer holds logonFieldMax units plus a terminating zero, and the conversions are given
    // their capacity in bytes, that is units times two.
    std::vector<Utf16Unit> dsn16(logonFieldMax + 1, 0), user16(logonFieldMax + 1, 0), password16(logonFieldMax + 1, 0);
    utf8ToUtf16(dataSource.c_str(), dsn16.data(), dsn16.size() * 2, __FILE__, __LINE__);
    utf8ToUtf16(user.c_str(), user16.data(), user16.size() * 2, __FILE__, __LINE__);
    utf8ToUtf16(password.c_str(), password16.data(), password16.size() * 2, __FILE__, __LINE__);
    const SQLRETURN rc = connection->doConnect(dsn16.data(), SQL_NTS, user16.data(), SQL_NTS, password16.data(), SQL_NTS);
    // The UTF-16 copy of the password is zeroed as soon as the connect call returns, whether or
    // not it succeeded.
    explicit_bzero(password16.data(), password16.size() * sizeof(Utf16Unit));
    wipeSecrets();
    if (!odbcOk(rc)) {
        error("[qzsql]ERROR: Failed to connect\n");
        if (verbose)
            printMessages(connection->getMessages());
        if (dataSource.empty())
            error("[qzsql]ERROR: No data source given: the log-on form is UID[/PWD]@DSN (tarnwick -s lists the data "
                  "sources)\n");
        return false;
    }
    // Autocommit is switched off unless -c was given; executeStatement switches it off again
    // before every statement.
    if (!autoCommit && !connection->setAutoCommitOff()) {
        if (verbose)
            printMessages(connection->getMessages());
        error("[qzsql]ERROR: Failed to disable auto commit\n");
        return false;
    }
    statement = new ODBCStatement(connection);
    // Asynchronous mode is set on the one statement handle that every statement and catalogue
    // listing reuses.
    if (async && !odbcOk(statement->setSQL_ATTR_ASYNC_ENABLE(1))) {
        if (verbose)
            printMessages(statement->getMessages());
        error("[qzsql]ERROR: Failed to turn asynch on\n");
        return false;
    }
    if (verbose)
        printMessages(statement->getMessages());
    statement->getMessages()->clear();

    readLoop();

    delete statement;
    statement = nullptr;
    // The session ends in one of three ways: after a failed rollback or an interrupted script the
    // work is rolled back; with uncommitted work, switching autocommit on commits it under ODBC
    // rules; otherwise a manual-commit session is rolled back.
    if (rollbackFailed) {
        // The work must not be committed by switching autocommit on.
        connection->rollbackTransaction();
        connection->getMessages()->clear();
    } else if (uncommitted) {
        // Ending the session commits what is not committed yet, and says so.
        if (!connection->setAutoCommitOn()) {
            if (verbose)
                printMessages(connection->getMessages());
            error("[qzsql]ERROR: Failed to end transaction\n");
            return false;
        }
        // On standard error: a script's redirected results stay as they are.
        error("Session ended: the statements not committed yet are committed.\n");
    } else if (!autoCommit && !connection->rollbackTransaction()) {
        // No statement ran since the last commit or rollback: only what the
        // catalogue listings opened is ended.
        if (verbose)
            printMessages(connection->getMessages());
        error("[qzsql]ERROR: Failed to end transaction\n");
        return false;
    }
    if (!odbcOk(connection->doDisconnect())) {
        if (verbose)
            printMessages(connection->getMessages());
        error("[qzsql]ERROR: Failed to properly disconnect\n");
        return false;
    }
    // A session that connects and disconnects cleanly still returns false when a statement,
    // listing or the input itself failed.
    return !failed;
}

// Input ------------------------------------------------------------------

namespace {

// Ctrl-C: the handler only writes to a pipe. While a statement runs, the
// watcher thread cancels it on the driver; while input is read, the reader
// sees the pipe and discards the line being typed.
volatile sig_atomic_t statementRunning = 0;
// Non-blocking, so drain stops when the pipe is empty and the handler's write never blocks.
int cancelPipe[2] = {-1, -1}; // read by the watcher thread
int promptPipe[2] = {-1, -1}; // read by the line readers
// Set by readKey when Ctrl-C ends a console line, and read by readConsoleLine to drop that line.
bool lineInterrupted = false;

// Does only a write, which may be called from a signal handler, and restores errno so the
// interrupted code sees its own. statementRunning chooses which pipe receives the byte.
void onInterrupt(int)
{
    const int saved = errno;
    const char c = 'c';
    const int fd = statementRunning ? cancelPipe[1] : promptPipe[1];
    if (fd >= 0 && write(fd, &c, 1) < 0) {
        // Nothing to do: a full pipe already holds a request.
    }
    errno = saved;
}

// Empties the pipe so that several Ctrl-C presses count as a single request; this relies on the
// pipe being non-blocking to return once it is empty.
void drain(int fd)
{
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
}

// On failure both ends are set to -1, so closePipe and the readers skip them.
bool makePipe(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        fds[0] = fds[1] = -1;
        return false;
    }
    return true;
}

void closePipe(int fds[2])
{
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0)
            close(fds[i]);
    fds[0] = fds[1] = -1;
}

// Waits until fd is readable. False when Ctrl-C was pressed first.
bool waitForInput(int fd)
{
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {promptPipe[0], POLLIN, 0}};
        // Without a prompt pipe only fd is watched, and Ctrl-C then cannot end the wait. The
        // timeout of -1 makes poll wait without limit.
        const int n = poll(fds, promptPipe[0] >= 0 ? 2 : 1, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // On a poll error other than EINTR the caller goes on to read, so the error or end of
            // input shows up there.
            return true; // let the read report the error
        }
        // The prompt pipe is checked first, so Ctrl-C wins even when input is also ready.
        if (promptPipe[0] >= 0 && (fds[1].revents & POLLIN)) {
            drain(promptPipe[0]);
            return false;
        }
        // Any event on fd, including a hang-up, returns, so the following read can see the end of
        // input.
        if (fds[0].revents)
            return true;
    }
}

// readline's key reader: Ctrl-C ends the line, which the loop then discards.
int readKey(FILE *stream)
{
    for (;;) {
        // Returning a line feed makes readline finish the line, and the flag tells readConsoleLine
        // to drop it.
        if (!waitForInput(fileno(stream))) {
            lineInterrupted = true;
            return '\n';
        }
        unsigned char c;
        const ssize_t n = read(fileno(stream), &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && errno == EINTR)
            continue;
        // A read of zero bytes or any error other than EINTR ends input for readline.
        return EOF;
    }
}

// Converts raw console bytes from the locale to UTF-8 with a line feed
// appended. *ok is false when the bytes could not be converted.
void consoleToUtf8(const char *raw, std::size_t length, std::string *line, bool *ok)
{
    *ok = true;
    // In a UTF-8 locale the bytes are taken as they are; readLoop checks them later with
    // validateUtf8.
    if (consoleIsUtf8()) {
        line->assign(raw, length);
    } else if (!localeToUtf8(raw, length, line)) {
        error("Error file %s:%d (%s -> UTF8) code (%d)\n", __FILE__, __LINE__, consoleCodeset(), sourceIllegal);
        *ok = false;
    }
    *line += '\n';
}

// One console line as UTF-8 with its line feed. False at the end of input;
// *ok is false when the line could not be converted from the locale.
bool readConsoleLine(const char *prompt, std::string *line, bool *ok)
{
    // Reset before each line so that an earlier Ctrl-C cannot drop this line.
    lineInterrupted = false;
    char *raw = readline(prompt);
    // readline gives null at end of input, for example Ctrl-D on an empty line.
    if (!raw)
        return false;
    if (lineInterrupted) {
        // Ctrl-C: the typed text is dropped and not kept in the history.
        std::free(raw);
        // A bare line feed reaches readLoop as an empty line, which runs nothing and leaves any
        // pending statement as it is.
        line->assign("\n");
        *ok = true;
        return true;
    }
    // The history keeps the raw locale bytes, exactly as typed.
    add_history(raw);
    consoleToUtf8(raw, std::strlen(raw), line, ok);
    std::free(raw);
    return true;
}

// Standard input that is not a terminal: buffered lines, echoed after
// their prompt as at the console.
class StreamLineReader
{
public:
    // buffer holds the bytes read but not yet returned as lines; scanned marks where the search
    // for a line feed resumes, so bytes already searched are not searched again after each read.
    // Unlike FileLineReader, a carriage return is removed only before a line feed, and a final
    // line without one is returned as it is.
    explicit StreamLineReader(int fd) : fd(fd) {}
    // One line without its line end (a CR before the LF belongs to the line
    // end); false at the end of input or after Ctrl-C (*interrupted).
    bool readLine(std::string *line, bool *interrupted)
    {
        *interrupted = false;
        for (;;) {
            // A line is returned when a line feed is buffered, or when input has ended with bytes
            // left over.
            const std::size_t lf = buffer.find('\n', scanned);
            if (lf != std::string::npos || (atEnd && !buffer.empty())) {
                std::size_t end = lf == std::string::npos ? buffer.size() : lf;
                const std::size_t next = lf == std::string::npos ? buffer.size() : lf + 1;
                if (lf != std::string::npos && end > 0 && buffer[end - 1] == '\r')
                    --end;
                line->assign(buffer, 0, end);
                buffer.erase(0, next);
                scanned = 0;
                return true;
            }
            if (atEnd)
                return false;
            scanned = buffer.size();
            std::fflush(stdout); // what was printed shows before the wait
            if (!waitForInput(fd)) {
                *interrupted = true;
                return false;
            }
            // A read error is treated like the end of input.
            char chunk[65536];
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                atEnd = true;
            else
                buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd;
    std::string buffer;
    std::size_t scanned = 0;
    bool atEnd = false;
};

// Echoes the prompt and the line, so a script's output reads like a console session.
bool readFileLine(const char *prompt, FileLineReader *reader, std::string *line)
{
    if (!reader->readLine(line))
        return false;
    *line += '\n';
    printUtf8("%s%s", prompt, line->c_str());
    return true;
}

// Whether text holds a parameter marker: a "?" outside quotes ('', "", ``)
// and comments ("--" to the line end, "/*" to "*/"). Any other "?" (inside
// a text the driver reads otherwise, say) counts as a marker.
bool hasParameterMarker(const std::string &text)
{
    // Examples: "SELECT '?' FROM t" has no marker, "WHERE a = ?" has one, and "-- ?" followed by a
    // new line has none. An unclosed quote or comment ends the search with false.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '?')
            return true;
        if (c == '\'' || c == '"' || c == '`') {
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string::npos)
                return false;
            i = close;
        } else if (text.compare(i, 2, "--") == 0) {
            // i lands on the line feed, and the loop's ++i moves past it.
            i = text.find('\n', i);
            if (i == std::string::npos)
                return false;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                return false;
            ++i;
        }
    }
    return false;
}

// Cancels the running statement on the driver when Ctrl-C is pressed.
class InterruptWatcher
{
public:
    // If any pipe or the thread setup fails, no handler is installed and installed stays false, so
    // SIGINT keeps its previous disposition and the readers poll only their input.
    InterruptWatcher()
    {
        if (!makePipe(cancelPipe) || !makePipe(promptPipe)) {
            closePipe(cancelPipe);
            closePipe(promptPipe);
            return;
        }
        // The stop pipe blocks and is only written once, in the destructor.
        if (pipe2(stopPipe, O_CLOEXEC) != 0) {
            stopPipe[0] = stopPipe[1] = -1;
            closePipe(cancelPipe);
            closePipe(promptPipe);
            return;
        }
        // The thread starts before the handler is installed, so every byte the handler writes to
        // the cancel pipe has a reader.
        thread = std::thread([this] { watch(); });
        struct sigaction action{};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        // SA_RESTART restarts many system calls after the handler runs, but poll still returns
        // EINTR, which every poll loop here retries.
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &previous);
        installed = true;
    }
    ~InterruptWatcher()
    {
        if (!installed)
            return;
        // The old handler comes back first, so no write can reach a pipe that is about to be
        // closed; the thread is joined before the pipes it polls are closed.
        sigaction(SIGINT, &previous, nullptr);
        const char c = 's';
        if (write(stopPipe[1], &c, 1) < 0) {
        }
        thread.join();
        closePipe(stopPipe);
        closePipe(cancelPipe);
        closePipe(promptPipe);
    }
    InterruptWatcher(const InterruptWatcher &) = delete;
    InterruptWatcher &operator=(const InterruptWatcher &) = delete;

    // Marks the statement whose execution Ctrl-C cancels (null: none).
    void setRunning(SQLHSTMT handle)
    {
        {
            // The handle changes under the mutex, so the watcher never cancels a handle while it
            // is being swapped.
            std::lock_guard<std::mutex> lock(mutex);
            running = handle;
            if (handle)
                interrupted = false;
        }
        // Set after running is stored, so a Ctrl-C is routed to the cancel pipe only once the
        // watcher already has the handle. When clearing, a request that slipped in between is
        // picked up by moveLateRequest.
        statementRunning = handle ? 1 : 0;
        if (!handle && promptPipe[0] >= 0)
            moveLateRequest();
    }
    // Ctrl-C came while the last statement ran.
    bool wasInterrupted()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return interrupted;
    }

private:
    // The stop pipe is checked before the cancel pipe. SQLCancel runs while the mutex is held, so
    // setRunning waits until the cancel call has returned.
    void watch()
    {
        for (;;) {
            pollfd fds[2] = {{cancelPipe[0], POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            if (fds[0].revents & POLLIN) {
                drain(cancelPipe[0]);
                std::lock_guard<std::mutex> lock(mutex);
                interrupted = true;
                // A request with no statement running still marks interrupted, which the next
                // setRunning with a handle clears again.
                if (running)
                    SQLCancel(running);
            }
        }
    }
    // A request that came as the statement ended belongs to the statement.
    void moveLateRequest()
    {
        char c;
        if (read(cancelPipe[0], &c, 1) == 1) {
            drain(cancelPipe[0]);
            std::lock_guard<std::mutex> lock(mutex);
            interrupted = true;
        }
    }

    std::thread thread;
    std::mutex mutex;
    // The statement being executed, or null between statements; guarded by mutex.
    SQLHSTMT running = SQL_NULL_HSTMT;
    // Guarded by mutex; read through wasInterrupted after each statement.
    bool interrupted = false;
    int stopPipe[2] = {-1, -1};
    struct sigaction previous{};
    // Tells the destructor whether there is a thread to stop and a handler to restore.
    bool installed = false;
};

} // namespace

QString Tarnwick::scriptDialect()
{
    // The length passed leaves out one unit, so the zero-filled buffer stays terminated even when
    // the name is cut.
    SQLWCHAR name[256] = {};
    SQLSMALLINT length = 0;
    QString dbms;
    // When the driver cannot give its name, an empty name is passed on to dialectOfDbms.
    if (odbcOk(connection->getInfo(SQL_DBMS_NAME, name, SQLSMALLINT(sizeof(name) - sizeof(SQLWCHAR)), &length)))
        dbms = QString::fromUtf16(reinterpret_cast<const char16_t *>(name));
    connection->getMessages()->clear();
    return qzwidgets::ScriptRule::dialectOfDbms(dbms);
}

bool Tarnwick::readLoop()
{
    printUtf8("Connected to:\n %s\n\n", dataSource.c_str());
    printUtf8("Locale encoding:%s\n", localeEncoding.c_str());
    std::printf(autoCommit ? "AutoCommit Enabled. \n" : "AutoCommit disabled by default. \n");

    // The watcher lives for the whole loop; its destructor restores SIGINT handling when readLoop
    // returns.
    InterruptWatcher interrupts;

    std::unique_ptr<FileLineReader> reader;
    std::unique_ptr<StreamLineReader> stream;
    // The input is a -f file first, then standard input when it is not a terminal, and the
    // readline console otherwise.
    if (fileInput)
        reader = std::make_unique<FileLineReader>(inputFile, inputCodec);
    else if (!isatty(STDIN_FILENO))
        stream = std::make_unique<StreamLineReader>(STDIN_FILENO);
    else {
        // Ctrl-C reaches our handler, not readline's (see readKey).
        rl_catch_signals = 0;
        // readLoop puts rl_getc back after the loop, so readline behaves as usual again
        // afterwards.
        rl_getc_function = readKey;
    }
    // Without a person at the console, a failed statement fails the run.
    const bool interactive = !reader && !stream;

    // Statements are cut by the rule of the data source's dialect; the
    // first character of the terminator option ends them.
    const QString consoleTerminator = QString::fromStdString(terminator.substr(0, 1));
    // When the terminator option is empty, consoleTerminator is empty too, and the splitter
    // receives that.
    qzwidgets::ScriptSplitter splitter(qzwidgets::ScriptRule::forDialect(scriptDialect()), consoleTerminator);
    std::string line;
    bool interrupted = false;
    for (;;) {
        // The "-" variants show that a statement is still being gathered; the quote variants show
        // that an open quote continues onto the next line.
        const char *prompt = splitter.inQuote() ? (!splitter.hasPending() ? "SQL (text currently in quotes)> "
                                                                          : "SQL (text currently in quotes)>-")
                                                : (!splitter.hasPending() ? "SQL> " : "SQL>-");
        bool convertedOk = true;
        bool got;
        if (reader) {
            got = readFileLine(prompt, reader.get(), &line);
        } else if (stream) {
            std::string raw;
            // The prompt first, as at the console; the line is echoed once read.
            printUtf8("%s", prompt);
            got = stream->readLine(&raw, &interrupted);
            if (got) {
                writeUtf8(raw.data(), raw.size());
                std::printf("\n");
                std::fflush(stdout);
                consoleToUtf8(raw.data(), raw.size(), &line, &convertedOk);
            }
        } else {
            got = readConsoleLine(prompt, &line, &convertedOk);
        }
        if (!got)
            break;
        // The line is skipped whole and the splitter state stays as it was before it.
        if (line.find('\0') != std::string::npos) {
            // Text after a NUL byte would be lost on its way to the driver.
            error("[qzsql]ERROR: Input line contains a NUL byte and is ignored\n");
            if (!interactive)
                failed = true;
            continue;
        }
        bool builtinLine = false;
        // Inside a quote or a comment, or within stored code under a client
        // delimiter, a line is text of the statement, never a command.
        const bool withinStatement = splitter.inQuote() || splitter.inComment()
                                     || (splitter.hasPending() && splitter.terminator() != consoleTerminator);
        // quit and exit end the loop, and so does a failed show, commit or rollback.
        if (!withinStatement && !runBuiltin(line, &builtinLine))
            break;
        int code = 0;
        bool inputOk = convertedOk;
        // A line that failed conversion is not checked again; its error is already shown. Either
        // way, a failed line is not added to the statement being gathered, and the text gathered
        // before it stays.
        if (inputOk && !validateUtf8(line.c_str(), &code)) {
            error("[qzsql]ERROR: Input string not encoded in local encoding %s\n\t use option -f when executing "
                  "from encoded files\n\t Code: %d\n",
                  localeEncoding.c_str(), code);
            inputOk = false;
        }
        // Compared after the line is added, to tell whether this line ended at least one
        // statement.
        const int separatorsBefore = splitter.separators();
        if (inputOk && !builtinLine) {
            const std::size_t end = line.find('\n');
            // The line goes in without its line feed, and one line feed is added separately, so
            // the splitter sees each line end once. Example: "SELECT 1; SELECT 2;" yields two
            // statements from take().
            splitter.add(QString::fromUtf8(line.data(), qsizetype(end == std::string::npos ? line.size() : end)));
            splitter.add(u"\n");
            for (const qzwidgets::ScriptStatement &s : splitter.take()) {
                // The same handle is marked for every statement and cleared after it, so Ctrl-C
                // between statements cancels nothing.
                interrupts.setRunning(statement->getHandle());
                const bool ok = executeStatement(s.text.toStdString());
                interrupts.setRunning(SQL_NULL_HSTMT);
                // A failed statement in a script marks the run as failed but the script goes on;
                // only Ctrl-C or a splitter failure stops it.
                if (!ok && !interactive)
                    failed = true;
                if (interrupts.wasInterrupted()) {
                    error("[qzsql]ERROR: Statement interrupted\n");
                    // At the console, Ctrl-C only aborts the current statement and the session
                    // goes on.
                    if (!interactive) {
                        interrupted = true;
                        break;
                    }
                }
            }
            if (splitter.failed()) {
                // Where the statements end cannot be told: nothing more runs.
                error("[qzsql]ERROR: %s\n", splitter.error().toStdString().c_str());
                failed = true;
                break;
            }
        }
        // interrupted is also set when Ctrl-C arrives while piped input is being waited for; that
        // input is then abandoned too.
        if (interrupted)
            break;
        // The rest of a line after its last terminator, and a built-in
        // command's line, are not kept.
        if (splitter.separators() != separatorsBefore || builtinLine)
            splitter.dropPending();
    }
    if (!reader && !stream)
        rl_getc_function = rl_getc;
    // Setting rollbackFailed makes run roll the transaction back instead of committing it.
    if (interrupted) {
        // A script cut short by Ctrl-C: nothing of it is committed.
        error("[qzsql]ERROR: Interrupted: the rest of the input is not executed and the transaction is rolled "
              "back\n");
        failed = true;
        rollbackFailed = true;
    } else if (!splitter.failed() && (splitter.hasPending() || splitter.inComment())) {
        // Text left unterminated at the end is reported only when the splitter has not already
        // failed.
        error("[qzsql]ERROR: The unterminated statement at the end of the input was not executed\n");
        failed = true;
    }
    return true;
}

// Returns false only to end the session: on quit or exit, or when show, commit or rollback fails.
// *builtinLine is set for every command except quit and exit, so readLoop adds none of them to the
// statement text.
bool Tarnwick::runBuiltin(const std::string &line, bool *builtinLine)
{
    *builtinLine = false;
    if (line.empty())
        return true;
    std::string copy;
    for (char c : line)
        if (c != '\r' && c != '\n')
            copy += c;
    // The tool's own commands are read with or without the statement terminator.
    auto trim = [&copy] {
        // Trims blanks and tabs on both sides; a line of only blanks becomes empty.
        const std::size_t first = copy.find_first_not_of(" \t");
        copy = first == std::string::npos ? std::string() : copy.substr(first, copy.find_last_not_of(" \t") - first + 1);
    };
    trim();
    // One trailing terminator character is removed, so "commit;" and "commit" are read alike.
    if (!terminator.empty() && !copy.empty() && copy.back() == terminator[0]) {
        copy.pop_back();
        trim();
    }
    if (copy.empty())
        return true;
    if (copy == "quit" || copy == "exit")
        return false;
    // Commands are matched by their leading word, so any line starting with show is handled here
    // and is never sent as SQL.
    if (copy.compare(0, 4, "show") == 0) {
        *builtinLine = true;
        // Skips "show" and the character after it; "show" alone passes null, which lists the
        // command forms.
        const bool ok = showCatalog(copy.size() > 4 ? copy.c_str() + 5 : nullptr);
        if (!ok)
            failed = true;
        return ok;
    }
    if (copy == "help") {
        std::printf("\n"
                    "  help          this list\n"
                    "  show [...]    lists drivers, data sources and catalogue objects (show alone: its forms)\n"
                    "  commit        commits the open transaction\n"
                    "  rollback      rolls the open transaction back\n"
                    "  quit, exit    ends the session; statements not committed yet are committed\n"
                    "  Any other text is SQL, sent to the data source when its terminator '%s' is typed.\n\n",
                    terminator.c_str());
        *builtinLine = true;
        return true;
    }
    if (copy.compare(0, 6, "commit") == 0) {
        *builtinLine = true;
        // On failure uncommitted stays set, so the end of the session still tries to commit
        // through autocommit.
        if (connection->commitTransaction()) {
            uncommitted = false;
            std::printf("Transaction committed.\n");
            connection->getMessages()->clear();
            return true;
        }
        if (verbose)
            printMessages(connection->getMessages());
        error("[qzsql]ERROR: Failed to commit the transaction\n");
        failed = true;
        return false;
    }
    if (copy.compare(0, 8, "rollback") == 0) {
        *builtinLine = true;
        if (connection->rollbackTransaction()) {
            uncommitted = false;
            std::printf("Transaction rolled back.\n");
            connection->getMessages()->clear();
            return true;
        }
        if (verbose)
            printMessages(connection->getMessages());
        error("[qzsql]ERROR: Failed to rollback the transaction\n");
        failed = true;
        // Marks the work for a rollback at the end of the session, instead of the commit that
        // turning autocommit on would perform.
        rollbackFailed = true;
        return false;
    }
    // Any other text is not a command and goes on to the splitter as SQL.
    return true;
}

bool Tarnwick::executeStatement(const std::string &text)
{
    // Clears the statement and connection diagnostics on every return path, so none carry over to
    // the next statement.
    struct ClearAtEnd {
        Tarnwick *t;
        ~ClearAtEnd() { t->clearMessages(); }
    } clearAtEnd{this};

    // Repeated before every statement, not only after connecting; a failure here skips the
    // statement.
    if (!autoCommit && !connection->setAutoCommitOff()) {
        if (verbose)
            printMessages(connection->getMessages());
        error("[qzsql]ERROR: Failed to disable auto commit\n");
        return false;
    }
    int code = 0;
    std::vector<Utf16Unit> text16 = toUtf16(text.c_str(), &code, __FILE__, __LINE__);
    // A failed conversion leaves the statement unrun and the uncommitted flag unchanged.
    if (code != conversionOK)
        return false; // the conversion error is reported; a half-converted text is never executed

    const char *failure = nullptr;
    SQLSMALLINT count = -1;
    // Diagnostics of a failure found by preparing the text apart (below).
    std::unique_ptr<ODBCStatement> probe;
    // prepared is false only when the text did not prepare; then it cannot have changed anything
    // and the transaction is not marked.
    bool prepared = true; // false: nothing of the text ran
    // Text with a "?" goes through a separate prepare and execute; all other text goes through one
    // direct execute.
    if (hasParameterMarker(text)) {
        prepared = odbcOk(statement->doPrepare(text16.data(), SQL_NTS));
        if (!prepared)
            failure = "[qzsql]ERROR: While preparing statement\n";
        else if (!odbcOk(statement->doExecute()))
            failure = "[qzsql]ERROR: While executing statement\n";
    } else if (!odbcOk(statement->doExecDirect(text16.data(), SQL_NTS))) {
        // One call executes the text, so the message still has to tell a text
        // that does not prepare from one that fails as it runs: the text is
        // prepared on a statement of its own, which executes nothing.
        probe = std::make_unique<ODBCStatement>(connection);
        // A probe that prepares proves the failure happened while running, so the probe is dropped
        // and the main statement's diagnostics are shown. Otherwise the main diagnostics are
        // cleared and the probe's are shown.
        if (odbcOk(probe->doPrepare(text16.data(), SQL_NTS))) {
            probe.reset();
            failure = "[qzsql]ERROR: While executing statement\n";
        } else {
            statement->getMessages()->clear();
            prepared = false;
            failure = "[qzsql]ERROR: While preparing statement\n";
        }
    }
    // Any statement that got as far as running marks the transaction, whether it failed or only
    // read data.
    if (prepared && !autoCommit)
        uncommitted = true;
    // A statement without a result set reports zero columns.
    if (!failure && !odbcOk(statement->getNumResultCols(&count))) {
        count = -1;
        failure = "[qzsql]ERROR: While requesting number of columns\n";
    }
    if (failure) {
        printUtf8("%s\n\n", text.c_str());
        error("%s", failure);
        if (verbose)
            printMessages(probe ? probe->getMessages() : statement->getMessages());
        return false;
    }
    // Forces loadColumns to read this result's column metadata instead of reusing the last
    // result's.
    columnsLoaded = false;
    long rows = 0;
    // Insert mode prints no header; only text mode counts the rows it prints.
    if (count > 0) {
        if (!insertTable) {
            if (html)
                printHtmlHeader();
            else
                printTextHeader();
        }
        if (insertTable)
            printInsertRows();
        else if (html)
            printHtmlRows();
        else
            rows = printTextRows();
    } else if (!statement->getMessages()->isEmpty()) {
        // What the driver reported beside a statement without rows (a
        // warning of the server, a statement of the driver's own that failed
        // around it) is shown as after rows.
        if (verbose)
            printMessages(statement->getMessages());
        error("[qzsql]INFO: There were warnings or errors\n");
    }
    // HTML output closes the table opened by printHtmlHeader. Text output prints the rows returned
    // or, when none were counted, the rows affected.
    if (!insertTable) {
        if (html)
            std::printf("</table>\n");
        else
            printRowCount(rows);
    }
    return true;
}

// Result output ----------------------------------------------------------

int Tarnwick::columnCount()
{
    // Returns -1 on failure, which makes loadColumns produce no columns.
    SQLSMALLINT count = -1;
    if (!odbcOk(statement->getNumResultCols(&count)))
        return -1;
    return count;
}

SQLLEN Tarnwick::getDisplaySize(SQLUSMALLINT column)
{
    // The call's result code is not checked, so 10 is returned when the driver leaves size unset.
    SQLLEN size = 10;
    statement->getColAttribute(column, SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &size);
    return size;
}

std::string Tarnwick::getLabel(SQLUSMALLINT column)
{
    // 257 units are 514 bytes; the driver reports the label's length in bytes, not counting the
    // terminator.
    std::vector<SQLWCHAR> buffer(257, 0);
    SQLSMALLINT length = 0;
    SQLRETURN rc = statement->getColAttribute(column, SQL_DESC_LABEL, buffer.data(),
                                              static_cast<SQLSMALLINT>(buffer.size() * 2), &length, nullptr);
    // A length that reaches the 512 usable bytes may mean the label was cut. Example: a 300-unit
    // label reports 600 bytes, so the buffer grows to 302 units and the label is read again.
    if (odbcOk(rc) && length >= static_cast<SQLSMALLINT>(buffer.size() * 2 - 2)) {
        // A longer label: read it again whole.
        buffer.assign(static_cast<std::size_t>(length) / 2 + 2, 0);
        rc = statement->getColAttribute(column, SQL_DESC_LABEL, buffer.data(),
                                        static_cast<SQLSMALLINT>(buffer.size() * 2), &length, nullptr);
    }
    if (!odbcOk(rc) || length < 0)
        return {};
    // Bytes become units, capped one below the buffer size so the terminator is never read as
    // text.
    std::size_t units = static_cast<std::size_t>(length) / 2;
    if (units >= buffer.size())
        units = buffer.size() - 1;
    return toUtf8String(buffer.data(), units);
}

// Takes the wider of the display size and the label length, then applies -m and widthMax, and
// never goes below 0. Example: a display size of 4 and the label QUANTITY give 8, or 5 with -m5; a
// display size of 2000 gives 300.
int Tarnwick::getColumnWidth(SQLUSMALLINT column)
{
    const SQLLEN displaySize = getDisplaySize(column);
    const std::string label = getLabel(column);
    // The label's length in characters (UTF-16 units).
    const std::vector<Utf16Unit> label16 = toUtf16(label.c_str(), nullptr, __FILE__, __LINE__);
    const SQLLEN labelLength = static_cast<SQLLEN>(utf16Length(label16.data()));
    SQLLEN width = std::max(displaySize, labelLength);
    if (maxWidth > 0 && width >= maxWidth)
        width = maxWidth;
    if (width > widthMax)
        width = widthMax;
    if (width < 0)
        width = 0;
    return static_cast<int>(width);
}

// Cached until columnsLoaded is reset. size is the display size, never negative, and serves as the
// buffer length for getStringData when rows are fetched one at a time.
const std::vector<Tarnwick::Column> &Tarnwick::loadColumns()
{
    if (columnsLoaded)
        return columns;
    columns.clear();
    const int count = columnCount();
    for (int i = 1; i <= count; ++i) {
        Column c;
        const auto n = static_cast<SQLUSMALLINT>(i);
        c.width = getColumnWidth(n);
        c.size = std::max<SQLLEN>(getDisplaySize(n), 0);
        c.label = getLabel(n);
        columns.push_back(std::move(c));
    }
    columnsLoaded = true;
    return columns;
}

// Each column takes width+2 characters in both lines: two blanks plus the padded label, and one
// blank plus width+1 dashes. Example: width 5 gives "  ABC  " over " ------".
void Tarnwick::printTextHeader()
{
    const std::vector<Column> &cols = loadColumns();
    std::string header, dashes;
    for (const Column &c : cols) {
        dashes += ' ';
        dashes.append(static_cast<std::size_t>(c.width) + 1, '-');
        header += "  ";
        appendField(header, c.label, c.width);
    }
    header += '\n';
    dashes += '\n';
    std::printf("\n");
    writeUtf8(header.data(), header.size());
    std::fwrite(dashes.data(), 1, dashes.size(), stdout);
}

// Returns false when there are no columns, in which case the caller fetches row by row.
bool Tarnwick::bindRows(ODBCRowset *rowset, std::size_t columns)
{
    // The output shows at most valueMax bytes of a value: a cell holds that
    // and the rest of a character cut there.
    // Text comes as UTF-8 where the driver hands out the locale's bytes and
    // the locale is UTF-8; binary values go through UTF-16 as before (a
    // driver may hand out their raw bytes as "text").
    if (columns == 0)
        return false;
    const bool utf8 = consoleIsUtf8();
    std::vector<ODBCRowset::Cell> cells;
    SQLULEN rowBytes = 0;
    for (std::size_t i = 1; i <= columns; ++i) {
        // Asked past the wrapper: a driver that cannot tell leaves no message.
        SQLLEN type = SQL_UNKNOWN_TYPE;
        // A failed call leaves type as SQL_UNKNOWN_TYPE, and such a column is read as text.
        SQLColAttributeW(statement->getHandle(), static_cast<SQLUSMALLINT>(i), SQL_DESC_CONCISE_TYPE, nullptr, 0,
                         nullptr, &type);
        ODBCRowset::Cell cell;
        // Wide cells hold (300 + 3) * 2 = 606 bytes; UTF-8 cells hold 305 bytes, that is 300 plus
        // up to four bytes of a cut character plus the terminating zero.
        cell.wide = !utf8 || type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
        cell.bytes = cell.wide ? (SQLLEN(valueMax) + 3) * 2 : SQLLEN(valueMax) + 5;
        rowBytes += static_cast<SQLULEN>(cell.bytes);
        cells.push_back(cell);
    }
    // At least one row is always bound, even when a single row is larger than rowArrayBytes.
    const SQLULEN rows = std::clamp<SQLULEN>(rowArrayBytes / rowBytes, 1, rowArrayRows);
    return rowset->bind(cells, rows);
}

long Tarnwick::printTextRows()
{
    const std::vector<Column> &cols = loadColumns();
    long count = 0;
    std::string row;
    // Each value is cut to valueMax bytes first, then to the column width.
    auto print = [&](auto &&valueOf) {
        row.clear();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            row += "  ";
            appendField(row, cutBytes(valueOf(i), valueMax), cols[i].width);
        }
        row += '\n';
        writeUtf8(row.data(), row.size());
        ++count;
    };
    ODBCRowset rowset(statement);
    if (bindRows(&rowset, cols.size())) {
        // Row arrays are used when they can be bound; otherwise each row is fetched and read
        // column by column.
        while (rowset.next())
            print([&](std::size_t i) { return rowset.value(static_cast<int>(i)); });
    } else {
        while (odbcOk(statement->doFetch()))
            print([&](std::size_t i) {
                return statement->getStringData(static_cast<SQLUSMALLINT>(i + 1), cols[i].size, true);
            });
    }
    // The row arrays are released before diagnostics are checked, since a later call on the
    // statement must not write into them.
    rowset.release();
    if (!statement->getMessages()->isEmpty()) {
        if (verbose)
            printMessages(statement->getMessages());
        error("[qzsql]INFO: There were warnings or errors\n");
        // Reporting 0 makes printRowCount fall back to the affected-row count.
        return 0;
    }
    return count;
}

void Tarnwick::printRowCount(long count)
{
    std::printf("\n");
    // With no rows counted, the affected-row count is shown only when the driver reports more than
    // 0.
    if (count != 0) {
        std::printf("%ld rows returned\n", count);
        return;
    }
    SQLLEN affected = -1;
    statement->getRowCount(&affected);
    if (affected > 0)
        std::printf("%ld rows affected\n", static_cast<long>(affected));
}

void Tarnwick::printHtmlHeader()
{
    const std::vector<Column> &cols = loadColumns();
    // The table is closed by the caller after the rows are printed.
    std::printf("<table BORDER>\n");
    std::printf("<tr BGCOLOR=#000099>\n");
    for (const Column &c : cols) {
        std::printf("<td>\n");
        std::printf("<font face=Arial,Helvetica><font color=#FFFFFF>\n");
        printUtf8("%s\n", htmlEscape(c.label).c_str());
        std::printf("</font></font>\n");
        std::printf("</td>\n");
    }
    std::printf("</tr>\n");
}

void Tarnwick::printHtmlRows()
{
    const std::vector<Column> &cols = loadColumns();
    std::string row;
    auto print = [&](auto &&valueOf) {
        row = "<tr>\n";
        for (std::size_t i = 0; i < cols.size(); ++i) {
            row += "<td>\n<font face=Arial,Helvetica>\n";
            // Values are cut and escaped as in text output; HTML rows are neither counted nor
            // checked for diagnostics.
            row += htmlEscape(cutBytes(valueOf(i), valueMax));
            row += "</font>\n</td>\n";
        }
        row += "</tr>\n";
        writeUtf8(row.data(), row.size());
    };
    ODBCRowset rowset(statement);
    if (bindRows(&rowset, cols.size())) {
        while (rowset.next())
            print([&](std::size_t i) { return rowset.value(static_cast<int>(i)); });
    } else {
        while (odbcOk(statement->doFetch()))
            print([&](std::size_t i) {
                return statement->getStringData(static_cast<SQLUSMALLINT>(i + 1), cols[i].size, true);
            });
    }
}

void Tarnwick::printInsertRows()
{
    const std::vector<Column> &cols = loadColumns();
    const int count = static_cast<int>(cols.size());
    if (count <= 0)
        return;
    std::vector<bool> quoted(static_cast<std::size_t>(count), false);
    if (hasQuotedColumns) {
        std::size_t from = 0;
        // -q numbers are zero-based column positions. Example: -q0,2 quotes the first and third
        // columns. Out-of-range numbers are ignored, and an item without digits gives 0 and so
        // quotes the first column.
        while (from <= quotedColumns.size()) {
            std::size_t comma = quotedColumns.find(',', from);
            if (comma == std::string::npos)
                comma = quotedColumns.size();
            if (comma > from) {
                const std::string item = quotedColumns.substr(from, comma - from);
                const int n = leadingNumber(item.c_str());
                if (n >= 0 && n < count)
                    quoted[static_cast<std::size_t>(n)] = true;
            }
            from = comma + 1;
        }
    }
    std::string row;
    const std::string prefix = std::string("INSERT INTO ") + insertTable + " VALUES ( ";
    // Rows here are always fetched one at a time and values are not cut to valueMax. Example with
    // table T, -q1 and a single quote: a row of 5 and O'Neil becomes INSERT INTO T VALUES ( 5,
    // 'O''Neil' ) followed by the terminator.
    while (odbcOk(statement->doFetch())) {
        row = prefix;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                row += ", ";
            bool isNull = false;
            const std::string value = statement->getStringData(static_cast<SQLUSMALLINT>(i + 1),
                                                               cols[static_cast<std::size_t>(i)].size, true, &isNull);
            if (isNull) {
                // A SQL NULL becomes the keyword NULL and is never quoted.
                row += "NULL";
            } else if (quoted[static_cast<std::size_t>(i)]) {
                row += quote;
                row += doubled(value, quote);
                row += quote;
            } else {
                row += value;
            }
        }
        row += " )";
        row += terminator;
        row += '\n';
        writeUtf8(row.data(), row.size());
    }
}

// Catalogue listings -----------------------------------------------------

bool Tarnwick::listDrivers()
{
    std::printf("%s\n", std::string(16, '\t').c_str());
    std::printf("  Driver                 First Attribute                                   \n");
    std::printf("%s\n", std::string(127, '-').c_str());
    std::vector<SQLWCHAR> description(420, 0), attributes(2048, 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    SQLRETURN rc;
    for (;;) {
        SQLSMALLINT descriptionLength = 0, attributesLength = 0;
        // Sizes are passed in characters, one below each buffer so the terminator fits; the loop
        // ends at the first call that does not succeed.
        rc = environment->getDriver(direction, description.data(), 419, &descriptionLength, attributes.data(), 2047,
                                    &attributesLength);
        if (!odbcOk(rc))
            break;
        direction = SQL_FETCH_NEXT;
        // The attributes are keyword=value pairs, each ended by a zero: the first one.
        const std::string name = fromUtf16(description.data(), descriptionLength, 419);
        // Reading only up to the first zero keeps just the first keyword=value pair.
        const std::string first = toUtf8String(attributes.data(), utf16Length(attributes.data()));
        printUtf8("  %-*s   %-*s  \n", 50, name.c_str(), 100, first.c_str());
    }
    std::printf("%s\n", std::string(75, ' ').c_str());
    // SQL_NO_DATA is the normal end of the listing; any other code ends it with an error.
    if (rc != SQL_NO_DATA) {
        error("[qzsql]ERROR: While getting driver listing\n");
        if (verbose)
            printMessages(environment->getMessages());
        return false;
    }
    environment->getMessages()->clear();
    return true;
}

bool Tarnwick::listDataSources()
{
    std::printf("%s\n", std::string(75, ' ').c_str());
    std::printf("  Data Source Name       Description                                       \n");
    std::printf("%s\n", std::string(127, '-').c_str());
    std::vector<SQLWCHAR> name(82, 0), description(202, 0);
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    SQLRETURN rc;
    for (;;) {
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        // Same pattern as the driver listing, with name and description buffers of 81 and 201
        // characters.
        rc = environment->getDataSource(direction, name.data(), 81, &nameLength, description.data(), 201,
                                        &descriptionLength);
        if (!odbcOk(rc))
            break;
        direction = SQL_FETCH_NEXT;
        printUtf8("  %-*s   %-*s  \n", 39, fromUtf16(name.data(), nameLength, 81).c_str(), 39,
                  fromUtf16(description.data(), descriptionLength, 201).c_str());
    }
    std::printf("%s\n", std::string(75, ' ').c_str());
    if (rc != SQL_NO_DATA) {
        error("[qzsql]ERROR: While getting data source listing\n");
        if (verbose)
            printMessages(environment->getMessages());
        return false;
    }
    environment->getMessages()->clear();
    return true;
}

// Shared ending for the catalogue calls: the result is printed as text or HTML like a query
// result; -t does not apply to listings.
bool Tarnwick::listResult()
{
    columnsLoaded = false;
    long rows = 0;
    if (html) {
        printHtmlHeader();
        printHtmlRows();
        std::printf("</table>\n");
    } else {
        printTextHeader();
        rows = printTextRows();
        printRowCount(rows);
    }
    clearMessages();
    return true;
}

bool Tarnwick::hasSchemas()
{
    // SQL_SCHEMA_USAGE is a bit mask of the statements that accept schema names; 0 means the
    // driver does not use schemas.
    SQLUINTEGER usage = SQL_SU_DML_STATEMENTS; // assumed when the driver cannot tell
    if (!odbcOk(connection->getInfo(SQL_SCHEMA_USAGE, &usage, sizeof usage, nullptr)))
        usage = SQL_SU_DML_STATEMENTS;
    connection->getMessages()->clear();
    return usage != 0;
}

bool Tarnwick::showCatalog(const char *text)
{
    // An empty request or "show" itself prints the command forms.
    if (!text || !*text || std::strcmp(text, "show") == 0) {
        printUtf8("\nshow\nshow driver [name]\nshow dsn [name]\nshow catalog [catalog]\nshow schema "
                  "[[catalog.]schema]\nshow table [[[catalog.]schema.]table]\nshow column "
                  "[[[[catalog.]schema.]table.]column]\nshow types\ncommit \nrollback \n\nNOTE: use %% as a "
                  "wildcard as needed\n\n\n");
        return true;
    }
    // Only the leading word is compared, so "drivers" also lists drivers.
    auto startsWith = [text](const char *word) { return std::strncmp(text, word, std::strlen(word)) == 0; };
    if (startsWith("driver"))
        return listDrivers();
    if (startsWith("dsn"))
        return listDataSources();

    SQLWCHAR empty[1] = {0};
    std::vector<Utf16Unit> argument;
    auto convert = [&argument](const char *arg) {
        int code = 0;
        argument = toUtf16(arg, &code, __FILE__, __LINE__);
        return code == conversionOK;
    };
    SQLRETURN rc;
    const char *failure;
    // An empty argument asks for the enumeration form: SQL_ALL_CATALOGS or
    // SQL_ALL_SCHEMAS with the other names empty (all-empty names crash some drivers).
    auto argumentOr = [](const char *after, bool blank, const char *all) { return blank && *after ? after : all; };
    // Example: "catalog x" looks up x; "catalog" and "catalog " both ask for every catalogue.
    if (startsWith("catalog")) {
        if (!convert(argumentOr(text + 8, text[7] == ' ', SQL_ALL_CATALOGS)))
            return false;
        // Empty schema and table names ask for the list of catalogues.
        rc = statement->doTables(argument.data(), SQL_NTS, empty, 0, empty, 0, nullptr, 0);
        failure = "[qzsql]ERROR: Failed to get catalogs\n";
    } else if (startsWith("schema")) {
        if (!convert(argumentOr(text + 7, text[6] == ' ', SQL_ALL_SCHEMAS)))
            return false;
        rc = statement->doTables(empty, 0, argument.data(), SQL_NTS, empty, 0, nullptr, 0);
        failure = "[qzsql]ERROR: Failed to get schemas\n";
    } else if (startsWith("table")) {
        // [[catalog.]schema.]table: a driver without schemas reads
        // qualifier.table as catalog.table (a MySQL database, say).
        std::vector<Utf16Unit> names[3]; // catalog, schema, table
        // Example: a.b.c fills catalog, schema and table; s.t fills schema and table, or catalog
        // and table when the driver has no schemas; t fills only the table. Only the last two dots
        // split, so a.b.c.d keeps "a.b" as its catalog.
        bool given[3] = {false, false, false};
        if (text[5] == ' ') {
            std::string rest = text + 6;
            std::vector<std::string> parts;
            for (int i = 0; i < 2; ++i) {
                const std::size_t dot = rest.rfind('.');
                if (dot == std::string::npos)
                    break;
                parts.insert(parts.begin(), rest.substr(dot + 1));
                rest.resize(dot);
            }
            parts.insert(parts.begin(), rest);
            // Parts fill the name slots from the right, so one part is the table and two are
            // schema and table.
            int slot = 3 - static_cast<int>(parts.size());
            if (parts.size() == 2 && !hasSchemas())
                slot = 0;
            for (const std::string &part : parts) {
                if (!convert(part.c_str()))
                    return false;
                names[slot] = std::move(argument);
                given[slot] = true;
                slot = slot == 0 && parts.size() == 2 ? 2 : slot + 1;
            }
        } else if (text[5] != '\0') {
            return true; // "tables" and the like list nothing
        }
        // Names that were not given are passed as null with length 0.
        auto name = [&](int i) { return given[i] ? names[i].data() : nullptr; };
        auto length = [&](int i) { return static_cast<SQLSMALLINT>(given[i] ? SQL_NTS : 0); };
        std::vector<Utf16Unit> type = toUtf16("TABLE", nullptr, __FILE__, __LINE__);
        rc = statement->doTables(name(0), length(0), name(1), length(1), name(2), length(2), type.data(), SQL_NTS);
        failure = "[qzsql]ERROR: Failed to get tables\n";
    } else if (startsWith("column")) {
        // "column" alone passes an empty table name pattern.
        if (!convert(std::strlen(text) > 7 ? text + 7 : ""))
            return false;
        rc = statement->doColumns(nullptr, 0, nullptr, 0, argument.data(), SQL_NTS, nullptr, 0);
        failure = "[qzsql]ERROR: While requesting column listing\n";
    } else if (startsWith("types")) {
        rc = statement->doTypeInfo(SQL_ALL_TYPES);
        failure = "[qzsql]ERROR: Failed to get type info\n";
    } else {
        return true;
    }
    // Returns false after a failure, which ends the session when the request came from the
    // console.
    if (!odbcOk(rc)) {
        error("%s", failure);
        if (verbose)
            printMessages(statement->getMessages());
        clearMessages();
        return false;
    }
    return listResult();
}
