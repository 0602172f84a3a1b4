#ifndef EDITORKIT_H
#define EDITORKIT_H

// Small editors of every kind the main window wires, for the window's
// tests. Each records the calls of its slots ("slotCut", "slotHideLines 1",
// "slotFontColor #ff0000") and answers the window's questions from plain
// members. They live in their own namespace; the window knows an editor by
// its class name without the namespace.

#include <QColor>
#include <QFont>
#include <QTabWidget>
#include <QThread>

#include "DDiagram.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "Schemawright.h"
#include "TestGrammarModel.h"

namespace editorkit {

// The process logger takes over Qt's messages when it starts; a test calls
// this first, so that Qt's warnings (a failed connection) still reach it.
inline void keepQtMessagesInTest()
{
    const QtMessageHandler test = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(test);
    qzwidgets::Logger::instance();
    qInstallMessageHandler(test);
}

// Shows an editor as a page of the document area its document names.
inline void showAsPage(MVCEditor *editor, MVCModel *document)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(document->getEditorParent())) {
        tabs->addTab(editor, document->getName());
        tabs->setCurrentWidget(editor);
    }
}

class DDiagramEditorCanvas : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QStringList calls;
    QString zoomText = QStringLiteral("100%");
    Q_INVOKABLE QString getZoomText() const { return zoomText; }
public slots:
    void slotObjAlignTop() { calls << QStringLiteral("slotObjAlignTop"); }
    void slotObjAlignBottom() { calls << QStringLiteral("slotObjAlignBottom"); }
    void slotObjAlignRight() { calls << QStringLiteral("slotObjAlignRight"); }
    void slotObjAlignLeft() { calls << QStringLiteral("slotObjAlignLeft"); }
    void slotObjAlignHCenter() { calls << QStringLiteral("slotObjAlignHCenter"); }
    void slotObjAlignVCenter() { calls << QStringLiteral("slotObjAlignVCenter"); }
};

class Sketch : public DDiagram
{
    Q_OBJECT
public:
    explicit Sketch(MVCContainer *parent) : DDiagram(parent) {}
};

class LMModel : public Sketch
{
    Q_OBJECT
public:
    using Sketch::Sketch;
};

class DDiagramEditor : public MVCEditor
{
    Q_OBJECT
public:
    explicit DDiagramEditor(MVCModel *document, QWidget *parent = nullptr)
        : MVCEditor(document, parent), canvas(new DDiagramEditorCanvas(this))
    {
    }

    DDiagramEditorCanvas *canvas;
    QStringList calls;
    int selected = 0;
    bool canPaste = false;
    bool pageBreaks = false;

    Q_INVOKABLE bool getCanCut() const { return selected > 0; }
    Q_INVOKABLE bool getCanCopy() const { return selected > 0; }
    Q_INVOKABLE bool getCanPaste() const { return canPaste; }
    Q_INVOKABLE bool getHasSelection(bool several) const { return selected >= (several ? 2 : 1); }
    Q_INVOKABLE bool getPageBreaks() const { return pageBreaks; }

