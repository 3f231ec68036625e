// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A save whose write, flush or close fails, on a device that fails on purpose and on a real
// file system that is full: the error is the creation error with the system's reason in the
// user's language, the old file keeps every byte, and nothing is left beside it.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/CompoundFileLock.h"
#include "compounds/FileErrors.h"
#include "compounds/WholeFileWrite.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// The starter database's size: small enough to sit in any buffer until the flush.
const QByteArray kOld = QByteArray("Acetic acid\t60.05\r\n").repeated(100);
const QByteArray kNew = QByteArray("\xEF\xBB\xBFUrea\t60.06\r\n").repeated(150);

std::u16string CreateError(const QString& path, int error) {
    return u"Datei \"" + path.toStdU16String() + u"\" kann nicht erstellt werden. " +
           TrimSystemDescription(QString::fromLocal8Bit(std::strerror(error))).toStdU16String();
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A device that takes `budget` bytes and then fails every write; that writes at most `piece`
// bytes per call; whose flush or close fails; in a folder that refuses new files.
struct TDevice {
    qint64 budget = -1; // -1: no limit
    int writeError = ENOSPC;
    std::size_t piece = 0; // 0: as much as asked
    bool interruptFirstWrite = false;
    int fsyncError = 0;
    int closeError = 0;
    bool folderRefusesNewFiles = false;
};

TFileWriteCalls FailingCalls(TDevice device) {
    auto state = std::make_shared<TDevice>(device);
    TFileWriteCalls calls;
    calls.open = [state](const char* path, int flags, mode_t mode) {
        if (state->folderRefusesNewFiles &&
            ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE)) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    calls.write = [state](int file, const void* data, std::size_t size) -> ssize_t {
        if (state->interruptFirstWrite) {
            state->interruptFirstWrite = false;
            errno = EINTR;
            return -1;
        }
        if (state->piece > 0) {
            size = std::min(size, state->piece);
        }
        if (state->budget >= 0) {
            if (state->budget == 0) {
                errno = state->writeError;
                return -1;
            }
            size = std::min<std::size_t>(size, static_cast<std::size_t>(state->budget));
            state->budget -= static_cast<qint64>(size);
        }
        return ::write(file, data, size);
    };
    calls.fsync = [state](int file) {
        if (state->fsyncError) {
            errno = state->fsyncError;
            return -1;
        }
        return ::fsync(file);
    };
    calls.close = [state](int file) {
        const int result = ::close(file); // the descriptor is gone either way, as on Linux
        if (state->closeError) {
            errno = state->closeError;
            return -1;
        }
        return result;
    };
    return calls;
}

struct TFaultCase {
    const char* what;
    TDevice device;
    int expectedError; // 0: the save succeeds
};

void PrintTo(const TFaultCase& c, std::ostream* os) {
    *os << c.what;
}

class WriteFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(WriteFaults, FailureIsReportedAndTheOldFileStaysWhole) {
    const TFaultCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    WriteBytes(path, kOld);
    try {
        WriteFileWhole(LookUpFile(path), kNew, path, FailingCalls(c.device));
        EXPECT_EQ(c.expectedError, 0) << "the failure was not reported";
    } catch (const TFileCreateError& e) {
        EXPECT_EQ(e.Message(), CreateError(path, c.expectedError));
    }
    const bool inPlaceAfterTheChecks = c.device.folderRefusesNewFiles && c.device.budget != 0;
    if (c.expectedError == 0) {
        EXPECT_TRUE(ReadBytes(path) == kNew);
    } else if (!inPlaceAfterTheChecks) {
        EXPECT_TRUE(ReadBytes(path) == kOld) << "the old file was touched";
    }
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"compounds.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFaults,
    ::testing::Values(
        TFaultCase{"FullAtOnce", {.budget = 0}, ENOSPC},
        TFaultCase{"FullAfter100Bytes", {.budget = 100}, ENOSPC},
        TFaultCase{"BrokenDeviceAfter1000Bytes", {.budget = 1000, .writeError = EIO}, EIO},
        TFaultCase{
            "QuotaAfterShortWrites", {.budget = 500, .writeError = EDQUOT, .piece = 7}, EDQUOT},
        TFaultCase{"FlushFails", {.fsyncError = EIO}, EIO},
        TFaultCase{"FlushFindsTheDiskFull", {.fsyncError = ENOSPC}, ENOSPC},
        TFaultCase{"CloseFails", {.closeError = EIO}, EIO},
        TFaultCase{"ShortWritesComplete", {.piece = 3}, 0},
        TFaultCase{"InterruptedWriteGoesOn", {.interruptFirstWrite = true}, 0},
        // A writable file in a folder that refuses new files is written in place.
        TFaultCase{"InPlaceFullAtOnce", {.budget = 0, .folderRefusesNewFiles = true}, ENOSPC},
        TFaultCase{
            "InPlaceFullAfter100Bytes", {.budget = 100, .folderRefusesNewFiles = true}, ENOSPC},
        TFaultCase{"InPlaceFlushFails", {.fsyncError = EIO, .folderRefusesNewFiles = true}, EIO},
        TFaultCase{"InPlaceCloseFails", {.closeError = EIO, .folderRefusesNewFiles = true}, EIO},
        TFaultCase{"InPlaceShortWritesComplete", {.piece = 5, .folderRefusesNewFiles = true}, 0}),
    [](const testing::TestParamInfo<TFaultCase>& info) { return info.param.what; });

// The lock file is written through the same calls as the save: a device that fails its write
// or its flush leaves no lock file (nor a half-written one that would hold others up), and the
// save goes on without a lock; a short write still gives the whole lock.
TEST(LockWriteFaults, AFailedWriteLeavesNoLockBehind) {
    for (const TDevice device : {TDevice{.budget = 0}, TDevice{.budget = 10, .writeError = EIO},
                                 TDevice{.fsyncError = EIO}}) {
        QTemporaryDir folder;
        const QString path = folder.filePath("compounds.txt");
        WriteBytes(path, kOld);
        {
            const TCompoundFileLock lock(path, std::chrono::milliseconds(200),
                                         FailingCalls(device));
            EXPECT_FALSE(lock.Held()) << "budget " << device.budget;
            EXPECT_EQ(FolderEntries(folder.path()), QStringList{"compounds.txt"});
        }
        EXPECT_TRUE(ReadBytes(path) == kOld);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    const TCompoundFileLock lock(path, std::chrono::milliseconds(200), FailingCalls({.piece = 3}));
    ASSERT_TRUE(lock.Held());
    EXPECT_EQ(TLockHolder::Parse(ReadBytes(path + ".lock")).process, ::getpid());
    EXPECT_EQ(TLockHolder::Parse(ReadBytes(path + ".lock")).token.size(), 32);
}

TEST(WriteInPlace, AShorterContentLeavesNothingOfTheOld) {
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    WriteBytes(path, kNew + kNew);
    WriteFileWhole(LookUpFile(path), kOld, path, FailingCalls({.folderRefusesNewFiles = true}));
    EXPECT_TRUE(ReadBytes(path) == kOld);
}

// A tmpfs of its own, mounted for the test; only root may mount one.
class SmallFileSystem : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small file system needs root";
        }
        ASSERT_TRUE(folder_.isValid());
        if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                    "size=256k,mode=0700") != 0) {
            GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        }
    }
    // Fills the file system up to `room` bytes with a file that is not the compound file.
    void FillLeaving(qint64 room) {
        const QString filler = folder_.filePath("filler");
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (file.write(block) == block.size() && file.flush()) {
        }
        file.close();
        if (room > 0) {
            ASSERT_TRUE(QFile::resize(filler, QFileInfo(filler).size() - room));
        }
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
};

