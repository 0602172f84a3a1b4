/*
 * Declares the find dialog and its advanced panel. Their widgets are public or reachable through
 * getters, so the owner can fill and read them.
 */
#ifndef WQFIND_H
#define WQFIND_H

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The find dialog's advanced panel: scope, classes and fields to search.
// The owner fills all three.
class WQFindExtension : public QWidget
{
    Q_OBJECT
public:
    explicit WQFindExtension(QWidget *parent);

    QComboBox *comboScope = nullptr;
    QListWidget *listClasses = nullptr;
    QListWidget *listFields = nullptr;
};

// The modal "Find..." dialog. It only collects the user's input.
class WQFind : public QDialog
{
    Q_OBJECT
public:
    WQFind(QWidget *parent, bool replaceMode);

    // These are virtual, so a subclass may change how input is read or how replace mode is shown.
    // The constructor's own call still binds to this class.
    virtual bool setReplaceMode(bool replace);
    virtual bool isReplaceMode() const;
    virtual QString getFindText() const;
    virtual QString getReplaceText() const;
    virtual bool isWholeWord() const;
    virtual bool isMatchCase() const;
    virtual bool isSelectedOnly() const;

    // These accessors hand out the dialog's own child widgets, which stay parented to the dialog.
    WQFindExtension *getExtension() const { return m_extension; }
    QComboBox *getFindCombo() const { return m_findText; }
    QPushButton *getFindButton() const { return m_find; }
    QPushButton *getAdvancedButton() const { return m_advanced; }
    QLabel *getReplaceLabel() const { return m_replaceLabel; }
    QComboBox *getReplaceCombo() const { return m_replaceText; }

public slots:
    virtual void slotFind();
    void showExtension(bool show);

private:
    // Only setReplaceMode writes this flag.
    bool m_replaceMode = false;
    QVBoxLayout *m_layout;
    QComboBox *m_findText;
    QLabel *m_replaceLabel;
    QComboBox *m_replaceText;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QCheckBox *m_selected;
    QPushButton *m_find;
    QPushButton *m_cancel;
    QPushButton *m_advanced;
    WQFindExtension *m_extension;
};

#endif
