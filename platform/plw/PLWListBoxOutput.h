#pragma once

#include "PLWObjectPathItem.h"

#include <QPixmap>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

// A list of messages, newest last, each with its time, a category icon (or a
// given pixmap), its text and, optionally, the path of the object it is about.
// Activating a line that has a path sends signalGoTo; its context menu also
// offers signalGoToView. The waiting count rises with every message until the
// owner sets it back; every change is reported by signalWaitingMessages.
class PLWListBoxOutput : public QWidget
{
    Q_OBJECT

public:
    explicit PLWListBoxOutput(QWidget *parent = nullptr);
    ~PLWListBoxOutput() override;

    void setWaitingMessages(int count);
    int getWaitingMessages() const;
    int getCount() const;
    QString getText(int row) const;     // the message text of one line
    QString getCategory(int row) const; // empty for lines with a pixmap
    PLWObjectPathList getPath(int row) const;
    QTreeWidget *getTree() const { return m_tree; }

public slots:
    void slotAppend(const QString &category, const QString &text);
    void slotAppend(PLWObjectPathList path, const QString &category, const QString &text);
    void slotAppend(PLWObjectPathList path, const QPixmap &pixmap, const QString &text);
    void slotClear();
    void slotExpand();
    void slotCollapse();
    void slotGoTo(int row);
    void slotGoToView(int row);

signals:
    void signalWaitingMessages(PLWListBoxOutput *list);
    void signalGoTo(PLWObjectPathList path);
    void signalGoToView(PLWObjectPathList path);

private slots:
    void slotItemActivated(QTreeWidgetItem *item);
    void slotContextMenu(const QPoint &pos);

private:
    void append(const PLWObjectPathList &path, const QIcon &icon, const QString &category,
                const QString &text);
    QTreeWidgetItem *topItem(int row) const;

    QTreeWidget *m_tree;
    int m_waiting = 0;
    bool m_expanded = false;
    bool m_scrollPending = false;
};
