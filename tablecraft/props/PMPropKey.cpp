/*
 * Builds the key and index property pages and the Keys and Indexes grids shown on a table's
 * dialog. A grid opens a key or index dialog through that object's slotProperties. Before it does,
 * it applies the table's General and Columns pages so the model holds their latest edits. When a
 * grid adds or removes an object, it re-reads the other grid on the same tab widget. A key dialog
 * is made of General, Columns, Options, Text, Preview, Notes, Used By and rules pages, and its
 * slotApply calls each page in an order that stops early if the key has gone. An index dialog
 * comes in a Short shape with four tabs or a Full shape that also has preview, notes and rules.
 */
#include "PMPropKey.h"

#include "Logger.h"
#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PLWTextEdit.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMPropCommon.h"
#include "PMPropObjectPreview.h"
#include "PMPropRule.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableBase.h"


#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The position in this list is the stored key type: 0 has no type, 1 is Primary, 2 is Unique and 3
// is Foreign. slotSetColumns and the type combos use the same numbers.
const QStringList keyTypes{QString(), QStringLiteral("Primary"), QStringLiteral("Unique"), QStringLiteral("Foreign")};

} // namespace

// Re-reads the sibling grid at tab position index. Both the position and the tab label must match,
// so a dialog whose tabs are laid out another way is left alone.
void pmprop::refreshSibling(QWidget *grid, int index, const QString &label)
{
    // A Qt tab page's parent is the tab widget's internal page stack, so the tab widget is two
    // levels up from the grid.
    QWidget *holder = grid->parentWidget();
    auto *tabs = holder ? qobject_cast<QTabWidget *>(holder->parentWidget()) : nullptr;
    if (!tabs || tabs->count() <= index || tabs->tabText(index) != label)
        return;
    // Only an MVCPropTable page is re-read. doTableSet rebuilds its rows from the model.
    if (auto *page = qobject_cast<MVCPropTable *>(tabs->widget(index)))
        page->doTableSet();
}

// Applies every General and Columns page on the grid's tab widget, so a dialog opened next sees
// those edits in the model. A grid that does not sit on a tab widget does nothing.
void pmprop::applyTablePages(QWidget *grid)
{
    QWidget *holder = grid->parentWidget();
    auto *tabs = holder ? qobject_cast<QTabWidget *>(holder->parentWidget()) : nullptr;
    if (!tabs)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        const QString label = tabs->tabText(i);
        // Only these two labels are applied. Other pages keep their edits until the dialog's own
        // apply.
        if (label != QLatin1String("General") && label != QLatin1String("Columns"))
            continue;
        if (auto *page = qobject_cast<PLWPropWidget *>(tabs->widget(i)))
            page->slotApply();
    }
}

// --- Keys grid ---

