#include "Schemawright.h"

// Command slots of the window whose commands are built with the document,
// dialog and model commands; until then they do nothing.

bool Schemawright::slotCreatePhysicalModel() { return false; }
bool Schemawright::slotCreateLogicalModel() { return false; }
void Schemawright::slotSave() {}
void Schemawright::slotSaveAs() {}
void Schemawright::slotClose() {}
bool Schemawright::slotCloseAllEditors() { return true; }
void Schemawright::slotFileMenuActivated(int) {}
