#pragma once
// The texts the catalogue readers build for what Firebird keeps apart: a
// trigger's activity, phase, events and position (RDB$TRIGGER_TYPE,
// RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SEQUENCE) and an external function's
// entry point and module, so a definition read from a server declares the
// object again.

#include <QString>

class PMSqlNames;

namespace fbcatalogtext {

// "ACTIVE BEFORE INSERT OR UPDATE", "INACTIVE ON CONNECT"; empty for a
// type it does not know (DDL triggers among them).
QString triggerTypeWords(int type, bool inactive);
// "FOR <table>\n", the type words, " POSITION <n>" (when not 0), then
// "\n" and the source; the table by the dialect's names.
QString triggerDefinition(const PMSqlNames &names, const QString &table, int type, bool inactive, int position,
                          const QString &source);
// "ENTRY_POINT '<entry>' MODULE_NAME '<module>'", the texts as literals,
// each only when given.
QString externalFunctionClauses(const PMSqlNames &names, const QString &entryPoint, const QString &module);

} // namespace fbcatalogtext
