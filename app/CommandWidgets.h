#ifndef COMMANDWIDGETS_H
#define COMMANDWIDGETS_H

// Widgets and actions of the window's command surface that the platform
// layers do not provide yet: the tool-box twins of the draw-mode actions and
// the font chooser. Where a layer provides one, its own header is used
// instead.

#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>

class QFontComboBox;
class QMenu;
class QSpinBox;
class QToolButton;

#ifdef SW_HAVE_PLWTABACTION
#include "PLWTabAction.h"
#include "PLWTabActionGroup.h"
#else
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
#endif

#ifdef SW_HAVE_PLWFONT
#include "PLWFont.h"
#else
// Font family and point size chooser of the "Font" tool bar.
class PLWFont : public QWidget
{
    Q_OBJECT
public:
    explicit PLWFont(QWidget *parent = nullptr);

    // Shows the font without reporting a change.
    void setFont(const QFont &font);
    QFont getFont() const { return m_font; }

signals:
    void fontChanged(const QFont &font);

private slots:
    void slotEdited();

private:
    QFontComboBox *m_family = nullptr;
    QSpinBox *m_size = nullptr;
    QFont m_font;
};
#endif

#endif
