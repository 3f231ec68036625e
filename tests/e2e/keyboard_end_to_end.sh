#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# A person at the bench with the keyboard only, on a real X server with a window manager:
# Tab round the whole order typing into each field, picks by arrow keys with the list
# closed and open, type-ahead, Add, Update, Delete answered both ways (the three database
# buttons take only the mouse), Alt+F4. Compares the result lines copied from the result
# field at each step and the compounds.txt written at the close. The desktop is GNOME's,
# which orders dialog buttons its own way.
# Usage: keyboard_end_to_end.sh PATH_TO_BRELVIX   (exits 77, "skipped", where a tool is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool openbox xclip
session_begin

start_xvfb
export XDG_CURRENT_DESKTOP=GNOME
start_openbox
start_window "$sample_compounds"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.3

failures=0
keys() { xdotool key --delay 60 "$@"; sleep 0.25; }
typed() { xdotool type --delay 60 "$1"; sleep 0.25; }
# Places in the window's client area.
click() { xdotool mousemove --window "$window" --sync "$1" "$2" click 1; sleep 0.4; }
wheel_over() { xdotool mousemove --window "$window" --sync "$1" "$2" click 5; sleep 0.3; }
# The dialog of the delete question, once it is up and has the keyboard; the answer, once
# the dialog has gone again.
dialog_active() {
    dialog=$(xdotool search --onlyvisible --name '^Warnung$' 2>/dev/null | head -n 1 || true)
    [ -n "$dialog" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ]
}
dialog_gone() { ! xdotool search --onlyvisible --name '^Warnung$' >/dev/null 2>&1; }
answer() {
    dialog=""
    wait_for "$ready_seconds" "the delete question taking the keyboard" dialog_active ||
        { failures=$((failures + 1)); return; }
    keys "$1"
    wait_for "$ready_seconds" "the delete question closing" dialog_gone ||
        failures=$((failures + 1))
}
# From the compound field: Shift+Tab to the result field (its text selected), copy, back.
clipboard_is() { # TEXT
    got=$(xclip -o -selection clipboard 2>/dev/null || true)
    [ "$got" = "$1" ]
}
line() {
    # Emptied first, so that a copy that did not happen cannot pass for an unchanged line.
    printf 'none' | xclip -selection clipboard -i 2>/dev/null
    keys shift+Tab ctrl+c
    local want
    got=""
    want=$(printf '%b' "$2")
    # A busy machine may take a while to answer: the clipboard is asked until it agrees.
    wait_for "$ready_seconds" "$1: the copied line" clipboard_is "$want" >/dev/null || true
    keys Tab
    if [ "$got" != "$want" ]; then
        echo "$1: got [$got]"; echo "$1: expected [$want]"
        failures=$((failures + 1))
    fi
}

# Start-up: the compound field has the focus with its text selected. Type-ahead: S.
keys S
line "S completes Sodium chloride" 'Sodium chloride: 1 g/l\t=\t0.1 %'
# Round the tab order, typing into each field.
keys Tab 2 5                      # amount
keys Tab m                        # source unit: mg/l
keys Tab m M                      # target unit: mg/l, then mM
keys Tab ctrl+a 5 8 comma 4 4     # weight: the comma becomes a point
keys Tab Tab                      # result field, compound field
line "every field typed into" 'Sodium chloride: 25 mg/l\t=\t0.427789185489391 mM'
# Shift+Tab all the way round back to the compound field.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
# The wheel over a list without the focus changes nothing.
wheel_over 340 84
line "wheel over an unfocused list" 'Sodium chloride: 25 mg/l\t=\t0.427789185489391 mM'
# Arrow keys with the list closed: up into the nucleic-acid mode and back.
keys Up
line "Up to DNA (single-stranded)" 'DNA (single-stranded): 25 µg\t=\t8.11688311688312E-5 µmoles'
keys Down
line "Down to Sodium chloride" 'Sodium chloride: 25 g/l\t=\t2.5 %'
# Arrow keys with the list open act at once; Enter only closes it.
keys alt+Down
keys Up Up
line "Up twice in the open list" 'DNA (double-stranded): 25 µg\t=\t4.05844155844156E-5 µmoles'
keys alt+Down
keys Up Return
line "Up in the open list, Enter" 'Acetic acid: 25 g/l\t=\t2.5 %'

# Add: a new name, Tab to the weight field, its weight, the button.
keys ctrl+a
typed 'Zinc chloride'
keys Tab Tab Tab Tab ctrl+a
typed '136,29'
click 70 38
# Update: a new weight for the same name.
keys ctrl+a
typed '136,3'
click 72 86
keys Tab Tab                      # result field, compound field
line "after Add and Update" 'Zinc chloride: 25 g/l\t=\t2.5 %'

# Delete answered Nein (Escape): Zinc chloride stays.
keys ctrl+a Z
click 70 38
answer Escape
line "Delete answered Nein" 'Zinc chloride: 25 g/l\t=\t2.5 %'
# Delete answered Ja (Return, the default): Acetic acid goes; the next entry is selected
# and the weight field keeps Acetic acid's weight.
keys ctrl+a A
click 70 38
answer Return
line "Delete answered Ja" 'DNA (double-stranded): 25 g/l\t=\t1 %'

keys alt+F4
if ! wait_program_end; then
    echo "Alt+F4 did not close the window"
    python3 "$here/../support/close_window.py" "$window"
    failures=$((failures + 1))
    wait_program_end || true
fi

expected=$(printf '\xef\xbb\xbfDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\nZinc chloride\t136.3\r\n' | od -An -c)
actual=$(od -An -c "$work/app/compounds.txt")
if [ "$expected" != "$actual" ]; then
    echo "compounds.txt differs:"; cat -A "$work/app/compounds.txt"; failures=$((failures + 1))
fi
if [ "$failures" -ne 0 ]; then
    cat "$work/app.err"
    exit 1
fi
echo "keyboard end-to-end: result lines and compounds.txt as expected"
