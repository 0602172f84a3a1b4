#ifndef PLATFORMGAPS_H
#define PLATFORMGAPS_H

// Widgets of the platform layers that the shell shows but that are not there
// yet: a plain stand-in takes their place until the layer provides them.

#include <QTreeWidget>
#include <QWidget>

#ifdef SW_HAVE_PLWPROPEDITOR
#include "PLWPropEditor.h"
#else
class PLWPropEditor : public QWidget
{
    Q_OBJECT
public:
    explicit PLWPropEditor(QWidget *parent = nullptr) : QWidget(parent) {}
};
#endif

#include "PLWListViewODBC.h"

#endif