PMPropKeys::PMPropKeys(PMTableBase *owner, QWidget *parent) : MVCPropTable(owner, QStringLiteral("PMKey"), parent, false), table(owner)
{
    // The three headers go with the cells written at columns 1 to 3 in doRowSet and doRowGet.
    setColumns({QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Type")});
    doTableSet();
    setNewEnabled(true);
}

PMPropKeys::~PMPropKeys() = default;

void PMPropKeys::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *key = static_cast<PMKey *>(object);
    setCellText(row, 1, key->getName());
    setCellText(row, 2, key->getCode());
    // The combo's index is the key type, so type 3 shows "Foreign".
    pmprop::cellCombo(getTable(), row, 3, keyTypes, QString())->setCurrentIndex(key->getKeyType());
}

void PMPropKeys::doRowGet(int row, MVCModel *object)
{
    auto *key = static_cast<PMKey *>(object);
    key->setName(getCellText(row, 1).trimmed());
    key->setCode(getCellText(row, 2).trimmed());
    auto *box = qobject_cast<QComboBox *>(getTable()->cellWidget(row, 3));
    // A row with no combo in cell 3 stores type 0, which means no type.
    key->setKeyType(box ? box->currentIndex() : 0);
}

void PMPropKeys::slotEdit()
{
    // Applies General and Columns first, so the key's dialog works with the table's current name
    // and columns.
    pmprop::applyTablePages(this);
    MVCPropTable::slotEdit();
}

void PMPropKeys::slotNew()
{
    pmprop::applyTablePages(this);
    // Gets a new key from the table. A null key aborts and nothing changes.
    PMKey *key = table->getNewKey();
    if (!key)
        return;
    // Tracks the key, which may no longer exist once its dialog returns.
    QPointer<PMKey> guard(key);
    if (!key->slotProperties(this)) {
        // A rejected dialog discards the key. If it has already been destroyed, the guard is null
        // and delete does nothing.
        delete guard.data();
        return;
    }
    // An accepted dialog can still leave the key gone. In that case no row is added.
    if (!guard)
        return;
    // When a key index is added for the new key, the Indexes tab at position 2 is re-read so it
    // shows that index.
    if (table->addKeyIndex(key))
        pmprop::refreshSibling(this, 2, QStringLiteral("Indexes"));
    doRowAppend(key, true);
    pmprop::touched(table->getModel());
}

void PMPropKeys::slotDelete()
{
    MVCPropTable::slotDelete();
    // After a key is deleted, the Indexes tab at position 2 is re-read from the model.
    pmprop::refreshSibling(this, 2, QStringLiteral("Indexes"));
    pmprop::touched(table->getModel());
}

// --- column pairs ---

PMPropRefColumns::PMPropRefColumns(PMKey *owner, QWidget *parent)
    : MVCPropTable(owner, QStringLiteral("PMRefExpression"), parent, false), key(owner)
{
    // Headers name the tables; a new key without a line has no parent yet.
    auto header = [](const QString &table, const QString &side) {
        // For example, table "orders" with side "Child" gives "orders (child)". An empty table
        // name leaves just "Child".
        return table.isEmpty() ? side : table + QStringLiteral(" (") + side.toLower() + QLatin1Char(')');
    };
    setColumns({header(key->getChildTable(), QStringLiteral("Child")), header(key->getParentTable(), QStringLiteral("Parent"))});
    getEditButton()->hide();
    // Only a foreign key has a parent side, so other keys hide the parent column.
    if (!key->getForeign())
        getTable()->hideColumn(2);
    doTableSet();
    setNewEnabled(true);
    // Stores the widths of cells 1 and 2. After they are read back, both columns are fitted to
    // their contents.
    widths = new pmprop::GridWidths(this, getTable(), {1, 2});
    widths->afterRead = [this] {
        getTable()->resizeColumnToContents(1);
        getTable()->resizeColumnToContents(2);
    };
}

// Saves the column widths when the page closes, so the next dialog opens with the same sizes.
PMPropRefColumns::~PMPropRefColumns() { widths->store(); }

void PMPropRefColumns::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *pair = static_cast<PMRefExpression *>(object);
    // With a table on that side, the choices are an empty entry followed by that table's column
    // names, and the stored name is selected. With no table, the list holds only the stored name.
    const auto cell = [&](int column, const QString &name, PMTableBase *side, int filter) {
        QStringList items{name};
        if (side) {
            items = QStringList{QString()} + side->getColumnNames(filter);
        }
        pmprop::cellCombo(getTable(), row, column, items, side ? name : QString());
    };
    cell(1, pair->getChildColumn(), key->getChildTableObject(), 0);
    // The parent side passes the KeyPrimary and KeyUnique flags to getColumnNames as a filter. The
    // child side passes 0.
    cell(2, pair->getParentColumn(), key->getParentTableObject(), PMTableBase::KeyPrimary | PMTableBase::KeyUnique);
}

void PMPropRefColumns::doRowGet(int row, MVCModel *object)
{
    // Hands both trimmed names to the key, which sets the pair's columns.
    key->setPairColumns(static_cast<PMRefExpression *>(object), getCellText(row, 1).trimmed(), getCellText(row, 2).trimmed());
}

