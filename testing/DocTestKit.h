#pragma once
// The document part of the test kit (links docframe):
// - ScriptedPrompts: answers every question of docframe's prompts from a
//   script; a question without an answer is a test failure (with
//   failOnConnectWarnings in init, or through unanswered()).
// - checkRoundTrip / SWTEST_ROUND_TRIP: save, load into a fresh object, save
//   again; both files must be byte-identical.
// - checkClassNames / SWTEST_CLASS_NAMES: every object's C++ class is its
//   meta-object class (the saved tag), so nothing reloads as its base.

#include "TestKit.h"

#include "DFChecks.h"
#include "DFPrompts.h"
#include "MVCModelFile.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialog>

#include <deque>
#include <functional>

namespace swtest {

// Answers "Save changes?" with Discard and every other question as the
// widget prompts do, from construction to destruction.
class DiscardChanges : public docframe::WidgetPrompts
{
public:
    DiscardChanges() { docframe::Prompts::setPrompts(this); }
    ~DiscardChanges() override { docframe::Prompts::reset(); }
    QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override
    {
        if (text.startsWith(QLatin1String("Save changes")))
            return QMessageBox::Discard;
        return WidgetPrompts::question(parent, title, text, buttons, defaultButton);
    }
};

class ScriptedPrompts : public docframe::Prompts
{
public:
    ScriptedPrompts() { docframe::Prompts::setPrompts(this); }
    ~ScriptedPrompts() override { docframe::Prompts::reset(); }

    // Answers, used in order; a standing answer serves once the queue is empty.
    void queueQuestion(QMessageBox::StandardButton answer) { questions.push_back(answer); }
    void setQuestionAnswer(QMessageBox::StandardButton answer) { standingQuestion = answer; hasStanding = true; }
    void queueChoice(int index) { choices.push_back(index); }
    void queueFileName(const QString &name) { files.push_back(name); }
    void queueFileNames(const QStringList &names) { fileLists.push_back(names); }
    // A null text answers cancel.
    void queueText(const QString &text) { texts.push_back(text); }

    // What was asked, in order ("message: ...", "question: ...", ...).
    QStringList asked;
    // Questions that found no answer.
    QStringList unanswered;
    // Where each file question started, and its filter.
    QStringList fileStarts, fileFilters;
    int questionsAsked() const { return int(asked.filter(QStringLiteral("question: ")).size()); }

    int messageBox(QWidget *, const QString &category, const QString &title, const QString &text) override
    {
        asked << QStringLiteral("message: %1: %2: %3").arg(category, title, text);
        return QMessageBox::Ok;
    }
    QMessageBox::StandardButton question(QWidget *, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        asked << QStringLiteral("question: %1: %2").arg(title, text);
        if (!questions.empty()) {
            const QMessageBox::StandardButton answer = questions.front();
            questions.pop_front();
            return answer;
        }
        if (hasStanding)
            return standingQuestion;
        miss(asked.last());
        return QMessageBox::Cancel;
    }
    int choice(QWidget *, const QString &title, const QString &text, const QStringList &options) override
    {
        asked << QStringLiteral("choice: %1: %2: %3").arg(title, text, options.join(QLatin1Char('|')));
        return take(choices, -1);
    }
    QString fileName(QWidget *, FileMode, const QString &caption, const QString &start, const QString &filter,
                     QString *) override
    {
        asked << QStringLiteral("file: %1").arg(caption);
        fileStarts << start;
        fileFilters << filter;
        return take(files, QString());
    }
    QStringList fileNames(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        asked << QStringLiteral("files: %1").arg(caption);
        return take(fileLists, QStringList());
    }
    QString text(QWidget *, const QString &title, const QString &label, const QString &, bool *ok) override
    {
        asked << QStringLiteral("text: %1: %2").arg(title, label);
        const QString answer = take(texts, QString());
        if (ok)
            *ok = !answer.isNull();
        return answer;
    }
    // Property dialogs go to answerDialog when it is set (it works the
    // dialog and answers its result), else they are shown (a test answers
    // them on a timer) when showDialogs is set, else rejected unseen.
    int dialog(QDialog *dialog) override
    {
        asked << QStringLiteral("dialog: %1").arg(dialog->windowTitle());
        if (answerDialog)
            return answerDialog(dialog);
        return showDialogs ? dialog->exec() : int(QDialog::Rejected);
    }
    bool showDialogs = false;
    std::function<int(QDialog *)> answerDialog;

private:
    template<typename T>
    T take(std::deque<T> &queue, const T &cancelled)
    {
        if (queue.empty()) {
            miss(asked.last());
            return cancelled;
        }
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
    void miss(const QString &what)
    {
        unanswered << what;
        qWarning("ScriptedPrompts: unanswered %s", qPrintable(what));
    }

    std::deque<QMessageBox::StandardButton> questions;
    std::deque<int> choices;
    std::deque<QString> files;
    std::deque<QStringList> fileLists;
    std::deque<QString> texts;
    QMessageBox::StandardButton standingQuestion = QMessageBox::Cancel;
    bool hasStanding = false;
};

inline QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Saves document, loads the file into makeEmpty()'s new document (deleted
// here) and saves that; true when both files are byte-identical.
inline bool checkRoundTrip(MVCModelFile *document, const std::function<MVCModelFile *()> &makeEmpty, QString *why)
{
    QTemporaryDir dir;
    const QString ext = document->getFileExtension();
    const QString first = dir.filePath(QStringLiteral("first") + ext);
    const QString second = dir.filePath(QStringLiteral("second") + ext);
    if (!document->doDataWrite(first)) {
        *why = QStringLiteral("the first save failed");
        return false;
    }
    MVCModelFile *copy = makeEmpty();
    const bool read = copy && copy->doDataRead(first);
    const bool written = read && copy->doDataWrite(second);
    delete copy;
    if (!read || !written) {
        *why = read ? QStringLiteral("the second save failed") : QStringLiteral("the saved file did not load");
        return false;
    }
    const QByteArray a = readAll(first), b = readAll(second);
    if (a == b)
        return true;
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    *why = QStringLiteral("files differ at byte %1:\n%2\n---\n%3")
               .arg(at)
               .arg(QString::fromUtf8(a.mid(qMax<qsizetype>(0, at - 80), 160)),
                    QString::fromUtf8(b.mid(qMax<qsizetype>(0, at - 80), 160)));
    return false;
}

// Every object whose C++ class is not its meta-object class, as
// "CxxClass (saved as MetaClass)".
inline QStringList checkClassNames(const QList<const QObject *> &objects)
{
    QStringList wrong;
    for (const QObject *o : objects) {
        const QString cxx = docframe::missingMetaObject(o);
        if (!cxx.isEmpty())
            wrong << QStringLiteral("%1 (saved as %2)").arg(cxx, QLatin1String(o->metaObject()->className()));
    }
    return wrong;
}

} // namespace swtest

#define SWTEST_ROUND_TRIP(document, makeEmpty)                                       \
    do {                                                                             \
        QString why_;                                                                \
        QVERIFY2(swtest::checkRoundTrip(document, makeEmpty, &why_), qPrintable(why_)); \
    } while (0)

#define SWTEST_CLASS_NAMES(objects)                                                  \
    do {                                                                             \
        const QStringList wrong_ = swtest::checkClassNames(objects);                 \
        QVERIFY2(wrong_.isEmpty(), qPrintable(wrong_.join(QLatin1String(", "))));    \
    } while (0)
