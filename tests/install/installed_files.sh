# SPDX-FileCopyrightText: 2026 The Brelvix developers
#
# SPDX-License-Identifier: MIT

# The files an install puts in place, relative to its prefix. Sourced by the install and
# package tests.
IconSizes="16 32 48 64 128 256"

InstalledFiles() {
    local id=$1 size
    echo bin/brelvix bin/brelvix-cli bin/brelvix-bench share/brelvix/compounds.txt
    echo share/brelvix/recipes.txt
    echo "share/applications/$id.desktop share/applications/$id.bench.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    for size in $IconSizes; do echo "share/icons/hicolor/${size}x$size/apps/$id.png"; done
    echo share/man/man1/brelvix.1.gz share/man/man1/brelvix-cli.1.gz share/man/man1/brelvix-bench.1.gz
    echo share/doc/brelvix/copyright share/doc/brelvix/changelog.gz
}
