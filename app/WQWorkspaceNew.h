#ifndef WQWORKSPACENEW_H
#define WQWORKSPACENEW_H

#include "PLWNew.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

// The modal "New..." dialog: the kind of object to create and, optionally,
// the project to hold it. The caller fills both lists, runs the dialog and
// reads the choice back. The dialog keeps its size between uses. It is the
// chooser of PLW with a project row above the kinds.
class WQWorkspaceNew : public PLWNew
{
    Q_OBJECT
public:
    WQWorkspaceNew(QWidget *parent = nullptr, const char *name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = {});
    // Stores the size.
    ~WQWorkspaceNew() override;

    virtual QComboBox *getProjectCombo() const;
    // One item per kind (text and 48x48 pixmap).
    virtual QListWidget *getTypeView() const;
    virtual void readDialogSize();
    virtual void writeDialogSize();

    // The settings key of "Width" or "Height".
    QString sizeKey(const char *which) const;

public slots:
    // Accepts when a kind is current, else asks for one and stays open.
    void slotDoubleClicked(QListWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_project;
};

#endif
