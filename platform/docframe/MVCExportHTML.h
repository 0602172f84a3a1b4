#pragma once
// The context of an HTML export: the folder the pages are written into.

#include <QString>

class MVCExportHTML
{
public:
    explicit MVCExportHTML(const QString &folder = QString()) : folder(folder) {}
    virtual ~MVCExportHTML() = default;

    QString getFolder() const { return folder; }
    void setFolder(const QString &value) { folder = value; }

private:
    QString folder;
};