    // Selects n objects, reporting it as the diagram editor does.
    void select(int n)
    {
        selected = n;
        emit signalChangedCanCut(n > 0);
        emit signalChangedCanCopy(n > 0);
        emit signalChangedSelection(ub2(n));
    }

signals:
    void signalChangedSelection(ub2 count);
    void signalChangedCanCut(bool can);
    void signalChangedCanCopy(bool can);
    void signalChangedCanPaste(bool can);

public slots:
    void slotExportBitmap() { calls << QStringLiteral("slotExportBitmap"); }
    void slotExportSvg() { calls << QStringLiteral("slotExportSvg"); }
    void slotExportHTML() { calls << QStringLiteral("slotExportHTML"); }
    void slotPageSetup() { calls << QStringLiteral("slotPageSetup"); }
    void slotPrint() { calls << QStringLiteral("slotPrint"); }
    void slotPrintReport() { calls << QStringLiteral("slotPrintReport"); }
    void slotCut() { calls << QStringLiteral("slotCut"); }
    void slotCopy() { calls << QStringLiteral("slotCopy"); }
    void slotPaste() { calls << QStringLiteral("slotPaste"); }
    void slotDel() { calls << QStringLiteral("slotDel"); }
    void slotSelectAll() { calls << QStringLiteral("slotSelectAll"); }
    void slotSelectNone() { calls << QStringLiteral("slotSelectNone"); }
    void slotSelectLines() { calls << QStringLiteral("slotSelectLines"); }
    void slotSelectArcs() { calls << QStringLiteral("slotSelectArcs"); }
    void slotSelectRectangles() { calls << QStringLiteral("slotSelectRectangles"); }
    void slotSelectEllipses() { calls << QStringLiteral("slotSelectEllipses"); }
    void slotSelectTexts() { calls << QStringLiteral("slotSelectTexts"); }
    void slotSelectTitles() { calls << QStringLiteral("slotSelectTitles"); }
    void slotSelectImages() { calls << QStringLiteral("slotSelectImages"); }
    void slotHideLines(bool on) { calls << QStringLiteral("slotHideLines %1").arg(on); }
    void slotHideArcs(bool on) { calls << QStringLiteral("slotHideArcs %1").arg(on); }
    void slotHideRectangles(bool on) { calls << QStringLiteral("slotHideRectangles %1").arg(on); }
    void slotHideEllipses(bool on) { calls << QStringLiteral("slotHideEllipses %1").arg(on); }
    void slotHideTexts(bool on) { calls << QStringLiteral("slotHideTexts %1").arg(on); }
    void slotHideTitles(bool on) { calls << QStringLiteral("slotHideTitles %1").arg(on); }
    void slotHideImages(bool on) { calls << QStringLiteral("slotHideImages %1").arg(on); }
    void slotZoomIn() { calls << QStringLiteral("slotZoomIn"); canvas->zoomText = QStringLiteral("150%"); }
    void slotZoomOut() { calls << QStringLiteral("slotZoomOut"); canvas->zoomText = QStringLiteral("75%"); }
    void slotZoom(const QString &zoom) { calls << QStringLiteral("slotZoom ") + zoom; }
    void slotGridProperties() { calls << QStringLiteral("slotGridProperties"); }
    void slotTogglePageBreaks() { calls << QStringLiteral("slotTogglePageBreaks"); }
    void slotSymbolProperties() { calls << QStringLiteral("slotSymbolProperties"); }
    void slotAdjustToText() { calls << QStringLiteral("slotAdjustToText"); }
    void slotToFront() { calls << QStringLiteral("slotToFront"); }
    void slotToBack() { calls << QStringLiteral("slotToBack"); }
    void slotFont(const QFont &font) { calls << QStringLiteral("slotFont ") + font.family(); }
    void slotFontColor(const QColor &color) { calls << QStringLiteral("slotFontColor ") + color.name(); }
    void slotLineColor(const QColor &color) { calls << QStringLiteral("slotLineColor ") + color.name(); }
    void slotLineStyle(const QString &style) { calls << QStringLiteral("slotLineStyle ") + style; }
    void slotLineWidth(int width) { calls << QStringLiteral("slotLineWidth %1").arg(width); }
    void slotFillColor(const QColor &color) { calls << QStringLiteral("slotFillColor ") + color.name(); }
    void slotFillStyle(const QString &style) { calls << QStringLiteral("slotFillStyle ") + style; }
};

class LMModelEditor : public DDiagramEditor
{
    Q_OBJECT
public:
    using DDiagramEditor::DDiagramEditor;
public slots:
    void slotSetDrawModeEntity() { calls << QStringLiteral("slotSetDrawModeEntity"); }
    void slotSetDrawModeRelationship() { calls << QStringLiteral("slotSetDrawModeRelationship"); }
    void slotSetDrawModeAssociation() { calls << QStringLiteral("slotSetDrawModeAssociation"); }
    void slotSetDrawModeAssociationLink() { calls << QStringLiteral("slotSetDrawModeAssociationLink"); }
    void slotSetDrawModeInheritanceLink() { calls << QStringLiteral("slotSetDrawModeInheritanceLink"); }
    void slotNewRule() { calls << QStringLiteral("slotNewRule"); }
    void slotNewDomain() { calls << QStringLiteral("slotNewDomain"); }
    void slotNewDataItem() { calls << QStringLiteral("slotNewDataItem"); }
    void slotSelectEntities() { calls << QStringLiteral("slotSelectEntities"); }
    void slotSelectRelationships() { calls << QStringLiteral("slotSelectRelationships"); }
    void slotSelectAssociations() { calls << QStringLiteral("slotSelectAssociations"); }
    void slotSelectAssociationLinks() { calls << QStringLiteral("slotSelectAssociationLinks"); }
    void slotSelectInheritanceLinks() { calls << QStringLiteral("slotSelectInheritanceLinks"); }
    void slotHideEntities(bool on) { calls << QStringLiteral("slotHideEntities %1").arg(on); }
    void slotHideRelationships(bool on) { calls << QStringLiteral("slotHideRelationships %1").arg(on); }
    void slotHideAssociations(bool on) { calls << QStringLiteral("slotHideAssociations %1").arg(on); }
    void slotHideAssociationLinks(bool on) { calls << QStringLiteral("slotHideAssociationLinks %1").arg(on); }
    void slotHideInheritanceLinks(bool on) { calls << QStringLiteral("slotHideInheritanceLinks %1").arg(on); }
    void slotProperties() { calls << QStringLiteral("slotProperties"); }
};

