#pragma once

#include <QComboBox>

// A chooser of pen styles, each shown as a line sample (and its name when
// `showNames`). activated(const QString&) carries the chosen style's name.
// The statics are the stored names of the styles, both directions.
class PLWPenStyleComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PLWPenStyleComboBox(QWidget *parent = nullptr, bool showNames = true);
    ~PLWPenStyleComboBox() override;

    void setPenStyle(Qt::PenStyle style);
    Qt::PenStyle getCurrentPenStyle() const;

    static const char *getPenStyle(Qt::PenStyle style);
    static Qt::PenStyle getPenStyle(const QString &name);

signals:
    void activated(const QString &name);
};
