#pragma once
// The dialogs of procedures, functions, triggers and sequences: General,
// Definition (stored code only), Preview, Options, Notes, Rules and Used By, one
// frame for the four kinds; and the model's Procedures and Sequences grids.

#include "MVCPropTable.h"
#include "PLWPropWidget.h"
#include "PMOptionRow.h"
#include "PMPropOptionGrid.h"

#include <memory>

class MVCModel;
class MVCPropModelViewList;
class MVCPropName;
class PLWTextEdit;
class PMFunction;
class PMModel;
class PMProcedure;
class PMPropObjectPreview;
class PMPropRulesUsed;
class PMSequence;
class PMStoredCode;
class PMStoredObject;
class PMTrigger;
class QCheckBox;
class QTabWidget;
class QTableWidget;

namespace qzwidgets {
class TextEditor;
}

namespace pmprop {
class GridWidths;
class OptionEditors;
}

// The Options page: "Create SQL - Include Create" and "Create SQL - Include
// Drop". Each kind's page is a class of its own, so each keeps its column
// widths under its own name.
// A page may show option rows of the object above the two (or alone,
// without them) and keep its widths under another class's name.
class Q_DECL_EXPORT PMPropStoredOptions : public PMPropOptionGrid
{
    Q_OBJECT
public:
    PMPropStoredOptions(MVCModel *object, QWidget *parent, const PMOptionRows &rows = {}, bool createRows = true,
                        const QString &widthsName = QString());
    ~PMPropStoredOptions() override;
    QCheckBox *getIncludeCreate() const { return includeCreate; }
    QCheckBox *getIncludeDrop() const { return includeDrop; }
    // The editor of an option row, by its attribute; null for none.
    QWidget *editor(const char *attribute) const;
public slots:
    void slotApply() override;
private:
    MVCModel *object = nullptr;
    pmprop::OptionEditors *options = nullptr;
    QCheckBox *includeCreate = nullptr;
    QCheckBox *includeDrop = nullptr;
};

class Q_DECL_EXPORT PMPropProcedureOptions : public PMPropStoredOptions
{
    Q_OBJECT
public:
    PMPropProcedureOptions(PMProcedure *procedure, QWidget *parent);
};

class Q_DECL_EXPORT PMPropFunctionOptions : public PMPropStoredOptions
{
    Q_OBJECT
public:
    PMPropFunctionOptions(PMFunction *function, QWidget *parent);
};

class Q_DECL_EXPORT PMPropTriggerOptions : public PMPropStoredOptions
{
    Q_OBJECT
public:
    PMPropTriggerOptions(PMTrigger *trigger, QWidget *parent);
};

// The sequence's option rows (PMSequence::getOptionRows), then the two
// Create SQL rows unless left out.
class Q_DECL_EXPORT PMPropSequenceOptions : public PMPropStoredOptions
{
    Q_OBJECT
public:
    PMPropSequenceOptions(PMSequence *sequence, QWidget *parent, bool createRows = true,
                          const QString &widthsName = QString());
};

// The Definition page: the SQL text in the SQL file editor's font, with
// the object's dialect highlighting. Applied trimmed.
class Q_DECL_EXPORT PMPropStoredDef : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropStoredDef(PMStoredCode *code, QWidget *parent);
    ~PMPropStoredDef() override;
    qzwidgets::TextEditor *getEditor() const { return editor; }
public slots:
    void slotApply() override;
private:
    PMStoredCode *code = nullptr;
    qzwidgets::TextEditor *editor = nullptr;
};

class Q_DECL_EXPORT PMPropProcedureDef : public PMPropStoredDef
{
    Q_OBJECT
public:
    PMPropProcedureDef(PMProcedure *procedure, QWidget *parent);
};

class Q_DECL_EXPORT PMPropFunctionDef : public PMPropStoredDef
{
    Q_OBJECT
public:
    PMPropFunctionDef(PMFunction *function, QWidget *parent);
};