class PMModelEditor : public DDiagramEditor
{
    Q_OBJECT
public:
    using DDiagramEditor::DDiagramEditor;
signals:
    void signalMessageReverse(const QString &category, const QString &text);
    void signalOutputReverseClear();
    void signalOutputReverseShow();
    void signalMessageGeneration(const QString &category, const QString &text);
    void signalOutputGenerationClear();
    void signalOutputGenerationShow();
public slots:
    void slotSelectTables() { calls << QStringLiteral("slotSelectTables"); }
    void slotSelectTablesDerived() { calls << QStringLiteral("slotSelectTablesDerived"); }
    void slotSelectViews() { calls << QStringLiteral("slotSelectViews"); }
    void slotSelectReferences() { calls << QStringLiteral("slotSelectReferences"); }
    void slotSelectInherits() { calls << QStringLiteral("slotSelectInherits"); }
    void slotHideTables(bool on) { calls << QStringLiteral("slotHideTables %1").arg(on); }
    void slotHideTablesDerived(bool on) { calls << QStringLiteral("slotHideTablesDerived %1").arg(on); }
    void slotHideViews(bool on) { calls << QStringLiteral("slotHideViews %1").arg(on); }
    void slotHideReferences(bool on) { calls << QStringLiteral("slotHideReferences %1").arg(on); }
    void slotHideInherits(bool on) { calls << QStringLiteral("slotHideInherits %1").arg(on); }
    void slotSetDrawModeTable() { calls << QStringLiteral("slotSetDrawModeTable"); }
    void slotSetDrawModeTableDerived() { calls << QStringLiteral("slotSetDrawModeTableDerived"); }
    void slotSetDrawModeView() { calls << QStringLiteral("slotSetDrawModeView"); }
    void slotSetDrawModeReference() { calls << QStringLiteral("slotSetDrawModeReference"); }
    void slotSetDrawModeInherit() { calls << QStringLiteral("slotSetDrawModeInherit"); }
    void slotNewRule() { calls << QStringLiteral("slotNewRule"); }
    void slotNewDomain() { calls << QStringLiteral("slotNewDomain"); }
    void slotNewSequence() { calls << QStringLiteral("slotNewSequence"); }
    void slotNewProcedure() { calls << QStringLiteral("slotNewProcedure"); }
    void slotNewFunction() { calls << QStringLiteral("slotNewFunction"); }
    void slotNewTrigger() { calls << QStringLiteral("slotNewTrigger"); }
    void slotProperties() { calls << QStringLiteral("slotProperties"); }
    void slotShowDependencies() { calls << QStringLiteral("slotShowDependencies"); }
};

} // namespace editorkit

// A physical model of the test grammar with every capability or none; its
// editor opens as a page and reads the model's file. Saved, so outside the
// namespace: its class name is its file's element name.
class ShopModel : public TGModel
{
    Q_OBJECT
public:
    explicit ShopModel(MVCContainer *parent, bool capable = true) : TGModel(parent)
    {
        supportsViews = supportsInheritance = supportsDomains = supportsSequences = capable;
        supportsProcedures = supportsTriggers = supportsFunctions = capable;
    }
    // What the model was last filled from.
    MVCModel *loadedFrom = nullptr;

    bool slotOpenEditor() override
    {
        if (getEditor())
            return true;
        if (!getFileName().isEmpty() && !MVCModelFile::slotOpen(getFileName()))
            return false;
        editorkit::showAsPage(new editorkit::PMModelEditor(this), this);
        return true;
    }
    using TGModel::doLoad;
    bool doLoad(MVCModel *other) override
    {
        loadedFrom = other;
        return true;
    }
};

