#include "Schemawright.h"

// Icons, the action catalogue and the draw tools.

void Schemawright::initIcons()
{
}

void Schemawright::initActions()
{
    initDrawTools();
}

void Schemawright::initDrawTools()
{
}
