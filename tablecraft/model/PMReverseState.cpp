/*
 * Holds one reverse-engineering run's bookkeeping and a layout cursor that sets new boxes out in
 * rows. The logger is made with the state and deleted last, after the control thread has been
 * stopped and waited for and the dialogs reset. nextPoint wraps to a new row, and place moves the
 * cursor past each box set at that point. Failure lists and per-schema column data are cleared on
 * their own.
 */
#include "PMReverseState.h"

#include "Logger.h"
#include "PMReverseThreads.h"

#include <QProgressDialog>

#include <algorithm>
#include <iterator>

PMReverseState::PMReverseState()
    : logger(new qzwidgets::Logger(QStringLiteral("model")))
{
}

PMReverseState::~PMReverseState()
{
    if (control) {
        // stop is followed by wait, so the thread has finished before it is deleted.
        control->stop();
        control->wait();
        delete control;
        control = nullptr;
    }
    doReset();
    delete logger;
}

void PMReverseState::clearRunColumns()
{
    runTablesPerSchema.clear();
    columnSchemasRead.clear();
    runColumns.clear();
    runColumnsUnsure.clear();
}

void PMReverseState::clearFailures()
{
    for (QStringList &names : failed)
        names.clear();
    failedReferences.clear();
    notRead = 0;
}

bool PMReverseState::hasFailures() const
{
    // The notRead count is not part of this test; only the failed lists of each kind and the
    // failed references are.
    return !failedReferences.isEmpty()
           || std::any_of(std::begin(failed), std::end(failed), [](const QStringList &names) { return !names.isEmpty(); });
}

void PMReverseState::doReset()
{
    for (QPointer<QProgressDialog> &dialog : progress) {
        if (dialog) {
            dialog->hide();
            dialog->deleteLater();
        }
        dialog = nullptr;
    }
    for (int &count : created)
        count = 0;
}

QPoint PMReverseState::nextPoint()
{
    // The wrap is checked here, not in place, so a box may run past wrapWidth and the row breaks
    // before the next box. With margin 20, cursorX 980 and a box 200 wide, place leaves cursorX at
    // 1200 and the next call starts at x 20.
    if (cursorX > wrapWidth) {
        cursorX = margin;
        cursorY = nextRowY;
    }
    return QPoint(cursorX, cursorY);
}

void PMReverseState::place(const QRectF &box)
{
    lastRect = box;
    cursorX = int(double(margin) + box.width() + double(cursorX));
    const double bottom = box.y() + box.height() + double(margin);
    // nextRowY keeps the lowest bottom of the row plus margin: a box at y 20 with height 100 gives
    // 140, unless nextRowY is already greater.
    if (!(double(nextRowY) > bottom))
        nextRowY = int(bottom);
}
