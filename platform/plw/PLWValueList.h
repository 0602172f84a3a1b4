#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

// An editable list of texts: a line to type a value, Add, Remove, Up and
// Down. Values are kept as typed, in list order; an empty line adds nothing.
class PLWValueList : public QWidget
{
    Q_OBJECT

public:
    PLWValueList(const QStringList &values, QWidget *parent = nullptr, const char *name = nullptr,
                 Qt::WindowFlags flags = Qt::WindowFlags());
    ~PLWValueList() override;

    QStringList getValues() const;
    QListWidget *getList() const { return list; }
    QLineEdit *getLine() const { return line; }

public slots:
    // Adds the line's text after the current value (at the end when none).
    void slotAdd();
    void slotRemove();
    void slotUp();
    void slotDown();

private:
    void move(int by);

    QListWidget *list = nullptr;
    QLineEdit *line = nullptr;
};
