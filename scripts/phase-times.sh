#!/usr/bin/env bash
# Times ./test the way CI runs it: a fresh clone, a few cores, no compiler
# cache. Prints the time of each phase (packages, configure, build, servers,
# tests) and the ten slowest tests.
#
#   scripts/phase-times.sh [-c CPUS] [-w] [-k] [REVISION]
#
#   -c CPUS   the cores to run on, as taskset takes them (default 0,1)
#   -w        warm: keep ccache on (default: CCACHE_DISABLE=1, as on a new
#             machine)
#   -k        keep the clone (its path is printed)
#   REVISION  what to clone from this repository (default HEAD; uncommitted
#             changes are not measured)
#
# SW_PG_PORT / SW_MY_PORT / SW_FB_PORT are passed on as ./test takes them. The output of
# ./test goes to phase-times.log in the clone.
set -euo pipefail
cpus=0,1 warm=0 keep=0
while getopts "c:wk" opt; do
    case "$opt" in
        c) cpus="$OPTARG" ;;
        w) warm=1 ;;
        k) keep=1 ;;
        *) sed -n '2,17p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
rev="${1:-HEAD}"
repo="$(cd "$(dirname "$0")/.." && pwd)"

clone="$(mktemp -d "${TMPDIR:-/tmp}/sw-phase-times.XXXXXX")"
cleanup() { if [ "$keep" = 1 ]; then echo "Clone kept: $clone"; else rm -rf "$clone"; fi; }
trap cleanup EXIT
git clone -q --no-checkout "$repo" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$repo" rev-parse "$rev")"

if [ "$warm" = 0 ]; then export CCACHE_DISABLE=1; fi
echo "Timing ./test of $(git -C "$clone" log -1 --format='%h %s') on cores $cpus" \
    "($( [ "$warm" = 1 ] && echo "ccache on" || echo "no ccache" ); load now: $(cut -d' ' -f1-3 /proc/loadavg))"
log="$clone/phase-times.log"
start=$EPOCHREALTIME
set +e
(cd "$clone" && /usr/bin/time -f "%U %S" -o "$clone/cpu-times.txt" taskset -c "$cpus" ./test) >"$log" 2>&1
status=$?
set -e
end=$EPOCHREALTIME

echo "Phases:"
if [ -f "$clone/build-test/phase-times.txt" ]; then
    awk '{ printf "  %-10s %7.1f s\n", $1, $2 }' "$clone/build-test/phase-times.txt"
else
    # A revision from before ./test wrote its phase times: the test run
    # from CTest's own figure, the rest together.
    awk -v t="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
        '/^Total Test time \(real\)/ { r = $6 } END {
            if (r != "") printf "  %-10s %7.1f s\n  %-10s %7.1f s\n", "all-before", t - r, "tests", r }' "$log"
fi
awk -v a="$start" -v b="$end" 'BEGIN { printf "  %-10s %7.1f s\n", "wall", b - a }'
tail -n 1 "$clone/cpu-times.txt" | awk '{ printf "  %-10s %7.1f s (user %.1f s, system %.1f s)\n", "cpu", $1 + $2, $1, $2 }'
echo "Slowest tests:"
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log" \
    | sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' \
    | sort -rn | head -n 10 | awk '{ printf "  %7.2f s  %s\n", $1, $2 }'
tail -n 4 "$log" | grep -E 'tests passed|tests failed' || true
echo "(the tests' times, for scripts/test-costs.txt: $clone/build-test/Testing/Temporary/CTestCostData.txt; -k keeps it)"
if [ "$status" -ne 0 ]; then
    echo "./test failed (exit $status); its output: $log"
    keep=1
fi
exit "$status"
