#pragma once
// The ODBC model's property dialog: the physical model dialog's pages, with
// a Grammar tab whose "Level" box sets the model's grammar level as soon as
// an item is chosen (not when the dialog is accepted).

#include "PLWPropWidget.h"

class DPropWidgetBackground;
class PLWTextEdit;
class PMModel;
class PMPropDomains;
class PMPropModelDisplay;
class PMPropModelGeneral;
class PMPropModelGrammar;
class PMPropModelPreferences;
class PMPropProcedures;
class PMPropRules;
class PMPropSequences;
class PMPropValidation;
class QComboBox;
class QTabWidget;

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

class ODBCPropModel : public PLWPropWidget
{
    Q_OBJECT

public:
    ODBCPropModel(PMModel *model, QWidget *parent);
    ~ODBCPropModel() override;

    QTabWidget *getTabs() const { return tabs; }
    ODBCPropModelGrammar *getGrammarPage() const { return grammar; }

public slots:
    void slotApply() override;

private:
    PMModel *model = nullptr;
    QTabWidget *tabs = nullptr;
    PMPropModelGeneral *general = nullptr;
    ODBCPropModelGrammar *grammar = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropValidation *validation = nullptr;
    PMPropRules *rules = nullptr;
    // Only for a model with the kind when the dialog is built.
    PMPropSequences *sequences = nullptr;
    PMPropProcedures *procedures = nullptr;
    PMPropDomains *domains = nullptr;
    PMPropModelDisplay *display = nullptr;
    DPropWidgetBackground *background = nullptr;
    PMPropModelPreferences *preferences = nullptr;
};
