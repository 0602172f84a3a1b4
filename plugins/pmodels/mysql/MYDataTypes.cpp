// The MySQL data types: name, synonym (none), syntax (n a length or
// display size, s a scale) and the rich-text description the dialogs show.
#include "MYModel.h"

namespace {

// Appended by string-literal concatenation to the integer rows' descriptions, just before their
// closing </P>, so each of those rows ends with the same sentence on the display size; it is
// undefined again right after the table, so it reaches no other code.
#define MY_DISPLAY " n is the maximum display size, at most 255."

// One row per type name, 32 in all. Synonyms such as INTEGER, DEC, NUMERIC or REAL are rows of
// their own, and the synonym field is null on every row. The syntax column carries n and s only
// where a type takes a size or scale, so DATE, the TEXT and BLOB kinds, ENUM and SET take none.
// DOUBLE PRECISION is the only name with a blank in it. Each description opens with the name in
// <B> and holds one <P> paragraph. Adding a type means adding a row here and nothing more.
const PMDataTypeDesc myDataTypes[] = {
    {"TINYINT", nullptr, "TINYINT(n)",
     "<B>TINYINT</B><P>A very small integer: -128 to 127, or 0 to 255 unsigned." MY_DISPLAY "</P>"},
    {"BIT", nullptr, "BIT", "<B>BIT</B><P>A bit-field of one bit, BIT(1); servers before version 5 read it as TINYINT(1).</P>"},
    {"BOOL", nullptr, "BOOL", "<B>BOOL</B><P>Synonym for TINYINT(1); zero is false, any other value true.</P>"},
    {"SMALLINT", nullptr, "SMALLINT(n)",
     "<B>SMALLINT</B><P>A small integer: -32768 to 32767, or 0 to 65535 unsigned." MY_DISPLAY "</P>"},
    {"MEDIUMINT", nullptr, "MEDIUMINT(n)",
     "<B>MEDIUMINT</B><P>A medium-size integer: -8388608 to 8388607, or 0 to 16777215 unsigned." MY_DISPLAY "</P>"},
    {"INT", nullptr, "INT(n)",
     "<B>INT</B><P>A normal-size integer: -2147483648 to 2147483647, or 0 to 4294967295 unsigned." MY_DISPLAY "</P>"},
    {"INTEGER", nullptr, "INTEGER(n)", "<B>INTEGER</B><P>Synonym for INT." MY_DISPLAY "</P>"},
    {"BIGINT", nullptr, "BIGINT(n)",
     "<B>BIGINT</B><P>A large integer: -9223372036854775808 to 9223372036854775807, or 0 to 18446744073709551615 "
     "unsigned." MY_DISPLAY "</P>"},
    {"FLOAT", nullptr, "FLOAT(n,s)",
     "<B>FLOAT</B><P>A small (single-precision) floating-point number; n is the display size and s the number of "
     "decimals.</P>"},
    {"DOUBLE", nullptr, "DOUBLE(n,s)",
     "<B>DOUBLE</B><P>A normal-size (double-precision) floating-point number; n is the display size and s the number "
     "of decimals.</P>"},
    {"DOUBLE PRECISION", nullptr, "DOUBLE PRECISION(n,s)", "<B>DOUBLE PRECISION</B><P>Synonym for DOUBLE.</P>"},
    {"REAL", nullptr, "REAL(n,s)", "<B>REAL</B><P>Synonym for DOUBLE.</P>"},
    {"DECIMAL", nullptr, "DECIMAL(n,s)",
     "<B>DECIMAL</B><P>An exact fixed-point number of n digits, s of them after the decimal point.</P>"},
    {"DEC", nullptr, "DEC(n,s)", "<B>DEC</B><P>Synonym for DECIMAL.</P>"},
    {"NUMERIC", nullptr, "NUMERIC(n,s)", "<B>NUMERIC</B><P>Synonym for DECIMAL.</P>"},
    {"DATE", nullptr, "DATE", "<B>DATE</B><P>A date from '1000-01-01' to '9999-12-31'.</P>"},
    {"DATETIME", nullptr, "DATETIME(n)",
     "<B>DATETIME</B><P>A date and time from '1000-01-01 00:00:00' to '9999-12-31 23:59:59'; n is the number of "
     "digits of the fractions of a second.</P>"},
    {"TIMESTAMP", nullptr, "TIMESTAMP(n)",
     "<B>TIMESTAMP</B><P>A point in time from '1970-01-01 00:00:01' UTC; the server can set it on insert and "
     "update.</P>"},
    {"TIME", nullptr, "TIME(n)",
     "<B>TIME</B><P>A time of day or a duration from '-838:59:59' to '838:59:59'; n is the number of digits of the "
     "fractions of a second.</P>"},
    {"YEAR", nullptr, "YEAR(n)", "<B>YEAR</B><P>A year in 4-digit format: 1901 to 2155, and 0000.</P>"},
    {"CHAR", nullptr, "CHAR(n)",
     "<B>CHAR</B><P>A fixed-length string of n characters (at most 255), right-padded with blanks when "
     "stored.</P>"},
    {"VARCHAR", nullptr, "VARCHAR(n)", "<B>VARCHAR</B><P>A variable-length string of at most n characters.</P>"},
    {"TINYTEXT", nullptr, "TINYTEXT",
     "<B>TINYTEXT</B><P>Text column with a maximum length of 255 (2^8 - 1) characters.</P>"},
    {"TEXT", nullptr, "TEXT", "<B>TEXT</B><P>Text column with a maximum length of 65535 (2^16 - 1) characters.</P>"},
    {"MEDIUMTEXT", nullptr, "MEDIUMTEXT",
     "<B>MEDIUMTEXT</B><P>Text column with a maximum length of 16777215 (2^24 - 1) characters.</P>"},
    {"LONGTEXT", nullptr, "LONGTEXT",
     "<B>LONGTEXT</B><P>Text column with a maximum length of 4294967295 (2^32 - 1) characters.</P>"},
    {"TINYBLOB", nullptr, "TINYBLOB",
     "<B>TINYBLOB</B><P>Binary column with a maximum length of 255 (2^8 - 1) bytes.</P>"},
    {"BLOB", nullptr, "BLOB", "<B>BLOB</B><P>Binary column with a maximum length of 65535 (2^16 - 1) bytes.</P>"},
    {"MEDIUMBLOB", nullptr, "MEDIUMBLOB",
     "<B>MEDIUMBLOB</B><P>Binary column with a maximum length of 16777215 (2^24 - 1) bytes.</P>"},
    {"LONGBLOB", nullptr, "LONGBLOB",
     "<B>LONGBLOB</B><P>Binary column with a maximum length of 4294967295 (2^32 - 1) bytes.</P>"},
    {"ENUM", nullptr, "ENUM",
     "<B>ENUM</B><P>A string that takes one value of its list of values (the column's values), or NULL.</P>"},
    {"SET", nullptr, "SET",
     "<B>SET</B><P>A string that holds none, one or several values of its list of values (the column's "
     "values).</P>"},
};

#undef MY_DISPLAY

} // namespace

// The count comes from the array's own size, so a row added to or removed from myDataTypes needs
// no change here; for the table as it stands it is 32. *count is overwritten, not added to, and
// setGrammarCore passes it with the pointer to loadDataTypes.
const PMDataTypeDesc *MYModel::dataTypeTable(unsigned *count)
{
    *count = unsigned(sizeof(myDataTypes) / sizeof(myDataTypes[0]));
    // The array has static storage, so the pointer stays valid for the whole run and the caller
    // neither owns nor frees it.
    return myDataTypes;
}
