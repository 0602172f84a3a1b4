/*
 * Supplies the DB2 plugin's script cases and the helpers that fill a model for them. column parses
 * a text form into a column that has either a data type or a distinct type, and table adds a table
 * from such forms. distinctType, sequence and set create objects or set their options, and each
 * reports a fixture failure instead of stopping. deptAndEmp builds the two related tables that
 * several cases share. cases returns the list; each entry has a name, a flag, a description and a
 * lambda that fills the given model, where a distinct type must exist before a column names it.
 */
#pragma once
// The DB2 model's own script cases: each builds a small model through the
// model's own factories and names what it shows. The text test compares
// each case's whole script with expected/<case>.sql byte for byte; the
// file test writes, reads and writes each case's model again.
//
// Most DB2 types show no argument letters in their syntax ("VARCHAR",
// "CHAR"), so the kit's fixtures cannot give them a length: column() here
// takes "name TYPE(length[,scale]) [NOT NULL]" and sets the length and
// scale, the two arguments a DB2 column has.

#include "DialectCases.h"

#include <QRegularExpression>

namespace db2cases {

using swtest::cases::Case;
using swtest::cases::PostgreSQLOnly;

// A column from "name TYPE[(length[,scale])] [NOT NULL]"; a name in double
// quotes may hold blanks and doubled quotes. A type that is a distinct
// type of the model makes the column use it.
inline PMColumn *column(PMTableBase *table, const QString &form)
{
    // The groups are the name (quoted, with doubled quotes inside, or a run of non-blanks), the
    // type, the length, the scale and NOT NULL. The type group is lazy and stops at "(", so
    // multi-word types survive: "LONGG LONG VARGRAPHIC(100)" gives the type "LONG VARGRAPHIC" and
    // the length 100. In "ID INTEGER NOT NULL", the lazy type stops at "INTEGER" and NOT NULL
    // fills the last group.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\"(?:[^\"]|\"\")+\"|\\S+)\\s+([^(]*?)\\s*(?:\\(\\s*([^,)]*?)\\s*(?:,\\s*([^)]*?)\\s*)?\\))?"
                       "\\s*(NOT NULL)?\\s*$"));
    const QRegularExpressionMatch m = shape.match(form);
    // A form that does not match is reported and no column is made. table() ignores the null
    // return and goes on with the next form.
    if (!m.hasMatch()) {
        swtest::detail::fixtureFailure(QStringLiteral("no column in \"%1\"").arg(form));
        return nullptr;
    }
    QString name = m.captured(1);
    // The outer quotes are stripped and the doubled quotes undone: "\"Say \"\"Hi\"\"\"" becomes
    // Say "Hi".
    if (name.startsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    PMColumn *c = table->getNewColumn();
    c->setName(name);
    // The mandatory flag is set before the distinct-type branch, so "PRICE MONEY NOT NULL" keeps
    // its NOT NULL.
    c->setMandatory(!m.captured(5).isEmpty());
    PMModel *model = table->getModel();
    const QString type = m.captured(2);
    // A name the model resolves to a distinct type wins over a data type, and any length or scale
    // in the form is then not stored.
    if (PMDomain *domain = model->getDomain(type, true)) {
        c->setDomain(domain);
        return c;
    }
    // An unknown type is reported, but the column is still kept with that type.
    if (!model->getDataType(type))
        swtest::detail::fixtureFailure(QStringLiteral("no DB2 type %1").arg(type));
    c->setLength(m.captured(3));
    c->setScale(m.captured(4));
    c->setDataType(type);
    return c;
}

inline PMTableNormal *table(PMModel *m, const QString &name, const QStringList &columns)
{
    // The table is created empty; each form then adds one column, and doAdjustToText runs once
    // after all of them.
    PMTableNormal *t = swtest::addTable(m, name, {});
    for (const QString &form : columns)
        column(t, form);
    t->doAdjustToText();
    return t;
}

inline PMColumn *col(PMTableBase *t, const char *name) { return t->getColumn(QLatin1String(name)); }

