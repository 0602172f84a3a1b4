#ifndef WQWORKSPACE_H
#define WQWORKSPACE_H

#include <QDomDocument>
#include <QList>
#include <QPixmap>

#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "PLWObjectPathList.h"
#include "WQKeptChildren.h"

class WQProject;
class WQWorkspace;
namespace qzwidgets {
class Logger;
}

// Tree item of the workspace: cabinet icon open or closed with the item.
class WQListViewItemWorkspace : public MVCControllerListViewItem
{
    Q_OBJECT
public:
    WQListViewItemWorkspace(WQWorkspace *workspace, MVCControllerListViewItem *parent);
    WQListViewItemWorkspace(WQWorkspace *workspace, MVCControllerListView *view);

    virtual WQWorkspace *getWorkspace() const;
    // Icon and texts from the workspace's state and file name.
    void refresh();

public slots:
    void doHandleExpanded() override;
    void doHandleCollapsed() override;
    void doHandleDoubleClicked() override;

private:
    WQWorkspace *m_workspace;
};

// The workspace: root container of projects and documents, stored as ".wsp".
// A "Child" of the file that cannot be opened here is kept as it stands and
// written back on save, so that nothing disappears from the file.
class WQWorkspace : public MVCContainer
{
    Q_OBJECT
public:
    WQWorkspace(MVCModel *parent, const char *name);
    ~WQWorkspace() override;

    // Database family of a stored class name ("PGModel" -> "PostgreSQL").
    static QString factoryForClass(const QString &className);
    // Database family of a file extension ("pgm" -> "PostgreSQL").
    static QString factoryForExtension(const QString &extension);
    // Extensions of the children that the commands open ("prj", "cm", ...).
    static bool isKnownExtension(const QString &extension);
    static QString fileFilter();

    virtual QString getDefaultDirectory();
    virtual QPixmap getStatePixmap();
    virtual MVCModelFile *createPhysicalModel(const QString &database, const QString &fileName);
    // A project child, read at once from its file when it has one; null
    // (nothing added) when that file cannot be read.
    virtual WQProject *openProject(const QString &fileName);
    // A new SQL file in the workspace (no connection), set to open with its
    // editor; the editor is not opened. Never null.
    virtual MVCModelFile *createSQLFile(const QString &fileName);
    // A logical model of the workspace itself, to be read from fileName.
    virtual MVCModelFile *createLogicalModel(const QString &fileName);
    // The child a file of this extension stands for, attached to the
    // workspace; null when it cannot be made.
    virtual MVCModelFile *createChild(const QString &extension, const QString &fileName);
    // A document child (not a project) made for fileName, with its editor
    // open and the file read; a document that cannot be made or read is
    // reported on the General page, removed again and answers null.
    // A file that is open already (at any depth of the workspace's projects)
    // is not read again: its document keeps its place and its editor comes
    // forward.
    virtual MVCModelFile *openDocument(const QString &extension, const QString &fileName);
    // The document or project of the workspace, at any depth, that was read
    // from or written to fileName (the same file by another path too); null
    // when none is.
    MVCModelFile *findOpenFile(const QString &fileName) const;
    // Shows the document's editor in front of the others, opening it when
    // it is closed.
    static bool bringForward(MVCModelFile *document);

    // The "Child" elements kept unread, in file order.
    QList<QDomElement> getKeptChildren() const;

    MVCControllerListViewItem *getListViewItem(MVCControllerListViewItem *parent) override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    QString getListViewItemText() const override;
    QMenu *getContextMenu(QWidget *parent) override;
    QString getFileExtension() override;
    QString getKindName() const override;
    void setFileName(const QString &fileName) override;

    bool doElementRead(const QString &folder, const QDomElement &element) override;
    void doOtherNodeRead(const QDomNode &node) override;
    bool doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder) override;
    bool doDataClear() override;

public slots:
    virtual bool slotNewChild();
    virtual bool slotOpenChild();
    virtual bool slotAddChild();
    bool slotSaveAs() override;
    bool slotValidate() override;

signals:
    void signalMakeFileNameRecent(const QString &fileName);
    void signalMessageFind(PLWObjectPathList path, const QPixmap &pixmap, const QString &text);

private:
    void keep(const QString &folder, const QString &resolved, const QDomElement &element, const QString &why);
    void attach(MVCModelFile *child);
    void expand();

    qzwidgets::Logger *m_logger;
    WQKeptChildren m_kept;
};

#endif
