#pragma once
// The tool-box twins of the window's draw-mode actions and their group.

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QPointer>

// A tool-box twin of a menu action. Checking the menu action checks the twin.
class PLWTabAction : public QAction
{
    Q_OBJECT
public:
    PLWTabAction(QObject *parent, const QIcon &icon, const QString &text, const char *name);

    void setSyncAction(QAction *action);
    QAction *syncAction() const { return m_sync; }

private slots:
    void slotSyncToggled(bool on);

private:
    QPointer<QAction> m_sync;
};

// The exclusive group of the drawing-mode twins.
class PLWTabActionGroup : public QActionGroup
{
    Q_OBJECT
public:
    PLWTabActionGroup(QObject *parent, const char *name);

public slots:
    // Checks the twin that stands for the given menu action.
    void slotSyncSelected(QAction *menuAction);
};
