#pragma once

#include <QWidget>

// Base of every property dialog and page. The host calls slotApply() to write
// the page back to its object; slotLoadDefault() resets a preferences page to
// its defaults; slotInsertMacros() is for template pages. All do nothing here.
class PLWPropWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PLWPropWidget(QWidget *parent = nullptr, const char *name = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags());
    ~PLWPropWidget() override;

public slots:
    virtual void slotApply();
    virtual void slotLoadDefault();
    virtual void slotInsertMacros();
};
