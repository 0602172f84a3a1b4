# Throwaway test data sources for ./test: an SQLite file, a PostgreSQL, a
# MariaDB and a Firebird server on loopback, and a hermetic ODBC
# configuration naming the first three.
# shellcheck shell=bash

# Ports: SW_PG_PORT, SW_MY_PORT and SW_FB_PORT when set (sw_choose_ports
# refuses a taken one by name), else free ports picked by sw_choose_ports.
SW_DB_USER=swtest
SW_DB_PASSWORD=swtest   # throwaway password of the throwaway servers

# sw_port_taken PORT: true when something accepts connections on
# 127.0.0.1:PORT.
sw_port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# sw_free_port [AVOID...]: a port below the ephemeral range that nothing
# listens on (and that is none of AVOID).
sw_free_port() {
    local p i
    for i in $(seq 1 200); do
        p=$((20000 + RANDOM % 12000))
        if [[ " $* " != *" $p "* ]] && ! sw_port_taken "$p"; then
            echo "$p"; return 0
        fi
    done
    echo "no free port found between 20000 and 32000" >&2; return 1
}

# sw_choose_ports: keeps SW_PG_PORT / SW_MY_PORT / SW_FB_PORT when set,
# failing with the name of a port that is taken; picks free ports for unset
# ones (marked in SW_PG_PORT_AUTO ..., so a start that loses the port to
# another program can move on to another one).
sw_choose_ports() {
    local var
    for var in SW_PG_PORT SW_MY_PORT SW_FB_PORT; do
        if [ -n "${!var:-}" ]; then
            if sw_port_taken "${!var}"; then
                echo "Port ${!var} ($var) on 127.0.0.1 is taken by another program:" \
                    "set $var to a free port, or leave it unset for a free one." >&2
                return 1
            fi
            printf -v "${var}_AUTO" '%s' 0
        else
            printf -v "$var" '%s' "$(sw_free_port "${SW_PG_PORT:-}" "${SW_MY_PORT:-}" "${SW_FB_PORT:-}")" || return 1
            printf -v "${var}_AUTO" '%s' 1
        fi
    done
}

# sw_start_on_port KIND DIR: sw_start_KIND DIR, again on another free port
# (up to three times) when the port was picked here and the start failed.
sw_start_on_port() {
    local kind="$1" dir="$2" var auto try
    case "$kind" in postgres) var=SW_PG_PORT ;; mariadb) var=SW_MY_PORT ;; firebird) var=SW_FB_PORT ;; esac
    auto="${var}_AUTO"
    for try in 1 2 3; do
        if "sw_start_$kind" "$dir"; then return 0; fi
        sw_port_taken "${!var}" || return 1
        if [ "${!auto:-0}" != 1 ]; then
            echo "Port ${!var} ($var) on 127.0.0.1 was taken by another program." >&2
            return 1
        fi
        echo "Port ${!var} was taken meanwhile; trying another one" >&2
        printf -v "$var" '%s' "$(sw_free_port "${SW_PG_PORT:-}" "${SW_MY_PORT:-}" "${SW_FB_PORT:-}")" || return 1
    done
    return 1
}

sw_pg_bin() { ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1; }

# As root the servers run as postgres / root; otherwise as the calling user.
sw_as_postgres() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

sw_start_postgres() {
    local dir="$1" bin; bin="$(sw_pg_bin)"
    rm -rf "$dir"; mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$dir"
        # postgres must be able to reach the folder; fall back to /tmp.
        if ! runuser -u postgres -- test -w "$dir"; then
            rm -rf "$dir"; dir="$(mktemp -d /tmp/sw-pg.XXXXXX)"; chown postgres "$dir"
        fi
    fi
    SW_PG_DIR="$dir"
    sw_as_postgres "$bin/initdb" -D "$dir/data" -A trust -U "$SW_DB_USER" -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
        || { cat "$dir/initdb.log"; return 1; }
    sw_as_postgres "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" \
        -o "-p $SW_PG_PORT -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" -w start >/dev/null \
        || { cat "$dir/server.log"; return 1; }
    sw_as_postgres "$bin/createdb" -h 127.0.0.1 -p "$SW_PG_PORT" -U "$SW_DB_USER" swtest
}

sw_stop_postgres() {
    [ -n "${SW_PG_DIR:-}" ] && [ -d "$SW_PG_DIR/data" ] || return 0
    sw_as_postgres "$(sw_pg_bin)/pg_ctl" -D "$SW_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
}

