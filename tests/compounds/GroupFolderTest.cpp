// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A compound file that a lab shares: two users of one group in a setgid folder, each saving
// over the other's file. The file keeps its mode bits and its group, so the group keeps its
// write access; a new file follows the umask; no save makes a file wider than it was. And a
// new file where the file system offers no rename that refuses to replace and no hard link.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/FileErrors.h"
#include "compounds/WholeFileWrite.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));
// Ids no account has: the lab's group, two of its members, and a user outside it.
constexpr gid_t kLab = 47210;
constexpr uid_t kAlice = 47211;
constexpr uid_t kBob = 47212;
constexpr uid_t kOutsider = 47213;

struct TSaver {
    uid_t user;
    std::vector<gid_t> groups; // the first is the primary group
};
const TSaver kAliceOfTheLab{kAlice, {kAlice, kLab}};
const TSaver kOutsiderSaver{kOutsider, {kOutsider}};

struct stat StatusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

// Saves a table over path as the saver under the umask, in a child; the error text if any.
QByteArray SaveAs(const TSaver& saver, mode_t mask, const QString& path) {
    return RunInChild([&] {
        if (::setgroups(saver.groups.size(), saver.groups.data()) != 0 ||
            ::setgid(saver.groups.front()) != 0 || ::setuid(saver.user) != 0) {
            return QByteArray("(cannot become the saver)");
        }
        ::umask(mask);
        TCompoundTable table;
        table.Assign({{"Urea", 60.06}});
        try {
            SaveCompoundFile(path, table, kUtf8Codec);
        } catch (const TProgramError& error) {
            return QByteArray(error.what());
        }
        return QByteArray();
    });
}

struct TModeCase {
    const char* what;
    mode_t folderMode; // of a folder of root's in the lab's group
    mode_t oldMode;    // 0: no file before the save
    uid_t oldOwner;
    TSaver saver;
    mode_t mask;
    mode_t mode; // after the save
    gid_t group; // after the save
};

void PrintTo(const TModeCase& c, std::ostream* os) {
    *os << c.what;
}

class ReplacedFile : public ::testing::TestWithParam<TModeCase> {};

TEST_P(ReplacedFile, KeepsItsModeAndGroupAndIsNeverWider) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to save as the lab's users";
    }
    const TModeCase& c = GetParam();
    QTemporaryDir base;
    // Others pass through to the lab's folder, as through a home or /srv.
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString folder = base.path() + "/lab";
    ASSERT_TRUE(QDir().mkdir(folder));
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(::chown(folderName.constData(), 0, kLab), 0);
    ASSERT_EQ(::chmod(folderName.constData(), c.folderMode), 0);
    const QString path = folder + "/compounds.txt";
    if (c.oldMode != 0) {
        WriteBytes(path, "Acetic acid\t60.05\r\n");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.oldOwner, kLab), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.oldMode), 0);
    }
    EXPECT_EQ(SaveAs(c.saver, c.mask, path), QByteArray());
    const struct stat after = StatusOf(path);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_uid, c.saver.user) << "a replaced file is the saver's";
    EXPECT_TRUE(ReadBytes(path).contains("Urea"));
}

INSTANTIATE_TEST_SUITE_P(
    Lab, ReplacedFile,
    ::testing::Values(
        // The lab's file: a member saves the other member's 0664 file; the group keeps it.
        TModeCase{"SharedFileInASetgidFolder", 02775, 0664, kBob, kAliceOfTheLab, 002, 0664, kLab},
        // A group file in a plain folder: the member gives the new file the old group.
        TModeCase{"GroupFileInAPlainFolder", 0777, 0660, kBob, kAliceOfTheLab, 022, 0660, kLab},
        // A private file stays private, whatever the umask.
        TModeCase{"PrivateFile", 0777, 0600, kAlice, kAliceOfTheLab, 000, 0600, kLab},
        TModeCase{"ReadableFileUnderATightUmask", 0777, 0644, kAlice, kAliceOfTheLab, 077, 0644,
                  kLab},
        // One outside the group cannot give a file the group: in a plain folder it has the
        // saver's, with the mode bits as they were; a setgid folder gives it the lab's.
        TModeCase{"OutsiderInAPlainFolder", 0777, 0666, kBob, kOutsiderSaver, 022, 0666, kOutsider},
        TModeCase{"OutsiderInASetgidFolder", 02777, 0666, kBob, kOutsiderSaver, 022, 0666, kLab},
        // A new file follows the umask, never wider than 0644.
        TModeCase{"NewFileInASetgidFolder", 02775, 0, 0, kAliceOfTheLab, 002, 0644, kLab},
        TModeCase{"NewFileUnderATightUmask", 0777, 0, 0, kAliceOfTheLab, 077, 0600, kAlice}),
    [](const testing::TestParamInfo<TModeCase>& info) { return info.param.what; });

// Two members take turns, as two windows closing in a lab: every save goes through, and the
// file stays the group's to write.
TEST(ReplacedFile, TwoMembersSaveInTurnsInASetgidFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to save as the lab's users";
    }
    QTemporaryDir base;
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString folder = base.path() + "/lab";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kAlice, kLab), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02775), 0);
    const QString path = folder + "/compounds.txt";
    const TSaver members[] = {kAliceOfTheLab, {kBob, {kBob, kLab}}};
    for (int turn = 0; turn < 4; ++turn) {
        const TSaver& saver = members[turn % 2];
        ASSERT_EQ(SaveAs(saver, 002, path), QByteArray()) << "turn " << turn;
        const struct stat after = StatusOf(path);
        EXPECT_EQ(after.st_mode & 07777, turn == 0 ? 0644u : 0664u) << "turn " << turn;
        EXPECT_EQ(after.st_gid, kLab);
        if (turn == 0) {
            // The first save made the file; the lab opens it to the group, as a lab does.
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
        }
    }
}

// A file system without an unnamed temporary, without a rename that refuses to replace and
// without hard links (exFAT through FUSE): the new file still gets its name, by a rename onto a
// name that is free, and never over a file that is there.
TEST(NewFile, IsMadeWhereOnlyAPlainRenameWorks) {
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    TFileWriteCalls calls;
    calls.open = [](const char* name, int flags, mode_t mode) {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return ::open(name, flags, mode);
    };
    calls.renameNoReplace = [](const char*, const char*) {
        errno = EINVAL;
        return -1;
    };
    calls.link = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    EXPECT_EQ(CreateFileWhole(path, "Acetic acid\t60.05\r\n", calls), 0);
    EXPECT_EQ(ReadBytes(path), "Acetic acid\t60.05\r\n");
    EXPECT_EQ(CreateFileWhole(path, "Other\t1\r\n", calls), EEXIST);
    EXPECT_EQ(ReadBytes(path), "Acetic acid\t60.05\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"compounds.txt"});
}

} // namespace
