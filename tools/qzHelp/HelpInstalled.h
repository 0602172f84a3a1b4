#pragma once

#include <QStringList>

// The list of installed contents files in the viewer's settings, and the
// command forms that change it. Result codes: 0 success, 1 no such file,
// 2 wrong state (already installed / not installed).

extern const char *const HelpOrganization;   // "Quillfen"
extern const char *const HelpApplication;    // "qzHelp"

// Makes the viewer's organisation and application names current.
void setHelpApplicationNames();

QStringList readInstalledContents();
void writeInstalledContents(const QStringList &list);
int isContentsInstalled(const QString &path);
int installContents(const QString &path);
int uninstallContents(const QString &path);
QStringList sortContentsByTitle(const QStringList &list);

// Serialises read-change-write cycles of the installed list between processes.
class HelpInstalledLock
{
public:
    HelpInstalledLock();
    ~HelpInstalledLock();
    HelpInstalledLock(const HelpInstalledLock &) = delete;
    HelpInstalledLock &operator=(const HelpInstalledLock &) = delete;

private:
    struct Private;
    Private *d;
};

enum class HelpCommand { None, Install, Uninstall, IsInstall, Show };
HelpCommand helpCommandOf(const QString &word);

// Runs "--install", "--uninstall" or "--isinstall" on file, printing the
// result line on standard output. Returns false for any other word.
bool runHelpCommand(const char *word, const char *file, int *exitCode);
