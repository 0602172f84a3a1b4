/*
 * Builds the pages of the physical model's property dialog and the "Advanced" page of the
 * create-script dialog. Each page reads the model when it is built and writes back in its
 * slotApply. PMPropModel lays out the tabs, adds Sequences and Procedures only when the model
 * supports them, and on OK applies the pages in a fixed order. It then marks the model modified
 * and updates it. Grammar is display only, and Validation rebuilds its grid whenever a level is
 * picked. The Preferences pages and PMPropCreateDatabase share the model's create-option word:
 * Preferences owns bits 1, 2, 4, 16 and 32, and the create-script page owns bit 8 plus the
 * dialect's choice bits.
 */
#include "PMPropModel.h"
#include "PMPropRule.h"

#include "DPropWidgetBackground.h"
#include "PLWProperties.h"
#include "PLWRichTextTableItem.h"
#include "PLWTextEdit.h"
#include "PMDataType.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropDomain.h"
#include "PMPropStoredCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// --- General ---

PMPropModelGeneral::PMPropModelGeneral(PMModel *edited, QWidget *parent) : PLWPropWidget(parent), model(edited)
{
    grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->setRowStretch(1, 10);
    // Puts the label in column 0 and the value in column 1. Row 2 is the multi-line Comment
    // editor, so its label is top-aligned. The value widget takes the label text as its object
    // name. A tip is set only when one is given. The label is returned so a caller can put the tip
    // on the label instead, as the DBMS row does.
    const auto row = [this](int at, const QString &label, QWidget *value, const QString &tip = QString()) {
        auto *l = new QLabel(label, this);
        grid->addWidget(l, at, 0, at == 2 ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(value, at, 1);
        value->setObjectName(label);
        if (!tip.isEmpty())
            value->setToolTip(tip);
        return l;
    };
    // OID, File Name and DBMS are labels. They are shown only, and slotApply writes none of them
    // back.
    oid = new QLabel(QString::number(model->getOID()), this);
    name = new QLineEdit(model->getName(), this);
    comment = new QTextEdit(this);
    comment->setAcceptRichText(false);
    comment->setPlainText(model->getComment());
    author = new QLineEdit(model->getAuthor(), this);
    version = new QLineEdit(model->getModelVersion(), this);
    created = new QDateTimeEdit(model->getCreationDate(), this);
    modified = new QDateTimeEdit(model->getModificationDate(), this);
    fileName = new QLabel(model->getFileName(), this);
    dbms = new QLabel(model->getDatabaseType(), this);
    dbms->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    database = new QLineEdit(model->getDatabaseName(), this);
    row(0, QStringLiteral("OID"), oid);
    row(1, QStringLiteral("Name"), name, QStringLiteral("a short, simple, and meaningful name to give this model"));
    row(2, QStringLiteral("Comment"), comment);
    row(3, QStringLiteral("Author"), author, QStringLiteral("the author of this model"));
    row(4, QStringLiteral("Version"), version, QStringLiteral("model revision identifier"));
    row(5, QStringLiteral("Created"), created, QStringLiteral("the date/time this model created"));
    row(6, QStringLiteral("Modification"), modified, QStringLiteral("the date/time this model last modified"));
    row(7, QStringLiteral("File Name"), fileName, QStringLiteral("model file name"));
    row(8, QStringLiteral("DBMS"), dbms)->setToolTip(QStringLiteral("model options and validation are chosen using this database type"));
    row(9, QStringLiteral("Database"), database, QStringLiteral("a database name"));
    name->setFocus();
}

PMPropModelGeneral::~PMPropModelGeneral() = default;

// Writes back the comment, author, version, database and name, each trimmed, with the name written
// last. The created and modified date edits, the OID and the file name are never written.
void PMPropModelGeneral::slotApply()
{
    model->setComment(comment->toPlainText().trimmed());
    model->setAuthor(author->text().trimmed());
    model->setModelVersion(version->text().trimmed());
    model->setDatabaseName(database->text().trimmed());
    model->setName(name->text().trimmed());
}

// --- Grammar ---

PMPropModelFeatures::PMPropModelFeatures(PMModel *shown, QWidget *parent) : QWidget(parent), model(shown)
{
    QVBoxLayout *inner = pmprop::groupPage(this, QString());
    QWidget *group = inner->parentWidget();
    // Only a null alias falls back to "Sequences". An empty alias that is not null gives an empty
    // box label, whereas the dialog's tab label falls back on empty too.
    const QString sequences = model->getAliasSequence().isNull() ? QStringLiteral("Sequences") : model->getAliasSequence();
    // The order of these nine labels must match the states array in doRefresh, because box i shows
    // state i.
    for (const QString &label : {sequences, QStringLiteral("Procedures"), QStringLiteral("Functions"), QStringLiteral("Triggers"),
                                 QStringLiteral("Domains"), QStringLiteral("Inheritance"), QStringLiteral("Views"),
                                 QStringLiteral("References"), QStringLiteral("Comments")}) {
        auto *box = new QCheckBox(label, group);
        inner->addWidget(box);
        boxes.append(box);
    }
    doRefresh();
}

PMPropModelFeatures::~PMPropModelFeatures() = default;

void PMPropModelFeatures::doRefresh()
{
    // Same order as the constructor's labels: Sequences (or its alias), Procedures, Functions,
    // Triggers, Domains, Inheritance, Views, References, Comments.
    const bool states[] = {model->getSupportsSequences(), model->getSupportsProcedures(), model->getSupportsFunctions(),
                           model->getSupportsTriggers(),  model->getSupportsDomains(),    model->getSupportsInheritance(),
                           model->getSupportsViews(),     model->getSupportsReferences(), model->getSupportsComments()};
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setChecked(states[i]);
}

PMPropModelDataTypes::PMPropModelDataTypes(PMModel *shown, QWidget *parent) : QWidget(parent), model(shown)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    table = new QTableWidget(0, 3, this);
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Syntax"), QStringLiteral("Description")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    layout->addWidget(table);
    doRefresh();
}

