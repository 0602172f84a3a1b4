#include "CrashHandler.h"
#include "Startup.h"

// Built before main runs: installs the crash filter for the whole process.
static CrashHandler::CrashHandler crashGuard;

int main(int argc, char **argv)
{
    return schemawrightMain(argc, argv);
}
