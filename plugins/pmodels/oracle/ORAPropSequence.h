#pragma once
// The Oracle sequence dialog: the library's previewed frame (General,
// Preview with its Drop tab, Options with the seven option rows, Used By),
// applied General, Preview, Options; its Options page keeps its widths as
// "ORAPropSequenceOptions".

#include "PMPropStoredCode.h"

class ORASequence;

class ORAPropSequence : public PMPropSequence
{
    Q_OBJECT

public:
    ORAPropSequence(ORASequence *sequence, QWidget *parent);
    ~ORAPropSequence() override;
};
