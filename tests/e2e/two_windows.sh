#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Two copies of the real program on one compounds.txt, under Xvfb with xdotool: window 1
# adds "Alpha one" and updates Glycine, window 2 adds "Beta two" and deletes Urea; window 1
# closes, then window 2. The file must then hold all four changes.
# Usage: two_windows.sh PATH_TO_BRELVIX     (exits 77, "skipped", where Xvfb is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool
session_begin
# The two programs, stopped before the X server.
session_pids=(pid1 pid2 "${session_pids[@]}")
fail() { echo "$1"; cat -A "$work/app/compounds.txt" || true; cat "$work"/app*.err; exit 1; }

start_xvfb
# Both copies read and write the compounds.txt beside the program.
place_program 'DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nGlycine\t75.07\r\nUrea\t60.06\r\n'

# Starts one copy; sets pidN and windowN to its process and window, moved to the given
# height on the screen.
start() { # N HEIGHT
    launch "$work/app/brelvix"
    find_x11_window || fail "window $1 did not appear"
    mv "$work/app.err" "$work/app$1.err"
    printf -v "pid$1" '%s' "$app_pid"
    printf -v "window$1" '%s' "$window"
    app_pid=""
    xdotool windowmove --sync "$window" 100 "$2"
}
start 1 50
start 2 400

# Clicks at a place in a window, after giving it the focus.
click() {
    eval "$(xdotool getwindowgeometry --shell "$1")" # X, Y
    xdotool mousemove --sync $((X + $2)) $((Y + $3)) click 1
    sleep 0.2
}
focus() { xdotool windowfocus --sync "$1"; sleep 0.2; }
# A new compound: its name, its weight, then Add (left of the compound field).
add() {
    focus "$1"
    click "$1" 300 36
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$2"
    click "$1" 130 83
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$3"
    sleep 0.3
    click "$1" 70 38
}
# Selects a stored compound by typing its first letter, which completes it.
select_by_letter() {
    focus "$1"
    click "$1" 300 36
    xdotool key --delay 50 ctrl+a "$2"
    sleep 0.3
}
# Closes a window as its close button does and waits for its program to end.
close() {
    python3 "$here/../support/close_window.py" "$1"
    app_pid=pid$2
    app_pid=${!app_pid}
    wait_program_end || fail "program $2 did not end"
    printf -v "pid$2" '%s' ""
}

add "$window1" 'Alpha one' '11.5'
select_by_letter "$window1" G
click "$window1" 130 83
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 '75.5'
sleep 0.3
click "$window1" 72 86 # Update, left of the weight field

add "$window2" 'Beta two' '22.25'
select_by_letter "$window2" U
click "$window2" 70 38 # Delete
question=""
question_shown() {
    question=$(xdotool search --onlyvisible --name '^Warnung$' 2>/dev/null | head -n 1 || true)
    [ -n "$question" ]
}
question_gone() { ! xdotool search --onlyvisible --name '^Warnung$' >/dev/null 2>&1; }
wait_for "$ready_seconds" "the delete question" question_shown || fail "the delete question did not appear"
focus "$question"
xdotool key Return
wait_for "$ready_seconds" "the delete question closing" question_gone || fail "Return left the delete question open"

close "$window1" 1
grep -q 'Alpha one' "$work/app/compounds.txt" && grep -q 'Urea' "$work/app/compounds.txt" ||
    fail "window 1 did not save its own table"
close "$window2" 2

expected=$(printf '\xef\xbb\xbfAlpha one\t11.5\r\nBeta two\t22.25\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nGlycine\t75.5\r\n' | od -An -c)
actual=$(od -An -c "$work/app/compounds.txt")
[ "$expected" = "$actual" ] || fail "compounds.txt differs:"
echo "two windows: all four changes kept"
