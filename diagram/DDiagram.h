#pragma once
// DDiagram: the document of a diagram (".cm" files) and the base of the
// physical and logical models. It owns its shapes (DObject children), its
// undo stack and its logger, keeps the defaults for new shapes, the
// background, the author, the model version and the dates, reads and writes
// the diagram file, and hosts the editor while one is open.
//
// Everything that reaches the editor, its canvas or its scene goes through
// the editor link (DEditorLink) and does nothing without one, so a diagram
// loads, saves and paints with no editor open.

#include "MVCModelFile.h"
#include "MVCXmlReader.h"

#include <QBrush>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <functional>

#include "DRectangle.h"

class DDiagramEditor;
class DDiagramEditorCanvas;
class DDiagramEditorScene;
class DEditorLink;
class CmdChangeObjects;
class DArc;
class DEllipse;
class DHandle;
class DImage;
class DLine;
class DObject;
class DPanner;
class DText;
class DTitle;
class MVCContainer;
class MVCEditor;
class MVCExportHTML;
class QProgressDialog;
class QtUndoStack;

namespace qzwidgets {
class Logger;
}

class DDiagram : public MVCModelFile
{
    Q_OBJECT

public:
    enum enumDrawMode {
        DrawArrow = 0,
        DrawText = 1,
        DrawTitle = 2,
        DrawLine = 3,
        DrawRectangle = 4,
        DrawRectangleRound = 5,
        DrawEllipse = 6,
        DrawImage = 7,
        DrawArc = 8
    };
    enum enumBackgroundType { BackgroundPattern = 0, BackgroundImage = 1 };
    enum enumImagePlacement { PlacementNormal = 0, PlacementTiled = 1, PlacementScaled = 2 };

    explicit DDiagram(MVCContainer *parent);
    ~DDiagram() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;
    using MVCModel::getModel;
    using MVCModel::slotDelete;

