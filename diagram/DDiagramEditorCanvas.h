#pragma once
// DDiagramEditorCanvas: the scrolling view in which one diagram is shown and
// edited. It paints the grid, the page frames and the shapes itself (into an
// off-screen pixmap of the exposed area), keeps its own count of selected
// shapes, turns mouse and key input into the shapes' move and handle
// protocols, and lays the diagram out on a grid of printer pages.
//
// Coordinates: view pixels (viewport positions), content pixels (view pixels
// plus the scroll values) and diagram units (content pixels divided by the
// zoom, truncated toward zero).
//
// Editing sources: DDiagramEditorCanvas.cpp (state, zoom, painting, hit
// tests, selection), DDiagramEditorCanvasMouse.cpp (mouse and keys),
// DDiagramEditorCanvasPages.cpp (grid, pages, scroll bars, printer).

#include "DHandle.h"
#include "DObject.h"
#include "PLWRuler.h"
#include "QzPageSetupDialog.h"

#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QString>

class DDiagram;
class DDiagramEditorCanvasData;
class DDiagramEditorScene;
class DReport;
class MVCControllerListViewItem;
class QAction;
class QMenu;
class QPrinter;
class QRubberBand;

using ub2 = quint16;

class DDiagramEditorCanvas : public QGraphicsView
{
    Q_OBJECT

public:
    enum enumAlign { Top = 0, Left = 1, Bottom = 2, Right = 3, VCenter = 4, HCenter = 5 };
    enum SetPage { PageTop = 0, PageLeft = 1, PageBottom = 2, PageRight = 3 };

    DDiagramEditorCanvas(DDiagram *diagram, DDiagramEditorScene *scene, QWidget *parent, const char *name = nullptr,
                         Qt::WindowFlags flags = {});
    ~DDiagramEditorCanvas() override;

    using QGraphicsView::scale;

    // Preferences ("DDiagramEditorCanvas" and "DPropGrid" groups).
    virtual void doLoadPreferences();
    virtual void doSavePreferences();

    double getZoom() const { return zoom; }
    const QString &getZoomText() const { return zoomText; }
    int scale(int v) const;
    QPointF scale(const QPointF &p) const;
    QPoint scale(const QPoint &p) const;
    bool getSnap() const { return snap; }
    bool getGrid() const { return grid; }
    bool getPageBreaks() const { return pageBreaks; }
    bool getDisplayRuler() const { return displayRuler; }
    int getBorder() const { return border; }
    int getGranularity() const;
    void setBorder(int border);
    bool getHasSelection(bool several) const;
    bool getCanCut() const { return selectionCount > 0; }
    bool getCanCopy() const { return selectionCount > 0; }
    bool getCanUndo() const { return false; }
    bool getCanRedo() const { return false; }
    int getSelectionCount() const { return selectionCount; }
    // Keeps the count in step after the diagram deleted the selection.
    void setSelectionCount(int count);

    QPrinter *getPrinter() const { return printer; }
    double getMarginLeft() const { return marginLeft; }
    double getMarginRight() const { return marginRight; }
    double getMarginTop() const { return marginTop; }
    double getMarginBottom() const { return marginBottom; }
    void setMarginLeft(double v) { marginLeft = v; }
    void setMarginRight(double v) { marginRight = v; }
    void setMarginTop(double v) { marginTop = v; }
    void setMarginBottom(double v) { marginBottom = v; }
    double getPageUnit() const { return double(pageUnit); }
    void setPageUnit(QzPageSetupDialog::Unit unit) { pageUnit = unit; }
    unsigned getDocResolution() const { return docResolution; }
    void setDocResolution(unsigned resolution) { docResolution = resolution; }
    QzPageSetupDialog::ResolutionUnit getDocResolutionUnit() const { return docResolutionUnit; }
    void setDocResolutionUnit(QzPageSetupDialog::ResolutionUnit unit) { docResolutionUnit = unit; }
    void setClipRect(const QRect &rect) { clipRect = rect; }
    QRect getClipRect() const { return clipRect; }
    void scrollBy(int dx, int dy);
    void setDisplayRuler(bool on);
    void setHRuler(PLWRuler *ruler);
    void setVRuler(PLWRuler *ruler);
    PLWRuler *getHRuler() const { return hRuler; }
    PLWRuler *getVRuler() const { return vRuler; }
    int getPageColumns() const { return pageColumns; }
    int getPageRows() const { return pageRows; }

