// The HTML pages of a table and of a derived table, and the fragments that
// its columns, indexes and index columns give the export.

#include "PMTableBase.h"

#include "PMColumn.h"
#include "PMHtml.h"
#include "PMIndex.h"
#include "PMTableDerived.h"

#include <QImage>

namespace {

// Opens the bordered full-width tables of the table page; the caller closes each one.
const char tableHtmlStructureOpen[] =
    "<TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\" CELLSPACING=\"0\" SUMMARY=\"\">\n";

// A blue heading row spanning span columns: 2 over the structure and index tables, 1 over the
// detail table, which has no rows.
QString tableHtmlHeading(const char *title, int span)
{
    return QStringLiteral("<TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n<TH ALIGN=\"left\" COLSPAN=\"%1\"><FONT SIZE=\"+2\">\n<B>%2</B></FONT></TH>\n</TR>\n")
        .arg(span)
        .arg(QLatin1String(title));
}

// The column and index fragments put this check mark in the cell of a set flag; an unset flag
// leaves the cell empty.
const char tableHtmlCheckMark[] = "<img src=\"CheckMark.png\" border=0>";

// The derived table's structure tables: indented, with their own spacing.
QString derivedHtmlStructureOpen(const char *title)
{
    // Unlike tableHtmlHeading, the span here is always 2.
    return QStringLiteral("       <TABLE BORDER=\"1\" WIDTH=\"100%\" CELLPADDING=\"3\"         CELLSPACING=\"0\" SUMMARY=\"\">\n"
                          "       <TR BGCOLOR=\"#CCCCFF\" CLASS=\"TableHeadingColor\">\n"
                          "       <TH ALIGN=\"left\" COLSPAN=\"2\"><FONT SIZE=\"+2\">\n"
                          "       <B>%1</B></FONT></TH>\n</TR>\n")
        .arg(QLatin1String(title));
}

// The picture of the box, right-aligned, at its drawn size.
QString tablePictureBlock(const QString &picture, const QRectF &box)
{
    // The sizes come from the shape's bounding box, up to six significant digits: a width of
    // 123.456789 is written as 123.457px.
    return QStringLiteral("<DIV style=\"text-align: right;\"><IMG SRC=\"") + pmhtml::link(picture)
           + QStringLiteral("\" title=\"\" alt=\"\" style=\"width: ") + QString::number(box.width(), 'g', 6)
           + QStringLiteral("px; height: ") + QString::number(box.height(), 'g', 6)
           + QStringLiteral("px;\" align=\"middle\"><BR></DIV>\n");
}

// A column's row of the structure table: its definition and comment, then
// the keys it is in.
QString tableColumnRow(PMColumn *column)
{
    using pmhtml::escape;
    QString row = QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>") + escape(pmhtml::columnSql(column))
                  + QLatin1Char('\n');
    // The comment line is added only when the column has one, indented by ten non-breaking blanks.
    if (!column->getComment().isEmpty())
        row += QStringLiteral("<BR> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;")
               + escape(column->getComment().trimmed()) + QLatin1Char('\n');
    // The keys cell has one blank before each of the three slots, empty ones included, so a
    // foreign key alone reads as three blanks then "Foreign Key".
    return row + QStringLiteral("</TD>\n<TD>")
           + QStringLiteral(" %1 %2 %3")
                 .arg(column->getPrimaryKey() ? QStringLiteral("Primary Key") : QString(),
                      column->getUniqueKey() ? QStringLiteral("Unique Key") : QString(),
                      column->getForeignKey() ? QStringLiteral("Foreign Key") : QString())
           + QStringLiteral("</TD>\n</TR>\n");
}

// A single-cell row of the derived table's page.
QString derivedNameRow(const QString &name)
{
    // The name is escaped; the row has one cell under a heading that spans two.
    return QStringLiteral("  <TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n  <TD>") + pmhtml::escape(name)
           + QStringLiteral("</TD></TR>\n");
}

} // namespace

QString pmhtml::columnSql(PMColumn *column)
{
    // The dialect's definition; a plug-in without a column class of its own
    // gets the name and the type.
    const QString sql = column->getSQLCreate(false);
    // A column price whose type with arguments reads NUMERIC(10,2), and which has no dialect SQL,
    // gives "price NUMERIC(10,2)".
    return sql.isEmpty() ? column->getName() + QLatin1Char(' ') + column->getDataTypeWithArgs() : sql;
}

