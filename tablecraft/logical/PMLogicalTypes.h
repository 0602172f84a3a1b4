#pragma once
// Helpers of the dialects' type conversions to and from logical types: the
// mapping tables are rows of names, one table per direction.

#include "LMDataObject.h"
#include "Logger.h"
#include "PMDataType.h"
#include "PMModel.h"

#include <QString>

#include <cstddef>

namespace pmlogicaltypes {

struct Row {
    const char *from;
    const char *to;
};

// Exact, case-sensitive look-up of name in rows.
template <std::size_t N> bool lookup(const Row (&rows)[N], const QString &name, QString *mapped)
{
    for (const Row &row : rows)
        if (name == QLatin1String(row.from)) {
            *mapped = QLatin1String(row.to);
            return true;
        }
    return false;
}

// The general message and the model's log line of a name without a row.
inline void unknown(MVCModel *object, PMModel *model, const char *source, int line, const QString &name)
{
    const QString text = QStringLiteral("Unknown data type %1").arg(name);
    object->messageGeneral(QStringLiteral("WARNING"), text);
    if (model)
        model->log()->warning(QStringLiteral("[%1][%2] %3").arg(QLatin1String(source)).arg(line).arg(text));
}

// A type of the model's own table, spelt exactly as there: a domain hands
// its type to the logical model unchanged, so it comes back as it went.
inline bool ownType(PMModel *model, const QString &name)
{
    if (model)
        for (const PMDataType *type : model->getDataTypes())
            if (type->listTypes.contains(name))
                return true;
    return false;
}

// The arguments first: setting the type rebuilds the text with arguments.
template <class Target> void take(Target *target, const LMDataObject *source, const QString &type)
{
    target->setLength(source->getLength());
    target->setPrecision1(source->getPrecision1());
    target->setPrecision2(source->getPrecision2());
    target->setScale(source->getScale());
    target->setDataType(type);
}

} // namespace pmlogicaltypes