PMPropModelDataTypes::~PMPropModelDataTypes() = default;

void PMPropModelDataTypes::doRefresh()
{
    // The list is copied once. clearContents drops the old items before the row count is set to
    // the number of types.
    const std::list<PMDataType *> types = model->getDataTypes();
    table->clearContents();
    table->setRowCount(int(types.size()));
    int row = 0;
    for (PMDataType *type : types) {
        // value(0) gives the type's first listed name, or an empty cell if the type lists none.
        table->setItem(row, 0, new QTableWidgetItem(type->listTypes.value(0)));
        table->setItem(row, 1, new QTableWidgetItem(type->syntax));
        // The description is rich text, so each row is resized to fit it before the columns are
        // sized.
        new PLWRichTextTableItem(table, row, 2, type->description);
        table->resizeRowToContents(row);
        ++row;
    }
    table->resizeColumnsToContents();
}

PMPropModelGrammar::PMPropModelGrammar(PMModel *model, QWidget *parent) : QTabWidget(parent)
{
    features = new PMPropModelFeatures(model, this);
    dataTypes = new PMPropModelDataTypes(model, this);
    addTab(features, QStringLiteral("Features"));
    addTab(dataTypes, QStringLiteral("Data Types"));
    // The boxes are disabled because they only show what the model supports, and nothing writes
    // them back.
    features->setEnabled(false);
}

PMPropModelGrammar::~PMPropModelGrammar() = default;
PMPropModelFeatures *PMPropModelGrammar::getFeatures() { return features; }
PMPropModelDataTypes *PMPropModelGrammar::getDataTypes() { return dataTypes; }

void PMPropModelGrammar::doRefresh()
{
    features->doRefresh();
    dataTypes->doRefresh();
}

// --- Validation ---

