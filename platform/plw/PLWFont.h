#pragma once

#include <QFont>
#include <QWidget>

class QFontComboBox;
class QSpinBox;

// Font family and point size chooser of the "Font" tool bar.
class PLWFont : public QWidget
{
    Q_OBJECT
public:
    explicit PLWFont(QWidget *parent = nullptr);

    // Shows the font without reporting a change.
    void setFont(const QFont &font);
    QFont getFont() const { return m_font; }

signals:
    void fontChanged(const QFont &font);

private slots:
    void slotEdited();

private:
    QFontComboBox *m_family = nullptr;
    QSpinBox *m_size = nullptr;
    QFont m_font;
};
