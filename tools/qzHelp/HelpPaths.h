#pragma once

#include <QString>

// Path helpers shared by the contents tree, the browser and the index.
QString withTrailingSlash(const QString &text);
QString folderOf(const QString &name);
bool isSameFile(const QString &a, const QString &b);

// True for names used unchanged by the contents and index readers:
// "/...", "~/..." or a drive-style name whose second character is ':'.
bool isAbsoluteHelpName(const QString &name);

// The first ":title" value of a contents file, else the name itself.
QString contentsTitle(const QString &file);
