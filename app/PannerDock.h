#pragma once
// The "Panner" dock of the main window: an overview of the diagram whose
// editor is the current page of the document area. Hovering names the shape
// under the pointer in the window's status bar.

#include <QDockWidget>
#include <QPointer>

class DPanner;
class QMainWindow;
class QTabWidget;

class PannerDock : public QDockWidget
{
    Q_OBJECT

public:
    // Docks itself on the right of window and follows the current page of
    // editors.
    PannerDock(QMainWindow *window, QTabWidget *editors);
    ~PannerDock() override;

    DPanner *getPanner() const { return panner; }

public slots:
    // Shows the diagram of page when it is a diagram editor, else nothing.
    void slotEditorChanged(QWidget *page);

private:
    DPanner *panner = nullptr;
    QPointer<QTabWidget> editors;
};
