#pragma once
// The PostgreSQL sequence dialog: the library's short frame (General,
// Options with the six option rows, Used By), applied name first; its
// Options page keeps its widths as "PGPropSequenceOptions".

#include "PMPropStoredCode.h"

class PGSequence;

class PGPropSequence : public PMPropSequence
{
    Q_OBJECT

public:
    PGPropSequence(PGSequence *sequence, QWidget *parent);
    ~PGPropSequence() override;
};
