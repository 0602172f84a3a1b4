#pragma once
// The object-selection page of the create-script dialog: one row per
// object with a DROP and a CREATE check cell standing for the object's two
// script flags, and the object's name. A click on a check cell of a
// selected row toggles it and sets the same cell of every selected row;
// the tool buttons set or clear a whole column, and the DROP switch above
// the grid stands for the page's whole DROP column (PMCreateDropSwitch for
// every page of the dialog). Nothing reaches the objects before slotApply.

#include "MVCModel.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QTableWidget>
#include <QTableWidgetItem>

class PMModel;

// A check cell that remembers its object (borrowed).
class Q_DECL_EXPORT PMCreateSelectItem : public QTableWidgetItem
{
public:
    PMCreateSelectItem(MVCModel *object, bool checked);
    MVCModel *getObject() const { return object; }
    bool isChecked() const { return checkState() == Qt::Checked; }
    void setChecked(bool on) { setCheckState(on ? Qt::Checked : Qt::Unchecked); }

private:
    MVCModel *object;
};

// The grid: a press on a check cell of a selected row toggles it (and
// tells valueChanged); any other press selects as usual.
class Q_DECL_EXPORT PMCreateSelectTable : public QTableWidget
{
    Q_OBJECT

public:
    PMCreateSelectTable(int rows, QWidget *parent);

signals:
    void valueChanged(int row, int column);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class Q_DECL_EXPORT PMCreateSelect : public QMainWindow
{
    Q_OBJECT

public:
    PMCreateSelect(QWidget *parent, MVCModelList objects, PMModel *model);
    ~PMCreateSelect() override;

    PMCreateSelectTable *getTable() const { return table; }
    // The check cell of a row (column 0 DROP, 1 CREATE); null for a row of
    // an object of another kind.
    PMCreateSelectItem *cell(int row, int column) const;
    // The DROP column as a whole: every row checked, none, or some.
    Qt::CheckState getDropState() const;
    // The page lists no object (its switch is then off and disabled).
    bool isEmpty() const;
    QCheckBox *getDropSwitch() const { return dropSwitch; }

public slots:
    void slotApply();
    // Checks or clears the whole DROP column.
    void setDrops(bool on);
    void doSelectDropAll();
    void doSelectDropNone();
    void doSelectCreateAll();
    void doSelectCreateNone();

signals:
    // The DROP column changed.
    void dropsChanged();

private slots:
    void slotValueChanged(int row, int column);
    void slotCheckDrop();
    void slotUncheckDrop();
    void slotCheckCreate();
    void slotUncheckCreate();

private:
    PMModel *getModel() const { return model; }
    bool recognised(const MVCModel *object) const;
    void warnUnknown(const MVCModel *object, int line) const;
    void setColumn(int column, bool on, bool selectedOnly);
    bool rowSelected(int row) const;

    void showDropState();

    PMCreateSelectTable *table = nullptr;
    QCheckBox *dropSwitch = nullptr;
    PMModel *model = nullptr;
};

// One switch for the DROP columns of every page that lists objects: checked
// when every such page drops all, partly when some drop; a click drops
// nothing when everything was dropped, else everything.
class Q_DECL_EXPORT PMCreateDropSwitch : public QCheckBox
{
    Q_OBJECT

public:
    PMCreateDropSwitch(const QList<PMCreateSelect *> &pages, QWidget *parent);

private:
    void showState();

    QList<PMCreateSelect *> pages;
};
