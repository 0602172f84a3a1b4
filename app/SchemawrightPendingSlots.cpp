#include "Schemawright.h"

// Command slots of the window whose commands are built with the document,
// dialog and model commands; until then they do nothing.

void Schemawright::slotAlign() {}
void Schemawright::slotValidate() {}
void Schemawright::slotDatabaseCreate() {}
void Schemawright::slotDatabaseReverse() {}
void Schemawright::slotImport() {}
