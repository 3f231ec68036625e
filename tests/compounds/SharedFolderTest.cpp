// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// One compound file in a folder that two computers share: the folder mounted twice through
// sshfs, as each computer mounts it, and a program saving through each mount.
#include "../cli/CliRunner.h"
#include "CompoundTestSupport.h"
#include "MergeReport.h"
#include "SshfsShare.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/CompoundText.h"
#include "compounds/FileErrors.h"
#include "compounds/SharedCompoundSave.h"
#include "compounds/UnsavedChanges.h"

#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));

// How long the two programs save; BRELVIX_SHARE_SECONDS asks for longer.
int Seconds() {
    const char* asked = std::getenv("BRELVIX_SHARE_SECONDS");
    return asked ? std::atoi(asked) : 4;
}

class TwoComputers : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const QString unavailable = TSshfsShare::Unavailable();
        if (!unavailable.isEmpty()) {
            GTEST_SKIP() << unavailable.toStdString();
        }
        share = std::make_unique<TSshfsShare>();
    }
    std::unique_ptr<TSshfsShare> share;
};

TEST_P(TwoComputers, SavingThroughTheirOwnMountsLoseNothing) {
    QString failure;
    const QString first = share->Mount(QString::fromLatin1(GetParam()), failure);
    const QString second = share->Mount(QString::fromLatin1(GetParam()), failure);
    ASSERT_FALSE(first.isEmpty() || second.isEmpty()) << failure.toStdString();
    {
        TCompoundTable table;
        table.Assign({{QStringLiteral("Shared"), 1}});
        SaveCompoundFile(share->Folder() + "/compounds.txt", table, kUtf8Codec);
    }
    QProcess workers[2];
    const QString mounts[2] = {first, second};
    for (int w = 0; w < 2; ++w) {
        workers[w].start(
            QStringLiteral(BRELVIX_MERGE_WORKER),
            {mounts[w] + "/compounds.txt", QString(QChar(u'A' + w)), QString::number(Seconds())});
    }
    QSet<QString> mustStay, mustGo;
    int saves = 0, refused = 0;
    for (QProcess& worker : workers) {
        ASSERT_TRUE(worker.waitForFinished(Seconds() * 1000 + 120000));
        // A save that waited its three seconds in vain says so, and keeps nothing it claims.
        const TWorkerReport report = ReadReport(worker.readAllStandardOutput(), true);
        saves += report.saves;
        refused += report.errors;
        for (const QByteArray& line : report.errorLines) {
            std::printf("%s\n", line.constData());
        }
        mustStay += report.added - report.mayBeDeleted;
        mustGo += report.deleted;
    }
    TCompoundTable table;
    ASSERT_NO_THROW(LoadCompoundFile(share->Folder() + "/compounds.txt", table, kUtf8Codec));
    QSet<QString> names;
    for (const TCompound& compound : table.Entries()) {
        names.insert(compound.name);
    }
    const int lost = static_cast<int>((mustStay - names).size());
    const int back = static_cast<int>((mustGo & names).size());
    RecordProperty("saves", saves);
    RecordProperty("lost", lost);
    RecordProperty("back", back);
    RecordProperty("refused", refused);
    std::printf("two mounts (%s), %d s: %d saves, %d compounds lost, %d deleted entries back, "
                "%d saves refused after the wait\n",
                GetParam()[0] ? GetParam() : "default caching", Seconds(), saves, lost, back,
                refused);
    EXPECT_EQ(lost, 0) << "of " << mustStay.size();
    EXPECT_EQ(back, 0);
    EXPECT_GE(saves, 20) << "too few saves for the trial to prove anything";
    // Nothing of the program's own is left: no lock, no temporary file. (sshfs keeps files
    // that were replaced while its own cache still had them open as .fuse_hidden*.)
    const QStringList left = QDir(share->Folder()).entryList({"compounds.txt*"}, QDir::Files);
    EXPECT_EQ(left, QStringList{"compounds.txt"}) << "files left beside the compound file";
}

