// The PostgreSQL data types, in the order the dialogs list them: name, no
// synonym, syntax (n a length, p a precision, s a scale) and the rich-text
// description the dialogs show. Arrays are columns with a vector.
#include "PGModel.h"

namespace {

// Every row leaves the synonym field null, so an alias such as int8 or varchar gets a row of its
// own after the full names instead of being tied to the type it stands for; its description points
// back to that type in words only. The bold part of each description repeats the syntax column,
// including its n, p or s placeholders, so both must be changed together. The table sits in an
// anonymous namespace, so dataTypeTable is the only way other code reaches it, and the row order
// here is the order callers receive.
const PMDataTypeDesc pgDataTypes[] = {
    {"bigint", nullptr, "bigint", "<B>bigint</B><P>signed eight-byte integer</P>"},
    {"bigserial", nullptr, "bigserial", "<B>bigserial</B><P>autoincrementing eight-byte integer</P>"},
    {"bit", nullptr, "bit", "<B>bit</B><P>fixed-length bit string</P>"},
    {"bit varying", nullptr, "bit varying(n)", "<B>bit varying(n)</B><P>variable-length bit string</P>"},
    {"boolean", nullptr, "boolean", "<B>boolean</B><P>logical Boolean (true/false)</P>"},
    {"box", nullptr, "box", "<B>box</B><P>rectangular box in 2D plane</P>"},
    {"bytea", nullptr, "bytea", "<B>bytea</B><P>binary data</P>"},
    {"character varying", nullptr, "character varying(n)", "<B>character varying(n)</B><P>variable-length character string</P>"},
    {"character", nullptr, "character(n)", "<B>character(n)</B><P>fixed-length character string</P>"},
    {"cidr", nullptr, "cidr", "<B>cidr</B><P>IP network address</P>"},
    {"circle", nullptr, "circle", "<B>circle</B><P>circle in 2D plane</P>"},
    {"date", nullptr, "date", "<B>date</B><P>calendar date (year, month, day)</P>"},
    {"double precision", nullptr, "double precision", "<B>double precision</B><P>double precision floating-point number</P>"},
    {"inet", nullptr, "inet", "<B>inet</B><P>IP host address</P>"},
    {"integer", nullptr, "integer", "<B>integer</B><P>signed four-byte integer</P>"},
    {"interval", nullptr, "interval(p)", "<B>interval(p)</B><P>general-use time span</P>"},
    {"line", nullptr, "line", "<B>line</B><P>infinite line in 2D plane (not implemented)</P>"},
    {"lseg", nullptr, "lseg", "<B>lseg</B><P>line segment in 2D plane</P>"},
    {"macaddr", nullptr, "macaddr", "<B>macaddr</B><P>MAC address</P>"},
    {"money", nullptr, "money", "<B>money</B><P>currency amount</P>"},
    {"numeric", nullptr, "numeric(p,s)", "<B>numeric(p,s)</B><P>exact numeric with selectable precision</P>"},
    {"path", nullptr, "path", "<B>path</B><P>open and closed geometric path in 2D plane</P>"},
    {"point", nullptr, "point", "<B>point</B><P>geometric point in 2D plane</P>"},
    {"polygon", nullptr, "polygon", "<B>polygon</B><P>closed geometric path in 2D plane</P>"},
    {"real", nullptr, "real", "<B>real</B><P>single precision floating-point number</P>"},
    {"smallint", nullptr, "smallint", "<B>smallint</B><P>signed two-byte integer</P>"},
    {"serial", nullptr, "serial", "<B>serial</B><P>autoincrementing four-byte integer</P>"},
    {"text", nullptr, "text", "<B>text</B><P>variable-length character string</P>"},
    {"time without time zone", nullptr, "time(p) without time zone", "<B>time(p) without time zone</B><P>time of day</P>"},
    {"time with time zone", nullptr, "time(p) with time zone", "<B>time(p) with time zone</B><P>time of day, including time zone</P>"},
    {"timestamp without time zone", nullptr, "timestamp(p) without time zone", "<B>timestamp(p) without time zone</B><P>date and time</P>"},
    {"timestamp with time zone", nullptr, "timestamp(p) with time zone", "<B>timestamp(p) with time zone</B><P>date and time, including time zone</P>"},
    {"int8", nullptr, "int8", "<B>int8</B><P>alias for bigint</P>"},
    {"serial8", nullptr, "serial8", "<B>serial8</B><P>alias for bigserial</P>"},
    {"varbit", nullptr, "varbit(n)", "<B>varbit(n)</B><P>alias for bit varying</P>"},
    {"bool", nullptr, "bool", "<B>bool</B><P>alias for boolean</P>"},
    {"varchar", nullptr, "varchar(n)", "<B>varchar(n)</B><P>alias for character varying</P>"},
    {"char", nullptr, "char(n)", "<B>char(n)</B><P>alias for character</P>"},
    {"float8", nullptr, "float8", "<B>float8</B><P>alias for double precision</P>"},
    {"int", nullptr, "int", "<B>int</B><P>alias for integer</P>"},
    {"int4", nullptr, "int4", "<B>int4</B><P>alias for integer</P>"},
    {"decimal", nullptr, "decimal(p,s)", "<B>decimal(p,s)</B><P>alias for numeric</P>"},
    {"float4", nullptr, "float4", "<B>float4</B><P>alias for real</P>"},
    {"int2", nullptr, "int2", "<B>int2</B><P>alias for smallint</P>"},
    {"serial4", nullptr, "serial4", "<B>serial4</B><P>alias for serial</P>"},
    {"timetz", nullptr, "timetz", "<B>timetz</B><P>alias for time with time zone</P>"},
    {"timestamp", nullptr, "timestamp", "<B>timestamp</B><P>alias for timestamp without time zone</P>"},
    {"timestamptz", nullptr, "timestamptz", "<B>timestamptz</B><P>alias for timestamp with time zone</P>"},
    {"oid", nullptr, "oid", "<B>oid</B><P>Unique row id. You probably DO NOT want to use this unless you are modelling PostgreSQL system tables.</P>"},
    {"tsvector", nullptr, "tsvector", "<B>tsvector</B><P>Full text search in document</P>"},
    {"tsquery", nullptr, "tsquery", "<B>tsquery</B><P>Full text search in query</P>"},
};

} // namespace

// The count comes from dividing the array's size by the size of one row, which the compiler works
// out, so adding or removing a row needs no other edit; with the 51 rows above, *count becomes 51.
// The function writes through count without checking it, so callers must pass a valid pointer. It
// reads no object state and returns the same table on every call.
const PMDataTypeDesc *PGModel::dataTypeTable(unsigned *count)
{
    *count = sizeof pgDataTypes / sizeof pgDataTypes[0];
    // The array has static storage and is const, so the returned pointer stays valid for the whole
    // program and must not be freed or written through; callers may index it only from 0 to *count
    // minus 1.
    return pgDataTypes;
}
