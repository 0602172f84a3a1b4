#pragma once
// PMNameSelect: a list of names with an icon in which the user ticks any
// number of them; getSelected answers the ticked names in the list's order.
// A filter box above the list shows only the names that hold its text (any
// case); Select all and Select none act on the names shown. The selection
// pages of reverse engineering and of the data import.

#include <QIcon>
#include <QStringList>
#include <QWidget>

class QLineEdit;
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
    QLineEdit *getFilter() const { return filter; }

public slots:
    void slotSelectAll();
    void slotSelectNone();
    void slotFilter(const QString &text);

private:
    void tickShown(bool on);

    QLineEdit *filter = nullptr;
    QListWidget *list = nullptr;
    QIcon icon;
};
