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

bool isHeadless()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace docframe
