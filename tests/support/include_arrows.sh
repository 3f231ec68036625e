#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Checks that the libraries under SRC use each other one way only: every argument after SRC
# is a room and the rooms it may include ("labcalc:conversion"; itself always). A room that
# includes another not named, or a folder of SRC that is not named at all, fails the check
# with the lines at fault.
set -u
src=$1
shift
status=0
named=" "
for entry in "$@"; do
    named="$named${entry%%:*} "
done
for folder in "$src"/*/; do
    room=$(basename "$folder")
    case "$named" in
    *" $room "*) ;;
    *)
        echo "src/$room is a library the check does not know: say what it may include"
        status=1
        ;;
    esac
done
for entry in "$@"; do
    room=${entry%%:*}
    allowed=" $room $(echo "${entry#*:}" | tr ',' ' ') "
    for used in $(grep -rhoE '^#include "[a-z_]+/' "$src/$room" | sed -E 's/^#include "//; s#/$##' |
        sort -u); do
        case "$allowed" in
        *" $used "*) ;;
        *)
            echo "src/$room must not use src/$used:"
            grep -rn "^#include \"$used/" "$src/$room"
            status=1
            ;;
        esac
    done
done
exit $status
