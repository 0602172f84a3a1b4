/*
 * Tests the property and tab dialogs by clicking their buttons. A counting page records how many
 * times apply and load-defaults are called. QPointers show whether pages die with their dialog. A
 * settings key is checked to confirm that a property dialog reopens at the size it was left at.
 */
#include "PLWPropDialog.h"
#include "PLWPropWidget.h"
#include "PLWTabDialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Counts calls to slotApply and slotLoadDefault, so each test can check which button reached the
// page and how many times.
class CountingPage : public PLWPropWidget
{
public:
    using PLWPropWidget::PLWPropWidget;
    void slotApply() override { ++applied; }
    void slotLoadDefault() override { ++defaults; }
    int applied = 0;
    int defaults = 0;
};

// Clicks a button of the dialog once its event loop runs.
void clickLater(QDialog *dialog, std::function<QPushButton *()> button)
{
    // A zero-delay timer runs only once exec() has started its event loop, which lets the test
    // click from inside the modal loop. Using the dialog as the context drops the call if the
    // dialog is already gone.
    QTimer::singleShot(0, dialog, [button] {
        if (QPushButton *b = button())
            b->click();
    });
}

} // namespace

class TestPlwDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Apply and Defaults leave the dialog open and unfinished, so result() keeps its starting
    // value, which compares equal to Rejected.
    void propDialogButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("applied");
        QTest::addColumn<int>("defaults");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("result");
        QTest::newRow("ok applies and accepts") << "ok" << 1 << 0 << false << int(QDialog::Accepted);
        QTest::newRow("cancel applies nothing") << "cancel" << 0 << 0 << false << int(QDialog::Rejected);
        QTest::newRow("apply stays open") << "apply" << 1 << 0 << true << int(QDialog::Rejected);
        QTest::newRow("defaults stay open") << "defaults" << 0 << 1 << true << int(QDialog::Rejected);
    }

    void propDialogButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, applied);
        QFETCH(int, defaults);
        QFETCH(bool, open);
        QFETCH(int, result);
        auto *page = new CountingPage();
        // With the last argument true, the dialog has Apply and Defaults buttons. The dialog built
        // with false in propDialogExecOwnsPage has neither.
        PLWPropDialog dialog(page, nullptr, true, "DPropGrid", true);
        // The dialog must be shown first, so that closing it through OK or Cancel can be seen as
        // isVisible() turning false.
        dialog.show();
        QPushButton *b = button == "ok"       ? dialog.getOkButton()
                         : button == "cancel" ? dialog.getCancelButton()
                         : button == "apply"  ? dialog.getApplyButton()
                                              : dialog.getDefaultButton();
        QVERIFY(b);
        b->click();
        QCOMPARE(page->applied, applied);
        QCOMPARE(page->defaults, defaults);
        QCOMPARE(dialog.isVisible(), open);
        QCOMPARE(dialog.result(), result);
    }

    void propDialogExecOwnsPage()
    {
        // A QPointer reveals whether deleting the dialog also deleted the page.
        QPointer<CountingPage> page = new CountingPage();
        page->setWindowTitle("Grid...");
        auto *dialog = new PLWPropDialog(page, nullptr, true, nullptr, false);
        // A null name leaves the object name empty, and the window title is taken from the page.
        QCOMPARE(dialog->objectName(), QString());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Grid..."));
        QCOMPARE(dialog->getPage(), page.data());
        QCOMPARE(page->parentWidget(), dialog);
        QVERIFY(!dialog->getApplyButton());
        QVERIFY(!dialog->getDefaultButton());

        clickLater(dialog, [dialog] { return dialog->getOkButton(); });
        QCOMPARE(dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(page->applied, 1);
        delete dialog;
        // Becoming null proves the dialog took ownership of its page.
        QVERIFY(page.isNull());

        // A dialog without a page still works.
        PLWPropDialog empty(nullptr);
        empty.show();
        empty.getOkButton()->click();
        QCOMPARE(empty.result(), int(QDialog::Accepted));
    }

    // A property dialog opens wide enough for its page, and at the size the
    // last one of its page class was left at.
    void propDialogKeepsItsSize()
    {
        const QString key = QStringLiteral("/Plinthwork/PLWPropWidget");
        // The key is removed before and after the test, so the remembered size cannot leak between
        // runs.
        QSettings().remove(key);
        {
            PLWPropDialog dialog(new CountingPage());
            QCOMPARE(dialog.sizeKey(), key + QLatin1Char('/'));
            // A fresh dialog with nothing stored opens at least 640 by 440.
            QVERIFY(dialog.width() >= 640 && dialog.height() >= 440);
            dialog.show();
            dialog.resize(900, 700);
            // Leaving by Cancel still stores the size, as the second dialog's 900 by 700 requires.
            dialog.getCancelButton()->click();
        }
        {
            PLWPropDialog dialog(new CountingPage());
            QCOMPARE(dialog.size(), QSize(900, 700));
        }
        QSettings().remove(key);
    }

    void tabDialog_data()
    {
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << false << "ok" << int(QDialog::Accepted);
        QTest::newRow("ok beside cancel") << true << "ok" << int(QDialog::Accepted);
        QTest::newRow("cancel") << true << "cancel" << int(QDialog::Rejected);
    }

    void tabDialog()
    {
        QFETCH(bool, withCancel);
        QFETCH(QString, button);
        QFETCH(int, result);
        auto *dialog = new PLWTabDialog(nullptr, "CreateDatabase", true);
        QCOMPARE(dialog->objectName(), QStringLiteral("CreateDatabase"));
        QVERIFY(dialog->isModal());
        QVERIFY(!dialog->getCancelButton());
        if (withCancel) {
            // Calling twice checks that the second call renames the existing Cancel button instead
            // of adding another.
            dialog->setCancelButton();
            dialog->setCancelButton("Abort");
            QCOMPARE(dialog->getCancelButton()->text(), QStringLiteral("Abort"));
        }
        QPointer<QWidget> first = new QLabel("first");
        QPointer<QWidget> second = new QLabel("second");
        QCOMPARE(dialog->addTab(first, "Tables"), 0);
        QCOMPARE(dialog->addTab(second, QIcon(), "Advanced"), 1);
        QCOMPARE(dialog->getTabWidget()->tabText(1), QStringLiteral("Advanced"));

        clickLater(dialog, [dialog, button] {
            return button == "ok" ? dialog->getOkButton() : dialog->getCancelButton();
        });
        const int answer = dialog->exec();
        QCOMPARE(answer, result);
        // Accepted is nonzero and Rejected is zero, so callers may treat the exec() answer as a
        // yes-or-no result.
        QCOMPARE(answer != 0, result == int(QDialog::Accepted));
        delete dialog;
        // Both pages die with the dialog, because addTab reparented them.
        QVERIFY(first.isNull());
        QVERIFY(second.isNull());
    }
};

QTEST_MAIN(TestPlwDialogs)
#include "tst_plwdialogs.moc"
