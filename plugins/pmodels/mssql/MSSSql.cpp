/*
 * Turns an SQL Server model's objects into script text. The constructor gives the generic
 * PMSqlWriter its names and words, and each override returns one fragment that the base writer
 * places in the script. Column and domain types pass through mssTypeText, so a length of -1 read
 * from a catalogue comes out as max. Stored code whose definition is the encrypted-trigger notice
 * becomes comment lines instead of a statement.
 */
#include "MSSSql.h"

#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "PMSqlComment.h"
#include "PMSqlNames.h"
#include "PMTableBase.h"

#include <QRegularExpression>

namespace {

// The words SQL Server reserves: a name spelt as one of them is written in
// square brackets.
const char mssReservedWords[] =
    "ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BACKUP BEGIN BETWEEN BREAK BROWSE BULK BY CASCADE CASE CHECK "
    "CHECKPOINT CLOSE CLUSTERED COALESCE COLLATE COLUMN COMMIT COMPUTE CONSTRAINT CONTAINS CONTAINSTABLE CONTINUE "
    "CONVERT CREATE CROSS CURRENT CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATABASE DBCC "
    "DEALLOCATE DECLARE DEFAULT DELETE DENY DESC DISK DISTINCT DISTRIBUTED DOUBLE DROP DUMP ELSE END ERRLVL ESCAPE "
    "EXCEPT EXEC EXECUTE EXISTS EXIT EXTERNAL FETCH FILE FILLFACTOR FOR FOREIGN FREETEXT FREETEXTTABLE FROM FULL "
    "FUNCTION GOTO GRANT GROUP HAVING HOLDLOCK IDENTITY IDENTITY_INSERT IDENTITYCOL IF IN INDEX INNER INSERT "
    "INTERSECT INTO IS JOIN KEY KILL LEFT LIKE LINENO LOAD MERGE NATIONAL NOCHECK NONCLUSTERED NOT NULL NULLIF OF "
    "OFF OFFSETS ON OPEN OPENDATASOURCE OPENQUERY OPENROWSET OPENXML OPTION OR ORDER OUTER OVER PERCENT PIVOT PLAN "
    "PRECISION PRIMARY PRINT PROC PROCEDURE PUBLIC RAISERROR READ READTEXT RECONFIGURE REFERENCES REPLICATION "
    "RESTORE RESTRICT RETURN REVERT REVOKE RIGHT ROLLBACK ROWCOUNT ROWGUIDCOL RULE SAVE SCHEMA SECURITYAUDIT SELECT "
    "SEMANTICKEYPHRASETABLE SEMANTICSIMILARITYDETAILSTABLE SEMANTICSIMILARITYTABLE SESSION_USER SET SETUSER "
    "SHUTDOWN SOME STATISTICS SYSTEM_USER TABLE TABLESAMPLE TEXTSIZE THEN TO TOP TRAN TRANSACTION TRIGGER TRUNCATE "
    "TRY_CONVERT TSEQUAL UNION UNIQUE UNPIVOT UPDATE UPDATETEXT USE USER VALUES VARYING VIEW WAITFOR WHEN WHERE "
    "WHILE WITH WITHIN WRITETEXT GO";

} // namespace

// GO is the batch line that closes each view and stored code. codeEnd is two line ends, of which
// storedCodeCreate keeps only the last.
MSSSqlWriter::MSSSqlWriter()
    : PMSqlWriter(mssNames(), [] {
        Words w;
        w.checkComment = QStringLiteral("\n--Check Constraints\n");
        w.checkAdd = QStringLiteral(" ADD \n   CONSTRAINT ");
        w.checkGap = QStringLiteral(" ");
        w.codeEnd = QStringLiteral("\n\n");
        w.batchLine = QStringLiteral("GO");
        return w;
    }())
{
}

const PMSqlNames &MSSSqlWriter::mssNames()
{
    // Built once, on the first call, which the constructor already makes while it initialises its
    // base. SkipEmptyParts keeps a doubled space in the word list from adding an empty word.
    static const PMSqlNames names([] {
        PMSqlNames::Dialect d;
        d.open = u'[';
        d.close = u']';
        d.plain = QStringLiteral("[A-Za-z_][A-Za-z0-9_@$#]*");
        d.keepCase = false;
        // GO, the batch line, ends the list, so a name spelt GO counts as reserved;
        // mss_quoted_names has a column and an index on GO.
        d.reserved = QString::fromLatin1(mssReservedWords).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return d;
    }());
    return names;
}

