/*
 * Binds the PostgreSQL index to the library's short index dialog, keyed PGPropIndexOptions.
 */
#include "PGPropIndex.h"

#include "PGObjects.h"

PGPropIndex::PGPropIndex(PGIndex *index, QWidget *parent)
    : PMPropIndex(index, parent, Short, QStringLiteral("PGPropIndexOptions"))
{
}

PGPropIndex::~PGPropIndex() = default;

QWidget *PGIndex::getPropertiesWidget(QWidget *parent) { return new PGPropIndex(this, parent); }
