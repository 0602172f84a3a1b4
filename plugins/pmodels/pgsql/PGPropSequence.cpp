/*
 * Binds the PostgreSQL sequence to the library's short sequence dialog, with its Options page
 * keyed PGPropSequenceOptions.
 */
#include "PGPropSequence.h"

#include "PGObjects.h"

PGPropSequence::PGPropSequence(PGSequence *sequence, QWidget *parent)
    : PMPropSequence(sequence, parent, Short, QStringLiteral("PGPropSequenceOptions"))
{
}

PGPropSequence::~PGPropSequence() = default;

QWidget *PGSequence::getPropertiesWidget(QWidget *parent) { return new PGPropSequence(this, parent); }
