/*
 * Sets the locale from the environment, records its name, prepares console output, then parses the
 * arguments and runs Tarnwick, turning the outcome into the exit status.
 */
#include "Tarnwick.h"

#include <clocale>
#include <cstdio>

int main(int argc, char **argv)
{
    int code = 1;
    {
        Tarnwick tarnwick;
        const char *name = std::setlocale(LC_ALL, "");
        if (!name) {
            std::fprintf(stderr, "Can't set the specified locale! Check LANG, LC_CTYPE, LC_ALL.\n");
            return 1;
        }
        localeEncoding = name;
        initConsoleOutput();
        if (tarnwick.parseArguments(argc, argv))
            code = tarnwick.run() ? 0 : 1;
        else
            code = tarnwick.exitCode();
    }
    // The inner block has ended, so Tarnwick is destroyed before stdout is flushed.
    std::fflush(stdout);
    return code;
}
