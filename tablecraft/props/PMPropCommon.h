#pragma once
// Internal helpers of the property dialogs: the two-column property grids
// ("Property" / "Value") with a check box, line edit or combo box per row,
// the widths those grids keep in the settings, and the Notes page.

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

class MVCModel;
class MVCPropModelViewList;
class PLWTextEdit;
class PLWValueList;
class PMDataType;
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
// The model's default-value keywords, sorted, after one empty entry.
QStringList defaultValueItems(const char **values);

// The Checks rows a column and a domain share.
struct ValueChecks {
    QComboBox *defaultValue = nullptr;
    QLineEdit *minimum = nullptr;
    QLineEdit *maximum = nullptr;
    QLineEdit *format = nullptr;
    QLineEdit *unit = nullptr;
    QCheckBox *upperCase = nullptr;
    QCheckBox *lowerCase = nullptr;
    QCheckBox *restrictModify = nullptr;
};
// Default, Minimum, Maximum, Format and Unit, from row first on.
template <class T> void valueRows(QTableWidget *grid, int first, T *object, ValueChecks *checks)
{
    auto *model = object->getModel();
    checks->defaultValue = comboRow(grid, first, QStringLiteral("Default"),
                                    model ? defaultValueItems(model->getDefaultValues()) : QStringList{QString()},
                                    object->getDefault(),
                                    QStringLiteral("specifies a default column value that is entered when no other entry is made"));
    checks->minimum = lineRow(grid, first + 1, QStringLiteral("Minimum"), object->getMinimum());
    checks->maximum = lineRow(grid, first + 2, QStringLiteral("Maximum"), object->getMaximum());
    checks->format = lineRow(grid, first + 3, QStringLiteral("Format"), object->getFormat());
    checks->unit = lineRow(grid, first + 4, QStringLiteral("Unit"), object->getUnit());
}
// Upper Case, Lower Case and Restrict Modify, from row first on.
template <class T> void caseRows(QTableWidget *grid, int first, T *object, ValueChecks *checks)
{
    checks->upperCase = checkRow(grid, first, QStringLiteral("Upper Case"), object->getForceUpperCase(),
                                 QStringLiteral("force values to upper case"));
    checks->lowerCase = checkRow(grid, first + 1, QStringLiteral("Lower Case"), object->getForceLowerCase(),
                                 QStringLiteral("force values to lower case"));
    checks->restrictModify = checkRow(grid, first + 2, QStringLiteral("Restrict Modify"), object->getRestrictModify(),
                                      QStringLiteral("restrict ability to modify value"));
}
// Writes the shared rows back, texts trimmed.
template <class T> void applyValueChecks(T *object, const ValueChecks &checks)
{
    object->setDefault(checks.defaultValue->currentText().trimmed());
    object->setMinimum(checks.minimum->text().trimmed());
    object->setMaximum(checks.maximum->text().trimmed());
    object->setFormat(checks.format->text().trimmed());
    object->setUnit(checks.unit->text().trimmed());
    object->setForceUpperCase(checks.upperCase->isChecked());
    object->setForceLowerCase(checks.lowerCase->isChecked());
    object->setRestrictModify(checks.restrictModify->isChecked());
}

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void take();

    QWidget *page;
    QPointer<QTableWidget> grid;
    QList<int> columns;
    QString key;
    // Run after the widths were read (the key grid fits its columns then).
public:
    std::function<void()> afterRead;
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

// The argument editors of a data-type syntax: an "Arguments" group with
// bold labels for the text and one integer line per placeholder n, p, q, s
// inside the parentheses; each editor is null while the syntax lacks it.
struct ArgEditors {
    QGroupBox *box = nullptr;
    QLineEdit *length = nullptr;
    QLineEdit *precision1 = nullptr;
    QLineEdit *precision2 = nullptr;
    QLineEdit *scale = nullptr;
};
struct ArgValues {
    QString length, precision1, precision2, scale;
};
// Deletes the old group and builds the new one at the end of layout.
void buildArgs(QWidget *page, QVBoxLayout *layout, ArgEditors *editors, const QString &syntax, const ArgValues &values);

// The Values page: the allowed values, filling page.
PLWValueList *valueListPage(QWidget *page, const QStringList &values);

// The data types of a model for a "Data Type" combo box: an empty entry,
// then each type's syntax; current is the type that has the given name.
QComboBox *dataTypeBox(QWidget *page, const std::list<PMDataType *> &types, const QString &name);
// The entry at index, null when out of range.
template <class T> T *itemAt(const std::list<T *> &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return *std::next(list.begin(), index);
}
// The type behind an entry of dataTypeBox.
inline PMDataType *dataTypeAt(const std::list<PMDataType *> &types, int boxIndex) { return itemAt(types, boxIndex - 1); }
// The read-only "information" box below the argument editors.
QTextEdit *informationBox(QWidget *page);
// The information icon followed by html.
QString informationHtml(const QString &html);

// Marks the object's model modified after a dialog wrote to it.
void touched(PMModel *model);

} // namespace pmprop
