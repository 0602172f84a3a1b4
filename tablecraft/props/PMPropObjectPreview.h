#pragma once
// The Preview tab of the property dialogs: the SQL that the create script
// generates for the object (read-only) or, with "Manual" ticked, the
// object's hand-written SQL (editable). A Create page, and for every kind
// but columns a Drop page; "Refresh" regenerates the statements.

#include "PLWPropWidget.h"

class MVCModel;
class QCheckBox;
class QPushButton;
class QTabWidget;

namespace qzwidgets {
class TextEditor;
}

class Q_DECL_EXPORT PMPropPreviewTab : public QWidget
{
    Q_OBJECT

public:
    PMPropPreviewTab(bool manual, const QString &generated, const QString &manualText, QWidget *parent,
                     const QString &highlighting);
    ~PMPropPreviewTab() override;

    // Ticks or unticks the box; the editor's content stays.
    virtual void setManual(bool on);
    virtual void setGenerated(const QString &text);
    virtual void setManualText(const QString &text);
    virtual bool isManual();
    virtual QString getGenerated();
    virtual QString getManualText();

    QCheckBox *getManualBox() const { return manualBox; }
    qzwidgets::TextEditor *getEditor() const { return editor; }

protected slots:
    void slotManualClicked();

private:
    void show();

    QString generated;
    QString manualText;
    QCheckBox *manualBox = nullptr;
    qzwidgets::TextEditor *editor = nullptr;
};

class Q_DECL_EXPORT PMPropPreviewTabs : public QWidget
{
    Q_OBJECT

public:
    explicit PMPropPreviewTabs(QWidget *parent);
    ~PMPropPreviewTabs() override;

    virtual QWidget *getPreviewTab(int index);
    virtual int addPreviewTab(QWidget *page, const QString &label);

    QTabWidget *getTabs() const { return tabs; }
    QPushButton *getRefreshButton() const { return refresh; }

signals:
    void signalRefresh();

private:
    QTabWidget *tabs = nullptr;
    QPushButton *refresh = nullptr;
};

class Q_DECL_EXPORT PMPropObjectPreview : public PLWPropWidget
{
    Q_OBJECT

public:
    PMPropObjectPreview(MVCModel *object, QWidget *parent, bool withDrop);
    ~PMPropObjectPreview() override;

    PMPropPreviewTabs *getTabs() const { return tabs; }
    PMPropPreviewTab *getCreateTab() const;
    // Null without a Drop page.
    PMPropPreviewTab *getDropTab() const;

public slots:
    void slotApply() override;

protected slots:
    void slotRefresh();

private:
    MVCModel *object = nullptr;
    PMPropPreviewTabs *tabs = nullptr;
    bool withDrop = false;
};