// Writes the table's picture, then builds its page: the notes, the picture, the structure table,
// the column details and one section per index.
QString PMTableBase::getExportDescription(MVCExportHTML *html, bool print)
{
    using pmhtml::escape;
    const QList<PMColumn *> columns = getColumns();
    const QRectF box = boundingRect();
    const QString picture = pmhtml::pictureFile(html, this);
    const QImage image = pmhtml::shapePicture(this);
    // The picture is put before the page is built. In a folder export a failed write returns an
    // empty page at once, while in print the page is still built. A null picture writes nothing
    // and is left off the page.
    if (!image.isNull() && !pmhtml::putPicture(html, picture, image) && !print)
        return QString();

    QString body = QStringLiteral("<H2> Table ") + escape(getName()) + QStringLiteral("</H2>\n<HR>\n<DL>\n<PRE> Comment \n")
                   + escape(getComment().trimmed()) + QStringLiteral("</PRE>\n");
    if (!getAnnotation().isEmpty())
        body += QStringLiteral("       <PRE> Annotation \n       ") + pmhtml::notes(getAnnotation()) + QStringLiteral("</PRE>\n");
    if (!getDescription().isEmpty())
        body += QStringLiteral("       <PRE> Description \n       ") + pmhtml::notes(getDescription()) + QStringLiteral("</PRE>");
    body += QStringLiteral("</DL>\n<P>\n<P>\n");
    if (!image.isNull())
        body += tablePictureBlock(picture, box);
    body += QStringLiteral("<HR>\n<P>\n<BR>\n");
    body += QLatin1String(tableHtmlStructureOpen) + tableHtmlHeading("Table Structure", 2);
    // One row per column, in getColumns order, the same order the detail block uses.
    for (PMColumn *column : columns)
        body += tableColumnRow(column);
    // The column detail block follows the structure table and comes before every index section.
    body += QStringLiteral("       </TABLE>\n") + getExportColumnDetail();
    for (PMIndex *index : getIndexes()) {
        body += QStringLiteral("  <H2> Index ") + escape(index->getName())
                + QStringLiteral("</H2>\n  <HR>\n  <DL>\n  <DT><PRE> Comment \n  <DT>") + escape(index->getComment())
                + QStringLiteral("</DT></PRE></DT></DL>\n<P>\n<P>\n<HR>\n<P>\n<BR>\n");
        body += QLatin1String(tableHtmlStructureOpen) + tableHtmlHeading("Index Structure", 2);
        // The children are filtered by class name, which is what lets the static_cast below treat
        // each as a PMIndexColumn.
        for (MVCModel *object : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
            auto *indexColumn = static_cast<PMIndexColumn *>(object);
            body += QStringLiteral("<TR BGCOLOR=\"white\" CLASS=\"TableRowColor\">\n<TD>") + escape(indexColumn->getName())
                    + QLatin1Char(' ') + escape(indexColumn->getOrder()) + QStringLiteral("</TD>\n<TD>")
                    + (index->getUnique() ? QStringLiteral("Unique") : QString()) + QStringLiteral("</TD>\n</TR>\n");
        }
        body += QStringLiteral("       </TABLE>\n");
    }
    return pmhtml::objectPage(html, print, this, body);
}

// Uses the same picture rule as PMTableBase, then lists the inherited tables and a structure table
// of inherited names followed by full rows of its own columns.
QString PMTableDerived::getExportDescription(MVCExportHTML *html, bool print)
{
    using pmhtml::escape;
    const QRectF box = boundingRect();
    const QString picture = pmhtml::pictureFile(html, this);
    const QImage image = pmhtml::shapePicture(this);
    if (!image.isNull() && !pmhtml::putPicture(html, picture, image) && !print)
        return QString();

    // No column details and no index sections: the tables it inherits,
    // then the inherited columns and its own.
    QString body = QStringLiteral("       <H2> Table Derived ") + escape(getName())
                   + QStringLiteral("</H2>\n    <HR>\n     <DL>\n     <PRE> Comment \n       ") + escape(getComment().trimmed())
                   + QStringLiteral("</PRE>\n");
    if (!getAnnotation().isEmpty())
        body += QStringLiteral("       <PRE> Annotation \n       ") + pmhtml::notes(getAnnotation()) + QStringLiteral("</PRE>\n");
    if (!getDescription().isEmpty())
        body += QStringLiteral("       <PRE> Description \n       ") + pmhtml::notes(getDescription()) + QStringLiteral("</PRE>");
    body += QStringLiteral("       </DL>\n       <P>\n       <P>\n");
    if (!image.isNull())
        body += tablePictureBlock(picture, box);
    body += QStringLiteral("<HR>\n<P>\n       <BR>\n") + derivedHtmlStructureOpen("Inherited Tables");
    for (const QString &name : getInheritedTableNames())
        body += derivedNameRow(name);
    body += QStringLiteral("       </TABLE>\n       <BR>\n") + derivedHtmlStructureOpen("Table Structure");
    // Inherited columns get their names only, in single-cell rows; its own columns get the full
    // two-cell rows.
    for (const QString &name : getInheritedColumnNames({}))
        body += derivedNameRow(name);
    for (PMColumn *column : getColumns())
        body += tableColumnRow(column);
    body += QStringLiteral("       </TABLE>\n");
    return pmhtml::objectPage(html, print, this, body);
}

