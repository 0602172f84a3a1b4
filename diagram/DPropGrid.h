#pragma once
// The grid page (snapping, grid display, granularity, page border; kept in
// the settings group "DPropGrid") and the ruler page (rulers on or off for
// one canvas) of the diagram editor.

#include "PLWPropWidget.h"

#include <QPointer>

class DDiagramEditorCanvas;
class QCheckBox;
class QSpinBox;

class DPropGrid : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropGrid(DDiagramEditorCanvas *canvas, QWidget *parent);
    ~DPropGrid() override;

    QCheckBox *getSnapBox() const { return snapBox; }
    QCheckBox *getGridBox() const { return gridBox; }
    QSpinBox *getGranularityBox() const { return granularityBox; }
    QSpinBox *getBorderBox() const { return borderBox; }

public slots:
    void slotApply() override;
    void slotLoadDefault() override;

private:
    QPointer<DDiagramEditorCanvas> canvas;
    QCheckBox *snapBox = nullptr;
    QCheckBox *gridBox = nullptr;
    QSpinBox *granularityBox = nullptr;
    QSpinBox *borderBox = nullptr;
};

class DPropRuler : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropRuler(DDiagramEditorCanvas *canvas, QWidget *parent);
    ~DPropRuler() override;

    QCheckBox *getRulerBox() const { return rulerBox; }

public slots:
    void slotApply() override;

private:
    QPointer<DDiagramEditorCanvas> canvas;
    QCheckBox *rulerBox = nullptr;
};
