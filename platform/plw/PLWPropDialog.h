#pragma once

#include <QDialog>
#include <QPointer>

class PLWPropWidget;
class QDialogButtonBox;
class QPushButton;

// A dialog around one property page, which it takes over and deletes.
// OK applies the page (slotApply) and accepts; Cancel rejects without applying.
// With `applyButtons` the dialog also offers Apply (slotApply, stays open) and
// Defaults (slotLoadDefault). It opens at the size the last dialog of its
// page class had, else at least its size hint and 640 x 440.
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

    // The settings key of this page class's size ("/Plinthwork/<page
    // class>/"), empty without a page.
    QString sizeKey() const;

public slots:
    void slotOk();
    void slotApply();
    void slotLoadDefault();

protected:
    // Keeps the size for the next dialog of this page class.
    void done(int result) override;

private:
    QPointer<PLWPropWidget> m_page;
    QDialogButtonBox *m_buttons = nullptr;
};
