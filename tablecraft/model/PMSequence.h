#pragma once
// PMSequence: a number generator of the database, an object of the model
// that is not drawn. Its options and its CREATE and DROP texts belong to
// the plug-ins, which add their attributes after this class's part of the
// element. Its word is the model's alias for sequences ("Generator" where
// the dialect says so), else "Sequence"; its rules are the catalogue's
// "Sequence ..." ones under any alias.

#include "PMSqlWriter.h"
#include "PMStoredObject.h"

class Q_DECL_EXPORT PMSequence : public PMStoredObject
{
    Q_OBJECT

public:
    PMSequence(PMModel *model, const char *name);
    ~PMSequence() override;

    using PMStoredObject::doLoad;

    QString getKindWord() const override;
    QString getRuleWord() const override { return QStringLiteral("Sequence"); }
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // Names the sequence with the name as given (not taken apart); always
    // true.
    bool doLoad(QTConnection *connection, const QString &name) override;

    // The texts of the model's writer from getSqlSequence
    // (sql/PMObjectSql.cpp), the hand-written ones first.
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    // The sequence as the writer takes it; a plug-in's class adds its
    // options.
    virtual PMSqlWriter::Sequence getSqlSequence();

protected:
    QString iconKey() const override { return QStringLiteral("sequenceIcon"); }
    const char *lastRule() const override { return " not used"; }
    bool lastRuleBroken() const override { return getUsedByList().empty(); }
};
