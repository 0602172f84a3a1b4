/*
 * Constructs the base property page and names the widget when a name is given; its three slots do
 * nothing.
 */
#include "PLWPropWidget.h"

PLWPropWidget::PLWPropWidget(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
}

PLWPropWidget::~PLWPropWidget() = default;

void PLWPropWidget::slotApply() {}

void PLWPropWidget::slotLoadDefault() {}

void PLWPropWidget::slotInsertMacros() {}
