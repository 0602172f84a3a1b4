#pragma once
// The one seam through which every question to the user goes: message
// boxes, questions, a choice among buttons, file names and text input. The program
// uses the widget prompts; tests install prompts that answer each question
// explicitly (testing/ScriptedPrompts.h).

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace docframe {

class Prompts
{
public:
    enum FileMode { OpenFile, SaveFile, Folder };

    virtual ~Prompts();

    // A message by category ("ERROR" critical, "WARNING" warning, else
    // information); returns the button pressed. Callers use
    // MVCModel::doMessageBox, which logs the message first.
    virtual int messageBox(QWidget *parent, const QString &category, const QString &title, const QString &text) = 0;
    // A question with the given buttons; returns the button pressed.
    virtual QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton) = 0;
    // One of options (its index), or -1 when cancelled.
    virtual int choice(QWidget *parent, const QString &title, const QString &text, const QStringList &options) = 0;
    // A file or folder name; empty when cancelled. selectedFilter, when
    // given, receives the filter chosen.
    virtual QString fileName(QWidget *parent, FileMode mode, const QString &caption, const QString &start,
                             const QString &filter, QString *selectedFilter = nullptr) = 0;
    // Several existing files; empty when cancelled.
    virtual QStringList fileNames(QWidget *parent, const QString &caption, const QString &start,
                                  const QString &filter) = 0;
    // A line of text; *ok false (and the text empty) when cancelled.
    virtual QString text(QWidget *parent, const QString &title, const QString &label, const QString &value,
                         bool *ok) = 0;
    // A modal dialog of the program's own (a property dialog); returns its
    // result code.
    virtual int dialog(QDialog *dialog);

    // The prompts in use: those set with setPrompts, else the widget prompts.
    static Prompts *instance();
    // Makes prompts (not owned; null: the widget prompts again) answer from now.
    static void setPrompts(Prompts *prompts);
    // Back to the widget prompts (between test functions).
    static void reset();
};

// The dialogs of Qt. Where nobody can answer one (offscreen or minimal
// platform, or no GUI application) nothing is shown: messages are not
// shown (MVCModel::doMessageBox has logged them), questions answer Cancel (or No when there is no Cancel), choices,
// file names and texts come back cancelled, dialogs are rejected, so nothing is done on a guess.
class WidgetPrompts : public Prompts
{
public:
    int messageBox(QWidget *parent, const QString &category, const QString &title, const QString &text) override;
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    int choice(QWidget *parent, const QString &title, const QString &text, const QStringList &options) override;
    QString fileName(QWidget *parent, FileMode mode, const QString &caption, const QString &start,
                     const QString &filter, QString *selectedFilter = nullptr) override;
    QStringList fileNames(QWidget *parent, const QString &caption, const QString &start,
                          const QString &filter) override;
    QString text(QWidget *parent, const QString &title, const QString &label, const QString &value,
                 bool *ok) override;
    int dialog(QDialog *dialog) override;
};

} // namespace docframe
