#pragma once

#include "PLWPropWidget.h"

class QLineEdit;

// Project preference page: the data source and user a new project logs on
// with, kept below the key prefix as DataSourceName and UserID. There is no
// password: the login asks for it and it is never stored.
class PLWPSQLEditorDefaultLogin : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPSQLEditorDefaultLogin(QWidget *parent, const QString &prefix);
    ~PLWPSQLEditorDefaultLogin() override;

    QString getDataSourceName() const;
    void setDataSourceName(const QString &dsn);
    QString getUserID() const;
    void setUserID(const QString &uid);

public slots:
    void slotApply() override;
    void slotLoadDefault() override;

private:
    QString m_prefix;
    QLineEdit *m_dsn = nullptr;
    QLineEdit *m_uid = nullptr;
};
