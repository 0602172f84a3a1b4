#pragma once

#include <QString>
#include <memory>

class QTreeWidgetItem;
class QListWidgetItem;

using HelpTitle = std::shared_ptr<const QString>;

inline QString titleText(const HelpTitle &title)
{
    return title ? *title : QString();
}

// One contents entry, a root record per loaded contents file, or a page
// reached by a link. Owned by the main window.
struct HelpContentsItem
{
    QString contentsFile;            // root records: the name given to loadContents
    int removeId = -1;               // root records: id of the "Remove Contents" entry
    QTreeWidgetItem *listItem = nullptr;
    QString page;
    HelpTitle title;                 // shared by the records of one file
    HelpContentsItem *owner = nullptr;
};

// One keyword of an index file. Owned by the main window.
struct HelpIndexItem
{
    QListWidgetItem *listEntry = nullptr;
    QString keyword;
    QString page;
    HelpTitle title;
    HelpContentsItem *owner = nullptr;
    HelpIndexItem *parent = nullptr;
    qint32 group = -1;
};

// One entry of the "Installed Contents" menu.
struct HelpContentsInstalled
{
    QString file;
    int menuId = -1;
};
