// The SQL Server data types, in the order the dialogs list them: name,
// synonym (none here), syntax (n a length, p a precision, s a scale) and the
// rich-text description the dialogs show.
#include "MSSModel.h"

namespace {

// Dialogs list the types in the order of this array. FILESTREAM sits after INT, IMAGE after
// VARCHAR, and the synonyms come last, so moving a row changes what users see. Each row's name
// matches its syntax without the letters in brackets: for example, name "DECIMAL" pairs with
// syntax "DECIMAL(p,s)". Each description opens with that syntax in bold. Synonyms such as INTEGER
// or DOUBLE PRECISION are full rows of their own; their second field stays null, and their
// description names the base type. Names may contain spaces, as in NATIONAL CHAR VARYING.
const PMDataTypeDesc mssDataTypes[] = {
    {"BINARY", nullptr, "BINARY(n)",
     "<B>BINARY(n)</B><P>Fixed-length binary data with a maximum length of 8,000 bytes.</P>"},
    {"BIT", nullptr, "BIT", "<B>BIT</B><P>Integer data with either a 1 or 0 value.</P>"},
    {"CHAR", nullptr, "CHAR(n)",
     "<B>CHAR(n)</B><P>Fixed-length non-Unicode character data with a maximum length of 8,000 characters.</P>"},
    {"DATETIME", nullptr, "DATETIME",
     "<B>DATETIME</B><P>Date and time data from January 1, 1753, through December 31, 9999, with an accuracy of "
     "three-hundredths of a second.</P>"},
    {"DATETIME2", nullptr, "DATETIME2(p)",
     "<B>DATETIME2(p)</B><P>Date and time data from January 1, 0001, through December 31, 9999, where <B>p</B> (0 to "
     "7) is the number of digits of the fractional seconds.</P>"},
    {"DATETIMEOFFSET", nullptr, "DATETIMEOFFSET(p)",
     "<B>DATETIMEOFFSET(p)</B><P>Date and time data with the offset of its time zone from UTC, where <B>p</B> (0 to "
     "7) is the number of digits of the fractional seconds.</P>"},
    {"DATE", nullptr, "DATE", "<B>DATE</B><P>A date from January 1, 0001, through December 31, 9999.</P>"},
    {"DECIMAL", nullptr, "DECIMAL(p,s)",
     "<B>DECIMAL(p,s)</B><P>Fixed precision and scale numeric data from -10^38 +1 through 10^38 -1, with <B>p</B> "
     "digits in all (1 to 38) and <B>s</B> of them after the decimal point.</P>"},
    {"FLOAT", nullptr, "FLOAT(n)",
     "<B>FLOAT(n)</B><P>Floating precision number data from -1.79E + 308 through 1.79E + 308, where <B>n</B> (1 to "
     "53) is the number of bits of the mantissa.</P>"},
    {"INT", nullptr, "INT", "<B>INT</B><P>Integer data from -2^31 through 2^31 - 1.</P>"},
    {"FILESTREAM", nullptr, "FILESTREAM",
     "<B>FILESTREAM</B><P>Binary data of a VARBINARY(max) column stored as files in the file system.</P>"},
    {"GEOMETRY", nullptr, "GEOMETRY", "<B>GEOMETRY</B><P>Spatial data in a flat (Euclidean) coordinate system.</P>"},
    {"GEOGRAPHY", nullptr, "GEOGRAPHY",
     "<B>GEOGRAPHY</B><P>Spatial data in a round-earth coordinate system: latitudes and longitudes.</P>"},
    {"HIERARCHYID", nullptr, "HIERARCHYID", "<B>HIERARCHYID</B><P>A position in a tree hierarchy.</P>"},
    {"MONEY", nullptr, "MONEY",
     "<B>MONEY</B><P>Monetary data values from -2^63 through 2^63 - 1, with accuracy to a ten-thousandth of a "
     "monetary unit.</P>"},
    {"NCHAR", nullptr, "NCHAR(n)",
     "<B>NCHAR(n)</B><P>Fixed-length Unicode character data with a maximum length of 4,000 characters.</P>"},
    {"NTEXT", nullptr, "NTEXT",
     "<B>NTEXT</B><P>Variable-length Unicode data with a maximum length of 2^30 - 1 characters.</P>"},
    {"NVARCHAR", nullptr, "NVARCHAR(n)",
     "<B>NVARCHAR(n)</B><P>Variable-length Unicode data with a maximum length of 4,000 characters, or max for up to "
     "2^30 - 1 characters.</P>"},
    {"REAL", nullptr, "REAL(n)",
     "<B>REAL(n)</B><P>Floating precision number data from -3.40E + 38 through 3.40E + 38.</P>"},
    {"SMALLDATETIME", nullptr, "SMALLDATETIME",
     "<B>SMALLDATETIME</B><P>Date and time data from January 1, 1900, through June 6, 2079, with an accuracy of one "
     "minute.</P>"},
    {"SMALLINT", nullptr, "SMALLINT", "<B>SMALLINT</B><P>Integer data from -2^15 through 2^15 - 1.</P>"},
    {"SMALLMONEY", nullptr, "SMALLMONEY",
     "<B>SMALLMONEY</B><P>Monetary data values from -214,748.3648 through +214,748.3647, with accuracy to a "
     "ten-thousandth of a monetary unit.</P>"},
    {"TIME", nullptr, "TIME(p)",
     "<B>TIME(p)</B><P>A time of day without time zone, where <B>p</B> (0 to 7) is the number of digits of the "
     "fractional seconds.</P>"},
    {"TEXT", nullptr, "TEXT",
     "<B>TEXT</B><P>Variable-length non-Unicode data with a maximum length of 2^31 - 1 characters.</P>"},
    {"TIMESTAMP", nullptr, "TIMESTAMP",
     "<B>TIMESTAMP</B><P>A database-wide unique number that gets updated every time a row gets updated.</P>"},
    {"TINYINT", nullptr, "TINYINT", "<B>TINYINT</B><P>Integer data from 0 through 255.</P>"},
    {"UNIQUEIDENTIFIER", nullptr, "UNIQUEIDENTIFIER", "<B>UNIQUEIDENTIFIER</B><P>A globally unique identifier (GUID).</P>"},
    {"VARBINARY", nullptr, "VARBINARY(n)",
     "<B>VARBINARY(n)</B><P>Variable-length binary data with a maximum length of 8,000 bytes, or max for up to 2^31 - "
     "1 bytes.</P>"},
    {"VARCHAR", nullptr, "VARCHAR(n)",
     "<B>VARCHAR(n)</B><P>Variable-length non-Unicode data with a maximum of 8,000 characters, or max for up to 2^31 - "
     "1 characters.</P>"},
    {"IMAGE", nullptr, "IMAGE",
     "<B>IMAGE</B><P>Variable-length binary data with a maximum length of 2^31 - 1 bytes.</P>"},
    {"BINARY VARYING", nullptr, "BINARY VARYING(n)", "<B>BINARY VARYING(n)</B><P>Synonym for VARBINARY.</P>"},
    {"CHAR VARYING", nullptr, "CHAR VARYING(n)", "<B>CHAR VARYING(n)</B><P>Synonym for VARCHAR.</P>"},
    {"CHARACTER", nullptr, "CHARACTER(n)", "<B>CHARACTER(n)</B><P>Synonym for CHAR.</P>"},
    {"CHARACTER VARYING", nullptr, "CHARACTER VARYING(n)", "<B>CHARACTER VARYING(n)</B><P>Synonym for VARCHAR.</P>"},
    {"DEC", nullptr, "DEC(n)", "<B>DEC(n)</B><P>Synonym for DECIMAL.</P>"},
    {"DOUBLE PRECISION", nullptr, "DOUBLE PRECISION", "<B>DOUBLE PRECISION</B><P>Synonym for FLOAT.</P>"},
    {"INTEGER", nullptr, "INTEGER", "<B>INTEGER</B><P>Synonym for INT.</P>"},
    {"NATIONAL CHARACTER", nullptr, "NATIONAL CHARACTER(n)", "<B>NATIONAL CHARACTER(n)</B><P>Synonym for NCHAR.</P>"},
    {"NATIONAL CHAR", nullptr, "NATIONAL CHAR(n)", "<B>NATIONAL CHAR(n)</B><P>Synonym for NCHAR.</P>"},
    {"NATIONAL CHARACTER VARYING", nullptr, "NATIONAL CHARACTER VARYING(n)",
     "<B>NATIONAL CHARACTER VARYING(n)</B><P>Synonym for NVARCHAR.</P>"},
    {"NATIONAL CHAR VARYING", nullptr, "NATIONAL CHAR VARYING(n)",
     "<B>NATIONAL CHAR VARYING(n)</B><P>Synonym for NVARCHAR.</P>"},
    {"NATIONAL TEXT", nullptr, "NATIONAL TEXT", "<B>NATIONAL TEXT</B><P>Synonym for NTEXT.</P>"},
    {"NUMERIC", nullptr, "NUMERIC(p,s)", "<B>NUMERIC(p,s)</B><P>Functionally equivalent to DECIMAL.</P>"},
    {"XML", nullptr, "XML", "<B>XML</B><P>XML data: a document or a fragment.</P>"},
};

} // namespace

// Returns the whole static table and writes its row count through count. The pointer is written
// unconditionally, so count must not be null. The count comes from the sizeof ratio at compile
// time, so adding or removing a row needs no change here. With the 44 rows above, count becomes 44
// and valid indexes run from 0 to 43.
const PMDataTypeDesc *MSSModel::dataTypeTable(unsigned *count)
{
    *count = sizeof mssDataTypes / sizeof mssDataTypes[0];
    // The array lives in an unnamed namespace, so other files reach it only through this pointer.
    // It lasts for the whole program, and callers must neither free nor modify it.
    return mssDataTypes;
}
