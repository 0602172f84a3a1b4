#pragma once
// MVCPropTable: a grid page over objects: the owner's descendants of one
// class (or, with `uses`, the objects the owner uses of that class), one row
// per object, with the commands New, Edit, Delete, Up and Down. Subclasses
// add their columns: doRowSet fills a row from its object (the base part,
// column 0, shows the row number), doRowGet writes a row back, slotApply
// writes every row. Delete deletes the current row's object at once (in a
// grid of used objects it drops the link instead); Up and Down move its
// row, and slotApply puts the owned objects in the rows' order.
// Every subclass says what New makes (slotNew); its button stays disabled
// until the subclass enables it with setNewEnabled.

#include "PLWPropWidget.h"

#include <QList>
#include <QPointer>

class MVCModel;
class QPushButton;
class QTableWidget;

class MVCPropTable : public PLWPropWidget
{
    Q_OBJECT

public:
    MVCPropTable(MVCModel *owner, const QString &className, QWidget *parent, bool uses);
    ~MVCPropTable() override;

    virtual void doStabalize();
    // Refills the grid: one row per object, through doRowSet.
    virtual void doTableSet();
    virtual MVCModel *getModel(int row);
    // The current row, or -1 without one.
    virtual int getRowNumStrict();
    // The current row, else the last row (-1 for an empty grid).
    virtual int getRowNumNotStrict();
    virtual void doInit();
    // Appends a row for the object; set fills it through doRowSet.
    virtual void doRowAppend(MVCModel *object, bool set);
    virtual void doRowGet(int row, MVCModel *object);
    virtual void doRowSet(int row, MVCModel *object);

    MVCModel *getOwner() const { return owner; }
    QString getClassName() const { return className; }
    QTableWidget *getTable() const { return table; }
    QPushButton *getNewButton() const { return newButton; }
    QPushButton *getEditButton() const { return editButton; }
    QPushButton *getDeleteButton() const { return deleteButton; }
    QPushButton *getUpButton() const { return upButton; }
    QPushButton *getDownButton() const { return downButton; }
    int getRowCount() const;
    // The text a cell shows: its item's text, or the current text of a
    // combo box set as the cell's widget.
    QString getCellText(int row, int column) const;
    // The objects the grid lists, in order.
    QList<MVCModel *> getObjects() const;
    // The rows (their indexes) in the order shown.
    QList<int> getRowOrder() const;
    // Headers of the columns from 1 on (column 0 is the base's).
    void setColumns(const QStringList &headers);

public slots:
    virtual void slotNew() = 0;
    virtual void slotEdit();
    virtual void slotDelete();
    virtual void slotUp();
    virtual void slotDown();
    void slotApply() override;

protected:
    void setNewEnabled(bool on);
    // The objects that belong in the grid, in model order.
    virtual QList<MVCModel *> collect() const;
    void moveRow(int by);
    void renumber();
    // Puts the objects among their siblings into the order of the rows.
    void doApplyOrder();
    // A plain text cell.
    void setCellText(int row, int column, const QString &text);

    QPointer<MVCModel> owner;
    QString className;
    bool listUses = false;
    QList<QPointer<MVCModel>> rows;
    QTableWidget *table = nullptr;
    QPushButton *newButton = nullptr;
    QPushButton *editButton = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *upButton = nullptr;
    QPushButton *downButton = nullptr;
};
