#pragma once
// DObject: the abstract base of every diagram shape. A shape is a document
// object whose model parent is the diagram and a graphics item of the
// editor's scene (when an editor is open). It holds the common attributes
// (through the model base), owns its handles as model children, and provides
// the painting frame, hit tests, the move protocol, the common part of the
// shape's XML element and of the property sheet.
//
// A scene never owns a shape: the destructor takes the shape out of its
// scene, and the diagram takes every shape out of the editor's scene when
// the editor goes (DDiagram::setEditorLink).

#include "DHandle.h"
#include "MVCModel.h"

#include <QGraphicsItem>
#include <QList>
#include <QPointer>
#include <QRubberBand>

class DDiagram;
class DReport;
class QDomDocument;
class QMenu;
class QPainter;

class DObject : public MVCModel, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum paintModeTypes { PaintScreen = 0, PaintOutput = 1, PaintMoving = 2, PaintOverview = 3 };
    // Which text a shape shows.
    enum { TextFieldNone = 0, TextFieldName = 1, TextFieldDescription = 2 };
    // Text flags used by the shapes.
    enum { FlagSingleLine = 0x100, FlagDontClip = 0x200, FlagWordWrap = 0x1000 };

    DObject(const QPoint &point, DDiagram *diagram, const char *name);
    ~DObject() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getListViewItem;
    using QGraphicsItem::hide;
    using QGraphicsItem::moveBy;

    // Painting.
    virtual void doPaint(QPainter *painter) = 0;
    virtual void doPaint(QPainter *painter, paintModeTypes mode);
    virtual void doPaintHighlight(QPainter *painter);
    virtual void doPaintHandles(QPainter *painter);
    virtual void doAdjustToText() = 0;
    virtual void moveBy(const QPoint &delta) = 0;

    // Hit tests and state.
    virtual bool objectUnderPoint(const QPoint &point);
    // The first child handle with that identifier, or null.
    virtual DHandle *handle(int oid);
    virtual bool hidden();
    virtual void hide(bool on);
    virtual bool connector();
    virtual bool moving();
    virtual void move(bool on);
    virtual void setHighlightObject(bool on);
    virtual bool highlightedObject();

    // Copy the common state and the text field to / from another shape.
    virtual bool doSave(DObject *other);
    virtual bool doLoad(DObject *other);
    // A shape without an identifier takes the parent's next one.
    virtual void doPreSave();
    virtual void doPostLoad(bool pasted) = 0;

    // The move protocol the canvas drives.
    virtual void start(bool withSinks);
    virtual void step(const QPoint &delta);
    virtual void stop();
    virtual void handleStart(DHandle *handle);
    virtual void handleStep(DHandle *handle, const QPoint &delta);
    virtual void handleStop(DHandle *handle);
    virtual DHandle *handleUnderPoint(const QPoint &point, DHandle::HandleConnectType connectType, DHandle::HandleType type);
    virtual DHandle *handleUnderPoint(const QPoint &point, DHandle::HandleConnectType connectType);
    // Null unless the shape is selected.
    virtual DHandle *handleUnderPoint(const QPoint &point);
    virtual void glue(DHandle *source);
    virtual void unglue(DHandle *source, DHandle *sink);

    virtual void setTextField(int field);
    virtual void setDefaultsLoaded(bool on);
    virtual void setMinimized(bool on);
    virtual DDiagram *getDiagram();
    virtual QRubberBand::Shape getRubberBandShape() const;
    virtual int getTextField();
    // The name (text field 1), the comment (2) or a null string.
    virtual QString getText();
    // Appends the common property elements to doc's root; answers "".
    virtual QString getProperties(QDomDocument *doc);
    virtual bool getDefaultsLoaded();
    virtual bool isMinimized();
    virtual MVCModel *getProxyUses(const MVCModel *model);
    // Emits signalSync with the current property sheet.
    virtual void doSync();
    // The shape's lines in a printed report: its name in bold (or
    // "unknown"), then its comment when it has one.
    virtual void doPrint(DReport *report);
    virtual void doLoadDefaults();

    // The property sheet of this shape as text (document "props").
    QString getPropertiesText();
    // The child handles in child order.
    QList<DHandle *> getHandles() const;
    paintModeTypes getPaintMode() const { return paintMode; }

    // Overrides of the model base. Names and comments lose the control
    // characters a file cannot hold; a format that changes marks the
    // diagram modified and repaints it.
    void setName(const QString &name) override;
    void setComment(const QString &comment) override;
    void setPen(const QPen &pen) override;
    void setPenFont(const QPen &pen) override;
    void setBrush(const QBrush &brush) override;
    void setFont(const QFont &font) override;
    void setAlign(int align) override;
    void setTextFlag(int flags) override;
    void setLineColor(const QColor &color) override;
    void setFontColor(const QColor &color) override;
    void setFillColor(const QColor &color) override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    void setListViewItem(MVCControllerListViewItem *parentItem) override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListViewItem *parentItem) override;
    MVCControllerListViewItem *getListViewItem(MVCControllerListView *view) override;
    QPixmap getIcon() const override;
    QMenu *getContextMenu(QWidget *parent) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

public slots:
    virtual void slotContextMenu(const QPoint &globalPos, QMenu *more = nullptr);
    virtual void slotLineColor();
    virtual void slotFontColor();
    virtual void slotFillColor();
    virtual void slotMinimize();
    virtual void slotRestore();
    virtual void slotApplyProperties(QString xml);
    // The property panel's apply: slotApplyProperties as one undo step.
    void slotApplyPropertiesRecorded(QString xml);
    bool slotProperties(QWidget *parent = nullptr) override;
    void slotGoTo(PLWObjectPathList path, unsigned int index) override;
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;

signals:
    void signalSync(QString text);
    void signalDeleting();

protected:
    // Out of the scene while the class whose extent the scene indexed is
    // still whole: every class with a boundingRect of its own calls this
    // first in its destructor (the scene asks for the extent on removal).
    void leaveScene();
    // Parses a property sheet; shows the warning with the caption and
    // answers a null element when it has no "properties" root.
    // Minimizes or restores and shows it.
    void showMinimized(bool on);
    // The diagram is modified and repainted.
    void changed();
    static QDomElement propertiesRoot(QDomDocument *doc, const QString &text, const QString &caption);

    DDiagram *diagram = nullptr;
    paintModeTypes paintMode = PaintScreen;
    int textField = TextFieldDescription;
    bool isHidden = false;
    bool isMoving = false;
    bool isHighlighted = false;
    bool isConnector = false;
    QMenu *contextMenu = nullptr;
    // The menu handed in for "More.." (a child of the canvas, which may go first).
    QPointer<QMenu> moreMenu;
    bool defaultsLoaded = false;
    bool minimized = false;
};
