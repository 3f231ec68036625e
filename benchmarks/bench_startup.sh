#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Start-up of the bench window against the main window's, in one run on one X server: from
# process start to the window shown, both over the same compound file, interleaved; the bench
# window with an empty history and with a long one (written by the history worker of the
# same build, one line a day).
#
#   benchmarks/bench_startup.sh BUILD_BIN_FOLDER [RUNS] [COUNT] [LINES]   (needs Xvfb, xdotool)
#   default: 15 runs; 100000 compounds; 20000 history lines
set -euo pipefail
bin=$(cd "$1" && pwd)
runs=${2:-15}
count=${3:-100000}
lines=${4:-20000}
source "$(dirname "$0")/../tests/support/x11.sh"
session_begin
start_xvfb
# The bench window's one-instance socket, for this run alone.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Its history files, one empty and one long, never the user's own.
empty_history="$work/empty-history"
long_history="$work/long-history"
mkdir -p -m 700 "$empty_history/brelvix" "$long_history/brelvix"
# The worker writes the first line as the window does (a transaction and its sync for each);
# the rest are copies of it a day apart, in one transaction, or the seeding would take minutes.
"$bin/history_worker" "$long_history/brelvix/history.sqlite" --seed 1
python3 - "$long_history/brelvix/history.sqlite" "$lines" <<'PYTHON'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
time, *rest = db.execute("SELECT time, page, inputs, value, unit, line FROM history").fetchone()
first = datetime.datetime.strptime(time, "%Y-%m-%dT%H:%M:%SZ")
with db:
    db.executemany("INSERT INTO history (time, page, inputs, value, unit, line) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   (((first - datetime.timedelta(days=n)).strftime("%Y-%m-%dT%H:%M:%SZ"), *rest)
                    for n in range(1, int(sys.argv[2]))))
PYTHON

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

main_times="" bench_times="" long_times=""
for _ in $(seq "$runs"); do # interleaved, so that drift hits all alike
    main_times+="$(time_to_window "$work/brelvix") "
    bench_times+="$(XDG_DATA_HOME=$empty_history time_to_window "$work/brelvix-bench") "
    long_times+="$(XDG_DATA_HOME=$long_history time_to_window "$work/brelvix-bench") "
done
main=$(median <<<"$main_times")
bench=$(median <<<"$bench_times")
long=$(median <<<"$long_times")
cprintf '%-46s %8s %8s\n' "start-up to the window shown, $count compounds" median ratio
cprintf '%-46s %6.1fms %8s\n' "brelvix (reference)" "$(echo "$main / 1000" | bc -l)" 1.00
cprintf '%-46s %6.1fms %8.2f\n' "brelvix-bench, empty history" "$(echo "$bench / 1000" | bc -l)" "$(echo "$bench / $main" | bc -l)"
cprintf '%-46s %6.1fms %8.2f\n' "brelvix-bench, $lines history lines" "$(echo "$long / 1000" | bc -l)" "$(echo "$long / $main" | bc -l)"
