#pragma once

#include <QDialog>
#include <QPointer>

class PLWPropWidget;
class QDialogButtonBox;
class QPushButton;

// A dialog around one property page, which it takes over and deletes.
// OK applies the page (slotApply) and accepts; Cancel rejects without applying.
// With `applyButtons` the dialog also offers Apply (slotApply, stays open) and
// Defaults (slotLoadDefault).
class PLWPropDialog : public QDialog
{
    Q_OBJECT

public:
    PLWPropDialog(PLWPropWidget *page, QWidget *parent = nullptr, bool modal = true,
                  const char *name = nullptr, bool applyButtons = false,
                  Qt::WindowFlags flags = Qt::WindowFlags());
    ~PLWPropDialog() override;

    PLWPropWidget *getPage() const;
    QPushButton *getOkButton() const;
    QPushButton *getCancelButton() const;
    QPushButton *getApplyButton() const;   // null without apply buttons
    QPushButton *getDefaultButton() const; // null without apply buttons

public slots:
    void slotOk();
    void slotApply();
    void slotLoadDefault();

private:
    QPointer<PLWPropWidget> m_page;
    QDialogButtonBox *m_buttons = nullptr;
};
