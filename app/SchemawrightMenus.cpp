#include "Schemawright.h"

// Menus, tool bars, format defaults and the recent-file entries.

void Schemawright::initMenus()
{
}

void Schemawright::initToolBars()
{
}

void Schemawright::readFormatDefaults()
{
}

void Schemawright::showObjectFormat(QObject *)
{
}

void Schemawright::updateRecentFileMenu()
{
}
