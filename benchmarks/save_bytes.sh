#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The saved file byte for byte against an older build's: both builds load and save (untouched,
# and after an Add, a new weight and a deletion) the fixtures of the compound tests, generated
# hostile files (UTF-16 with lone surrogates and NULs, Windows-1252, mixed line ends, lines
# without a TAB, comma weights, names equal but for case and accents) and LINES random lines,
# in each locale, and `cmp` compares what they wrote (or the error they gave).
#
#   benchmarks/save_bytes.sh NEW_BUILD OLD_SOURCE OLD_BUILD
#   LINES (1000000), LOCALES ("de_DE.UTF-8 C.UTF-8 de_DE.ISO-8859-1")
# The old tree gets SaveBytes.cpp and its target if it lacks them, and is built for it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
new_build=$(cd "$1" && pwd)
old_source=$(cd "$2" && pwd)
old_build=$(cd "$3" && pwd)
lines=${LINES:-1000000}
read -r -a locales <<<"${LOCALES:-de_DE.UTF-8 C.UTF-8 de_DE.ISO-8859-1}"

if ! grep -q bench_save_bytes "$old_source/benchmarks/CMakeLists.txt"; then
    cp "$here/SaveBytes.cpp" "$old_source/benchmarks/"
    tail -n 4 "$here/CMakeLists.txt" >>"$old_source/benchmarks/CMakeLists.txt"
fi
cmake --build "$old_build" -j5 --target bench_save_bytes >/dev/null
cmake --build "$new_build" -j5 --target bench_save_bytes >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
cp "$here/../tests/compounds/fixtures/"* "$work/in/"
python3 - "$work/in" "$lines" <<'PY'
import random, sys
folder, count = sys.argv[1], int(sys.argv[2])
parts = ["Sä", "Sa", "ure", "Ä", "a", "ö", "O", "ß", "ss", "SS", "é", "E", "Na", "cl", " ", "-",
         "2", "10", "Ox", "id", ".", ",", "(", "Ø", "Å", "İ", "ı", "中", "😀", "e\u0301", "\u00ad"]
weights = ["1", "2", "10", "2.5", "2,5", "2.50", "0", "1e2", "100", "9.99", "0.5", "-1", "0.0",
           "1E2", "07", "3.14159265358979", "6.02e23"]
ends = ["\r\n", "\r\n", "\r\n", "\n", "\r"]
def name(r):
    return "".join(r.choice(parts) for _ in range(r.randrange(0, 5)))
def line(r):
    text = name(r)
    if r.randrange(8):
        text += "\t" + r.choice(weights)
    return text
r = random.Random(24)
for k in range(40):
    text = "".join(line(r) + r.choice(ends) for _ in range(r.randrange(0, 60)))
    open(f"{folder}/random{k}.txt", "w", encoding="utf-8", newline="").write(text)
    if k % 4 == 0:
        open(f"{folder}/random{k}.bom.txt", "wb").write(b"\xef\xbb\xbf" + text.encode())
    if k % 4 == 1:
        units = text.encode("utf-16-le", "surrogatepass")
        # Lone surrogates and NULs, which only UTF-16 carries as they are.
        units += "Lone \ud800 high\t1\r\n\udc00 low\t2\r\nN\0L\t3\r\n".encode("utf-16-le", "surrogatepass")
        open(f"{folder}/random{k}.utf16le.txt", "wb").write(b"\xff\xfe" + units)
    if k % 4 == 2:
        units = text.encode("utf-16-be", "surrogatepass")
        open(f"{folder}/random{k}.utf16be.txt", "wb").write(b"\xfe\xff" + units)
    if k % 4 == 3:
        latin = "".join(c if c in "äöüßéÄØÅ" or ord(c) < 128 else "x" for c in text)
        open(f"{folder}/random{k}.cp1252.txt", "wb").write(latin.encode("cp1252"))
r = random.Random(7)
with open(f"{folder}/million.txt", "w", encoding="utf-8", newline="") as f:
    for _ in range(count):
        f.write(f"{name(r)}{r.randrange(100000)}\t{r.randrange(10, 900)}.{r.randrange(100):02d}\r\n")
PY

same=0
differ=0
for locale in "${locales[@]}"; do
    for file in "$work/in/"*; do
        for edit in "" edit; do
            base=$(basename "$file")
            for build in old new; do
                bin=$old_build/bin
                [ "$build" = new ] && bin=$new_build/bin
                rm -f "$work/$build.txt"
                LC_ALL=$locale "$bin/bench_save_bytes" "$file" "$work/$build.txt" $edit \
                    >"$work/$build.said" 2>&1
                [ -e "$work/$build.txt" ] || : >"$work/$build.txt"
            done
            if cmp -s "$work/old.txt" "$work/new.txt" && cmp -s "$work/old.said" "$work/new.said"; then
                same=$((same + 1))
            else
                differ=$((differ + 1))
                echo "DIFFERS: $locale $base ${edit:-untouched}"
            fi
        done
    done
done
echo "saved files equal byte for byte: $same, different: $differ"
[ "$differ" -eq 0 ]
