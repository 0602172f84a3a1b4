/*
 * Sends every framework diagnostic to one shared logger created on first use. Reads a bounded
 * integer from text, falling back with a warning when the text is out of range or not a number.
 * Tells whether dialogs can be shown at all.
 */
#include "DFLog.h"

#include <QApplication>
#include <QGuiApplication>

#include "Logger.h"

namespace docframe {

static qzwidgets::Logger &logger()
{
    static qzwidgets::Logger instance(QStringLiteral("docframe"));
    return instance;
}
void logDebug(const QString &text) { logger().debug(text); }
void logWarning(const QString &text) { logger().warning(text); }
void logError(const QString &text) { logger().error(text); }

int enumValue(const QString &text, int low, int high, int fallback, const QString &what)
{
    bool ok = false;
    // The text is read as a 64-bit number, so a huge value is compared with the bounds and
    // rejected rather than wrapping in int. Example: " 3 " with range 0..5 gives 3, while "7" or
    // "x" gives the fallback and a warning.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (ok && v >= low && v <= high)
        return int(v);
    logWarning(QStringLiteral("%1 \"%2\" is not a valid value; %3 is taken").arg(what, text).arg(fallback));
    return fallback;
}

bool isHeadless()
{
    // A QCoreApplication or a bare QGuiApplication counts as headless, because widgets cannot be
    // shown there.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace docframe
