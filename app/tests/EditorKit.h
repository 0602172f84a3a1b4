#ifndef EDITORKIT_H
#define EDITORKIT_H

// For the window's tests: the start of a test class, and editors of the
// model kinds the main window wires: diagram editors that record the calls
// of their model commands ("slotNewRule", "slotHideTables 1"). They live in
// their own namespace; the window knows an editor by its class name without
// the namespace.

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "Schemawright.h"
#include "TestGrammarModel.h"
#include "TestKit.h"
#include "WQWorkspace.h"
#include "WQWorkspaceNew.h"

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

// The base of a test class: before the first test function the program's
// names and settings of the test's own; before each, a failed connection
// is made to fail it. QtTest runs these slots for the derived class.
class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Quorvel");
        QCoreApplication::setApplicationName("Schemawright");
        swtest::isolateSettings();
    }
    void init() { swtest::failOnConnectWarnings(); }
};

// Shows an editor as a page of the document area its document names.
inline void showAsPage(MVCEditor *editor, MVCModel *document)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(document->getEditorParent())) {
        tabs->addTab(editor, document->getName());
        tabs->setCurrentWidget(editor);
    }
}

// File > New in the window, its dialog answered with the entry of that
// text (a model plug-in's "Physical Model \n(<name>)"): the entries it
// offered go to *offered; the model of that class it made, or null.
inline PMModel *newModelFromDialog(Schemawright *w, const QString &entry, const char *className, QStringList *offered)
{
    QTimer::singleShot(0, w, [=] {
        auto *dialog = qobject_cast<WQWorkspaceNew *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QListWidget *view = dialog->getTypeView();
        for (int i = 0; i < view->count(); ++i) {
            *offered << view->item(i)->text();
            if (view->item(i)->text() == entry)
                view->setCurrentRow(i);
        }
        dialog->accept();
    });
    if (!w->getWorkspace()->slotNewChild())
        return nullptr;
    for (MVCModel *child : w->getWorkspace()->getChildren())
        if (QLatin1String(child->metaObject()->className()) == QLatin1String(className))
            return qobject_cast<PMModel *>(child);
    return nullptr;
}

class LMModel : public DDiagram
{
    Q_OBJECT
public:
    explicit LMModel(MVCContainer *parent) : DDiagram(parent) {}
};

// The editors of the model kinds: diagram editors with the model commands,
// which they record.
class ModelEditor : public ::DDiagramEditor
{
    Q_OBJECT
public:
    explicit ModelEditor(DDiagram *document, QWidget *parent = nullptr) : ::DDiagramEditor(document, parent) {}
    QStringList calls;
};

class LMModelEditor : public ModelEditor
{
    Q_OBJECT
public:
    using ModelEditor::ModelEditor;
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

class PMModelEditor : public ModelEditor
{
    Q_OBJECT
public:
    using ModelEditor::ModelEditor;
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

// An editor of a class the window does not know.
class NotesEditor : public MVCEditor
{
    Q_OBJECT
public:
    explicit NotesEditor(MVCModel *document, QWidget *parent = nullptr) : MVCEditor(document, parent) {}
};

} // namespace editorkit

#endif
