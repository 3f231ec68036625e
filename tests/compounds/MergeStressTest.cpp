// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Two programs load, change and save one compound file in a loop and are killed at random
// moments: every change whose save completed is in the file, and the file is always one
// complete table.
#include "CompoundTestSupport.h"
#include "MergeReport.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundText.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));

// How many rounds of two workers and two kills; BRELVIX_MERGE_TRIALS asks for more.
int Trials() {
    if (const char* asked = std::getenv("BRELVIX_MERGE_TRIALS")) {
        return std::atoi(asked);
    }
#if defined(__SANITIZE_ADDRESS__)
    return 4;
#else
    return 12;
#endif
}

TEST(CompoundMergeStress, KilledWorkersLoseNoCompletedChange) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    {
        TCompoundTable table;
        table.Assign({{QStringLiteral("Shared"), 1}});
        SaveCompoundFile(path, table, kUtf8Codec);
    }
    std::mt19937 random(20261216);
    QSet<QString> mustStay, mustGo;
    int saves = 0;
    const int trials = Trials();
    for (int trial = 0; trial < trials; ++trial) {
        QProcess workers[2];
        for (int w = 0; w < 2; ++w) {
            workers[w].start(QStringLiteral(BRELVIX_MERGE_WORKER),
                             {path, QStringLiteral("%1%2").arg(QChar(u'A' + w)).arg(trial)});
        }
        for (QProcess& worker : workers) {
            ASSERT_TRUE(worker.waitForReadyRead(60000)) << "a worker did not start";
        }
        // Kill the two at different random moments, so that one often dies holding the lock
        // while the other goes on.
        const int first = static_cast<int>(random() % 2);
        QThread::msleep(20 + random() % 150);
        workers[first].kill();
        workers[first].waitForFinished();
        QThread::msleep(random() % 100);
        workers[1 - first].kill();
        workers[1 - first].waitForFinished();

        for (QProcess& worker : workers) {
            const TWorkerReport report = ReadReport(worker.readAllStandardOutput());
            saves += report.saves;
            mustStay += report.added - report.mayBeDeleted;
            mustGo += report.deleted;
        }
        const QByteArray bytes = ReadBytes(path);
        TCompoundTable table;
        ASSERT_NO_THROW(LoadCompoundFile(path, table, kUtf8Codec)) << "trial " << trial;
        ASSERT_TRUE(bytes == EncodeCompoundFile(table.Records(), table.Comparison(), kUtf8Codec))
            << "trial " << trial << ": not a whole table as the save writes it";
        QSet<QString> names;
        for (const TCompound& compound : table.Entries()) {
            EXPECT_FALSE(names.contains(compound.name)) << compound.name.toStdString() << " twice";
            names.insert(compound.name);
        }
        EXPECT_TRUE(names.contains(QStringLiteral("Shared")));
        for (const QString& name : mustStay) {
            EXPECT_TRUE(names.contains(name))
                << "trial " << trial << ": lost " << name.toStdString();
        }
        for (const QString& name : mustGo) {
            EXPECT_FALSE(names.contains(name))
                << "trial " << trial << ": back again " << name.toStdString();
        }
    }
    RecordProperty("trials", trials);
    RecordProperty("completed_saves", saves);
    EXPECT_GE(saves, trials) << "too few saves completed for the trial to prove anything";
}

} // namespace
