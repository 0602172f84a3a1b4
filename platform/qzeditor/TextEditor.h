#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>

namespace qzwidgets {

class SqlHighlighter;

// A document that an editor can share with others.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject *parent = nullptr);
    ~TextDocument() override;
};

// A plain-text SQL editor with line numbers and dialect highlighting.
// Lines and columns are counted from 0.
class TextEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TextEditor(QWidget *parent = nullptr, TextDocument *document = nullptr,
                        const char *name = nullptr);
    ~TextEditor() override;

    void setText(const QString &text);
    QString text() const;

    // Selects the SQL highlighting of a dialect ("PG/SQL", "MY/SQL", ...).
    void setHighlight(const QString &dialect);
    QString getHighlight() const;
    SqlHighlighter *getHighlighter() const;

    using QPlainTextEdit::moveCursor;
    // Puts the cursor at a line and column, each kept within the text.
    void moveCursor(int line, int column);
    int getCursorLine() const;
    int getCursorColumn() const;
    int getLineCount() const;

    void setLineNumbers(bool show);
    bool getLineNumbers() const { return m_lineNumbers; }
    int lineNumberAreaWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class LineNumberArea;
    void paintLineNumbers(QPaintEvent *event);
    void updateLineNumberWidth();
    void updateLineNumberArea(const QRect &rect, int dy);

    QWidget *m_lineNumberArea;
    QPointer<SqlHighlighter> m_highlighter;
    bool m_lineNumbers = true;
};

} // namespace qzwidgets
