/*
 * Builds grammar data types from a name and an optional synonym, and matches a type name against
 * them without regard to letter case; hasSynonym decides whether names after the first take part
 * in matching.
 */
#include "PMDataType.h"

PMDataType::PMDataType(const QString &name, const QString &syntaxText, const QString &descriptionText)
    : listTypes{name}
    , syntax(syntaxText)
    , description(descriptionText)
    , hasSynonym(false)
{
}

PMDataType::PMDataType(const QString &name, const QString &synonym, const QString &syntaxText,
                       const QString &descriptionText)
    : listTypes{name, synonym}
    , syntax(syntaxText)
    , description(descriptionText)
    , hasSynonym(true)
{
}

bool PMDataType::hasType(const QString &name) const
{
    const QString wanted = name.toUpper();
    // Without a synonym only the first name is tried, so names added to listTypes later never
    // match; an empty list tries none.
    const qsizetype candidates = hasSynonym ? listTypes.size() : qMin<qsizetype>(1, listTypes.size());
    for (qsizetype i = 0; i < candidates; ++i) {
        if (listTypes.at(i).toUpper() == wanted)
            return true;
    }
    return false;
}

const QString PMDataType::getSynonymType() const
{
    return listTypes.size() > 1 ? listTypes.last() : QString();
}
