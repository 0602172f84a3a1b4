/*
 * Turns Firebird catalogue codes into the words a trigger or external function definition carries:
 * triggerTypeWords decodes a trigger type and its activity flag, triggerDefinition wraps those
 * words with the FOR line, POSITION and source, and externalFunctionClauses quotes entry point and
 * module as literals through the dialect's names.
 */
#include "FBCatalogText.h"

#include "PMSqlNames.h"

#include <QStringList>

namespace fbcatalogtext {

QString triggerTypeWords(int type, bool inactive)
{
    const QString activity = inactive ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE");
    static const char *const databaseEvents[] = {"CONNECT", "DISCONNECT", "TRANSACTION START", "TRANSACTION COMMIT",
                                                 "TRANSACTION ROLLBACK"};
    // Database triggers take 8192 to 8196, one word each, and are tested before the row range;
    // 8194 with inactive false gives "ACTIVE ON TRANSACTION START".
    if (type >= 8192 && type <= 8196)
        return activity + QStringLiteral(" ON ") + QLatin1String(databaseEvents[type - 8192]);
    if (type < 1 || type > 127)
        return QString();
    // Row triggers: the phase in the lowest bit of type + 1 (0 before, 1
    // after), then up to three events of two bits each (1 INSERT, 2 UPDATE,
    // 3 DELETE).
    const int phase = (type + 1) & 1;
    // Worked: type 17 gives phase (18 & 1) = 0, so BEFORE, and eventBits 18; shifts 1, 3 and 5
    // read 1, 2 and 0, so the words are "BEFORE INSERT OR UPDATE".
    const int eventBits = type + 1 - phase;
    static const char *const events[] = {nullptr, "INSERT", "UPDATE", "DELETE"};
    QStringList words;
    for (int shift : {1, 3, 5}) {
        const int event = (eventBits >> shift) & 3;
        if (event)
            words << QLatin1String(events[event]);
    }
    // Type 127 gives eventBits 128, which sets bit 7, so it is answered as unknown.
    if (words.isEmpty() || (eventBits >> 7))
        return QString();
    return activity + (phase ? QStringLiteral(" AFTER ") : QStringLiteral(" BEFORE ")) + words.join(QStringLiteral(" OR "));
}

QString triggerDefinition(const PMSqlNames &names, const QString &table, int type, bool inactive, int position,
                          const QString &source)
{
    QString text;
    // A blank table drops the FOR line.
    if (!table.trimmed().isEmpty())
        text += QStringLiteral("FOR ") + names.identifier(table.trimmed()) + QLatin1Char('\n');
    text += triggerTypeWords(type, inactive);
    if (position != 0)
        text += QStringLiteral(" POSITION %1").arg(position);
    if (!source.isEmpty())
        text += QLatin1Char('\n') + source;
    return text;
}

QString externalFunctionClauses(const PMSqlNames &names, const QString &entryPoint, const QString &module)
{
    QStringList clauses;
    if (!entryPoint.isEmpty())
        clauses << QStringLiteral("ENTRY_POINT ") + names.literal(entryPoint);
    if (!module.isEmpty())
        clauses << QStringLiteral("MODULE_NAME ") + names.literal(module);
    return clauses.join(QLatin1Char(' '));
}

} // namespace fbcatalogtext
