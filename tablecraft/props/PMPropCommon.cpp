/*
 * Builds the shared pieces of the property dialogs: two-column property grids whose value column
 * holds a check box, line edit or combo box per row, OptionEditors that fill such a grid from an
 * option table and write it back, column widths kept in the settings, and the Notes, named-check,
 * information and frame pages. Row helpers put a non-editable label item in column 0 and the
 * editor in column 1, and rowEditor finds editors by that label. GridWidths takes its settings key
 * on the page's first Polish or Show, and addTabs polishes every page as soon as it is added, so
 * the key names the page's complete class.
 */
#include "PMPropCommon.h"

#include "MVCModel.h"
#include "MVCPropModelViewList.h"
#include "PLWSettings.h"
#include "PMModel.h"
#include "PLWTextEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace pmprop {

QTableWidget *propertyGrid(QWidget *parent, int rows, const QString &first, const QString &second)
{
    auto *grid = new QTableWidget(rows, 2, parent);
    grid->setObjectName(QStringLiteral("properties"));
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalHeaderLabels({first, second});
    grid->verticalHeader()->hide();
    // Rows are placed at fixed indices by the row helpers and found again by index or label, so
    // the grid must not reorder them.
    grid->setSortingEnabled(false);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void setRowLabel(QTableWidget *grid, int row, const QString &label)
{
    auto *item = new QTableWidgetItem(label);
    // Only ItemIsEnabled, so the label cell can be neither selected nor edited; this keeps column
    // 0 read-only.
    item->setFlags(Qt::ItemIsEnabled);
    grid->setItem(row, 0, item);
}

QCheckBox *checkRow(QTableWidget *grid, int row, const QString &label, bool checked, const QString &tip)
{
    setRowLabel(grid, row, label);
    auto *box = new QCheckBox(grid);
    // The label doubles as the object name, so the editor can be looked up by the row's label
    // text.
    box->setObjectName(label);
    box->setChecked(checked);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    grid->setCellWidget(row, 1, box);
    return box;
}

QLineEdit *lineRow(QTableWidget *grid, int row, const QString &label, const QString &text, const QString &tip)
{
    setRowLabel(grid, row, label);
    auto *edit = new QLineEdit(text, grid);
    edit->setObjectName(label);
    if (!tip.isEmpty())
        edit->setToolTip(tip);
    grid->setCellWidget(row, 1, edit);
    return edit;
}

// With an empty order every row of the table is shown in table order; otherwise only the named
// attributes the table has, in the given order, and unknown names are skipped. Example: order
// {"b","a"} over rows a, b, c puts b at first and a at first+1, and c is not shown.
OptionEditors::OptionEditors(QTableWidget *grid, int first, const PMOptionRows &optionRows, const QObject *object,
                             const QList<const char *> &order)
{
    if (order.isEmpty()) {
        for (const PMOptionRow &row : optionRows)
            rows.push_back(&row);
    } else {
        for (const char *attribute : order) {
            if (const PMOptionRow *row = pmoption::find(optionRows, QLatin1String(attribute)))
                rows.push_back(row);
        }
    }
    // rows and editors stay index-aligned, which apply and editor rely on.
    int at = first;
    for (const PMOptionRow *shown : rows) {
        const PMOptionRow &row = *shown;
        const QString label = QLatin1String(row.label);
        const QString tip = QLatin1String(row.tip);
        // Without an object every editor starts empty, so flags start unchecked.
        const QString value = object ? row.get(object) : QString();
        QWidget *editor = nullptr;
        switch (row.kind) {
        case PMOptionRow::Flag:
            // A flag counts as set whenever its stored value is non-empty, whatever that text is.
            editor = checkRow(grid, at, label, !value.isEmpty(), tip);
            break;
        case PMOptionRow::Choice:
            editor = comboRow(grid, at, label, row.choices, value, tip);
            break;
        case PMOptionRow::Text:
        case PMOptionRow::Secret: {
            QLineEdit *edit = lineRow(grid, at, label, value, tip);
            if (row.kind == PMOptionRow::Secret)
                edit->setEchoMode(QLineEdit::Password);
            editor = edit;
            break;
        }
        }
        editors.push_back(editor);
        ++at;
    }
}

void OptionEditors::apply(QObject *object) const
{
    for (size_t i = 0; i < editors.size(); ++i) {
        const PMOptionRow &row = *rows[i];
        QString value;
        // The value is read according to the editor's widget type; a flag writes "1" when checked
        // and an empty string when not.
        if (auto *box = qobject_cast<QCheckBox *>(editors[i]))
            value = box->isChecked() ? QStringLiteral("1") : QString();
        else if (auto *combo = qobject_cast<QComboBox *>(editors[i]))
            value = combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(editors[i]))
            value = edit->text();
        // Flags are never trimmed; other rows are trimmed only when the row asks for it. Example:
        // "  x " in a trimmed text row is stored as "x", in an untrimmed row unchanged.
        row.set(object, row.trimmed && !row.isFlag() ? value.trimmed() : value);
    }
}

