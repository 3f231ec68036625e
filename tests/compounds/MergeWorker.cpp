// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// One of two programs sharing a compound file: loads it, changes it and saves it with
// SaveCompoundChanges, over and over, until it is killed or, when given, SECONDS have passed.
//   merge_worker PATH TAG [SECONDS]
// Turn n adds "TAG n", sets the weight of "Shared" to n and, every third turn, deletes the
// compound it added the turn before. Before each save it writes "try n ADDED DELETED" ("-"
// for no delete), after it "done n", or "error MESSAGE" when the save failed.
#include "compounds/CompoundFile.h"
#include "compounds/SharedCompoundSave.h"
#include "conversion/NumberErrors.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

using namespace brelvix;

namespace {

// Unbuffered, so that what the output says was done was done before a kill.
void Say(const std::string& line) {
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: merge_worker PATH TAG [SECONDS]\n");
        return 2;
    }
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::seconds(argc == 4 ? std::atoi(argv[3]) : 1000000);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const TLocaleCodec codec(QByteArrayLiteral("UTF-8"));
    std::mt19937 random(static_cast<unsigned>(getpid()));
    for (int turn = 0; std::chrono::steady_clock::now() < end; ++turn) {
        TCompoundTable table;
        std::optional<TFileFingerprint> fingerprint;
        try {
            LoadCompoundFile(path, table, codec, &fingerprint);
        } catch (const TProgramError& error) {
            Say(std::string("error ") + error.what());
            continue;
        }
        const TCompoundRecords loaded = table.Records().Copy();
        // Every other turn the close has no fingerprint and compares the entries instead.
        if (turn % 2 == 1) {
            fingerprint.reset();
        }
        const QString added = tag + QLatin1Char(' ') + QString::number(turn);
        table.Insert({added, turn + 0.5});
        if (const auto shared = table.FindExact(QStringLiteral("Shared"))) {
            table.SetWeight(*shared, turn);
        }
        QString deleted = QStringLiteral("-");
        if (turn % 3 == 2) {
            deleted = tag + QLatin1Char(' ') + QString::number(turn - 1);
            if (const auto found = table.FindExact(deleted)) {
                table.Remove(*found);
            }
        }
        // The time a user takes to edit, for the other program to save meanwhile.
        usleep(random() % 3000);
        Say("try " + std::to_string(turn) + ' ' + added.toStdString() + '\t' +
            deleted.toStdString());
        try {
            SaveCompoundChanges(path, loaded, fingerprint, table, codec);
        } catch (const TProgramError& error) {
            Say(std::string("error ") + error.what());
            continue;
        }
        Say("done " + std::to_string(turn));
    }
    return 0;
}
