#pragma once
// Diagnostics of the document framework: one logger named "docframe".

#include <QString>

namespace docframe {

void logDebug(const QString &text);
void logWarning(const QString &text);
void logError(const QString &text);

// An enum value read from outside: text as a number when it lies within
// [low, high], else fallback with a warning naming what.
int enumValue(const QString &text, int low, int high, int fallback, const QString &what);

// True when no user can answer a dialog (offscreen or minimal platform, or
// no GUI application): message boxes are then only logged.
bool isHeadless();

} // namespace docframe
