#pragma once

#include "PLWPropWidget.h"

class QLineEdit;

// General preference page: the folder where file dialogs start, kept below
// the key prefix as WorkspaceDir.
class PLWPSQLEditorGeneral : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPSQLEditorGeneral(QWidget *parent, const QString &prefix);
    ~PLWPSQLEditorGeneral() override;

    QString getWorkspaceDir() const;
    void setWorkspaceDir(const QString &folder);

public slots:
    void slotApply() override;
    // Clears the folder (written on apply).
    void slotLoadDefault() override;

private slots:
    void slotBrowse();

private:
    QString m_prefix;
    QLineEdit *m_folder = nullptr;
};
