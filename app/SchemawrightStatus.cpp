/*
 * Builds the status bar's fields and updates them from slots that the editors' signals reach: a
 * progress bar, a general message label, and labels for the connection, the result set and the
 * cursor. Two of the labels react to clicks through the window's event filter, which acts only
 * while an SQL file editor is current.
 */
#include "Schemawright.h"
#include "DFChecks.h"
#include "SQLFileEditor.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "PLWListBoxOutput.h"
#include "StatusTipImages.h"
#include "WQOutput.h"

// Status bar, progress and messages.

void Schemawright::initStatusBar()
{
    QStatusBar *bar = statusBar();
    progressBar = new QProgressBar(bar);
    progressBar->setTextVisible(false);
    bar->addPermanentWidget(progressBar, 1);

    labelGeneral = new StatusTipLabel(bar);
    labelGeneral->setToolTip(tr("General messages"));
    bar->addPermanentWidget(labelGeneral, 10);
    // Temporary status-bar messages are mirrored into the general label, including the empty text
    // when a message is cleared.
    docframe::connectChecked(bar, SIGNAL(messageChanged(const QString&)), labelGeneral, SLOT(setText(const QString&)));

    // Each entry names the window member its label is stored in. The labels are placed left to
    // right in table order, and stretch 0 keeps the edit status at its natural width.
    const struct {
        QLabel *Schemawright::*member;
        const char *text;
        const char *tip;
        int stretch;
    } fields[] = {
        {&Schemawright::labelDataSource, "", "Data Source Name", 1},
        {&Schemawright::labelUser, "", "User ID", 1},
        {&Schemawright::labelRows, "Rows: 0", "Number of result set rows.", 1},
        {&Schemawright::labelCols, "Cols: 0", "Number of result set columns.", 1},
        {&Schemawright::labelSeconds, "", "Number of seconds for the result set to be retrieved.", 1},
        {&Schemawright::labelEditStatus, "", "Edit status.", 0},
        {&Schemawright::labelLine, "Line: 1", "Current edit line. Click here to jump to a specific line.", 1},
        {&Schemawright::labelColumn, "Col: 1", "Current edit column.", 1},
        {&Schemawright::labelOverwrite, "INS", "Insert/Overwrite status. Click here to toggle.", 1},
    };
    for (const auto &f : fields) {
        auto *label = new QLabel(tr(f.text), bar);
        label->setToolTip(tr(f.tip));
        bar->addPermanentWidget(label, f.stretch);
        this->*f.member = label;
    }
    // Only these two labels are clickable; eventFilter handles their presses.
    labelLine->installEventFilter(this);
    labelOverwrite->installEventFilter(this);
}

bool Schemawright::eventFilter(QObject *obj, QEvent *event)
{
    SQLFileEditor *editor = currentSQLFileEditor();
    if (editor && event->type() == QEvent::MouseButtonPress) {
        // The editor reports a changed overwrite mode through its own signal.
        if (obj == labelLine)
            slotGotoLine();
        else if (obj == labelOverwrite)
            editor->setOverwriteMode(!editor->getOverwriteMode());
    }
    // The press is never consumed: it always goes on to the base filter.
    return QMainWindow::eventFilter(obj, event);
}

void Schemawright::slotElapsedSeconds(double nSecs)
{
    // Six significant digits, so 1.2345678 shows as 1.23457 secs.
    labelSeconds->setText(QString::number(nSecs, 'g', 6) + QLatin1String(" secs"));
}

void Schemawright::slotInitializeProgress(int steps)
{
    progressBar->reset();
    progressBar->setRange(0, steps);
}

void Schemawright::slotUpdateProgress()
{
    // After a reset the value sits below the minimum, so qMax lifts it first. With 4 steps, the
    // updates show 1, 2, 3 and 4.
    progressBar->setValue(qMax(progressBar->value(), progressBar->minimum()) + 1);
}

void Schemawright::slotDoneProgress()
{
    // Fills the bar however many updates actually arrived.
    progressBar->setValue(progressBar->maximum());
}

void Schemawright::slotMessageGeneral(const QString &category, const QString &text)
{
    // Texts containing that word skip the output page, but any category except ERROR still reaches
    // the status label.
    if (!text.contains(QLatin1String("retrived")))
        output->pageGeneral->slotAppend(PLWObjectPathList(), category, text);
    if (category != QLatin1String("ERROR"))
        labelGeneral->setText(text);
}

void Schemawright::slotNumRows(int rows)
{
    labelRows->setText(tr("Rows: ") + QString::number(rows));
}

void Schemawright::slotNumCols(int columns)
{
    labelCols->setText(tr("Cols: ") + QString::number(columns));
}

void Schemawright::slotChangedModification(bool modified)
{
    labelEditStatus->setPixmap(modified ? QPixmap(QStringLiteral(":/Draw16x16.png")) : QPixmap());
}

void Schemawright::slotChangedPosition(int line, int column)
{
    labelLine->setText(tr("Line: ") + QString::number(line));
    labelColumn->setText(tr("Col: ") + QString::number(column));
}

void Schemawright::slotChangedOverwriteMode(bool overwrite)
{
    labelOverwrite->setText(overwrite ? QStringLiteral("OVR") : QStringLiteral("INS"));
}
