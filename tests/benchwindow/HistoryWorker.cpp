// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Takes line after line into a history file, as the bench window does at each Enter, and
// prints the number of each line once it is written, until it is killed.
//
//   history_worker PATH
#include "benchwindow/HistoryStore.h"

#include <QCoreApplication>
#include <cstdio>

using namespace brelvix;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: history_worker PATH\n");
        return 2;
    }
    THistoryStore store(QString::fromLocal8Bit(argv[1]), {});
    if (!store.IsOpen()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
        return 1;
    }
    for (long number = 1;; ++number) {
        THistoryEntry entry;
        entry.time = QDateTime::currentDateTimeUtc();
        entry.page = QStringLiteral("Weigh");
        entry.inputs = QStringLiteral(R"({"amount":"%1"})").arg(number);
        entry.value = static_cast<double>(number);
        entry.unit = QStringLiteral("g");
        // A line of some length, so that a kill can fall inside the write of a page.
        entry.line = QStringLiteral("line %1 ").arg(number) + QString(300, QLatin1Char('x'));
        if (!store.Record(entry)) {
            std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
            return 1;
        }
        std::printf("%ld\n", number);
        std::fflush(stdout);
    }
}
