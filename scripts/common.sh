# Shared by ./run and ./test: package installation and the build.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sw_sudo() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs every package of scripts/packages.txt that is not installed yet.
sw_install_packages() {
    local missing=() pkg
    while read -r pkg; do
        case "$pkg" in ''|'#'*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done < "$ROOT/scripts/packages.txt"
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        sw_sudo apt-get update -qq
        sw_sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
    fi
}

# sw_configure DIR BUILD_TYPE [extra cmake args...]: a new build folder
# uses Ninja when it is installed; an existing one keeps its generator.
sw_configure() {
    local dir="$1" type="$2" gen=(); shift 2
    if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then
        gen=(-G Ninja)
    fi
    cmake -S "$ROOT" -B "$dir" "${gen[@]}" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
}

# Jobs of the build and of CTest: SW_JOBS when set (several builds sharing
# one machine), else one per core.
sw_jobs() { echo "${SW_JOBS:-$(nproc)}"; }

# sw_compile DIR [targets...]
sw_compile() {
    local dir="$1"; shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build "$dir" --parallel "$(sw_jobs)" "${targets[@]}"
}

# sw_build DIR BUILD_TYPE [extra cmake args...]
sw_build() {
    sw_configure "$@"
    sw_compile "$1"
}

# Phase times: sw_phase NAME starts phase NAME (and ends the one before);
# sw_phase_report prints them and writes them to FILE as "name seconds".
SW_PHASES=()
sw_phase() {
    SW_PHASES+=("$1 $EPOCHREALTIME")
}
sw_phase_report() {
    local file="$1" now="$EPOCHREALTIME" i name start next
    : >"$file"
    for ((i = 0; i < ${#SW_PHASES[@]}; i++)); do
        read -r name start <<<"${SW_PHASES[$i]}"
        if ((i + 1 < ${#SW_PHASES[@]})); then read -r _ next <<<"${SW_PHASES[$((i + 1))]}"; else next=$now; fi
        awk -v n="$name" -v a="$start" -v b="$next" 'BEGIN { printf "%s %.1f\n", n, b - a }' >>"$file"
    done
    awk '{ t += $2; printf "  %-10s %7.1f s\n", $1, $2 } END { printf "  %-10s %7.1f s\n", "total", t }' "$file"
}