// The network to the share is cut before the window's close (or a session's end, which saves
// the same way): the close fails and says so, and the session's changes are kept on this
// computer, from where the next start applies them to the file.
TEST_P(TwoComputers, ACutNetworkKeepsTheChangesOnThisComputer) {
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QString failure;
    const QString mount = share->Mount(QString::fromLatin1(GetParam()), failure);
    ASSERT_FALSE(mount.isEmpty()) << failure.toStdString();
    const QString onServer = share->Folder() + "/compounds.txt";
    WriteBytes(onServer, "Glycine\t75.07\r\nUrea\t60.06\r\n");
    TCompoundFileSession session(TCompoundFilePlace{mount + "/compounds.txt", {}, {}}, kUtf8Codec);
    session.SetKeepsUnsavedChanges(true);
    session.Load();
    session.Table().Insert({QStringLiteral("Serine"), 105.09});
    session.Table().Remove(*session.Table().FindExact(QStringLiteral("Urea")));
    share->Cut(mount);
    QString message;
    try {
        session.Save();
        ADD_FAILURE() << "the save through a cut network succeeded";
    } catch (const TChangesKeptError& error) {
        message = QString::fromStdU16String(error.Message());
    }
    const QStringList kept = UnsavedChangesFor(mount + "/compounds.txt");
    ASSERT_EQ(kept.size(), 1) << message.toStdString();
    EXPECT_TRUE(kept[0].startsWith(dataHome.path() + "/brelvix/unsaved/"));
    EXPECT_TRUE(message.endsWith("\nThe changes are kept in " + kept[0] +
                                 "; the next start offers to apply them."))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(ENOTCONN))))
        << message.toStdString();
    const QByteArray before = ReadBytes(onServer);
    EXPECT_TRUE(before == "Glycine\t75.07\r\nUrea\t60.06\r\n") << "the share's file changed";

    // Another computer saves meanwhile; the kept changes are applied on top of its save.
    WriteBytes(onServer, "Alanine\t89.09\r\nGlycine\t75.07\r\nUrea\t60.06\r\n");
    auto changes = *ReadUnsavedChanges(kept[0]);
    changes.file = onServer; // this computer's mount is gone; the server's path is the same file
    const QString moved = KeepUnsavedChanges(changes, kept[0]);
    ApplyUnsavedChanges(moved);
    TCompoundTable table;
    LoadCompoundFile(onServer, table, kUtf8Codec);
    QStringList names;
    for (const TCompound& compound : table.Entries()) {
        names.append(compound.name);
    }
    EXPECT_EQ(names, (QStringList{"Alanine", "DNA (double-stranded)", "DNA (single-stranded)",
                                  "Glycine", "Serine"}));
    EXPECT_FALSE(QFile::exists(moved)) << "applied changes are kept still";
    qunsetenv("XDG_DATA_HOME");
}