namespace editorkit {

using ::ShopModel;

// Makes ShopModels under a family name.
class ShopFactory : public PMModelFactory
{
public:
    explicit ShopFactory(const QString &name) : m_name(name) {}
    QString factoryName() override { return m_name; }
    PMModel *createModel(MVCContainer *parent) override { return new ShopModel(parent); }

private:
    QString m_name;
};

// An SQL document; the project it sits in is its data source.
class SQLFile : public MVCModelFile
{
    Q_OBJECT
public:
    using MVCModelFile::MVCModelFile;
    QString getFileExtension() override { return QStringLiteral(".sql"); }
};

class SQLFileEditor : public MVCEditor
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelection MEMBER hasSelection)
    Q_PROPERTY(bool readOnly MEMBER readOnly)
    Q_PROPERTY(int cursorLine MEMBER cursorLine)
    Q_PROPERTY(int cursorColumn MEMBER cursorColumn)
    Q_PROPERTY(int numRows MEMBER numRows)
    Q_PROPERTY(int numCols MEMBER numCols)
    Q_PROPERTY(double elapsedSeconds MEMBER elapsedSeconds)
    Q_PROPERTY(bool lineNumbers MEMBER lineNumbers)
    Q_PROPERTY(bool selectionMargin MEMBER selectionMargin)
    Q_PROPERTY(bool overwriteMode MEMBER overwriteMode)
    Q_PROPERTY(QThread *queryThread MEMBER queryThread)
    Q_PROPERTY(bool transactionPending MEMBER transactionPending)
public:
    explicit SQLFileEditor(MVCModel *file, QWidget *parent = nullptr) : MVCEditor(file, parent) {}

    bool hasSelection = false;
    bool readOnly = false;
    int cursorLine = 3;
    int cursorColumn = 7;
    int numRows = 12;
    int numCols = 4;
    double elapsedSeconds = 1.5;
    bool lineNumbers = false;
    bool selectionMargin = true;
    bool overwriteMode = false;
    QThread *queryThread = nullptr;
    bool transactionPending = false;
    QStringList calls;

signals:
    void signalElapsedSeconds(double seconds);
    void signalNumRows(int rows);
    void signalNumCols(int columns);
    void signalChangedPosition(int line, int column);
    void signalChangedOverwriteMode(bool overwrite);
    void signalChangedCanCopy(bool can);
    void signalFinishedQuery(const QString &message, const int type);
    void transactionStatusChanged();

public slots:
    void slotPrint() { calls << QStringLiteral("slotPrint"); }
    void slotInsertFile() { calls << QStringLiteral("slotInsertFile"); }
    void slotCut() { calls << QStringLiteral("slotCut"); }
    void slotCopy() { calls << QStringLiteral("slotCopy"); }
    void slotPaste() { calls << QStringLiteral("slotPaste"); }
    void slotDelete() { calls << QStringLiteral("slotDelete"); }
    void slotSelectAll() { calls << QStringLiteral("slotSelectAll"); }
    void slotIndent() { calls << QStringLiteral("slotIndent"); }
    void slotUnindent() { calls << QStringLiteral("slotUnindent"); }
    void slotCompleteWord() { calls << QStringLiteral("slotCompleteWord"); }
    void slotInsertFileComment() { calls << QStringLiteral("slotInsertFileComment"); }
    void slotInsertStatementComment() { calls << QStringLiteral("slotInsertStatementComment"); }
    void slotFind() { calls << QStringLiteral("slotFind"); }
    void slotFindNext() { calls << QStringLiteral("slotFindNext"); }
    void slotReplace() { calls << QStringLiteral("slotReplace"); }
    void slotToggleLineNumbers() { calls << QStringLiteral("slotToggleLineNumbers"); }
    void slotToggleSelectionMargin() { calls << QStringLiteral("slotToggleSelectionMargin"); }
    void slotExecuteToFile() { calls << QStringLiteral("slotExecuteToFile"); }
    void slotExecuteNP() { calls << QStringLiteral("slotExecuteNP"); }
    void slotExecuteAll() { calls << QStringLiteral("slotExecuteAll"); }
};

// An editor of a class the window does not know.
class NotesEditor : public MVCEditor
{
    Q_OBJECT
public:
    explicit NotesEditor(MVCModel *document, QWidget *parent = nullptr) : MVCEditor(document, parent) {}
};

} // namespace editorkit

#endif
