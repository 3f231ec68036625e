#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Builds the Debian package once and checks it: its file name, contents, dependencies and
# lintian; then unpacks it into a root-owned tree and runs it as an unprivileged user under
# Xvfb, as an ordinary user of an installed program would.
# Usage: package_test.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build=$1
id=$2
version=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_files.sh"
source "$here/../support/x11.sh"
for tool in cpack dpkg-deb lintian Xvfb xdotool xclip xprop python3 setpriv; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps"; exit 1; }
done

session_begin
chmod 755 "$work" # the unprivileged user passes through it
fail() { echo "FAIL: $*"; cat "$work/app.out" "$work/app.err" 2>/dev/null; exit 1; }

# --- The package ---------------------------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/package/brelvix_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/package")"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in $(InstalledFiles "$id"); do
    grep -qx "\./usr/$path" <<<"$contents" || fail "the package lacks /usr/$path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-liberation libqt6svg6 qt6-wayland libqt6sql6-sqlite libqt6sql6 xdg-utils \
    libqt6widgets6 libc6; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
twice=$(tr ',' '\n' <<<"$depends" | awk '{print $1}' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names $twice twice: $depends"
report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian found errors: $report"
grep -v 'running with root privileges' <<<"$report" || true

# --- Unpacked in a tree its user cannot write ---------------------------------------------
root="$work/root"
dpkg-deb -x "$deb" "$root"
home="$work/home"
mkdir -p "$home/runtime" "$home/other"
chmod 700 "$home/runtime"
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod -R a-w "$root"
    as_user=()
fi
# A clean environment: only what a desktop session gives every program; umask 000, so that
# only the program's own modes keep its files private. Each command execs the next, so the program
# keeps the process a background start gave it.
as_user_in() { # DATA_HOME: sets run_as_user_command
    run_as_user_command=("${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home"
        XDG_DATA_HOME="$1" XDG_RUNTIME_DIR="$home/runtime" DISPLAY="${DISPLAY:-}" LANG=C.UTF-8
        bash -c 'umask 000; exec "$@"' run_as_user)
}
run_as_user() { # DATA_HOME COMMAND...
    as_user_in "$1"
    shift
    "${run_as_user_command[@]}" "$@"
}
# Root, as "sudo brelvix-cli" runs it: its own home, no XDG_DATA_HOME.
root_home="$work/root-home"
mkdir -p "$root_home/runtime"
chmod 700 "$root_home" "$root_home/runtime"
as_root() { # sets run_as_root_command
    run_as_root_command=(env -i PATH=/usr/bin:/bin HOME="$root_home"
        XDG_RUNTIME_DIR="$root_home/runtime" DISPLAY="${DISPLAY:-}" LANG=C.UTF-8)
}
run_as_root() { # COMMAND...
    as_root
    "${run_as_root_command[@]}" "$@"
}
mode() { stat -c %a "$1"; }
snapshot() { find "$root" -printf '%p %M %s %T@ %u\n' | sort; }
before=$(snapshot)
users_file="$home/data/brelvix/compounds.txt"
starter="$root/usr/share/brelvix/compounds.txt"

# Root runs the tool once: root may write the program's folder, but gets a file of its own.
if [ "$(id -u)" -eq 0 ]; then
    line=$(run_as_root "$root/usr/bin/brelvix-cli" EDTA 1 g/l M) || fail "root's brelvix-cli failed: $line"
    [ "$line" = $'EDTA: 1 g/l\t=\t0.00342184505885573 M' ] || fail "root's brelvix-cli said: $line"
    [ -f "$root_home/.local/share/brelvix/compounds.txt" ] || fail "root has no compound file of its own"
fi

# brelvix-cli on its own, for a user who never opened the window.
line=$(run_as_user "$home/other" "$root/usr/bin/brelvix-cli" "Sodium chloride" 1 g/l M) ||
    fail "brelvix-cli failed: $line"
[ "$line" = $'Sodium chloride: 1 g/l\t=\t0.0171115674195756 M' ] || fail "brelvix-cli said: $line"
# Its folders are the user's alone, its file follows the umask no wider than 0644.
[ "$(mode "$home/other/brelvix")" = 700 ] ||
    fail "the data folder is $(mode "$home/other/brelvix"), not 700"
[ "$(mode "$home/other/brelvix/compounds.txt")" = 644 ] ||
    fail "the copy of the starter is $(mode "$home/other/brelvix/compounds.txt"), not 644"

# HOME unset: the home comes from the password database, never "/".
if [ "$(id -u)" -eq 0 ]; then
    pw_home=$(getent passwd nobody | cut -d: -f6)
    message=$("${as_user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
        "$root/usr/bin/brelvix-cli" "Sodium chloride" 1 g/l M 2>&1) && fail "no error without a home"
    grep -qF "$pw_home/.local/share/brelvix/compounds.txt" <<<"$message" ||
        fail "without HOME the tool did not look in $pw_home: $message"
fi

# --- The window -----------------------------------------------------------------------------
# -ac: the server is this test's own, and the program runs as another user.
start_xvfb 1024x768 -ac

# The installed window as root or as the user; sets app_pid, window and X, Y (its place).
start_installed_window() { # [root]
    if [ "${1:-}" = root ]; then
        as_root
        launch "${run_as_root_command[@]}" "$root/usr/bin/brelvix"
    else
        as_user_in "$home/data"
        launch "${run_as_user_command[@]}" "$root/usr/bin/brelvix"
    fi
    find_x11_window || fail "the window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y
    xdotool windowfocus --sync "$window"
}
click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
# What the program puts on the clipboard after the clipboard was set to "stale".
clipboard_changed() {
    clipboard=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$clipboard" ] && [ "$clipboard" != stale ]
}
new_clipboard_text() {
    clipboard=""
    wait_for "$ready_seconds" "a line on the clipboard" clipboard_changed >/dev/null || true
    echo "$clipboard"
}
# The result line as the Copy button gives it.
copied_line() {
    printf 'stale' | xclip -selection clipboard
    click 72 132
    new_clipboard_text
}
close_window() {
    python3 "$here/../support/close_window.py" "$window"
    wait_program_end || fail "the close did not end the program"
    [ "$app_status" -eq 0 ] || fail "the program ended with $app_status"
}
# Types into the compound field, where the list completes a name it holds.
type_compound() {
    click 300 36
    xdotool key --delay 50 ctrl+a BackSpace
    xdotool type --delay 50 "$1"
    sleep 0.3
}

# Root opens and closes the window once: its own file again, nothing beside the program.
if [ "$(id -u)" -eq 0 ]; then
    start_installed_window root
    close_window
    [ "$(stat -c %U "$root_home/.local/share/brelvix/compounds.txt")" = root ] ||
        fail "root's window did not use root's own file"
fi

# The first start copies the starter database and shows its compounds.
start_installed_window
cmp -s "$users_file" "$starter" || fail "the user's compounds.txt is not the starter database"
[ "$(mode "$home/data")" = 700 ] && [ "$(mode "$users_file")" = 644 ] ||
    fail "the window made $(mode "$home/data") and $(mode "$users_file"), not 700 and 644"
if [ "$(id -u)" -eq 0 ]; then
    [ "$(stat -c %U "$users_file")" = nobody ] || fail "the program did not run as nobody"
fi
type_compound 'Sodium chl'
line=$(copied_line)
[ "${line%%:*}" = "Sodium chloride" ] || fail "the window shows no starter compound: $line"
# A new compound: its name, its weight, Add.
type_compound 'Quandrellite'
click 130 83
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 '321.5'
sleep 0.3
click 70 38
close_window
grep -q $'^Quandrellite\t321.5\r$' "$users_file" || fail "the added compound was not saved"

# The second start shows it.
start_installed_window
# Docks tie a running window to its menu entry (and its icon) by the window's class.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
    fail "the window's class '$wm_class' is not the desktop entry's StartupWMClass '$startup_class'"
type_compound 'Quandr'
line=$(copied_line)
[ "${line%%:*}" = "Quandrellite" ] || fail "the added compound is gone after a restart: $line"
close_window
grep -q $'^Quandrellite\t321.5\r$' "$users_file" || fail "the second close lost the compound"

# The bench window: its class is its desktop entry's, and it reads the same file. Keyboard
# only: the Weigh page, the compound completed from two letters, Enter takes the line.
as_user_in "$home/data"
launch "${run_as_user_command[@]}" "$root/usr/bin/brelvix-bench"
find_x11_window || fail "the bench window did not appear"
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.bench.desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
    fail "the bench window's class '$wm_class' is not its StartupWMClass '$startup_class'"
xdotool windowfocus --sync "$window"
xdotool key --delay 80 alt+w alt+o ctrl+a BackSpace
xdotool type --delay 80 'Quandr'
printf 'stale' | xclip -selection clipboard
xdotool key Return
line=$(new_clipboard_text)
[ "$line" = $'Quandrellite (321.5 g/mol, compound file): 1 M in 1 l\t=\t321.5 g' ] ||
    fail "the bench window said: $line"
session_stop app_pid
# The line is in the user's own history file, private to the user whatever the umask.
history_file="$home/data/brelvix/history.sqlite"
[ -f "$history_file" ] || fail "the bench window kept no history file"
[ "$(stat -c %a "$history_file")" = 600 ] ||
    fail "the history file is $(stat -c %a "$history_file"), not 600"
kept=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select line from history").fetchall())' "$history_file")
[ "$kept" = "[('Quandrellite (321.5 g/mol, compound file): 1 M in 1 l\t=\t321.5 g',)]" ] ||
    fail "the history file holds: $kept"

# brelvix-cli reads the same file.
line=$(run_as_user "$home/data" "$root/usr/bin/brelvix-cli" Quandrellite 321.5 g/l M) ||
    fail "brelvix-cli did not find the added compound: $line"
[ "$line" = $'Quandrellite: 321.5 g/l\t=\t1 M' ] || fail "brelvix-cli said: $line"

[ "$(snapshot)" = "$before" ] || fail "the program's own folder changed: $(diff <(echo "$before") <(snapshot))"
echo "package: $(basename "$deb") installs and runs for an unprivileged user"
