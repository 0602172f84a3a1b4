/*
 * One QPlainTextEdit shows the current buffer, while the other buffers keep their text in the
 * texts list, which runs parallel to names and to the tab order. current is -1 until the first
 * buffer is added. A user click on a tab reaches show() through currentChanged. Programmatic
 * switches block the bar's signals and call show() themselves, so the same switch never runs
 * twice.
 */
#include "PLWTextEdit.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

PLWTextEdit::PLWTextEdit(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    bar = new QTabBar(this);
    bar->setObjectName(QStringLiteral("buffers"));
    editor = new QPlainTextEdit(this);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setTabChangesFocus(true);
    layout->addWidget(bar);
    layout->addWidget(editor);
    connect(bar, &QTabBar::currentChanged, this, [this](int index) { show(index); });
}

PLWTextEdit::~PLWTextEdit() = default;

int PLWTextEdit::doNewBuffer(const QString &name, const QString &text)
{
    names.append(name);
    texts.append(text);
    const int index = int(texts.size()) - 1;
    // addTab on an empty bar makes the new tab current and would emit currentChanged. Blocking
    // that signal leaves the switch to the explicit show() call below.
    const QSignalBlocker block(bar);
    bar->addTab(name);
    // Only the first buffer becomes current on creation; later buffers are appended without
    // leaving the one being edited.
    if (current < 0) {
        bar->setCurrentIndex(index);
        show(index);
    }
    return index;
}

void PLWTextEdit::setCurrentBuffer(int index)
{
    if (index < 0 || index >= texts.size())
        return;
    const QSignalBlocker block(bar);
    bar->setCurrentIndex(index);
    show(index);
}

void PLWTextEdit::show(int index)
{
    // Returning when index equals current matters. Otherwise the editor's text would be saved and
    // then reloaded into the same buffer, which resets the cursor and the undo history.
    if (index == current || index < 0 || index >= texts.size())
        return;
    // The edits made in the buffer being left are written back before the new buffer's text
    // replaces them in the editor.
    if (current >= 0)
        texts[current] = editor->toPlainText();
    current = index;
    editor->setPlainText(texts.at(index));
}

QString PLWTextEdit::getBuffer(int index) const
{
    if (index < 0 || index >= texts.size())
        return QString();
    // The stored text of the current buffer can lag behind what has been typed, so that buffer is
    // read from the editor itself.
    return index == current ? editor->toPlainText() : texts.at(index);
}

int PLWTextEdit::getCurrentBuffer() const { return current; }

QString PLWTextEdit::getBufferName(int index) const { return index >= 0 && index < names.size() ? names.at(index) : QString(); }

void PLWTextEdit::setBuffer(int index, const QString &text)
{
    if (index < 0 || index >= texts.size())
        return;
    texts[index] = text;
    // For the current buffer the editor is replaced as well. Otherwise the next show() would write
    // the editor's old text over the new one.
    if (index == current)
        editor->setPlainText(text);
}
