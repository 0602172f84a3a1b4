/*
 * Small path and text helpers that the help viewer shares. Folder names are given a single
 * trailing separator, two names are compared by their absolute paths, names that the readers use
 * unchanged are recognised, and a contents file's display title is read from its first usable
 * ":title" line.
 */
#include "HelpPaths.h"
#include "BoundedRead.h"
#include "HelpBrowser.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QString withTrailingSlash(const QString &text)
{
    // An empty text stays empty, and either "/" or "\" already counts as a trailing separator:
    // "a/b" gives "a/b/", while "a/b\" is returned unchanged.
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\')))
        return text;
    return text + QLatin1Char('/');
}

QString folderOf(const QString &name)
{
    return withTrailingSlash(QFileInfo(name).absolutePath());
}

bool isSameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

bool isAbsoluteHelpName(const QString &name)
{
    // A second character of ':' is enough, so "C:x" counts as absolute; "a" and "help/a.cnt" do
    // not.
    return name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("~/"))
        || (name.size() > 1 && name.at(1) == QLatin1Char(':'));
}

QString contentsTitle(const QString &file)
{
    QFile f;
    // A file that cannot be opened, or that is larger than the browser's resource limit, falls
    // back to being titled by its own name.
    if (!BoundedRead::open(&f, file, nullptr, HelpBrowser::maxResourceSize, QIODevice::Text))
        return file;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::System);
    QString line;
    while (in.readLineInto(&line)) {
        const QString s = line.trimmed();
        // This is only a prefix test, so a line such as ":titlebar=X" also matches; lines without
        // '=' are skipped and the search continues.
        if (!s.startsWith(QLatin1String(":title")))
            continue;
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString value = s.mid(eq + 1).trimmed();
        // The first matching line decides the result: ":title=" with nothing after the '=' gives
        // the file name, and any later ":title" lines are not read.
        return value.isEmpty() ? file : value;
    }
    return file;
}