void PMPropRefColumns::slotNew()
{
    if (PMRefExpression *pair = key->getNewRefExpression())
        doRowAppend(pair, true);
}

void PMPropRefColumns::slotDelete()
{
    // getRowNumStrict selects the row. If it has no pair, nothing is removed.
    auto *pair = static_cast<PMRefExpression *>(getModel(getRowNumStrict()));
    if (!pair)
        return;
    // Removes the pair from the key first. The base delete then only drops the grid row.
    key->removeColumn(pair);
    // The row goes; its pair is gone already.
    MVCPropTable::slotDelete();
}

// Called with the index chosen in the General type combo. Primary (1) and Unique (2) hide the
// parent column, Foreign (3) shows it, and 0 leaves it as it is.
void PMPropRefColumns::slotSetColumns(int type)
{
    if (type == 1 || type == 2)
        getTable()->hideColumn(2);
    else if (type == 3)
        getTable()->showColumn(2);
}

// --- key General ---

PMPropKeyGeneral::PMPropKeyGeneral(PMKey *edited, QWidget *parent) : PLWPropWidget(parent), pkey(edited)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(2);
    // The stretch on row 6, below the last filled row (4), keeps the fields at the top of the
    // page.
    grid->setRowStretch(6, 10);
    oid = new QLabel(QString::number(pkey->getOID()), this);
    nameEdit = new QLineEdit(pkey->getName(), this);
    nameEdit->setObjectName(QStringLiteral("Name"));
    codeEdit = new QLineEdit(pkey->getCode(), this);
    codeEdit->setObjectName(QStringLiteral("Code"));
    commentEdit = new QTextEdit(this);
    commentEdit->setObjectName(QStringLiteral("Comment"));
    commentEdit->setAcceptRichText(false);
    commentEdit->setPlainText(pkey->getComment());
    typeBox = new QComboBox(this);
    typeBox->setObjectName(QStringLiteral("Type"));
    typeBox->addItems(keyTypes);
    typeBox->setCurrentIndex(pkey->getKeyType());
    const auto label = [this](const QString &text) { return new QLabel(text, this); };
    grid->addWidget(label(QStringLiteral("OID")), 0, 0);
    grid->addWidget(oid, 0, 1);
    grid->addWidget(label(QStringLiteral("Name")), 1, 0);
    grid->addWidget(nameEdit, 1, 1);
    grid->addWidget(label(QStringLiteral("Code")), 2, 0);
    grid->addWidget(codeEdit, 2, 1);
    grid->addWidget(label(QStringLiteral("Comment")), 3, 0, Qt::AlignTop);
    grid->addWidget(commentEdit, 3, 1);
    grid->addWidget(label(QStringLiteral("Type")), 4, 0, Qt::AlignTop);
    grid->addWidget(typeBox, 4, 1);
    nameEdit->setFocus();
    // activated fires only when the user picks an entry, not on the setCurrentIndex above. Its
    // index is forwarded through the key signal, which the dialog connects to the Columns page.
    connect(typeBox, qOverload<int>(&QComboBox::activated), this, &PMPropKeyGeneral::key);
}

PMPropKeyGeneral::~PMPropKeyGeneral() = default;

void PMPropKeyGeneral::slotApply()
{
    pkey->setCode(codeEdit->text().trimmed());
    pkey->setComment(commentEdit->toPlainText().trimmed());
    pkey->setName(nameEdit->text().trimmed());
    // The combo index is stored as the key type, as in keyTypes.
    pkey->setKeyType(typeBox->currentIndex());
}

// --- key Options ---

