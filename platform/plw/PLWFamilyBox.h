#pragma once

#include <QFontComboBox>

// A font-family chooser that answers the family it was given: a family this
// machine lacks stays the choice (and is shown in the edit field) until the
// user picks another, rather than turning into the nearest installed one.
class PLWFamilyBox : public QFontComboBox
{
    Q_OBJECT
public:
    explicit PLWFamilyBox(QWidget *parent = nullptr);

    // Shows the family without reporting a change.
    void setFamily(const QString &family);
    QString family() const { return m_family; }

private:
    QString m_family;
};
