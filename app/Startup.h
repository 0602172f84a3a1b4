#ifndef STARTUP_H
#define STARTUP_H

class Schemawright;

// The main program's start-up, run and shut-down; returns the exit code.
int schemawrightMain(int argc, char **argv);

// Fetches the component trader and its library locator; asserts (report and
// abort) when either is missing.
void checkMainModules();

// Called once the main window is shown and the command-line files are open
// (lets a test drive the running program); none by default.
using StartupHook = void (*)(Schemawright *window);
void setStartupHook(StartupHook hook);

#endif