PMPropKeyOptions::PMPropKeyOptions(PMKey *edited, QWidget *parent) : PLWPropWidget(parent), key(edited)
{
    const bool hasMatch = key->hasMatchOption();
    const bool hasDelete = key->hasOnDeleteOption();
    const bool hasUpdate = key->hasOnUpdateOption();
    const bool hasDeferrable = key->hasDeferrableOption();
    // Counts the grid rows: two create-script rows, one for each of match, on delete and on
    // update, and two for deferrable. With all options present, 2+1+1+1+2 gives 7 rows.
    const int rows = 2 + (hasMatch ? 1 : 0) + (hasDelete ? 1 : 0) + (hasUpdate ? 1 : 0) + (hasDeferrable ? 2 : 0);
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, rows);
    layout->addWidget(grid);
    int row = 0;
    if (hasMatch)
        match = pmprop::comboRow(grid, row++, QStringLiteral("Match"), {QString(), QStringLiteral("FULL"), QStringLiteral("PARTIAL")},
                                 key->getMatch(),
                                 QStringLiteral("There are three match types: MATCH FULL, MATCH PARTIAL, and a default match type\nif none is "
                                                "specified. MATCH FULL will not allow one column of a multi-column foreign key\nto be NULL "
                                                "unless all foreign key columns are NULL. The default MATCH type allows some foreign key "
                                                "columns to be NULL while other parts of the foreign key are not NULL. MATCH PARTIAL is "
                                                "currently not supported."));
    // Sorts the choices and puts an empty entry first, so "no action" is the top choice.
    const auto actions = [](QStringList options) {
        options.sort();
        options.prepend(QString());
        return options;
    };
    if (hasDelete)
        onDelete = pmprop::comboRow(grid, row++, QStringLiteral("On Delete"), actions(key->getOnDeleteOptions()), key->getOnDelete(),
                                    QStringLiteral("The action to do when a referenced row in the referenced table is being deleted."));
    if (hasUpdate)
        onUpdate = pmprop::comboRow(grid, row++, QStringLiteral("On Update"), actions(key->getOnUpdateOptions()), key->getOnUpdate(),
                                    QStringLiteral("The action to do when a referenced column in the referenced table is being\nupdated "
                                                   "to a new value. If the row is updated, but the referenced column is not changed, "
                                                   "no\naction is done."));
    // Deferrable and Deferred are added together, so slotApply treats deferred as present whenever
    // deferrable is.
    if (hasDeferrable) {
        deferrable = pmprop::checkRow(grid, row++, QStringLiteral("Deferrable"), key->getDeferrable(),
                                      QStringLiteral("This controls whether the constraint can be deferred to the end of the "
                                                     "transaction. If DEFERRABLE,\nSET CONSTRAINTS ALL DEFERRED will cause the foreign "
                                                     "key to be checked only at the end of the\ntransaction. NOT DEFERRABLE is the default."));
        deferred = pmprop::checkRow(grid, row++, QStringLiteral("Deferred"), key->getDeferred(),
                                    QStringLiteral("default time to check the constraint"));
    }
    includeCreate = pmprop::checkRow(grid, row++, QStringLiteral("Create SQL - Include Create"), key->getIsCreateSQLCreate(),
                                     QStringLiteral("Include CREATE statement when generating create script."));
    includeDrop = pmprop::checkRow(grid, row++, QStringLiteral("Create SQL - Include Drop"), key->getIsCreateSQLDrop(),
                                   QStringLiteral("Include DROP statement when generating create script."));
    grid->resizeColumnsToContents();
}

PMPropKeyOptions::~PMPropKeyOptions() = default;

void PMPropKeyOptions::slotApply()
{
    // Each option is written back only if the key offers it and its widget was built.
    if (key->hasMatchOption() && match)
        key->setMatch(match->currentText().trimmed());
    if (key->hasOnDeleteOption() && onDelete)
        key->setOnDelete(onDelete->currentText().trimmed());
    if (key->hasOnUpdateOption() && onUpdate)
        key->setOnUpdate(onUpdate->currentText().trimmed());
    if (key->hasDeferrableOption() && deferrable) {
        key->setDeferrable(deferrable->isChecked());
        key->setDeferred(deferred->isChecked());
    }
    key->setCreateSQLCreate(includeCreate->isChecked());
    key->setCreateSQLDrop(includeDrop->isChecked());
}

// --- key Text ---

