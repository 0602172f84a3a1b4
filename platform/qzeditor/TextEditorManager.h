#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace qzwidgets {

class TextDocument;
class TextEditor;

// Makes the application's SQL editors and keeps their common font.
class TextEditorManager : public QObject
{
    Q_OBJECT

public:
    explicit TextEditorManager(QObject *parent = nullptr);
    ~TextEditorManager() override;

    // A new editor, owned by its parent widget.
    TextEditor *createEditor(QWidget *parent, TextDocument *document = nullptr,
                             const char *name = nullptr);

    QFont font() const;
    void setFont(const QFont &font);
    QList<TextEditor *> editors() const;

public slots:
    void slotFont(const QFont &font);

signals:
    void fontChanged(const QFont &font);

private:
    QFont m_font;
    QList<QPointer<TextEditor>> m_editors;
};

} // namespace qzwidgets
