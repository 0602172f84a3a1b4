#pragma once
// PMStoredObject: what the model's objects that are not drawn and carry no
// type share: procedures, functions, triggers (PMStoredCode) and sequences
// (PMSequence). The notes texts Description and Annotation, the uses links
// of the file element and their resolution after loading, the element
// itself, the dependency entry, the print lines and the seven checks of the
// rule catalogue (six shared, the seventh the kind's own). A kind answers
// its word, its rule word and its icon; a plug-in's class supplies the SQL.

#include "MVCModel.h"

#include "PMElement.h"

class PLWReport;
class PMModel;
class QTConnection;
class QTreeWidgetItem;

class Q_DECL_EXPORT PMStoredObject : public MVCModel
{
    Q_OBJECT

public:
    PMStoredObject(PMModel *model, const char *name);
    ~PMStoredObject() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;
    using MVCModel::getModel;

    // Stores the name, then marks the model modified (also when unchanged).
    void setName(const QString &name) override;
    // Stored unchanged; they do not mark the model modified.
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual PMModel *getModel() const;
    virtual QString getDescription() const;
    virtual QString getAnnotation() const;

    // The kind's word in messages, captions and print headings
    // ("Procedure"; a sequence answers the model's alias).
    virtual QString getKindWord() const = 0;
    // The word its rules are listed under in the catalogue ("Sequence" for
    // every sequence, whatever the alias).
    virtual QString getRuleWord() const = 0;

    QPixmap getIcon() const override;
    // One item under parent: name, class, identity and OID; no children.
    virtual QTreeWidgetItem *getDependencies(QTreeWidgetItem *parent);

    // The element: the base's attributes, the notes, the kind's body
    // (saveBody) and one "Uses" child per used object.
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent);
    // The model's section writer.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    // Children other than "Uses" and the kind's own (loadChild) are logged
    // and skipped; the result is the base's.
    bool doLoad(QDomElement *element) override;
    // Reverse engineering: see each kind.
    virtual bool doLoad(QTConnection *connection, const QString &name) = 0;
    // An identifier from the parent's counter while the OID is below 1.
    virtual void doPreSave();
    // Resolves the uses read by doLoad; a path that leads nowhere is logged
    // and dropped.
    virtual void doPostLoad(bool pasted);

    // The object's lines in a printed report: an empty line and the name
    // (or "unknown") in bold, then the comment and the kind's body. The
    // texts are printed as plain text, as they are.
    virtual void doPrint(PLWReport *report);
    // The page of the HTML export and the printed report: the notes and
    // the CREATE statement under the rule word.
    QString getExportDescription(MVCExportHTML *html, bool print) override;

    // The seven checks, each under the rule word's text, reported with the
    // kind word: "<word> name missing (<name>)".
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;

public slots:
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The dialog is one undo step of the model (or part of the step of
    // the dialog it was opened from).
    bool slotProperties(QWidget *parent = nullptr) override;
    // Deletes the object as one undo step of the model.
    void slotDeleteRecorded();

protected:
    // The browser's menu: Properties, then Delete (which runs once the
    // menu has closed).
    QMenu *menuWithDelete(QWidget *parent);
    // The cache key of the kind's icon; the constructor of each kind puts
    // the icon there.
    virtual QString iconKey() const = 0;
    // The kind's part of the element, written after the notes.
    virtual void saveBody(QDomDocument *, QDomElement &) {}
    // A child element of the kind's own: true when read.
    virtual bool loadChild(const QDomElement &) { return false; }
    // The kind's lines after the comment.
    virtual void printBody(PLWReport *) {}
    // The seventh check: its rule's tail (" definition missing") and whether
    // it fails.
    virtual const char *lastRule() const = 0;
    virtual bool lastRuleBroken() const = 0;

    // An empty line, the heading, an empty line, then the text trimmed.
    static void printSection(PLWReport *report, const QString &heading, const QString &text);

    pmelement::PendingUses pendingUses;
    QString description;
    QString annotation;
};
