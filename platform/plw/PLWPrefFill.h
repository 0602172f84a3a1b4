#pragma once

#include "PLWPropWidget.h"

#include <QBrush>

class PLWBrushStyleComboBox;
class PLWPrefColorButton;

// Preference page of a default fill: colour and pattern, kept by PLWSettings
// as the brush below the key prefix.
class PLWPrefFill : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPrefFill(const QString &prefix, QWidget *parent = nullptr);
    ~PLWPrefFill() override;

    QString getPrefix() const { return m_prefix; }
    QBrush getBrush() const;
    void setBrush(const QBrush &brush);

public slots:
    // Writes the shown brush.
    void slotApply() override;
    // Shows the stored brush again.
    void slotLoadDefault() override;

private:
    QString m_prefix;
    PLWPrefColorButton *m_color = nullptr;
    PLWBrushStyleComboBox *m_style = nullptr;
};
