#ifndef WINDOWKIT_H
#define WINDOWKIT_H

// For the dialects' tests in the running window: the lines of an output
// page, the create dialog answered with OK, and Database > Reverse Engineer
// on a model with its selection dialog answered page by page.

#include <QAction>
#include <QDialog>
#include <QStringList>
#include <QTest>

#include <functional>

#include "DocTestKit.h"
#include "PLWListBoxOutput.h"
#include "PLWTabDialog.h"
#include "PMModel.h"
#include "PMNameSelect.h"
#include "Schemawright.h"

namespace windowkit {

// The lines of an output page, first to last.
inline QStringList outputLines(const PLWListBoxOutput *page)
{
    QStringList out;
    for (int i = 0; i < page->getCount(); ++i)
        out << page->getText(i);
    return out;
}

// While it lives, the create dialog is answered with OK (any other dialog
// is cancelled).
struct CreateDialogOk {
    swtest::ScriptedPrompts prompts;
    CreateDialogOk()
    {
        prompts.answerDialog = [](QDialog *d) {
            return int(qobject_cast<PLWTabDialog *>(d) ? QDialog::Accepted : QDialog::Rejected);
        };
    }
};

// Database > Reverse Engineer in the window on model, whose editor is open:
// each name page of the selection dialog goes to choose (which picks on it)
// and the dialog is accepted; a dialog without name pages is cancelled.
// Empty when the run ended with every prompt answered, else what failed.
inline QString reverseInWindow(Schemawright *w, PMModel *model, const std::function<void(PMNameSelect *)> &choose)
{
    auto *reverse = w->findChild<QAction *>(QStringLiteral("actionDatabaseReverse"));
    if (!reverse)
        return QStringLiteral("no Reverse Engineer action");
    if (!QTest::qWaitFor([&] { return reverse->isEnabled(); }))
        return QStringLiteral("Reverse Engineer stays disabled");
    swtest::ScriptedPrompts prompts;
    prompts.answerDialog = [&](QDialog *dialog) {
        const QList<PMNameSelect *> pages = dialog->findChildren<PMNameSelect *>();
        if (pages.isEmpty())
            return int(QDialog::Rejected);
        for (PMNameSelect *page : pages)
            choose(page);
        return int(QDialog::Accepted);
    };
    reverse->trigger();
    if (!QTest::qWaitFor([&] { return !model->getReverseRunning(); }, 30000))
        return QStringLiteral("the run did not end");
    return prompts.unanswered.join(QLatin1Char('\n'));
}

} // namespace windowkit

#endif