    // 1. Attributes.
    virtual void setModelVersion(const QString &version);
    virtual void setAuthor(const QString &author);
    // 2. Selection-wide setters: act on the shapes selected in the open
    // editor's scene; with nothing changed they set the document's default.
    virtual void setPenSelected(const QPen &pen);
    virtual void setPenFontSelected(const QPen &pen);
    virtual void setBrushSelected(const QBrush &brush);
    virtual void setFontSelected(const QFont &font);
    virtual void setLineColorSelected(const QColor &color);
    virtual void setFontColorSelected(const QColor &color);
    virtual void setFillColorSelected(const QColor &color);
    virtual void setAlignSelected(int align);
    virtual void setTextFlagSelected(int flags);
    // 3.
    virtual void setTextField(int field);
    virtual void setDrawMode(int mode);
    // Deletes the dialog held before; takes the new one (may be null).
    virtual void setProgressDialog(QProgressDialog *dialog);
    // 4. Background.
    virtual void setBackgroundBrush(const QBrush &brush);
    virtual void setBackgroundPixmap(const QPixmap &pixmap);
    virtual void setBackgroundType(enumBackgroundType type);
    virtual void setBackgroundImagePlacement(enumImagePlacement placement);
    // 5.
    virtual QString getModelVersion();
    virtual QDateTime getCreationDate();
    virtual QDateTime getModificationDate();
    virtual bool getIsReadOnly();
    // 6. Shape factories: a shape at the point, listed under the diagram's
    // browser item and added to the editor's scene when one is open.
    // By the draw mode: 0 and 1 a text, 2 a title, 3 a line, 4 and 5 a
    // plain or rounded rectangle, 6 an ellipse, 7 an image, 8 an arc; null
    // for any other mode. A new shape's property sheet is sent at once.
    virtual DObject *getNewObject(const QPoint &point);
    virtual DLine *getNewDLine(const QPoint &point);
    virtual DEllipse *getNewDEllipse(const QPoint &point);
    virtual DArc *getNewDArc(const QPoint &point);
    virtual DRectangle *getNewDRectangle(const QPoint &point, DRectangle::Type type);
    virtual DText *getNewDText(const QPoint &point);
    virtual DTitle *getNewDTitle(const QPoint &point);
    virtual DImage *getNewDImage(const QPoint &point);
    // 7. Getters; the selection-wide ones answer the first selected shape's
    // value (in child order), else the document's own.
    virtual QString getAuthor();
    virtual QPen getPenSelected();
    virtual QPen getPenFontSelected();
    virtual QBrush getBrushSelected();
    virtual QFont getFontSelected();
    virtual QColor getLineColorSelected();
    virtual QColor getFontColorSelected();
    virtual QColor getFillColorSelected();
    virtual int getAlignSelected();
    virtual int getTextFlagSelected();
    virtual int getTextField();
    virtual QProgressDialog *getProgressDialog();
    virtual QBrush getBackgroundBrush();
    virtual QPixmap getBackgroundPixmap();
    virtual enumBackgroundType getBackgroundType();
    virtual enumImagePlacement getBackgroundImagePlacement();
    // 8. Look-ups through getModel(int), so the identifier map applies.
    virtual DObject *object(int oid);
    virtual DHandle *handle(int objectOid, int handleOid);
    virtual int getDrawMode();
    // Select or hide (show) the shapes of one class in the open editor; a
    // derived class is another class here. Nothing without an editor.
    virtual void doSelectLines();
    virtual void doSelectArcs();
    virtual void doSelectRectangles();
    virtual void doSelectEllipses();
    virtual void doSelectTexts();
    virtual void doSelectTitles();
    virtual void doSelectImages();
    virtual void doHideLines(bool hide);
    virtual void doHideArcs(bool hide);
    virtual void doHideRectangles(bool hide);
    virtual void doHideEllipses(bool hide);
    virtual void doHideTexts(bool hide);
    virtual void doHideTitles(bool hide);
    virtual void doHideImages(bool hide);
    virtual void doSelectByClassName(const QString &className);
    virtual void doHideByClassName(const QString &className, bool hide);
    virtual void doHideByInherits(const QString &className, bool hide);
    virtual void doSelectByInherits(const QString &className);
    virtual const DDiagram *getModel() const;
    // 10.
    virtual void update();
    // Removes the selected shapes (one undoable command).
    virtual void doDelete();
    // The clipboard (DDiagramClipboard.cpp): copy puts the selected shapes
    // on it as diagram text, cut copies and removes them, paste loads them
    // with fresh identifiers and selects them (undoable); a text of another
    // document class is refused with a message.
    virtual void doCopy();
    virtual void doCut();
    virtual void doPaste();
    // Whether the clipboard holds shapes of a document of this class.
    virtual bool getCanPaste();
    // Advances the progress dialog one step (wrapping at the maximum) and
    // processes pending events.
    virtual void IncProgress();
    virtual void doDisconnect();
    virtual qzwidgets::Logger *log();
    // 12. The file (see DDiagramFile.cpp).
    virtual bool doSave(QDomDocument *doc, QDomElement *root);
    virtual bool doLoadObjects(QDomElement *parent, bool renumber);
    virtual bool doSaveObjects(QDomDocument *doc, QDomElement *parent, bool selectedOnly);
    virtual bool doLoadObject(MVCModel **object, bool *reused, QDomElement *element, bool renumber);
    // An element of the file that doLoadObject declined: a diagram that
    // keeps it, to write it back when saved, answers true; the base keeps
    // none (the element is logged and dropped).
    virtual bool doKeepUnread(const QDomElement &element);
    virtual void doPreSave();
    virtual void doPostLoad();
    // Whether a shape just drawn with a tool may stay; when not, *why says
    // so for the status bar. The base keeps every shape.
    virtual bool doAcceptDrawn(DObject *shape, QString *why);
    // Shapes just pasted: a line glued to a shape that was not pasted, or
    // one the diagram would not accept drawn, is dropped; the rest move
    // off their originals (and earlier pastes) in steps of 20 and get
    // free names (doRenamePasted). Answers what stays.
    virtual QList<MVCModel *> doArrangePasted(const QList<MVCModel *> &loaded);
    // Gives pasted shapes whose names are taken free ones; the base keeps
    // the names.
    virtual void doRenamePasted(const QList<DObject *> &pasted);
    virtual void doUpgrade();
    virtual void doLoadPreferences();

