#pragma once
// The checks every object kind runs against the model's validation rules,
// and the look-ups of one validation run: rule levels by text and, per
// scope and class, the names and codes of the objects, so that a duplicate
// check costs a hash look-up instead of a walk of the model.

#include "PLWObjectPathItem.h"

#include <QHash>
#include <QString>

class MVCModel;
class PMModel;

namespace pmchecks {

// Lives for one validation run of a model (PMModel::doValidate makes it);
// while it lives, the model's levels and duplicate answers come from it.
class Q_DECL_EXPORT Run
{
public:
    explicit Run(PMModel *model);
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    // The run in force for model, or null.
    static Run *of(const PMModel *model);

    // The rule's level word; empty for an off or unknown rule.
    QString level(const QString &rule) const;
    // As MVCModel::getDuplicate asked of scope: another object of object's
    // class below scope with the same name (nameFlag) or code (codeFlag),
    // compared without case. A null flag is not looked for; each flag set
    // tells whether some other object shares that text.
    MVCModel *duplicate(MVCModel *scope, MVCModel *object, bool *nameFlag, bool *codeFlag);

private:
    struct Seen {
        MVCModel *first = nullptr;
        MVCModel *second = nullptr;
        int count = 0;
    };
    struct Texts {
        QHash<QString, Seen> names;
        QHash<QString, Seen> codes;
    };
    Texts &textsOf(MVCModel *scope, const QString &className);

    PMModel *model;
    Run *previous;
    QHash<QString, QString> levels;
    // The model's own scope is kept for the whole run; of the others (a
    // table's columns) only the last one asked.
    QHash<QString, Texts> modelTexts;
    MVCModel *localScope = nullptr;
    QHash<QString, Texts> localTexts;
};

// The checks of one object: levels from its model (through the run when
// one is in force), findings sent by the object with the path it received.
class Q_DECL_EXPORT Checks
{
public:
    Checks(MVCModel *object, PMModel *model, const PLWObjectPathList &path);

    QString level(const char *rule) const;
    // Sends the rule's finding when its level is on and broken() is true;
    // broken is not evaluated for an off rule. withName: the message is the
    // rule text, " (", the object's name and ")"; else the bare text.
    template <class F> void check(const char *rule, F broken, bool withName = true)
    {
        const QString word = level(rule);
        if (!word.isEmpty() && broken())
            send(word, rule, withName);
    }
    // The two duplicate rules, asked of scope once: a named object with the
    // name rule on looks for its name, one with a code and the code rule on
    // for its code; both messages carry the name.
    void duplicates(MVCModel *scope, const char *nameRule, const char *codeRule);
    // Sends a finding at a level already looked up.
    void send(const QString &level, const char *rule, bool withName);

private:
    MVCModel *object;
    PMModel *model;
    const PLWObjectPathList &path;
};

// The duplicate answer of scope for object: the run's, else scope's own
// getDuplicate.
Q_DECL_EXPORT MVCModel *duplicate(PMModel *model, MVCModel *scope, MVCModel *object, bool *nameFlag,
                                  bool *codeFlag);

} // namespace pmchecks
