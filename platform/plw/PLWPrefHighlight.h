#pragma once

#include "PLWPropWidget.h"

#include <QColor>

class PLWPrefColorButton;

// Preference page of the SQL editor's highlighting: the colour of keywords,
// strings, comments and numbers, under the keys of qzwidgets::SqlHighlighter.
class PLWPrefHighlight : public PLWPropWidget
{
    Q_OBJECT

public:
    explicit PLWPrefHighlight(QWidget *parent = nullptr);
    ~PLWPrefHighlight() override;

    // Kind as qzwidgets::SqlHighlighter::Kind.
    QColor getColor(int kind) const;
    void setColor(int kind, const QColor &color);

public slots:
    void slotApply() override;
    // Shows the built-in colours (written on apply).
    void slotLoadDefault() override;

private:
    PLWPrefColorButton *m_colors[4] = {};
};
