#pragma once
// Internal helpers of the property dialogs: the two-column property grids
// ("Property" / "Value") with a check box, line edit or combo box per row,
// the widths those grids keep in the settings, and the Notes page. The rows
// and pages of a type definition are in PMPropTypeDef.h.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <iterator>
#include <list>
#include <vector>

#include "PMOptionRow.h"

class MVCModel;
class MVCPropModelViewList;
class PLWTextEdit;
class QPixmap;
class QTextEdit;
class PMModel;
class QGroupBox;
class QVBoxLayout;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace pmprop {

// A grid of rows x 2: no selection, the given headers, no row header,
// column 0 read-only (the labels), no sorting, columns not movable.
QTableWidget *propertyGrid(QWidget *parent, int rows, const QString &first = QStringLiteral("Property"),
                           const QString &second = QStringLiteral("Value"));
void setRowLabel(QTableWidget *grid, int row, const QString &label);
QCheckBox *checkRow(QTableWidget *grid, int row, const QString &label, bool checked, const QString &tip = QString());
QLineEdit *lineRow(QTableWidget *grid, int row, const QString &label, const QString &text, const QString &tip = QString());
// An editable combo box with the items; its edit text is text.
QComboBox *comboRow(QTableWidget *grid, int row, const QString &label, const QStringList &items, const QString &text,
                    const QString &tip = QString());
// The editors of option rows in a property grid: one row each from first
// on, filled from the object (empty without one); apply() writes every editor back in row
// order (texts trimmed unless the row says otherwise). A page that shows
// the rows in another order than the table's names their attributes in
// its order. The rows outlive the editors (they are a class's static
// table).
class Q_DECL_EXPORT OptionEditors
{
public:
    OptionEditors(QTableWidget *grid, int first, const PMOptionRows &rows, const QObject *object,
                  const QList<const char *> &order = {});
    void apply(QObject *object) const;
    // The editor of the option of that attribute; null when none.
    QWidget *editor(const char *attribute) const;
    int count() const { return int(editors.size()); }

private:
    std::vector<const PMOptionRow *> rows;
    std::vector<QWidget *> editors;
};

// A pick list (not editable) in a grid cell with the items; current is
// chosen, and shown as an entry of its own when the items lack it.
QComboBox *cellCombo(QTableWidget *grid, int row, int column, const QStringList &items, const QString &current);
// The editor in the value column of the row labelled label; null for none.
QWidget *rowEditor(QTableWidget *grid, const QString &label);

// A pick list that lacks a stored value shows it as an entry of its own
// (appended, with the value as its data) and selects it, so applying the
// page unchanged keeps the value. Answers the entry's index.
int keepStoredEntry(QComboBox *box, const QString &value);

// The model's default-value keywords, sorted, after one empty entry.
QStringList defaultValueItems(const char **values);

// Keeps the widths of some columns of a grid under "/Plinthwork/" + the
// page's run-time class name + "/Col<n>/Width". The key is taken when the
// page is first polished (its most-derived class is then complete; the
// dialogs polish their pages when built), the stored widths are applied
// then, and store() (from the page's destructor) writes them back.
class GridWidths : public QObject
{
public:
    GridWidths(QWidget *page, QTableWidget *grid, QList<int> columns);
    void store();
    QString prefix() const;
    // Keeps the widths under another class's name (a library page a
    // dialect shows as its own keeps them under the dialect's page name).
    void setClassName(const QString &name) { className = name; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take();

    QWidget *page;
    QPointer<QTableWidget> grid;
    QList<int> columns;
    QString key;
    QString className;
    // Run after the widths were read (the key grid fits its columns then).
public:
    std::function<void()> afterRead;
    // Run before they are read: what it leaves is the default of a width
    // not stored yet.
    std::function<void()> beforeRead;
};

// The Notes page: buffers "Description" and "Annotation", buffer 0 current.
PLWTextEdit *notesPage(QWidget *parent, const QString &description, const QString &annotation);
// Buffer 0 and buffer 1, each trimmed.
QString noteDescription(PLWTextEdit *notes);
QString noteAnnotation(PLWTextEdit *notes);

// Polishes every page of the dialog (so their grids take their width keys
// from their complete classes).
void polishPages(QTabWidget *tabs);

// The frame of a dialog: its icon, its title and one tab widget filling it.
// A dialog title: "Kind (name)", or the kind alone for a nameless object.
QString titled(const QString &kind, const QString &name);
QTabWidget *dialogFrame(QWidget *dialog, const QPixmap &icon, const QString &title);
// Adds the pages as tabs in order, then polishes them.
void addTabs(QTabWidget *tabs, std::initializer_list<std::pair<QWidget *, const char *>> pages);
// The Used By page over a copy of the object's users.
MVCPropModelViewList *usedByPage(MVCModel *object, QWidget *parent);
// Writes the Notes back (buffer 0 and buffer 1, trimmed).
template <class T> void applyNotes(T *object, PLWTextEdit *notes)
{
    object->setDescription(noteDescription(notes));
    object->setAnnotation(noteAnnotation(notes));
}
// A named check: a "Constraint name" line above the expression editor.
void checkEditor(QWidget *page, int margin, const QString &name, const QString &text, QLineEdit **nameEdit,
                 QTextEdit **textEdit);
// A plain-text editor holding text.
QTextEdit *plainTextEdit(QWidget *parent, const QString &text);
// The Additional Checks page: a tab widget along the bottom of page (the
// page's margins and spacing margin, or the layout's own for -1), for the
// server check and the client check made in it; addCheckTabs adds them as
// "Server" and "Client" and shows the server's.
QTabWidget *checkTabs(QWidget *page, int margin = -1);
void addCheckTabs(QTabWidget *tabs, QWidget *server, QWidget *client);
// A page holding one group box (titled, or untitled for an empty title);
// answers the group's layout.
QVBoxLayout *groupPage(QWidget *page, const QString &title);

// The entry at index, null when out of range.
template <class T> T *itemAt(const std::list<T *> &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return *std::next(list.begin(), index);
}
// The read-only "information" box below the argument editors.
QTextEdit *informationBox(QWidget *page);
// The information icon followed by html.
QString informationHtml(const QString &html);

// Marks the object's model modified after a dialog wrote to it.
void touched(PMModel *model);

} // namespace pmprop
