// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The completion of a typed text before the table's index is built (a walk over the sorted
// names) and after it (the index), at a table of COMPOUNDS names; and how long the index
// takes to be built in the background after the load.
//
//   bench_completion_scan [COMPOUNDS]      default: 1000000
#include "NumberedCompoundFile.h"
#include "compounds/CompoundFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <thread>
#include <vector>

using namespace brelvix;

namespace {

// Median, p99 and the most, in ms, of the completions of each text, `rounds` times.
void Time(const char* what, const TCompoundTable& table, bool byIndex, int rounds) {
    const QStringList texts = {
        QStringLiteral("C"), QStringLiteral("compound 5"), QStringLiteral("Compound 999999"),
        QStringLiteral("z"), QStringLiteral("\u00E4"),     QStringLiteral("compounds")};
    std::vector<double> ms;
    for (int round = 0; round < rounds; ++round) {
        for (const QString& text : texts) {
            QElapsedTimer timer;
            timer.start();
            const auto found = byIndex ? table.FindBeginning(text)
                                       : TPrefixIndex::FindFirstByScan(table.Records(), text);
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (found != TPrefixIndex::FindFirstByScan(table.Records(), text)) {
                std::fprintf(stderr, "the index and the walk disagree\n");
                std::exit(1);
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("  %-36s median %8.3f ms   p99 %8.3f ms   max %8.3f ms   (n=%zu)\n", what,
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir folder;
    const QString path = benchmarks::WriteNumberedCompoundFile(folder, count);
    TCompoundTable table;
    QElapsedTimer sinceLoad;
    LoadCompoundFile(path, table);
    sinceLoad.start();
    std::printf("%d compounds\n", table.Count());
    Time("walk over the names (no index yet)", table, false, 40);
    while (!table.HasCompletionIndex()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::printf("  index built in the background %lld ms after the load\n",
                static_cast<long long>(sinceLoad.elapsed()));
    Time("index", table, true, 200);
    return 0;
}
