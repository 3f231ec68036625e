#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Start-up of the bench window against the main window's, in one run on one X server: from
# process start to the window shown, both over the same compound file, interleaved.
#
#   benchmarks/bench_startup.sh BUILD_BIN_FOLDER [RUNS] [COUNT]   (needs Xvfb, xdotool)
#   default: 15 runs; 100000 compounds
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-15}
count=${3:-100000}
source "$(dirname "$0")/../tests/support/x11.sh"
session_begin
start_xvfb
# The bench window's one-instance socket, for this run alone.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

cp "$bin/brelvix" "$bin/brelvix-bench" "$work/"
awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) printf "Compound %06d\t%d.5\r\n", i, 50 + i % 900 }' \
    >"$work/compounds.txt"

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
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(( (end - start) / 1000 ))
}
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cprintf() { LC_ALL=C printf "$@"; }

main_times="" bench_times=""
for _ in $(seq "$runs"); do # interleaved, so that drift hits both alike
    main_times+="$(time_to_window "$work/brelvix") "
    bench_times+="$(time_to_window "$work/brelvix-bench") "
done
main=$(median <<<"$main_times")
bench=$(median <<<"$bench_times")
cprintf '%-46s %8s %8s\n' "start-up to the window shown, $count compounds" median ratio
cprintf '%-46s %6.1fms %8s\n' "brelvix (reference)" "$(echo "$main / 1000" | bc -l)" 1.00
cprintf '%-46s %6.1fms %8.2f\n' "brelvix-bench" "$(echo "$bench / 1000" | bc -l)" "$(echo "$bench / $main" | bc -l)"
