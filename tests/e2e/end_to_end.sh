#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Drives the real program under Xvfb with xdotool: types a new compound and its weight,
# adds it, closes the window, and compares the compounds.txt the program wrote.
# Usage: end_to_end.sh PATH_TO_BRELVIX     (exits 77, "skipped", where Xvfb is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool
session_begin

start_xvfb
start_window "$sample_compounds"
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y
xdotool windowfocus --sync "$window"

click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }

# Select a stored compound by typing: S completes to Sodium chloride.
click 300 36
xdotool key --delay 50 ctrl+a S
sleep 0.3
# A new compound: its name, then its weight, then Add (left of the compound field).
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 'Zinc chloride'
click 130 83
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 '136,29'
sleep 0.3
click 70 38
sleep 0.3
python3 "$here/../support/close_window.py" "$window"
wait_program_end

expected=$(printf '\xef\xbb\xbfAcetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\nZinc chloride\t136.29\r\n' | od -An -c)
actual=$(od -An -c "$work/app/compounds.txt")
if [ "$expected" != "$actual" ]; then
    echo "compounds.txt differs:"; cat -A "$work/app/compounds.txt"; cat "$work/app.err"; exit 1
fi
echo "end-to-end: compounds.txt as expected"
