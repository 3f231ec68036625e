#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The compound file on a share that this computer mounts through sshfs (an sshd of the test's
# own on a free loopback port, with keys of its own): a compound is added through the window,
# the network to the share is cut and the session ends by SIGTERM (a logout). Standard error
# says why the save failed and where the change is kept; the share's file is as it was; the
# next start, with the share back, offers the change, and once accepted the file holds it.
# Usage: shared_folder_session.sh PATH_TO_BRELVIX   (exits 77, "skipped", without root, FUSE,
# sshd or sshfs)
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/x11.sh"
skip_without Xvfb xdotool xwininfo xclip python3 sshfs ssh-keygen fusermount3
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ "$(id -u)" -eq 0 ] && [ -x "$sshd" ] && [ -w /dev/fuse ] || exit 77
session_begin
export XDG_DATA_HOME=$work/data

share=$work/share
mount=$work/computer
mkdir -p "$share" "$mount" /run/sshd
ssh-keygen -q -t ed25519 -N '' -f "$work/host"
ssh-keygen -q -t ed25519 -N '' -f "$work/client"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/sshd_config" <<CONFIG
Port $port
ListenAddress 127.0.0.1
HostKey $work/host
AuthorizedKeysFile $work/client.pub
PidFile none
StrictModes no
UsePAM no
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
CONFIG
"$sshd" -D -e -f "$work/sshd_config" 2>"$work/sshd.err" &
sshd_pid=$!
sshfs_pid=""
session_pids=(app_pid sshfs_pid sshd_pid wm_pid weston_pid xvfb_pid)
# The sshd's own children serve the connections: they end with it, and with them the ssh
# of every sshfs, so that nothing of the test outlives it.
stop_share() {
    fusermount3 -u -z "$mount" 2>/dev/null || true
    local child
    for child in $(ps -o pid= --ppid "$sshd_pid" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
    session_end
}
trap stop_share EXIT

mounted() { [ "$(stat -f -c %t "$mount" 2>/dev/null)" = 65735546 ]; }
mount_share() {
    sshfs -f -p "$port" -o "IdentityFile=$work/client,StrictHostKeyChecking=no" \
        -o "UserKnownHostsFile=/dev/null,LogLevel=ERROR" "root@127.0.0.1:$share" "$mount" &
    sshfs_pid=$!
    wait_for "$ready_seconds" "the share mounted" mounted
}
# The sshd may still be starting: a refused first mount is tried again.
mount_until_up() {
    local attempt
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        mount_share 2>/dev/null && return 0
        session_stop sshfs_pid
    done
    return 1
}

printf 'Sodium chloride\t58.44\r\n' >"$share/compounds.txt"
mount_until_up
# The program on this computer's disk (a program on the share would lose its own pages with
# the network), its compound file a link to the share's.
mkdir -p "$work/app"
cp "$program" "$work/app/brelvix"
ln -s "$mount/compounds.txt" "$work/app/compounds.txt"

start_xvfb
launch "$work/app/brelvix"
find_x11_window
find_x11_client
add_compound 'Zinc chloride' '136,29'
line=$(copied_line 'Zinc chloride: ')
[[ "$line" == 'Zinc chloride: '* ]] || { echo "FAIL: the window did not take the compound: '$line'"; exit 1; }

# The network goes, then the session ends.
session_kill sshfs_pid
{
    kill -s TERM "$app_pid"
    wait_program_end
} 2>/dev/null
fusermount3 -u -z "$mount" 2>/dev/null || true

failures=0
kept=$(ls "$XDG_DATA_HOME"/brelvix/unsaved/compounds-*.txt 2>/dev/null || true)
if [ "$(printf '%s\n' "$kept" | grep -c .)" -ne 1 ]; then
    echo "FAIL: no kept changes (found: '$kept'); standard error:"
    cat "$work/app.err"
    exit 1
fi
grep -q "Datei \"$work/app/compounds.txt\" kann nicht erstellt werden. \(Transport endpoint is not connected\|Software caused connection abort\)" "$work/app.err" ||
    { echo "FAIL: standard error does not name the cut network:"; cat "$work/app.err"; failures=$((failures + 1)); }
grep -qx "The changes are kept in $kept; the next start offers to apply them." "$work/app.err" ||
    { echo "FAIL: standard error does not say where the change is kept:"; cat "$work/app.err"; failures=$((failures + 1)); }
[ "$(cat "$share/compounds.txt")" = "$(printf 'Sodium chloride\t58.44\r\n')" ] ||
    { echo "FAIL: the share's file changed:"; cat -A "$share/compounds.txt"; failures=$((failures + 1)); }

# The share back, the next start asks; Return accepts.
mount_share
launch "$work/app/brelvix"
find_x11_window
question=$window
# The question closes on the key's press, so the release may find no window left.
xdotool key --window "$question" Return 2>/dev/null || true
wait_for "$ready_seconds" "the question answered" sh -c "! xwininfo -id $question 2>/dev/null | grep -q IsViewable"
find_x11_window
python3 "$here/../support/close_window.py" "$window"
wait_program_end 2>/dev/null
if ! grep -q "^Zinc chloride	136.29" "$share/compounds.txt"; then
    echo "FAIL: the accepted change is not in the file:"
    cat -A "$share/compounds.txt"
    cat "$work/app.err"
    failures=$((failures + 1))
fi
[ ! -e "$kept" ] || { echo "FAIL: the applied change is kept still"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "ok   a cut network at a logout keeps the change, and the next start applies it"
[ "$failures" -eq 0 ]
