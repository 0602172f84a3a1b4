#pragma once

#include <QDialog>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

// A dialog of tabbed pages with an OK button (and Cancel once
// setCancelButton() was called). exec() answers QDialog::Accepted for OK.
// The dialog owns its pages; applying them is the caller's business.
class PLWTabDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PLWTabDialog(QWidget *parent = nullptr, const char *name = nullptr,
                          bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PLWTabDialog() override;

    int addTab(QWidget *page, const QString &label);
    int addTab(QWidget *page, const QIcon &icon, const QString &label);
    void setCancelButton(const QString &text = QString());
    void setOkButton(const QString &text);

    QTabWidget *getTabWidget() const;
    QPushButton *getOkButton() const;
    QPushButton *getCancelButton() const; // null until setCancelButton()

private:
    QTabWidget *m_tabs = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
