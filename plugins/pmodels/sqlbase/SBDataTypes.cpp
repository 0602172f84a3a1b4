// The SQLBase data types, in the order the dialogs list them: name (several
// are the catalogue's abbreviations, "TIMESTMP" and "LONGVAR", with the
// keyword as syntax), no synonym, syntax (n a length, p a precision, s a
// scale) and the rich-text description the dialogs show.
#include "SBModel.h"

namespace {

// One row per type: the name stored and matched, a synonym (null in every row), the syntax shown
// with n, p and s placeholders, and an HTML description that writes less-than signs as &lt;. Where
// the catalogue abbreviates, the name and syntax differ: TIMESTMP is written TIMESTAMP and LONGVAR
// is written LONG VARCHAR. The logical-type tables map to and from these names, so renaming a row
// here needs the same change there. INTERVAL is the one row with no entry in sbLogicalToRows, so
// saving such a column reports it and keeps the SQLBase name.
const PMDataTypeDesc sbDataTypes[] = {
    {"CHAR", nullptr, "CHAR(n)", "<B>CHAR(n)</B><P>Character string of fixed string length <B>n</B>.</P>"},
    {"VARCHAR", nullptr, "VARCHAR(n)",
     "<B>VARCHAR(n)</B><P>Variable-length character string with a maximum string length <B>n</B>.</P>"},
    {"NCHAR", nullptr, "NCHAR(n)",
     "<B>NCHAR(n)</B><P>Character string of fixed string length <B>n</B> and a particular implementation-defined "
     "character repertoire.</P>"},
    {"NVARCHAR", nullptr, "NVARCHAR(n)",
     "<B>NVARCHAR(n)</B><P>Variable-length character string with a maximum string length <B>n</B> and a particular "
     "implementation-defined character repertoire.</P>"},
    {"NUMBER", nullptr, "NUMBER(p,s)",
     "<B>NUMBER(p,s)</B><P>Signed, exact, numeric value with a precision <B>p</B> and scale <B>s</B> (1 &lt;= "
     "<B>p</B> &lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>"},
    {"DECIMAL", nullptr, "DECIMAL(n,s)",
     "<B>DECIMAL(p,s)</B><P>Signed, exact, numeric value with a precision of at least <B>p</B> and scale s. (The "
     "maximum precision is driver-defined.) (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>"},
    {"DEC", nullptr, "DEC(p,s)",
     "<B>DEC(p,s)</B><P>Signed, exact, numeric value with a precision of at least <B>p</B> and scale s. (The "
     "maximum precision is driver-defined.) (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>"},
    {"INTEGER", nullptr, "INTEGER",
     "<B>INTEGER</B><P>Exact numeric value with precision 10 and scale 0 (signed: -2[31] &lt;= <B>n</B> &lt;= "
     "2[31] - 1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[32] - 1).</P>"},
    {"INT", nullptr, "INT",
     "<B>INT</B><P>Exact numeric value with precision 10 and scale 0 (signed: -2[31] &lt;= <B>n</B> &lt;= 2[31] - "
     "1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[32] - 1).</P>"},
    {"SMALLINT", nullptr, "SMALLINT",
     "<B>SMALLINT</B><P>Exact numeric value with precision 5 and scale 0 (signed: -32,768 &lt;= <B>n</B> &lt;= "
     "32,767, unsigned: 0 &lt;= <B>n</B> &lt;= 65,535).</P>"},
    {"FLOAT", nullptr, "FLOAT(p)",
     "<B>FLOAT(p)</B><P>Signed, approximate, numeric value with a binary precision of at least <B>p</B>. (The "
     "maximum precision is driver-defined.)"},
    {"REAL", nullptr, "REAL", "<B>REAL</B><P>Signed, approximate numeric with implementation-defined precision</P>"},
    {"DOUBLE PRECISION", nullptr, "DOUBLE PRECISION",
     "<B>DOUBLE PRECISION</B><P>Signed, approximate numeric, with implementation-defined precision that is greater "
     "than the implementation-defined precision of <b>REAL</b></P>"},
    {"DATE", nullptr, "DATE",
     "<B>DATE</B><P>Year, month, and day fields, conforming to the rules of the Gregorian calendar.</P>"},
    {"TIME", nullptr, "TIME(p)",
     "<B>TIME(p)</B><P>Hour, minute, and second fields, with valid values for hours of 00 to 23, valid values for "
     "minutes of 00 to 59, and valid values for seconds of 00 to 61. Precision <B>p</B> indicates the seconds "
     "precision.</P>"},
    {"TIMESTMP", nullptr, "TIMESTAMP",
     "<B>TIMESTAMP</B><P>Year, month, day, hour, minute, and second fields, with valid values as defined for the "
     "DATE and TIME data types.</P>"},
    {"INTERVAL", nullptr, "INTERVAL",
     "<B>INTERVAL</B><P>interval type. Values of interval types are called intervals.</P>"},
    {"LONGVAR", nullptr, "LONG VARCHAR",
     "<B>LONG VARCHAR</B><P> Both text and binary data can be stored in LONG VARCHAR</P>"},
    {"LONG NVARCHAR", nullptr, "LONG NVARCHAR",
     "<B>LONG NVARCHAR</B><P> Both text and binary data can be stored in LONG NVARCHAR</P>"},
    {"BINARY", nullptr, "BINARY(n)", "<B>BINARY(n)</B><P>Binary data of fixed length <B>n</B>.</P>"},
    {"VARBINARY", nullptr, "VARBINARY(n)",
     "<B>VARBINARY(n)</B><P>Variable length binary data of maximum length <B>n</B>. The maximum is set by the "
     "user.</P>"},
    {"LONGBIN", nullptr, "LONGBIN", "<B>LONGBIN</B><P>Variable length binary data. </P>"},
};

} // namespace

// Gives the 22 rows and their count. The count is worked out from the array size, so adding a row
// needs no other change. setGrammarCore passes both to loadDataTypes. count must not be null,
// because it is written without a check.
const PMDataTypeDesc *SBModel::dataTypeTable(unsigned *count)
{
    *count = sizeof sbDataTypes / sizeof sbDataTypes[0];
    // The array has static storage in this file, so the returned pointer stays valid for the
    // program's life. The rows are const, so the caller can neither free nor change them.
    return sbDataTypes;
}
