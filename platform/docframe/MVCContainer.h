#pragma once
// MVCContainer: a folder of documents stored as its own file (workspaces,
// projects). The file is XML: a root element (tag: the container's class
// name, with the common attributes) holding one "Child" element per child
// document that has a file, with the attributes "Class" (the child's class
// name) and "Location" (relative to the container file's folder when the
// child lies below it, else absolute), followed by what doElementWrite adds.
// Reading hands every child element of the root to doElementRead, its
// comments and processing instructions to doOtherNodeRead.

#include "MVCModelFile.h"

class MVCContainer : public MVCModelFile
{
    Q_OBJECT

public:
    MVCContainer(MVCModel *parent, const char *name = nullptr);
    ~MVCContainer() override;

    bool doDataWrite(const QString &fileName) override;
    bool doDataRead(const QString &fileName) override;
    // Any well-formed XML file with a root element will do.
    bool doDataCheck(const QString &fileName, QString *why) override;

    // Creates what one element of the file stands for; folder is the folder
    // of the container file. A false answer is logged and reading goes on
    // with the next element. The base knows no element and answers false.
    virtual bool doElementRead(const QString &folder, const QDomElement &element);
    // A comment or processing instruction of the root; the base ignores it.
    virtual void doOtherNodeRead(const QDomNode &node);
    // Adds elements of its own after the "Child" elements; the base adds none.
    virtual bool doElementWrite(QDomDocument *doc, QDomElement *root, const QString &folder);

    // The "Location" stored for fileName in a container file in folder, and
    // back: a relative location is resolved against folder and cleaned.
    static QString getLocation(const QString &folder, const QString &fileName);
    static QString getResolvedLocation(const QString &folder, const QString &location);

    // Validation and search reach the nested containers and the documents
    // whose content is loaded (doValidateLoaded, doFindLoaded); a document
    // that was never opened is skipped.
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    void doFindLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text) override;
    using MVCModelFile::doFind;

    // True when the child documents listed differ from those in the file
    // last read or written.
    bool getIsChildListChanged() const;

public slots:
    // Reads another file into the container: the children it holds are
    // closed first (slotClose, which may ask and refuse).
    bool slotOpen(const QString &fileName) override;
    // Saves every modified child document, then the container file.
    bool slotSave() override;
    bool slotSaveAs() override;
    // Closes every child (each may ask to save; a refusal stops and answers
    // false), deletes the children and forgets the file.
    virtual bool slotClose();
    bool slotDelete(MVCModel *child, bool undoable) override;
    bool slotDelete(MVCModel *child) override { return slotDelete(child, true); }
    bool slotDelete() override { return MVCModel::slotDelete(); }

private:
    QStringList childLocations(const QString &folder) const;
    bool saveChildren();
    QStringList savedChildren;
};