QWidget *OptionEditors::editor(const char *attribute) const
{
    for (size_t i = 0; i < editors.size(); ++i) {
        // Linear search by attribute name; the first matching row wins.
        if (qstrcmp(rows[i]->attribute, attribute) == 0)
            return editors[i];
    }
    return nullptr;
}

QComboBox *cellCombo(QTableWidget *grid, int row, int column, const QStringList &items, const QString &current)
{
    // Created without a parent; setCellWidget hands it to the grid.
    auto *box = new QComboBox;
    box->addItems(items);
    // With an empty current the box keeps its first item selected.
    if (!current.isEmpty())
        keepStoredEntry(box, current);
    grid->setCellWidget(row, column, box);
    return box;
}

QWidget *rowEditor(QTableWidget *grid, const QString &label)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        // Only rows with a label item take part; the first row whose label equals label exactly is
        // used.
        if (grid->item(row, 0) && grid->item(row, 0)->text() == label)
            return grid->cellWidget(row, 1);
    }
    return nullptr;
}

int keepStoredEntry(QComboBox *box, const QString &value)
{
    // Example: items {"A","B"} and value "C": findText answers -1, "C" is appended at index 2,
    // selected, and 2 is returned.
    int at = box->findText(value);
    if (at < 0) {
        box->addItem(value, value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
    return at;
}

QComboBox *comboRow(QTableWidget *grid, int row, const QString &label, const QStringList &items, const QString &text,
                    const QString &tip)
{
    setRowLabel(grid, row, label);
    auto *box = new QComboBox(grid);
    box->setObjectName(label);
    box->setEditable(true);
    // NoInsert keeps typed text out of the item list; setEditText then shows text even when no
    // item matches it.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setEditText(text);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    grid->setCellWidget(row, 1, box);
    return box;
}

QStringList defaultValueItems(const char **values)
{
    QStringList sorted;
    // values must end with a null pointer; a null array gives a list holding only the empty entry.
    // Example: {"b","a",null} gives {"", "a", "b"}.
    for (const char **value = values; value && *value; ++value)
        sorted.append(QString::fromUtf8(*value));
    sorted.sort();
    sorted.prepend(QString());
    return sorted;
}

GridWidths::GridWidths(QWidget *watched, QTableWidget *table, QList<int> which)
    : QObject(watched), page(watched), grid(table), columns(std::move(which))
{
    page->installEventFilter(this);
}

bool GridWidths::eventFilter(QObject *watched, QEvent *event)
{
    // key.isEmpty() makes take() run at most once; returning false lets every event pass on to the
    // page.
    if (watched == page && key.isEmpty() && (event->type() == QEvent::Polish || event->type() == QEvent::Show))
        take();
    return false;
}

QString GridWidths::prefix() const { return key; }

void GridWidths::take()
{
    // Example: a page of run-time class X without an override gets the key "/Plinthwork/X".
    key = QStringLiteral("/Plinthwork/") + (className.isEmpty() ? QLatin1String(page->metaObject()->className()) : className);
    // grid is a QPointer, so a deleted grid skips both the hook and the reading.
    if (grid && beforeRead)
        beforeRead();
    if (grid) {
        PLWSettings settings;
        for (int column : columns) {
            // The current width is the default, so a column never stored keeps its width. Example:
            // column 1 reads "/Plinthwork/X/Col1/Width".
            const int width = settings.readNumEntry(key + QStringLiteral("/Col%1/Width").arg(column), grid->columnWidth(column));
            grid->setColumnWidth(column, width);
        }
    }
    if (afterRead)
        afterRead();
}

void GridWidths::store()
{
    // A page never polished takes its key here, which also reads and applies the stored widths
    // before they are written back.
    if (key.isEmpty())
        take();
    if (!grid)
        return;
    PLWSettings settings;
    for (int column : columns)
        settings.writeEntry(key + QStringLiteral("/Col%1/Width").arg(column), grid->columnWidth(column));
}

PLWTextEdit *notesPage(QWidget *parent, const QString &description, const QString &annotation)
{
    auto *notes = new PLWTextEdit(parent);
    notes->setObjectName(QStringLiteral("notes"));
    // Description is added first and Annotation second, so they are buffers 0 and 1, the indices
    // noteDescription and noteAnnotation read.
    notes->doNewBuffer(QStringLiteral("Description"), description);
    notes->doNewBuffer(QStringLiteral("Annotation"), annotation);
    notes->setCurrentBuffer(0);
    return notes;
}

QString noteDescription(PLWTextEdit *notes) { return notes->getBuffer(0).trimmed(); }
QString noteAnnotation(PLWTextEdit *notes) { return notes->getBuffer(1).trimmed(); }

void polishPages(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i)
        tabs->widget(i)->ensurePolished();
}

QString titled(const QString &kind, const QString &name)
{
    // Example: titled("Domain", "D1") gives "Domain (D1)"; an empty name gives "Domain".
    return name.isEmpty() ? kind : kind + QStringLiteral(" (") + name + QLatin1Char(')');
}

QTabWidget *dialogFrame(QWidget *dialog, const QPixmap &icon, const QString &title)
{
    dialog->setWindowIcon(icon);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    // Zero margins so the tab widget fills the whole dialog.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tabs = new QTabWidget(dialog);
    layout->addWidget(tabs);
    return tabs;
}

void addTabs(QTabWidget *tabs, std::initializer_list<std::pair<QWidget *, const char *>> pages)
{
    for (const auto &[page, label] : pages)
        tabs->addTab(page, QLatin1String(label));
    polishPages(tabs);
}

MVCPropModelViewList *usedByPage(MVCModel *object, QWidget *parent)
{
    // The page gets its own list built from the users the object answers.
    return new MVCPropModelViewList(std::list<MVCModel *>(object->getUsedByList()), parent);
}

void checkEditor(QWidget *page, int margin, const QString &name, const QString &text, QLineEdit **nameEdit,
                 QTextEdit **textEdit)
{
    auto *layout = new QVBoxLayout(page);
    // A negative margin keeps the layout's default margins and sets the spacing to 2.
    if (margin >= 0) {
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(margin);
    } else {
        layout->setSpacing(2);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Constraint name"), page));
    *nameEdit = new QLineEdit(name, page);
    (*nameEdit)->setObjectName(QStringLiteral("Constraint name"));
    row->addWidget(*nameEdit);
    layout->addLayout(row);
    *textEdit = plainTextEdit(page, text);
    (*textEdit)->setObjectName(QStringLiteral("check"));
    layout->addWidget(*textEdit);
}

QTextEdit *plainTextEdit(QWidget *parent, const QString &text)
{
    auto *edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    edit->setPlainText(text);
    return edit;
}

QTabWidget *checkTabs(QWidget *page, int margin)
{
    auto *layout = new QVBoxLayout(page);
    // Unlike checkEditor, a negative margin here leaves both margins and spacing at the layout's
    // defaults.
    if (margin >= 0) {
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(margin);
    }
    auto *tabs = new QTabWidget(page);
    tabs->setTabPosition(QTabWidget::South);
    layout->addWidget(tabs);
    return tabs;
}

void addCheckTabs(QTabWidget *tabs, QWidget *server, QWidget *client)
{
    tabs->addTab(server, QStringLiteral("Server"));
    tabs->addTab(client, QStringLiteral("Client"));
    tabs->setCurrentIndex(0);
}

QVBoxLayout *groupPage(QWidget *page, const QString &title)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto *group = new QGroupBox(title, page);
    layout->addWidget(group);
    // The stretch below the group keeps the group at the top of the page.
    layout->addStretch(10);
    // The returned layout belongs to the group box, so widgets added to it land inside the group.
    return new QVBoxLayout(group);
}

QTextEdit *informationBox(QWidget *page)
{
    auto *information = new QTextEdit(page);
    information->setObjectName(QStringLiteral("information"));
    information->setReadOnly(true);
    return information;
}

QString informationHtml(const QString &html) { return QStringLiteral("<img src=\"PLWinformation\"/>&nbsp;") + html; }

void touched(PMModel *model)
{
    // A null model is ignored.
    if (model)
        model->setModified(true);
}

} // namespace pmprop
