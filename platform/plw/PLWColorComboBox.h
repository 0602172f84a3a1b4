#pragma once

#include <QColor>
#include <QComboBox>

// A chooser of colours: the standard colours, each shown as a swatch (with
// its name when `showNames`), and "Other..." last, which opens the colour
// dialog. A colour set that is not listed yet is added before "Other...".
// activated(const QColor&) reports a colour the user chose.
class PLWColorComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PLWColorComboBox(QWidget *parent = nullptr, bool showNames = true);
    ~PLWColorComboBox() override;

    void setColor(const QColor &color);
    QColor getColor() const;

signals:
    void activated(const QColor &color);

private slots:
    void slotActivated(int index);

private:
    // The row of the colour, added when missing.
    int rowOf(const QColor &color);

    bool m_showNames = true;
    int m_current = 0;
};
