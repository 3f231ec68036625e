#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# A large compound table as the user meets it: the real program on an X server with openbox,
# a generated file of names with umlauts and mixed case in random order, in each locale.
# Every figure beside its reference of the same run:
#   close (close request until the program ended, no edits)    against `sort -f` of the file
#   first start of the unsorted file                           against a start of it sorted
#   start of the sorted file                                   against a start with an empty file
#   empty start                                                against a minimal Qt window
#   whole-program peak memory above the empty program          against the file's size
#     (GNU time's maximum resident size, start to exit; and the resident size once started)
#   first Add and first Delete after a start, and a later Add  p99 over ADD_STARTS starts
# Medians of RUNS runs, interleaved so that a drift of the machine's load hits all alike.
#
#   benchmarks/program_scale.sh BUILD_BIN_FOLDER [COUNT...]    default: 1000 100000 1000000
#   RUNS (5), ADD_STARTS (20), LOCALES ("de_DE.UTF-8 C.UTF-8"),
#   BIG_LINES (0; 37000000 gives the 1 GB file: close and peak memory, first locale only),
#   BIG_RUNS (3)
#   (needs Xvfb, openbox, wmctrl, xdotool, GNU time, bc)
set -euo pipefail
bin=$(cd "$1" && pwd)
counts=("${@:2}")
[ ${#counts[@]} -gt 0 ] || counts=(1000 100000 1000000)
runs=${RUNS:-5}
add_starts=${ADD_STARTS:-20}
read -r -a locales <<<"${LOCALES:-de_DE.UTF-8 C.UTF-8}"
big_lines=${BIG_LINES:-0}
big_runs=${BIG_RUNS:-3}
here=$(cd "$(dirname "$0")" && pwd)
program=$bin/brelvix
source "$here/../tests/support/x11.sh"
session_begin
start_xvfb
start_openbox

cprintf() { LC_ALL=C printf "$@"; }
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
p99() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { i = int(NR * 0.99); if (i < 1) i = 1; if (i < NR * 0.99) i++; print v[i] }'; }
ratio() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
load() { cut -d' ' -f1-3 /proc/loadavg; }

# Names of 4 to 8 syllables, some with umlauts, ß or accents, upper and lower case mixed,
# half with a number behind; weights with two decimals. CR LF, no byte-order mark.
generate() { # LINES FILE
    awk -v n="$1" -v seed=24 'BEGIN {
        srand(seed)
        m = split("Ä ä Ö ö Ü ü ß a e i o u Na Cl Sä ure Ox id Me thyl Eth an ol Bu tan Chlo rid Sulf at Nitr it Ca Kal ium Glu co se Phos phat Ami no Benz ol Ace ton Mal on Zit rat É é Ø", s, " ")
        for (i = 0; i < n; i++) {
            k = 4 + int(rand() * 5); name = ""
            for (j = 0; j < k; j++) name = name s[1 + int(rand() * m)]
            if (rand() < 0.5) name = name " " int(rand() * 100)
            printf "%s\t%d.%d%d\r\n", name, 10 + int(rand() * 900), int(rand() * 10), 1 + int(rand() * 9)
        }
    }' >"$2"
}

# A folder with the program and, when given, its compound file.
folder() { # NAME [FILE]
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1"
    cp "$program" "$work/$1/brelvix"
    [ -z "${2:-}" ] || cp "$2" "$work/$1/compounds.txt"
}

# The first visible window whose caption matches; empty when the program ended first.
wait_window() { # PID PATTERN
    local w
    while kill -0 "$1" 2>/dev/null; do
        w=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1 || true)
        [ -n "$w" ] && { echo "$w"; return; }
        sleep 0.005
    done
}

# Milliseconds from the start until the window is shown; the program is then killed, so
# that its close writes nothing.
start_ms() { # PROGRAM PATTERN
    local pid begin end
    begin=$(now_ms)
    "$1" >/dev/null 2>&1 &
    pid=$!
    [ -n "$(wait_window "$pid" "$2")" ] || { echo "$1 ended without a window" >&2; exit 1; }
    end=$(now_ms)
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $((end - begin))
}