// A distinct type over "TYPE[(length[,scale])]".
inline PMDomain *distinctType(PMModel *m, const char *name, const char *type, const char *length = "",
                              const char *scale = "")
{
    // A null return is reported here; the callers that go on to use the result check it
    // themselves.
    PMDomain *d = m->getNewDomain();
    if (!d) {
        swtest::detail::fixtureFailure(QStringLiteral("no distinct type"));
        return nullptr;
    }
    d->setName(QLatin1String(name));
    d->setLength(QLatin1String(length));
    d->setScale(QLatin1String(scale));
    d->setDataType(QLatin1String(type));
    return d;
}

inline PMSequence *sequence(PMModel *m, const char *name)
{
    // Reports a failure and still returns the null, so callers test the result before using it.
    PMSequence *s = m->getNewSequence();
    if (!s)
        swtest::detail::fixtureFailure(QStringLiteral("no sequence"));
    else
        s->setName(QLatin1String(name));
    return s;
}

inline void set(QObject *object, const char *property, const QVariant &value)
{
    // QObject::setProperty returns false for a name that is no declared property, and it then only
    // adds a dynamic one. So a misspelt option is reported instead of being quietly ignored.
    if (!object || !object->setProperty(property, value))
        swtest::detail::fixtureFailure(QStringLiteral("no option %1").arg(QLatin1String(property)));
}

// DEPT(ID, CODE) with its primary and unique keys and EMP(ID, DEPT_ID)
// with its primary key and a foreign key to DEPT, ON DELETE CASCADE and
// ON UPDATE RESTRICT.
inline PMReference *deptAndEmp(PMModel *m)
{
    // Both tables carry the ADMIN schema in their names, so the script shows qualified names.
    PMTableNormal *dept = table(m, QStringLiteral("ADMIN.DEPT"), {"ID INTEGER NOT NULL", "CODE CHARACTER(4) NOT NULL"});
    swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
    swtest::addKey(dept, PMTableBase::KeyUnique, QStringLiteral("UK_DEPT_CODE"), {"CODE"});
    PMTableNormal *emp = table(m, QStringLiteral("ADMIN.EMP"), {"ID INTEGER NOT NULL", "DEPT_ID INTEGER"});
    swtest::addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
    // The pair maps EMP's DEPT_ID to DEPT's ID. The key options are set only when the reference
    // and its key both exist.
    PMReference *line = swtest::addReference(m, QStringLiteral("FK_EMP_DEPT"), emp, dept, {{"DEPT_ID", "ID"}});
    if (line && line->getKey()) {
        line->getKey()->setOnDelete(QStringLiteral("CASCADE"));
        line->getKey()->setOnUpdate(QStringLiteral("RESTRICT"));
    }
    return line;
}