QString MSSSqlWriter::encryptedNotice() { return QStringLiteral("Definition is encrypted ..."); }

QString MSSSqlWriter::mssTypeText(PMTypeDef *type)
{
    QString text = typeText(type);
    // Only a length of exactly -1 is rewritten. VARCHAR(-1) becomes VARCHAR(max), and a first
    // argument in (-1, 2) becomes (max, 2), with the captured comma or parenthesis put back by \1.
    if (type->getLength().trimmed() == QLatin1String("-1")) {
        static const QRegularExpression unbounded(QStringLiteral("\\(\\s*-1\\s*([,)])"));
        text.replace(unbounded, QStringLiteral("(max\\1"));
    }
    return text;
}

// --- columns and tables ---

QString MSSSqlWriter::columnLine(PMColumn *column) const
{
    QString text = name(column->getName());
    if (!column->getModel())
        return text;
    // A column of a user data type takes the domain's type and default, and its own default is not
    // written: a column default of 1 under a domain defaulting to 0 gives DEFAULT 0.
    if (PMDomain *domain = column->getDomain()) {
        text += QLatin1Char(' ') + mssTypeText(domain);
        if (!domain->getDefault().isEmpty())
            text += QStringLiteral(" DEFAULT ") + domain->getDefault();
    } else {
        text += QLatin1Char(' ') + mssTypeText(column);
        if (!column->getDefault().isEmpty())
            text += QStringLiteral(" DEFAULT ") + column->getDefault();
    }
    if (column->getMandatory())
        text += QStringLiteral(" NOT NULL");
    // Read as long longs from the properties AutoInc, Seed and Increment, after NOT NULL: seed 100
    // and increment 10 give " IDENTITY (100, 10)".
    if (column->property("AutoInc").toBool())
        text += QStringLiteral(" IDENTITY (%1, %2)")
                    .arg(column->property("Seed").toLongLong())
                    .arg(column->property("Increment").toLongLong());
    return text;
}

QString MSSSqlWriter::tableTail(PMTableBase *t) const
{
    QString text;
    const QString on = t->property("On").toString();
    const QString textImageOn = t->property("TextImageOn").toString();
    // ON comes before TEXTIMAGE_ON. Both file groups go through name(), so a reserved word such as
    // DEFAULT is bracketed.
    if (!on.isEmpty())
        text += QStringLiteral("\nON ") + name(on);
    if (!textImageOn.isEmpty())
        text += QStringLiteral("\nTEXTIMAGE_ON ") + name(textImageOn);
    return text;
}

QString MSSSqlWriter::indexDrop(PMIndex *index) const
{
    PMTableBase *t = index->getTable();
    return QStringLiteral("DROP INDEX ") + name(index->getName()) + QStringLiteral(" ON ")
           + (t ? table(t->getName()) : QString()) + QStringLiteral(";\n");
}

// --- domains, views and stored code ---

QString MSSSqlWriter::domainCreate(PMDomain *domain) const
{
    return QStringLiteral("EXEC sp_addtype ") + table(domain->getName()) + QStringLiteral(", ")
           + names().literal(mssTypeText(domain)) + QStringLiteral(";\n\n");
}

QString MSSSqlWriter::domainDrop(PMDomain *domain) const
{
    return QStringLiteral("EXEC sp_droptype ") + names().literal(domain->getName()) + QStringLiteral(";\n");
}

QString MSSSqlWriter::viewCreate(const View &view) const
{
    return QStringLiteral("CREATE VIEW ") + table(view.name) + QStringLiteral(" \n  AS ") + view.definition
           + QStringLiteral("\n\n");
}

// Matches on text alone. The definition must equal encryptedNotice(), the same words
// MSSTrigger::doLoad sets, and the create text must be empty. The notice then becomes "-- " lines
// followed by codeEnd minus its first character, which is one line end.
QString MSSSqlWriter::storedCodeCreate(const StoredCode &code) const
{
    // A notice in place of a source is no statement.
    if (code.createText.isEmpty() && code.definition == encryptedNotice())
        return pmsqlcomment::commentLines(code.definition) + words().codeEnd.mid(1);
    return PMSqlWriter::storedCodeCreate(code);
}
