#pragma once
// The console SQL tool: options, log-on, input loop, built-in commands,
// catalogue listings and result output.

#include "halyard/ODBCConnection.h"
#include "halyard/ODBCEnvironment.h"
#include "halyard/ODBCStatement.h"

#include <memory>
#include <string>
#include <vector>

class QFile;
class QString;
class QTextCodec;
class QTextDecoder;

// The locale name that setlocale returned at start-up.
extern std::string localeEncoding;

// Prints a wrapper message list and empties it.
void printMessages(ODBCObjectList *messages);

// Reads lines from a file, decoding them with a codec (a byte-order mark wins).
class FileLineReader
{
public:
    FileLineReader(QFile *file, QTextCodec *codec);
    ~FileLineReader();
    // One line without its line end, as UTF-8; false at the end of the file.
    bool readLine(std::string *line);

private:
    QFile *file;
    QTextCodec *codec;
    QTextDecoder *decoder = nullptr;
    std::u16string pending;
    bool atEnd = false;
    bool started = false;
};

class Tarnwick
{
public:
    Tarnwick();
    virtual ~Tarnwick();

    // Reads the command line. False when the run ends here, with exitCode().
    bool parseArguments(int argc, char **argv);
    // 0 after a listing, the version or --help; 1 after a failure.
    int exitCode() const { return listingCode; }
    // The connected run: log-on, input loop, log-off.
    bool run();

    bool readLoop();
    // The SQL dialect of the connected data source (empty when unknown),
    // whose rule cuts the input into statements.
    QString scriptDialect();
    bool runBuiltin(const std::string &line, bool *builtinLine);
    bool executeStatement(const std::string &text);
    bool showCatalog(const char *text);

    int getColumnWidth(SQLUSMALLINT column);
    void printTextHeader();
    long printTextRows();
    void printRowCount(long count);
    void printHtmlHeader();
    void printHtmlRows();
    void printInsertRows();

private:
    struct Column {
        int width = 0;
        SQLLEN size = 0; // display size, the expected length of the text form
        std::string label;
    };

    void printUsage();
    bool parseLogon(char *logon);
    bool readPassword();
    void wipeSecrets();
    bool openInputFile(const char *value);
    bool chooseCodec(const char *value);
    int columnCount();
    // Describes the current result's columns once (width, size, label).
    const std::vector<Column> &loadColumns();
    std::string getLabel(SQLUSMALLINT column);
    SQLLEN getDisplaySize(SQLUSMALLINT column);
    bool listDrivers();
    bool listDataSources();
    bool listResult();
    // Binds the current result's columns for the text and HTML output; false
    // when the driver keeps no row arrays (values are then read one by one).
    bool bindRows(ODBCRowset *rowset, std::size_t columns);
    // Whether the data source has schemas (SQL_SCHEMA_USAGE is not 0).
    bool hasSchemas();
    void clearMessages();

    bool async = false;
    bool autoCommit = false;
    int verbose = 1;
    bool fileInput = false;
    int maxWidth = 0;
    int html = 0;
    const char *insertTable = nullptr;
    std::string quotedColumns;
    bool hasQuotedColumns = false;
    std::string quote = "\"";
    std::string terminator = ";";
    std::string dataSource;
    std::string user;
    std::string password;
    bool passwordGiven = false;
    ODBCEnvironment *environment;
    ODBCConnection *connection = nullptr;
    ODBCStatement *statement = nullptr;
    QTextCodec *inputCodec = nullptr;
    QFile *inputFile = nullptr;

    std::vector<Column> columns;
    bool columnsLoaded = false;
    bool failed = false;         // a built-in command failed: the run ends with exit code 1
    bool rollbackFailed = false; // the end of the run must not commit
    bool uncommitted = false;    // statements ran since the last commit or rollback
    int listingCode = 1;         // exit code when the command line ends the run
};
