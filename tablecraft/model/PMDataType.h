#pragma once
// PMDataType: one data type of a model's grammar (its name and optional
// synonym, its SQL syntax with argument placeholders, a rich-text
// description). PMDataTypeDesc: one row of a plug-in's constant table.

#include <QString>
#include <QStringList>

struct PMDataTypeDesc {
    const char *name;
    const char *synonym; // null when the type has none
    const char *syntax;
    const char *description;
};

class Q_DECL_EXPORT PMDataType
{
public:
    PMDataType(const QString &name, const QString &syntax, const QString &description);
    PMDataType(const QString &name, const QString &synonym, const QString &syntax, const QString &description);
    PMDataType(const PMDataType &other) = default;
    PMDataType &operator=(const PMDataType &other) = default;
    ~PMDataType() = default;

    // Whether name is one of the type's names, ignoring letter case; the
    // text is compared whole.
    bool hasType(const QString &name) const;
    // The synonym, or an empty text.
    const QString getSynonymType() const;

    QStringList listTypes;
    QString syntax;
    QString description;
    bool hasSynonym;
};
