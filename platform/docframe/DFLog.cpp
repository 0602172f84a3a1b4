#include "DFLog.h"

#include <QApplication>
#include <QGuiApplication>

#ifdef DOCFRAME_WITH_LOGGER
#include "Logger.h"
#endif

namespace docframe {

#ifdef DOCFRAME_WITH_LOGGER
static qzwidgets::Logger &logger()
{
    static qzwidgets::Logger instance(QStringLiteral("docframe"));
    return instance;
}
void logDebug(const QString &text) { logger().debug(text); }
void logWarning(const QString &text) { logger().warning(text); }
void logError(const QString &text) { logger().error(text); }
#else
void logDebug(const QString &text) { qDebug("docframe: %s", qUtf8Printable(text)); }
void logWarning(const QString &text) { qWarning("docframe: %s", qUtf8Printable(text)); }
void logError(const QString &text) { qCritical("docframe: %s", qUtf8Printable(text)); }
#endif

bool isHeadless()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace docframe
