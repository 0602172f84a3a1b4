/*
 * Saves the main window's size, geometry, dock state and recent-file list in the application's
 * QSettings under the MainWindow group, and restores them at start.
 */
#include "Schemawright.h"

#include <QSettings>

void Schemawright::readSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    // The current size is the fallback when nothing was saved; a saved geometry restored below
    // takes precedence.
    const int w = settings.value(QStringLiteral("w"), width()).toInt();
    const int h = settings.value(QStringLiteral("h"), height()).toInt();
    resize(w, h);
    // Names are read from the highest number down to File1, and empty or missing entries are
    // skipped.
    for (int c = maxRecentFiles; c >= 1; --c) {
        const QString name = settings.value(QStringLiteral("File%1").arg(c)).toString();
        if (!name.isEmpty())
            slotMakeFileNameRecent(name);
    }
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    // Version 0 must match the one passed to saveState below, or the state is not restored.
    restoreState(settings.value(QStringLiteral("windowState")).toByteArray(), 0);
    settings.endGroup();
}

void Schemawright::writeSettings()
{
    QSettings settings;
    const QPoint p = pos();
    const QSize s = size();
    settings.beginGroup(QStringLiteral("MainWindow"));
    settings.setValue(QStringLiteral("x"), p.x());
    settings.setValue(QStringLiteral("y"), p.y());
    settings.setValue(QStringLiteral("w"), s.width());
    settings.setValue(QStringLiteral("h"), s.height());
    // With a limit of 5 and three recent names, File1 to File3 are written in list order and File4
    // and File5 are removed.
    int n = 0;
    for (const QString &name : recentFiles) {
        if (n == maxRecentFiles)
            break;
        settings.setValue(QStringLiteral("File%1").arg(++n), name);
    }
    // Names dropped from the list must not come back at the next start.
    for (int c = n + 1; c <= maxRecentFiles; ++c)
        settings.remove(QStringLiteral("File%1").arg(c));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("windowState"), saveState(0));
    settings.endGroup();
    settings.sync();
}
