#pragma once
// The ODBC model's property dialog: the physical model dialog's pages, with
// a Grammar tab whose "Level" box sets the model's grammar level as soon as
// an item is chosen (not when the dialog is accepted).

#include "PLWPropWidget.h"
#include "PMPropModel.h"

class PMModel;
class PMPropModelGrammar;
class QComboBox;

class ODBCPropModelGrammar : public PLWPropWidget
{
    Q_OBJECT

public:
    ODBCPropModelGrammar(PMModel *model, QWidget *parent);
    ~ODBCPropModelGrammar() override;

    QComboBox *getLevelBox() const { return level; }
    PMPropModelGrammar *getGrammar() const { return grammar; }

public slots:
    // The level was set when its item was chosen: applying shows the level
    // the model kept.
    void slotApply() override;
    // "Minimum", "Core", "Extended" or "Driver Defined": the model's level
    // is set, then the box shows the level the model has.
    virtual void slotLevelChanged(const QString &item);

private:
    void showLevel();

    PMModel *model = nullptr;
    QComboBox *level = nullptr;
    PMPropModelGrammar *grammar = nullptr;
};

class ODBCPropModel : public PMPropModel
{
    Q_OBJECT

public:
    ODBCPropModel(PMModel *model, QWidget *parent);
    ~ODBCPropModel() override;

    ODBCPropModelGrammar *getGrammarPage() const { return findChild<ODBCPropModelGrammar *>(); }
};
