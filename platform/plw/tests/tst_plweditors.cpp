/*
 * Tests the shared editor manager. It checks that repeated calls answer the same manager, that
 * editors get the requested parent, that deleting the manager yields a new one on the next call,
 * and that the new manager's font reaches the editors it creates.
 */
#include "PLWTextEditorManager.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QPointer>
#include <QTest>

class TestPlwEditors : public QObject
{
    Q_OBJECT

private slots:
    void sharedManagerCanBeDeleted()
    {
        QPointer<qzwidgets::TextEditorManager> first = PLWTextEditorManager::manager();
        QVERIFY(first);
        // A second call answers the same instance and does not build another.
        QCOMPARE(PLWTextEditorManager::manager(), first.data());
        QWidget page;
        qzwidgets::TextEditor *editor = PLWTextEditorManager::manager()->createEditor(&page);
        QCOMPARE(editor->parentWidget(), &page);

        // The main window deletes the manager when it closes.
        delete first.data();
        // The QPointer inside PLWTextEditorManager sees this deletion too, which is what makes the
        // next call build a fresh manager.
        QVERIFY(first.isNull());
        qzwidgets::TextEditorManager *second = PLWTextEditorManager::manager();
        QVERIFY(second);
        second->setFont(QFont("Monospace", 15));
        // A font set on the manager applies to the editors it creates afterwards.
        QCOMPARE(second->createEditor(&page)->font().pointSize(), 15);
    }
};

QTEST_MAIN(TestPlwEditors)
#include "tst_plweditors.moc"
