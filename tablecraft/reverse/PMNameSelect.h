#pragma once
// PMNameSelect: a list of names with an icon in which the user ticks any
// number of them; getSelected answers the ticked names in the list's order.
// The selection pages of reverse engineering and of the data import.

#include <QIcon>
#include <QStringList>
#include <QWidget>

class QListWidget;

class Q_DECL_EXPORT PMNameSelect : public QWidget
{
    Q_OBJECT

public:
    PMNameSelect(const QStringList &names, const QIcon &icon, QWidget *parent = nullptr);
    ~PMNameSelect() override;

    // Replaces the names (none ticked).
    void updateItems(const QStringList &names);
    QStringList getItems() const;
    QStringList getSelected() const;
    // Ticks the names given (others untouched); false when one is missing.
    bool setSelected(const QStringList &names, bool on = true);
    QListWidget *getList() const { return list; }

public slots:
    void slotSelectAll();
    void slotSelectNone();

private:
    QListWidget *list = nullptr;
    QIcon icon;
};
