#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The bench window's history as a user keeps it, keyboard only, under Xvfb with openbox: a
# week of lines written before is there at the start; lines taken today survive a close and
# a SIGTERM; the span of days and the search narrow what Copy all gives; "Save as…" writes a
# CSV whose cells a spreadsheet reads as text and numbers, never as formulas, even for
# compound names that look like one (opened in LibreOffice where it is installed).
# Usage: bench_history.sh BRELVIX_BENCH HISTORY_WORKER   (77: a tool is missing)
set -euo pipefail
bench=$1
worker=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool openbox xclip python3
session_begin
fail() {
    echo "FAIL: $*"
    cat "$work/app.err" 2>/dev/null || true
    exit 1
}

# A home, a runtime folder and a data folder of this test alone.
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME/brelvix"
chmod 700 "$XDG_RUNTIME_DIR" "$XDG_DATA_HOME" "$XDG_DATA_HOME/brelvix"
history_file="$XDG_DATA_HOME/brelvix/history.sqlite"
hyperlink='=HYPERLINK("http://evil.example","click")'
mkdir -p "$work/app"
cp "$bench" "$work/app/brelvix-bench"
printf '%s\t58.44\r\n@SUM(1,1)\t100\r\nGlycine\t75.07\r\n' "$hyperlink" >"$work/app/compounds.txt"
# A line for each of the seven days before today, at noon, as an earlier start wrote them.
"$worker" "$history_file" --seed 7 || fail "the history could not be seeded"

start_xvfb 1280x900
start_openbox
# The pointer in a corner, never over a control, where a tooltip would open a window of its own.
start_bench() {
    launch "$work/app/brelvix-bench"
    find_x11_window || fail "the bench window did not start"
    xdotool mousemove 1279 899
    timeout "$ready_seconds" xdotool windowactivate --sync "$window" ||
        fail "the bench window did not become active"
}
keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }
clipboard_changed() {
    clipboard=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$clipboard" ] && [ "$clipboard" != stale ]
}
# KEYS... pressed; prints what the clipboard then holds.
clipboard_after() {
    printf 'stale' | xclip -selection clipboard
    keys "$@"
    clipboard=""
    wait_for "$ready_seconds" "the clipboard filled" clipboard_changed >/dev/null || true
    printf '%s' "$clipboard"
}
# Copy all's rows below its heading, as "page|line" (the line's tabs as spaces), one a row.
copied_rows() {
    clipboard_after alt+a | python3 -c '
import csv, sys
rows = list(csv.reader(sys.stdin.read().split("\n"), delimiter="\t"))
assert rows[0] == ["time", "page", "inputs", "value", "unit", "line"], rows[0]
for row in rows[1:]:
    print(row[1] + "|" + row[5].replace("\t", " "))
'
}
seeded_rows=""
for _ in 1 2 3 4 5 6 7; do
    seeded_rows+=$'\nFormula weight|H2O = 18.015 g/mol'
done

# The focus is in the first field, its example selected: typing replaces it.
start_bench
type_text KCl
line=$(clipboard_after Return)
[ "$line" = "KCl"$'\t=\t'"74.548 g/mol" ] || fail "KCl typed at the start took: $line"
keys ctrl+a
type_text NaCl
line=$(clipboard_after Return)
[ "$line" = "NaCl"$'\t=\t'"58.44 g/mol" ] || fail "Enter took: $line"
python3 "$here/../support/close_window.py" "$window"
wait_program_end || fail "the bench window did not close"

# The next start has them all, newest first; lines taken then survive a SIGTERM.
start_bench
rows=$(copied_rows)
[ "$rows" = "Formula weight|NaCl = 58.44 g/mol"$'\n'"Formula weight|KCl = 74.548 g/mol$seeded_rows" ] ||
    fail "after a restart Copy all gave: $rows"
keys alt+w
type_text "$hyperlink"
keys alt+t ctrl+a
type_text 150
keys Tab ctrl+a
type_text mM
line=$(clipboard_after Return)
[ "$line" = "$hyperlink (58.44 g/mol, compound file): 150 mM in 1 l"$'\t=\t'"8.766 g" ] ||
    fail "Enter on Weigh took: $line"
keys alt+o ctrl+a
type_text '@SUM(1,1)'
line=$(clipboard_after alt+t Return)
[ "$line" = "@SUM(1,1) (100 g/mol, compound file): 150 mM in 1 l"$'\t=\t'"15 g" ] ||
    fail "Enter on Weigh took: $line"
