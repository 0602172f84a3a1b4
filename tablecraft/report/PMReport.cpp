/*
 * Builds the report on the given printer and keeps its model for getModel.
 */
#include "PMReport.h"

#include "PMModel.h"

PMReport::PMReport(QPrinter *printer, PMModel *model) : DReport(printer, model), model(model) {}

PMReport::~PMReport() = default;