    // A new printer; reloads the preferences.
    virtual void resetPrinter();

    bool gridHSizerUnderCursor(const QPoint &) const { return false; }
    void startHResize();
    void stopHResize();
    void stepHResize(const QPoint &) {}

    // Selection.
    void setSelected(DObject *shape, bool on);
    void selectAll();
    void unselectAll();
    void doSelectByClassName(const QString &name);
    void doSelectByInherits(const QString &name);
    void doHideByClassName(const QString &name, bool hide);
    void doHideByInherits(const QString &name, bool hide);
    // The selected shapes in the diagram's order.
    QList<DObject *> getSelectedObjects() const;

    // Hit tests; the point is in content pixels.
    DObject *objectUnderPoint(const QPoint &point, DObject *except);
    DObject *objectUnderPoint(const QPoint &point, bool connector);
    DHandle *handleUnderPoint(const QPoint &point);
    DHandle *handleUnderPoint(const QPoint &point, DObject *except, DHandle::HandleConnectType type);
    QString stringUnderPoint(const QPoint &point);
    // View pixels to content pixels and to diagram units.
    QPoint toContent(const QPoint &view) const;
    QPoint toDiagram(const QPoint &view) const;

    // Painting.
    virtual void doPaintObjects(QPainter *painter, DObject::paintModeTypes mode);
    virtual void doPaintPages(QPainter *painter, DObject::paintModeTypes mode);
    virtual void doPaintGrid(QPainter *painter);

    // Grid, pages and scrolling.
    QSize getPageSize() const;
    void setSize();
    QSize getSize() const;
    void ensurePages();
    void setPages(SetPage side, int count);
    int getNearestCell(int v) const;
    void setSnap(bool on);
    void setGrid(bool on);
    void setPageBreaks(bool on);
    void setGranularity(int granularity);
    void updateScrollBars(int dx, int dy);

    // Stacking of the selected shapes.
    void toFront();
    void toBack();

    // Printing and export (DDiagramEditorCanvasPrint.cpp). The print dialog
    // runs through the prompts' dialog seam.
    virtual bool PrintSetup();
    virtual void Print();
    virtual void PrintReport();
    void PrintReportDiagramProperties(DReport *report);
    void PrintReportDiagramObjects(DReport *report);
    // The page grid as a white picture with the shapes, one pixel per
    // diagram unit; above the picture limit at the largest scale that fits
    // (the status bar says so); null (after the message) where it cannot
    // be painted.
    virtual QPixmap doCreatePixmap();
    QImage doCreateImage();
    // The most pixels of one picture, for all canvases.
    static qint64 pictureLimit();
    static void setPictureLimit(qint64 pixels);
    virtual void doExportBitmap();
    virtual void doExportSvg();
    // Dots per metre of the document resolution.
    int getDotsPerMeter() const;

    // Context menus (DDiagramEditorCanvasMenus.cpp). The selection menu is
    // null without a selection; the caller owns it.
    QMenu *getSelectionMenu();
    // Shows the canvas's own menu at a global position.
    void getContextMenu(const QPoint &globalPosition);
    // The canvas's own menu, built on first use (null before).
    QMenu *getCanvasMenu() const { return contextMenu; }

    // The drag states (for tests and the diagram).
    bool isSelecting() const { return selecting; }
    bool isMovingShapes() const;
    bool isDraggingHandle() const;
    DObject *getCurrentObject() const { return currentObject.data(); }
    DHandle *getCurrentHandle() const { return currentHandle.data(); }
    DObject *getGlueTarget() const { return glueTarget.data(); }
    QRubberBand *getRubberBand() const { return rubberBand; }

public slots:
    virtual void setZoom(const QString &text);
    virtual void setZoom(double zoom);
    virtual void slotObjAlignTop();
    virtual void slotObjAlignBottom();
    virtual void slotObjAlignLeft();
    virtual void slotObjAlignRight();
    virtual void slotObjAlignHCenter();
    virtual void slotObjAlignVCenter();
    virtual void slotAdjustToText();
    // Every shape (none selected) or every selected shape minimised or
    // restored and fitted to its text.
    virtual void slotMinimizeAll();
    virtual void slotRestoreAll();
    virtual void gotoObject(MVCControllerListViewItem *item);
    virtual void gotoObject(DObject *shape, bool unselectOthers);
    void gotoObject(DObject *shape);

signals:
    void signalViewportChanged();
    void signalMessageStatus(QString text);
    void signalChangedCanUndo(bool on);
    void signalChangedCanRedo(bool on);
    void signalChangedCanCut(bool on);
    void signalChangedCanCopy(bool on);
    void signalChangedSelection(ub2 count);

protected:
    virtual void objectAlign(enumAlign align);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // The menu of the shape under the pointer (a line's has its bends).
    void contextMenuEvent(QContextMenuEvent *event) override;

