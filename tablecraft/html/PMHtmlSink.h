#pragma once
// Where the page builders of the HTML export put what they make. A folder
// sink writes files below one folder: every name is relative, made of safe
// parts and resolved inside the folder; each file is written whole or not
// at all, every write and the commit checked; a symbolic link in a file's
// place is replaced, one on the way that leads outside refused; the first
// failure is reported ("Failed to write", the path and the system's
// reason) and every later write is refused, so the export stops. A print
// sink writes nothing: it keeps the pictures for the printed report.
// Both give each object one file base, unique in the export.

#include "MVCExportHTML.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

class MVCModel;

class Q_DECL_EXPORT PMHtmlSink : public MVCExportHTML
{
public:
    explicit PMHtmlSink(const QString &folder) : MVCExportHTML(folder) {}
    ~PMHtmlSink() override = default;

    // The sink of a context, null for a plain one.
    static PMHtmlSink *of(MVCExportHTML *html) { return dynamic_cast<PMHtmlSink *>(html); }

    virtual bool isPrint() const = 0;
    // Writes text (UTF-8) or a picture (PNG) to a relative file name.
    virtual bool writeText(const QString &relative, const QString &text) = 0;
    virtual bool writeImage(const QString &relative, const QImage &image) = 0;
    // Whether the relative file exists already (an icon is written once).
    virtual bool exists(const QString &relative) const = 0;
    // True once a write failed: the export stops.
    bool failed() const { return hasFailed; }

    // Names no object may take (the export's own files, class icons).
    void reserve(const QString &base);
    // The object's file base, given on first request: its name made safe,
    // with "~2", "~3" ... when the base is taken (compared without case).
    QString fileBase(const MVCModel *object);
    // The number of writes (files or pictures) so far.
    int getWrites() const { return writes; }

protected:
    bool hasFailed = false;
    int writes = 0;

private:
    QHash<const MVCModel *, QString> bases;
    QSet<QString> taken;
};

class Q_DECL_EXPORT PMHtmlFolderSink : public PMHtmlSink
{
public:
    explicit PMHtmlFolderSink(const QString &folder);

    bool isPrint() const override { return false; }
    bool writeText(const QString &relative, const QString &text) override;
    bool writeImage(const QString &relative, const QImage &image) override;
    bool exists(const QString &relative) const override;
    // The absolute path of a relative name inside the folder; empty when it
    // would lead outside it.
    QString path(const QString &relative) const;

private:
    bool write(const QString &relative, const QByteArray &bytes);
    void fail(const QString &file, const QString &reason);
    QString root;
};

class Q_DECL_EXPORT PMHtmlPrintSink : public PMHtmlSink
{
public:
    PMHtmlPrintSink() : PMHtmlSink(QString()) {}

    bool isPrint() const override { return true; }
    bool writeText(const QString &, const QString &) override { return true; }
    // Keeps the picture under its link text (the src of the page).
    bool writeImage(const QString &relative, const QImage &image) override;
    bool exists(const QString &relative) const override { return images.contains(relative); }
    // The pictures kept so far, by the text of their src; taken out.
    QHash<QString, QImage> takeImages();

private:
    QHash<QString, QImage> images;
};
