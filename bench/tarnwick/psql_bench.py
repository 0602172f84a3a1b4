#!/usr/bin/env python3
"""tarnwick against psql on the PostgreSQL test server, paired per round.

Script: SCRIPT single-row INSERTs (no parameter markers) into a fresh table,
run from a file by both programs, once in one transaction (tarnwick's default
manual-commit mode against psql --single-transaction) and once with a commit
per statement (tarnwick -c against plain psql).
Fetch: a query of ROWS rows of four columns, output to /dev/null (tarnwick's
text table against psql's aligned table).

Each round runs tarnwick and psql back to back (in alternating order); the
ratio tarnwick/psql of each round is kept and their median printed with the
median times and the peak resident memory, and the same ratio of the
programs' own processor time (user and system), which a loaded machine
disturbs less (the server's share is in neither).

Usage: source the test environment (./test's exports, or scripts/testdb.sh's
sw_write_odbc_config) and run bench/tarnwick/psql_bench.py [--rows N]
[--script N] [--runs N] [--only script,fetch]. TARNWICK names the program to
measure; without it build-rel/bin/tarnwick is used. The password reaches psql
through its environment.
"""

import argparse
import configparser
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def odbc_ini(directory):
    """A copy of the PostgreSQL test data source that streams rows through a
    cursor (as a user fetching large results sets it up)."""
    source = configparser.ConfigParser(interpolation=None)
    source.optionxform = str
    for path in (os.environ.get("ODBCINI", ""), os.path.join(os.environ.get("ODBCSYSINI", ""), "odbc.ini")):
        if path and os.path.exists(path):
            source.read(path)
    name = os.environ.get("SW_TEST_DSN_PG", "swtest_pg")
    if not source.has_section(name):
        sys.exit("no data source %s: source the test environment first" % name)
    out = configparser.ConfigParser(interpolation=None)
    out.optionxform = str
    out["bench_pg"] = dict(source[name])
    stream = dict(source[name])
    stream["UseDeclareFetch"] = "1"
    stream["Fetch"] = "10000"
    out["bench_pg_stream"] = stream
    path = os.path.join(directory, "odbc.ini")
    with open(path, "w") as f:
        out.write(f)
    return path, source[name]


def measure(command, env, tmp, stdin_path=None):
    """Wall seconds, peak resident kilobytes and processor seconds (GNU time)
    of one run."""
    report = os.path.join(tmp, "time.out")
    with open(stdin_path or os.devnull, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.monotonic()
        p = subprocess.run(["/usr/bin/time", "-f", "%M %U %S", "-o", report] + command, stdin=stdin, stdout=devnull,
                           stderr=subprocess.PIPE, env=env)
        wall = time.monotonic() - start
    if p.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(command), p.stderr.decode(errors="replace")[:2000]))
    with open(report) as f:
        fields = f.read().split()
    return wall, int(fields[-3]), float(fields[-2]) + float(fields[-1])


def paired(label, tarnwick, psql, runs, env, tmp, before=None):
    """Runs both commands runs times in alternating order; before() prepares
    each single run. Prints the medians and the median per-round ratio."""
    times = {"tarnwick": [], "psql": []}
    peaks = {"tarnwick": 0, "psql": 0}
    ratios = []
    cpu = []
    for i in range(runs):
        order = [("tarnwick", tarnwick), ("psql", psql)]
        if i % 2:
            order.reverse()
        got = {}
        used = {}
        for name, command in order:
            if before:
                before()
            wall, peak, seconds = measure(command, env, tmp)
            got[name] = wall
            used[name] = seconds
            times[name].append(wall)
            peaks[name] = max(peaks[name], peak)
        ratios.append(got["tarnwick"] / got["psql"])
        cpu.append(used["tarnwick"] / max(used["psql"], 0.01))
    print("%-34s %9.3f %9.3f %9d %9d   %5.2f %7.2f" % (label, statistics.median(times["tarnwick"]),
                                                       statistics.median(times["psql"]), peaks["tarnwick"],
                                                       peaks["psql"], statistics.median(ratios),
                                                       statistics.median(cpu)))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=1000000)
    parser.add_argument("--script", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="script,fetch")
    args = parser.parse_args()

    tarnwick = os.environ.get("TARNWICK") or os.path.join(ROOT, "build-rel", "bin", "tarnwick")
    if not os.path.exists(tarnwick):
        sys.exit("no tarnwick at %s (build the target tarnwick in build-rel, or set TARNWICK)" % tarnwick)
    if not os.path.exists("/usr/bin/time"):
        sys.exit("needs GNU time (package time)")
    user = os.environ.get("SW_TEST_DB_USER", "swtest")
    password = os.environ.get("SW_TEST_DB_PASSWORD", "swtest")

    with tempfile.TemporaryDirectory() as tmp:
        ini, pg = odbc_ini(tmp)
        env = dict(os.environ, ODBCINI=ini, LC_ALL="C.UTF-8", PGPASSWORD=password)
        host = pg.get("Servername", "127.0.0.1")
        port = pg.get("Port", os.environ.get("SW_PG_PORT", "5432"))
        database = pg.get("Database", "swtest")
        psql = ["psql", "-X", "-q", "-h", host, "-p", port, "-U", user, "-d", database, "-v", "ON_ERROR_STOP=1"]
        logon = "%s/%s@" % (user, password)
        only = args.only.split(",")
        table = "twbench_%d" % os.getpid()

        print("%-34s %9s %9s %9s %9s   %5s %7s" % ("case", "tarnwick", "psql", "tw KB", "psql KB", "ratio",
                                                 "cpu"))
        if "script" in only:
            script = os.path.join(tmp, "script.sql")
            with open(script, "w") as f:
                for i in range(args.script):
                    f.write("insert into %s values (%d, 'name %d', %d.25);\n" % (table, i, i, i))
            reset = ["drop table if exists %s" % table, "create table %s (id integer, name varchar(40), "
                     "amount numeric(12,2))" % table]

            def fresh():
                subprocess.run(psql + ["-c", reset[0], "-c", reset[1]], check=True, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

            paired("script %d, one transaction" % args.script,
                   [tarnwick, "-f" + script, logon + "bench_pg"], psql + ["-1", "-f", script], args.runs, env, tmp,
                   fresh)
            paired("script %d, autocommit" % args.script,
                   [tarnwick, "-c", "-f" + script, logon + "bench_pg"], psql + ["-f", script], args.runs, env, tmp,
                   fresh)
            subprocess.run(psql + ["-c", reset[0]], env=env, stdout=subprocess.DEVNULL)
        if "fetch" in only:
            query = ("select g as id, ('name' || g)::varchar(30) as name, (g * 1.5)::numeric(12,2) as amount, "
                     "'2026-01-01'::varchar(10) as created from generate_series(1, %d) g")
            for rows in (args.rows, args.rows // 10):
                path = os.path.join(tmp, "fetch%d.sql" % rows)
                with open(path, "w") as f:
                    f.write(query % rows + ";\n")
                paired("fetch %d rows, cursor" % rows, [tarnwick, "-c", "-f" + path, logon + "bench_pg_stream"],
                       psql + ["-f", path], args.runs, env, tmp)
                paired("fetch %d rows, whole result" % rows, [tarnwick, "-c", "-f" + path, logon + "bench_pg"],
                       psql + ["-f", path], args.runs, env, tmp)


if __name__ == "__main__":
    main()
