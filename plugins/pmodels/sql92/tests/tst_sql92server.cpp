// The SQL-92 scripts on the test servers: the dialect kit's suite, each
// case's create part, drop part and create part again on PostgreSQL (every
// case) and SQLite (the cases it can take: keys inside the tables, no
// domains, no named checks), in a private schema or file.
#include "DialectSuite.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return swtest::runDialectSuite(swtest::SuiteServers, argc, argv);
}
