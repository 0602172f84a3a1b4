// The DB2 data types, in the order the dialogs list them: name, synonym
// (the second name the model finds the type by), syntax (as the dialogs
// show it) and the rich-text description. The texts are kept as they have
// always been shown, odd blanks and tags included.
#include "DB2Model.h"

namespace {

// One row per type, 28 in all, handed to loadDataTypes in this order. Each field is a plain C
// string with static lifetime. Only DOUBLE carries a synonym, so "DOUBLE PRECISION" finds the same
// row; every other synonym is null and the type is found by its name alone. The short forms INT,
// DEC, NUM, CHAR and VARCHAR are rows of their own whose description only points to the full type,
// so both spellings appear in the dialogs. The syntax column is display text only: "DECIMAL(n, s)"
// shows n and s, while "NUMERIC" shows no arguments.
const PMDataTypeDesc db2DataTypes[] = {
    {"SMALLINT", nullptr, "SMALLINT", "Small integer"},
    {"INTEGER", nullptr, "INTEGER", "Large Integer"},
    {"INT", nullptr, "INT", "See <b>INTEGER</b>"},
    {"BIGINT", nullptr, "BIGINT", "Big integer"},
    {"FLOAT", nullptr, "FLOAT",
     "<P>A single-precision or double-precision floating-point number, depending on the value of the integer, which "
     "ranges from 1 to 53: 1 to 24 gives single precision, 25 to 53 double precision. Alternatives: <b>REAL</b> for "
     "single precision; <b>DOUBLE</b>, <b>DOUBLE PRECISION</b> and <b>FLOAT</b> for double precision.</P>"},
    {"REAL", nullptr, "REAL", "See <b>FLOAT</b>"},
    {"DOUBLE", "DOUBLE PRECISION", "DOUBLE ", "See <b>FLOAT</b>"},
    {"DECIMAL", nullptr, "DECIMAL(n, s)",
     "A decimal number. The first integer is the precision of the number, the total number of digits, from 1 to 31. "
     "The second integer is the scale of the number, the number of digits to the right of the decimal point, from 0 "
     "to the precision of the number."},
    {"DEC", nullptr, "DEC(n, s)", "See <b>DECIMAL</b>"},
    {"NUMERIC", nullptr, "NUMERIC", "Numeric"},
    {"NUM", nullptr, "NUM", "See <b>NUMERIC</b>"},
    {"CHARACTER", nullptr, "CHARACTER",
     "A fixed-length character string of length integer, which may range from 1 to 254. If the length "
     "is omitted, a length of 1 character is assumed."},
    {"CHAR", nullptr, "CHAR", "See <b>CHARACTER</b>"},
    {"VARCHAR", nullptr, "VARCHAR", "See <b>CHARACTER VARYING</b>"},
    {"CHARACTER VARYING", nullptr, "CHARACTER VARYING(integer)",
     "Varying-length character string of maximum length integer, which may range from 1 to 32 672."},
    {"CHAR VARYING", nullptr, "CHAR VARYING(n)", "See <b>CHARACTER VARYING</a>"},
    {"LONG VARCHAR", nullptr, "LONG VARYING", "Varying-length character string with a maximum length of 32700"},
    {"BLOB", nullptr, "BLOB (n [K | M | G])",
     "<P>A binary large object string of the specified maximum length in bytes. The length may be in the range of 1 "
     "byte to 2 147 483 647 bytes. If integer K (in either upper or lower case) is specified, the maximum length is "
     "1024 times integer, at most 2 097 152; with integer M it is 1 048 576 times integer, at most 2 048; with "
     "integer G it is 1 073 741 824 times integer, at most 2. Blanks may stand before the letter. A large object of "
     "more than 1 gigabyte needs the NOT LOGGED option.</P>"},
    {"CLOB", nullptr, "CLOB (n [K | M | G])",
     "<P>A character large object string of the specified maximum length in bytes. The length and the letters K, M "
     "and G are as for <b>BLOB</b>. A large object of more than 1 gigabyte needs the NOT LOGGED option.</P>"},
    {"DBCLOB", nullptr, "DBCLOB (n [K | M | G]) ",
     "<P>A double-byte character large object string of the specified maximum length in double-byte characters. The "
     "letters K, M and G are as for <b>BLOB</b>; the length is at most 1 073 741 823 double-byte characters. A large "
     "object of more than 1 gigabyte needs the NOT LOGGED option.</P>"},
    {"GRAPHIC", nullptr, "GRAPHIC(n)",
     "A fixed-length graphic string of length integer, which may range from 1 to 127. If the length is "
     "omitted, a length of 1 is assumed."},
    {"VARGRAPHIC", nullptr, "VARGRAPHIC (n)",
     "Varying-length graphic string of maximum length integer, which may range from 1 to 16336."},
    {"LONG VARGRAPHIC", nullptr, "LONG VARGRAPHIC(n)", " Varying-length graphic string with a maximum length of 16 350."},
    {"DATE", nullptr, "DATE", "Date"},
    {"TIME", nullptr, "TIME", "Time"},
    {"TIMESTAMP", nullptr, "TIMESTAMP", "Timestamp"},
    {"DATALINK", nullptr, "DATALINK", "Link to data stored outside the database."},
    {"XML", nullptr, "XML", "<B>XML</B><P> XML datatype to handle XML data. </P>"},
};

} // namespace

// Gives the table and works out its row count from the array's size at compile time: 28 rows of
// equal size give 28. The count is written through the pointer before returning, so count must not
// be null. setGrammarCore passes a local set to 0 and hands both results to loadDataTypes. Being
// static, it needs no model object and always returns the same table.
const PMDataTypeDesc *DB2Model::dataTypeTable(unsigned *count)
{
    *count = sizeof db2DataTypes / sizeof db2DataTypes[0];
    // The pointer is to static storage that stays valid for the whole run; callers only read it
    // and must not free it.
    return db2DataTypes;
}
