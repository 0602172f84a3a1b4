/*
 * Copies a C table of string pairs, ended by a pair of null pointers, into an ordered list that
 * keeps repeated keys. Lookups scan linearly: value returns the first match and values returns
 * every match in table order.
 */
#include "vexa.h"

namespace vexa {

MetaInfo::MetaInfo(const char *(*table)[2])
{
    if (!table)
        return;
    for (int i = 0; table[i][0] || table[i][1]; ++i) {
        // A pair with only one null half is malformed; stop there.
        if (!table[i][0] || !table[i][1])
            break;
        // QByteArray copies each string, so the MetaInfo does not depend on the table's storage
        // afterwards.
        m_pairs.append({QByteArray(table[i][0]), QByteArray(table[i][1])});
    }
}

bool MetaInfo::contains(const QByteArray &key) const
{
    for (const auto &p : m_pairs)
        if (p.first == key)
            return true;
    return false;
}

QByteArray MetaInfo::value(const QByteArray &key) const
{
    for (const auto &p : m_pairs)
        if (p.first == key)
            return p.second;
    return {};
}

QList<QByteArray> MetaInfo::values(const QByteArray &key) const
{
    QList<QByteArray> out;
    for (const auto &p : m_pairs)
        if (p.first == key)
            out.append(p.second);
    return out;
}

} // namespace vexa
