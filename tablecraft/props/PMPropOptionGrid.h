#pragma once
// The option grid: a page that holds one "Property" / "Value" grid of rows
// by 2 in a vertical box. Each row has its label in column 0 (read-only)
// and an editor in column 1: a check box, a line edit or an editable combo
// box, named after the label. No selection, no row header, no sorting, no
// moving of columns. The widths of both columns are kept under
// "/Plinthwork/" + the page's run-time class name + "/Col0/Width" and
// "/Col1/Width": read when the page is first polished or shown (its class
// is complete then), written when it is destroyed.
//
// The rows are added in grid order; the grid grows when more rows come
// than it was made with. Applying is the deriving page's: it reads the
// editors with the helpers below (texts trimmed).

#include "PLWPropWidget.h"
#include "PMOptionRow.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace pmprop {
class GridWidths;
class OptionEditors;
}

class Q_DECL_EXPORT PMPropOptionGrid : public PLWPropWidget
{
    Q_OBJECT

public:
    // Entries of a pick list that shows other words than it stores: the
    // shown text and the stored value ("Kilo Byte", "K").
    using Choices = QList<QPair<QString, QString>>;
    // What a number row takes: any whole number, or one without a sign.
    enum Number { Whole, Count };

    PMPropOptionGrid(QWidget *parent, int rows);
    ~PMPropOptionGrid() override;

    QTableWidget *getGrid() const { return grid; }
    // The editor of the row labelled label; null for none.
    QWidget *editor(const QString &label) const;
    // The row the next editor goes into.
    int nextRow() const { return next; }
    // Leaves count rows to a filler of its own (from nextRow() on).
    void skipRows(int count);

    // The key prefix of the widths: "/Plinthwork/" + the class name.
    QString widthsKey() const;
    // Keeps the widths under another class's name (a library page that a
    // dialect shows as its own).
    void setWidthsName(const QString &className);

    QCheckBox *addCheck(const QString &label, bool checked, const QString &tip = QString());
    QLineEdit *addLine(const QString &label, const QString &text, const QString &tip = QString());
    // An editable combo box over items whose edit text is text.
    QComboBox *addCombo(const QString &label, const QStringList &items, const QString &text, const QString &tip = QString());
    // An editable combo box over the shown texts of choices, showing the
    // entry of the stored value; a value without entry (other than the
    // empty one) is shown as an entry of its own, so an untouched row
    // keeps it. Read back with choiceValue.
    QComboBox *addChoice(const QString &label, const Choices &choices, const QString &stored, const QString &tip = QString());
    // The option rows of an object's table (its order, or the given
    // attributes' order) from the next row on; the editors write them back.
    pmprop::OptionEditors *addOptions(const PMOptionRows &rows, const QObject *object, const QList<const char *> &order = {});

    // The text of a line edit or combo box, trimmed.
    static QString textOf(const QWidget *editor);
    // What a choice row stores: the empty text for an empty one, the
    // value of a shown text, any other text as typed (trimmed).
    static QString choiceValue(const QComboBox *box, const Choices &choices);
    // A row that needs a number: true with the trimmed text in value when
    // it is empty or a number of that kind; otherwise a warning says so
    // (titled with the message title), and false: the caller keeps the
    // stored value, which the message names.
    bool numberText(const QLineEdit *edit, const QString &what, const QString &stored, QString *value,
                    Number kind = Whole) const;
    // The title of the messages of numberText ("Sequence (s1)").
    void setMessageTitle(const QString &title) { messageTitle = title; }

private:
    int take();

    QTableWidget *grid = nullptr;
    int next = 0;
    pmprop::GridWidths *widths = nullptr;
    std::vector<std::unique_ptr<pmprop::OptionEditors>> options;
    QString messageTitle;
};
