/*
 * Creates editors that all use one font and keeps weak pointers to them, so a later font change
 * reaches every editor still alive. An editor deleted elsewhere becomes a null entry in the list;
 * the font loop and editors() skip such entries, and createEditor removes them.
 */
#include "TextEditorManager.h"

#include "TextEditor.h"

#include <QFontDatabase>

namespace qzwidgets {

TextEditorManager::TextEditorManager(QObject *parent)
    : QObject(parent), m_font(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
}

TextEditorManager::~TextEditorManager() = default;

TextEditor *TextEditorManager::createEditor(QWidget *parent, TextDocument *document,
                                            const char *name)
{
    auto *editor = new TextEditor(parent, document, name);
    editor->setFont(m_font);
    // Drops entries whose editor was already deleted before appending, so each creation keeps the
    // list from growing with dead pointers.
    m_editors.removeAll(QPointer<TextEditor>());
    m_editors.append(editor);
    return editor;
}

QFont TextEditorManager::font() const
{
    return m_font;
}

void TextEditorManager::setFont(const QFont &font)
{
    // An equal font returns early, so neither the editors nor the fontChanged listeners are
    // touched.
    if (font == m_font)
        return;
    m_font = font;
    for (const QPointer<TextEditor> &editor : std::as_const(m_editors))
        if (editor)
            editor->setFont(font);
    emit fontChanged(font);
}

void TextEditorManager::slotFont(const QFont &font)
{
    setFont(font);
}

QList<TextEditor *> TextEditorManager::editors() const
{
    QList<TextEditor *> live;
    for (const QPointer<TextEditor> &editor : m_editors)
        if (editor)
            live.append(editor);
    return live;
}

} // namespace qzwidgets
