#pragma once
// PMImportDialog: the data import's choice of a source and a target
// project, their tables and the commit point. Projects are kept by their
// entry in the combo boxes, so two projects of one name stay distinct.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <list>

#include "PMReverseEvents.h"

class MVCModel;
class PMModel;
class PMNameSelect;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class SQLConnection;

class Q_DECL_EXPORT PMImportDialog : public QDialog
{
    Q_OBJECT

public:
    PMImportDialog(PMModel *model, QWidget *parent = nullptr, const char *name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = Qt::WindowFlags());
    ~PMImportDialog() override;

    void setProjects(const std::list<MVCModel *> &projects);
    SQLConnection *getSourceConnection() const;
    SQLConnection *getTargetConnection() const;
    QStringList getSelectedSource() const;
    QStringList getSelectedTarget() const;
    // The chosen tables as the catalogue names them.
    QList<PMCatalogName> getSelectedSourceNames() const;
    QList<PMCatalogName> getSelectedTargetNames() const;
    int getCommitPoint() const;

    QComboBox *getSourceCombo() const { return pcomboBoxSource; }
    QComboBox *getTargetCombo() const { return pcomboBoxTarget; }
    PMNameSelect *getSourceList() const { return sourceList; }
    PMNameSelect *getTargetList() const { return targetList; }
    QSpinBox *getCommitPointBox() const { return commitBox; }
    // Why the last chosen project's tables could not be listed (empty when
    // they were).
    QString getProblem() const;

protected:
    virtual void languageChange();

protected slots:
    void sourceConnectionChanged(int index);
    void targetConnectionChanged(int index);

private:
    SQLConnection *projectAt(QComboBox *combo, int index) const;
    void fill(QComboBox *combo, int index, PMNameSelect *list, QList<PMCatalogName> *names);
    void tell(const QString &text);
    static QList<PMCatalogName> chosen(const PMNameSelect *list, const QList<PMCatalogName> &names);

    PMModel *model;
    QList<QPointer<SQLConnection>> projects;
    QList<PMCatalogName> sourceNames;
    QList<PMCatalogName> targetNames;
    QPushButton *buttonOk = nullptr;
    QPushButton *buttonCancel = nullptr;
    QLabel *commitLabel = nullptr;
    QSpinBox *commitBox = nullptr;
    QTabWidget *pdialog = nullptr;
    PMNameSelect *sourceList = nullptr;
    PMNameSelect *targetList = nullptr;
    QLabel *textLabel1 = nullptr;
    QLabel *textLabel1_2 = nullptr;
    QComboBox *pcomboBoxSource = nullptr;
    QComboBox *pcomboBoxTarget = nullptr;
    QLabel *problem = nullptr;
};
