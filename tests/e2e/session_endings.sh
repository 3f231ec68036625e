#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Each way a desktop session ends the real program keeps the session's change: a compound
# added through the window is in compounds.txt after the window's close, SIGTERM (shutdown,
# logout), SIGHUP (a closed terminal), SIGINT, the X server killed and the Wayland compositor
# killed. When the save cannot be done at that moment (another program left a file that
# cannot be read), the reason goes to standard error and the file stays as it was.
# Usage: session_endings.sh PATH_TO_BRELVIX   (exits 77, "skipped", where a tool is missing)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool xwininfo xclip weston wl-paste import convert python3
session_begin
# Changes a save could not write are kept in the user's own data folder: this test's own.
export XDG_DATA_HOME=$work/data

start_file=$sample_compounds
saved_file='\xef\xbb\xbfAcetic acid\t60.05\r\nDNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\nSodium chloride\t58.44\r\nZinc chloride\t136.29\r\n'
# What another program writes while the window is open: a weight that is no number.
unreadable_file='Sodium chloride\tsalt\r\n'

# ending            display   exit status (- any)  file afterwards
endings="
close               x11       0                    saved
SIGTERM             x11       143                  saved
SIGHUP              x11       129                  saved
SIGINT              x11       130                  saved
X-server-killed     x11       -                    saved
compositor-killed   wayland   -                    saved
SIGTERM             wayland   143                  saved
SIGTERM             x11       143                  unreadable
"

failures=0
while read -r ending display status file; do
    [ -n "$ending" ] || continue
    row="$ending on $display, file $file"
    if [ "$display" = x11 ]; then
        start_xvfb
        start_window "$start_file"
        find_x11_client
    else
        start_xvfb 1280x800
        start_weston 1024x768
        start_program "$start_file"
        find_weston_client
    fi
    add_compound 'Zinc chloride' '136,29'
    line=$(copied_line 'Zinc chloride: ')
    if [[ "$line" != 'Zinc chloride: '* ]]; then
        echo "FAIL $row: the window did not take the compound; Copy gave '$line'"
        failures=$((failures + 1))
        session_stop_all
        continue
    fi
    [ "$file" = unreadable ] && printf '%b' "$unreadable_file" >"$work/app/compounds.txt"

    # The shell's own notes on a job that a signal ended are not the program's output.
    {
        case $ending in
            close) python3 "$here/../support/close_window.py" "$window" ;;
            SIG*) kill -s "${ending#SIG}" "$app_pid" ;;
            X-server-killed) session_kill xvfb_pid ;;
            compositor-killed) session_kill weston_pid ;;
        esac
        ended=yes
        wait_program_end || ended=no
    } 2>/dev/null
    if [ "$ended" = no ]; then
        echo "FAIL $row: the program did not end"
        failures=$((failures + 1))
        session_stop_all
        continue
    fi
    session_stop_all

    expected=$saved_file
    [ "$file" = unreadable ] && expected=$unreadable_file
    if [ "$(od -An -c "$work/app/compounds.txt")" != "$(printf '%b' "$expected" | od -An -c)" ]; then
        echo "FAIL $row: compounds.txt is"
        cat -A "$work/app/compounds.txt"
        cat "$work/app.err"
        failures=$((failures + 1))
    elif [ "$status" != - ] && [ "$app_status" -ne "$status" ]; then
        echo "FAIL $row: exit status $app_status, not $status"
        failures=$((failures + 1))
    elif [ "$file" = unreadable ] && ! grep -q 'kann nicht erstellt werden' "$work/app.err"; then
        echo "FAIL $row: no reason on standard error:"
        cat "$work/app.err"
        failures=$((failures + 1))
    elif [ "$file" = unreadable ] &&
        ! grep -q "^The changes are kept in $XDG_DATA_HOME/brelvix/unsaved/compounds-.*\.txt; the next start offers to apply them\.\$" "$work/app.err"; then
        echo "FAIL $row: standard error does not say where the changes are kept:"
        cat "$work/app.err"
        failures=$((failures + 1))
    elif [ "$file" = unreadable ] &&
        ! grep -qx 'entry	Zinc chloride	136.28999999999999' "$XDG_DATA_HOME"/brelvix/unsaved/compounds-*.txt; then
        echo "FAIL $row: the kept changes lack the new compound:"
        cat "$XDG_DATA_HOME"/brelvix/unsaved/compounds-*.txt
        failures=$((failures + 1))
    else
        echo "ok   $row"
    fi
done <<<"$endings"
[ "$failures" -eq 0 ]
