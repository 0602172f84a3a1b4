/*
 * A plain-text editor with an optional line-number gutter and an SQL highlighter that can be
 * replaced by dialect. LineNumberArea is a child widget placed in the left viewport margin; it
 * asks the editor for its width and hands painting back to the editor. The editor keeps that
 * margin in step with the block count, scrolling and resizes, and reports cursor positions as
 * zero-based block and column numbers.
 */
#include "TextEditor.h"

#include "SqlHighlighter.h"

#include <QPainter>
#include <QTextBlock>

namespace qzwidgets {

class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(TextEditor *editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return QSize(m_editor->lineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->paintLineNumbers(event); }

private:
    TextEditor *m_editor;
};

TextDocument::TextDocument(QObject *parent) : QTextDocument(parent)
{
    // QPlainTextEdit needs a QPlainTextDocumentLayout on any document it shows.
    setDocumentLayout(new QPlainTextDocumentLayout(this));
}

TextDocument::~TextDocument() = default;

TextEditor::TextEditor(QWidget *parent, TextDocument *document, const char *name)
    : QPlainTextEdit(parent), m_lineNumberArea(new LineNumberArea(this))
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    if (document)
        setDocument(document);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TextEditor::updateLineNumberWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TextEditor::updateLineNumberArea);
    // Sets the gutter margin and geometry at construction, before any block count change has
    // fired.
    updateLineNumberWidth();
}

TextEditor::~TextEditor() = default;

void TextEditor::setText(const QString &text)
{
    setPlainText(text);
}

QString TextEditor::text() const
{
    return toPlainText();
}

void TextEditor::setHighlight(const QString &dialect)
{
    // Keeps the current highlighter only when it is on this document with the same dialect, since
    // a highlighter stays bound to the document it was created on.
    if (m_highlighter && m_highlighter->document() == document()
        && m_highlighter->dialect() == dialect)
        return;
    delete m_highlighter.data();
    m_highlighter = new SqlHighlighter(document(), dialect);
}

SqlHighlighter *TextEditor::getHighlighter() const
{
    return m_highlighter.data();
}

QString TextEditor::getHighlight() const
{
    return m_highlighter ? m_highlighter->dialect() : QString();
}

void TextEditor::moveCursor(int line, int column)
{
    QTextDocument *doc = document();
    const int lastLine = doc->blockCount() - 1;
    QTextBlock block = doc->findBlockByNumber(qBound(0, line, lastLine));
    const int lastColumn = qMax(0, block.length() - 1);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + qBound(0, column, lastColumn));
    setTextCursor(cursor);
    ensureCursorVisible();
}

int TextEditor::getCursorLine() const
{
    return textCursor().blockNumber();
}

int TextEditor::getCursorColumn() const
{
    return textCursor().positionInBlock();
}

int TextEditor::getLineCount() const
{
    return document()->blockCount();
}

void TextEditor::setLineNumbers(bool show)
{
    m_lineNumbers = show;
    m_lineNumberArea->setVisible(show);
    updateLineNumberWidth();
}

int TextEditor::lineNumberAreaWidth() const
{
    if (!m_lineNumbers)
        return 0;
    int digits = 1;
    // Counts the digits of the block count, at least 1: 1234 blocks gives 4. Fewer than 3 digits
    // are widened to 3, and 6 pixels of padding are added.
    for (int max = qMax(1, blockCount()); max >= 10; max /= 10)
        ++digits;
    return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void TextEditor::updateLineNumberWidth()
{
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_lineNumberArea->setGeometry(QRect(cr.left(), cr.top(), lineNumberAreaWidth(), cr.height()));
}

void TextEditor::updateLineNumberArea(const QRect &rect, int dy)
{
    if (dy)
        m_lineNumberArea->scroll(0, dy);
    else
        m_lineNumberArea->update(0, rect.y(), m_lineNumberArea->width(), rect.height());
    // An update covering the whole viewport may follow a font or content change, so the gutter
    // width is recalculated.
    if (rect.contains(viewport()->rect()))
        updateLineNumberWidth();
}

void TextEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // The gutter has to follow the new contents height.
    updateLineNumberWidth();
}

void TextEditor::paintLineNumbers(QPaintEvent *event)
{
    QPainter painter(m_lineNumberArea);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // top and bottom are the first visible block's edges in viewport coordinates, which match the
    // gutter's because it sits beside the viewport at the same top.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    // Stops once a block starts below the dirty rectangle; hidden blocks are not drawn but still
    // advance top and bottom.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, m_lineNumberArea->width() - 3, fontMetrics().height(),
                             Qt::AlignRight, QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

} // namespace qzwidgets