    // Mouse and keyboard steps.
    void startSelect();
    void stepSelect(const QPoint &point);
    void stopSelect();
    void drawSelect(const QPoint &from, const QPoint &to);
    void startObject();
    void stepObject(const QPoint &delta);
    void stopObject();
    void startHandle();
    void stepHandle(const QPoint &delta);
    void stopHandle();
    // A shape the last press drew is done: kept as one undo step, or
    // refused by the diagram and removed; the tool goes back to the arrow.
    void finishDrawn(DObject *drawn);
    // Where an export's file question starts.
    QString exportStart(const QString &extension) const;

private:
    friend class DDiagramEditorCanvasData;

    // The diagram's shapes in list order (empty without a diagram).
    QList<DObject *> shapes() const;
    // Repaints the viewport.
    void repaint();
    // Repaints the surroundings of one shape (grown by 4 diagram units).
    void repaintAround(DObject *shape);
    void emitSelectionSignals();
    // Sends the shape's property sheet to the property panel.
    void sendProperties(DObject *shape);
    void updateGlueTarget(const QPoint &content);
    // One drag step (handle or shapes), snap included.
    void dragStep(const QPoint &pos);
    // The use relation of a line after one of its handles was dropped.
    void updateUseRelation(DObject *line, DHandle *handle);
    // Both ends of a one-segment line glued to one box: a bend below it.
    void makeLoop(DObject *line, DObject *box);
    void applyRulerScale();
    // A flag setter: with a viewport and a change, store, repaint, modified.
    void setFlag(bool *flag, bool on);
    // Every selected shape to the front (or back) of the diagram's children.
    void restack(bool front);
    // Scrolls the shape into view with 50 pixels of margin.
    void scrollToObject(DObject *shape);
    // Minimises (or restores) the shapes of slotMinimizeAll.
    void minimizeAll(bool on);
    // The canvas's own menu and the enabled state of its entries.
    void buildContextMenu();
    void updateContextMenu();
    // Removes every model the line's used-by list holds (a broken
    // invariant: several users); logs an error.
    void repairUsers(DObject *line);

    int pageColumns = 1;
    int pageRows = 1;
    int selectionCount = 0;
    int border = 10;
    QPoint dragAnchor;
    QPoint offsetTopLeft;
    QPoint offsetBottomRight;
    QPointer<DDiagram> diagram;
    QString zoomText = QStringLiteral("100%");
    double zoom = 1.0;
    bool grid = true;
    bool snap = false;
    bool pageBreaks = true;
    bool displayRuler = true;
    QPrinter *printer = nullptr;
    QRect clipRect = QRect(QPoint(0, 0), QPoint(639, 479));
    bool selecting = false;
    bool sizing = false;
    int sizingCell = 0;
    QPoint lastSnapPos;
    QPoint pressPoint;
    QPoint currentPoint;
    QPointer<DObject> currentObject;
    QPointer<DObject> glueTarget;
    QPointer<DHandle> currentHandle;
    QPointer<PLWRuler> hRuler;
    QPointer<PLWRuler> vRuler;
    double marginTop = 25.0;
    double marginLeft = 25.0;
    double marginBottom = 25.0;
    double marginRight = 25.0;
    QzPageSetupDialog::Unit pageUnit = QzPageSetupDialog::UnitMillimeters;
    unsigned docResolution = 72;
    QzPageSetupDialog::ResolutionUnit docResolutionUnit = QzPageSetupDialog::PixelsPerInch;
    bool fineMove = false;
    QMenu *contextMenu = nullptr;
    QAction *menuCut = nullptr;
    QAction *menuCopy = nullptr;
    QAction *menuPaste = nullptr;
    QAction *menuDelete = nullptr;
    QAction *menuSelectAll = nullptr;
    QAction *menuSelectNone = nullptr;
    QRubberBand *rubberBand = nullptr;
    DDiagramEditorCanvasData *d = nullptr;
};
