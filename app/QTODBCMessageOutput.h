#ifndef QTODBCMESSAGEOUTPUT_H
#define QTODBCMESSAGEOUTPUT_H

#include <QPixmap>
#include <QTableWidget>

class QMenu;
class QSqlError;

// Table of ODBC errors: level image, SQL state, native code, message. Counts
// the rows that arrived since its owner last reset the count.
class QTODBCMessageOutput : public QTableWidget
{
    Q_OBJECT
public:
    explicit QTODBCMessageOutput(QWidget *parent = nullptr);

    virtual void setWaitingCount(int count);
    virtual int getWaitingCount() const;

signals:
    void signalWaitingMessages(QTODBCMessageOutput *list);

public slots:
    virtual void slotMessage(const QSqlError *error);
    void selectAll() override;
    virtual void slotClear();
    virtual void copyToClipboard();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int m_waiting = 0;
    QMenu *m_menu = nullptr;
    QPixmap m_error;
    QPixmap m_notice;
};

#endif
