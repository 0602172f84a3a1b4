#!/usr/bin/env bash
# Gives the user an ODBC data source "schemawright_sqlite" on an SQLite file in
# the program's data folder, registered in the user's ODBC configuration
# ($ODBCINI, else $HOME/.odbc.ini) through unixODBC's odbcinst. A data source of
# that name that is already there, the user's or the system's, is left as it is.
set -euo pipefail

name=schemawright_sqlite
driver=SQLite3
folder="${XDG_DATA_HOME:-$HOME/.local/share}/Quorvel/Schemawright"
database="$folder/schemawright.db"
# odbcinst takes the home folder from the password database, not from $HOME:
# naming the file keeps it in the $HOME this script was given.
export ODBCINI="${ODBCINI:-$HOME/.odbc.ini}"

if odbcinst -q -s -n "$name" >/dev/null 2>&1; then
    echo "ODBC data source $name is there already; left as it is."
    exit 0
fi
if ! odbcinst -q -d -n "$driver" >/dev/null 2>&1; then
    echo "ODBC driver $driver is not registered (package libsqliteodbc); no data source $name added." >&2
    exit 1
fi

mkdir -p "$folder"
template="$(mktemp)"
trap 'rm -f "$template"' EXIT
cat >"$template" <<INI
[$name]
Description=Schemawright SQLite database
Driver=$driver
Database=$database
Timeout=5000
INI
odbcinst -i -s -h -f "$template" >/dev/null
echo "Added ODBC data source $name on $database to $ODBCINI."
