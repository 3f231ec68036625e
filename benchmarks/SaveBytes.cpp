// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Loads a compound file and saves it to another path, untouched or after a few edits, so that
// the saved bytes of two builds can be compared (benchmarks/save_bytes.sh).
//   bench_save_bytes IN OUT [edit]
// Prints the load's or the save's error instead, which the comparison compares too.
#include "compounds/CompoundFile.h"
#include "compounds/FileErrors.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

using namespace brelvix;

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_save_bytes IN OUT [edit]\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    TCompoundTable table;
    try {
        LoadCompoundFile(in, table);
        if (argc > 3) {
            // An Add behind equal names, a new weight and a deletion: lines the save compares.
            table.Insert({QStringLiteral("äthanol"), 46.07});
            table.Insert({QString(), 1.5});
            table.Insert({QStringLiteral("DNA (double-stranded)"), 0});
            if (table.Count() > 3) {
                table.SetWeight(table.Count() / 2, 12.25);
                table.Remove(table.Count() / 3);
            }
        }
        SaveCompoundFile(out, table);
    } catch (const TProgramError& error) {
        std::printf("%s\n", error.what());
    }
    return 0;
}