sw_start_mariadb() {
    local dir="$1" i
    rm -rf "$dir"; mkdir -p "$dir"
    SW_MY_DIR="$dir"
    local user; user="$(id -un)"
    mariadb-install-db --no-defaults --datadir="$dir/data" --user="$user" \
        --auth-root-authentication-method=socket >"$dir/install.log" 2>&1 \
        || { cat "$dir/install.log"; return 1; }
    mariadbd --no-defaults --datadir="$dir/data" --user="$user" --port="$SW_MY_PORT" \
        --bind-address=127.0.0.1 --socket="$dir/sock" --pid-file="$dir/mariadb.pid" \
        --skip-name-resolve --innodb-flush-log-at-trx-commit=0 \
        >"$dir/server.log" 2>&1 &
    SW_MY_PID=$!
    for i in $(seq 1 120); do
        if mariadb-admin --no-defaults --socket="$dir/sock" -uroot ping >/dev/null 2>&1; then break; fi
        if ! kill -0 "$SW_MY_PID" 2>/dev/null; then cat "$dir/server.log"; return 1; fi
        sleep 0.5
    done
    mariadb --no-defaults --socket="$dir/sock" -uroot <<SQL
CREATE DATABASE swtest CHARACTER SET utf8mb4;
CREATE USER '$SW_DB_USER'@'127.0.0.1' IDENTIFIED BY '$SW_DB_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO '$SW_DB_USER'@'127.0.0.1';
FLUSH PRIVILEGES;
SQL
}

sw_stop_mariadb() {
    [ -n "${SW_MY_PID:-}" ] || return 0
    kill "$SW_MY_PID" 2>/dev/null || true
    wait "$SW_MY_PID" 2>/dev/null || true
}

# Firebird: the packaged server binary run by the calling user with a root
# folder of its own (its firebird.conf, databases.conf and a new security
# database beside the packaged messages and plug-ins), a random SYSDBA
# password per run and a throwaway database. Exports SW_FB_PORT, SW_FB_USER,
# SW_FB_PASSWORD, SW_FB_DIR (a folder the server may make databases in) and
# SW_FB_DATABASE ("127.0.0.1/PORT:FILE", the throwaway database).
SW_FB_HOME=/usr/lib/x86_64-linux-gnu/firebird/3.0
sw_fb_env() {
    env FIREBIRD="$SW_FB_ROOT/root" FIREBIRD_LOCK="$SW_FB_ROOT/lock" FIREBIRD_TMP="$SW_FB_ROOT/tmp" LANG=C "$@"
}

sw_start_firebird() {
    local dir="$1" home="$SW_FB_HOME" f i
    [ -d "$home/plugins" ] || home="$(dirname "$(find /usr/lib -name libEngine12.so -path '*firebird*' 2>/dev/null | head -n 1)")/.."
    [ -f "$home/plugins/libEngine12.so" ] || { echo "Firebird 3 is not installed (firebird3.0-server)" >&2; return 1; }
    sw_stop_firebird
    rm -rf "$dir"; mkdir -p "$dir/root" "$dir/lock" "$dir/tmp" "$dir/data"
    SW_FB_ROOT="$dir"
    for f in firebird.msg intl lib plugins UDF plugins.conf; do
        [ -e "$home/$f" ] && ln -s "$home/$f" "$dir/root/$f"
    done
    cat >"$dir/root/firebird.conf" <<CONF
RemoteServicePort = $SW_FB_PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $dir/security3.fdb
ServerMode = Super
UdfAccess = None
CONF
    printf 'security.db = %s\n' "$dir/security3.fdb" >"$dir/root/databases.conf"
    SW_FB_USER=SYSDBA
    SW_FB_PASSWORD="$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
    # The security database is made and given the password locally (no
    # server yet), the password through standard input only.
    { echo "create database '$dir/security3.fdb';" | sw_fb_env isql-fb -q \
        && sw_fb_env isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$dir/security3.fdb" \
        && printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$SW_FB_PASSWORD" \
            | sw_fb_env isql-fb -q -user SYSDBA "$dir/security3.fdb"; } >"$dir/setup.log" 2>&1 \
        || { echo "Cannot make the Firebird security database:" >&2; cat "$dir/setup.log" >&2; return 1; }
    # env execs the server, so $! is the server itself.
    env FIREBIRD="$dir/root" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" LANG=C \
        "$(command -v firebird || echo /usr/sbin/firebird)" >"$dir/server.log" 2>&1 &
    SW_FB_PID=$!
    for i in $(seq 1 120); do
        sw_port_taken "$SW_FB_PORT" && break
        if ! kill -0 "$SW_FB_PID" 2>/dev/null; then
            echo "The Firebird server stopped:" >&2; cat "$dir/server.log" >&2; SW_FB_PID=; return 1
        fi
        sleep 0.25
    done
    SW_FB_DATABASE="127.0.0.1/$SW_FB_PORT:$dir/data/swtest.fdb"
    # Only our server knows the password: this also proves it owns the port.
    if ! echo "create database '$SW_FB_DATABASE' default character set UTF8;" \
        | ISC_USER=SYSDBA ISC_PASSWORD="$SW_FB_PASSWORD" isql-fb -q >"$dir/create.log" 2>&1; then
        echo "Cannot make the Firebird test database on port $SW_FB_PORT:" >&2
        cat "$dir/create.log" "$dir/server.log" >&2
        sw_stop_firebird; return 1
    fi
    SW_FB_DIR="$dir/data"
    export SW_FB_PORT SW_FB_USER SW_FB_PASSWORD SW_FB_DIR SW_FB_DATABASE
}

