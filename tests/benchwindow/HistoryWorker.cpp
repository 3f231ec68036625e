// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Writes into a history file through the bench window's own store.
//
//   history_worker PATH            takes line after line, as the window does at each Enter,
//                                  and prints the number of each once it is written, until
//                                  it is killed
//   history_worker PATH --seed N   writes one line for each of the N days before today, at
//                                  noon local time: a week of history for a test to find
#include "benchwindow/HistoryStore.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

using namespace brelvix;

namespace {

int Fail(const THistoryStore& store) {
    std::fprintf(stderr, "%s\n", qPrintable(store.Problem()));
    return 1;
}

int Seed(THistoryStore& store, int days) {
    const QDate today = QDate::currentDate();
    for (int daysAgo = days; daysAgo >= 1; --daysAgo) {
        THistoryEntry entry;
        entry.time = QDateTime(today.addDays(-daysAgo), QTime(12, 0)).toUTC();
        entry.page = QStringLiteral("Formula weight");
        entry.inputs = QStringLiteral(R"({"formula":"H2O"})");
        entry.value = 18.015;
        entry.unit = QStringLiteral("g/mol");
        entry.line = QStringLiteral("H2O\t=\t18.015 g/mol");
        if (!store.Record(entry)) {
            return Fail(store);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const bool seed = argc == 4 && std::strcmp(argv[2], "--seed") == 0;
    if (argc != 2 && !seed) {
        std::fprintf(stderr, "usage: history_worker PATH [--seed DAYS]\n");
        return 2;
    }
    THistoryStore store(QString::fromLocal8Bit(argv[1]), {});
    if (!store.IsOpen()) {
        return Fail(store);
    }
    if (seed) {
        return Seed(store, std::atoi(argv[3]));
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
            return Fail(store);
        }
        std::printf("%ld\n", number);
        std::fflush(stdout);
    }
}