    // Overrides of the framework.
    void setName(const QString &name) override;
    void setModified(bool modified) override;
    QPixmap getIcon() const override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListViewItem *parent) override;
    // While the identifier map is in force, translates stored identifiers;
    // during a post-load pass the shapes are found through an index.
    MVCModel *getModel(int oid) override;
    bool doDataClear() override;
    bool doLoad(QDomElement *root) override;
    // A file is checked and read in parts (MVCXmlReader::Parts): each
    // object's element is parsed when it is loaded and dropped after.
    bool doDataCheck(const QString &fileName, QString *why) override;
    bool doDataRead(const QString &fileName) override;
    bool doDataWrite(const QString &fileName) override;
    // The dialog of the diagram's name, author, description and background.
    QWidget *getPropertiesWidget(QWidget *parent) override;

    // Non-virtual.
    static QString getVersion();
    // Image text: the image in format (XPM for the background, PNG for
    // pictures), zlib, lower-case hex; *size receives the uncompressed byte
    // count. Decoding is bounded and answers a null image (with a warning)
    // for text it cannot trust.
    QString getEncodedImage(const QImage &image, unsigned long *size, const char *format = "XPM");
    QImage getDecodedImage(const QString &text, unsigned long size, const char *format = "XPM");
    void setLoadingObjects(bool on);
    bool getLoadingObjects() const { return loadingObjects; }
    void setPanner(DPanner *panner);
    DPanner *getPanner() const { return panner; }
    QtUndoStack *getUndoStack() const { return undoStack; }
    // How far the page grid's refits (a page added or taken at the left or
    // top) have moved every shape, in all: a shape kept as text by an undo
    // step comes back moved by the refits made since it was kept.
    QPoint getPageShift() const { return pageShift; }
    void addPageShift(const QPoint &delta) { pageShift += delta; }
    // One undo step for a change of shapes: beginChange before the change
    // takes the shapes, the lines glued to them and those lines' other
    // boxes; endChange after it pushes the step when something changed (a
    // null step is ignored). pushAdded makes shapes just drawn one step.
    CmdChangeObjects *beginChange(const QList<DObject *> &shapes, const QString &description);
    void endChange(CmdChangeObjects *step);
    void pushAdded(const QList<DObject *> &shapes, const QString &description);
    // One undo step for a command that may change more than shapes (a
    // property dialog, a new domain or rule): begun before the command with
    // the shapes it works on, ended after it. Besides those shapes and the
    // lines glued to them, it keeps the document's state outside its shapes
    // (doSaveState) and the shapes that use that state; shapes made during
    // the command join it. When the state stayed as it was, the step holds
    // the shapes alone. A recording begun while another of the diagram is
    // open is part of that one (begin answers null); endRecording pushes
    // the step when something changed.
    struct Recording;
    Recording *beginRecording(const QList<DObject *> &shapes, const QString &description);
    void endRecording(Recording *recording);
    // Runs command as one recorded step of the diagram that owner is or
    // belongs to, with owner's nearest shape; without a diagram it only
    // runs. Answers what command answers.
    static bool recordStep(MVCModel *owner, const QString &description, const std::function<bool()> &command);
    // The document's state outside its shapes as text: its attributes (not
    // the modification date, nor the identifier counter) and, in a derived
    // document, the objects that are not drawn. Restoring puts exactly that
    // state back: those objects are made anew with their identifiers, in
    // their places among the children.
    QString doSaveState();
    void doRestoreState(const QString &text);
    // The objects the state holds, and the shapes that use one of them.
    virtual QList<MVCModel *> getStateObjects() const;
    virtual QList<DObject *> getStateUsers() const;
    // The shapes in child order.
    QList<DObject *> getObjects() const;
    const QList<MVCModel *> &getLoadedObjects() const { return loadedObjects; }
    const QList<int> &getOldOids() const { return oldOids; }
    const QList<int> &getNewOids() const { return newOids; }
    // Ends the identifier map of the last paste or undo pass.
    void doClearIdentifierMap();
    // The objects as diagram text (no declaration): the root named after
    // this class with "Version" (this version when empty) and the elements
    // of exactly these shapes; *written gets the number of elements.
    QString doSaveObjectsText(const QList<MVCModel *> &objects, int *written, const QString &version = QString());
    // Loads shapes from diagram text, selected, into loadedObjects: with
    // fresh identifiers, or with their own (an undo) where no other shape
    // has them. A text that is not a diagram of this class shows why
    // (pasting: the file name follows the missing-root message) and loads
    // nothing. beforePostLoad runs between loading and gluing.
    bool doLoadObjectsText(const QString &text, bool keepIdentifiers, bool pasting,
                           const std::function<void()> &beforePostLoad = {});
    // What removing these shapes takes from shapes that stay (an object a
    // removed shape keeps alive elsewhere), as text; after an undo has
    // loaded the shapes again it is given back. Empty when nothing.
    virtual QString doSaveRemovalContext(const QList<MVCModel *> &objects);
    virtual void doRestoreRemovalContext(const QString &text);
    // The editor's count of selected shapes follows the shapes.
    void doSyncSelectionCount();
    // Emits signalObjectProperties for callers outside the class.
    void createSignalObjectProperties(const QString &text, QObject *object);
    QString getDescription() const { return description; }
    QString getAnnotation() const { return annotation; }

    // Editor access; null (or nothing done) while no editor is open.
    DDiagramEditor *getDiagramEditor() const;
    DDiagramEditorCanvas *getEditorContainer() const;
    QWidget *getEditorCanvas() const;
    DDiagramEditorScene *getEditorScene() const;
    void setActiveView(MVCEditor *editor);
    // The editor hands its link over when it opens (every shape joins its
    // scene) and null before it closes (every shape leaves the scene).
    void setEditorLink(DEditorLink *link);
    DEditorLink *getEditorLink() const { return editorLink; }
    // Search in a loaded diagram: its name, its comment, then every child
    // (DDiagramNavigation.cpp); a diagram has no validation rules.
    void doFindLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text) override;
    void doValidateLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;

    // The save context, read by the objects' writers during a pass.
    QDomElement *saveElement = nullptr;
    bool saveSelectedOnly = false;
    QList<MVCModel *> savedObjects;

