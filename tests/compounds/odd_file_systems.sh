#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The compound file on a file system of its own, mounted from a loop image: ext4, xfs, btrfs,
# or exFAT through FUSE (which has no unnamed temporary files, no rename that refuses to
# replace, no hard links and no modes). Checks, as far as the file system holds modes and
# owners:
# - a lab's shared file in a setgid folder 2775, saved in turns by two members of its group
#   under umask 002: every save goes through and the file stays 0664 in the group;
# - the user's data folder removed between the load and the save: made again, the save kept;
# - the first start of an installed program: the starter database copied into the data
#   folder there, and its compounds found.
# Needs root, a loop device and the file system's tools; exits 77 (skipped) with the reason
# when any is missing. Never leaves a mount or a loop device behind.
# Usage: odd_file_systems.sh FS BIN_DIR   (FS: ext4, xfs, btrfs or exfat; BIN_DIR holds
#        save_worker, brelvix-cli and the starter compounds.txt)
set -euo pipefail
fs=$1
bin=$2

skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL ($fs): $*"; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "mounting a loop image needs root"
case $fs in
    exfat) tools=(losetup mkfs.exfat mount.exfat-fuse setpriv) ;;
    *) tools=(losetup "mkfs.$fs" mount setpriv) ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps)"
done

work=$(mktemp -d)
chmod 755 "$work" # the lab's members pass through it
# The members run the worker from here: the build may lie in a folder only its owner can enter.
install -m 755 "$bin/save_worker" "$work/save_worker"
mnt=$work/mnt
loop=
cleanup() {
    if mountpoint -q "$mnt" 2>/dev/null; then
        umount "$mnt" 2>/dev/null || umount -l "$mnt" 2>/dev/null || true
    fi
    [ -z "$loop" ] || losetup -d "$loop" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# xfs takes no file system under 300 MB; the image is sparse.
truncate -s 320M "$work/image"
case $fs in
    ext4) mkfs.ext4 -q -F "$work/image" ;;
    xfs) mkfs.xfs -q -f "$work/image" ;;
    btrfs) mkfs.btrfs -q -f "$work/image" >/dev/null ;;
    exfat) mkfs.exfat "$work/image" >/dev/null ;;
    *) fail "no such file system: $fs" ;;
esac
[ -e /dev/loop-control ] || skip "no loop devices here (a container without them?)"
for _ in 1 2 3; do
    loop=$(losetup -f --show "$work/image" 2>/dev/null) && break
    loop=
    sleep 0.2
done
[ -n "$loop" ] || skip "no free loop device could be attached"
mkdir "$mnt"
if [ "$fs" = exfat ]; then
    [ -e /dev/fuse ] || skip "no /dev/fuse here"
    mount.exfat-fuse "$loop" "$mnt" >/dev/null 2>&1 || skip "exfat-fuse could not mount the image"
else
    mount -t "$fs" "$loop" "$mnt" 2>/dev/null || skip "the kernel could not mount $fs"
fi
chmod 755 "$mnt"

# --- A lab's shared file ------------------------------------------------------------------
lab_group=47210
members=(47211 47212)
if [ "$fs" = exfat ]; then
    echo "exfat keeps neither owners nor modes: no group folder to share"
else
    lab=$mnt/lab
    mkdir "$lab"
    chown "0:$lab_group" "$lab"
    chmod 2775 "$lab"
    printf 'Acetic acid\t60.05\r\n' >"$lab/compounds.txt"
    chown "${members[1]}:$lab_group" "$lab/compounds.txt"
    chmod 0664 "$lab/compounds.txt"
    for round in 1 2; do
        for member in "${members[@]}"; do
            setpriv --reuid="$member" --regid="$member" --groups="$lab_group" \
                bash -c 'umask 002; exec "$@"' member "$work/save_worker" add "$lab/compounds.txt" \
                "Round $round of $member" 1.5 >"$work/save.err" 2>&1 ||
                fail "member $member's save in round $round failed: $(cat "$work/save.err")"
            mode=$(stat -c '%a %g %u' "$lab/compounds.txt")
            [ "$mode" = "664 $lab_group $member" ] ||
                fail "after $member's save in round $round the file is $mode, not 664 $lab_group $member"
        done
    done
    for round in 1 2; do
        for member in "${members[@]}"; do
            grep -q "^Round $round of $member"$'\t1.5\r$' "$lab/compounds.txt" ||
                fail "the compound of $member in round $round is gone"
        done
    done
fi

# --- The data folder removed while the file is open ---------------------------------------
data=$mnt/home/.local/share/brelvix
mkdir -p "$data"
chmod 700 "$mnt/home" "$mnt/home/.local" "$mnt/home/.local/share" "$data"
printf 'Acetic acid\t60.05\r\n' >"$data/compounds.txt"
"$bin/save_worker" add "$data/compounds.txt" Urea 60.06 "$data" >"$work/save.err" 2>&1 ||
    fail "the save into a removed data folder failed: $(cat "$work/save.err")"
grep -q $'^Urea\t60.06\r$' "$data/compounds.txt" || fail "the removed folder's save lost the compound"
[ "$fs" = exfat ] || [ "$(stat -c %a "$data")" = 700 ] ||
    fail "the data folder was made $(stat -c %a "$data"), not 700"

# --- The first start of an installed program ----------------------------------------------
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/brelvix"
cp "$bin/brelvix-cli" "$prefix/bin/"
cp "$bin/compounds.txt" "$prefix/share/brelvix/compounds.txt"
line=$(env -i PATH=/usr/bin:/bin HOME="$work/nohome" XDG_DATA_HOME="$mnt/first" LANG=C.UTF-8 \
    "$prefix/bin/brelvix-cli" "Sodium chloride" 1 g/l M 2>&1) ||
    fail "the first start found no starter compound: $line"
[ "$line" = $'Sodium chloride: 1 g/l\t=\t0.0171115674195756 M' ] || fail "brelvix-cli said: $line"
cmp -s "$mnt/first/brelvix/compounds.txt" "$prefix/share/brelvix/compounds.txt" ||
    fail "the copy of the starter database differs from it"
leftovers=$(find "$mnt/first/brelvix" -mindepth 1 ! -name compounds.txt)
[ -z "$leftovers" ] || fail "the copy left $leftovers behind"

echo "$fs: the shared file, the removed folder and the first copy hold"
