#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The Recipe page as a user drives it, keyboard only, under Xvfb with openbox: 500 ml of 1X
# PBS from the starter set, its lines in the history the same as brelvix-cli prints for the
# same recipe; the bench sheet saved as a PDF through the file dialog and printed through
# the print dialog (to a file), each read back with pdftotext; the recipe edited in its dialog, saved at once, and found again after a restart.
# Usage: bench_recipes.sh BRELVIX_BENCH BRELVIX_CLI STARTER_RECIPES STARTER_COMPOUNDS
#        (77: a tool is missing)
set -euo pipefail
bench=$1
cli=$2
starter_recipes=$3
starter_compounds=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool openbox xclip python3 pdftotext
session_begin
fail() {
    echo "FAIL: $*"
    cat "$work/app.err" 2>/dev/null || true
    cat -A "$work/app/recipes.txt" 2>/dev/null || true
    exit 1
}

# A home, a runtime folder and a data folder of this test alone; the program, its compound
# file and its recipe file in a folder of their own, where it saves them.
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$work/app"
chmod 700 "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME"
cp "$bench" "$work/app/brelvix-bench"
cp "$starter_compounds" "$work/app/compounds.txt"
cp "$starter_recipes" "$work/app/recipes.txt"
chmod u+w "$work/app/compounds.txt" "$work/app/recipes.txt"

start_xvfb 1280x900
start_openbox
start_bench() {
    launch "$work/app/brelvix-bench"
    find_x11_window || fail "the bench window did not start"
    xdotool mousemove 1279 899
    timeout "$ready_seconds" xdotool windowactivate --sync "$window" ||
        fail "the bench window did not become active"
    # The Recipe page is the last: Ctrl+Shift+Tab from the first goes round to it.
    keys ctrl+shift+Tab
}
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }
field() { # MNEMONIC TEXT: the field's old text typed over
    keys "$1" ctrl+a BackSpace
    type_text "$2"
}
clipboard_changed() {
    clipboard=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$clipboard" ] && [ "$clipboard" != stale ]
}
# The history's lines of the Recipe page, oldest first, from Copy all.
recipe_lines() {
    printf 'stale' | xclip -selection clipboard
    keys alt+a
    clipboard=""
    wait_for "$ready_seconds" "Copy all" clipboard_changed >/dev/null || true
    python3 -c '
import csv, sys
rows = list(csv.reader(sys.stdin.read().split("\n"), delimiter="\t"))
assert rows[0] == ["time", "page", "inputs", "value", "unit", "line"], rows[0]
for row in reversed(rows[1:]):
    if len(row) == 6 and row[1] == "Recipe":
        print(row[5])
' <<<"$clipboard"
}

start_bench
field alt+u '500 ml'
field alt+t 1X
keys alt+y
window_lines=$(recipe_lines)
tool_lines=$("$cli" recipe PBS 500ml --recipes "$work/app/recipes.txt" --db "$work/app/compounds.txt" 2>/dev/null) ||
    fail "brelvix-cli recipe PBS 500ml failed"
[ "$window_lines" = "$tool_lines" ] ||
    fail "the window took:"$'\n'"$window_lines"$'\n'"the tool says:"$'\n'"$tool_lines"
echo "recipe: the window's PBS is the tool's:"
echo "$tool_lines"

# Save as PDF…: the file dialog takes the path typed into its name field.
pdf="$work/PBS sheet.pdf"
keys alt+v
dialog_shown() { [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge 2 ]; }
wait_for "$ready_seconds" "the file dialog" dialog_shown || fail "Save as PDF… opened no dialog"
keys ctrl+a
type_text "$pdf"
keys Return
pdf_written() { [ -s "$pdf" ] && pdftotext "$pdf" - 2>/dev/null | grep -q 'water to 500 ml'; }
wait_for "$ready_seconds" "the sheet saved as PDF" pdf_written || fail "no PDF at $pdf"
sheet=$(pdftotext -layout "$pdf" - | tr -s ' ')
for expected in "PBS" "Strength 1X, volume 500 ml, $(date +%Y-%m-%d)" \
    "Sodium chloride: 4.00314 g" "Potassium chloride: 100.6425 mg" \
    "Sodium phosphate dibasic (Na2HPO4): 709.8 mg" \
    "Potassium phosphate monobasic (KH2PO4): 122.481 mg" "water to 500 ml" "Note: Dissolve"; do
    grep -qF "$expected" <<<"$sheet" || fail "the sheet lacks '$expected': $sheet"
done

# Print…: with no printer set up, Qt's own "Print to File (PDF)" into the home folder.
keys alt+p
print_shown() { xdotool search --onlyvisible --name '^Print$' >/dev/null 2>&1; }
wait_for "$ready_seconds" "the print dialog" print_shown || fail "Print… opened no dialog"
keys Return
printed() { [ -s "$HOME/PBS.pdf" ] && pdftotext "$HOME/PBS.pdf" - 2>/dev/null | grep -q 'water to 500 ml'; }
wait_for "$ready_seconds" "the sheet printed to a file" printed || fail "Print… printed nothing"
pdftotext "$HOME/PBS.pdf" - | grep -qF "Sodium chloride: 4.00314 g" || fail "the printed sheet lacks NaCl"

# Edit…: the note typed over, the first component's amount changed in the table (Ctrl+Home to
# its first cell, Right to the amount, F2 to edit), OK by Enter in the name field.
keys alt+i
editor_shown() { xdotool search --onlyvisible --name '^Edit recipe$' >/dev/null 2>&1; }
wait_for "$ready_seconds" "the recipe editor" editor_shown || fail "Edit… opened no dialog"
field alt+o 'pH 7.2 for the cell line'
keys alt+c ctrl+Home Right F2 ctrl+a
type_text '150 mM'
keys Return alt+n Return
edited() { grep -qF $'\tSodium chloride\t150 mM' "$work/app/recipes.txt"; }
wait_for "$ready_seconds" "the edited recipe saved" edited || fail "the edit was not saved"
grep -qF '# Source: Cold Spring Harbor Protocols' "$work/app/recipes.txt" ||
    fail "the save lost the file's comments"
python3 "$here/../support/close_window.py" "$window"
wait_program_end || fail "the bench window did not close"

# After a restart the edited recipe is there, with the tool's numbers again.
start_bench
field alt+u '500 ml'
keys alt+y
window_lines=$(recipe_lines | tail -n 5)
tool_lines=$("$cli" recipe PBS 500ml --recipes "$work/app/recipes.txt" --db "$work/app/compounds.txt" 2>/dev/null)
[ "$window_lines" = "$tool_lines" ] ||
    fail "after a restart the window took:"$'\n'"$window_lines"$'\n'"the tool says:"$'\n'"$tool_lines"
grep -qF $'Sodium chloride (58.44 g/mol, compound file): 150 mM in 500 ml\t=\t4.383 g' <<<"$window_lines" ||
    fail "the edited amount is not found again: $window_lines"
python3 "$here/../support/close_window.py" "$window"
wait_program_end || fail "the bench window did not close"
echo "recipe: the sheet saved, the recipe edited and found again after a restart"
