// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A save that is killed at a random moment, or that runs out of disk, leaves the old file
// or the new one whole, never a mix or a truncation.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using namespace brelvix;
using namespace brelvix::test;

namespace {

constexpr int kCompounds = 100'000;
const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));

QByteArray FileOf(int variant, int compounds = kCompounds) {
    TCompoundTable table;
    table.Assign(GeneratedCompounds(compounds, variant));
    return EncodeCompoundFile(table.Records(), table.Comparison(), kUtf8Codec);
}

// How many kill trials to run; BRELVIX_KILL_TRIALS asks for more. Fewer under the
// sanitizers, whose worker starts slowly.
int Trials() {
    if (const char* asked = std::getenv("BRELVIX_KILL_TRIALS")) {
        return std::atoi(asked);
    }
#if defined(__SANITIZE_ADDRESS__)
    return 5;
#else
    return 25;
#endif
}

// Everything in the folder but compounds.txt: temporary files that interrupted saves left.
QStringList Leftovers(const QTemporaryDir& folder) {
    QStringList names =
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("compounds.txt"));
    return names;
}

TEST(CompoundSaveFaults, KilledSaveLeavesTheOldOrTheNewFileWhole) {
    const QByteArray files[2] = {FileOf(0), FileOf(1)};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    WriteBytes(path, files[0]);

    // The time one save takes here, to spread the kills over several saves.
    TCompoundTable table;
    table.Assign(GeneratedCompounds(kCompounds, 0));
    QElapsedTimer timer;
    timer.start();
    SaveCompoundFile(path, table, kUtf8Codec);
    const qint64 saveMs = std::max<qint64>(timer.elapsed(), 1);

    std::mt19937 random(20261216);
    int lost = 0, midWrite = 0;
    const int trials = Trials();
    for (int trial = 0; trial < trials; ++trial) {
        QProcess worker;
        worker.start(QStringLiteral(BRELVIX_SAVE_WORKER),
                     {QStringLiteral("loop"), path, QString::number(kCompounds)});
        ASSERT_TRUE(worker.waitForReadyRead(120000)) << "the worker did not start";
        QThread::msleep(random() % (3 * saveMs));
        worker.kill();
        worker.waitForFinished();
        midWrite += worker.readAllStandardOutput().endsWith('[') ? 1 : 0;

        const QByteArray bytes = ReadBytes(path);
        if (bytes != files[0] && bytes != files[1]) {
            ++lost;
            ADD_FAILURE() << "trial " << trial << ": a file of " << bytes.size()
                          << " bytes that is neither table";
        }
        for (const QString& name : Leftovers(folder)) {
            QFile::remove(folder.filePath(name));
        }
    }
    RecordProperty("trials", trials);
    RecordProperty("killed_mid_write", midWrite);
    RecordProperty("files_lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(midWrite, 0) << "no kill landed inside a save; the trial proves nothing";
}

// Files limited to a size, as on a full disk: a large file fails while it is written, a small
// one (the starter database's size) only when its buffer is flushed.
TEST(CompoundSaveFaults, FullDiskLeavesTheOldFileByteForByte) {
    for (const auto& [compounds, limit] : {std::pair{kCompounds, 0}, std::pair{80, 100}}) {
        const QByteArray old = FileOf(0, compounds);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("compounds.txt"));
        WriteBytes(path, old);

        QProcess worker;
        worker.start(QStringLiteral(BRELVIX_SAVE_WORKER),
                     {QStringLiteral("limited"), path, QString::number(compounds),
                      QString::number(limit > 0 ? limit : old.size() / 2)});
        ASSERT_TRUE(worker.waitForFinished(120000));
        EXPECT_EQ(worker.exitCode(), 3) << "the save must report that it failed; " << compounds;
        EXPECT_TRUE(worker.readAllStandardError().startsWith("Datei \"" + path.toUtf8() +
                                                             "\" kann nicht erstellt werden. "));
        EXPECT_TRUE(ReadBytes(path) == old) << "the old file was touched; " << compounds;
        EXPECT_EQ(Leftovers(folder), QStringList()) << "the temporary file stays behind";
    }
}

} // namespace
