#pragma once

#include <QWidget>

#include <list>

class PLWProperty;
class QTableWidget;

// A two-column grid (name, value) over a list of properties. Every value the
// user picks is written into its property at once; the grid never frees the
// properties, and the list must outlive it. Choice properties are edited with a
// combo box of their choices, numbers with an integer field, texts with a line.
class PLWProperties : public QWidget
{
    Q_OBJECT

public:
    explicit PLWProperties(std::list<PLWProperty *> *properties, QWidget *parent = nullptr);
    ~PLWProperties() override;

    QTableWidget *getTable() const { return m_table; }
    // Shows the properties' current values again.
    void refresh();

signals:
    void signalValueChanged(PLWProperty *property);

private:
    void setValue(int row, const QString &value);

    std::list<PLWProperty *> *m_properties;
    QTableWidget *m_table;
};
