// Browser items, editors, the General page, exceptions, validation, search
// and going to an object by its path.

#include "MVCControllerListView.h"
#include "DocTestKit.h"
#include "MVCEditor.h"
#include "MVCGraphicsScene.h"
#include "MVCException.h"
#include "MVCPropName.h"
#include "PLWProperty.h"
#include "TestModels.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// A document that opens a plain editor and records where paths lead.
class TOpenDoc : public TDoc
{
    Q_OBJECT
public:
    using TDoc::TDoc;
    int opened = 0;
    bool slotOpenEditor() override
    {
        ++opened;
        if (!getEditor())
            new MVCEditor(this, getEditorParent());
        return true;
    }
};

// An object that reports one finding and remembers the go-to calls.
class TChecked : public TNode
{
    Q_OBJECT
public:
    using TNode::TNode;
    QList<unsigned> goTo;
    QList<unsigned> goToView;
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override
    {
        if (getComment().isEmpty())
            messageValidate(path, QStringLiteral("Warning"), QStringLiteral("Comment missing (%1)").arg(getName()));
        TNode::doValidate(type, path);
    }
    void slotGoTo(PLWObjectPathList path, unsigned int index) override
    {
        goTo.append(index);
        TNode::slotGoTo(path, index);
    }
    void slotGoToView(PLWObjectPathList path, unsigned int index) override
    {
        goToView.append(index);
        if (index < unsigned(path.size()))
            TNode::slotGoToView(path, index);
    }
};

// A shape: a document object that is also a scene item.
class TShape : public TNode, public QGraphicsRectItem
{
    Q_OBJECT
public:
    explicit TShape(MVCModel *parent) : TNode(parent), QGraphicsRectItem(0, 0, 10, 10) {}
};

// A diagram editor: a view on a scene of the editor's own; the scene shows
// the document's shapes and a handle the scene owns.
class TDiagramEditor : public MVCEditor
{
    Q_OBJECT
public:
    TDiagramEditor(MVCModel *doc, const QList<TShape *> &shapes) : MVCEditor(doc, nullptr)
    {
        scene = new MVCGraphicsScene(this);
        for (TShape *shape : shapes)
            scene->addItem(shape);
        handle = scene->addRect(0, 0, 2, 2);
        (new QVBoxLayout(this))->addWidget(new QGraphicsView(scene, this));
    }
    MVCGraphicsScene *scene = nullptr;
    QGraphicsItem *handle = nullptr;
};

} // namespace

class TestMVCViews : public QObject
{
    Q_OBJECT

private slots:
    void init() { swtest::failOnConnectWarnings(); }