# Starts the program in FOLDER under GNU time, waits for its window and a quiet second,
# closes it as a window manager does and waits for its end. Prints: the close in ms (close
# request to program ended), the resident size once started and the whole-program peak,
# both in kB.
close_run() { # FOLDER
    local pid child w begin end started
    /usr/bin/time -f %M -o "$work/peak" "$work/$1/brelvix" >/dev/null 2>&1 &
    pid=$!
    w=$(wait_window "$pid" '^Brelvix ')
    [ -n "$w" ] || { echo "the program in $1 ended without a window" >&2; exit 1; }
    sleep 1
    child=$(pgrep -P "$pid" | head -n 1)
    started=$(awk '/^VmHWM/ { print $2 }' "/proc/$child/status")
    begin=$(now_ms)
    wmctrl -i -c "$w"
    wait "$pid" || { echo "the program in $1 failed at its close" >&2; exit 1; }
    end=$(now_ms)
    echo "$((end - begin)) $started $(tail -n 1 "$work/peak")"
}

sort_ms() { # LOCALE FILE
    local begin
    begin=$(now_ms)
    LC_ALL=$1 sort -f "$2" >/dev/null
    echo $(($(now_ms) - begin))
}

row() { # WHAT VALUE REFERENCE-NAME REFERENCE RATIO GOAL
    cprintf '  %-44s %12s   %-24s %12s   %7s   %s\n' "$@"
}

