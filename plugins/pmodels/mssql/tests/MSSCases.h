/*
 * Builds SQL Server models for the dialect kit's script cases. mssqlCases hands detail::ownCases a
 * list in which each case is a name, PostgreSQLOnly, a description and a lambda that fills a
 * PMModel. The helpers in the mssql namespace report what they cannot set or find through
 * swtest::detail::fixtureFailure and still return. For that reason, builders that go on using an
 * object check it again and return early. Settings such as AutoInc, Seed, Increment, On and
 * TextImageOn travel only as Qt properties, which MSSSqlWriter reads back.
 */
#pragma once
// The SQL Server plug-in's own cases of the dialect kit (its suite,
// MSSSuite.cpp): identity columns, file groups, keys inside and after the
// table, checks, ordered indexes, user data types, "(max)" lengths, views
// and stored code in their batches, and names in square brackets. They set
// what the dialect's classes add through their properties, so a model
// without them fails the fixture.

#include "DialectCases.h"

namespace swtest::cases {

namespace mssql {

// QObject::setProperty answers true only for a declared Q_PROPERTY. On a class without one, Qt
// adds a dynamic property and answers false, and that is reported as "no property On on" followed
// by the class name.
inline void set(QObject *object, const char *property, const QVariant &value)
{
    if (!object || !object->setProperty(property, value))
        swtest::detail::fixtureFailure(QStringLiteral("no property %1 on %2")
                                           .arg(QLatin1String(property),
                                                object ? QLatin1String(object->metaObject()->className()) : QLatin1String("null")));
}

// Looks the column up by name. A null table or an unknown name is reported and nullptr returned,
// which set() then reports again with "null" as the class.
inline PMColumn *column(PMTableBase *table, const char *name)
{
    PMColumn *c = table ? table->getColumn(QLatin1String(name)) : nullptr;
    if (!c)
        swtest::detail::fixtureFailure(QStringLiteral("no column %1").arg(QLatin1String(name)));
    return c;
}

// The writer reads Seed and Increment back as long longs, so seed 1 and increment 1 come out as
// IDENTITY (1, 1).
inline void identity(PMColumn *c, int seed, int increment)
{
    set(c, "AutoInc", true);
    set(c, "Seed", seed);
    set(c, "Increment", increment);
}

// The table of the worked example: dbo.T with an identity key and a
// VARCHAR(40) column, its primary key PK_T on ID, stored ON DEFAULT.
inline PMTableNormal *worked(PMModel *m)
{
    // Columns are given as "name type" texts with NOT NULL included. DEFAULT is a reserved word,
    // so this table's tail is expected as ON [DEFAULT].
    PMTableNormal *t = swtest::addTable(m, QStringLiteral("dbo.T"), {"ID INT NOT NULL", "NAME VARCHAR(40)"});
    identity(column(t, "ID"), 1, 1);
    swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_T"), {"ID"});
    set(t, "On", QStringLiteral("DEFAULT"));
    return t;
}

// Passes the object through, so a builder can make and check it in one line. A null object is
// reported under the kind named in what.
template <class T> T *made(T *object, const char *what)
{
    if (!object)
        swtest::detail::fixtureFailure(QStringLiteral("no %1").arg(QLatin1String(what)));
    return object;
}

} // namespace mssql

inline QList<Case> mssqlCases()
{
    using namespace mssql;
    return detail::ownCases({
        {"mss_table", PostgreSQLOnly, "an IDENTITY (1, 1) key, the primary key after the table, ON [DEFAULT]",
         [](PMModel *m) { worked(m); }},
        {"mss_key_inside", PostgreSQLOnly, "the same table with its primary key inside (create option bit 1)",
         [](PMModel *m) {
             // getCreateOption() gives the option set by reference. The flag is raised before the
             // table is made, and this is the only difference from mss_table.
             m->getCreateOption() |= PMModel::CompactPrimaryKeys;
             worked(m);
         }},
        {"mss_file_groups", PostgreSQLOnly,
         "ON and TEXTIMAGE_ON both written; default in any case bracketed, a name that is no identifier quoted",
         [](PMModel *m) {
             // One table has both file groups and one has only TEXTIMAGE_ON in lower case. A third
             // has an ON holding a space and a "]", which the names bracket with the "]" doubled.
             PMTableNormal *both = swtest::addTable(m, QStringLiteral("DOCS"), {"ID INT NOT NULL", "BODY TEXT"});
             set(both, "On", QStringLiteral("PRIMARY"));
             set(both, "TextImageOn", QStringLiteral("LOBS"));
             PMTableNormal *text = swtest::addTable(m, QStringLiteral("NOTES"), {"BODY NTEXT"});
             set(text, "TextImageOn", QStringLiteral("default"));
             PMTableNormal *odd = swtest::addTable(m, QStringLiteral("ODD"), {"A INT"});
             set(odd, "On", QStringLiteral("fast disk]1"));
         }},
        {"mss_checks", PostgreSQLOnly,
         "checks as CONSTRAINT name CHECK (expression): typed with or without CHECK; one without a name left out",
         [](PMModel *m) {
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("ORDERS"),
                                                 {"TOTAL MONEY", "QTY SMALLINT", "CODE CHAR(4)", "NOTE VARCHAR(10)"});
             // Rows of column, check name and expression: a bare expression, one with CHECK, one
             // with lower-case check and no space, and one with an empty name that the description
             // expects to be left out.
             const char *const checks[][3] = {{"TOTAL", "CK_TOTAL", "TOTAL > 0"},
                                              {"QTY", "CK_QTY", "CHECK (QTY < 1000)"},
                                              {"CODE", "CK_CODE", "check(CODE = UPPER(CODE))"},
                                              {"NOTE", "", "NOTE <> ''"}};
             // A missing column ends the loop and leaves the later checks unset; column() has
             // already reported it.
             for (const auto &c : checks) {
                 PMColumn *col = column(t, c[0]);
                 if (!col)
                     return;
                 col->setServerCheckName(QLatin1String(c[1]));
                 col->setServerCheck(QLatin1String(c[2]));
             }
         }},
        {"mss_indexes", PostgreSQLOnly, "a unique index with an ordered column and a descending one",
         [](PMModel *m) {
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("EMP"),
                                                 {"ID INT NOT NULL", "LAST_NAME NVARCHAR(30)", "FIRST_NAME NVARCHAR(30)",
                                                  "HIRED DATETIME2(3)"});
             // An order word after a column name gives that column's direction. The first index is
             // unique; the second is passed without that flag.
             swtest::addIndex(t, QStringLiteral("IX_EMP_NAME"), {"LAST_NAME ASC", "FIRST_NAME"}, true);
             swtest::addIndex(t, QStringLiteral("IX_EMP_HIRED"), {"HIRED DESC"});
         }},
        {"mss_foreign_key", PostgreSQLOnly,
         "a foreign key after all tables with ON DELETE CASCADE, and one with ON UPDATE NO ACTION",
         [](PMModel *m) {
             PMTableNormal *dept = swtest::addTable(m, QStringLiteral("DEPT"), {"ID INT NOT NULL"});
             swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
             PMTableNormal *emp = swtest::addTable(m, QStringLiteral("EMP"),
                                                   {"ID INT NOT NULL", "DEPT_ID INT", "HOME_DEPT INT"});
             // Seed 100 and increment 10 make the column line end in " NOT NULL IDENTITY (100,
             // 10)".
             identity(column(emp, "ID"), 100, 10);
             swtest::addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
             PMReference *works = swtest::addReference(m, QStringLiteral("FK_EMP_DEPT"), emp, dept, {{"DEPT_ID", "ID"}});
             PMReference *home = swtest::addReference(m, QStringLiteral("FK_EMP_HOME"), emp, dept, {{"HOME_DEPT", "ID"}});
             // Without both references and their keys, the case stops before any rule is set.
             if (!works || !works->getKey() || !home || !home->getKey())
                 return;
             works->getKey()->setOnDelete(QStringLiteral("CASCADE"));
             home->getKey()->setOnUpdate(QStringLiteral("SET NULL"));
         }},
        {"mss_domains", PostgreSQLOnly,
         "user data types through sp_addtype and sp_droptype; a column takes the type and its default; a quote doubled",
         [](PMModel *m) {
             PMDomain *ssn = swtest::addDomain(m, QStringLiteral("SSN"), QStringLiteral("VARCHAR(11)"));
             PMDomain *amount = swtest::addDomain(m, QStringLiteral("AMOUNT"), QStringLiteral("DECIMAL(10,2)"));
             // The quote in it's is expected to come out doubled in sp_droptype's literal.
             // sp_addtype takes the name through table() instead.
             PMDomain *odd = swtest::addDomain(m, QStringLiteral("it's"), QStringLiteral("INT"));
             if (!ssn || !amount || !odd)
                 return;
             amount->setDefault(QStringLiteral("0"));
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("PERSON"),
                                                 {"ID INT NOT NULL", "TAX_ID SSN NOT NULL", "PAY AMOUNT"});
             identity(column(t, "ID"), 1, 1);
             // PAY's own default of 1 is not written: columnLine takes the domain's default, so
             // the line reads DEFAULT 0.
             column(t, "PAY")->setDefault(QStringLiteral("1"));
         }},
        {"mss_max_types", PostgreSQLOnly, "a length of -1 written max; every kind of argument",
         [](PMModel *m) {
             // Only columns whose length reads -1 are rewritten by mssTypeText, to max.
             // VARCHAR(20) and the multi-argument types pass through unchanged.
             swtest::addTable(m, QStringLiteral("BLOBS"),
                              {"A VARCHAR(-1)", "B NVARCHAR(-1)", "C VARBINARY(-1)", "D VARCHAR(20)", "E DECIMAL(12,4)",
                               "F FLOAT(53)", "G DATETIMEOFFSET(7)", "H UNIQUEIDENTIFIER NOT NULL", "I XML",
                               "J NATIONAL CHARACTER VARYING(-1)", "K BIT"});
         }},
        {"mss_views_and_code", PostgreSQLOnly,
         "a view, a procedure, a function and two triggers, each in a batch between GO lines; an encrypted "
         "trigger as a \"--\" line",
         [](PMModel *m) {
             swtest::addTable(m, QStringLiteral("dbo.EMP"), {"ID INT NOT NULL", "SALARY MONEY"});
             // made() reports a factory that answers null; the check below then stops before any
             // name is set.
             PMView *v = made(m->getNewView(QPoint(300, 10)), "view");
             PMProcedure *p = made(m->getNewProcedure(), "procedure");
             PMFunction *f = made(m->getNewFunction(), "function");
             PMTrigger *g = made(m->getNewTrigger(), "trigger");
             PMTrigger *hidden = made(m->getNewTrigger(), "trigger");
             if (!v || !p || !f || !g || !hidden)
                 return;
             v->setName(QStringLiteral("dbo.EMP_PAID"));
             v->setDef(QStringLiteral("SELECT ID, SALARY FROM dbo.EMP WHERE SALARY > 0"));
             p->setName(QStringLiteral("dbo.RAISE"));
             p->setDef(QStringLiteral("CREATE PROCEDURE dbo.RAISE @id INT AS\nBEGIN\n  UPDATE dbo.EMP SET SALARY = SALARY * 1.1 "
                                      "WHERE ID = @id;\nEND"));
             f->setName(QStringLiteral("dbo.PAY"));
             f->setDef(QStringLiteral("CREATE FUNCTION dbo.PAY (@id INT) RETURNS MONEY AS\nBEGIN\n  RETURN (SELECT SALARY "
                                      "FROM dbo.EMP WHERE ID = @id);\nEND"));
             g->setName(QStringLiteral("dbo.EMP_PAY"));
             // A hand-written text without a line end of its own.
             g->setDef(QStringLiteral("CREATE TRIGGER dbo.EMP_PAY ON dbo.EMP AFTER INSERT AS\nBEGIN\n  SET NOCOUNT ON;\nEND"));
             hidden->setName(QStringLiteral("dbo.EMP_AUDIT"));
             // These are the same words as encryptedNotice(), so the writer gives this trigger as
             // a comment line instead of a statement, provided its create text is empty.
             hidden->setDef(QStringLiteral("Definition is encrypted ..."));
         }},
        {"mss_quoted_names", PostgreSQLOnly,
         "reserved words and names that are no plain identifiers in square brackets, \"]\" doubled; ordinary names bare",
         [](PMModel *m) {
             m->getCreateOption() |= PMModel::CompactPrimaryKeys;
             // ORDER and USER are reserved, and GO is on the list too. The double-quoted column
             // names hold a "]" or doubled quotes, and #TMP starts with a character the plain-name
             // pattern refuses, so all of these get brackets. mixedCase and _X match the pattern
             // and stay bare.
             PMTableNormal *t = swtest::addTable(m, QStringLiteral("ORDER"),
                                                 {"\"x]; DROP TABLE y --\" INT NOT NULL", "\"Say \"\"Hi\"\"\" VARCHAR(10)",
                                                  "USER INT", "GO INT", "mixedCase INT", "_X INT", "#TMP INT"});
             // The key name holds a space and the index is named SELECT, so both need brackets.
             // The option raised above puts the key inside the table.
             swtest::addKey(t, PMTableBase::KeyPrimary, QStringLiteral("ORDER PK"), {"x]; DROP TABLE y --"});
             swtest::addIndex(t, QStringLiteral("SELECT"), {"GO"}, true);
         }},
        {"mss_every_kind", PostgreSQLOnly, "one object of every kind the model offers, in the script's order",
         [](PMModel *m) {
             // The objects are a domain used by a column, two tables joined by a reference, an
             // index, a view, and stored code. Of the stored code, the function and trigger texts
             // end in a line end and the procedure's does not.
             PMDomain *code = swtest::addDomain(m, QStringLiteral("CODE_T"), QStringLiteral("CHAR(4)"));
             PMTableNormal *dept = swtest::addTable(m, QStringLiteral("DEPT"), {"ID INT NOT NULL", "KIND CODE_T"});
             swtest::addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
             PMTableNormal *emp = swtest::addTable(m, QStringLiteral("EMP"), {"ID INT NOT NULL", "DEPT_ID INT"});
             identity(column(emp, "ID"), 1, 1);
             swtest::addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
             swtest::addReference(m, QStringLiteral("FK_EMP_DEPT"), emp, dept, {{"DEPT_ID", "ID"}});
             swtest::addIndex(emp, QStringLiteral("IX_EMP_DEPT"), {"DEPT_ID"});
             PMView *v = made(m->getNewView(QPoint(600, 10)), "view");
             PMProcedure *p = made(m->getNewProcedure(), "procedure");
             PMFunction *f = made(m->getNewFunction(), "function");
             PMTrigger *g = made(m->getNewTrigger(), "trigger");
             if (!code || !v || !p || !f || !g)
                 return;
             v->setName(QStringLiteral("EMP_OF_DEPT"));
             v->setDef(QStringLiteral("SELECT E.ID, D.KIND FROM EMP E JOIN DEPT D ON D.ID = E.DEPT_ID"));
             p->setName(QStringLiteral("CLEAR_EMP"));
             p->setDef(QStringLiteral("CREATE PROCEDURE CLEAR_EMP AS\nDELETE FROM EMP;"));
             f->setName(QStringLiteral("EMP_COUNT"));
             f->setDef(QStringLiteral("CREATE FUNCTION EMP_COUNT () RETURNS INT AS\nBEGIN\n  RETURN (SELECT COUNT(*) FROM "
                                      "EMP);\nEND\n"));
             g->setName(QStringLiteral("EMP_ID"));
             g->setDef(QStringLiteral("CREATE TRIGGER EMP_ID ON EMP AFTER INSERT AS\nSET NOCOUNT ON;\n"));
         }},
    });
}

} // namespace swtest::cases
