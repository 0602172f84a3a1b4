#include "Schemawright.h"

// Status bar, progress and messages.

void Schemawright::initStatusBar()
{
}
