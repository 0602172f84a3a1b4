// The Firebird data types, in the order the dialogs list them: name,
// synonym (none here), syntax (as the dialogs show it) and the rich-text
// description. The texts are kept as they have always been shown: two rows
// are named "NCHAR", and row 4's name differs from its syntax.
#include "FBModel.h"

namespace {

// Each row is name, synonym, syntax and rich-text description, the last a bold heading followed by
// paragraphs; the synonym is null in every row, and the syntax shows placeholders such as (n) or
// (n,s). The array has internal linkage, so dataTypeTable is its only way out, and setGrammarCore
// hands it to loadDataTypes. Rows are read in the order given here, so a new type goes where the
// dialogs should list it; adding or removing a row needs no other change, since the count is
// derived from the array's size.
const PMDataTypeDesc fbDataTypes[] = {
    {"BLOB", nullptr, "BLOB",
     "<B>BLOB</B><P>Dynamically sizable datatype for storing large data such as graphics, text, and digitized "
     "voice.</P>"},
    {"BLOB SUB_TYPE TEXT", nullptr, "BLOB SUB_TYPE TEXT",
     "<B>BLOB SUB_TYPE TEXT</B><P>Variable-length Unicode data with a maximum length of 230 - 1 (1,073,741,823) "
     "characters.</P>"},
    {"BLOB SUB_TYPE BLR", nullptr, "BLOB SUB_TYPE BLR", "<B>BLOB SUB_TYPE BLR</B><P> Binary Language Representation.</P>"},
    {"CHARACTER SET UNICODE_FSS", nullptr, "CHAR(n) CHARACTER SET UNICODE_FSS",
     "<B>CHAR(n) CHARACTER SET UNICODE_FSS</B><P>Fixed-length Unicode data with a maximum length of 4,000 "
     "characters.</P>"},
    {"VARCHAR CHARACTER SET UNICODE_FSS", nullptr, "VARCHAR(n) CHARACTER SET UNICODE_FSS",
     "<B>VARCHAR(n) CHARACTER SET UNICODE_FSS</B><P>Fixed-length Unicode data with a maximum length of 4,000 "
     "characters.</P>"},
    {"CHARACTER", nullptr, "CHARACTER(n)", "<B>CHARACTER(n)</B><P>Alias for CHAR.</P>"},
    {"CHARACTER VARYING", nullptr, "CHARACTER VARYING(n)",
     "<B>CHARACTER VARYING(n)</B><P>Variable length CHARACTER at most <B>n</B> characters.</P>"},
    {"CHAR", nullptr, "CHAR(n)",
     "<B>CHAR(n)</B><P>Character string of fixed string length <B>n</B>.</P><P>1 to 32,767 bytes."},
    {"DATE", nullptr, "DATE",
     "<B>DATE</B><P>Used to store a DATE. 64 bits with range 1 Jan 100 a.d. to 29 Feb 32768 a.d.</P>"},
    {"TIMESTAMP", nullptr, "TIMESTAMP",
     "<B>TIMESTAMP</B><P>Date and time data from January 1, 1753, to December 31, 9999, with an accuracy of three "
     "hundredths of a second, or 3.33 milliseconds. </P>"},
    {"DECIMAL", nullptr, "DECIMAL(n,s)",
     "<B>DECIMAL(n,s)</B><P>Number with a decimal point <I>scale</I> digits from right. </P><P>Example; "
     "DECIMAL(10,3) holds numbers accurately in the following format: nnnnnnn.sss</P>"},
    {"DOUBLE PRECISION", nullptr, "DOUBLE PRECISION", "<B>DOUBLE PRECISION</B><P>IEEE double precision: 15 digits. 64 bits.</P>"},
    {"FLOAT", nullptr, "FLOAT", "<B>FLOAT(p)</B><P>IEEE single precision: 7 digits. 32 bits.</P>"},
    {"REAL", nullptr, "REAL", "<B>REAL</B><P>Real data type</P>"},
    {"INTEGER", nullptr, "INTEGER", "<B>INTEGER</B><P>Signed long (longword). -2,147,483,648 to 2,147,483,647</P>"},
    {"INT64", nullptr, "INT64", "<B>INT64</B><P>8-byte integer type.</P>"},
    {"NATIONAL CHARACTER", nullptr, "NATIONAL CHARACTER(n)",
     "<B>NATIONAL CHARACTER(n)</B><P>Fixed length character string of <B>n</B> characters which uses the ISO8859_1 "
     "character set.</P>"},
    {"NATIONAL CHAR", nullptr, "NATIONAL CHAR(n)", "<B>NATIONAL CHAR(n)</B><P>Alias for NATIONAL CHARACTER.</P>"},
    {"NCHAR", nullptr, "NCHAR(n)", "<B>NCHAR(n)</B><P>Alias for NATIONAL CHARACTER.</P>"},
    {"NATIONAL CHARACTER VARYING", nullptr, "NATIONAL CHARACTER VARYING(n)",
     "<B>NATIONAL CHARACTER VARYING(n)</B><P>A variable length NATIONAL CHARACTER string up to a maximim of "
     "<B>n</B> characters.</P>"},
    {"NATIONAL CHAR VARYING", nullptr, "NATIONAL CHAR VARYING(n)",
     "<B>NATIONAL CHAR VARYING(n)</B><P>Alias for NATIONAL CHARACTER VARYING.</P>"},
    {"NCHAR", nullptr, "NCHAR VARYING(n)", "<B>NCHAR VARYING(n)</B><P>Alias for NATIONAL CHARACTER VARYING.</P>"},
    {"NUMERIC", nullptr, "NUMERIC(n,s)",
     "<B>NUMERIC(n,s)</B><P>Number with a decimal point <I>scale</I> digits from right. </P><P>Example; "
     "NUMERIC(10,3) holds numbers accurately in the following format: nnnnnnn.sss</P>"},
    {"SMALLINT", nullptr, "SMALLINT", "<B>SMALLINT</B><P>Signed short (word). 16 bits. -32,768 to 32,767</P>"},
    {"VARCHAR", nullptr, "VARCHAR(n)", "<B>VARCHAR(n)</B><P>Alias for CHARACTER VARYING.</P>"},
};

} // namespace

// The count is the number of rows, worked out at compile time as the array's size over one row's
// size: 25 for this table. count must point to writable storage, as it is written without a check;
// setGrammarCore passes a local that starts at 0. Being static, the method needs no model.
const PMDataTypeDesc *FBModel::dataTypeTable(unsigned *count)
{
    *count = sizeof fbDataTypes / sizeof fbDataTypes[0];
    // The array decays to a pointer to its first row; the rows have static storage and live for
    // the whole program, so callers keep the pointer without copying and must not free it.
    return fbDataTypes;
}
