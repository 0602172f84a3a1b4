#pragma once

#include <QComboBox>

// A chooser of brush styles, each shown as a fill sample (and its name when
// `showNames`). activated(const QString&) carries the chosen style's name.
// The statics are the stored names of the styles, both directions.
class PLWBrushStyleComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PLWBrushStyleComboBox(QWidget *parent = nullptr, bool showNames = true);
    ~PLWBrushStyleComboBox() override;

    void setBrushStyle(Qt::BrushStyle style);
    Qt::BrushStyle getCurrentBrushStyle() const;

    static const char *getBrushStyle(Qt::BrushStyle style);
    static Qt::BrushStyle getBrushStyle(const QString &name);

signals:
    void activated(const QString &name);
};