// Builds the detail block: a one-column heading table closed at once, then for each column an
// anchor, its name, its SQL and its comment, annotation and description.
QString PMTableBase::getExportColumnDetail()
{
    using pmhtml::escape;
    QString block = QStringLiteral("<P>\n") + QLatin1String(tableHtmlStructureOpen)
                    + tableHtmlHeading("Structure Detail", 1) + QStringLiteral("</TABLE>\n");
    for (PMColumn *column : getColumns()) {
        // The anchor is the column's name as an attribute value.
        block += QStringLiteral("<A NAME=\"") + escape(column->getName()) + QStringLiteral("\"><!-- --></A>\n<H3>")
                 + escape(column->getName()) + QStringLiteral("</H3>\n<PRE>") + escape(pmhtml::columnSql(column))
                 + QStringLiteral("</PRE>\n<DL>\n<DD>") + escape(column->getComment())
                 + QStringLiteral("<P><DD><DL></DL></DD>\n<DD>") + pmhtml::notes(column->getAnnotation())
                 + QStringLiteral("<P><DD><DL></DL></DD>\n<DD>") + pmhtml::notes(column->getDescription())
                 + QStringLiteral("<P><DD><DL></DL></DD>\n<DD><DL>\n</DL>\n</DD>\n</DL>\n<HR>\n");
    }
    return block;
}

// The column fragment holds the description notes and a details table of escaped type, length,
// decimals and default, with check marks for primary key, foreign key and mandatory.
QString PMColumn::getExportDescription(MVCExportHTML *, bool)
{
    auto mark = [](bool on) { return on ? QLatin1String(tableHtmlCheckMark) : QLatin1String(); };
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(getDescription())
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>Data Type</TD><TD>")
           + pmhtml::escape(getDataType()) + QStringLiteral("</TD></TR>\n  <TR><TD>Length</TD><TD>")
           + pmhtml::escape(getLength()) + QStringLiteral("</TD></TR>\n  <TR><TD>Decimals</TD><TD>")
           + pmhtml::escape(getScale()) + QStringLiteral("</TD></TR>\n  <TR><TD>Default</TD><TD>")
           + pmhtml::escape(getDefault()) + QStringLiteral("</TD></TR>\n  <TR><TD>Primary Key</TD><TD><CENTER>")
           + mark(getPrimaryKey()) + QStringLiteral("</CENTER></TD></TR>\n  <TR><TD>Foreign Key</TD><TD><CENTER>")
           + mark(getForeignKey()) + QStringLiteral("</CENTER></TD></TR>\n  <TR><TD>Mandatory</TD><TD><CENTER>")
           + mark(getMandatory()) + QStringLiteral("</CENTER></TD></TR>\n</TABLE>\n");
}

// The index fragment holds its description notes and one Unique row, marked when the index is
// unique.
QString PMIndex::getExportDescription(MVCExportHTML *, bool)
{
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(getDescription())
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>Unique</TD><TD><CENTER>")
           + (getUnique() ? QLatin1String(tableHtmlCheckMark) : QLatin1String())
           + QStringLiteral("</CENTER></TD></TR>\n</TABLE>\n");
}

// The index column fragment holds its description notes and its order, escaped.
QString PMIndexColumn::getExportDescription(MVCExportHTML *, bool)
{
    return QStringLiteral("<B>Description</B>\n<BR><BR>\n") + pmhtml::notes(getDescription())
           + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n  <TR><TD>Order</TD><TD>")
           + pmhtml::escape(getOrder()) + QStringLiteral("</TD></TR>\n</TABLE>\n");
}
