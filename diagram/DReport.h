#pragma once
// DReport: the printed report of a diagram. The first page holds a title
// box with the diagram's name and author; every further page starts with
// the name and a rule and ends with a rule and the credit line.

#include "PLWReport.h"

class DDiagram;

class DReport : public PLWReport
{
public:
    DReport(QPrinter *printer, DDiagram *diagram);
    ~DReport() override;

    DDiagram *getDiagram() const { return diagram; }

protected:
    void ReportHeader() override;
    void ReportFooter() override;
    void PageHeader() override;
    void PageFooter() override;

    DDiagram *diagram = nullptr;
};
