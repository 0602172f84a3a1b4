/*
 * Builds a two-column property grid row by row. Each add call takes the next row, grows the table
 * when its initial row count runs out, and fills the row through the pmprop row helpers. The next
 * field is the only cursor, so rows appear in call order; skipRows and addOptions move it past
 * blocks filled elsewhere. The readers turn editors back into trimmed text, map shown choice texts
 * to stored values and check number rows.
 */
#include "PMPropOptionGrid.h"

#include "MVCModel.h"
#include "PMPropCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

PMPropOptionGrid::PMPropOptionGrid(QWidget *parent, int rows) : PLWPropWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    grid = pmprop::propertyGrid(this, rows);
    layout->addWidget(grid);
    widths = new pmprop::GridWidths(this, grid, {0, 1});
}

PMPropOptionGrid::~PMPropOptionGrid() { widths->store(); }

QWidget *PMPropOptionGrid::editor(const QString &label) const { return pmprop::rowEditor(grid, label); }

// Returns the current row and then advances it; e.g. a grid made with 3 rows and next at 3 grows
// to 4 and hands out row 3.
int PMPropOptionGrid::take()
{
    if (next >= grid->rowCount())
        grid->setRowCount(next + 1);
    return next++;
}

void PMPropOptionGrid::skipRows(int count)
{
    next += count;
    if (next > grid->rowCount())
        grid->setRowCount(next);
}

QString PMPropOptionGrid::widthsKey() const
{
    const QString key = widths->prefix();
    // An empty prefix from GridWidths falls back to the key built from the run-time class name.
    return key.isEmpty() ? QStringLiteral("/Plinthwork/") + QLatin1String(metaObject()->className()) : key;
}

void PMPropOptionGrid::setWidthsName(const QString &className) { widths->setClassName(className); }

QCheckBox *PMPropOptionGrid::addCheck(const QString &label, bool checked, const QString &tip)
{
    return pmprop::checkRow(grid, take(), label, checked, tip);
}

QLineEdit *PMPropOptionGrid::addLine(const QString &label, const QString &text, const QString &tip)
{
    return pmprop::lineRow(grid, take(), label, text, tip);
}

QComboBox *PMPropOptionGrid::addCombo(const QString &label, const QStringList &items, const QString &text, const QString &tip)
{
    return pmprop::comboRow(grid, take(), label, items, text, tip);
}

QComboBox *PMPropOptionGrid::addChoice(const QString &label, const Choices &choices, const QString &stored, const QString &tip)
{
    // One pass collects the shown texts and the index of the stored value, where a later entry
    // with the same value wins. E.g. (Kilo Byte, K), (Mega Byte, M) with stored M give index 1. An
    // empty stored value leaves index 0, the first entry.
    QStringList shown;
    int current = 0;
    for (const auto &[text, value] : choices) {
        if (!stored.isEmpty() && value == stored)
            current = int(shown.size());
        shown << text;
    }
    QComboBox *box = addCombo(label, shown, QString(), tip);
    const bool known = stored.isEmpty() || std::any_of(choices.begin(), choices.end(), [&](const auto &c) { return c.second == stored; });
    if (known)
        box->setCurrentIndex(current);
    else
        pmprop::keepStoredEntry(box, stored);
    return box;
}

pmprop::OptionEditors *PMPropOptionGrid::addOptions(const PMOptionRows &rows, const QObject *object,
                                                    const QList<const char *> &order)
{
    // Rows are reserved for the order list when one is given, else for every row. next then moves
    // by the editors' own count, which can differ from that reservation.
    const int count = order.isEmpty() ? int(rows.size()) : int(order.size());
    if (next + count > grid->rowCount())
        grid->setRowCount(next + count);
    // options owns each OptionEditors, so the returned pointer lives as long as the page.
    options.push_back(std::make_unique<pmprop::OptionEditors>(grid, next, rows, object, order));
    next += options.back()->count();
    return options.back().get();
}

QString PMPropOptionGrid::textOf(const QWidget *editor)
{
    if (auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText().trimmed();
    if (auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text().trimmed();
    return QString();
}

QString PMPropOptionGrid::choiceValue(const QComboBox *box, const Choices &choices)
{
    const QString text = textOf(box);
    if (text.isEmpty())
        return QString();
    for (const auto &[shown, value] : choices) {
        // Shown texts are trimmed before comparing because textOf trims the combo's text.
        if (shown.trimmed() == text)
            return value;
    }
    return text;
}

bool PMPropOptionGrid::numberText(const QLineEdit *edit, const QString &what, const QString &stored, QString *value,
                                  Number kind) const
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression count(QStringLiteral("^[0-9]+$"));
    const QString text = textOf(edit);
    // E.g. "-5" passes Whole but fails Count, and "" passes both and is written out empty. On
    // failure value is left unchanged.
    if (text.isEmpty() || (kind == Whole ? whole : count).match(text).hasMatch()) {
        *value = text;
        return true;
    }
    const QString shape = kind == Whole ? tr("a whole number") : tr("a whole number without a sign");
    const QString kept = stored.isEmpty() ? tr("stays empty") : tr("stays %1").arg(stored);
    // The const_cast only lets this const method pass the page as the message box's parent.
    MVCModel::doMessageBox(const_cast<PMPropOptionGrid *>(this), QStringLiteral("WARNING"), messageTitle,
                           tr("The %1 \"%2\" is not %3; it %4.").arg(what, text, shape, kept));
    return false;
}
