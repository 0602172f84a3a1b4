#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QTabBar;

// A text editor over several named buffers (a tab per buffer above one
// editor). Buffers keep their texts in creation order; switching shows
// another buffer and keeps what was typed into the one left.
class PLWTextEdit : public QWidget
{
    Q_OBJECT

public:
    explicit PLWTextEdit(QWidget *parent = nullptr);
    ~PLWTextEdit() override;

    // Appends a buffer; answers its index.
    virtual int doNewBuffer(const QString &name, const QString &text);
    virtual void setCurrentBuffer(int index);
    // The text of buffer index as it stands (empty for no such buffer).
    virtual QString getBuffer(int index) const;
    int getCurrentBuffer() const;
    int getBufferCount() const { return int(texts.size()); }
    QString getBufferName(int index) const;
    // Replaces the text of a buffer.
    void setBuffer(int index, const QString &text);
    QPlainTextEdit *getEditor() const { return editor; }

private:
    void show(int index);

    QTabBar *bar = nullptr;
    QPlainTextEdit *editor = nullptr;
    QStringList names;
    QStringList texts;
    int current = -1;
};
