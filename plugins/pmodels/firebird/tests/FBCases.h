/*
 * Builds the Firebird model's own cases as one list handed to ownCases. Each entry is a name, the
 * PostgreSQLOnly flag, a description and a lambda that fills an empty model. The lambdas build
 * through the small helpers here: col finds a column by name, set writes a named option and named
 * names a new object and sets its definition. A misspelled option or a factory that gives no
 * object is reported as a fixture failure instead of passing unseen. deptAndEmp builds the two
 * related tables that fb_keys and fb_every_kind both start from.
 */
#pragma once
// The Firebird model's own script cases: each builds a small model through
// the model's own factories and names what it shows. The text test
// compares each case's whole script with expected/<case>.sql byte for
// byte, the file test writes, reads and writes each case's model again, and
// the server test runs each case's create part and drop part on Firebird.

#include "DialectCases.h"

#include <type_traits>

namespace fbcases {

using swtest::cases::Case;
using swtest::cases::PostgreSQLOnly;
using swtest::addColumn;
using swtest::addDomain;
using swtest::addIndex;
using swtest::addKey;
using swtest::addReference;
using swtest::addTable;

// Returns whatever getColumn gives for the name; the cases pass only names they have just listed
// in addTable, and they chain calls on the result.
inline PMColumn *col(PMTableBase *t, const char *name) { return t->getColumn(QLatin1String(name)); }

// QObject::setProperty returns false for a name that is no declared property, and then only adds a
// dynamic one. Checking the result makes a misspelled option such as "BlobSubtype" fail the
// fixture instead of quietly becoming a dynamic property; a null object fails the same way.
inline void set(QObject *object, const char *property, const QVariant &value)
{
    if (!object || !object->setProperty(property, value))
        swtest::detail::fixtureFailure(QStringLiteral("no option %1").arg(QLatin1String(property)));
}

// A null object is reported and returned as null. Otherwise the object is named, and for any type
// not derived from PMSequence its definition is set when one is given. For sequences the setDef
// call is not compiled at all, so a definition passed with one is dropped.
template <class T> T *named(T *object, const char *name, const QString &definition = QString())
{
    if (!object) {
        swtest::detail::fixtureFailure(QStringLiteral("no object for %1").arg(QLatin1String(name)));
        return nullptr;
    }
    object->setName(QLatin1String(name));
    if constexpr (!std::is_base_of_v<PMSequence, T>) {
        if (!definition.isEmpty())
            object->setDef(definition);
    }
    return object;
}

// Every view made here gets the same point (600, 20) from getNewView, then its name and definition
// through named.
inline PMView *view(PMModel *m, const char *name, const QString &definition)
{
    return named(m->getNewView(QPoint(600, 20)), name, definition);
}

// DEPT(ID, CODE) with its primary and unique keys and EMP(ID, DEPT_ID,
// SALARY) with its primary key and a foreign key to DEPT, ON DELETE CASCADE.
inline PMReference *deptAndEmp(PMModel *m)
{
    PMTableNormal *dept = addTable(m, QStringLiteral("DEPT"), {"ID INTEGER NOT NULL", "CODE CHAR(4) NOT NULL"});
    addKey(dept, PMTableBase::KeyPrimary, QStringLiteral("PK_DEPT"), {"ID"});
    addKey(dept, PMTableBase::KeyUnique, QStringLiteral("UK_DEPT_CODE"), {"CODE"});
    PMTableNormal *emp =
        addTable(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "DEPT_ID INTEGER", "SALARY DECIMAL(8,2)"});
    addKey(emp, PMTableBase::KeyPrimary, QStringLiteral("PK_EMP"), {"ID"});
    // The reference maps EMP.DEPT_ID to DEPT.ID. Its key gets ON DELETE CASCADE only when both the
    // reference and its key exist. The reference, which may be null, is returned so callers can
    // reach both tables through its key.
    PMReference *line = addReference(m, QStringLiteral("FK_EMP_DEPT"), emp, dept, {{"DEPT_ID", "ID"}});
    if (line && line->getKey())
        line->getKey()->setOnDelete(QStringLiteral("CASCADE"));
    return line;
}