PMPropKeyText::PMPropKeyText(PMKey *edited, QWidget *parent) : PLWPropWidget(parent), key(edited)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    grid->setRowStretch(1, 10);
    grid->setColumnStretch(2, 10);
    textField = new QComboBox(this);
    textField->setObjectName(QStringLiteral("TextField"));
    textField->addItems({QStringLiteral("None"), QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Expression")});
    // The combo index is the stored text field: 0 None, 1 Name, 2 Description, 3 Expression.
    textField->setCurrentIndex(key->getTextField());
    grid->addWidget(new QLabel(QStringLiteral("Text Field"), this), 0, 0);
    grid->addWidget(textField, 0, 1);
}

PMPropKeyText::~PMPropKeyText() = default;

void PMPropKeyText::slotApply() { key->setTextField(textField->currentIndex()); }

// --- key dialog ---

PMPropKey::PMPropKey(PMKey *edited, QWidget *parent) : PLWPropWidget(parent), key(edited)
{
    tabs = pmprop::dialogFrame(this, key->getIcon(), pmprop::titled(QStringLiteral("Key"), key->getName()));
    general = new PMPropKeyGeneral(key, tabs);
    columns = new PMPropRefColumns(key, tabs);
    // A type change on the General page shows or hides the parent column on the Columns page at
    // once, before any apply.
    connect(general, &PMPropKeyGeneral::key, columns, &PMPropRefColumns::slotSetColumns);
    options = new PMPropKeyOptions(key, tabs);
    text = new PMPropKeyText(key, tabs);
    preview = new PMPropObjectPreview(key, tabs, true);
    notes = pmprop::notesPage(tabs, key->getDescription(), key->getAnnotation());
    // Used By lists the key's child table.
    usedBy = new MVCPropModelViewList(key->getChildTableObject(), tabs);
    pmprop::addTabs(tabs, {{general, "General"},
                           {columns, "Columns"},
                           {options, "Options"},
                           {preview, "Preview"},
                           {notes, "Notes"},
                           {text, "Text"},
                           {usedBy, "Used By"}});
    rules = PMPropRulesUsed::addTo(tabs, key);
}

PMPropKey::~PMPropKey() = default;

void PMPropKey::slotApply()
{
    // Watches the key, because an apply below may destroy it.
    QPointer<PMKey> guard(key);
    options->slotApply();
    text->slotApply();
    preview->slotApply();
    pmprop::applyNotes(key, notes);
    rules->slotApply();
    // General runs last among these applies. If the key no longer exists afterward, the column
    // pairs and touched are skipped.
    general->slotApply();
    if (!guard)
        return;
    columns->slotApply();
    pmprop::touched(key->getModel());
}

QWidget *PMKey::getPropertiesWidget(QWidget *parent) { return new PMPropKey(this, parent); }

QWidget *PMReference::getPropertiesWidget(QWidget *parent)
{
    // A reference normally has one user, its key.
    const std::list<MVCModel *> &users = getUsedByList();
    if (users.size() > 1) {
        // Only a damaged file or paste gives a line two users: the first
        // one's dialog opens.
        if (auto *model = static_cast<PMModel *>(getModel()))
            model->log()->warning(QStringLiteral("[%1][%2] PMReference::getPropertiesWidget0 listUsedBy.size() == 1: reference (%3) has %4 users")
                                      .arg(QLatin1String(__FILE__))
                                      .arg(__LINE__)
                                      .arg(getName())
                                      .arg(users.size()));
    }
    // Opens the key's dialog when there is a key. Otherwise the plain line dialog from DLine
    // opens.
    if (PMKey *key = getKey())
        return new PMPropKey(key, parent);
    return DLine::getPropertiesWidget(parent);
}

// --- Indexes grid ---

PMPropIndexes::PMPropIndexes(PMTableBase *owner, QWidget *parent)
    : MVCPropTable(owner, QStringLiteral("PMIndex"), parent, false), table(owner)
{
    setColumns({QStringLiteral("Name"), QStringLiteral("Type")});
    doTableSet();
    setNewEnabled(true);
}

PMPropIndexes::~PMPropIndexes() = default;

void PMPropIndexes::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *index = static_cast<PMIndex *>(object);
    setCellText(row, 1, index->getName());
    // The combo shows "UNIQUE" at index 1 for a unique index and the empty entry otherwise.
    pmprop::cellCombo(getTable(), row, 2, {QString(), QStringLiteral("UNIQUE")}, QString())->setCurrentIndex(index->getUnique() ? 1 : 0);
}

