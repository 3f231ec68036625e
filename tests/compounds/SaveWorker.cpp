// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Saves compound tables in a process of its own, for the fault tests to kill or to starve.
//   save_worker loop PATH COUNT         saves the two generated tables in turn, for ever;
//                                       writes "[" as a save starts and "]" as it ends
//   save_worker limited PATH COUNT MAX  saves table 1 with files limited to MAX bytes, as
//                                       on a full disk; exit 3 with the error on stderr
//   save_worker add PATH NAME WEIGHT [DATA_FOLDER]
//                                       opens the file as a window does, adds a compound and
//                                       saves with the merge, as the window's close; with
//                                       DATA_FOLDER the file's folder is the user's own, which
//                                       is removed between the load and the save; exit 3 with
//                                       the error on stderr
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundFileSession.h"
#include "conversion/NumberErrors.h"

#include <QDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace brelvix;

namespace {

void Mark(const char* mark) {
    if (write(STDOUT_FILENO, mark, 1) != 1) {
        std::abort();
    }
}

} // namespace

// The close of a window that added one compound.
int AddAndSave(int argc, char** argv) {
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString dataFolder = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    try {
        TCompoundFileSession session(TCompoundFilePlace{path, dataFolder, {}});
        session.Open();
        session.Table().Insert({QString::fromLocal8Bit(argv[3]), std::strtod(argv[4], nullptr)});
        if (!dataFolder.isEmpty() && !QDir(dataFolder).removeRecursively()) {
            std::fprintf(stderr, "cannot remove %s\n", argv[5]);
            return 4;
        }
        session.Save();
    } catch (const TProgramError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "add") == 0) {
        return AddAndSave(argc, argv);
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: save_worker loop|limited PATH COUNT [MAX]\n"
                             "       save_worker add PATH NAME WEIGHT [DATA_FOLDER]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    const TLocaleCodec codec(QByteArrayLiteral("UTF-8"));
    TCompoundTable tables[2];
    tables[0].Assign(test::GeneratedCompounds(count, 0));
    tables[1].Assign(test::GeneratedCompounds(count, 1));

    if (std::strcmp(argv[1], "limited") == 0 && argc == 5) {
        // Writing past the limit fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = std::strtoull(argv[4], nullptr, 10);
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        try {
            SaveCompoundFile(path, tables[1], codec);
        } catch (const TProgramError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 3;
        }
        return 0;
    }
    // Unbuffered, so that the last mark tells where a kill landed.
    for (int turn = 0;; turn ^= 1) {
        Mark("[");
        SaveCompoundFile(path, tables[turn], codec);
        Mark("]");
    }
}
