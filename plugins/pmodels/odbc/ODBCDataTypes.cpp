// The built-in ODBC SQL data types of the three grammar levels: name,
// syntax (n a length, p a precision, s a scale, q a seconds precision) and
// the rich-text description the dialogs show.
#include "ODBCModel.h"

#include <iterator>

namespace {

// Each row is {name, null, syntax, description}, and the second field is null in every row of all
// three tables. Names carry no argument letters while the syntax does, and the letters need not
// end the syntax, as "INTERVAL YEAR(p) TO MONTH" shows. These three rows are all that typeRows
// returns for Grammar2.
const PMDataTypeDesc odbcMinimumRows[] = {
    {"CHAR", nullptr, "CHAR(n)", "<B>CHAR(n)</B><P>Character string of fixed string length <B>n</B>.</P>"},
    {"VARCHAR", nullptr, "VARCHAR(n)", "<B>VARCHAR(n)</B><P>Variable-length character string with a maximum string length <B>n</B>.</P>"},
    {"LONG VARCHAR", nullptr, "LONG VARCHAR",
     "<B>LONG VARCHAR</B><P>Variable length character data. Maximum length is data source-dependent.</P>"},
};

// Seven numeric types returned for Grammar3. The descriptions are rich text, so a less-than sign
// is written as &lt;, and powers are written with brackets, as in 2[31].
const PMDataTypeDesc odbcCoreRows[] = {
    {"DECIMAL", nullptr, "DECIMAL(p,s)",
     "<B>DECIMAL(p,s)</B><P>Signed, exact, numeric value with a precision of at least <B>p</B> and scale s. (The maximum "
     "precision is driver-defined.) (1 &lt;= <B>p</B> &lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>"},
    {"NUMERIC", nullptr, "NUMERIC(p,s)",
     "<B>NUMERIC(p,s)</B><P>Signed, exact, numeric value with a precision <B>p</B> and scale <B>s</B> (1 &lt;= <B>p</B> "
     "&lt;= 15; <B>s</B> &lt;= <B>p</B>).</P>"},
    {"SMALLINT", nullptr, "SMALLINT",
     "<B>SMALLINT</B><P>Exact numeric value with precision 5 and scale 0 (signed: -32,768 &lt;= <B>n</B> &lt;= 32,767, "
     "unsigned: 0 &lt;= <B>n</B> &lt;= 65,535).</P>"},
    {"INTEGER", nullptr, "INTEGER",
     "<B>INTEGER</B><P>Exact numeric value with precision 10 and scale 0 (signed: -2[31] &lt;= <B>n</B> &lt;= 2[31] - 1, "
     "unsigned: 0 &lt;= <B>n</B> &lt;= 2[32] - 1).</P>"},
    {"REAL", nullptr, "REAL", "<B>REAL</B><P>Signed, approximate, numeric value with a binary precision 24 (zero or absolute value "
                     "10[-38] to 10[38]).</P>"},
    {"FLOAT", nullptr, "FLOAT(p)",
     "<B>FLOAT(p)</B><P>Signed, approximate, numeric value with a binary precision of at least <B>p</B>. (The maximum "
     "precision is driver-defined.)"},
    {"DOUBLE PRECISION", nullptr, "DOUBLE PRECISION",
     "<B>DOUBLE PRECISION</B><P>Signed, approximate, numeric value with a binary precision 53 (zero or absolute value "
     "10[-308] to 10[308]).</P>"},
};

// Twenty-eight types returned for Grammar4: Unicode and binary strings, small and big integers,
// date and time types, thirteen interval forms and GUID. None of the lower tables' rows are
// repeated here, and typeRows never joins tables.
const PMDataTypeDesc odbcExtendedRows[] = {
    {"WCHAR", nullptr, "WCHAR(n)", "<B>WCHAR(n)</B><P>Unicode character string of fixed string length <B>n</B>.</P>"},
    {"VARWCHAR", nullptr, "VARWCHAR(n)",
     "<B>VARWCHAR(n)</B><P>Unicode variable-length character string with a driver-defined maximum string length "
     "<B>n</B>.</P>"},
    {"LONGWVARCHAR", nullptr, "LONGWVARCHAR",
     "<B>LONGWVARCHAR</B><P>Unicode variable-length character data. Maximum length is data source-dependent.</P>"},
    {"BIT", nullptr, "BIT", "<B>BIT</B><P>Single bit binary data.</P>"},
    {"TINYINT", nullptr, "TINYINT",
     "<B>TINYINT</B><P>Exact numeric value with precision 3 and scale 0 (signed: -128 &lt;= <B>n</B> &lt;= 127, unsigned: "
     "0 &lt;= <B>n</B> &lt;= 255)"},
    {"BIGINT", nullptr, "BIGINT",
     "<B>BIGINT</B><P>Exact numeric value with precision 19 (if signed) or 20 (if unsigned) and scale 0 (signed: -2[63] "
     "&lt;= <B>n</B> &lt;= 2[63] - 1, unsigned: 0 &lt;= <B>n</B> &lt;= 2[64] - 1).</P>"},
    {"BINARY", nullptr, "BINARY(n)", "<B>BINARY(n)</B><P>Binary data of fixed length <B>n</B>.</P>"},
    {"VARBINARY", nullptr, "VARBINARY(n)", "<B>VARBINARY(n)</B><P>Variable length binary data of maximum length <B>n</B>. The "
                                  "maximum is set by the user.</P>"},
    {"LONG VARBINARY", nullptr, "LONG VARBINARY",
     "<B>LONG VARBINARY</B><P>Variable length binary data. Maximum length is data source-dependent.</P>"},
    {"DATE", nullptr, "DATE", "<B>DATE</B><P>Year, month, and day fields, conforming to the rules of the Gregorian calendar.</P>"},
    {"TIME", nullptr, "TIME(p)",
     "<B>TIME(p)</B><P>Hour, minute, and second fields, with valid values for hours of 00 to 23, valid values for minutes "
     "of 00 to 59, and valid values for seconds of 00 to 61. Precision <B>p</B> indicates the seconds precision.</P>"},
    {"TIMESTAMP", nullptr, "TIMESTAMP(p)",
     "<B>TIMESTAMP(p)</B><P>Year, month, day, hour, minute, and second fields, with valid values as defined for the DATE "
     "and TIME data types.</P>"},
    {"UTCDATETIME", nullptr, "UTCDATETIME",
     "<B>UTCDATETIME</B><P>Year, month, day, hour, minute, second, utchour, and utcminute fields.</P>"},
    {"UTCTIME", nullptr, "UTCTIME", "<B>UTCTIME</B><P>Hour, minute, second, utchour, and utcminute fields.</P>"},
    {"INTERVAL MONTH", nullptr, "INTERVAL MONTH(p)",
     "<B>INTERVAL MONTH(p)</B><P>Number of months between two dates; <B>p</B> is the interval leading precision.</P>"},
    {"INTERVAL YEAR", nullptr, "INTERVAL YEAR(p)",
     "<B>INTERVAL YEAR(p)</B><P>Number of years between two dates; <B>p</B> is the interval leading precision.</P>"},
    {"INTERVAL YEAR TO MONTH", nullptr, "INTERVAL YEAR(p) TO MONTH",
     "<B>INTERVAL YEAR(p) TO MONTH</B><P>Number of years and months between two dates; <B>p</B> is the interval leading "
     "precision.</P>"},
    {"INTERVAL DAY", nullptr, "INTERVAL DAY(p)",
     "<B>INTERVAL DAY(p)</B><P>Number of days between two dates; <B>p</B> is the interval leading precision.</P>"},
    {"INTERVAL HOUR", nullptr, "INTERVAL HOUR(p)",
     "<B>INTERVAL HOUR(p)</B><P>Number of hours between two date/times; <B>p</B> is the interval leading precision.</P>"},
    {"INTERVAL MINUTE", nullptr, "INTERVAL MINUTE(p)",
     "<B>INTERVAL MINUTE(p)</B><P>Number of minutes between two date/times; <B>p</B> is the interval leading "
     "precision.</P>"},
    {"INTERVAL SECOND", nullptr, "INTERVAL SECOND(p,q)",
     "<B>INTERVAL SECOND(p,q)</B><P>Number of seconds between two date/times; <B>p</B> is the interval leading precision "
     "and <B>q</B> is the interval seconds precision.</P>"},
    {"INTERVAL DAY TO HOUR", nullptr, "INTERVAL DAY(p) TO HOUR",
     "<B>INTERVAL DAY(p) TO HOUR</B><P>Number of days/hours between two date/times; <B>p</B> is the interval leading "
     "precision.</P>"},
    {"INTERVAL DAY TO MINUTE", nullptr, "INTERVAL DAY(p) TO MINUTE",
     "<B>INTERVAL DAY(p) TO MINUTE</B><P>Number of days/hours/minutes between two date/times; <B>p</B> is the interval "
     "leading precision.</P>"},
    {"INTERVAL DAY TO SECOND", nullptr, "INTERVAL DAY(p) TO SECOND(q)",
     "<B>INTERVAL DAY(p) TO SECOND(q)</B><P>Number of days/hours/minutes/seconds between two date/times; <B>p</B> is the "
     "interval leading precision and <B>q</B> is the interval seconds precision.</P>"},
    {"INTERVAL HOUR TO MINUTE", nullptr, "INTERVAL HOUR(p) TO MINUTE",
     "<B>INTERVAL HOUR(p) TO MINUTE</B><P>Number of hours/minutes between two date/times; <B>p</B> is the interval "
     "leading precision.</P>"},
    {"INTERVAL HOUR TO SECOND", nullptr, "INTERVAL HOUR(p) TO SECOND(q)",
     "<B>INTERVAL HOUR(p) TO SECOND(q)</B><P>Number of hours/minutes/seconds between two date/times; <B>p</B> is the "
     "interval leading precision and <B>q</B> is the interval seconds precision.</P>"},
    {"INTERVAL MINUTE TO SECOND", nullptr, "INTERVAL MINUTE(p) TO SECOND(q)",
     "<B>INTERVAL MINUTE(p) TO SECOND(q)</B><P>Number of minutes/seconds between two date/times; <B>p</B> is the interval "
     "leading precision and <B>q</B> is the interval seconds precision.</P>"},
    {"GUID", nullptr, "GUID", "<B>GUID</B><P>Fixed length Globally Unique Identifier.</P>"},
};

} // namespace

// Looks up the built-in table for a grammar level and reports its length through count. The
// pointer refers to a static array, so it stays valid for the program's life and is not to be
// freed by the caller.
const PMDataTypeDesc *ODBCModel::typeRows(int level, unsigned *count)
{
    // Each handled level maps to exactly one table, so the levels are not cumulative in this
    // lookup.
    switch (level) {
    // std::size reads the element count from the array type at compile time, so adding a row needs
    // no change here. This table gives 3.
    case Grammar2: *count = unsigned(std::size(odbcMinimumRows)); return odbcMinimumRows;
    // Gives a count of 7.
    case Grammar3: *count = unsigned(std::size(odbcCoreRows)); return odbcCoreRows;
    // Gives a count of 28.
    case Grammar4: *count = unsigned(std::size(odbcExtendedRows)); return odbcExtendedRows;
    // Any other level, Grammar5 included, gets count 0 and a null pointer. Callers must therefore
    // check for null or let a loop over count run zero times.
    default: *count = 0; return nullptr;
    }
}