void PMPropIndexes::doRowGet(int row, MVCModel *object)
{
    auto *index = static_cast<PMIndex *>(object);
    index->setName(getCellText(row, 1).trimmed());
    // Any non-empty cell text, which can only be "UNIQUE", marks the index unique.
    index->setUnique(!getCellText(row, 2).isEmpty());
}

void PMPropIndexes::slotEdit()
{
    // Applies General and Columns first, so the index dialog sees the table's current columns.
    pmprop::applyTablePages(this);
    MVCPropTable::slotEdit();
}

void PMPropIndexes::slotNew()
{
    pmprop::applyTablePages(this);
    // Follows the same create, confirm and discard steps as PMPropKeys::slotNew. Adding an index
    // does not re-read the Keys tab.
    PMIndex *index = table->getNewIndex();
    if (!index)
        return;
    QPointer<PMIndex> guard(index);
    if (!index->slotProperties(this)) {
        delete guard.data();
        return;
    }
    if (guard) {
        doRowAppend(index, true);
        pmprop::touched(table->getModel());
    }
}

void PMPropIndexes::slotDelete()
{
    auto *index = static_cast<PMIndex *>(getModel(getRowNumStrict()));
    if (!index)
        return;
    // Removes the index from the table, then the base delete drops its row.
    table->removeIndex(index);
    // The row goes; its index is gone already.
    MVCPropTable::slotDelete();
    // Re-reads the Keys tab at position 3, where it sits on the dialogs that also show Indexes.
    pmprop::refreshSibling(this, 3, QStringLiteral("Keys"));
    pmprop::touched(table->getModel());
}

// --- index columns ---

PMPropIndexColumns::PMPropIndexColumns(PMIndex *owner, QWidget *parent)
    : MVCPropTable(owner, QStringLiteral("PMIndexColumn"), parent, false), index(owner), rows(&owner->getIndexColumnRows())
{
    QStringList headers{QStringLiteral("Column")};
    // Adds one header per option row after "Column". The option headers line up with cells 2 and
    // on in doRowSet and doRowGet.
    for (const PMOptionRow &row : *rows)
        headers << QLatin1String(row.label);
    setColumns(headers);
    getEditButton()->hide();
    doTableSet();
    setNewEnabled(true);
}

PMPropIndexColumns::~PMPropIndexColumns() = default;

void PMPropIndexColumns::doRowSet(int row, MVCModel *object)
{
    MVCPropTable::doRowSet(row, object);
    auto *indexColumn = static_cast<PMIndexColumn *>(object);
    PMTableBase *table = index->getTable();
    // Offers the owning table's column names. With no table, the combo is empty apart from the
    // stored name given as current.
    pmprop::cellCombo(getTable(), row, 1, table ? table->getColumnNames(0) : QStringList(), indexColumn->getName());
    int column = 2;
    for (const PMOptionRow &option : *rows) {
        // A Choice option gets a combo of its choices. Every other kind gets a plain text cell.
        if (option.kind == PMOptionRow::Choice)
            pmprop::cellCombo(getTable(), row, column, option.choices, option.get(indexColumn));
        else
            setCellText(row, column, option.get(indexColumn));
        ++column;
    }
}

void PMPropIndexColumns::doRowGet(int row, MVCModel *object)
{
    auto *indexColumn = static_cast<PMIndexColumn *>(object);
    indexColumn->setName(getCellText(row, 1).trimmed());
    int column = 2;
    for (const PMOptionRow &option : *rows) {
        const QString text = getCellText(row, column++);
        // Each option decides whether its text is trimmed before it is stored.
        option.set(indexColumn, option.trimmed ? text.trimmed() : text);
    }
}

