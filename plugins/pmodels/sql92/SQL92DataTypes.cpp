// The SQL-92 data types: name, synonym, syntax (n a length, p a precision,
// s a scale) and the rich-text description the dialogs show.
#include "SQL92Model.h"

namespace {

// One row per type name, and every row's synonym field is null. Spellings such as CHAR and
// CHARACTER, or INT and INTEGER, are therefore separate rows with matching syntax and text. The
// syntax uses n, p and s as placeholders. The descriptions are HTML, with < written as &lt; so the
// bounds show literally. The array has static storage in an unnamed namespace, so the pointer
// dataTypeTable hands out stays valid for the whole program, and the table is reachable from other
// files only through that function.
const PMDataTypeDesc dataTypes[] = {
    {"CHARACTER", nullptr, "CHARACTER(n)", "<B>CHARACTER(n)</B><P>Character string of fixed string length <B>n</B>.</P>"},
    {"CHAR", nullptr, "CHAR(n)", "<B>CHAR(n)</B><P>Character string of fixed string length <B>n</B>.</P>"},
    {"CHARACTER VARYING", nullptr, "CHARACTER VARYING(n)",
     "<B>CHARACTER VARYING(n)</B><P>Variable-length character string with a maximum string length <B>n</B>.</P>"},
    {"CHAR VARYING", nullptr, "CHAR VARYING(n)",
     "<B>CHAR VARYING(n)</B><P>Variable-length character string with a maximum string length <B>n</B>.</P>"},
    {"VARCHAR", nullptr, "VARCHAR(n)",
     "<B>VARCHAR(n)</B><P>Variable-length character string with a maximum string length <B>n</B>.</P>"},
    {"NATIONAL CHARACTER", nullptr, "NATIONAL CHARACTER(n)",
     "<B>NATIONAL CHARACTER(n)</B><P>Character string of fixed string length <B>n</B> with an "
     "implementation-defined character repertoire.</P>"},
    {"NATIONAL CHAR", nullptr, "NATIONAL CHAR(n)",
     "<B>NATIONAL CHAR(n)</B><P>Character string of fixed string length <B>n</B> with an "
     "implementation-defined character repertoire.</P>"},
    {"NCHAR", nullptr, "NCHAR(n)",
     "<B>NCHAR(n)</B><P>Character string of fixed string length <B>n</B> with an implementation-defined "
     "character repertoire.</P>"},
    {"NATIONAL CHARACTER VARYING", nullptr, "NATIONAL CHARACTER VARYING(n)",
     "<B>NATIONAL CHARACTER VARYING(n)</B><P>Variable-length character string with a maximum string length "
     "<B>n</B> and an implementation-defined character repertoire.</P>"},
    {"NATIONAL CHAR VARYING", nullptr, "NATIONAL CHAR VARYING(n)",
     "<B>NATIONAL CHAR VARYING(n)</B><P>Variable-length character string with a maximum string length "
     "<B>n</B> and an implementation-defined character repertoire.</P>"},
    {"NCHAR VARYING", nullptr, "NCHAR VARYING(n)",
     "<B>NCHAR VARYING(n)</B><P>Variable-length character string with a maximum string length <B>n</B> and an "
     "implementation-defined character repertoire.</P>"},
    {"BIT", nullptr, "BIT(n)", "<B>BIT(n)</B><P>Bit string of fixed length <B>n</B></P>"},
    {"BIT VARYING", nullptr, "BIT VARYING(n)",
     "<B>BIT VARYING(n)</B><P>Variable-length bit string with a maximum length <B>n</B></P>"},
    {"NUMERIC", nullptr, "NUMERIC(p,s)",
     "<B>NUMERIC(p,s)</B><P>Signed, exact, numeric value with a precision <B>p</B> and scale <B>s</B> "
     "(1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>"},
    {"DECIMAL", nullptr, "DECIMAL(p,s)",
     "<B>DECIMAL(p,s)</B><P>Signed, exact, numeric value with a precision of at least <B>p</B> and scale "
     "<B>s</B>. (The maximum precision is driver-defined.) (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= "
     "<B>p</B>).</P>"},
    {"DEC", nullptr, "DEC(p,s)",
     "<B>DEC(p,s)</B><P>Signed, exact, numeric value with a precision of at least <B>p</B> and scale "
     "<B>s</B>. (The maximum precision is driver-defined.) (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= "
     "<B>p</B>).</P>"},
    {"INTEGER", nullptr, "INTEGER",
     "<B>INTEGER</B><P>Exact numeric value with precision 10 and scale 0 (signed: -2[31] &lt;= <B>n</B> &lt;= "
     "2[31] - 1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[32] - 1).</P>"},
    {"INT", nullptr, "INT",
     "<B>INT</B><P>Exact numeric value with precision 10 and scale 0 (signed: -2[31] &lt;= <B>n</B> &lt;= "
     "2[31] - 1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[32] - 1).</P>"},
    {"SMALLINT", nullptr, "SMALLINT",
     "<B>SMALLINT</B><P>Exact numeric value with precision 5 and scale 0 (signed: -2[15] &lt;= <B>n</B> &lt;= "
     "2[15] - 1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[16] - 1).</P>"},
    {"FLOAT", nullptr, "FLOAT(p)",
     "<B>FLOAT(p)</B><P>Signed, approximate, numeric value with a binary precision of at least <B>p</B>. "
     "(The maximum precision is driver-defined.)"},
    {"REAL", nullptr, "REAL",
     "<B>REAL</B><P>Signed, approximate, numeric value with an implementation-defined precision.</P>"},
    {"DOUBLE PRECISION", nullptr, "DOUBLE PRECISION",
     "<B>DOUBLE PRECISION</B><P>Signed, approximate, numeric value with an implementation-defined precision "
     "greater than that of <b>REAL</b>.</P>"},
    {"DATE", nullptr, "DATE",
     "<B>DATE</B><P>Year, month, and day fields, conforming to the rules of the Gregorian calendar.</P>"},
    {"TIME", nullptr, "TIME(p)",
     "<B>TIME(p)</B><P>Hour, minute, and second fields, with valid values for hours of 00 to 23, valid values "
     "for minutes of 00 to 59, and valid values for seconds of 00 to 61. Precision <B>p</B> indicates the "
     "seconds precision.</P>"},
    {"TIMESTAMP", nullptr, "TIMESTAMP(p)",
     "<B>TIMESTAMP(p)</B><P>Year, month, day, hour, minute, and second fields, with valid values as defined "
     "for the DATE and TIME data types.</P>"},
    {"INTERVAL", nullptr, "INTERVAL", "<B>INTERVAL</B><P>interval type. Values of interval types are called intervals.</P>"},
};

} // namespace

// count must point to writable storage, since it is written before anything else. The value is the
// array's size in bytes divided by one entry's size: 26 for the rows above. Adding or removing a
// row therefore changes it with no other edit. setGrammarCore passes both results straight to
// loadDataTypes.
const PMDataTypeDesc *SQL92Model::dataTypeTable(unsigned *count)
{
    *count = sizeof dataTypes / sizeof dataTypes[0];
    // Returns the first element of the static array; the caller reads count entries from it and
    // does not own it.
    return dataTypes;
}
