#pragma once
// The property editor beside the browser. It shows nothing until the
// editors of the diagram issue fill it.

#include <QWidget>

class PLWPropEditor : public QWidget
{
    Q_OBJECT
public:
    explicit PLWPropEditor(QWidget *parent = nullptr) : QWidget(parent) {}
};
