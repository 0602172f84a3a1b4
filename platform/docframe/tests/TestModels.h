/*
 * Defines a small model family for the docframe tests: plain and special nodes that save their
 * subtree and rebuild it on load, a document file that reloads its nodes, and a container file
 * that lists TDoc children and keeps a note. Loading goes element by element through makeNode,
 * which maps a tag to a new child of the given parent. Only the TNode and TSpecial tags become
 * models, and other tags are skipped. TNode records every model passed to doUsesApply, and the
 * saveAsName fields let a test answer the file-name question without a dialog.
 */
#pragma once
// Small model classes for the docframe tests.

#include "MVCContainer.h"
#include "MVCModel.h"
#include "MVCModelFile.h"

#include <QList>

class TNode : public MVCModel
{
    Q_OBJECT
public:
    explicit TNode(MVCModel *parent, const char *name = nullptr) : MVCModel(parent, name) {}
    using MVCModel::doLoad;
    using MVCModel::doSave;
    // Every model handed to doUsesApply, in call order, duplicates kept.
    QList<MVCModel *> applied;
    void doUsesApply(MVCModel *used) override { applied.append(used); }

    // Writes itself and its children.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override
    {
        // The base writes this node's own element under parent; the children are then written
        // inside it, so the saved tree mirrors the model tree depth first.
        QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
        for (MVCModel *child : getChildren())
            child->doSave(doc, &e, selectedOnly);
        return e;
    }
    bool doLoad(QDomElement *element) override;
};

class TSpecial : public TNode
{
    Q_OBJECT
public:
    explicit TSpecial(MVCModel *parent, const char *name = nullptr) : TNode(parent, name) {}
};

// TSpecial is matched by its own tag, so it reloads as TSpecial and not as TNode; any other tag
// gives null, and the caller then skips that element without failing.
inline MVCModel *makeNode(MVCModel *parent, const QString &tag)
{
    if (tag == QLatin1String("TSpecial"))
        return new TSpecial(parent);
    if (tag == QLatin1String("TNode"))
        return new TNode(parent);
    return nullptr;
}

// Makes one model per child element, in document order, and lets each one load itself. A child's
// load result is ignored, so this always returns true.
inline bool loadChildren(MVCModel *parent, QDomElement *element)
{
    for (QDomElement e = element->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (MVCModel *child = makeNode(parent, e.tagName()))
            child->doLoad(&e);
    }
    return true;
}

inline bool TNode::doLoad(QDomElement *element)
{
    // The node's own attributes are loaded first; && stops early, so the children are read only
    // when that load succeeds.
    return MVCModel::doLoad(element) && loadChildren(this, element);
}

class TDoc : public MVCModelFile
{
    Q_OBJECT
public:
    explicit TDoc(MVCModel *parent, const char *name = nullptr) : MVCModelFile(parent, name) {}
    QString saveAsName;
    QString getFileExtension() override { return QStringLiteral(".tdoc"); }
    // An empty saveAsName answers the save-as question with no name, which saveCommands treats as
    // a cancelled save.
    QString getSaveFileName() override { return saveAsName; }
    using MVCModelFile::doLoad;
    bool doLoad(QDomElement *element) override { return MVCModelFile::doLoad(element) && loadChildren(this, element); }
};

// A container whose files list TDoc children and an optional "Note" element.
class TFolder : public MVCContainer
{
    Q_OBJECT
public:
    explicit TFolder(MVCModel *parent, const char *name = nullptr) : MVCContainer(parent, name) {}
    QString note;
    QStringList readLocations;
    QString saveAsName;
    QString getFileExtension() override { return QStringLiteral(".tfold"); }
    QString getSaveFileName() override { return saveAsName; }
    // A Note sets note from its Text attribute. A Child of class TDoc becomes a new TDoc whose
    // file name is Location resolved against folder, and that name is also recorded in
    // readLocations. Any other element gives false, and the container-reading test shows that the
    // rest of the file is still read.
    bool doElementRead(const QString &folder, const QDomElement &element) override
    {
        if (element.tagName() == QLatin1String("Note")) {
            note = element.attribute(QStringLiteral("Text"));
            return true;
        }
        if (element.tagName() != QLatin1String("Child") || element.attribute(QStringLiteral("Class")) != QLatin1String("TDoc"))
            return false;
        const QString location = getResolvedLocation(folder, element.attribute(QStringLiteral("Location")));
        readLocations.append(location);
        TDoc *doc = new TDoc(this);
        doc->setFileName(location);
        return true;
    }
    // A Note is added only when note is non-empty, so a container without a note writes no Note
    // element.
    bool doElementWrite(QDomDocument *doc, QDomElement *root, const QString &) override
    {
        if (!note.isEmpty()) {
            QDomElement e = doc->createElement(QStringLiteral("Note"));
            e.setAttribute(QStringLiteral("Text"), note);
            root->appendChild(e);
        }
        return true;
    }
};
