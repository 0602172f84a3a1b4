#pragma once
// Facts about the running process: the arguments handed to it, the program
// file's path, name and folder, and the user's home folder.  One object per
// process, created by the first call of instance(); later calls return it
// and ignore their arguments.

#include <string>

class Application
{
public:
    static Application *instance(int argc = 0, char **argv = nullptr);
    ~Application();

    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    int argc() const { return m_argc; }
    char **argv() const { return m_argv; }

    // Full path of the program file (from /proc/self/exe); empty when the
    // system gives none.  The object owns the text.
    char *applicationFilePath();
    // Points into the kept path just past its last '/'; null without a path.
    char *applicationName();
    // The program's folder with its trailing '/'; null without a path.
    char *applicationDirName();

    // USERPROFILE when set, else HOMEDRIVE followed by HOMEPATH when both are
    // set, else HOME, else the home folder of the password database; empty
    // when none is known.  The text stays valid until the next call.
    static char *homeDir();

private:
    explicit Application(int argc = 0, char **argv = nullptr);
    void fetchPath();

    int m_argc;
    char **m_argv;
    std::string m_filePath;
    std::string m_dirName;
    bool m_pathFetched = false;
    bool m_dirFetched = false;

    static Application *g_pinstance;
    static std::string *m_homeDir;
};
