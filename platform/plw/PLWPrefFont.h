#pragma once

#include "PLWPropWidget.h"

#include <QColor>
#include <QFont>

class PLWFamilyBox;
class PLWPrefColorButton;
class QCheckBox;
class QComboBox;
class QSpinBox;

// Preference page of the default text of new shapes, below the key prefix:
//   Font/Family, Font/PointSize, Font/Bold, Font/Italic, Font/Underline,
//   Font/StrikeOut, Font/Color ("#rrggbb"),
//   Text/Wordwrap, Text/Truncate (clip the text to the shape),
//   Text/Field (0 none, 1 name, 2 description).
class PLWPrefFont : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPrefFont(const QString &prefix, QWidget *parent = nullptr);
    ~PLWPrefFont() override;

    QFont getFont() const;
    void setFont(const QFont &font);
    QColor getColor() const;
    void setColor(const QColor &color);
    bool getWordWrap() const;
    void setWordWrap(bool on);
    bool getTruncate() const;
    void setTruncate(bool on);
    int getTextField() const;
    void setTextField(int field);

public slots:
    // Writes the shown font and text options.
    void slotApply() override;
    // Shows the built-in defaults (written on apply).
    void slotLoadDefault() override;

private:
    void load();

    QString m_prefix;
    PLWFamilyBox *m_family = nullptr;
    QSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_underline = nullptr, *m_strikeOut = nullptr;
    PLWPrefColorButton *m_color = nullptr;
    QCheckBox *m_wordWrap = nullptr, *m_truncate = nullptr;
    QComboBox *m_field = nullptr;
};
