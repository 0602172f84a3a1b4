#pragma once

#include <QString>
#include <QStringList>

// A named, typed value. A choice property (PropertyList) offers a fixed set of
// values; validation rules are choice properties named by the rule text whose
// value is the rule's level. The list that holds properties owns them.
class PLWProperty
{
public:
    enum PropertyType {
        PropertyString = 0,
        PropertyNumber = 1,
        PropertyList = 2
    };

    PLWProperty(PropertyType type, const QString &name);
    PLWProperty(int type, const QString &name);
    virtual ~PLWProperty();

    PropertyType getType() const { return m_type; }
    QString getName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString getValue() const { return m_value; }
    void setValue(const QString &value) { m_value = value; }
    QStringList getChoices() const { return m_choices; }
    void setChoices(const QStringList &choices) { m_choices = choices; }

private:
    PropertyType m_type;
    QString m_name;
    QString m_value;
    QStringList m_choices;
};
