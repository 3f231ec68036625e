#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The bench window as a user drives it, keyboard only, under Xvfb with openbox, beside the
# main window on the same compounds.txt: each of the four calculations taken with Enter and
# compared, from the clipboard, with what brelvix-cli prints for the same texts, and so a
# dilution as parts, a fold stock, a serial dilution (every tube) and a reagent by weight; a formula
# added as a compound while the main window is open, which then adds its own and closes
# (nothing lost); Copy all; a second start raises the first and ends.
# Usage: bench_end_to_end.sh BRELVIX BRELVIX_BENCH BRELVIX_CLI   (77: Xvfb is missing)
set -euo pipefail
program=$1
bench=$2
cli=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool openbox xclip xprop python3 import
session_begin
# The bench window started from the main window, stopped before the rest.
bench_pid=""
session_pids=(bench_pid "${session_pids[@]}")
fail() {
    echo "FAIL: $*"
    cat -A "$work/app/compounds.txt" 2>/dev/null || true
    cat "$work/app.err" "$work/bench.err" 2>/dev/null || true
    exit 1
}

# Its own runtime folder: the one-instance socket of this test's bench alone.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# And its own data folder: the history file of this test alone.
export XDG_DATA_HOME="$work/data"
start_xvfb 1280x900
start_openbox
start_program 'DNA (double-stranded)\t0\r\nGlycine\t75.07\r\nUrea\t60.06\r\n'
find_x11_window
main_window=$window
find_x11_client
db="$work/app/compounds.txt"

# The main window starts it with Ctrl+B, from its own folder.
cp "$bench" "$work/app/brelvix-bench"
xdotool windowactivate --sync "$main_window"
xdotool key ctrl+b
bench_window=""
bench_shown() {
    bench_window=$(xdotool search --onlyvisible --name '^Brelvix Bench Calculations$' 2>/dev/null |
        head -n 1 || true)
    [ -n "$bench_window" ] && managed_window "$bench_window"
}
wait_for "$ready_seconds" "the bench window started by Ctrl+B" bench_shown ||
    fail "Ctrl+B in the main window started no bench window"
bench_pid=$(xdotool getwindowpid "$bench_window")
xdotool windowactivate --sync "$bench_window"

# Keys as a user types them; a text typed over a field's old one.
keys() { xdotool key --delay 60 "$@"; }
field() { # MNEMONIC TEXT
    keys "$1" ctrl+a BackSpace
    xdotool type --delay 60 "$2"
}
next_field() { # TEXT: Tab to the next field and type over it
    keys Tab ctrl+a BackSpace
    xdotool type --delay 60 "$1"
}
# Enter takes the line; prints what the clipboard then holds.
clipboard_changed() {
    clipboard=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$clipboard" ] && [ "$clipboard" != stale ]
}
taken_line() {
    # xclip stays to serve the text until another program takes the clipboard: without its
    # output on /dev/null it would hold this function's output open, and a line never taken
    # would hang the test instead of failing it.
    printf 'stale' | xclip -selection clipboard >/dev/null
    keys Return
    clipboard=""
    wait_for "$ready_seconds" "a line taken with Enter" clipboard_changed >/dev/null || true
    printf '%s' "$clipboard"
}
# The file holds this line (the save writes a byte-order mark before the first).
holds() { sed '1s/^\xEF\xBB\xBF//' "$db" | grep -qxF "$1"$'\r'; }
same_as_tool() { # WHAT LINE TOOL_ARGUMENTS...
    local what=$1 line=$2 expected
    shift 2
    expected=$("$cli" "$@") || fail "$what: brelvix-cli $* failed"
    [ "$line" = "$expected" ] || fail "$what: the window took '$line', the tool says '$expected'"
    echo "$what: $line"
}

keys alt+f
field alt+o 'Ca(OH)2'
same_as_tool "formula weight" "$(taken_line)" mw 'Ca(OH)2'

keys alt+w
field alt+o Glyc
field alt+t 150
next_field mM
field alt+v 500
next_field mL
same_as_tool weigh "$(taken_line)" weigh Glycine 150 mM '500 mL' --db "$db"

keys alt+d
field alt+o Urea
field alt+k 1
next_field M
field alt+g 50
next_field mmol/L
field alt+v 200
next_field ml
same_as_tool dilute "$(taken_line)" dilute Urea 1 M 50 mmol/L '200 ml' --db "$db"

keys alt+n
field alt+m 2,5
next_field ug
field alt+o pmoles
field alt+l 3000
same_as_tool "nucleic acids" "$(taken_line)" dna 2,5 ug pmoles --length 3000

