#pragma once

#include <QFont>
#include <QWidget>

class PLWFamilyBox;
class QSpinBox;
class QToolButton;

// A font chooser: family and point size, and with `withStyles` the toggles
// bold, italic, underline and strike-out. The font shown keeps every other
// attribute of the font set last. The "Font" tool bar uses it without the
// toggles, the property pages with them.
class PLWFont : public QWidget
{
    Q_OBJECT
public:
    explicit PLWFont(QWidget *parent = nullptr, bool withStyles = false);

    // Shows the font without reporting a change.
    void setFont(const QFont &font);
    QFont getFont() const { return m_font; }

    PLWFamilyBox *getFamilyBox() const { return m_family; }
    QSpinBox *getSizeBox() const { return m_size; }
    // Null without the toggles.
    QToolButton *getBoldButton() const { return m_bold; }
    QToolButton *getItalicButton() const { return m_italic; }
    QToolButton *getUnderlineButton() const { return m_underline; }
    QToolButton *getStrikeOutButton() const { return m_strikeOut; }

signals:
    void fontChanged(const QFont &font);

private slots:
    void slotEdited();

private:
    QToolButton *toggle(const QString &text, const QString &tip, const QFont &look);

    PLWFamilyBox *m_family = nullptr;
    QSpinBox *m_size = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italic = nullptr;
    QToolButton *m_underline = nullptr;
    QToolButton *m_strikeOut = nullptr;
    QFont m_font;
};
