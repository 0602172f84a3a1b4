/*
 * Chooses which prompts object answers questions to the user: a pointer set through setPrompts, or
 * else one static WidgetPrompts built on first use. A Prompts object clears that pointer when it
 * is destroyed while still in use, so instance() never returns a dead object and falls back to the
 * widgets. WidgetPrompts shows Qt's own dialogs. When isHeadless() holds, it shows nothing and
 * returns a cancelled or negative answer instead, logging questions and dialogs at debug level.
 */
#include "DFPrompts.h"

#include "DFLog.h"

#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QInputDialog>

namespace docframe {

namespace {
// Returns a reference to one static slot, so setPrompts, reset and the destructor all read and
// write the same pointer.
Prompts *&current()
{
    static Prompts *prompts = nullptr;
    return prompts;
}
} // namespace

Prompts::~Prompts()
{
    if (current() == this)
        current() = nullptr;
}

int Prompts::dialog(QDialog *dialog)
{
    // The base version always runs the dialog; only WidgetPrompts checks whether anyone can
    // answer.
    return dialog->exec();
}

Prompts *Prompts::instance()
{
    static WidgetPrompts widgets;
    return current() ? current() : &widgets;
}

void Prompts::setPrompts(Prompts *prompts)
{
    current() = prompts;
}

void Prompts::reset()
{
    current() = nullptr;
}

int WidgetPrompts::messageBox(QWidget *parent, const QString &category, const QString &title, const QString &text)
{
    // Headless messages are only acknowledged with Ok; this code itself logs nothing.
    if (isHeadless())
        return QMessageBox::Ok;
    if (category == QLatin1String("ERROR"))
        return QMessageBox::critical(parent, title, text);
    if (category == QLatin1String("WARNING"))
        return QMessageBox::warning(parent, title, text);
    return QMessageBox::information(parent, title, text);
}

QMessageBox::StandardButton WidgetPrompts::question(QWidget *parent, const QString &title, const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    if (isHeadless()) {
        logDebug(QStringLiteral("unanswered: %1: %2").arg(title, text));
        // Example: Yes|No|Cancel answers Cancel, while Yes|No answers No. The default button is
        // ignored.
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    }
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

int WidgetPrompts::choice(QWidget *parent, const QString &title, const QString &text, const QStringList &options)
{
    // An empty list gives -1 at once, without showing a box.
    if (isHeadless() || options.isEmpty())
        return -1;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Cancel, parent);
    QList<QAbstractButton *> buttons;
    for (const QString &option : options)
        buttons.append(static_cast<QAbstractButton *>(box.addButton(option, QMessageBox::AcceptRole)));
    box.exec();
    // Example: with options {"A", "B"}, clicking "B" returns 1.
    return int(buttons.indexOf(box.clickedButton()));
}

QString WidgetPrompts::fileName(QWidget *parent, FileMode mode, const QString &caption, const QString &start,
                                const QString &filter, QString *selectedFilter)
{
    if (isHeadless())
        return QString();
    switch (mode) {
    case OpenFile:
        return QFileDialog::getOpenFileName(parent, caption, start, filter, selectedFilter);
    case SaveFile:
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter);
    case Folder:
        // Folder mode takes no filter, so filter and selectedFilter are ignored here.
        return QFileDialog::getExistingDirectory(parent, caption, start);
    }
    // Reached only for a mode value outside the three cases of the enum.
    return QString();
}

QStringList WidgetPrompts::fileNames(QWidget *parent, const QString &caption, const QString &start,
                                     const QString &filter)
{
    if (isHeadless())
        return QStringList();
    return QFileDialog::getOpenFileNames(parent, caption, start, filter);
}

QString WidgetPrompts::text(QWidget *parent, const QString &title, const QString &label, const QString &value,
                            bool *ok)
{
    if (isHeadless()) {
        if (ok)
            *ok = false;
        return QString();
    }
    bool accepted = false;
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, value, &accepted);
    if (ok)
        *ok = accepted;
    // Text typed into a dialog that was then cancelled is discarded.
    return accepted ? answer : QString();
}

int WidgetPrompts::dialog(QDialog *dialog)
{
    if (isHeadless()) {
        logDebug(QStringLiteral("unanswered dialog: %1").arg(dialog->windowTitle()));
        // A rejected result means callers act as if the user had cancelled.
        return QDialog::Rejected;
    }
    return dialog->exec();
}

} // namespace docframe
