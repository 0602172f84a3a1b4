/*
 * Keeps the physical model's validation rules as one constant table per object kind, each rule
 * paired with a profile. Every table is joined into groups, indexed by Kind, so that entries and
 * appendValidationRules can find a kind's rules. levelWord maps a profile and a preset index to a
 * level word. appendValidationRules turns each rule of a kind into a new rule property initialised
 * with that word. The order of groups must follow the Kind enumeration, and the order inside each
 * table is the order in which the rules are appended.
 */
#include "PMValidationRules.h"

#include "PLWProperty.h"

namespace PMValidationRules {

namespace {

// A missing comment is a finding of the strictest preset only, and there an
// information: most objects of a model have none, and the other findings
// would drown among them.
const Entry modelRules[] = {
    {"Model name missing", Strict},
    {"Model comment missing", Mild},
    {"Model description missing", Mild},
    {"Model database type missing", Strict},
    {"Model database name missing", Normal},
    {"Model target missing", Normal},
    {"Model author missing", Normal},
};
const Entry referenceRules[] = {
    {"Reference name missing", Normal},
    {"Reference code missing", Normal},
    {"Reference comment missing", Mild},
    {"Reference description missing", Mild},
    {"Reference name duplicate", Normal},
    {"Reference code duplicate", Normal},
    {"Reference child table missing", Strict},
    {"Reference parent table missing", Strict},
};
const Entry ruleRules[] = {
    {"Rule name missing", Normal},
    {"Rule code missing", Normal},
    {"Rule comment missing", Mild},
    {"Rule description missing", Mild},
    {"Rule name duplicate", Normal},
    {"Rule code duplicate", Normal},
    {"Rule not used", Normal},
};
const Entry domainRules[] = {
    {"Domain name missing", Strict},
    {"Domain code missing", Normal},
    {"Domain comment missing", Mild},
    {"Domain description missing", Mild},
    {"Domain name duplicate", Strict},
    {"Domain code duplicate", Strict},
    {"Domain type missing", Strict},
    {"Domain type unknown", Strict},
    {"Domain not used", Normal},
};
const Entry sequenceRules[] = {
    {"Sequence name missing", Normal},
    {"Sequence code missing", Normal},
    {"Sequence comment missing", Mild},
    {"Sequence description missing", Mild},
    {"Sequence name duplicate", Normal},
    {"Sequence code duplicate", Normal},
    {"Sequence not used", Normal},
};
const Entry procedureRules[] = {
    {"Procedure name missing", Strict},
    {"Procedure code missing", Normal},
    {"Procedure comment missing", Mild},
    {"Procedure description missing", Mild},
    {"Procedure name duplicate", Strict},
    {"Procedure code duplicate", Strict},
    {"Procedure definition missing", Strict},
};
const Entry functionRules[] = {
    {"Function name missing", Strict},
    {"Function code missing", Normal},
    {"Function comment missing", Mild},
    {"Function description missing", Mild},
    {"Function name duplicate", Strict},
    {"Function code duplicate", Strict},
    {"Function definition missing", Strict},
};
const Entry triggerRules[] = {
    {"Trigger name missing", Strict},
    {"Trigger code missing", Normal},
    {"Trigger comment missing", Mild},
    {"Trigger description missing", Mild},
    {"Trigger name duplicate", Strict},
    {"Trigger code duplicate", Strict},
    {"Trigger definition missing", Strict},
};
const Entry tableRules[] = {
    {"Table name missing", Strict},
    {"Table code missing", Normal},
    {"Table comment missing", Mild},
    {"Table description missing", Mild},
    {"Table name duplicate", Strict},
    {"Table code duplicate", Strict},
    {"Table index missing", Normal},
    {"Table column not really a foreign key", Normal},
    {"Table primary key missing", Normal},
};
// These texts are the names the rule properties get, and PMView::doValidate reports and looks up
// its rules under exactly these strings, so both must stay equal.
const Entry viewRules[] = {
    {"View name missing", Normal},
    {"View code missing", Normal},
    {"View comment missing", Mild},
    {"View description missing", Mild},
    {"View name duplicate", Normal},
    {"View code duplicate", Normal},
    {"View definition missing", Normal},
};
// Here a missing name is only Mild and a missing description Normal: the reverse of the weights
// that the other kinds give to their name and description rules.
const Entry inheritRules[] = {
    {"Inherit name missing", Mild},
    {"Inherit description missing", Normal},
    {"Inherit derived table missing", Strict},
    {"Inherit base table missing", Strict},
};
const Entry columnRules[] = {
    {"Column name missing", Strict},
    {"Column code missing", Normal},
    {"Column comment missing", Mild},
    {"Column description missing", Mild},
    {"Column name duplicate", Strict},
    {"Column code duplicate", Strict},
    {"Column is primary key but not mandatory", Strict},
    {"Column data type missing", Strict},
    {"Column too large for data type", Normal},
    {"Column scale too large for data type", Normal},
    {"Column scale too small for data type", Normal},
    {"Column mandatory flag invalid for data type", Normal},
    {"Column data type unknown", Strict},
};
const Entry keyRules[] = {
    {"Key name missing", Strict},
    {"Key code missing", Normal},
    {"Key comment missing", Mild},
    {"Key description missing", Mild},
    {"Key name duplicate", Strict},
    {"Key code duplicate", Strict},
    {"Key column missing", Strict},
};
const Entry indexRules[] = {
    {"Index name missing", Strict},
    {"Index code missing", Normal},
    {"Index comment missing", Mild},
    {"Index description missing", Mild},
    {"Index name duplicate", Strict},
    {"Index code duplicate", Strict},
    {"Index column missing", Strict},
};
const Entry indexColumnRules[] = {
    {"Index Column name missing", Strict},
    {"Index Column not in table", Strict},
};
const Entry refExpressionRules[] = {
    {"Reference Expression child column missing", Strict},
    {"Reference Expression parent column missing", Strict},
};

// A kind's rules as first entry and count, since the tables differ in length.
struct Group {
    const Entry *first;
    int count;
};

// N is deduced from the array, so a rule added to a table needs no count changed anywhere.
template <int N> constexpr Group group(const Entry (&rules)[N]) { return Group{rules, N}; }

// Entry i must be the group of Kind i; the 16 groups follow the enum in order. KindCount sizes the
// array, so a group left out would be value-initialised to a null pointer and count 0, and its
// kind would append nothing.
const Group groups[KindCount] = {
    group(modelRules),     group(referenceRules), group(ruleRules),        group(domainRules),
    group(sequenceRules),  group(procedureRules), group(functionRules),    group(triggerRules),
    group(tableRules),     group(viewRules),      group(inheritRules),     group(columnRules),
    group(keyRules),       group(indexRules),     group(indexColumnRules), group(refExpressionRules),
};

} // namespace

QString levelWord(Profile profile, int preset)
{
    // Rows are profiles in enum order and columns are presets. Normal with preset 2 gives
    // "Warning"; Mild with preset 1 gives the empty word, meaning the rule is off.
    static const char *const words[3][3] = {
        {"Information", "Warning", "Error"}, // strict
        {"", "Information", "Warning"},      // normal
        {"", "", "Information"},             // mild
    };
    if (preset < 0 || preset > 2)
        return QString();
    return QLatin1String(words[profile][preset]);
}

const Entry *entries(Kind kind, int *count)
{
    // A kind outside the enumeration answers nullptr with count 0, so loops over the result run
    // zero times.
    if (kind < 0 || kind >= KindCount) {
        *count = 0;
        return nullptr;
    }
    *count = groups[kind].count;
    return groups[kind].first;
}

void appendValidationRules(Kind kind, int preset, std::list<PLWProperty *> *list)
{
    // Returns before anything is allocated when there is no list or the preset has no column in
    // the level table.
    if (!list || preset < 0 || preset > 2)
        return;
    int count = 0;
    const Entry *rules = entries(kind, &count);
    for (int i = 0; i < count; ++i) {
        // Each property is created here and handed to the list; nothing in this function deletes
        // it.
        auto *property = new PLWProperty(PLWProperty::PropertyList, QLatin1String(rules[i].text));
        // An off rule still gets a property, with an empty level word; PMView::doValidate treats a
        // rule as on only when the model's value for it is not empty.
        MVCModel::doInitValidationProperty(property, levelWord(rules[i].profile, preset));
        list->push_back(property);
    }
}

} // namespace PMValidationRules