// A full disk, as the user meets it: the starter database saved over itself on a file system
// with no room left, through a temporary file and in place.
TEST_F(SmallFileSystem, FullDiskIsASaveErrorAndTheOldFileStaysWhole) {
    const QString path = folder_.filePath("compounds.txt");
    WriteBytes(path, kOld);
    FillLeaving(0);
    // The save at the close, with a table of the starter database's size.
    TCompoundTable table;
    table.Assign(GeneratedCompounds(80, 0));
    try {
        SaveCompoundFile(path, table, TLocaleCodec(QByteArrayLiteral("UTF-8")));
        ADD_FAILURE() << "saved on a full disk";
    } catch (const TFileCreateError& e) {
        EXPECT_EQ(e.Message(), CreateError(path, ENOSPC));
    }
    EXPECT_TRUE(ReadBytes(path) == kOld);
    EXPECT_EQ(FolderEntries(folder_.path()), (QStringList{"compounds.txt", "filler"}));
    // The same for both ways of writing, larger than what was there.
    for (const bool inPlace : {false, true}) {
        const TFileWriteCalls calls =
            inPlace ? FailingCalls({.folderRefusesNewFiles = true}) : TFileWriteCalls();
        try {
            WriteFileWhole(LookUpFile(path), kNew + kNew, path, calls);
            ADD_FAILURE() << "saved on a full disk; in place: " << inPlace;
        } catch (const TFileCreateError& e) {
            EXPECT_EQ(e.Message(), CreateError(path, ENOSPC)) << "in place: " << inPlace;
        }
        EXPECT_TRUE(ReadBytes(path) == kOld) << "in place: " << inPlace;
        EXPECT_EQ(FolderEntries(folder_.path()), (QStringList{"compounds.txt", "filler"}));
    }
    // Once there is room, the same save goes through.
    QFile::remove(folder_.filePath("filler"));
    WriteFileWhole(LookUpFile(path), kNew, path);
    EXPECT_TRUE(ReadBytes(path) == kNew);
}

TEST_F(SmallFileSystem, InPlaceSaveThatFitsGoesThrough) {
    const QString path = folder_.filePath("compounds.txt");
    WriteBytes(path, kOld);
    FillLeaving(64 * 1024);
    WriteFileWhole(LookUpFile(path), kNew, path, FailingCalls({.folderRefusesNewFiles = true}));
    EXPECT_TRUE(ReadBytes(path) == kNew);
}

} // namespace
