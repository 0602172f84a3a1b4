#pragma once
// A modal "New..." chooser: the caller fills the icon view with the kinds of
// object to create, runs the dialog and reads the chosen item's text.

#include <QDialog>

class QListWidget;
class QListWidgetItem;

class PLWNew : public QDialog
{
    Q_OBJECT
public:
    PLWNew(QWidget *parent = nullptr, const char *name = nullptr, bool modal = false, Qt::WindowFlags flags = {});

    // Large icons, one item per kind.
    QListWidget *getIconView() const { return m_view; }
    // The text of the current item; empty when there is none.
    QString getSelected() const;

private:
    QListWidget *m_view;
};
