/*
 * Declares the output dock widget. Its pages and find-bar widgets are public members filled in by
 * the constructor, and virtual slots show each page, find, expand and count messages.
 */
#ifndef WQOUTPUT_H
#define WQOUTPUT_H

#include <QWidget>

#include "PLWObjectPathList.h"

class PLWListBoxOutput;
class QTODBCMessageOutput;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// Contents of the "Output" dock: a find bar over the seven message pages.
// Each tab shows the number of messages since the page was last entered.
class WQOutput : public QWidget
{
    Q_OBJECT
public:
    WQOutput(QWidget *parent, const char *name, Qt::WindowFlags flags);

    QTabWidget *tabWidget = nullptr;
    PLWListBoxOutput *pageFind = nullptr;
    PLWListBoxOutput *pageGeneral = nullptr;
    PLWListBoxOutput *pageValidation = nullptr;
    PLWListBoxOutput *pageGeneration = nullptr;
    PLWListBoxOutput *pageReverse = nullptr;
    PLWListBoxOutput *pageImport = nullptr;
    QTODBCMessageOutput *pageODBC = nullptr;
    QLabel *findLabel = nullptr;
    QLineEdit *findText = nullptr;
    QPushButton *findButton = nullptr;
    QPushButton *expandButton = nullptr;

signals:
    void signalFind(const QString &text);
    void signalGoTo(PLWObjectPathList path);
    void signalGoToView(PLWObjectPathList path);

public slots:
    virtual void slotShowPageFind();
    virtual void slotShowPageGeneral();
    virtual void slotShowPageValidation();
    virtual void slotShowPageGeneration();
    virtual void slotShowPageReverse();
    virtual void slotShowPageODBC();
    virtual void slotFind();
    virtual void slotExpand(bool expand);
    // Connected to the tab widget's currentChanged; index is the tab now shown.
    virtual void slotCurrentChanged(int index);
    virtual void slotWaitingMessages(QTODBCMessageOutput *page);
    // One overload per page type; each rewrites only the tab of the page passed in.
    virtual void slotWaitingMessages(PLWListBoxOutput *page);

private:
    void resetCount(QWidget *page);

    // The page shown last, whose count is cleared once another tab becomes current.
    QWidget *m_current = nullptr;
};

#endif
