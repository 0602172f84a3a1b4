#pragma once
// The "Ends" page of a connector line: the symbol of each end (type,
// cardinality, existence, dependence) and its truncation, with a live
// sample of the choices.

#include "PLWPropWidget.h"

class DArrowSample;
class DLine;
class DObject;
class QCheckBox;
class QComboBox;

class DPropLineEnds : public PLWPropWidget
{
    Q_OBJECT

public:
    DPropLineEnds(DObject *line, QWidget *parent);
    ~DPropLineEnds() override;

    DArrowSample *getSample() const { return sample; }

public slots:
    void slotApply() override;
    virtual void beginArrowTypeActivated(int index);
    virtual void endArrowTypeActivated(int index);
    virtual void onChange();

private:
    // The sample shows the line's own ends.
    void sampleFromLine();
    int beginFlags() const;
    int endFlags() const;

    DLine *line = nullptr;
    QComboBox *beginType = nullptr;
    QComboBox *endType = nullptr;
    QComboBox *beginCardinality = nullptr;
    QComboBox *endCardinality = nullptr;
    QComboBox *beginExistence = nullptr;
    QComboBox *endExistence = nullptr;
    QCheckBox *beginDependence = nullptr;
    QCheckBox *endDependence = nullptr;
    QCheckBox *beginTruncate = nullptr;
    QCheckBox *endTruncate = nullptr;
    DArrowSample *sample = nullptr;
};