echo "machine load before: $(load)"
for locale in "${locales[@]}"; do
    export LC_ALL=$locale
    echo "== $locale"
    folder empty_file /dev/null
    empty_file_peak=0
    empty_file_started=0
    for count in "${counts[@]}"; do
        generate "$count" "$work/unsorted.txt"
        # The same file sorted, as the program writes it at its close in this locale.
        folder sorting "$work/unsorted.txt"
        close_run sorting >/dev/null
        cp "$work/sorting/compounds.txt" "$work/sorted.txt"
        size_kb=$(($(stat -c %s "$work/sorted.txt") / 1024))
        declare -A f=()
        for _ in $(seq "$runs"); do
            f[sort]+="$(sort_ms "$locale" "$work/unsorted.txt") "
            f[minimal]+="$(start_ms "$bin/bench_minimal_window" '^Minimal 505x189$') "
            folder empty_file /dev/null
            f[empty]+="$(start_ms "$work/empty_file/brelvix" '^Brelvix ') "
            folder unsorted "$work/unsorted.txt"
            f[unsorted]+="$(start_ms "$work/unsorted/brelvix" '^Brelvix ') "
            folder sorted "$work/sorted.txt"
            f[sorted]+="$(start_ms "$work/sorted/brelvix" '^Brelvix ') "
            folder sorted "$work/sorted.txt"
            read -r close started peak <<<"$(close_run sorted)"
            f[close]+="$close "
            f[started]+="$started "
            f[peak]+="$peak "
            folder unsorted "$work/unsorted.txt"
            read -r close _ unsorted_peak <<<"$(close_run unsorted)"
            f[close_unsorted]+="$close "
            f[peak_unsorted]+="$unsorted_peak "
            folder empty_file /dev/null
            read -r _ started peak <<<"$(close_run empty_file)"
            f[empty_started]+="$started "
            f[empty_peak]+="$peak "
        done
        for _ in $(seq "$add_starts"); do
            read -r add remove later <<<"$("$bin/bench_first_add" "$work/sorted.txt" 2>/dev/null)"
            f[add]+="$add "
            f[delete]+="$remove "
            f[later_add]+="$later "
        done
        declare -A m=()
        for k in "${!f[@]}"; do m[$k]=$(echo "${f[$k]}" | median); done
        echo "-- $count compounds, file $size_kb kB, machine load $(load)"
        row "close, sorted file (ms)" "${m[close]}" "sort -f (ms)" "${m[sort]}" \
            "$(ratio "${m[close]}" "${m[sort]}")" "goal <= 0.10"
        row "close, first of the unsorted file (ms)" "${m[close_unsorted]}" "sort -f (ms)" "${m[sort]}" \
            "$(ratio "${m[close_unsorted]}" "${m[sort]}")" "goal <= 0.10"
        row "first start, unsorted file (ms)" "${m[unsorted]}" "start, sorted (ms)" "${m[sorted]}" \
            "$(ratio "${m[unsorted]}" "${m[sorted]}")" "goal <= 1.5"
        row "start, sorted file (ms)" "${m[sorted]}" "start, empty file (ms)" "${m[empty]}" \
            "$(ratio "${m[sorted]}" "${m[empty]}")" "goal <= 3"
        row "start, empty file (ms)" "${m[empty]}" "minimal window (ms)" "${m[minimal]}" \
            "$(ratio "${m[empty]}" "${m[minimal]}")" "goal <= 1.1"
        row "peak above empty, start to exit (kB)" "$((m[peak] - m[empty_peak]))" "file size (kB)" "$size_kb" \
            "$(ratio $((m[peak] - m[empty_peak])) "$size_kb")" "goal <= 3"
        row "  the same, unsorted file (kB)" "$((m[peak_unsorted] - m[empty_peak]))" "file size (kB)" "$size_kb" \
            "$(ratio $((m[peak_unsorted] - m[empty_peak])) "$size_kb")" "goal <= 3"
        row "  once started, above empty (kB)" "$((m[started] - m[empty_started]))" "file size (kB)" "$size_kb" \
            "$(ratio $((m[started] - m[empty_started])) "$size_kb")" ""
        row "first Add, p99 of $add_starts starts (us)" "$(echo "${f[add]}" | p99)" "median (us)" "${m[add]}" "" "goal p99 <= 5000"
        row "first Delete, p99 of $add_starts starts (us)" "$(echo "${f[delete]}" | p99)" "median (us)" "${m[delete]}" "" ""
        row "a later Add, p99 of $add_starts starts (us)" "$(echo "${f[later_add]}" | p99)" "median (us)" "${m[later_add]}" "" ""
        empty_file_peak=${m[empty_peak]}
        empty_file_started=${m[empty_started]}
    done
    if [ "$big_lines" -gt 0 ] && [ "$locale" = "${locales[0]}" ]; then
        generate "$big_lines" "$work/unsorted.txt"
        folder sorting "$work/unsorted.txt"
        close_run sorting >/dev/null
        mv "$work/sorting/compounds.txt" "$work/sorted.txt"
        rm -rf "${work:?}/sorting"
        size_kb=$(($(stat -c %s "$work/sorted.txt") / 1024))
        declare -A f=()
        for _ in $(seq "$big_runs"); do
            f[sort]+="$(sort_ms "$locale" "$work/unsorted.txt") "
            folder sorted "$work/sorted.txt"
            read -r close started peak <<<"$(close_run sorted)"
            f[close]+="$close "
            f[started]+="$started "
            f[peak]+="$peak "
        done
        rm -rf "${work:?}/sorted"
        declare -A m=()
        for k in "${!f[@]}"; do m[$k]=$(echo "${f[$k]}" | median); done
        echo "-- $big_lines compounds, file $size_kb kB, machine load $(load)"
        row "close, sorted file (ms)" "${m[close]}" "sort -f (ms)" "${m[sort]}" \
            "$(ratio "${m[close]}" "${m[sort]}")" "goal <= 0.10"
        row "peak above empty, start to exit (kB)" "$((m[peak] - empty_file_peak))" "file size (kB)" "$size_kb" \
            "$(ratio $((m[peak] - empty_file_peak)) "$size_kb")" "goal <= 3"
        row "  once started, above empty (kB)" "$((m[started] - empty_file_started))" "file size (kB)" "$size_kb" \
            "$(ratio $((m[started] - empty_file_started)) "$size_kb")" ""
        rm -f "$work/unsorted.txt" "$work/sorted.txt"
    fi
done
echo "machine load after: $(load)"
