#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Batch throughput of brelvix-cli: mw, weigh --mw and weigh by compound name, each against
# the conversion batch measured in the same run, on LINES generated lines (default
# 1,000,000), and each of the four with --json against the same batch as text. Then, in a
# compound file of 100,000 generated names, a batch of NAMED lines (default 1,000) naming
# compounds the file does not hold (each one letter off a stored name, so that the close
# names are searched) against the same number of lines naming stored compounds. Runs are
# interleaved; the median of RUNS is reported. Every line must get a value (exit status 0,
# nothing on standard error), or the run fails; the unknown names must each get a refusal.
# Beside the elapsed time, the processor time (user and system), which other load on the
# machine disturbs less.
#
#   benchmarks/cli_batch.sh BUILD_BIN_FOLDER [RUNS] [LINES] [NAMED]
#   default: 7 runs, 1000000 lines, 1000 named lines
set -euo pipefail
cli=$(cd "$1" && pwd)/brelvix-cli
runs=${2:-7}
lines=${3:-1000000}
named=${4:-1000}
compounds=$(cd "$(dirname "$0")/.." && pwd)/resources/compounds.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs: amounts vary from line to line; formulas, names and weights repeat as in a
# real batch. The names are the starter database's, without its two DNA entries (weight 0).
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "NaCl\t%d\t58.44\tmg/l\tmM\n", i % 1000 + 1 }' \
    > "$work/conversion"
awk -v n="$lines" 'BEGIN { split("NaCl CuSO4·5H2O (NH4)2SO4 C6H12O6 K4[Fe(CN)6]·3H2O KCl MgCl2.6H2O C4H11NO3", f, " ")
                           for (i = 0; i < n; i++) print f[i % 8 + 1] }' > "$work/mw"
awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) printf "NaCl\t%d\tmM\t500ml\t--mw=58.44\n", i % 1000 + 1 }' \
    > "$work/weigh_mw"
sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' "$compounds" | awk -F'\t' -v n="$lines" '
    $1 !~ /^DNA / { names[count++] = $1 }
    END { for (i = 0; i < n; i++) printf "%s\t%d\tmM\t500ml\n", names[i % count], i % 1000 + 1 }' \
    > "$work/weigh_name"

# 100,000 names of made-up syllables, each made unique by its number, with weights; and the
# lines that name every hundredth of them, as stored and one letter off (the first dropped,
# a "q" added).
awk 'BEGIN { srand(7); split("a e i o u y", v, " "); split("b c d f g h k l m n p r s t v x z", c, " ")
             for (i = 0; i < 100000; i++) {
                 n = ""; w = 2 + int(rand() * 3)
                 for (j = 0; j < w; j++) n = n c[1 + int(rand() * 17)] v[1 + int(rand() * 6)] c[1 + int(rand() * 17)]
                 printf "%s-%d\t%.3f\r\n", toupper(substr(n, 1, 1)) substr(n, 2), i, 50 + rand() * 500 } }' \
    > "$work/large_db"
sed 's/\r$//' "$work/large_db" | awk -F'\t' -v n="$named" '
    NR % 100 == 1 && k < n { printf "%s\t1\tmM\t500ml\n", $1; k++ }' > "$work/known_name"
sed 's/\r$//' "$work/large_db" | awk -F'\t' -v n="$named" '
    NR % 100 == 1 && k < n { printf "%sq\t1\tmM\t500ml\n", substr($1, 2); k++ }' > "$work/unknown_name"

run() { # form -> "elapsed cpu" in seconds
    local -a arguments
    local input=${1%_json}
    case $input in
    conversion) arguments=(--batch) ;;
    mw) arguments=(mw --batch) ;;
    weigh_mw) arguments=(weigh --batch) ;;
    weigh_name) arguments=(weigh --batch --db "$compounds") ;;
    known_name | unknown_name) arguments=(weigh --batch --db "$work/large_db") ;;
    esac
    [ "$input" = "$1" ] || arguments+=(--json)
    local TIMEFORMAT='%R %U %S' status=0
    { time "$cli" "${arguments[@]}" < "$work/$input" > /dev/null 2> "$work/errors"; } 2> "$work/time" ||
        status=$?
    if [ "$input" = unknown_name ]; then
        [ "$status" -eq 1 ] && [ "$(grep -c '^line [0-9]*: no compound named' "$work/errors")" -eq "$named" ] ||
            { echo "$1: exit status $status, $(head -n 3 "$work/errors")" >&2; exit 1; }
    else
        [ "$status" -eq 0 ] || { echo "$1: exit status $status" >&2; exit 1; }
        [ ! -s "$work/errors" ] || { echo "$1: $(head -n 3 "$work/errors")" >&2; exit 1; }
    fi
    awk '{ printf "%s %.3f", $1, $2 + $3 }' "$work/time"
}

text_forms=(conversion mw weigh_mw weigh_name)
forms=("${text_forms[@]}" conversion_json mw_json weigh_mw_json weigh_name_json known_name unknown_name)
declare -A elapsed cpu
for _ in $(seq "$runs"); do
    for form in "${forms[@]}"; do
        read -r e c <<< "$(run "$form")"
        elapsed[$form]+="$e "
        cpu[$form]+="$c "
    done
done
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# form, reference, lines -> one row
row() {
    awk -v f="$1" -v e="$(echo "${elapsed[$1]}" | median)" -v c="$(echo "${cpu[$1]}" | median)" \
        -v re="$(echo "${elapsed[$2]}" | median)" -v rc="$(echo "${cpu[$2]}" | median)" -v n="$3" \
        'BEGIN { printf "%-15s %8.3fs %12.0f %8.2f   %6.3fs %12.0f %8.2f\n", f, e, n / e, e / re, c, n / c, c / rc }'
}
printf '%-15s %9s %12s %8s   %7s %12s %8s\n' form elapsed lines/s "× conv" cpu lines/s "× conv"
for form in "${text_forms[@]}"; do row "$form" conversion "$lines"; done
echo
printf '%-15s %9s %12s %8s   %7s %12s %8s\n' "with --json" elapsed lines/s "× text" cpu lines/s "× text"
for form in "${text_forms[@]}"; do row "${form}_json" "$form" "$lines"; done
echo
printf '%-15s %9s %12s %8s   %7s %12s %8s\n' "100,000 names" elapsed lines/s "× known" cpu lines/s "× known"
for form in known_name unknown_name; do row "$form" known_name "$named"; done
