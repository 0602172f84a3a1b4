/*
 * Supplies the one Application object per process and caches facts about it: the program's path
 * from /proc/self/exe, its name and folder cut from that path, and a home folder looked up from
 * the environment or the password database. Name and folder both derive from the cached path,
 * which is read once per object, so a failed read stays final.
 */
#include "Application.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

Application *Application::g_pinstance = nullptr;
std::string *Application::m_homeDir = nullptr;

Application *Application::instance(int argc, char **argv)
{
    if (!g_pinstance)
        g_pinstance = new Application(argc, argv);
    return g_pinstance;
}

Application::Application(int argc, char **argv)
    : m_argc(argc), m_argv(argv)
{
}

Application::~Application()
{
    if (g_pinstance == this)
        g_pinstance = nullptr;
    delete m_homeDir;
    m_homeDir = nullptr;
}

void Application::fetchPath()
{
    if (m_pathFetched)
        return;
    m_pathFetched = true;
    std::vector<char> buf(256);
    for (;;) {
        // readlink adds no NUL and returns the bytes written; a result filling the whole buffer
        // may be cut, so only a shorter one is kept, else 256 bytes grow to 512.
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return;                     // no path: name and folder stay null
        if (static_cast<size_t>(n) < buf.size()) {
            m_filePath.assign(buf.data(), static_cast<size_t>(n));
            return;
        }
        buf.resize(buf.size() * 2);     // possibly cut: try again with more room
    }
}

char *Application::applicationFilePath()
{
    fetchPath();
    return m_filePath.data();
}

char *Application::applicationName()
{
    fetchPath();
    const size_t slash = m_filePath.rfind('/');
    if (slash == std::string::npos)
        return nullptr;
    return m_filePath.data() + slash + 1;
}

char *Application::applicationDirName()
{
    char *name = applicationName();
    if (!name)
        return nullptr;
    if (!m_dirFetched) {
        // Folder keeps the trailing '/': for "/opt/bin/tool" the name points at "tool" and the
        // folder is "/opt/bin/".
        m_dirName.assign(m_filePath.data(), static_cast<size_t>(name - m_filePath.data()));
        m_dirFetched = true;
    }
    return m_dirName.data();
}

char *Application::homeDir()
{
    if (char *profile = std::getenv("USERPROFILE"))
        return profile;
    if (!m_homeDir)
        m_homeDir = new std::string;
    const char *drive = std::getenv("HOMEDRIVE");
    const char *path = std::getenv("HOMEPATH");
    if (drive && path) {
        *m_homeDir = std::string(drive) + path;
        return m_homeDir->data();
    }
    if (const char *home = std::getenv("HOME")) {
        *m_homeDir = home;
        return m_homeDir->data();
    }
    // Cleared first so that a failed password lookup returns the empty text.
    m_homeDir->clear();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 1024);
    passwd pw{};
    passwd *found = nullptr;
    int rc;
    // ERANGE means the buffer was too small; doubling retries until the entry fits.
    while ((rc = getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found)) == ERANGE)
        buf.resize(buf.size() * 2);
    if (rc == 0 && found && found->pw_dir)
        *m_homeDir = found->pw_dir;
    return m_homeDir->data();
}
