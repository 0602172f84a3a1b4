#ifndef WQPROJECT_H
#define WQPROJECT_H

#include <QPixmap>

#include "MVCControllerListView.h"
#include "SQLConnection.h"
#include "WQKeptChildren.h"

class MVCModelFile;
class WQProject;
namespace qzwidgets {
class Logger;
}

// Tree item of a project: the state icon, the project's name and file.
class WQListViewItemProject : public MVCControllerListViewItem
{
    Q_OBJECT
public:
    WQListViewItemProject(WQProject *project, MVCControllerListViewItem *parent);
    WQListViewItemProject(WQProject *project, MVCControllerListView *view);

    // Icon and texts from the project's state, name and file.
    void refresh();

public slots:
    virtual WQProject *getProject();
    virtual WQProject *getProject() const;
    void doHandleExpanded() override;
    void doHandleCollapsed() override;
    void doHandleDoubleClicked() override;

private:
    WQProject *m_project;
};

// A project: documents that work against one data source, stored as ".prj",
// and at the same time that data source's connection. A "Child" that cannot
// be opened here is kept as it stands and written back on save.
class WQProject : public SQLConnection
{
    Q_OBJECT
public:
    WQProject(MVCContainer *parent, const char *name);
    ~WQProject() override;

    // Creates the child that the file's extension names.
    virtual bool openChild(const QString &fileName, bool openEditor);
    virtual MVCModelFile *createLogicalModel(const QString &fileName);
    virtual MVCModelFile *createPhysicalModel(const QString &database, const QString &fileName);
    virtual MVCModelFile *createConceptualModel(const QString &fileName);
    virtual QString getDefaultDirectory();
    MVCModelFile *slotOpenSQLFile(const QString &fileName) override;

    // The icon of the connection's state (and of the tree item's).
    virtual QPixmap getStateIcon();
    // The state icon for this tree item of the project (null: none).
    QPixmap getStateIcon(const QTreeWidgetItem *item) const;
    // The "Child" elements kept unread, in file order.
    QList<QDomElement> getKeptChildren() const { return m_kept.elements(); }
    // The filter list of "Open..." and "Add...".
    static QString fileFilter();

    QString getListViewItemText() const override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListViewItem *parent) override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    using MVCModel::getListViewItem;
    QMenu *getContextMenu(QWidget *parent) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    QString getFileExtension() override;
    QString getKindName() const override;
    void setFileName(const QString &fileName) override;

    bool doElementRead(const QString &folder, const QDomElement &element) override;
    bool doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder) override;
    bool doDataWrite(const QString &fileName) override;
    bool doDataClear() override;

    // Answers whether the password is kept in the secret store (it then
    // goes there after each successful log-in and save).
    void setSavePassword(bool on) override;

public slots:
    virtual bool slotNewChild();
    virtual bool slotOpenChild();
    virtual bool slotAddChild();
    // A saved password is taken from the secret store first; after a
    // successful log-in it is saved there when the project asks for it.
    void slotConnect(QWidget *parent = nullptr) override;
    void slotDisconnect() override;
    // The auto-connect of an opened file: only to a plain data-source name
    // that the driver manager lists, never asking for anything else.
    virtual bool slotAutoConnect();

private:
    void refreshItem();
    // Saves the password for fileName in the store when asked to; tells
    // when it cannot.
    void storePassword(const QString &fileName);
    void tell(const QString &category, const QString &text);

    qzwidgets::Logger *m_logger;
    WQKeptChildren m_kept;
};

#endif
