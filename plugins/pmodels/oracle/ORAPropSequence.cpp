/*
 * Builds the Oracle sequence dialog from the library's previewed sequence frame.
 * ORASequence::getPropertiesWidget returns it, parented to the widget it is given.
 */
#include "ORAPropSequence.h"

#include "ORAObjects.h"

ORAPropSequence::ORAPropSequence(ORASequence *sequence, QWidget *parent)
    : PMPropSequence(sequence, parent, Previewed, QStringLiteral("ORAPropSequenceOptions"))
{
}

ORAPropSequence::~ORAPropSequence() = default;

QWidget *ORASequence::getPropertiesWidget(QWidget *parent) { return new ORAPropSequence(this, parent); }
