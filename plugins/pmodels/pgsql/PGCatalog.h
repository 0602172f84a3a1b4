#pragma once
// Every catalogue statement of the PostgreSQL readers, one row each (key and
// text with "?" placeholders), run through PMCatalogQuery.

#include "PMCatalogQuery.h"

#include <QString>
#include <QVariantList>

#include <cstddef>

class PMModel;

namespace pgcatalog {

// The row of key, or null.
const PMCatalogStatement *statement(const char *key);
// The whole table (for the test that runs every statement once).
const PMCatalogStatement *statements(std::size_t *count);

// A catalogue boolean as the driver sends it: "1"/"0" or "t"/"f" (also
// "true", "yes" and any other non-zero number).
bool flag(const QString &text);
// Runs the statement of key; on failure reports it through the connection,
// logs it to the model's log when there is a model, and answers false.
bool run(PMCatalogQuery &query, PMModel *model, const char *key, const QVariantList &values = {});

} // namespace pgcatalog