kill -TERM "$app_pid"
wait_program_end || fail "the bench window did not end at SIGTERM"

start_bench
# Copy all marks the lines that could start a formula as the CSV does.
today_rows="Weigh|'@SUM(1,1) (100 g/mol, compound file): 150 mM in 1 l = 15 g
Weigh|'$hyperlink (58.44 g/mol, compound file): 150 mM in 1 l = 8.766 g
Formula weight|NaCl = 58.44 g/mol
Formula weight|KCl = 74.548 g/mol"
rows=$(copied_rows)
[ "$rows" = "$today_rows$seeded_rows" ] || fail "after a SIGTERM Copy all gave: $rows"

# Dates: Today (the list after the search field), then the search.
keys alt+h Tab Down
rows=$(copied_rows)
[ "$rows" = "$today_rows" ] || fail "Copy all of today gave: $rows"
keys alt+h
type_text kcl
rows=$(copied_rows)
[ "$rows" = "Formula weight|KCl = 74.548 g/mol" ] || fail "Copy all of today's 'kcl' gave: $rows"
keys alt+h ctrl+a BackSpace Tab Up
rows=$(copied_rows)
[ "$rows" = "$today_rows$seeded_rows" ] || fail "Copy all of all dates gave: $rows"

# Save as…: the file dialog's name field, typed over.
export_file="$work/export.csv"
keys alt+s
dialog=""
dialog_shown() {
    dialog=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Save the history$' 2>/dev/null |
        head -n 1 || true)
    [ -n "$dialog" ] && managed_window "$dialog"
}
wait_for "$ready_seconds" "the file dialog" dialog_shown || fail "Save as… opened no dialog"
timeout "$ready_seconds" xdotool windowactivate --sync "$dialog" ||
    fail "the file dialog did not become active"
keys ctrl+a
type_text "$export_file"
keys Return
saved() { [ -s "$export_file" ]; }
wait_for "$ready_seconds" "the history saved" saved || fail "Save as… wrote no $export_file"

# Every cell a text or a number: what could start a formula is marked with a quote, the
# value is a plain number with a point.
python3 - "$export_file" <<'EOF' || fail "the CSV: see above"
import csv, re, sys
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f))
faults = []
if rows[0] != ["time", "page", "inputs", "value", "unit", "line"]:
    faults.append(f"heading {rows[0]}")
if len(rows) != 12:
    faults.append(f"{len(rows)} rows")
for row in rows[1:]:
    if not re.fullmatch(r"-?[0-9]+(\.[0-9]+)?(e[-+][0-9]+)?", row[3]):
        faults.append(f"value {row[3]!r}")
    for cell in row[:3] + row[4:]:
        if cell[:1] in ("=", "+", "-", "@", "\t", "\r"):
            faults.append(f"a cell that starts a formula: {cell!r}")
lines = [row[5] for row in rows[1:3]]
if lines != ["'@SUM(1,1) (100 g/mol, compound file): 150 mM in 1 l\t=\t15 g",
             "'=HYPERLINK(\"http://evil.example\",\"click\") (58.44 g/mol, compound file): "
             "150 mM in 1 l\t=\t8.766 g"]:
    faults.append(f"lines {lines}")
if [row[3] for row in rows[1:5]] != ["15", "8.766", "58.44", "74.548"]:
    faults.append(f"values {[row[3] for row in rows[1:5]]}")
for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
EOF

# A spreadsheet that evaluates formulas on import, in English, finds none.
if command -v libreoffice >/dev/null; then
    timeout 300 libreoffice "-env:UserInstallation=file://$work/office" --headless \
        --infilter=CSV:44,34,76,1,,1033,false,true,false,false,false,,true \
        --convert-to fods --outdir "$work" "$export_file" >/dev/null 2>&1 ||
        fail "LibreOffice did not open the CSV"
    ! grep -q 'table:formula=' "$work/export.fods" || fail "LibreOffice found a formula in the CSV"
    grep -q 'office:value-type="float" office:value="8.766"' "$work/export.fods" ||
        fail "LibreOffice did not read the value 8.766 as a number"
fi
[ -s "$history_file" ] || fail "the history file is gone"
echo "bench history: a week and today's lines kept across a close and a SIGTERM, narrowed by date and search, saved as a CSV without a formula"
