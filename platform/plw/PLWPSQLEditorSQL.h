#pragma once

#include "PLWPropWidget.h"

#include <QFont>

class PLWFamilyBox;
class QSpinBox;

// SQL editor preference page: the editors' font, kept below the key prefix
// as FontFamily and FontPoints.
class PLWPSQLEditorSQL : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPSQLEditorSQL(QWidget *parent, const QString &prefix);
    ~PLWPSQLEditorSQL() override;

    QFont getFont() const;
    void setFont(const QFont &font);

public slots:
    void slotApply() override;
    // Shows the default font (written on apply).
    void slotLoadDefault() override;

private:
    QString m_prefix;
    PLWFamilyBox *m_family = nullptr;
    QSpinBox *m_points = nullptr;
};