class Q_DECL_EXPORT PMPropTriggerDef : public PMPropStoredDef
{
    Q_OBJECT
public:
    PMPropTriggerDef(PMTrigger *trigger, QWidget *parent);
};

// The frame of the four dialogs; each kind's constructor builds it with its
// own Definition (none for a sequence) and Options pages. The short frame,
// a dialect's smaller dialog: General, Options and Used By, applied
// General first; the previewed frame has the Preview page (with Drop)
// after General, applied General, Preview, Options.
class Q_DECL_EXPORT PMPropStored : public PLWPropWidget
{
    Q_OBJECT
public:
    ~PMPropStored() override;
    QTabWidget *getTabs() const { return tabs; }
    MVCPropName *getGeneral() const { return general; }
    PMPropStoredDef *getDefinition() const { return definition; }
    PMPropObjectPreview *getPreview() const { return preview; }
    PMPropStoredOptions *getOptions() const { return options; }
    PLWTextEdit *getNotes() const { return notes; }
    PMPropRulesUsed *getRules() const { return rules; }
public slots:
    // Definition, Preview, Options, Notes, Rules, then General (it may rename).
    void slotApply() override;
protected:
    enum Frame { Full, Short, Previewed };
    PMPropStored(PMStoredObject *object, QWidget *parent);
    void build(PMPropStoredDef *definitionPage, PMPropStoredOptions *optionsPage, Frame frame = Full);
private:
    PMStoredObject *object = nullptr;
    Frame frame = Full;
    QTabWidget *tabs = nullptr;
    MVCPropName *general = nullptr;
    PMPropStoredDef *definition = nullptr;
    PMPropObjectPreview *preview = nullptr;
    PMPropStoredOptions *options = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropRulesUsed *rules = nullptr; // between Notes and Used By
    MVCPropModelViewList *usedBy = nullptr;
};

class Q_DECL_EXPORT PMPropProcedure : public PMPropStored
{
    Q_OBJECT
public:
    PMPropProcedure(PMProcedure *procedure, QWidget *parent);
};

class Q_DECL_EXPORT PMPropFunction : public PMPropStored
{
    Q_OBJECT
public:
    PMPropFunction(PMFunction *function, QWidget *parent);
};

class Q_DECL_EXPORT PMPropTrigger : public PMPropStored
{
    Q_OBJECT
public:
    PMPropTrigger(PMTrigger *trigger, QWidget *parent);
};

// Its caption uses the model's word for sequences; its Options page shows
// the sequence's option rows. A dialect's dialog derives from it with the
// short frame and names its Options page's widths.
class Q_DECL_EXPORT PMPropSequence : public PMPropStored
{
    Q_OBJECT
public:
    PMPropSequence(PMSequence *sequence, QWidget *parent);
protected:
    PMPropSequence(PMSequence *sequence, QWidget *parent, Frame frame, const QString &widthsName);
};

// The model's procedures or sequences by name, renamed in place; New asks
// the model's factory, opens the new object's dialog and adds its row
// (also when that dialog is cancelled: the object stays in the model).
class Q_DECL_EXPORT PMPropStoredGrid : public MVCPropTable
{
    Q_OBJECT
public:
    ~PMPropStoredGrid() override;
    void doRowGet(int row, MVCModel *object) override;
    void doRowSet(int row, MVCModel *object) override;
public slots:
    void slotNew() override;
protected:
    PMPropStoredGrid(PMModel *model, const char *className, MVCModel *(*make)(PMModel *), QWidget *parent);
private:
    PMModel *model = nullptr;
    MVCModel *(*make)(PMModel *) = nullptr;
};

class Q_DECL_EXPORT PMPropProcedures : public PMPropStoredGrid
{
    Q_OBJECT
public:
    PMPropProcedures(PMModel *model, QWidget *parent);
};

class Q_DECL_EXPORT PMPropSequences : public PMPropStoredGrid
{
    Q_OBJECT
public:
    PMPropSequences(PMModel *model, QWidget *parent);
};
