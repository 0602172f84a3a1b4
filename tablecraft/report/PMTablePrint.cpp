// The printed sections of tables (with their columns and indexes) and of
// domains in a report.

#include "PMTableBase.h"

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMHtml.h"
#include "PMIndex.h"

#include "DReport.h"

#include <QPixmap>

namespace {

// An object without a name is printed as "unknown".
QString printName(const MVCModel *object)
{
    return object->getName().isEmpty() ? QStringLiteral("unknown") : object->getName();
}

// A blank line comes before the bold line, and the saved font is restored afterwards, so only that
// one line is bold.
void printBold(DReport *report, const QString &line)
{
    const QFont kept = report->getFont();
    QFont bold = kept;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(line, true, false);
    report->setFont(kept);
}

// An empty comment prints nothing. A comment made only of spaces still prints its heading,
// followed by an empty trimmed line.
void printComment(DReport *report, const QString &comment)
{
    if (comment.isEmpty())
        return;
    report->PrintLine(QString(), true, false);
    report->PrintLine(QStringLiteral("Comment:"), true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(comment.trimmed(), true, true);
}

} // namespace

// Prints the name, the comment, the shape's picture when there is one, then the column details,
// the index list and the index details. The column list is not part of this section.
void PMTableBase::doPrint(DReport *report)
{
    if (!report)
        return;
    printBold(report, printName(this));
    printComment(report, getComment());
    const QImage picture = pmhtml::shapePicture(this);
    if (!picture.isNull())
        report->drawPixmap(QPixmap::fromImage(picture));
    doPrintColumnDetails(report);
    doPrintIndexList(report);
    doPrintIndexDetails(report);
}

void PMTableBase::doPrintColumnList(DReport *report)
{
    report->PrintLine(QString(), true, false);
    report->PrintLine(QStringLiteral("COLUMNS (") + getName() + QLatin1Char(')'), true, false);
    report->PrintLine(QString(), true, false);
    for (PMColumn *column : getColumns())
        report->PrintLine(printName(column), true, false);
}

void PMTableBase::doPrintColumnDetails(DReport *report)
{
    for (PMColumn *column : getColumns()) {
        // The three key slots are always separated by spaces: a column that is only a primary key
        // gives "<sql> pk" followed by two trailing spaces.
        QString line = pmhtml::columnSql(column)
                       + QStringLiteral(" %1 %2 %3").arg(column->getPrimaryKey() ? QStringLiteral("pk") : QString(),
                                                         column->getUniqueKey() ? QStringLiteral("uk") : QString(),
                                                         column->getForeignKey() ? QStringLiteral("fk") : QString());
        // The comment is appended trimmed after one space, so the whole column stays on one line.
        if (!column->getComment().isEmpty())
            line += QLatin1Char(' ') + column->getComment().trimmed();
        report->PrintLine(line, true, true);
    }
}

void PMTableBase::doPrintIndexList(DReport *report)
{
    report->PrintLine(QString(), true, false);
    report->PrintLine(QStringLiteral("INDEXS (") + getName() + QLatin1Char(')'), true, false);
    report->PrintLine(QString(), true, false);
    for (PMIndex *index : getIndexes())
        report->PrintLine(printName(index), true, false);
}

void PMTableBase::doPrintIndexDetails(DReport *report)
{
    for (PMIndex *index : getIndexes()) {
        // A bold heading made of the table and index names, such as "ORDERS - IX1".
        printBold(report, printName(this) + QStringLiteral(" - ") + printName(index));
        printComment(report, index->getComment());
        // The static_cast below assumes that every object returned for "PMIndexColumn" really is a
        // PMIndexColumn. Each one prints as its name, a space and its order.
        const MVCModelList indexColumns = index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1);
        if (!indexColumns.empty()) {
            report->PrintLine(QString(), true, false);
            for (MVCModel *object : indexColumns)
                report->PrintLine(object->getName() + QLatin1Char(' ') + static_cast<PMIndexColumn *>(object)->getOrder(),
                                  true, false);
        }
        report->PrintLine(QString(), true, false);
        report->PrintLine(QStringLiteral("Options:"), true, false);
        report->PrintLine(QString(), true, false);
        // Unique prints "Yes" or "No" from the index flag.
        report->PrintLine(QStringLiteral("Unique - %1").arg(index->getUnique() ? QStringLiteral("Yes") : QStringLiteral("No")),
                          true, false);
    }
}

// A domain prints only its name and its comment.
void PMDomain::doPrint(DReport *report)
{
    if (!report)
        return;
    printBold(report, printName(this));
    printComment(report, getComment());
}
