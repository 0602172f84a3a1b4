#pragma once
// PMReport: the printed report of a physical model, the diagram's report
// (title page, page headers and footers) kept with its model.

#include "DReport.h"

class PMModel;

class Q_DECL_EXPORT PMReport : public DReport
{
public:
    PMReport(QPrinter *printer, PMModel *model);
    ~PMReport() override;

    PMModel *getModel() const { return model; }

private:
    PMModel *model = nullptr;
};