void PMPropIndexColumns::slotNew()
{
    if (PMIndexColumn *indexColumn = index->getNewIndexColumn())
        doRowAppend(indexColumn, true);
}

// --- index Options ---

PMPropIndexOptions::PMPropIndexOptions(PMIndex *edited, QWidget *parent, bool createRows, const QString &widthsName)
    : PMPropOptionGrid(parent, 1 + int(edited->getOptionRows().size()) + (createRows ? 2 : 0)), index(edited)
{
    unique = addCheck(QStringLiteral("Unique"), index->getUnique(), QStringLiteral("values must be unique"));
    options = addOptions(index->getOptionRows(), index);
    if (createRows) {
        includeCreate = addCheck(QStringLiteral("Create SQL - Include Create"), index->getIsCreateSQLCreate(),
                                 QStringLiteral("Include CREATE statement when generating create script."));
        includeDrop = addCheck(QStringLiteral("Create SQL - Include Drop"), index->getIsCreateSQLDrop(),
                               QStringLiteral("Include DROP statement when generating create script."));
    }
    if (!widthsName.isEmpty())
        setWidthsName(widthsName);
}

PMPropIndexOptions::~PMPropIndexOptions() = default;

// Returns the editor widget that the option rows built for that attribute.
QWidget *PMPropIndexOptions::editor(const char *attribute) const { return options->editor(attribute); }

void PMPropIndexOptions::slotApply()
{
    index->setUnique(unique->isChecked());
    options->apply(index);
    // The create-script checks exist only when createRows was set, so both are written only then.
    if (includeCreate) {
        index->setCreateSQLCreate(includeCreate->isChecked());
        index->setCreateSQLDrop(includeDrop->isChecked());
    }
}

// --- index dialog ---

PMPropIndex::PMPropIndex(PMIndex *edited, QWidget *parent, Frame shape, const QString &widthsName)
    : PLWPropWidget(parent), index(edited), frame(shape)
{
    tabs = pmprop::dialogFrame(this, index->getIcon(), pmprop::titled(QStringLiteral("Index"), index->getName()));
    general = new MVCPropName(index, tabs);
    columns = new PMPropIndexColumns(index, tabs);
    // Only the Full shape shows the create-script checks.
    options = new PMPropIndexOptions(index, tabs, frame == Full, widthsName);
    // The Short shape stops after four pages and has no preview, notes or rules. slotApply must
    // not call those pages for it.
    if (frame == Short) {
        usedBy = pmprop::usedByPage(index, tabs);
        pmprop::addTabs(tabs, {{general, "General"}, {columns, "Columns"}, {options, "Options"}, {usedBy, "Used By"}});
        return;
    }
    preview = new PMPropObjectPreview(index, tabs, true);
    notes = pmprop::notesPage(tabs, index->getDescription(), index->getAnnotation());
    usedBy = pmprop::usedByPage(index, tabs);
    pmprop::addTabs(tabs, {{general, "General"},
                           {columns, "Columns"},
                           {options, "Options"},
                           {preview, "Preview"},
                           {notes, "Notes"},
                           {usedBy, "Used By"}});
    rules = PMPropRulesUsed::addTo(tabs, index);
}

PMPropIndex::~PMPropIndex() = default;

void PMPropIndex::slotApply()
{
    // The Short shape applies only its three editing pages. Full applies General last, after the
    // columns, options, preview, notes and rules.
    if (frame == Short) {
        general->slotApply();
        columns->slotApply();
        options->slotApply();
    } else {
        columns->slotApply();
        options->slotApply();
        preview->slotApply();
        pmprop::applyNotes(index, notes);
        rules->slotApply();
        general->slotApply();
    }
    pmprop::touched(index->getModel());
}

QWidget *PMIndex::getPropertiesWidget(QWidget *parent) { return new PMPropIndex(this, parent); }