PMPropValidation::PMPropValidation(PMModel *edited, QWidget *parent) : PLWPropWidget(parent), model(edited)
{
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    top = new QGridLayout;
    top->setColumnStretch(2, 10);
    layout->addLayout(top);
    level = new QComboBox(this);
    level->setObjectName(QStringLiteral("Level"));
    // The leading empty entry means no level is preselected. textActivated fires only on a user's
    // choice, not when the text is set in code.
    level->addItems({QString(), QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")});
    level->setToolTip(QStringLiteral("select a validation level and then customize as required"));
    top->addWidget(new QLabel(QStringLiteral("Level"), this), 0, 0);
    top->addWidget(level, 0, 1);
    connect(level, &QComboBox::textActivated, this, &PMPropValidation::slotLevelChanged);
    grid = new PLWProperties(&model->getValidationList(), this);
    layout->addWidget(grid);
}

PMPropValidation::~PMPropValidation() = default;

void PMPropValidation::slotLevelChanged(const QString &text)
{
    // Maps "Low", "Medium" and "High" to 0, 1 and 2. The empty entry stays at -1 and returns, so
    // the current grid is kept.
    int preset = -1;
    if (text == QLatin1String("Low"))
        preset = 0;
    else if (text == QLatin1String("Medium"))
        preset = 1;
    else if (text == QLatin1String("High"))
        preset = 2;
    if (preset < 0)
        return;
    // The grid shows the model's properties: it goes before they are freed.
    delete grid;
    grid = nullptr;
    // For example, "Medium" gives preset 1. getValidations then rebuilds the model's validation
    // list for level 1, and a new grid over that list is appended to the layout.
    model->getValidations(MVCModel::enumValidationLevels(preset));
    grid = new PLWProperties(&model->getValidationList(), this);
    layout->addWidget(grid);
    grid->show();
}

// --- Display ---

PMPropModelDisplay::PMPropModelDisplay(PMModel *edited, QWidget *parent) : PLWPropWidget(parent), model(edited)
{
    QVBoxLayout *inner = pmprop::groupPage(this, QStringLiteral("Columns"));
    QWidget *group = inner->parentWidget();
    // Box i tests bit 1<<i: Data Type 1, Domain 2, Parameters 4, Default 8, Mandatory 16.
    const int flags = model->getDisplayFlags();
    int bit = 1;
    for (const char *label : {"Data Type", "Domain", "Parameters", "Default", "Mandatory"}) {
        auto *box = new QCheckBox(QLatin1String(label), group);
        box->setChecked(flags & bit);
        inner->addWidget(box);
        boxes.append(box);
        bit <<= 1;
    }
}

PMPropModelDisplay::~PMPropModelDisplay() = default;

void PMPropModelDisplay::slotApply()
{
    // Walks the boxes in construction order, so each box's bit matches the one it was read from.
    // Each bit is set or cleared, never left as it was.
    int bit = 1;
    for (QCheckBox *box : boxes) {
        if (box->isChecked())
            model->setDisplayFlag(bit);
        else
            model->doClearDisplayFlag(bit);
        bit <<= 1;
    }
}

// --- Preferences ---

PMPropModelPrefPage::PMPropModelPrefPage(PMModel *edited, QWidget *parent, std::initializer_list<Row> rows)
    : PLWPropWidget(parent), model(edited)
{
    QVBoxLayout *inner = pmprop::groupPage(this, QString());
    QWidget *group = inner->parentWidget();
    // Each row's bit is tested against the create-option word. bits is kept parallel to boxes so
    // slotApply can pair them by index.
    const unsigned options = model->getCreateOption();
    for (const Row &row : rows) {
        auto *box = new QCheckBox(QLatin1String(row.label), group);
        box->setChecked(options & row.bit);
        inner->addWidget(box);
        boxes.append(box);
        bits.append(row.bit);
    }
}

PMPropModelPrefPage::~PMPropModelPrefPage() = default;

void PMPropModelPrefPage::slotApply()
{
    // Each box sets or clears only its own bit, so bits owned by other pages are untouched.
    for (int i = 0; i < boxes.size(); ++i)
        model->setCreateOption(boxes.at(i)->isChecked(), bits.at(i));
}

// Table rows use bits 1, 2 and 4, View uses 16 and Key uses 32. Bit 8 belongs to the create-script
// page's foreign-key row.
PMPropModelPrefTable::PMPropModelPrefTable(PMModel *model, QWidget *parent)
    : PMPropModelPrefPage(model, parent,
                          {{"Compact primary keys when generate SQL", 1},
                           {"Compact unique keys when generate SQL", 2},
                           {"Compact foreign keys when generate SQL", 4}})
{
}

PMPropModelPrefView::PMPropModelPrefView(PMModel *model, QWidget *parent) : PMPropModelPrefPage(model, parent, {{"Parse Definition", 16}}) {}

PMPropModelPrefKey::PMPropModelPrefKey(PMModel *model, QWidget *parent)
    : PMPropModelPrefPage(model, parent, {{"Auto generate indexes for Primary Keys", 32}})
{
}

PMPropModelPreferences::PMPropModelPreferences(PMModel *model, QWidget *parent) : QTabWidget(parent)
{
    table = new PMPropModelPrefTable(model, this);
    view = new PMPropModelPrefView(model, this);
    key = new PMPropModelPrefKey(model, this);
    addTab(table, QStringLiteral("Table"));
    addTab(view, QStringLiteral("View"));
    addTab(key, QStringLiteral("Key"));
}

PMPropModelPreferences::~PMPropModelPreferences() = default;

// Each page writes only its own bits, so the order of the three calls does not change the result.
void PMPropModelPreferences::slotApply()
{
    table->slotApply();
    view->slotApply();
    key->slotApply();
}

// --- the dialog ---

PMPropModel::PMPropModel(PMModel *edited, QWidget *parent) : PMPropModel(edited, parent, nullptr, nullptr, "Domains") {}

// The two-argument constructor delegates here with no dialect pages and the label "Domains".
PMPropModel::PMPropModel(PMModel *edited, QWidget *parent, const GrammarPage &grammarPage, const DomainsPage &domainsPage,
                         const char *domainsLabel)
    : PLWPropWidget(parent)
    , model(edited)
{
    tabs = pmprop::dialogFrame(this, model->getIcon(), pmprop::titled(QStringLiteral("Physical Model"), model->getName()));
    general = new PMPropModelGeneral(model, tabs);
    // A dialect's Grammar page replaces the library's when given. slotApply never applies either
    // one.
    grammar = grammarPage ? grammarPage(model, tabs) : new PMPropModelGrammar(model, tabs);
    notes = pmprop::notesPage(tabs, model->getDescription(), model->getAnnotation());
    validation = new PMPropValidation(model, tabs);
    rules = new PMPropRules(model, tabs);
    pmprop::addTabs(tabs, {{general, "General"}, {grammar, "Grammar"}, {notes, "Notes"}, {validation, "Validation"}, {rules, "Rules"}});
    // The grids of the kinds the model has, after the Rules page.
    if (model->getSupportsSequences()) {
        sequences = new PMPropSequences(model, tabs);
        const QString alias = model->getAliasSequence();
        // The tab uses the model's alias when it is non-empty, otherwise "Sequences".
        tabs->addTab(sequences, alias.isEmpty() ? QStringLiteral("Sequences") : alias);
    }
    if (model->getSupportsProcedures()) {
        procedures = new PMPropProcedures(model, tabs);
        tabs->addTab(procedures, QStringLiteral("Procedures"));
    }
    // A dialect's page under domainsLabel replaces PMPropDomains. Either one is applied on OK
    // through slotApply.
    domains = domainsPage ? domainsPage(model, tabs) : new PMPropDomains(model, tabs);
    display = new PMPropModelDisplay(model, tabs);
    background = new DPropWidgetBackground(model, tabs);
    preferences = new PMPropModelPreferences(model, tabs);
    pmprop::addTabs(tabs, {{domains, domainsLabel}, {display, "Display"}, {background, "Background"}, {preferences, "Preferences"}});
}

PMPropModel::~PMPropModel() = default;

// Applies Notes, Validation, Rules, then the Sequences and Procedures grids where they were built,
// then Domains, Display and Background, then General last. Grammar is not applied. Afterwards the
// model is marked modified and updated.
void PMPropModel::slotApply()
{
    pmprop::applyNotes(model, notes);
    validation->slotApply();
    rules->slotApply();
    // Preferences is applied exactly once, either here after Rules or after Background, depending
    // on preferencesAfterGrids.
    if (!preferencesAfterGrids)
        preferences->slotApply();
    if (sequences)
        sequences->slotApply();
    if (procedures)
        procedures->slotApply();
    domains->slotApply();
    display->slotApply();
    background->slotApply();
    if (preferencesAfterGrids)
        preferences->slotApply();
    general->slotApply();
    model->setModified(true);
    model->update();
}

// --- create-script options ---

PMPropCreateDatabase::PMPropCreateDatabase(QWidget *parent, PMModel *edited) : QWidget(parent), model(edited)
{
    auto *layout = new QVBoxLayout(this);
    const QList<PMModel::CreateChoice> offered = model->getCreateChoices();
    // Room is made for the three fixed rows plus one per offered choice. row advances only for
    // rows actually made, so without comment support storeDescriptions stays null.
    grid = pmprop::propertyGrid(this, 3 + int(offered.size()));
    layout->addWidget(grid);
    int row = 0;
    if (model->getSupportsComments())
        storeDescriptions = pmprop::checkRow(
            grid, row++, QStringLiteral("Store descriptions in database"), model->getScriptCreateComments(),
            QStringLiteral("check this if you want the descriptions to be attached as comments to the database objects"));
    scriptComments = pmprop::checkRow(grid, row++, QStringLiteral("Create script comments"), model->getScriptCreateScriptComments(),
                                      QStringLiteral("check this if you want to have comments automatically added to\nthe script - "
                                                     "some data sources (i.e. DB2) do not accept comments"));
    foreignKeysOutside = pmprop::checkRow(grid, row++, QStringLiteral("Include FK outside table definition"),
                                          model->getCreateOption() & 8u,
                                          QStringLiteral("Foreign Key definition should be created after table definition"));
    // Each offered choice gets a row in the order given. Its bit and box are kept as a pair for
    // getChoice and commit.
    for (const PMModel::CreateChoice &choice : offered)
        choices.append({choice.bit, pmprop::checkRow(grid, row++, QLatin1String(choice.label),
                                                     (model->getCreateOption() & choice.bit) != 0,
                                                     QLatin1String(choice.tip))});
    // The widths of columns 0 and 1 are tracked and stored when the page is destroyed.
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

QCheckBox *PMPropCreateDatabase::getChoice(unsigned bit) const
{
    // A linear search that returns the first box with that bit. If two choices share a bit, the
    // first one is returned.
    for (const auto &choice : choices)
        if (choice.first == bit)
            return choice.second;
    return nullptr;
}

// Only stores the grid widths. The model is written solely by commit.
PMPropCreateDatabase::~PMPropCreateDatabase() { widths->store(); }

// Reads the option word once, sets or clears bit 8 and each choice bit, and writes the word once,
// so bits this page does not show keep their values. For example, with word 5, the foreign-key box
// checked and a bit-16 choice unchecked: 5|8 gives 13, and 13 with bit 16 cleared is still 13, so
// 13 is written.
void PMPropCreateDatabase::commit()
{
    // The descriptions setting is written only when its row exists, which means the model supports
    // comments.
    if (storeDescriptions)
        model->setScriptCreateComments(storeDescriptions->isChecked());
    model->setScriptCreateScriptComments(scriptComments->isChecked());
    unsigned word = model->getCreateOption();
    if (foreignKeysOutside->isChecked())
        word |= 8u;
    else
        word &= ~8u;
    for (const auto &choice : std::as_const(choices)) {
        if (choice.second->isChecked())
            word |= choice.first;
        else
            word &= ~choice.first;
    }
    model->setCreateOption(word);
}

// The model's properties widget is the library's dialog, built through the two-argument
// constructor.
QWidget *PMModel::getPropertiesWidget(QWidget *parent) { return new PMPropModel(this, parent); }
