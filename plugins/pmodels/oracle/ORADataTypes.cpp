// The Oracle data types, in the order the dialogs list them: name, synonym
// (the second name the model finds the type by), syntax (n a length, p and
// q precisions, s a scale; "pd" and "ps" the two precisions of an interval)
// and the rich-text description the dialogs show.
#include "ORAModel.h"

namespace {

// Row order is the order the dialogs list, so moving a row changes what the user sees. The first
// field is the name the model and the logical mapping use, while the syntax is only the pattern
// shown: DECIMAL appears as NUMBER(n,s) and DOUBLE PRECISION as NUMBER. DOUBLE PRECISION is the
// only row with a synonym, so a type given as NUMBER lands on it. Every Oracle name
// ORALogicalTypes.cpp writes is a first field here, and its reverse table has a row for each of
// these 24 names plus NUMBER, so adding or renaming a row needs matching rows there.
const PMDataTypeDesc oraDataTypes[] = {
    {"CHAR", nullptr, "CHAR(n)",
     "<B>CHAR(n)</B><P>Fixed-length character data of length <B>n</B> bytes. Maximum size is 2000 bytes or characters. "
     "Default and minimum size is 1 byte.</P>"},
    {"VARCHAR2", nullptr, "VARCHAR2(n)",
     "<B>VARCHAR2(n)</B><P>Variable-length character string having maximum length <B>n</B> bytes or characters. "
     "Maximum size is 4000 bytes or characters, and minimum is 1 byte or 1 character.</P>"},
    {"NCHAR", nullptr, "NCHAR(n)",
     "<B>NCHAR(n)</B><P>Fixed-length character data of length <B>n</B> characters in the national character set. "
     "Maximum size is 2000 bytes. Default and minimum size is 1 character.</P>"},
    {"NVARCHAR2", nullptr, "NVARCHAR2(n)",
     "<B>NVARCHAR2(n)</B><P>Variable-length character string of up to <B>n</B> characters in the national character "
     "set. Maximum size is 4000 bytes.</P>"},
    {"DECIMAL", nullptr, "NUMBER(n,s)",
     "<B>NUMBER(n,s)</B><P>Number having precision <B>n</B> (1 to 38 digits) and scale <B>s</B> (-84 to 127).</P>"},
    {"DOUBLE PRECISION", "NUMBER", "NUMBER", "<B>NUMBER</B><P> Floating point number.</P>"},
    {"LONG", nullptr, "LONG",
     "<B>LONG</B><P>Character data of variable length up to 2 gigabytes, kept for backward compatibility.</P>"},
    {"DATE", nullptr, "DATE",
     "<B>DATE</B><P>Valid date range from January 1, 4712 BC to December 31, 9999 AD, with the time to the "
     "second.</P>"},
    {"BINARY_FLOAT", nullptr, "BINARY_FLOAT", "<B>BINARY_FLOAT</B><P>32-bit floating point number. 5 bytes.</P>"},
    {"BINARY_DOUBLE", nullptr, "BINARY_DOUBLE", "<B>BINARY_DOUBLE</B><P>64-bit floating point number. 9 bytes.</P>"},
    {"TIMESTAMP", nullptr, "TIMESTAMP(p)",
     "<B>TIMESTAMP(p)</B><P>Year, month and day values of date, and hour, minute and second values of time, where "
     "<B>p</B> (0 to 9, default 6) is the number of digits in the fractional part of the seconds.</P>"},
    {"TIMESTAMP WITH TIME ZONE", nullptr, "TIMESTAMP(p)WITH TIME ZONE",
     "<B>TIMESTAMP(p) WITH TIME ZONE</B><P>All values of TIMESTAMP as well as the time zone displacement value, "
     "where <B>p</B> (0 to 9, default 6) is the number of digits in the fractional part of the seconds. "
     "13 bytes.</P>"},
    {"TIMESTAMP WITH LOCAL TIME ZONE", nullptr, "TIMESTAMP(p)WITH LOCAL TIME ZONE",
     "<B>TIMESTAMP(p) WITH LOCAL TIME ZONE</B><P>All values of TIMESTAMP WITH TIME ZONE, normalised to the "
     "database time zone when stored and shown in the session time zone when read.</P>"},
    {"INTERVAL YEAR TO MONTH", nullptr, "INTERVAL YEAR(p) TO MONTH",
     "<B>INTERVAL YEAR(p) TO MONTH</B><P>A period of time in years and months, where <B>p</B> (0 to 9, default 2) "
     "is the number of digits in the year field. 5 bytes.</P>"},
    {"INTERVAL DAY TO SECOND", nullptr, "INTERVAL DAY(pd)TO SECOND(ps)",
     "<B>INTERVAL DAY(pd) TO SECOND(ps)</B><P>A period of time in days, hours, minutes and seconds, where <B>pd</B> "
     "(0 to 9, default 2) is the number of digits in the day field and <B>ps</B> (0 to 9, default 6) the number of "
     "digits in the fractional part of the seconds. 11 bytes.</P>"},
    {"RAW", nullptr, "RAW(n)",
     "<B>RAW(n)</B><P>Raw binary data of length <B>n</B> bytes. Maximum size is 2000 bytes.</P>"},
    {"LONG RAW", nullptr, "LONG RAW",
     "<B>LONG RAW</B><P>Raw binary data of variable length up to 2 gigabytes.</P>"},
    {"ROWID", nullptr, "ROWID",
     "<B>ROWID</B><P>Base 64 string representing the unique address of a row in its table.</P>"},
    {"UROWID", nullptr, "UROWID(n)",
     "<B>UROWID(n)</B><P>Base 64 string representing the logical address of a row of an index-organized table; "
     "<B>n</B> is its size in bytes, at most 4000.</P>"},
    {"CLOB", nullptr, "CLOB",
     "<B>CLOB</B><P>A character large object of single-byte or multibyte characters, up to (4 gigabytes - 1) * "
     "(database block size).</P>"},
    {"NCLOB", nullptr, "NCLOB",
     "<B>NCLOB</B><P>A character large object of Unicode characters in the national character set, up to "
     "(4 gigabytes - 1) * (database block size).</P>"},
    {"BLOB", nullptr, "BLOB",
     "<B>BLOB</B><P>A binary large object, up to (4 gigabytes - 1) * (database block size).</P>"},
    {"BFILE", nullptr, "BFILE",
     "<B>BFILE</B><P>A locator of a large binary file stored outside the database, up to 4 gigabytes.</P>"},
    {"XMLTYPE", nullptr, "XMLTYPE", "<B>XMLTYPE</B><P>XML data, stored as a character large object.</P>"},
};

} // namespace

// Sets *count from the array's size at compile time, so it always matches the rows (24 now) with
// no separate constant to keep in step. count is written without a null check, so callers must
// pass storage, as setGrammarCore does with a local. Being static, it needs no model object, and
// setGrammarCore hands the pair straight to loadDataTypes.
const PMDataTypeDesc *ORAModel::dataTypeTable(unsigned *count)
{
    *count = sizeof oraDataTypes / sizeof oraDataTypes[0];
    // The array has static storage, so this pointer stays valid for the whole program. Callers
    // read rows 0 to *count - 1 only, and the const pointer keeps the table read-only.
    return oraDataTypes;
}
