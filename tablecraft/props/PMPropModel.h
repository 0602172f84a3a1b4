#pragma once
// The model dialog: General, Grammar (shown only), Notes, Validation,
// Domains, Display, Background and Preferences, then Sequences (the model's
// word for them) and Procedures where the model has them; and the
// "Advanced" page of
// the create-script dialog.

#include "PLWPropWidget.h"

#include <QTabWidget>

#include <functional>

class DPropWidgetBackground;
class PLWProperties;
class PLWTextEdit;
class PMModel;
class PMPropDomains;
class PMPropRules;
class PMPropProcedures;
class PMPropSequences;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

namespace pmprop {
class GridWidths;
}

class Q_DECL_EXPORT PMPropModelGeneral : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropModelGeneral(PMModel *model, QWidget *parent);
    ~PMPropModelGeneral() override;
    QLineEdit *getNameEdit() const { return name; }
    QLineEdit *getAuthorEdit() const { return author; }
    QLineEdit *getVersionEdit() const { return version; }
    QLineEdit *getDatabaseEdit() const { return database; }
    QTextEdit *getCommentEdit() const { return comment; }
    QDateTimeEdit *getCreatedEdit() const { return created; }
public slots:
    void slotApply() override;
private:
    PMModel *model = nullptr;
    QGridLayout *grid = nullptr;
    QLabel *oid = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *author = nullptr;
    QLineEdit *version = nullptr;
    QLineEdit *database = nullptr;
    QTextEdit *comment = nullptr;
    QDateTimeEdit *created = nullptr;
    QDateTimeEdit *modified = nullptr;
    QLabel *fileName = nullptr;
    QLabel *dbms = nullptr;
};

class Q_DECL_EXPORT PMPropModelFeatures : public QWidget
{
    Q_OBJECT
public:
    PMPropModelFeatures(PMModel *model, QWidget *parent);
    ~PMPropModelFeatures() override;
    virtual void doRefresh();
    QList<QCheckBox *> getBoxes() const { return boxes; }
private:
    PMModel *model = nullptr;
    QList<QCheckBox *> boxes;
};

class Q_DECL_EXPORT PMPropModelDataTypes : public QWidget
{
    Q_OBJECT
public:
    PMPropModelDataTypes(PMModel *model, QWidget *parent);
    ~PMPropModelDataTypes() override;
    virtual void doRefresh();
    QTableWidget *getTable() const { return table; }
private:
    PMModel *model = nullptr;
    QTableWidget *table = nullptr;
};

class Q_DECL_EXPORT PMPropModelGrammar : public QTabWidget
{
    Q_OBJECT
public:
    PMPropModelGrammar(PMModel *model, QWidget *parent);
    ~PMPropModelGrammar() override;
    virtual PMPropModelFeatures *getFeatures();
    virtual PMPropModelDataTypes *getDataTypes();
    virtual void doRefresh();
private:
    PMPropModelFeatures *features = nullptr;
    PMPropModelDataTypes *dataTypes = nullptr;
};

class Q_DECL_EXPORT PMPropValidation : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropValidation(PMModel *model, QWidget *parent);
    ~PMPropValidation() override;
    QComboBox *getLevelBox() const { return level; }
    PLWProperties *getGrid() const { return grid; }
public slots:
    // No slotApply of its own: the grid edits the model's rule list in
    // place and a level is set when chosen.
    void slotLevelChanged(const QString &level);
private:
    PMModel *model = nullptr;
    QVBoxLayout *layout = nullptr;
    QGridLayout *top = nullptr;
    QComboBox *level = nullptr;
    PLWProperties *grid = nullptr;
};

class Q_DECL_EXPORT PMPropModelDisplay : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropModelDisplay(PMModel *model, QWidget *parent);
    ~PMPropModelDisplay() override;
    QList<QCheckBox *> getBoxes() const { return boxes; }
public slots:
    void slotApply() override;
private:
    PMModel *model = nullptr;
    QList<QCheckBox *> boxes;
};

// One Preferences tab: a box per create-option bit.
class Q_DECL_EXPORT PMPropModelPrefPage : public PLWPropWidget
{
    Q_OBJECT
public:
    struct Row {
        const char *label;
        unsigned bit;
    };
    PMPropModelPrefPage(PMModel *model, QWidget *parent, std::initializer_list<Row> rows);
    ~PMPropModelPrefPage() override;
    QList<QCheckBox *> getBoxes() const { return boxes; }
public slots:
    void slotApply() override;
private:
    PMModel *model = nullptr;
    QList<QCheckBox *> boxes;
    QList<unsigned> bits;
};

