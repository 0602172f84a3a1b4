#pragma once
// Diagnostics of the document framework: one logger named "docframe".

#include <QString>

namespace docframe {

void logDebug(const QString &text);
void logWarning(const QString &text);
void logError(const QString &text);

// True when no user can answer a dialog (offscreen or minimal platform, or
// no GUI application): message boxes are then only logged.
bool isHeadless();

} // namespace docframe