// The network is cut while the save writes its temporary file: the share keeps the old file
// whole, the message names the write, the changes are kept on this computer, and the next save
// through the mount (the network back) removes the half-written temporary file.
TEST_P(TwoComputers, ANetworkCutMidSaveKeepsTheChangesAndTheNextSaveCleansUp) {
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QString failure;
    const QString mount = share->Mount(QString::fromLatin1(GetParam()), failure);
    ASSERT_FALSE(mount.isEmpty()) << failure.toStdString();
    const QString onServer = share->Folder() + "/compounds.txt";
    // Large enough that the write takes a while over the network.
    QByteArray big;
    for (int i = 0; i < 300000; ++i) {
        big += "Compound " + QByteArray::number(i) + "\t" + QByteArray::number(100 + i % 900) +
               ".25\r\n";
    }
    WriteBytes(onServer, big);
    const QByteArray before = ReadBytes(onServer);
    TCompoundFileSession session(TCompoundFilePlace{mount + "/compounds.txt", {}, {}}, kUtf8Codec);
    session.SetKeepsUnsavedChanges(true);
    session.Load();
    session.Table().Insert({QStringLiteral("Serine"), 105.09});
    QString message;
    std::thread saving([&] {
        try {
            session.Save();
        } catch (const TProgramError& error) {
            message = QString::fromStdU16String(error.Message());
        }
    });
    // The moment the temporary file has its first bytes on the server, the network goes.
    const QRegularExpression temporary(QStringLiteral("\\Acompounds\\.txt\\.[A-Za-z0-9]{6}\\z"));
    bool cut = false;
    for (int look = 0; look < 200000 && !cut; ++look) {
        for (const QFileInfo& file : QDir(share->Folder()).entryInfoList(QDir::Files)) {
            if (temporary.match(file.fileName()).hasMatch() && file.size() > 0) {
                share->Cut(mount);
                cut = true;
            }
        }
    }
    saving.join();
    ASSERT_TRUE(cut) << "the save ended before the network could be cut";
    EXPECT_TRUE(ReadBytes(onServer) == before) << "the share's file changed";
    const QStringList kept = UnsavedChangesFor(mount + "/compounds.txt");
    ASSERT_EQ(kept.size(), 1) << message.toStdString();
    // The write names the cut: the connection aborted under it, or gone by the next call.
    const QString ending =
        "\nThe changes are kept in " + kept[0] + "; the next start offers to apply them.";
    const QString written = "Datei \"" + mount + "/compounds.txt\" kann nicht erstellt werden. ";
    EXPECT_TRUE(message == written + QString::fromLocal8Bit(std::strerror(ECONNABORTED)) + ending ||
                message == written + QString::fromLocal8Bit(std::strerror(ENOTCONN)) + ending)
        << message.toStdString();
    EXPECT_EQ(ReadUnsavedChanges(kept[0])->names, QStringList{"Serine"});
    const QStringList leftBehind =
        QDir(share->Folder()).entryList({"compounds.txt.*"}, QDir::Files);
    ASSERT_FALSE(leftBehind.isEmpty()) << "nothing left behind to clean up";

    // The network back: the next save takes the lock this program left, writes the file and
    // removes what the cut save left.
    const QString again = share->Mount(QString::fromLatin1(GetParam()), failure);
    ASSERT_FALSE(again.isEmpty()) << failure.toStdString();
    TCompoundTable table;
    LoadCompoundFile(again + "/compounds.txt", table, kUtf8Codec);
    table.Insert({QStringLiteral("Serine"), 105.09});
    SaveCompoundChanges(again + "/compounds.txt", {}, std::nullopt, table, kUtf8Codec);
    EXPECT_EQ(QDir(share->Folder()).entryList({"compounds.txt*"}, QDir::Files),
              QStringList{"compounds.txt"});
    qunsetenv("XDG_DATA_HOME");
}

// A compound file on a share is noted once at start-up: brelvix-cli says so with --verbose
// (and only then), the bench window in its status line (the same text).
TEST_P(TwoComputers, AFileOnTheShareIsNotedWithVerbose) {
    QString failure;
    const QString mount = share->Mount(QString::fromLatin1(GetParam()), failure);
    ASSERT_FALSE(mount.isEmpty()) << failure.toStdString();
    const std::string path = (mount + "/compounds.txt").toStdString();
    WriteBytes(mount + "/compounds.txt", "Sodium chloride\t58.44\r\n");
    const std::string note = "brelvix-cli: compounds.txt is on a network file system "
                             "(fuse.sshfs): locking there depends on the server.\n";
    const TCliRun verbose =
        RunCliInProcess({"Sodium chloride", "1", "g/l", "mM", "--db", path, "--verbose"});
    EXPECT_EQ(verbose.err, note);
    EXPECT_EQ(verbose.out, "Sodium chloride: 1 g/l\t=\t17.1115674195756 mM\n");
    EXPECT_EQ(RunCliInProcess({"Sodium chloride", "1", "g/l", "mM", "--db", path}).err, "");
    // On this computer's own disk there is nothing to note.
    QTemporaryDir local;
    WriteBytes(local.filePath("compounds.txt"), "Sodium chloride\t58.44\r\n");
    EXPECT_EQ(RunCliInProcess({"Sodium chloride", "1", "g/l", "mM", "--db",
                               local.filePath("compounds.txt").toStdString(), "--verbose"})
                  .err,
              "");
}

INSTANTIATE_TEST_SUITE_P(Caching, TwoComputers, ::testing::Values("", "cache=no"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.param[0] ? std::string("NoCache") : "DefaultCaching";
                         });

} // namespace