class Q_DECL_EXPORT PMPropModelPrefTable : public PMPropModelPrefPage
{
    Q_OBJECT
public:
    PMPropModelPrefTable(PMModel *model, QWidget *parent);
};

class Q_DECL_EXPORT PMPropModelPrefView : public PMPropModelPrefPage
{
    Q_OBJECT
public:
    PMPropModelPrefView(PMModel *model, QWidget *parent);
};

class Q_DECL_EXPORT PMPropModelPrefKey : public PMPropModelPrefPage
{
    Q_OBJECT
public:
    PMPropModelPrefKey(PMModel *model, QWidget *parent);
};

class Q_DECL_EXPORT PMPropModelPreferences : public QTabWidget
{
    Q_OBJECT
public:
    PMPropModelPreferences(PMModel *model, QWidget *parent);
    ~PMPropModelPreferences() override;
    PMPropModelPrefTable *getTablePage() const { return table; }
    PMPropModelPrefView *getViewPage() const { return view; }
    PMPropModelPrefKey *getKeyPage() const { return key; }
public slots:
    virtual void slotApply();
private:
    PMPropModelPrefTable *table = nullptr;
    PMPropModelPrefView *view = nullptr;
    PMPropModelPrefKey *key = nullptr;
};

class Q_DECL_EXPORT PMPropModel : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropModel(PMModel *model, QWidget *parent);
    ~PMPropModel() override;
    QTabWidget *getTabs() const { return tabs; }
public slots:
    void slotApply() override;
protected:
    // A dialect's page in place of one of the library's, made on the tabs.
    using GrammarPage = std::function<QWidget *(PMModel *model, QTabWidget *tabs)>;
    using DomainsPage = std::function<PLWPropWidget *(PMModel *model, QTabWidget *tabs)>;
    // The dialog of a dialect: its Grammar page (not applied; null: the
    // library's) and the page in place of Domains under domainsLabel (null:
    // the library's), applied on OK as Domains is.
    PMPropModel(PMModel *model, QWidget *parent, const GrammarPage &grammarPage, const DomainsPage &domainsPage,
                const char *domainsLabel);
    // On OK the Preferences page is applied after the grids and Background
    // (the DB2 and ODBC dialogs' order) instead of after Rules.
    bool preferencesAfterGrids = false;
private:
    PMModel *model = nullptr;
    PMPropModelGeneral *general = nullptr;
    QWidget *grammar = nullptr;
    PLWTextEdit *notes = nullptr;
    PMPropValidation *validation = nullptr;
    PMPropRules *rules = nullptr;
    PLWPropWidget *domains = nullptr;
    // Only for a model that has the kind.
    PMPropSequences *sequences = nullptr;
    PMPropProcedures *procedures = nullptr;
    PMPropModelDisplay *display = nullptr;
    DPropWidgetBackground *background = nullptr;
    PMPropModelPreferences *preferences = nullptr;
    QTabWidget *tabs = nullptr;
};

// The "Advanced" page of the create-script dialog: whether descriptions go
// into the database as comments (only where the model has comments),
// whether the script carries comments, and whether foreign keys come after
// the tables (create option 8), then the choices of the model's dialect.
// commit() writes the rows to the model; the create-script dialog calls it
// when the user confirms, so a cancelled dialog changes nothing. The destructor stores the grid's widths only.
class Q_DECL_EXPORT PMPropCreateDatabase : public QWidget
{
    Q_OBJECT
public:
    PMPropCreateDatabase(QWidget *parent, PMModel *model);
    ~PMPropCreateDatabase() override;
    void commit();
    QTableWidget *getGrid() const { return grid; }
    // Null without comment support.
    QCheckBox *getStoreDescriptions() const { return storeDescriptions; }
    QCheckBox *getScriptComments() const { return scriptComments; }
    QCheckBox *getForeignKeysOutside() const { return foreignKeysOutside; }
    // The box of a choice the model offers (PMModel::getCreateChoices), by
    // its bit; null when the model offers none of that bit.
    QCheckBox *getChoice(unsigned bit) const;
private:
    PMModel *model = nullptr;
    QTableWidget *grid = nullptr;
    QCheckBox *storeDescriptions = nullptr;
    QCheckBox *scriptComments = nullptr;
    QCheckBox *foreignKeysOutside = nullptr;
    QList<QPair<unsigned, QCheckBox *>> choices;
    pmprop::GridWidths *widths = nullptr;
};