# Copy all: a heading and the four lines, newest first, in six tab-separated columns; the
# line's own tabs inside a quoted cell.
printf 'stale' | xclip -selection clipboard >/dev/null
keys alt+a
clipboard=""
wait_for "$ready_seconds" "Copy all" clipboard_changed || true
rows=$(python3 -c '
import csv, sys
for row in csv.reader(sys.stdin.read().splitlines(), delimiter="\t"):
    print("|".join(row[1:] if row[0] != "time" else row))
' <<<"$clipboard")
expected_rows="time|page|inputs|value|unit|line
Nucleic acids|{\"amount\":\"2,5\",\"from\":\"ug\",\"length\":\"3000\",\"to\":\"pmoles\",\"type\":\"dsDNA\"}|1.35281385281385|pmoles|dsDNA 3000 bp at 616 g/mol per bp: 2.5 µg"$'\t=\t'"1.35281385281385 pmoles
Dilute|{\"name\":\"Urea\",\"stock\":\"1\",\"stockUnit\":\"M\",\"target\":\"50\",\"targetUnit\":\"mmol/L\",\"volume\":\"200 ml\"}|10|ml|Urea: 1 M to 50 mM, 200 ml"$'\t=\t'"10 ml stock + 190 ml diluent
Weigh|{\"amount\":\"150\",\"name\":\"Glycine\",\"unit\":\"mM\",\"volume\":\"500 mL\"}|5.63025|g|Glycine (75.07 g/mol, compound file): 150 mM in 500 ml"$'\t=\t'"5.63025 g
Formula weight|{\"formula\":\"Ca(OH)2\"}|74.092|g/mol|Ca(OH)2"$'\t=\t'"74.092 g/mol"
[ "$rows" = "$expected_rows" ] || fail "Copy all gave: $clipboard"

# A dilution as parts in place of the concentrations, then a fold stock; a serial dilution's
# tubes and totals; a reagent by weight with its density: each the tool's, line for line.
keys alt+d
field alt+i 1:10
field alt+v 500
next_field ml
same_as_tool "dilute by parts" "$(taken_line)" dilute Urea 500ml --dilution 1:10 --db "$db"
keys alt+i ctrl+a BackSpace
field alt+k 50
next_field X
field alt+g 1
next_field x
field alt+v 1
next_field l
same_as_tool "dilute a fold stock" "$(taken_line)" dilute Urea 50 X 1 x 1l --db "$db"

# The pages after Nucleic acids have no mnemonic: Ctrl+Tab goes from page to page.
keys alt+n ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab ctrl+Tab
field alt+k 10
next_field mM
field alt+t 1+9
field alt+b 3
field alt+v 2
next_field ml
same_as_tool "serial dilution" "$(taken_line)" serial 10 mM 1+9 3 2ml

keys ctrl+Tab
field alt+o HCl
keys alt+r Down
field alt+l HCl
field alt+k 37
next_field '% w/w'
field alt+y 1.19
next_field g/ml
same_as_tool "stock by weight" "$(taken_line)" stock HCl 37 '% w/w' 1.19 g/ml --formula HCl

# The formula as a new compound, while the main window has the file open.
keys alt+f
field alt+o KCl
field alt+e 'Potassium chloride'
keys alt+t
wait_for "$ready_seconds" "the bench window saving the compound" holds $'Potassium chloride\t74.548' ||
    fail "the bench window did not save the compound"

# A second start brings the first to the front and ends, and opens no window of its own.
windows_before=$(xdotool search --name '^Brelvix Bench Calculations$' | sort)
"$work/app/brelvix-bench" >/dev/null 2>&1 &
second=$!
second_ended() { ! kill -0 "$second" 2>/dev/null; }
wait_for "$ready_seconds" "a second start ending" second_ended ||
    { kill "$second"; fail "a second start did not end"; }
wait "$second" || fail "a second start ended with $?"
[ "$(xdotool search --name '^Brelvix Bench Calculations$' | sort)" = "$windows_before" ] ||
    fail "a second start opened a second bench window"

# The main window's right click on its logo strip offers it too, and brings the running one
# to the front.
xdotool windowactivate --sync "$main_window"
xdotool mousemove --sync $((client_x + 20)) $((client_y + 120)) click 3
menu_shown() { [ -n "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$main_window")" ]; }
wait_for "$ready_seconds" "the main window's menu opening" menu_shown ||
    fail "a right click on the logo strip opened no menu"
keys Down Return
bench_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$bench_window" ]; }
wait_for "$ready_seconds" "the bench window coming to the front" bench_active ||
    fail "the menu of the main window did not bring the bench window to the front"
[ "$(xdotool search --name '^Brelvix Bench Calculations$' | sort)" = "$windows_before" ] ||
    fail "the main window's menu opened a second bench window"

# The main window, loaded before, adds a compound of its own and closes: both are kept.
xdotool windowactivate --sync "$main_window"
add_compound 'Alpha one' 123
python3 "$here/../support/close_window.py" "$main_window"
wait_program_end || fail "the main window did not close"
holds $'Alpha one\t123' || fail "the main window's compound is lost"
holds $'Potassium chloride\t74.548' || fail "the main window's close lost the bench window's compound"
holds $'Urea\t60.06' || fail "Urea is lost"
echo "bench: the four lines are the tool's, and two programs on one file lose nothing"