inline QList<Case> cases()
{
    return swtest::cases::detail::ownCases({
        {"fb_columns", PostgreSQLOnly,
         "computed columns (parentheses added once), a BLOB's sub-type and segment size, arrays typed with and "
         "without brackets, character sets and collations, no dimensions after a domain, INT64 as BIGINT",
         [](PMModel *m) {
             // CODE_T carries a default and is the type of KIND, so KIND's line names the domain
             // instead of spelling out VARCHAR(10).
             PMDomain *code = addDomain(m, QStringLiteral("CODE_T"), QStringLiteral("VARCHAR(10)"));
             code->setDefault(QStringLiteral("'none'"));
             // TOTAL's expression is bare and DOUBLED's already has its parentheses, so the script
             // shows both ending with exactly one pair. BIG is declared INT64, which typeName
             // writes as BIGINT.
             PMTableNormal *t = addTable(m, QStringLiteral("ITEM"),
                                         {"ID INTEGER NOT NULL", "QTY INTEGER", "PRICE NUMERIC(10,2)", "TOTAL NUMERIC(12,2)",
                                          "DOUBLED INTEGER", "DOC BLOB", "NOTE BLOB SUB_TYPE TEXT", "TAGS VARCHAR(8)",
                                          "SIZES INTEGER", "LABEL VARCHAR(40) NOT NULL", "FIXED CHAR(3)",
                                          "WIDE CHARACTER SET UNICODE_FSS(5)", "BIG INT64", "KIND CODE_T"});
             set(col(t, "TOTAL"), "ComputedBy", QStringLiteral("QTY * PRICE"));
             set(col(t, "DOUBLED"), "ComputedBy", QStringLiteral("(QTY * 2)"));
             set(col(t, "DOC"), "BlobSubType", QStringLiteral("1"));
             set(col(t, "DOC"), "BlobSegmentSize", QStringLiteral("512"));
             set(col(t, "DOC"), "CharacterSet", QStringLiteral("UTF8"));
             set(col(t, "NOTE"), "BlobSubType", QStringLiteral("0"));
             set(col(t, "NOTE"), "CharacterSet", QStringLiteral("UTF8"));
             // TAGS is given dimensions with brackets and SIZES (below) without them. dimensions
             // gives brackets either way: "[5]" stays "[5]", and "1:3" is expected to gain them.
             col(t, "TAGS")->setVector(QStringLiteral("[5]"));
             set(col(t, "TAGS"), "CharacterSet", QStringLiteral("UTF8"));
             col(t, "SIZES")->setVector(QStringLiteral("1:3"));
             set(col(t, "SIZES"), "CharacterSet", QStringLiteral("UTF8"));
             set(col(t, "LABEL"), "CharacterSet", QStringLiteral("UTF8"));
             set(col(t, "LABEL"), "Collate", QStringLiteral("UNICODE_CI"));
             // The default 'it''s new' is already a complete SQL literal with its quote doubled.
             col(t, "LABEL")->setDefault(QStringLiteral("'it''s new'"));
             set(col(t, "FIXED"), "CharacterSet", QStringLiteral("OCTETS"));
             set(col(t, "WIDE"), "CharacterSet", QStringLiteral("UTF8"));
             // KIND is typed by the domain CODE_T, and the description expects no dimensions after
             // a domain, so this "2" is not meant to show in KIND's line.
             col(t, "KIND")->setVector(QStringLiteral("2"));
             set(col(t, "KIND"), "CharacterSet", QStringLiteral("UTF8"));
             set(col(t, "QTY"), "CharacterSet", QStringLiteral("UTF8"));
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_ITEM"), {"ID"});
         }},
        {"fb_domains", PostgreSQLOnly,
         "domains: a BLOB with sub-type, segment size, default and NOT NULL; dimensions and a character set; a check "
         "with and without its keyword before the collation; a comment (quote doubled)",
         [](PMModel *m) {
             // NOT NULL is part of DOC_T's type text, and its sub-type is given as the word TEXT
             // rather than a number.
             PMDomain *doc = addDomain(m, QStringLiteral("DOC_T"), QStringLiteral("BLOB NOT NULL"));
             set(doc, "BlobSubType", QStringLiteral("TEXT"));
             set(doc, "BlobSegmentSize", QStringLiteral("80"));
             set(doc, "CharacterSet", QStringLiteral("UTF8"));
             doc->setDefault(QStringLiteral("''"));
             PMDomain *tags = addDomain(m, QStringLiteral("TAGS_T"), QStringLiteral("VARCHAR(8)"));
             set(tags, "Array", QStringLiteral("[5]"));
             set(tags, "CharacterSet", QStringLiteral("UTF8"));
             // NAME_T's check is written with its CHECK keyword, while BIG_T's (below) is written
             // without it. The comment's apostrophe must come out doubled in COMMENT ON.
             PMDomain *name = addDomain(m, QStringLiteral("NAME_T"), QStringLiteral("VARCHAR(30) NOT NULL"));
             set(name, "CharacterSet", QStringLiteral("UTF8"));
             set(name, "Collate", QStringLiteral("UNICODE_CI"));
             name->setServerCheck(QStringLiteral("CHECK (VALUE <> '')"));
             name->setComment(QStringLiteral("a person's name"));
             // QTY_T puts a character set on an INTEGER, and its dimensions are given without
             // brackets.
             PMDomain *qty = addDomain(m, QStringLiteral("QTY_T"), QStringLiteral("INTEGER"));
             set(qty, "CharacterSet", QStringLiteral("UTF8"));
             set(qty, "Array", QStringLiteral("3"));
             PMDomain *big = addDomain(m, QStringLiteral("BIG_T"), QStringLiteral("INT64"));
             big->setDefault(QStringLiteral("0"));
             big->setServerCheck(QStringLiteral("VALUE >= 0"));
             // Every column of PAGE is typed by one of the domains above.
             addTable(m, QStringLiteral("PAGE"), {"ID BIG_T", "BODY DOC_T", "TAGS TAGS_T", "TITLE NAME_T", "COUNTS QTY_T"});
         }},
        {"fb_table", PostgreSQLOnly,
         "a table with table and column comments (quotes doubled), a named check and one without a name, a table "
         "check, indexes ascending, descending and unique; an index used by a key and one left out are absent; an "
         "external table",
         [](PMModel *m) {
             PMTableNormal *t = addTable(m, QStringLiteral("STAFF"),
                                         {"ID INTEGER NOT NULL", "LAST_NAME VARCHAR(30)", "FIRST_NAME VARCHAR(30)",
                                          "SALARY DECIMAL(8,2)", "BONUS DECIMAL(8,2)"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_STAFF"), {"ID"});
             // Both this comment and ID's hold an apostrophe, which must come out doubled in the
             // COMMENT ON statements.
             t->setComment(QStringLiteral("the firm's people"));
             col(t, "ID")->setComment(QStringLiteral("it's the key"));
             col(t, "SALARY")->setComment(QStringLiteral("before tax"));
             // SALARY's column check has a name and BONUS's has none, so the script shows both
             // forms.
             col(t, "SALARY")->setServerCheckName(QStringLiteral("CK_SALARY"));
             col(t, "SALARY")->setServerCheck(QStringLiteral("SALARY > 0"));
             col(t, "BONUS")->setServerCheck(QStringLiteral("BONUS > 0"));
             set(t, "Check", QStringLiteral("CHECK (BONUS < SALARY)"));
             PMIndex *names = addIndex(t, QStringLiteral("IX_STAFF_NAME"), {"LAST_NAME DESC", "FIRST_NAME"}, true);
             PMIndex *pay = addIndex(t, QStringLiteral("IX_STAFF_PAY"), {"SALARY"});
             PMIndex *off = addIndex(t, QStringLiteral("IX_STAFF_OFF"), {"BONUS"});
             // IX_STAFF_OFF and IX_STAFF_BONUS cover the same column. The first is left out of the
             // create script below. The second gets an Order that is neither ASC nor DESC and
             // holds a semicolon and a second statement, and the case's expected script fixes what
             // the writer makes of it.
             PMIndex *bonus = addIndex(t, QStringLiteral("IX_STAFF_BONUS"), {"BONUS"});
             // The early return skips the option calls and also FEED, so a missing index shows as
             // a difference from the expected script.
             if (!names || !pay || !off || !bonus)
                 return;
             set(names, "Order", QStringLiteral("DESC"));
             set(pay, "Order", QStringLiteral("asc"));
             set(bonus, "Order", QStringLiteral("DOWN; DROP TABLE STAFF"));
             off->setCreateSQLCreate(false);
             // FEED is an external table: FileSpec gives its EXTERNAL FILE clause, and the file
             // name holds a quote.
             PMTableNormal *feed = addTable(m, QStringLiteral("FEED"), {"LINE CHAR(80)"});
             set(feed, "FileSpec", QStringLiteral("feed's.dat"));
         }},
        {"fb_keys", PostgreSQLOnly,
         "keys inside their tables with ON DELETE; then a model with keys as ALTER TABLE statements and the foreign "
         "key in the reference section",
         [](PMModel *m) {
             swtest::cases::detail::compactAll(m);
             deptAndEmp(m);
             // ROOM has a DEPT_ID column but no reference, so FK_EMP_DEPT stays the only foreign
             // key.
             PMTableNormal *t = addTable(m, QStringLiteral("ROOM"), {"ID INTEGER NOT NULL", "DEPT_ID INTEGER"});
             addKey(t, PMTableBase::KeyPrimary, QStringLiteral("PK_ROOM"), {"ID"});
         }},
        {"fb_generators", PostgreSQLOnly, "a generator with a comment (quote doubled) and one without",
         [](PMModel *m) {
             // named returns the sequence, so the comment is set in the same statement; GEN_DEPT
             // is left without one.
             named(m->getNewSequence(), "GEN_EMP")->setComment(QStringLiteral("the staff's numbers"));
             named(m->getNewSequence(), "GEN_DEPT");
         }},
        {"fb_views", PostgreSQLOnly,
         "views: one without \";\" gets it, one with keeps its own, one ending in a line comment; comments",
         [](PMModel *m) {
             addTable(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "SALARY DECIMAL(8,2)"});
             // This view has no terminator. EMP_ALL ends in a line comment, so a ";" added on that
             // same line would fall inside the comment. EMP_IDS brings its own ";".
             view(m, "EMP_PAID", QStringLiteral("SELECT ID, SALARY FROM EMP WHERE SALARY > 0"))
                 ->setComment(QStringLiteral("who's paid"));
             view(m, "EMP_ALL", QStringLiteral("SELECT ID FROM EMP -- every row"));
             view(m, "EMP_IDS", QStringLiteral("SELECT ID FROM EMP;"));
         }},
        {"fb_stored_code", PostgreSQLOnly,
         "a selectable procedure, one with no parameters, a trigger with its activity and position, an external "
         "function: procedures and triggers between SET TERM lines; comments with quotes",
         [](PMModel *m) {
             addTable(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "SALARY DECIMAL(8,2)"});
             named(m->getNewSequence(), "GEN_EMP");
             // EMP_PAY's definition starts with its parameter list and ends in "END;", and SUSPEND
             // makes it selectable. EMP_CLEAR has no parameters and ends in a bare END.
             named(m->getNewProcedure(), "EMP_PAY",
                   QStringLiteral("(P_ID INTEGER)\nRETURNS (PAY DECIMAL(8,2))\nAS\nBEGIN\n  FOR SELECT SALARY FROM EMP "
                                  "WHERE ID = :P_ID INTO :PAY DO\n    SUSPEND;\nEND;"))
                 ->setComment(QStringLiteral("one's pay"));
             named(m->getNewProcedure(), "EMP_CLEAR",
                   QStringLiteral("AS\nBEGIN\n  DELETE FROM EMP WHERE SALARY IS NULL;\nEND"));
             // The trigger's definition holds everything after its name: the table, the activity
             // and the position.
             named(m->getNewTrigger(), "EMP_NEW_ID",
                   QStringLiteral("FOR EMP\nACTIVE BEFORE INSERT POSITION 5\nAS\nBEGIN\n  IF (NEW.ID IS NULL) THEN NEW.ID "
                                  "= GEN_ID(GEN_EMP, 1);\nEND"))
                 ->setComment(QStringLiteral("it's automatic"));
             // The external function's definition holds its argument type, RETURNS ... BY VALUE,
             // the entry point and the module. These follow the name in DECLARE EXTERNAL FUNCTION.
             named(m->getNewFunction(), "ABS_OF",
                   QStringLiteral("DOUBLE PRECISION\nRETURNS DOUBLE PRECISION BY VALUE\nENTRY_POINT 'IB_UDF_abs' "
                                  "MODULE_NAME 'ib_udf'"))
                 ->setComment(QStringLiteral("the library's abs"));
         }},
        {"fb_use_order", PostgreSQLOnly,
         "a view over a procedure, a procedure over a view and a trigger that runs a procedure, the model holding "
         "them in the reverse order: each is created after what it uses and dropped before it",
         [](PMModel *m) {
             addTable(m, QStringLiteral("EMP"), {"ID INTEGER NOT NULL", "SALARY DECIMAL(8,2)"});
             // The objects are made in the reverse of their needs. EMP_AUDIT runs EMP_TOUCH,
             // EMP_RICH reads EMP_PAYS, and EMP_PAYS reads the view EMP_BASE. The script must
             // create EMP_BASE, then EMP_PAYS, then EMP_RICH, with EMP_TOUCH before EMP_AUDIT, and
             // drop them in the opposite order.
             named(m->getNewTrigger(), "EMP_AUDIT",
                   QStringLiteral("FOR EMP\nACTIVE AFTER INSERT OR UPDATE\nAS\nBEGIN\n  EXECUTE PROCEDURE EMP_TOUCH;\nEND"));
             view(m, "EMP_RICH", QStringLiteral("SELECT ID FROM EMP_PAYS WHERE PAY > 1000"));
             named(m->getNewProcedure(), "EMP_PAYS",
                   QStringLiteral("RETURNS (ID INTEGER, PAY DECIMAL(8,2))\nAS\nBEGIN\n  FOR SELECT ID, SALARY FROM "
                                  "EMP_BASE INTO :ID, :PAY DO\n    SUSPEND;\nEND"));
             named(m->getNewProcedure(), "EMP_TOUCH", QStringLiteral("AS\nBEGIN\n  EXIT;\nEND"));
             view(m, "EMP_BASE", QStringLiteral("SELECT ID, SALARY FROM EMP"));
         }},
        {"fb_types", PostgreSQLOnly, "the data types the server takes, with their arguments",
         [](PMModel *m) {
             // T03 is in fb_blr_type and T17 to T21 are in fb_national_types. T04 and T05 put a
             // character set before their length.
             addTable(m, QStringLiteral("ALL_TYPES"),
                      {"T01 BLOB", "T02 BLOB SUB_TYPE TEXT", "T04 CHARACTER SET UNICODE_FSS(4)",
                       "T05 VARCHAR CHARACTER SET UNICODE_FSS(5)", "T06 CHARACTER(6)", "T07 CHARACTER VARYING(7)",
                       "T08 CHAR(8)", "T09 DATE", "T10 TIMESTAMP", "T11 DECIMAL(10,3)", "T12 DOUBLE PRECISION",
                       "T13 FLOAT", "T14 REAL", "T15 INTEGER", "T16 INT64", "T23 NUMERIC(10,3)", "T24 SMALLINT",
                       "T25 VARCHAR(25)"});
         }},
        {"fb_national_types", PostgreSQLOnly, "the national character types",
         [](PMModel *m) {
             addTable(m, QStringLiteral("NATIONAL_TYPES"),
                      {"T17 NATIONAL CHARACTER(17)", "T18 NATIONAL CHAR(18)", "T19 NCHAR(19)",
                       "T20 NATIONAL CHARACTER VARYING(20)", "T21 NATIONAL CHAR VARYING(21)"});
         }},
        {"fb_blr_type", PostgreSQLOnly, "the BLR blob type, written as listed (Firebird keeps it for itself)",
         [](PMModel *m) { addTable(m, QStringLiteral("BLR_TYPE"), {"T03 BLOB SUB_TYPE BLR"}); }},
        {"fb_every_kind", PostgreSQLOnly, "one object of every kind the model offers, in the script's order",
         [](PMModel *m) {
             PMDomain *code = addDomain(m, QStringLiteral("CODE_T"), QStringLiteral("CHAR(4)"));
             code->setDefault(QStringLiteral("'none'"));
             // Without the reference the builder stops, leaving only CODE_T, DEPT and EMP.
             PMReference *line = deptAndEmp(m);
             if (!line)
                 return;
             // The key's parent table is DEPT and its child is EMP. Both are reached through the
             // reference and cast to PMTableBase without a check.
             auto *dept = static_cast<PMTableBase *>(line->getKey()->getParentTableObject());
             addColumn(dept, QStringLiteral("KIND CODE_T"));
             auto *emp = static_cast<PMTableBase *>(line->getKey()->getChildTableObject());
             set(addIndex(emp, QStringLiteral("IX_EMP_DEPT"), {"DEPT_ID"}), "Order", QStringLiteral("DESC"));
             named(m->getNewSequence(), "GEN_EMP");
             // The view joins EMP with DEPT and reads KIND, the column added to DEPT just above.
             view(m, "EMP_OF_DEPT", QStringLiteral("SELECT E.ID, D.KIND FROM EMP E JOIN DEPT D ON D.ID = E.DEPT_ID"));
             named(m->getNewProcedure(), "CLEAR_EMP", QStringLiteral("AS\nBEGIN\n  DELETE FROM EMP;\nEND"));
             named(m->getNewFunction(), "STR_LEN",
                   QStringLiteral("CSTRING(255)\nRETURNS INTEGER BY VALUE\nENTRY_POINT 'IB_UDF_strlen' MODULE_NAME "
                                  "'ib_udf'"));
             // The trigger takes its numbers from GEN_EMP, made earlier in this builder.
             named(m->getNewTrigger(), "EMP_ID",
                   QStringLiteral("FOR EMP\nACTIVE BEFORE INSERT\nAS\nBEGIN\n  NEW.ID = GEN_ID(GEN_EMP, 1);\nEND"));
         }},
    });
}

} // namespace fbcases
