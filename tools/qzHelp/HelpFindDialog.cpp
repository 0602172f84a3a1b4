/*
 * Builds a non-modal find dialog that searches a text view through QTextEdit::find, taking options
 * and direction from its check boxes and radio buttons. lastFailed and wrapAllowed carry state
 * between presses of Find: a miss asks whether to wrap, and the next press then searches again
 * from the start or end of the page. resetSearch clears that state.
 */
#include "HelpFindDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

HelpFindDialog::HelpFindDialog(QWidget *parent, QTextEdit *view)
    : QDialog(parent),
      browser(view),
      lookFor(new QLineEdit(this)),
      wholeWords(new QCheckBox(QStringLiteral("Whole words only"), this)),
      caseSensitive(new QCheckBox(QStringLiteral("Case sensitive"), this)),
      forward(new QRadioButton(QStringLiteral("Forward"), this)),
      backward(new QRadioButton(QStringLiteral("Backward"), this)),
      findButton(new QPushButton(QStringLiteral("Find"), this)),
      closeButton(new QPushButton(QStringLiteral("Close"), this))
{
    // Non-modal, so the page stays usable while the dialog is open.
    setModal(false);
    setWindowTitle(QStringLiteral("Find text"));
    if (parent)
        setWindowIcon(parent->windowIcon());

    auto *column = new QVBoxLayout(this);
    auto *findRow = new QHBoxLayout;
    auto *findLabel = new QLabel(QStringLiteral("Find:"), this);
    findLabel->setBuddy(lookFor);
    findRow->addWidget(findLabel);
    findRow->addWidget(lookFor);
    column->addLayout(findRow);

    auto *boxes = new QHBoxLayout;
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    auto *optionsColumn = new QVBoxLayout(options);
    optionsColumn->addWidget(wholeWords);
    optionsColumn->addWidget(caseSensitive);
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    auto *directionColumn = new QVBoxLayout(direction);
    // Auto-exclusive radio buttons act per parent, so sharing the group box as parent makes the
    // two directions exclude each other.
    forward->setParent(direction);
    backward->setParent(direction);
    directionColumn->addWidget(forward);
    directionColumn->addWidget(backward);
    forward->setChecked(true);
    boxes->addWidget(options);
    boxes->addWidget(direction);
    column->addLayout(boxes);
    column->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(findButton);
    buttons->addWidget(closeButton);
    column->addLayout(buttons);
    findButton->setDefault(true);

    setTabOrder(lookFor, wholeWords);
    setTabOrder(wholeWords, caseSensitive);
    setTabOrder(caseSensitive, forward);
    setTabOrder(forward, backward);
    setTabOrder(backward, findButton);
    setTabOrder(findButton, closeButton);

    connect(findButton, &QPushButton::clicked, this, &HelpFindDialog::slotFind);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void HelpFindDialog::resetSearch()
{
    lastFailed = false;
    wrapAllowed = true;
}

// Every way of closing, including Close through reject, passes here, so done() is emitted after
// each close.
void HelpFindDialog::done(int result)
{
    QDialog::done(result);
    emit done();
}

bool HelpFindDialog::find(bool fromEnd)
{
    QTextDocument::FindFlags flags;
    if (caseSensitive->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (backward->isChecked())
        flags |= QTextDocument::FindBackward;
    // A wrap starts at the top for a forward search and at the bottom for a backward one.
    // Otherwise the search goes on from the current cursor, which QTextEdit::find moves onto each
    // match.
    if (fromEnd) {
        QTextCursor cursor(browser->document());
        cursor.movePosition(forward->isChecked() ? QTextCursor::Start : QTextCursor::End);
        browser->setTextCursor(cursor);
    }
    return browser->find(lookFor->text(), flags);
}

void HelpFindDialog::slotFind()
{
    // After No to the wrap question, lastFailed stays true and wrapAllowed false, so Find does
    // nothing until resetSearch. After Yes, the wrap runs on the next press; if that misses too,
    // the state stays and each further press retries the wrap.
    if (!lastFailed) {
        lastFailed = !find(false);
        if (lastFailed)
            wrapAllowed = QMessageBox::information(this, QStringLiteral("Not found"),
                                                   QStringLiteral("Start search from begin ?"),
                                                   QMessageBox::Yes | QMessageBox::No)
                == QMessageBox::Yes;
    } else if (wrapAllowed) {
        lastFailed = !find(true);
        if (lastFailed)
            QMessageBox::information(this, QStringLiteral("Not found"),
                                     QStringLiteral("'%1' not found.").arg(lookFor->text()), QMessageBox::Ok);
    }
}
