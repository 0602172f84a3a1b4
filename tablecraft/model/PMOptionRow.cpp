/*
 * Implements the helpers over a table of option rows: finding a row by attribute, turning any text
 * into flag text, writing and reading an element's attributes, setting and getting by attribute
 * name, and building HTML details rows. Each helper walks the rows in order and reaches the
 * object's value only through the row's get and set functions. A flag therefore stays "1" or ""
 * all the way through.
 */
#include "PMOptionRow.h"

#include "PMHtml.h"

const PMOptionRow *pmoption::find(const PMOptionRows &rows, const QString &attribute)
{
    // The first row whose attribute matches exactly is returned, so a later row with the same
    // attribute is never found.
    for (const PMOptionRow &row : rows) {
        if (attribute == QLatin1String(row.attribute))
            return &row;
    }
    return nullptr;
}

QString pmoption::flagText(const QString &value)
{
    // Examples: " 2 " trims to "2" and gives "1"; "0", "abc" and "" all parse to 0 and give "".
    return value.trimmed().toInt() != 0 ? QStringLiteral("1") : QString();
}

void pmoption::write(QDomElement &element, const PMOptionRows &rows, const QObject *object)
{
    for (const PMOptionRow &row : rows) {
        const QString value = row.get(object);
        // An empty value writes no attribute, so reading the element back leaves that option's
        // current value unchanged rather than clearing it.
        if (!value.isEmpty())
            element.setAttribute(QLatin1String(row.attribute), row.isFlag() ? QStringLiteral("1") : value);
    }
}

void pmoption::read(const QDomElement &element, const PMOptionRows &rows, QObject *object)
{
    for (const PMOptionRow &row : rows) {
        const QString name = QLatin1String(row.attribute);
        if (!element.hasAttribute(name))
            continue;
        const QString value = element.attribute(name);
        // A present but empty text attribute still sets the text to "". A flag is set only from a
        // non-empty attribute, so flag="" leaves the object's flag as it was.
        if (!row.isFlag())
            row.set(object, value);
        else if (!value.isEmpty())
            row.set(object, flagText(value));
    }
}

bool pmoption::set(const PMOptionRows &rows, QObject *object, const QString &attribute, const QString &value)
{
    const PMOptionRow *row = find(rows, attribute);
    if (!row)
        return false;
    // Only a flag's value is normalised; a text row takes the value exactly as given.
    row->set(object, row->isFlag() ? flagText(value) : value);
    return true;
}

QString pmoption::get(const PMOptionRows &rows, const QObject *object, const QString &attribute)
{
    const PMOptionRow *row = find(rows, attribute);
    return row ? row->get(object) : QString();
}

QString pmoption::details(const PMOptionRows &rows, const QObject *object)
{
    QString text;
    for (const PMOptionRow &row : rows) {
        const QString value = row.get(object);
        text += QStringLiteral("  <TR><TD>") + QLatin1String(row.label);
        // A secret's value is read like any other, but its cell is written empty.
        if (row.kind == PMOptionRow::Secret)
            text += QStringLiteral("</TD><TD></TD></TR>\n");
        else if (row.isFlag())
            text += QStringLiteral("</TD><TD><CENTER>")
                    + (value.isEmpty() ? QString() : QStringLiteral("<img src=\"CheckMark.png\" border=0>"))
                    + QStringLiteral("</CENTER></TD></TR>\n");
        else
            text += QStringLiteral("</TD><TD>") + pmhtml::escape(value) + QStringLiteral("</TD></TR>\n");
    }
    return text;
}
