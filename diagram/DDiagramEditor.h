#pragma once
// DDiagramEditor: the editor window of one diagram. It lays out two rulers
// and the editor canvas over the editor's scene, relays the canvas's and the
// diagram's state signals, and offers the command slots the main window
// connects its actions to: document commands go to the diagram, view
// commands to the canvas.

#include "DDiagramEditorCanvas.h"
#include "MVCEditor.h"

#include <QPointer>

#include <functional>

class DDiagram;
class DDiagramEditorScene;
class DEditorLink;
class PLWRuler;
class QCloseEvent;

class DDiagramEditor : public MVCEditor
{
    Q_OBJECT

public:
    DDiagramEditor(DDiagram *diagram, QWidget *parent, const char *name = nullptr, Qt::WindowFlags flags = {});
    ~DDiagramEditor() override;

    virtual void setAlign(int align);
    virtual DDiagramEditorCanvas *getContainer();
    virtual QWidget *getCanvas();
    virtual DDiagram *getDDiagram();
    virtual DDiagramEditorScene *getScene();
    virtual bool getCanUndo();
    virtual bool getCanRedo();
    virtual bool getCanCut();
    virtual bool getCanCopy();
    virtual bool getCanPaste();
    virtual bool getHasSelection(bool several);
    virtual bool getGrid();
    virtual bool getPageBreaks();
    virtual int getAlign();

    PLWRuler *getHRuler() const { return hRuler; }
    PLWRuler *getVRuler() const { return vRuler; }

public slots:
    virtual void slotDel();
    virtual void slotSelectAll();
    virtual void slotSelectNone();
    virtual void slotSelectLines();
    virtual void slotSelectArcs();
    virtual void slotSelectRectangles();
    virtual void slotSelectEllipses();
    virtual void slotSelectTexts();
    virtual void slotSelectTitles();
    virtual void slotSelectImages();
    virtual void slotHideLines(bool hide);
    virtual void slotHideArcs(bool hide);
    virtual void slotHideRectangles(bool hide);
    virtual void slotHideEllipses(bool hide);
    virtual void slotHideTexts(bool hide);
    virtual void slotHideTitles(bool hide);
    virtual void slotHideImages(bool hide);
    virtual void slotFind();
    virtual void slotFindNext();
    virtual void slotReplace();
    virtual void slotZoomIn();
    virtual void slotZoomOut();
    virtual void slotZoom(const QString &text);
    virtual void slotToggleGrid();
    virtual void slotTogglePageBreaks();
    virtual void slotGridProperties();
    virtual void slotRulerProperties();
    virtual void slotSymbolProperties();
    virtual void slotAdjustToText();
    virtual void slotToFront();
    virtual void slotToBack();
    virtual void slotFont(const QFont &font);
    virtual void slotFontColor(const QColor &color);
    virtual void slotLineColor(const QColor &color);
    virtual void slotLineStyle(const QString &style);
    virtual void slotLineWidth(int width);
    virtual void slotFillColor(const QColor &color);
    virtual void slotFillStyle(const QString &style);
    virtual void slotRemove();
    void slotPageSetup();

signals:
    void signalChangedCanCut(bool on);
    void signalChangedCanCopy(bool on);
    void signalChangedCanPaste(bool on);
    void signalChangedSelection(ub2 count);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The file name, after "* " while the diagram is modified.
    void updateTitle();
    // Changes the pen or brush of each selected shape in place (its own
    // colour and other attributes stay); with none selected, the diagram's
    // default for new shapes.
    void changeSelectedPens(const std::function<void(QPen &)> &change);
    void changeSelectedBrushes(const std::function<void(QBrush &)> &change);

    DDiagramEditorCanvas *canvas = nullptr;
    QPointer<DDiagram> diagram;
    DDiagramEditorScene *scene = nullptr;
    PLWRuler *hRuler = nullptr;
    PLWRuler *vRuler = nullptr;
    DEditorLink *link = nullptr;
};
