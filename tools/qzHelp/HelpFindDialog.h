/*
 * Declares the find dialog over a text view; find searches once, and slotFind decides when to
 * wrap.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// "Find text": searches the shown page, offering to wrap around once.
class HelpFindDialog : public QDialog
{
    Q_OBJECT

public:
    HelpFindDialog(QWidget *parent, QTextEdit *browser);

    void resetSearch();
    void done(int result) override;

    QTextEdit *browser;
    QLineEdit *lookFor;
    QCheckBox *wholeWords;
    QCheckBox *caseSensitive;
    QRadioButton *forward;
    QRadioButton *backward;
    QPushButton *findButton;
    QPushButton *closeButton;
    // Set by a miss; together with wrapAllowed it decides what the next Find does.
    bool lastFailed = false;
    bool wrapAllowed = true;

public slots:
    void slotFind();

signals:
    void done();

private:
    bool find(bool fromEnd);
};
