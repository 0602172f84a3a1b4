#ifndef COMMANDWIDGETS_H
#define COMMANDWIDGETS_H

// Widgets and actions of the window's command surface (PLW): the tool-box
// twins of the draw-mode actions, the font chooser and the colour actions.

#include "PLWFont.h"
#include "PLWTabAction.h"
#include "SelectColorAction.h"

#endif