sw_stop_firebird() {
    [ -n "${SW_FB_PID:-}" ] || return 0
    kill "$SW_FB_PID" 2>/dev/null || true
    wait "$SW_FB_PID" 2>/dev/null || true
    SW_FB_PID=
}

# sw_write_odbc_config DIR SQLITE_FILE
sw_write_odbc_config() {
    local dir="$1" sqlite="$2" odbc=/usr/lib/x86_64-linux-gnu/odbc
    [ -d "$odbc" ] || odbc="$(dirname "$(find /usr/lib -name psqlodbcw.so 2>/dev/null | head -n 1)")"
    mkdir -p "$dir"
    cat >"$dir/odbcinst.ini" <<INI
[SQLite3]
Description=SQLite3 ODBC Driver
Driver=$odbc/libsqlite3odbc.so
Setup=$odbc/libsqlite3odbc.so

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode)
Driver=$odbc/psqlodbcw.so

[MariaDB Unicode]
Description=MariaDB Connector/ODBC
Driver=$odbc/libmaodbc.so
INI
    cat >"$dir/odbc.ini" <<INI
[swtest_sqlite]
Description=Schemawright test database (SQLite)
Driver=SQLite3
Database=$sqlite
Timeout=5000

[swtest_pg]
Description=Schemawright test database (PostgreSQL)
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$SW_PG_PORT
Database=swtest
Username=$SW_DB_USER

[swtest_mariadb]
Description=Schemawright test database (MariaDB)
Driver=MariaDB Unicode
Server=127.0.0.1
Port=$SW_MY_PORT
Database=swtest
INI
    : >"$dir/odbc-user.ini"
    export ODBCSYSINI="$dir" ODBCINI="$dir/odbc-user.ini"
    export SW_TEST_DSN_SQLITE=swtest_sqlite SW_TEST_DSN_PG=swtest_pg SW_TEST_DSN_MARIADB=swtest_mariadb
    export SW_TEST_DB_USER="$SW_DB_USER" SW_TEST_DB_PASSWORD="$SW_DB_PASSWORD"
    export SW_TEST_REQUIRE_SERVERS=1
}

# sw_start_keyring DIR: a private D-Bus session bus with gnome-keyring's
# secret service on it (a throwaway login keyring kept in DIR, unlocked), for
# the tests of saved passwords. Exports DBUS_SESSION_BUS_ADDRESS.
SW_KEYRING_PASSWORD=swtest-keyring   # throwaway password of the throwaway keyring
sw_start_keyring() {
    local dir="$1" i
    rm -rf "$dir"; mkdir -p "$dir/data" "$dir/runtime"; chmod 700 "$dir/runtime"
    eval "$(XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" dbus-launch --sh-syntax)"
    SW_DBUS_PID=$DBUS_SESSION_BUS_PID
    export DBUS_SESSION_BUS_ADDRESS SW_TEST_SECRET_STORE=1
    XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" \
        gnome-keyring-daemon --foreground --unlock --components=secrets \
        < <(printf '%s' "$SW_KEYRING_PASSWORD") >"$dir/keyring.log" 2>&1 &
    SW_KEYRING_PID=$!
    for i in $(seq 1 100); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
            return 0
        fi
        kill -0 "$SW_KEYRING_PID" 2>/dev/null || { cat "$dir/keyring.log"; return 1; }
        sleep 0.1
    done
    cat "$dir/keyring.log"; return 1
}

sw_stop_keyring() {
    [ -n "${SW_KEYRING_PID:-}" ] && kill "$SW_KEYRING_PID" 2>/dev/null || true
    [ -n "${SW_DBUS_PID:-}" ] && kill "$SW_DBUS_PID" 2>/dev/null || true
    return 0
}