public slots:
    // Deletes model (through the undo stack when undoable).
    bool slotDelete(MVCModel *model, bool undoable) override;
    bool slotDelete(MVCModel *model) override;
    virtual void slotRemove();
    // Shows the property dialog; repaints when it was accepted.
    bool slotProperties(QWidget *parent = nullptr) override;
    virtual QString getFileExtension() override;
    QString getKindName() const override;
    void slotSetDrawModeArrow();
    void slotSetDrawModeText();
    void slotSetDrawModeTitle();
    void slotSetDrawModeLine();
    void slotSetDrawModeArc();
    void slotSetDrawModeRectangle();
    void slotSetDrawModeRectangleRound();
    void slotSetDrawModeEllipse();
    void slotSetDrawModeImage();

    // Opening and navigation (DDiagramNavigation.cpp).
    bool slotOpenEditor() override;
    void slotSymbolProperties();
    void gotoObjectProperties(MVCControllerListViewItem *item);
    void slotGoTo(PLWObjectPathList path, unsigned int index) override;
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // The HTML export of the diagram (DDiagramExport.cpp): asks for a
    // folder and writes "index.html" there with the diagram's description.
    virtual bool slotExportHTML();

signals:
    void signalNameChanged(QString name);
    void signalContentsChanged();
    void signalRemove(DDiagram *diagram);
    void signalChangedZoom();
    void signalObjectProperties(QString text, QObject *object);
    void signalSetArrawMode();
    void signalInitializeProgress(int steps);
    void signalUpdateProgress();
    void signalDoneProgress();

