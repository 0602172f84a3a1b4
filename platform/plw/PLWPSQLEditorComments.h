#pragma once

#include "PLWPropWidget.h"

class QPlainTextEdit;

// SQL editor preference page: the texts of the file comment and of the
// statement comment, kept below the key prefix as File and Statement.
class PLWPSQLEditorComments : public PLWPropWidget
{
    Q_OBJECT

public:
    PLWPSQLEditorComments(QWidget *parent, const QString &prefix);
    ~PLWPSQLEditorComments() override;

    QString getFileComment() const;
    void setFileComment(const QString &text);
    QString getStatementComment() const;
    void setStatementComment(const QString &text);

public slots:
    void slotApply() override;
    // Clears both texts (written on apply).
    void slotLoadDefault() override;

private:
    QString m_prefix;
    QPlainTextEdit *m_file = nullptr;
    QPlainTextEdit *m_statement = nullptr;
};