inline QList<Case> cases()
{
    return swtest::cases::detail::ownCases({
        {"db2_columns", PostgreSQLOnly,
         "identity columns (BY DEFAULT with START WITH and INCREMENT BY; ALWAYS with an increment alone), WITH "
         "DEFAULT before identity, a generated expression, each LOB unit, FOR BIT DATA, a distinct type's column",
         [](PMModel *m) {
             // MONEY must exist before the table, so that "PRICE MONEY NOT NULL" resolves to the
             // distinct type.
             distinctType(m, "MONEY", "DECIMAL", "10", "2");
             PMTableNormal *t = table(m, QStringLiteral("ITEM"),
                                      {"ID INTEGER NOT NULL", "SEQ_NO BIGINT NOT NULL", "QTY INTEGER", "A INTEGER",
                                       "B INTEGER", "TOTAL INTEGER", "PIC1 BLOB(512)", "PIC2 BLOB(2)", "PIC3 BLOB(1)",
                                       "DOC CLOB(64)", "WIDE DBCLOB(16)", "NOSIZE BLOB", "RAW VARCHAR(20)",
                                       "RAWC CHARACTER(8)", "G GRAPHIC(4)", "LONGG LONG VARGRAPHIC(100)",
                                       "AMOUNT DECIMAL(10,2)", "SCALED DECIMAL", "PRICE MONEY NOT NULL"});
             // By default, with a start of 100 and an increment of 10, this column shows the full
             // identity clause.
             PMColumn *id = col(t, "ID");
             set(id, "Identity", true);
             set(id, "GeneratedByDefault", true);
             set(id, "IdentityStartWith", QStringLiteral("100"));
             set(id, "IdentityIncrementBy", QStringLiteral("10"));
             // An increment without a start: columnLine drops the increment and writes only
             // GENERATED ALWAYS AS IDENTITY.
             PMColumn *seq = col(t, "SEQ_NO");
             set(seq, "Identity", true);
             set(seq, "IdentityIncrementBy", QStringLiteral("5"));
             PMColumn *qty = col(t, "QTY");
             // A default together with Identity shows that WITH DEFAULT wins.
             qty->setDefault(QStringLiteral("0"));
             set(qty, "Identity", true);
             set(col(t, "TOTAL"), "Generated", QStringLiteral("A + B"));
             set(col(t, "PIC1"), "LOBLengthUnit", QStringLiteral("K"));
             set(col(t, "PIC2"), "LOBLengthUnit", QStringLiteral("M"));
             set(col(t, "PIC3"), "LOBLengthUnit", QStringLiteral("G"));
             set(col(t, "DOC"), "LOBLengthUnit", QStringLiteral("M"));
             set(col(t, "NOSIZE"), "LOBLengthUnit", QStringLiteral("G"));
             set(col(t, "RAW"), "ForBitData", true);
             set(col(t, "RAWC"), "ForBitData", true);
             set(col(t, "G"), "ForBitData", true);
             set(col(t, "DOC"), "ForBitData", true);
             // A scale without a length: formatDataType writes plain DECIMAL. PRICE's ForBitData
             // on the next line is ignored because that column uses a distinct type.
             col(t, "SCALED")->setScale(QStringLiteral("2"));
             set(col(t, "PRICE"), "ForBitData", true);
         }},
        {"db2_distinct_types", PostgreSQLOnly,
         "distinct types: WITH COMPARISONS and a comment with a quote; a CLOB(1 M); FOR BIT DATA without comparisons",
         [](PMModel *m) {
             PMDomain *money = distinctType(m, "MONEY", "DECIMAL", "10", "2");
             // Length "1" with unit M is written as CLOB(1 M).
             PMDomain *text = distinctType(m, "ADMIN.NOTE_T", "CLOB", "1");
             PMDomain *bytes = distinctType(m, "BYTES_T", "VARCHAR", "16");
             if (!money || !text || !bytes)
                 return;
             money->setComment(QStringLiteral("It's mine"));
             text->setUnit(QStringLiteral("M"));
             set(bytes, "ForBitData", true);
             set(bytes, "WithComparisons", false);
             // The columns name both distinct types, including the schema-qualified one, so they
             // are written by name and not by their base types.
             table(m, QStringLiteral("WALLET"), {"ID INTEGER NOT NULL", "CASH MONEY", "MEMO ADMIN.NOTE_T"});
         }},
        {"db2_keys_inside", PostgreSQLOnly, "primary, unique and foreign keys inside their tables, with the key's options",
         [](PMModel *m) {
             // compactAll is called before any table exists; by its description, this case expects
             // the keys inside their tables.
             swtest::cases::detail::compactAll(m);
             deptAndEmp(m);
         }},
        {"db2_keys_outside", PostgreSQLOnly,
         "keys as ALTER TABLE statements after the table comments; the foreign key in the reference section",
         [](PMModel *m) {
             PMReference *line = deptAndEmp(m);
             if (!line)
                 return;
             // EMP is found as the child table of the foreign key, so the comment goes on the
             // table that holds the reference.
             auto *emp = static_cast<PMTableBase *>(line->getKey()->getChildTableObject());
             emp->setComment(QStringLiteral("the firm's people"));
         }},
        {"db2_table", PostgreSQLOnly,
         "a table with table and column comments (quotes doubled), checks and indexes with every option and comments; "
         "an index used by a key and one left out of the script are absent",
         [](PMModel *m) {
             PMTableNormal *t = table(m, QStringLiteral("ADMIN.EMP"),
                                      {"ID INTEGER NOT NULL", "LAST_NAME VARCHAR(30)", "FIRST_NAME VARCHAR(30)",
                                       "SALARY DECIMAL(8,2)", "BONUS DECIMAL(8,2)"});
             swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
             t->setComment(QStringLiteral("the firm's people"));
             col(t, "ID")->setComment(QStringLiteral("it's the key"));
             col(t, "SALARY")->setComment(QStringLiteral("before tax"));
             col(t, "SALARY")->setServerCheckName(QStringLiteral("CK_SALARY"));
             col(t, "SALARY")->setServerCheck(QStringLiteral("SALARY > 0"));
             col(t, "BONUS")->setServerCheck(QStringLiteral("BONUS > 0")); // no name: not written
             // LAST_NAME ASC and FIRST_NAME DESC give the sort orders that indexCreate checks with
             // fits before writing them.
             PMIndex *names = swtest::addIndex(t, QStringLiteral("IX_EMP_NAME"), {"LAST_NAME ASC", "FIRST_NAME DESC"}, true);
             PMIndex *all = swtest::addIndex(t, QStringLiteral("IX_EMP_SALARY"), {"SALARY"});
             PMIndex *off = swtest::addIndex(t, QStringLiteral("IX_EMP_OFF"), {"BONUS"});
             if (!names || !all || !off)
                 return;
             // IX_EMP_NAME takes only PCTFREE, while IX_EMP_SALARY takes every DB2 index option,
             // each written after the column list in indexCreate's fixed order.
             names->setComment(QStringLiteral("who's who"));
             set(names, "PCTFree", QStringLiteral("10"));
             set(all, "SpecificationOnly", true);
             set(all, "Cluster", true);
             set(all, "PCTFree", QStringLiteral("20"));
             set(all, "MinPCTUsed", QStringLiteral("5"));
             set(all, "AllowReverseScan", true);
             // By its description, the case expects this index to be absent from the script.
             off->setCreateSQLCreate(false);
         }},
        {"db2_table_comments_off", PostgreSQLOnly,
         "the same kind of table with script comments off: no banner lines, but comments, keys, checks and indexes",
         [](PMModel *m) {
             m->setScriptCreateScriptComments(false);
             PMTableNormal *t = table(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "SALARY DECIMAL(8,2)"});
             swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
             t->setComment(QStringLiteral("people"));
             col(t, "SALARY")->setComment(QStringLiteral("pay"));
             col(t, "SALARY")->setServerCheckName(QStringLiteral("CK_SALARY"));
             // Here the check text carries its own CHECK keyword, unlike the db2_table case, which
             // gives the bare condition.
             col(t, "SALARY")->setServerCheck(QStringLiteral("CHECK (SALARY > 0)"));
             swtest::addIndex(t, QStringLiteral("IX_EMP_SALARY"), {"SALARY DESC"});
         }},
        {"db2_views", PostgreSQLOnly,
         "a view with a comment, one ending in a line comment and one with its own \";\": each ends before the next "
         "statement",
         [](PMModel *m) {
             table(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "SALARY DECIMAL(8,2)"});
             PMView *paid = m->getNewView(QPoint(300, 10));
             PMView *noted = m->getNewView(QPoint(500, 10));
             PMView *ended = m->getNewView(QPoint(700, 10));
             if (!paid || !noted || !ended) {
                 swtest::detail::fixtureFailure(QStringLiteral("no views"));
                 return;
             }
             paid->setName(QStringLiteral("EMP_PAID"));
             paid->setDef(QStringLiteral("SELECT ID, SALARY FROM EMP WHERE SALARY > 0"));
             paid->setComment(QStringLiteral("who's paid"));
             noted->setName(QStringLiteral("EMP_ALL"));
             // A definition ending in a line comment, and at 477 one ending in its own ";", cover
             // the two ways a view can end before the next statement.
             noted->setDef(QStringLiteral("SELECT ID FROM EMP -- every row"));
             noted->setComment(QStringLiteral("all"));
             ended->setName(QStringLiteral("EMP_IDS"));
             ended->setDef(QStringLiteral("SELECT ID FROM EMP;"));
         }},
        {"db2_stored_code", PostgreSQLOnly, "a procedure, a function and a trigger: each definition and \";\"",
         [](PMModel *m) {
             table(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "SALARY DECIMAL(8,2)"});
             PMProcedure *p = m->getNewProcedure();
             PMFunction *f = m->getNewFunction();
             PMTrigger *g = m->getNewTrigger();
             if (!p || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("no procedure, function or trigger"));
                 return;
             }
             p->setName(QStringLiteral("RAISE"));
             p->setDef(QStringLiteral("CREATE PROCEDURE RAISE (IN P_ID INTEGER)\nLANGUAGE SQL\nBEGIN\n  UPDATE EMP SET "
                                      "SALARY = SALARY * 1.1 WHERE ID = P_ID;\nEND"));
             // By its own text, this comment is not expected in the script.
             p->setComment(QStringLiteral("not written"));
             f->setName(QStringLiteral("PAY"));
             f->setDef(QStringLiteral("CREATE FUNCTION PAY (P_ID INTEGER) RETURNS DECIMAL(8,2)\nLANGUAGE SQL\nRETURN "
                                      "SELECT SALARY FROM EMP WHERE ID = P_ID"));
             g->setName(QStringLiteral("EMP_PAY"));
             g->setDef(QStringLiteral("CREATE TRIGGER EMP_PAY NO CASCADE BEFORE INSERT ON EMP\nREFERENCING NEW AS N FOR "
                                      "EACH ROW\nSET N.SALARY = COALESCE(N.SALARY, 0)"));
         }},
        {"db2_sequences", PostgreSQLOnly,
         "a sequence with all seven options in DB2's order; a BIGINT bound and a comment; a bare one; an option that "
         "is no number left out",
         [](PMModel *m) {
             PMSequence *all = sequence(m, "ADMIN.EMP_SEQ");
             PMSequence *big = sequence(m, "BIG_SEQ");
             PMSequence *plain = sequence(m, "PLAIN_SEQ");
             PMSequence *odd = sequence(m, "ODD_SEQ");
             if (!all || !big || !plain || !odd)
                 return;
             // Set out of the order they are written in.
             all->setOrder(true);
             all->setCacheAmount(QStringLiteral("20"));
             all->setIncrementBy(QStringLiteral("2"));
             all->setCycle(true);
             all->setStartValue(QStringLiteral("10"));
             all->setMaxValue(QStringLiteral("1000"));
             all->setMinValue(QStringLiteral("10"));
             // The extreme 64-bit bounds check that the limits pass through as text, unchanged.
             big->setMaxValue(QStringLiteral("9223372036854775807"));
             big->setMinValue(QStringLiteral("-9223372036854775808"));
             big->setComment(QStringLiteral("counts far; it's big"));
             // A cache value that is no whole number; by the case's description, this option is
             // left out.
             odd->setCacheAmount(QStringLiteral("20; DROP TABLE x"));
         }},
        {"db2_quoted_names", PostgreSQLOnly,
         "reserved words and names that are no plain identifiers quoted, quotes doubled; ordinary names bare",
         [](PMModel *m) {
             swtest::cases::detail::compactAll(m);
             // ORDER and USER are in the reserved list. "_X" fails the plain-name pattern, while
             // PAY$ and ROW#NO fit it.
             PMTableNormal *t = table(m, QStringLiteral("ORDER"),
                                      {"\"x; DROP TABLE y --\" INTEGER NOT NULL", "\"Say \"\"Hi\"\"\" VARCHAR(10)",
                                       "USER INTEGER", "PAY$ DECIMAL(8,2)", "ROW#NO INTEGER", "_X INTEGER", "mixedCase INTEGER"});
             // The key names its column by the unquoted text that column() stored, and the key's
             // name contains a blank.
             swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("ORDER PK"), {"x; DROP TABLE y --"});
             // The index is named SELECT, which is a reserved word.
             swtest::addIndex(t, QStringLiteral("SELECT"), {"USER"}, true);
             t->setComment(QStringLiteral("'); DROP TABLE y; --"));
         }},
        {"db2_types", PostgreSQLOnly, "every data type, with a length and scale where it takes them",
         [](PMModel *m) {
             // T17 gives LONG VARCHAR a length that formatDataType never writes, and T05 gives
             // FLOAT its single argument.
             table(m, QStringLiteral("ALL_TYPES"),
                   {"T01 SMALLINT", "T02 INTEGER", "T03 INT", "T04 BIGINT", "T05 FLOAT(24)", "T06 REAL", "T07 DOUBLE",
                    "T08 DECIMAL(31,5)", "T09 DEC(5)", "T10 NUMERIC(7,2)", "T11 NUM(3)", "T12 CHARACTER(10)", "T13 CHAR",
                    "T14 VARCHAR(100)", "T15 CHARACTER VARYING(200)", "T16 CHAR VARYING(50)", "T17 LONG VARCHAR(99)",
                    "T18 BLOB(1)", "T19 CLOB(2)", "T20 DBCLOB(3)", "T21 GRAPHIC(4)", "T22 VARGRAPHIC(5)",
                    "T23 LONG VARGRAPHIC", "T24 DATE", "T25 TIME", "T26 TIMESTAMP", "T27 DATALINK(200)", "T28 XML"});
         }},
        {"db2_every_kind", PostgreSQLOnly, "one object of every kind the model offers, in the script's order",
         [](PMModel *m) {
             // CODE_T exists before KIND is added at 550, so that column resolves to the distinct
             // type.
             distinctType(m, "CODE_T", "CHARACTER", "4");
             PMReference *line = deptAndEmp(m);
             if (!line)
                 return;
             auto *dept = static_cast<PMTableBase *>(line->getKey()->getParentTableObject());
             // KIND is added through column() directly on the existing DEPT table, after
             // deptAndEmp has built it.
             column(dept, QStringLiteral("KIND CODE_T"));
             auto *emp = static_cast<PMTableBase *>(line->getKey()->getChildTableObject());
             swtest::addIndex(emp, QStringLiteral("IX_EMP_DEPT"), {"DEPT_ID"});
             PMSequence *s = sequence(m, "EMP_SEQ");
             PMView *v = m->getNewView(QPoint(600, 10));
             PMProcedure *p = m->getNewProcedure();
             PMFunction *f = m->getNewFunction();
             PMTrigger *g = m->getNewTrigger();
             if (!s || !v || !p || !f || !g) {
                 swtest::detail::fixtureFailure(QStringLiteral("a kind is missing"));
                 return;
             }
             // The sequence gets only a start value. The trigger's definition uses EMP_SEQ, so the
             // objects refer to one another across kinds.
             s->setStartValue(QStringLiteral("1"));
             v->setName(QStringLiteral("EMP_OF_DEPT"));
             v->setDef(QStringLiteral("SELECT E.ID, D.KIND FROM ADMIN.EMP E JOIN ADMIN.DEPT D ON D.ID = E.DEPT_ID"));
             p->setName(QStringLiteral("CLEAR_EMP"));
             p->setDef(QStringLiteral("CREATE PROCEDURE CLEAR_EMP ()\nLANGUAGE SQL\nDELETE FROM ADMIN.EMP"));
             f->setName(QStringLiteral("EMP_COUNT"));
             f->setDef(QStringLiteral("CREATE FUNCTION EMP_COUNT () RETURNS INTEGER\nLANGUAGE SQL\nRETURN SELECT COUNT(*) "
                                      "FROM ADMIN.EMP"));
             g->setName(QStringLiteral("EMP_ID"));
             g->setDef(QStringLiteral("CREATE TRIGGER EMP_ID NO CASCADE BEFORE INSERT ON ADMIN.EMP\nREFERENCING NEW AS N "
                                      "FOR EACH ROW\nSET N.ID = NEXT VALUE FOR EMP_SEQ"));
         }},
    });
}

} // namespace db2cases
