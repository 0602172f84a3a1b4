#pragma once
// An option of an object as one row of a table: its element attribute, its
// label, editor kind, choices and tool tip on an Options page, and how its
// value is read from and written to the object. The element's attributes,
// the page (pmprop::OptionEditors), the HTML details and set/get by
// attribute all work from one such table, so an option is listed once.
//
// Values travel as text: a flag is "1" when on and "" when off, which is
// also how the element keeps it (the attribute only when on).

#include <QDomElement>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QObject;

struct Q_DECL_EXPORT PMOptionRow {
    enum Kind {
        Text,   // a line edit
        Secret, // a line edit with its characters masked
        Flag,   // a check box
        Choice, // an editable combo box over the choices (any text kept)
    };

    const char *attribute = "";
    const char *label = "";
    Kind kind = Text;
    QStringList choices;
    const char *tip = "";
    // The object's value ("1" or "" for a flag).
    std::function<QString(const QObject *)> get;
    std::function<void(QObject *, const QString &)> set;
    // The page's text is stored without surrounding white space, unless off.
    bool trimmed = true;

    bool isFlag() const { return kind == Flag; }
};

using PMOptionRows = std::vector<PMOptionRow>;

namespace pmoption {

// A text option over a getter and a setter of T.
template <class T>
PMOptionRow text(const char *attribute, const char *label, QString (T::*getter)() const, void (T::*setter)(const QString &),
                 const char *tip, PMOptionRow::Kind kind = PMOptionRow::Text, QStringList choices = {})
{
    PMOptionRow row;
    row.attribute = attribute;
    row.label = label;
    row.kind = kind;
    row.choices = std::move(choices);
    row.tip = tip;
    row.get = [getter](const QObject *object) { return (static_cast<const T *>(object)->*getter)(); };
    row.set = [setter](QObject *object, const QString &value) { (static_cast<T *>(object)->*setter)(value); };
    return row;
}

// A flag option over a getter and a setter of T.
template <class T>
PMOptionRow flag(const char *attribute, const char *label, bool (T::*getter)() const, void (T::*setter)(bool), const char *tip)
{
    PMOptionRow row;
    row.attribute = attribute;
    row.label = label;
    row.kind = PMOptionRow::Flag;
    row.tip = tip;
    row.get = [getter](const QObject *object) {
        return (static_cast<const T *>(object)->*getter)() ? QStringLiteral("1") : QString();
    };
    row.set = [setter](QObject *object, const QString &value) { (static_cast<T *>(object)->*setter)(value == QLatin1String("1")); };
    return row;
}

// The row of that attribute; null when none.
Q_DECL_EXPORT const PMOptionRow *find(const PMOptionRows &rows, const QString &attribute);
// A flag's text for an attribute or typed value: "1" for a non-zero
// integer, else "".
Q_DECL_EXPORT QString flagText(const QString &value);

// Writes each option that is set (a text not empty, a flag on) as an
// attribute, in row order.
Q_DECL_EXPORT void write(QDomElement &element, const PMOptionRows &rows, const QObject *object);
// Reads each option whose attribute the element has; an absent attribute
// (and an empty flag) keeps the object's value.
Q_DECL_EXPORT void read(const QDomElement &element, const PMOptionRows &rows, QObject *object);

// Sets the option of that attribute (a flag is on for a non-zero integer);
// false, and nothing changed, for an attribute of no row.
Q_DECL_EXPORT bool set(const PMOptionRows &rows, QObject *object, const QString &attribute, const QString &value);
// The option's value as its attribute holds it; empty for another name.
Q_DECL_EXPORT QString get(const PMOptionRows &rows, const QObject *object, const QString &attribute);

// The rows of an HTML details table, one per option: the label, then the
// escaped text, or a centred check mark for a flag that is on; a secret's
// cell stays empty.
Q_DECL_EXPORT QString details(const PMOptionRows &rows, const QObject *object);

} // namespace pmoption
