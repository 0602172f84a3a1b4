#pragma once
// PMSequence: a number generator of the database, an object of the model
// that is not drawn. It holds the options dialects share (increment,
// bounds, start, cache as texts, empty when not given; cycle and order) and
// writes the generic CREATE SEQUENCE over them with the model's writer,
// whose words a dialect sets. A dialect's class answers the option rows it
// offers (getOptionRows): those rows are its attributes in the element,
// after this class's part, and the rows of its Options page. Its word is
// the model's alias for sequences ("Generator" where the dialect says so),
// else "Sequence"; its rules are the catalogue's "Sequence ..." ones under
// any alias.

#include "PMOptionRow.h"
#include "PMStoredObject.h"

class Q_DECL_EXPORT PMSequence : public PMStoredObject
{
    Q_OBJECT

public:
    PMSequence(PMModel *model, const char *name);
    ~PMSequence() override;

    using PMStoredObject::doLoad;
    using PMStoredObject::doSave;

    // Plain accessors; the texts are kept as given (no number check).
    Q_INVOKABLE virtual void setIncrementBy(const QString &text);
    Q_INVOKABLE virtual void setMinValue(const QString &text);
    Q_INVOKABLE virtual void setMaxValue(const QString &text);
    Q_INVOKABLE virtual void setStartValue(const QString &text);
    Q_INVOKABLE virtual void setCacheAmount(const QString &text);
    Q_INVOKABLE virtual void setCycle(bool on);
    Q_INVOKABLE virtual void setOrder(bool on);
    Q_INVOKABLE virtual QString getIncrementBy() const;
    Q_INVOKABLE virtual QString getMinValue() const;
    Q_INVOKABLE virtual QString getMaxValue() const;
    Q_INVOKABLE virtual QString getStartValue() const;
    Q_INVOKABLE virtual QString getCacheAmount() const;
    Q_INVOKABLE virtual bool getCycle() const;
    Q_INVOKABLE virtual bool getOrder() const;

    // The options this sequence offers; none here. sequenceRows gives the
    // shared rows: "Inc", "Min", "Max", "Start", "Cache" and "Cycle", then
    // "Order" when asked, with their page labels and tips.
    virtual const PMOptionRows &getOptionRows() const;
    static PMOptionRows sequenceRows(bool withOrder);

    QString getKindWord() const override;
    QString getRuleWord() const override { return QStringLiteral("Sequence"); }
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // Names the sequence with the name as given (not taken apart); always
    // true.
    bool doLoad(QTConnection *connection, const QString &name) override;

    // The manual texts when switched on, else the model writer's.
    QString getSQLCreate(bool forScript) override;
    QString getSQLDrop(bool forScript) override;
    // The base's element with the option rows' attributes added.
    QDomElement doSave(QDomDocument *doc, QDomElement *parent) override;
    // The base's part, then each option whose attribute is present.
    bool doLoad(QDomElement *element) override;

protected:
    QString iconKey() const override { return QStringLiteral("sequenceIcon"); }
    const char *lastRule() const override { return " not used"; }
    bool lastRuleBroken() const override { return getUsedByList().empty(); }

private:
    QString increment;
    QString minValue;
    QString maxValue;
    QString startValue;
    QString cacheAmount;
    bool cycle = false;
    bool order = false;
};