protected slots:
    void commandExecuted();

protected:
    using MVCModel::getExportDescription;
    // The framework's description and, with an editor open, a link to a
    // PNG picture of the diagram written into the export's folder.
    virtual QString getExportDescription(MVCExportHTML *html);
    // The shapes whose name is name (and class className), last child first.
    QList<DObject *> objectsWithName(const QString &name);
    QList<DObject *> objectsWithName(const QString &name, const QString &className);
    // Puts a new shape in place: browser item, editor scene, and the
    // defaults of a shape made new (not one read from a file or a paste).
    void doAddNewObject(DObject *object);
    // The editor that slotOpenEditor opens; a derived document gives its own.
    virtual DDiagramEditor *createEditor(QWidget *parent);
    // The selected shapes of the editor's scene, in the scene's order
    // (empty with no editor open).
    QList<DObject *> selectedInScene() const;
    // Repaints the canvas's viewport when an editor is open.
    void repaintCanvas();
    // A warning box titled "Schemawright" (logged only where no user sees it).
    void warn(const QString &text);
    // Whether the running save or load was cancelled in its progress dialog.
    bool progressCancelled();
    // Makes the "Loading..." / "Saving..." dialog: application-modal, so no
    // input reaches the document while it runs; "Close" cancels.
    QProgressDialog *newProgressDialog(const QString &label, int maximum);

    void childEvent(QChildEvent *event) override;
    // Indexes the shapes by identifier (and the paste's identifier map) for
    // the length of a post-load pass; a shape removed meanwhile leaves it.
    void buildOidIndex();
    void dropOidIndex();
    // doLoad's work, while readingFile is set.
    bool doLoadRoot(QDomElement *root);
    // The root element's attributes and comment; restoring, what the
    // element lacks is emptied (the file's reading leaves it).
    void readRootAttributes(const QDomElement &root, bool restoring);
    // The parts of doRestoreState a derived document extends: deleting the
    // state's objects, reading the root's attributes, reading one child
    // element of the state (objects made go to *made) and the post-load of
    // the objects made.
    virtual void doClearStateObjects();
    virtual void doLoadStateAttributes(const QDomElement &root);
    virtual void doLoadStateElement(QDomElement *element, QList<MVCModel *> *made);
    virtual void doPostLoadState(const QList<MVCModel *> &made);

    QList<MVCModel *> loadedObjects;
    QList<int> oldOids;
    QList<int> newOids;
    QString description;
    QString annotation;
    QString author;
    QProgressDialog *progressDialog = nullptr;
    bool loadingObjects = false;
    // Set while doLoad reads a file: its shapes come with their format.
    bool readingFile = false;
    // The file being read in parts, while doDataRead runs.
    MVCXmlReader::Parts *readingParts = nullptr;
    // The progress shown and events run at most every 50 ms.
    int progressCount = 0;
    QElapsedTimer progressClock;
    QtUndoStack *undoStack = nullptr;
    int drawMode = DrawArrow;
    QString modelVersion;
    QDateTime creationDate;
    QDateTime modificationDate;
    int textField = 2;
    enumBackgroundType backgroundType = BackgroundPattern;
    enumImagePlacement backgroundImagePlacement = PlacementNormal;
    QBrush backgroundBrush;
    QPixmap backgroundPixmap;
    DPanner *panner = nullptr;
    qzwidgets::Logger *logger = nullptr;
    DEditorLink *editorLink = nullptr;
    // Loaded shapes keep their identifiers (an undo restoring them).
    bool keepLoadedOids = false;
    // Set by a completed object pass of the running save.
    bool saveCompleted = true;
    // Set while doSaveState runs: the save writes no shapes and shows no
    // progress.
    bool savingState = false;
    // How many recordings are open (the outer one is the step).
    int recordingDepth = 0;
    QPoint pageShift;
    // The shapes by identifier while the glue of a load is resolved.
    QHash<int, MVCModel *> oidIndex;
    QHash<int, int> pastedOids;
    bool oidIndexActive = false;
};
