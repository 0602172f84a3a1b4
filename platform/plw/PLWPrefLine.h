#pragma once

#include "PLWPropWidget.h"

#include <QPen>

class PLWPenStyleComboBox;
class PLWPrefColorButton;
class QSpinBox;

// Preference page of a default line: colour, style and width, kept by
// PLWSettings as the pen below the key prefix.
class PLWPrefLine : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPrefLine(const QString &prefix, QWidget *parent = nullptr);
    ~PLWPrefLine() override;

    QString getPrefix() const { return m_prefix; }
    QPen getPen() const;
    void setPen(const QPen &pen);

public slots:
    // Writes the shown pen.
    void slotApply() override;
    // Shows the stored pen again.
    void slotLoadDefault() override;

private:
    QString m_prefix;
    PLWPrefColorButton *m_color = nullptr;
    PLWPenStyleComboBox *m_style = nullptr;
    QSpinBox *m_width = nullptr;
};