    void signalsConnectByTheirText_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("onFile");
        QTest::newRow("general") << QByteArray("signalMessageGeneral(const QString&, const QString&)") << false;
        QTest::newRow("validate") << QByteArray("signalMessageValidate(PLWObjectPathList, const QString&, const QString&)") << false;
        QTest::newRow("find") << QByteArray("signalMessageFind(PLWObjectPathList, const QPixmap&, const QString&)") << false;
        QTest::newRow("validate clear") << QByteArray("signalOutputValidateClear()") << false;
        QTest::newRow("validate show") << QByteArray("signalOutputValidateShow()") << false;
        QTest::newRow("created") << QByteArray("signalCreated(MVCModel*)") << false;
        QTest::newRow("reconnect") << QByteArray("signalReconnectEditor()") << false;
        QTest::newRow("delete") << QByteArray("signalDelete(MVCEditor*)") << false;
        QTest::newRow("modification") << QByteArray("signalChangedModification(bool)") << true;
        QTest::newRow("can paste") << QByteArray("signalChangedCanPaste(bool)") << true;
    }

    void signalsConnectByTheirText()
    {
        QFETCH(QByteArray, signature);
        QFETCH(bool, onFile);
        TDoc file(nullptr);
        TNode node(nullptr);
        // The last two rows connect from a TDoc and the rest from a plain TNode, while the
        // receiver is always a TDoc, so each row proves both the sender and the receiver declare a
        // signal with exactly this text.
        MVCModel *sender = onFile ? static_cast<MVCModel *>(&file) : &node;
        TDoc receiver(nullptr);
        // The "2" prefix is the marker Qt's SIGNAL() macro puts before a signal's text; linking
        // signal to signal of the same text fails unless both sides declare it with this exact
        // normalized signature.
        const QByteArray text = QByteArray("2") + signature; // what SIGNAL() makes
        QVERIFY(QObject::connect(sender, text.constData(), &receiver, text.constData()));
    }

    // connectChecked returns true on success and also when Qt::UniqueConnection finds the link
    // already present, and false with a QObject::connect warning when the signal is unknown.
    void checkedConnectionsReportFailures()
    {
        TNode sender(nullptr), receiver(nullptr);
        QVERIFY(docframe::connectChecked(&sender, SIGNAL(signalReconnectEditor()), &receiver,
                                         SIGNAL(signalReconnectEditor()), Qt::UniqueConnection));
        // A unique connection made before counts as made.
        QVERIFY(docframe::connectChecked(&sender, SIGNAL(signalReconnectEditor()), &receiver,
                                         SIGNAL(signalReconnectEditor()), Qt::UniqueConnection));
        QSignalSpy relayed(&receiver, &MVCModel::signalReconnectEditor);
        emit sender.signalReconnectEditor();
        // One emission relays exactly once, so the second unique call added no duplicate
        // connection.
        QCOMPARE(relayed.size(), 1);
        // The expected warning is declared beforehand so the failed connect does not fail the test
        // itself.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QObject::connect")));
        QVERIFY(!docframe::connectChecked(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(deleteLater())));
    }

    void browserItemsFollowTheirModels()
    {
        MVCControllerListView view;
        // Two columns are set before any item exists; the model's name goes in column 0.
        view.setColumnCount(2);
        TOpenDoc workspace(nullptr);
        workspace.setName(QStringLiteral("space"));
        // Attaching the view makes the workspace's item a top-level item labelled with the model's
        // name.
        workspace.setListView(&view);
        QVERIFY(workspace.getListViewItem());
        QCOMPARE(view.topLevelItemCount(), 1);
        QCOMPARE(view.topLevelItem(0)->text(0), QStringLiteral("space"));
        QCOMPARE(workspace.getListView(), &view);

        TOpenDoc *doc = new TOpenDoc(&workspace);
        doc->setName(QStringLiteral("diagram"));
        // Passing the parent's item makes the document's item a child of it, tied back to the
        // document through getModel().
        doc->setListViewItem(workspace.getListViewItem());
        MVCControllerListViewItem *item = doc->getListViewItem();
        QVERIFY(item);
        QCOMPARE(item->QTreeWidgetItem::parent(), static_cast<QTreeWidgetItem *>(workspace.getListViewItem()));
        QCOMPARE(item->getModel(), doc);
        QCOMPARE(MVCControllerListView::controllerItem(item), item);

        // A double click opens the editor.
        emit view.itemDoubleClicked(item, 0);
        QCOMPARE(doc->opened, 1);
        QVERIFY(doc->getEditor());

        // Replacing the item deletes the old one.
        QPointer<MVCControllerListViewItem> old = item;
        // Setting an item a second time under the same parent deletes the first one, so the parent
        // still has one child rather than two.
        doc->setListViewItem(workspace.getListViewItem());
        QVERIFY(old.isNull());
        QCOMPARE(workspace.getListViewItem()->childCount(), 1);

        // A deleted model takes its item along; a deleted item is forgotten.
        QPointer<MVCControllerListViewItem> docItem = doc->getListViewItem();
        delete doc;
        QVERIFY(docItem.isNull());
        QCOMPARE(workspace.getListViewItem()->childCount(), 0);
        TNode *other = new TNode(&workspace);
        other->setListViewItem(workspace.getListViewItem());
        // clear() deletes every tree item; both models must then report null rather than keep a
        // pointer to a deleted item.
        view.clear();
        QCOMPARE(workspace.getListViewItem(), nullptr);
        QCOMPARE(other->getListViewItem(), nullptr);
        // Resetting to null when the item is already gone must be a no-op.
        other->setListViewItem(nullptr); // nothing left to delete
    }

    void editorsBelongToTheirDocument()
    {
        TDoc doc(nullptr);
        QSignalSpy deleting(&doc, &MVCModel::signalDelete);

        // An editor deleted from outside is forgotten.
        MVCEditor *first = new MVCEditor(&doc, nullptr);
        // An editor built with a document reports that document as its model.
        QCOMPARE(first->getMVCModel(), &doc);
        delete first;
        QCOMPARE(doc.getEditor(), nullptr);

        // Closing the window asks the document, which deletes the editor.
        QPointer<MVCEditor> second = new MVCEditor(&doc, nullptr);
        second->show();
        // The close is refused and the deletion happens later, so QTRY_VERIFY keeps the event loop
        // running until the QPointer turns null; the document emits signalDelete exactly once on
        // the way.
        QVERIFY(second->close() == false); // the document decides, later
        QTRY_VERIFY(second.isNull());
        QCOMPARE(deleting.size(), 1);
        QCOMPARE(doc.getEditor(), nullptr);

        // A document deleted with its editor open takes the editor along.
        TDoc *gone = new TDoc(nullptr);
        QPointer<MVCEditor> third = new MVCEditor(gone, nullptr);
        QSignalSpy goneDeleting(gone, &MVCModel::signalDelete);
        delete gone;
        // The editor has no widget parent here, so only the document's deletion can have removed
        // it.
        QVERIFY(third.isNull());
    }

    // The scene never owns shapes: closing an editor keeps every shape,
    // nested ones and those under an item of the scene's own included.
    void closingAnEditorKeepsEveryShape()
    {
        TOpenDoc doc(nullptr);
        QList<QPointer<TNode>> kept;
        QList<TShape *> shapes;
        for (int i = 0; i < 3; ++i) {
            auto *shape = new TShape(&doc);
            shapes << shape;
            kept << shape;
        }
        // inner has shape 0 as both its model parent and its graphics parent, so it lives in the
        // scene only through shape 0.
        auto *inner = new TShape(shapes.at(0));
        inner->setParentItem(shapes.at(0));
        kept << inner;
        auto *editor = new TDiagramEditor(&doc, shapes);
        auto *underHandle = new TShape(&doc);
        kept << underHandle;
        // underHandle hangs under an item the scene created with addRect, which the scene owns, so
        // clearing the scene's own items could reach it too.
        underHandle->setParentItem(editor->handle);
        // Six items: the three shapes, inner, the handle and underHandle.
        QCOMPARE(editor->scene->items().size(), 6);

        QVERIFY(doc.slotCloseEditor());
        QCOMPARE(doc.getEditor(), nullptr);
        for (const QPointer<TNode> &shape : kept) {
            QVERIFY(shape);
            // Each shape survives the close and is detached from the scene instead of being
            // deleted with it.
            QCOMPARE(dynamic_cast<QGraphicsItem *>(shape.data())->scene(), nullptr);
        }
        QCOMPARE(inner->parentItem(), shapes.at(0));
        // Four children: the three shapes plus underHandle; inner belongs to shape 0, not to the
        // document.
        QCOMPARE(doc.getChildren().size(), 4);
        // The document still owns them: deleting it deletes them once (ASan).
    }

    // The editor parent comes from the nearest ancestor that has one: null while none is set, the
    // workspace's widget once it is set, then the project's once the nearer project sets its own.
    void editorParentComesFromAncestors()
    {
        QWidget area;
        TFolder workspace(nullptr);
        TFolder *project = new TFolder(&workspace);
        TDoc *doc = new TDoc(project);
        QCOMPARE(doc->getEditorParent(), nullptr);
        workspace.setEditorParent(&area);
        QCOMPARE(doc->getEditorParent(), &area);
        QWidget other;
        project->setEditorParent(&other);
        QCOMPARE(doc->getEditorParent(), &other);
    }

    void generalPageAppliesItsEdits()
    {
        TNode object(nullptr, "orders");
        object.setCode(QStringLiteral("ORD"));
        object.setComment(QStringLiteral("first\nsecond"));
        MVCPropName page(&object, nullptr);
        // The page starts out filled from the object: name, code and the multi-line comment as
        // plain text.
        QCOMPARE(page.getNameEdit()->text(), QStringLiteral("orders"));
        QCOMPARE(page.getCodeEdit()->text(), QStringLiteral("ORD"));
        QCOMPARE(page.getCommentEdit()->toPlainText(), QStringLiteral("first\nsecond"));
        QVERIFY(qobject_cast<PLWPropWidget *>(&page));

        page.getNameEdit()->setText(QStringLiteral("order_items"));
        page.setComment(QStringLiteral("changed"));
        // Edits stay in the page's widgets until slotApply copies them to the object.
        QCOMPARE(object.getName(), QStringLiteral("orders")); // nothing before apply
        page.slotApply();
        QCOMPARE(object.getName(), QStringLiteral("order_items"));
        // The code edit was not touched, so applying writes back the same value.
        QCOMPARE(object.getCode(), QStringLiteral("ORD"));
        QCOMPARE(object.getComment(), QStringLiteral("changed"));

        // A page whose object is gone applies nothing and does not crash.
        TNode *gone = new TNode(nullptr, "gone");
        MVCPropName orphan(gone, nullptr);
        delete gone;
        orphan.slotApply();
    }

    void exceptionsReport()
    {
        try {
            // MVC_THROW records the throwing file and line along with the message.
            MVC_THROW(QStringLiteral("cannot build the window"));
        } catch (const MVCException &e) {
            QCOMPARE(e.getMessage(), QStringLiteral("cannot build the window"));
            // Only the file's base name is kept, not the full path it was built from.
            QCOMPARE(e.getFile(), QStringLiteral("tst_mvcviews.cpp"));
            QVERIFY(e.getLine() > 0);
            // what() gives the same message as UTF-8 bytes.
            QCOMPARE(QString::fromUtf8(e.what()), e.getMessage());
            const QString text = e.report();
            QVERIFY(text.contains(QStringLiteral("tst_mvcviews.cpp")));
            // The report names the file and ends with the message.
            QVERIFY(text.endsWith(QStringLiteral("cannot build the window")));
        }
        const MVCException plain(QStringLiteral("no place"));
        // Built without the macro, the exception has no file, so its report is the message alone.
        QCOMPARE(plain.report(), QStringLiteral("no place"));
    }

    void validationRulesTakeTheirLevel()
    {
        TNode model(nullptr);
        PLWProperty *rule = new PLWProperty(PLWProperty::PropertyList, QStringLiteral("Model name missing"));
        // The level given here becomes the rule's value; the choices offered include "Error" and
        // the empty string.
        MVCModel::doInitValidationProperty(rule, QStringLiteral("Warning"));
        model.getValidationList().push_back(rule);
        QCOMPARE(rule->getValue(), QStringLiteral("Warning"));
        QVERIFY(rule->getChoices().contains(QStringLiteral("Error")));
        QVERIFY(rule->getChoices().contains(QString()));
        // Clearing empties the list the model keeps its rules in.
        model.doClearValidations();
        QVERIFY(model.getValidationList().empty());
        // The model frees what is left in its list (the leak check sees it).
        model.getValidationList().push_back(new PLWProperty(PLWProperty::PropertyList, QStringLiteral("x")));
    }

    void validationPathsLeadBack()
    {
        TFolder workspace(nullptr);
        TDoc *opened = new TDoc(&workspace);
        opened->setLoaded(true);
        TChecked *table = new TChecked(opened, "orders");
        TChecked *column = new TChecked(table, "id");
        column->setComment(QStringLiteral("fine"));
        TChecked *bad = new TChecked(table, "amount");
        // Only loaded documents are validated, so the object under this one reports nothing.
        TDoc *closed = new TDoc(&workspace); // never opened: not validated
        new TChecked(closed, "hidden");

        QSignalSpy messages(&workspace, &MVCModel::signalMessageValidate);
        QSignalSpy cleared(&workspace, &MVCModel::signalOutputValidateClear);
        QSignalSpy shown(&workspace, &MVCModel::signalOutputValidateShow);
        workspace.slotValidate();
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(shown.size(), 1);
        // Two findings: "orders" and "amount" lack a comment, "id" has one, and "hidden" sits in
        // the unloaded document; the folder and documents are not TChecked and report nothing.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).at(2).toString(), QStringLiteral("Comment missing (orders)"));
        QCOMPARE(messages.at(1).at(2).toString(), QStringLiteral("Comment missing (amount)"));
        // Column 0 of each message holds the path and column 2 the text; the path runs workspace,
        // opened document, table, bad object.
        const PLWObjectPathList path = messages.at(1).at(0).value<PLWObjectPathList>();
        QCOMPARE(path.size(), 4);
        QCOMPARE(path.at(0).getObject(), &workspace);
        QCOMPARE(path.at(0).getValueType(), PLWObjectPathItem::ValueObject);
        QCOMPARE(path.at(3).getObject(), bad);

        // Going to the object: each step goes on with the next index.
        workspace.slotGoTo(path, 1);
        QCOMPARE(table->goTo, QList<unsigned>{3});
        QCOMPARE(bad->goTo, QList<unsigned>{4});
        workspace.slotGoToView(path, 1);
        QCOMPARE(bad->goToView, QList<unsigned>{4});
        // getModel follows the same items from index 1 and yields the last object.
        QCOMPARE(workspace.getModel(path, 1), bad);

        // A path whose object was deleted leads nowhere.
        delete bad;
        QCOMPARE(workspace.getModel(path, 1), nullptr);
        workspace.slotGoTo(path, 1);
        // The walk reaches the table a second time (index 3) but no object past it, since the last
        // item's object is gone.
        QCOMPARE(table->goTo.size(), 2);
    }

    void storedPathsByIdentifier()
    {
        TNode model(nullptr);
        TNode *table = new TNode(&model, "orders");
        // Each identifier is drawn from the parent's counter, so the table's and the column's are
        // each unique under their own parent.
        table->setOID(model.getNextOID(true));
        TNode *column = new TNode(table, "id");
        column->setOID(table->getNextOID(true));
        PLWObjectPathList path;
        path.append(PLWObjectPathItem(PLWObjectPathItem::ValueOID, nullptr, QString(), QString(), table->getOID()));
        path.append(PLWObjectPathItem(PLWObjectPathItem::ValueOID, nullptr, QString(), QString(), column->getOID()));
        // ValueOID items are matched by identifier one level at a time from the model down: the
        // table, then the column under it.
        QCOMPARE(model.getModel(path, 0), column);
        // Starting at index 2, past the last item, finds nothing.
        QCOMPARE(model.getModel(path, 2), nullptr);
        // The identifier travels in the item's index field, so changing it to 99 makes the second
        // step match no child.
        path[1].setIndex(99);
        QCOMPARE(model.getModel(path, 0), nullptr);
        // A ValueName item matches on class name and object name; its index of -1 is not used for
        // matching.
        PLWObjectPathList byName{PLWObjectPathItem(PLWObjectPathItem::ValueName, nullptr, QStringLiteral("TNode"), QStringLiteral("orders"), -1)};
        QCOMPARE(model.getModel(byName, 0), table);

        // The containment check of the go-to command.
        QCOMPARE(model.getModel(column, QString(), QStringLiteral("TNode"), QString(), true), column);
        QCOMPARE(model.getModel(column, QString(), QStringLiteral("TNode"), QString(), false), nullptr);
        QCOMPARE(model.getModel(column, QString(), QStringLiteral("TSpecial"), QString(), true), nullptr);
        TNode stranger(nullptr);
        // An object outside the model's tree is never returned.
        QCOMPARE(model.getModel(&stranger, QString(), QString(), QString(), true), nullptr);
    }

    void findReachesLoadedDocuments()
    {
        TFolder workspace(nullptr);
        workspace.setName(QStringLiteral("sales space"));
        TDoc *opened = new TDoc(&workspace);
        opened->setLoaded(true);
        opened->setName(QStringLiteral("shop"));
        TNode *table = new TNode(opened, "sales");
        TNode *column = new TNode(table, "amount");
        column->setComment(QStringLiteral("sales total"));
        TDoc *closed = new TDoc(&workspace);
        new TNode(closed, "sales");

        QSignalSpy found(&workspace, &MVCModel::signalMessageFind);
        // The search compares the text with names and comments: the workspace's name, the table's
        // name, then the column's comment; "shop" does not match, and the unloaded document's
        // "sales" table is never reached.
        workspace.doFind(PLWObjectPathItem::ValueName, QStringLiteral("sales"));
        QStringList texts;
        for (const QList<QVariant> &f : found)
            texts.append(f.at(2).toString());
        QCOMPARE(texts, (QStringList{"sales space", "sales", "sales total"}));
        const PLWObjectPathList path = found.at(2).at(0).value<PLWObjectPathList>();
        QCOMPARE(path.first().getObject(), &workspace);
        // Column 0 of each finding holds the path from the workspace down to the matching object;
        // column 2 holds the matched text.
        QCOMPARE(path.last().getObject(), column);
        QCOMPARE(path.last().getIndex(), 1); // second object of the document
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot as a test
// function.
QTEST_MAIN(TestMVCViews)
#include "tst_mvcviews.moc"
