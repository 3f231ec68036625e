#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# Installs the build into a temporary prefix and checks everything a desktop install needs:
# the files are there, the desktop entry and the AppStream metadata validate, the man pages
# render, and the installed brelvix-cli finds the starter compounds.
# Usage: install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/installed_files.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }

for path in $(InstalledFiles "$id"); do
    [ -f "$prefix/$path" ] || fail "$path is not installed"
done
for path in bin/brelvix bin/brelvix-cli bin/brelvix-bench; do
    [ -x "$prefix/$path" ] || fail "$path is not executable"
done
for size in $IconSizes; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    file -b "$png" | grep -q "^PNG image data, $size x $size," ||
        fail "$png is not a $size x $size PNG: $(file -b "$png")"
done
cmp -s "$prefix/share/brelvix/compounds.txt" "$here/../../resources/compounds.txt" ||
    fail "the installed starter database differs from resources/compounds.txt"
cmp -s "$prefix/share/brelvix/recipes.txt" "$here/../../resources/recipes.txt" ||
    fail "the installed starter recipes differ from resources/recipes.txt"

# desktop-file-validate prints hints but still succeeds: any output counts.
for entry in "$id" "$id.bench"; do
    report=$(desktop-file-validate "$prefix/share/applications/$entry.desktop" 2>&1) ||
        fail "desktop-file-validate $entry failed"
    [ -z "$report" ] || fail "desktop-file-validate $entry: $report"
done
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate failed"
grep -q '<binary>brelvix-bench</binary>' "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata does not provide brelvix-bench"

# man speaks the locale's language; the pages are checked as written.
export LC_ALL=C.UTF-8
for page in brelvix brelvix-cli brelvix-bench; do
    file="$prefix/share/man/man1/$page.1.gz"
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || fail "man -l $page failed"
    [ -z "$warnings" ] || fail "man -l $page: $warnings"
    MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "man -l $page shows no NAME"
done

# A relocated install in a folder its user may write (root may write /usr/bin): an installed
# program never creates a file beside itself; the user's own file is filled from the starter
# database at the first use.
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
line=$(env HOME="$home" XDG_DATA_HOME="$home/data" "$prefix/bin/brelvix-cli" "Sodium chloride" 1 g/l M) ||
    fail "brelvix-cli failed"
[ "$line" = $'Sodium chloride: 1 g/l\t=\t0.0171115674195756 M' ] || fail "brelvix-cli said: $line"
[ -e "$prefix/bin/compounds.txt" ] && fail "the installed program created compounds.txt beside itself"
cmp -s "$home/data/brelvix/compounds.txt" "$prefix/share/brelvix/compounds.txt" ||
    fail "the user's compounds.txt is not the starter database"
# The starter recipes likewise, beside it: 500 ml of PBS from them at the first use.
recipe=$(env HOME="$home" XDG_DATA_HOME="$home/data" "$prefix/bin/brelvix-cli" recipe PBS 500ml 2>/dev/null) ||
    fail "brelvix-cli recipe PBS 500ml failed"
[ "$(head -n 1 <<<"$recipe")" = $'Sodium chloride (58.44 g/mol, compound file): 137 mM in 500 ml\t=\t4.00314 g' ] ||
    fail "brelvix-cli recipe said: $recipe"
[ -e "$prefix/bin/recipes.txt" ] && fail "the installed program created recipes.txt beside itself"
cmp -s "$home/data/brelvix/recipes.txt" "$prefix/share/brelvix/recipes.txt" ||
    fail "the user's recipes.txt is not the starter set"

# Installed into the user's own ~/.local: the user's own file would be the starter database
# itself, which the next install overwrites; it stays beside the program instead.
cmake --install "$build" --prefix "$home/.local" >/dev/null
line=$(env -u XDG_DATA_HOME HOME="$home" "$home/.local/bin/brelvix-cli" "Sodium chloride" 1 g/l M) ||
    fail "brelvix-cli in ~/.local failed"
cmp -s "$home/.local/bin/compounds.txt" "$home/.local/share/brelvix/compounds.txt" ||
    fail "compounds.txt beside the program in ~/.local is not the starter database"

[ "$failed" -eq 0 ] && echo "install: every file in place and valid"
exit "$failed"
