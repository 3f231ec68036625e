#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Start-up time, from process start to the window shown on an X server, of Brelvix with
# no file and with files of each count of compounds, in name order and out of it, and of a
# minimal Qt Widgets program with one empty 505 × 189 window, measured side by side in one
# run; peak memory beside it.
#
#   benchmarks/startup.sh BUILD_BIN_FOLDER [RUNS] [COUNT...]   (needs Xvfb, xdotool, GNU time)
#   default: 15 runs; 1000 100000
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-15}
counts=("${@:3}")
[ ${#counts[@]} -gt 0 ] || counts=(1000 100000)
source "$(dirname "$0")/../tests/support/x11.sh"
session_begin
start_xvfb

# Compound files: "Compound 0", "Compound 1", ... out of name order, as a hand-made file may
# be; or, with a zero-padded number, in name order, as the program writes the file.
make_folder() { # name count [sorted]
    mkdir -p "$work/$1"; cp "$bin/brelvix" "$work/$1/"
    if [ "$2" -ge 0 ]; then
        local format='Compound %d\t%d.5\r\n'
        [ -n "${3:-}" ] && format='Compound %06d\t%d.5\r\n'
        awk -v n="$2" -v f="$format" 'BEGIN { for (i = 0; i < n; i++) printf f, i, 50 + i % 900 }' \
            > "$work/$1/compounds.txt"
    fi
}
make_folder none -1
folders=(none)
for c in "${counts[@]}"; do
    make_folder "c$c" "$c"
    make_folder "c$c-in-order" "$c" sorted
    folders+=("c$c-in-order" "c$c")
done

# Microseconds from start until the program's process shows a window.
time_to_window() { # program
    local start end pid
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 & pid=$!
    until [ -n "$(windows_of "$pid")" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "$1 ended without a window" >&2; exit 1; }
        sleep 0.005
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null || echo "note: $1 ended before it was stopped" >&2
    wait "$pid" 2>/dev/null || true
    echo $(( (end - start) / 1000 ))
}

# Peak resident memory in kB of the program, run by GNU time, once its window is shown.
peak_kb() { # program
    local pid program=""
    /usr/bin/time -f %M -o "$work/rss" "$1" >/dev/null 2>&1 & pid=$!
    until [ -n "$program" ]; do program=$(pgrep -P "$pid" || true); sleep 0.005; done
    until [ -n "$(windows_of "$program")" ]; do sleep 0.005; done
    sleep 0.2; kill "$program" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    tail -n 1 "$work/rss"
}

# Figures with a decimal point, whatever the locale the programs run in.
cprintf() { LC_ALL=C printf "$@"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A result
for _ in $(seq "$runs"); do   # interleaved, so that drift hits all alike
    result[minimal]+="$(time_to_window "$bin/bench_minimal_window") "
    for f in "${folders[@]}"; do
        result[$f]+="$(time_to_window "$work/$f/brelvix") "
    done
done
ref=$(echo "${result[minimal]}" | tr ' ' '\n' | grep . | median)
cprintf '%-40s %8s %8s %-18s %10s\n' "program" "median" "ratio" "" "peak RSS"
declare -A med
for f in "${folders[@]}"; do
    med[$f]=$(echo "${result[$f]}" | tr ' ' '\n' | grep . | median)
done
cprintf '%-40s %6.1fms %8s %-18s %8d kB\n' "minimal Qt window (reference)" "$(echo "$ref / 1000" | bc -l)" "1.00" "" \
    "$(peak_kb "$bin/bench_minimal_window")"
for f in "${folders[@]}"; do
    against=""
    case $f in
        none) ;;
        *-in-order) against=$(cprintf 'x empty %.2f' "$(echo "${med[$f]} / ${med[none]}" | bc -l)") ;;
        *) against=$(cprintf 'x in-order %.2f' "$(echo "${med[$f]} / ${med[$f-in-order]}" | bc -l)") ;;
    esac
    cprintf '%-40s %6.1fms %8.2f %-18s %8d kB\n' "Brelvix, compounds: $f" "$(echo "${med[$f]} / 1000" | bc -l)" \
        "$(echo "${med[$f]} / $ref" | bc -l)" "$against" "$(peak_kb "$work/$f/brelvix")"
done
