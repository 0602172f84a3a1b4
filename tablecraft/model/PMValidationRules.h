#pragma once
// The validation rule catalogue of the physical model: every object kind's
// rules in their fixed order, each with its profile over the presets Low,
// Medium and High. The kinds' static getValidations operations append their
// group through appendValidationRules.

#include "MVCModel.h"

#include <list>

class PLWProperty;

namespace PMValidationRules {

// strict: Information, Warning, Error; normal: off, Information, Warning;
// mild: off, off, Information.
enum Profile { Strict, Normal, Mild };

// The groups in the order a model's whole list is built.
enum Kind {
    Model,
    Reference,
    Rule,
    Domain,
    Sequence,
    Procedure,
    Function,
    Trigger,
    Table,
    View,
    Inherit,
    Column,
    Key,
    Index,
    IndexColumn,
    RefExpression,
    KindCount
};

struct Entry {
    const char *text;
    Profile profile;
};

// The level word a profile gives under a preset; empty when the rule is off
// (and for a preset other than 0, 1 or 2).
Q_DECL_EXPORT QString levelWord(Profile profile, int preset);
// The rules of one kind, in their order.
Q_DECL_EXPORT const Entry *entries(Kind kind, int *count);
// Appends one new rule property per rule of kind with the preset's level;
// a preset other than 0, 1 or 2 appends nothing.
Q_DECL_EXPORT void appendValidationRules(Kind kind, int preset, std::list<PLWProperty *> *list);

} // namespace PMValidationRules
