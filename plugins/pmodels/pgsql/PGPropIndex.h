#pragma once
// The PostgreSQL index dialog: the library's short frame (General, Columns,
// Options with uniqueness and the access method, Used By), applied name
// first; its Options page keeps its widths as "PGPropIndexOptions".

#include "PMPropKey.h"

class PGIndex;

class PGPropIndex : public PMPropIndex
{
    Q_OBJECT

public:
    PGPropIndex(PGIndex *index, QWidget *parent);
    ~PGPropIndex() override;
};
