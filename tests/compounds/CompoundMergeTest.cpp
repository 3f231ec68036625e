// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The close of a window whose file another program saved meanwhile: the file's table with
// this window's own adds, updates and deletes applied, this window winning where both
// changed the same compound.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/FileErrors.h"
#include "compounds/SharedCompoundSave.h"
#include "conversion/NumberErrors.h"

#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Plays two windows against one file: a test writes a starting file, loads it, edits the table,
// puts other bytes in the file and closes with SaveCompoundChanges, then compares what the file
// holds. The save works from three states: the records as loaded, the edited table and the file at
// the time of the close. What differs between the first two counts as this window's change, so the
// records have to be copied before the first edit. Further tests close over a file that is gone,
// new, unreadable or locked.
const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));
// Saved files begin with this mark, as all saves here use the UTF-8 codec; the starting files
// mostly go without it.
const QByteArray kBom = "\xEF\xBB\xBF";
// Written out in the starting file so that the load has no lines to add. Names such as Alpha and
// Beta sort before these lines, Glycine and Urea after them, which is why expected texts can be
// put together around them.
const QByteArray kDna = "DNA (double-stranded)\t0\r\nDNA (single-stranded)\t0\r\n";
// The file both windows of the story start from.
const QByteArray kStart = kDna + "Glycine\t75.07\r\nUrea\t60.06\r\n";

// One edit of the window, as its Add, Update and Delete buttons make it.
struct TEdit {
    enum { Add, Update, Delete } kind;
    QString name;
    // Stays 0 for Delete, which goes by the name alone.
    double mw = 0;
};

void Apply(TCompoundTable& table, const std::vector<TEdit>& edits) {
    for (const TEdit& edit : edits) {
        // Looked up anew for each edit, because an insert or a removal before it shifts the
        // positions. The search minds case, and of a name stored twice it gives the first entry.
        const std::optional<int> found = table.FindExact(edit.name);
        if (edit.kind == TEdit::Add) {
            table.Insert({edit.name, edit.mw});
        } else if (edit.kind == TEdit::Update) {
            // ASSERT returns from this function only; the caller goes on with the edits made so
            // far, but the test counts as failed.
            ASSERT_TRUE(found) << edit.name.toStdString();
            table.SetWeight(*found, edit.mw);
        } else {
            ASSERT_TRUE(found) << edit.name.toStdString();
            table.Remove(*found);
        }
    }
}

QByteArray Utf16Le(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    // QString keeps its text as 16-bit units in the machine's own byte order, which agrees with
    // the mark FF FE on little-endian machines. Each unit takes two bytes, hence the doubled size.
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class SharedCompoundSaveTest : public ::testing::Test {
protected:
    // Loads `loaded` as the window does, applies its edits, lets another program leave `now`
    // in the file and closes.
    // The window's own way: what it loaded kept as records, with the file's fingerprint.
    void Close(const QByteArray& loaded, const std::vector<TEdit>& edits, const QByteArray& now) {
        WriteBytes(path, loaded);
        std::optional<TFileFingerprint> fingerprint;
        LoadCompoundFile(path, table, kUtf8Codec, &fingerprint);
        // Has to happen between load and edits: these records are what the edited table is
        // measured against.
        const TCompoundRecords loadedRecords = table.Records().Copy();
        Apply(table, edits);
        WriteBytes(path, now);
        // The last argument limits the wait for the file's lock, so that a lock that is not
        // released fails the test soon.
        SaveCompoundChanges(path, loadedRecords, fingerprint, table, kUtf8Codec,
                            std::chrono::milliseconds(300));
    }
    // The error text of a close that must fail, and the file must stay as it was.
    QString FailedClose(const QByteArray& now) {
        try {
            // The added compound makes the table differ from what was loaded, so the close has a
            // change to write.
            Close(kStart, {{TEdit::Add, "Beta two", 2}}, now);
        } catch (const TProgramError& error) {
            EXPECT_TRUE(ReadBytes(path) == now) << "the file was touched";
            return QString::fromStdU16String(error.Message());
        }
        // Notes the failure and goes on to the return, since the FAIL macro cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "the close did not fail";
        return {};
    }
    // The reason may be a complete message of another error, as with a file that cannot be decoded
    // or opened; the close wraps it in the create error.
    QString CreateError(const QString& reason) const {
        return QStringLiteral("Datei \"") + path +
               QStringLiteral("\" kann nicht erstellt werden. ") + reason;
    }

    // Has to be declared before path, whose initializer uses it: members are initialized in the
    // order of their declaration.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("compounds.txt"));
    TCompoundTable table;
};

// One close: loaded is the file at the start, edits are this window's, now is what the other
// program leaves, and expected is the file afterwards.
struct TMergeCase {
    const char* what;
    QByteArray loaded;
    std::vector<TEdit> edits;
    QByteArray now;
    QByteArray expected; // without its byte-order mark
};

TEST_F(SharedCompoundSaveTest, AppliesThisWindowsChangesToAFileChangedMeanwhile) {
    // A change is judged by comparing the table with the loaded records, not by counting edits:
    // Glycine set to 76 and back to 75.07 is unchanged, so the other window's 77 stays. In the row
    // with two spellings, Glycine stands before glycine in both inputs but comes out behind it,
    // since the entry this window changed goes after names equal but for case. Of the two Water
    // entries the delete takes the first, with weight 1, and the one with weight 2 stays.
    const TMergeCase cases[] = {
        {"the story: the other window added Alpha one and updated Glycine; this one adds "
         "Beta two and deletes Urea",
         kStart,
         {{TEdit::Add, "Beta two", 2}, {TEdit::Delete, "Urea"}},
         "Alpha one\t1\r\n" + kDna + "Glycine\t75.5\r\nUrea\t60.06\r\n",
         "Alpha one\t1\r\nBeta two\t2\r\n" + kDna + "Glycine\t75.5\r\n"},
        {"add/add of the same name: ours wins, once",
         kStart,
         {{TEdit::Add, "Alpha", 2}},
         "Alpha\t1\r\n" + kStart,
         "Alpha\t2\r\n" + kStart},
        {"add/delete: our add and their delete both hold",
         kStart,
         {{TEdit::Add, "Alpha", 2}},
         kDna + "Glycine\t75.07\r\n",
         "Alpha\t2\r\n" + kDna + "Glycine\t75.07\r\n"},
        {"delete/add: our delete and their add both hold",
         kStart,
         {{TEdit::Delete, "Glycine"}},
         "Alpha\t1\r\n" + kStart,
         "Alpha\t1\r\n" + kDna + "Urea\t60.06\r\n"},
        {"they deleted a compound that we deleted and added again with a new weight",
         kStart,
         {{TEdit::Delete, "Urea"}, {TEdit::Add, "Urea", 61}},
         kDna + "Glycine\t75.07\r\n",
         kDna + "Glycine\t75.07\r\nUrea\t61\r\n"},
        {"update/update: ours wins",
         kStart,
         {{TEdit::Update, "Glycine", 76}},
         kDna + "Glycine\t77\r\nUrea\t60.06\r\n",
         kDna + "Glycine\t76\r\nUrea\t60.06\r\n"},
        {"their update of another compound stays",
         kStart,
         {{TEdit::Update, "Glycine", 76}},
         kDna + "Glycine\t75.07\r\nUrea\t60\r\n",
         kDna + "Glycine\t76\r\nUrea\t60\r\n"},
        {"an update back to the loaded weight is no change of ours",
         kStart,
         {{TEdit::Update, "Glycine", 76}, {TEdit::Update, "Glycine", 75.07}},
         kDna + "Glycine\t77\r\nUrea\t60.06\r\n",
         kDna + "Glycine\t77\r\nUrea\t60.06\r\n"},
        {"our update, their delete: ours wins, the compound stays",
         kStart,
         {{TEdit::Update, "Urea", 60}},
         kDna + "Glycine\t75.07\r\n",
         kDna + "Glycine\t75.07\r\nUrea\t60\r\n"},
        {"our delete, their update: ours wins, the compound goes",
         kStart,
         {{TEdit::Delete, "Urea"}},
         kDna + "Glycine\t75.07\r\nUrea\t60\r\n",
         kDna + "Glycine\t75.07\r\n"},
        {"delete/delete",
         kStart,
         {{TEdit::Delete, "Urea"}},
         kDna + "Glycine\t75.07\r\n",
         kDna + "Glycine\t75.07\r\n"},
        {"names that differ in case are two compounds",
         kStart + "glycine\t1\r\n",
         {{TEdit::Update, "Glycine", 76}},
         kStart + "glycine\t2\r\n",
         kDna + "glycine\t2\r\nGlycine\t76\r\nUrea\t60.06\r\n"},
        {"a name stored twice: their untouched pair stays as it is",
         kStart + "Water\t1\r\nWater\t2\r\n",
         {{TEdit::Add, "Beta", 3}},
         kStart + "Water\t1\r\nWater\t2\r\nZinc\t65\r\n",
         "Beta\t3\r\n" + kStart + "Water\t1\r\nWater\t2\r\nZinc\t65\r\n"},
        {"a name stored twice: our delete of the first leaves the second",
         kStart + "Water\t1\r\nWater\t2\r\n",
         {{TEdit::Delete, "Water"}},
         kStart + "Water\t1\r\nWater\t2\r\nZinc\t65\r\n",
         kStart + "Water\t2\r\nZinc\t65\r\n"},
        {"nucleic-acid lines missing from their file are added again by the load's rule",
         kStart,
         {{TEdit::Add, "Beta", 3}},
         "Glycine\t75.07\r\nUrea\t61\r\n",
         "Beta\t3\r\n" + kDna + "Glycine\t75.07\r\nUrea\t61\r\n"},
        {"a nucleic-acid line with weight 0.0 gives a second entry, as at a start",
         kStart,
         {{TEdit::Add, "Beta", 3}},
         kStart + "DNA (double-stranded)\t0.0\r\n",
         "Beta\t3\r\nDNA (double-stranded)\t0\r\n" + kStart},
        {"their file in UTF-16 with LF line ends and a new compound",
         kStart,
         {{TEdit::Add, "Beta", 3}},
         Utf16Le(QByteArray(kStart).replace("\r\n", "\n") + "Zuckersäure\t50\n"),
         "Beta\t3\r\n" + kStart + "Zuckersäure\t50\r\n"},
        {"their file with CR line ends and one update",
         kStart,
         {{TEdit::Delete, "Glycine"}},
         QByteArray(kStart).replace("\r\n", "\r").replace("60.06", "60"),
         kDna + "Urea\t60\r\n"},
    };
    for (const TMergeCase& test : cases) {
        // Adds the row's description to every failure below, also to those reported inside Close
        // and Apply.
        SCOPED_TRACE(test.what);
        Close(test.loaded, test.edits, test.now);
        // Compared as std::string so that a mismatch prints readable lines.
        EXPECT_EQ(ReadBytes(path).toStdString(), (kBom + test.expected).toStdString());
    }
}

TEST_F(SharedCompoundSaveTest, AFileAsLoadedGetsExactlyTheTableWrittenOverIt) {
    // The three texts differ in bytes but load as the same table. The last has its lines in
    // another order and lacks the nucleic-acid lines; the load sorts the first and adds the
    // second.
    const QByteArray sameTableOtherBytes[] = {
        kStart,                                            // untouched
        Utf16Le(QByteArray(kStart).replace("\r\n", "\n")), // rewritten, same entries
        "Urea\t60.06\r\nGlycine\t75.07\r\n",               // the nucleic-acid lines come back
    };
    for (const QByteArray& now : sameTableOtherBytes) {
        Close(kStart, {{TEdit::Add, "Beta", 3}, {TEdit::Update, "Urea", 60}}, now);
        QTemporaryDir other;
        const QString reference = other.filePath(QStringLiteral("compounds.txt"));
        // The reference is the edited table written by the plain save. Equal bytes show that the
        // merge neither lost nor moved an entry when the other side changed nothing.
        SaveCompoundFile(reference, table, kUtf8Codec);
        EXPECT_TRUE(ReadBytes(path) == ReadBytes(reference));
    }
}

// The fingerprint only spares the second full read: a change of one digit, which keeps the
// file's size, is still another program's change, and an untouched file still gets exactly
// what the plain save writes.
TEST_F(SharedCompoundSaveTest, TheFingerprintTellsAnUntouchedFileFromAnEditOfTheSameSize) {
    // 75.07 and 75.08 take the same number of bytes. If the size alone were compared, the file
    // would pass as untouched and the table's 75.07 would overwrite the new weight.
    Close(kStart, {{TEdit::Add, "Beta", 3}}, kDna + "Glycine\t75.08\r\nUrea\t60.06\r\n");
    EXPECT_EQ(ReadBytes(path).toStdString(),
              (kBom + "Beta\t3\r\n" + kDna + "Glycine\t75.08\r\nUrea\t60.06\r\n").toStdString());

    Close(kStart, {{TEdit::Add, "Beta", 3}, {TEdit::Update, "Urea", 60}}, kStart);
    QTemporaryDir other;
    const QString reference = other.filePath(QStringLiteral("compounds.txt"));
    SaveCompoundFile(reference, table, kUtf8Codec);
    EXPECT_TRUE(ReadBytes(path) == ReadBytes(reference));
}

TEST_F(SharedCompoundSaveTest, AFileThatIsGoneGetsTheWholeTable) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    const TCompoundRecords loaded = table.Records().Copy();
    Apply(table, {{TEdit::Delete, "Urea"}});
    QFile::remove(path);
    // With no file there is nothing to merge into. The missing entries do not count as deleted by
    // the other side: Glycine, which this window never touched, is written as well, and only Urea,
    // deleted here, stays out.
    SaveCompoundChanges(path, loaded, std::nullopt, table, kUtf8Codec);
    EXPECT_TRUE(ReadBytes(path) == kBom + kDna + "Glycine\t75.07\r\n");
}

TEST_F(SharedCompoundSaveTest, AFileThatAnotherWindowCreatedIsKept) {
    // Both windows started without a file; the other one closed first.
    LoadCompoundFile(path, table, kUtf8Codec);
    // After a load without a file the table is empty, so Beta is its only entry and no
    // nucleic-acid lines are in it.
    Apply(table, {{TEdit::Add, "Beta", 3}});
    WriteBytes(path, "Alpha\t1\r\n");
    // Empty loaded records make Beta an add of this window. The nucleic-acid lines in the result
    // come from reading the other window's file, which lacks them.
    SaveCompoundChanges(path, {}, std::nullopt, table, kUtf8Codec);
    EXPECT_EQ(ReadBytes(path).toStdString(),
              (kBom + "Alpha\t1\r\nBeta\t3\r\n" + kDna).toStdString());
}

TEST_F(SharedCompoundSaveTest, AFileThatBecameUnreadableIsASaveErrorAndStaysAsItIs) {
    // The byte FF occurs nowhere in UTF-8, and after the mark there is no falling back to another
    // encoding.
    EXPECT_EQ(FailedClose(kBom + "Salz\t1\xFF\r\n"),
              CreateError("Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite "
                          "vorhanden"));
    EXPECT_EQ(FailedClose("Salz\t1.2,5\r\n"),
              CreateError("'1.2.5' ist kein gültiger Gleitkommawert"));
    if (geteuid() == 0) {
        return; // root reads every file
    }
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    // The owner may still write the file but not read it. The close has to stop there, because
    // writing without having read would wipe out what the other side saved.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    try {
        SaveCompoundChanges(path, {}, std::nullopt, table, kUtf8Codec);
        ADD_FAILURE() << "the close did not fail";
    } catch (const TFileCreateError& error) {
        // Two messages in one: the create error carries the open error as its reason. The system's
        // own text after that varies with the language, so only the start is compared.
        EXPECT_TRUE(
            QString::fromStdU16String(error.Message())
                .startsWith(CreateError("Datei " + path + " kann nicht geöffnet werden. ")));
    }
    // The right to read has to come back before ReadBytes can look at the file.
    QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    EXPECT_TRUE(ReadBytes(path) == kStart);
}

TEST_F(SharedCompoundSaveTest, ALockHeldByAnotherProgramIsASaveErrorAfterTheWait) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    const TCompoundRecords loaded = table.Records().Copy();
    Apply(table, {{TEdit::Delete, "Urea"}});
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock());
    if (geteuid() != 0) {
        GTEST_SKIP() << "the message names the lock's owner, root where the suite runs";
    }
    try {
        SaveCompoundChanges(path, loaded, std::nullopt, table, kUtf8Codec,
                            std::chrono::milliseconds(200));
        ADD_FAILURE() << "the save went on under another program's lock";
    } catch (const TFileLockedError& error) {
        // The lock names its process and host; its owner and its time name the rest.
        EXPECT_EQ(QString::fromStdU16String(error.Message()),
                  "compounds.txt is being saved by root on " + QSysInfo::machineHostName() +
                      " since " +
                      QFileInfo(path + ".lock")
                          .lastModified()
                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    EXPECT_TRUE(ReadBytes(path) == kStart);
    // Once the other program is done, the save goes through and leaves no lock behind.
    other.unlock();
    SaveCompoundChanges(path, loaded, std::nullopt, table, kUtf8Codec);
    EXPECT_TRUE(ReadBytes(path) == kBom + kDna + "Glycine\t75.07\r\n");
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

TEST_F(SharedCompoundSaveTest, ALockLeftByAKilledProgramIsTakenOver) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    // The lock file of a process that no longer runs: its id, its program name, its host.
    WriteBytes(path + ".lock",
               "2147483646\nbrelvix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // The process id in the lock file is far above the largest that Linux gives out, so no such
    // process can be running. The host name has to be this machine's, since an id can be checked
    // only on the machine where the process ran.
    SaveCompoundChanges(path, table.Records().Copy(), std::nullopt, table, kUtf8Codec,
                        std::chrono::milliseconds(300));
    // Nothing was edited, yet the file now begins with the mark it lacked before, which shows that
    // the save did write it.
    EXPECT_TRUE(ReadBytes(path) == kBom + kStart);
}

} // namespace

namespace {

// A lock file as brelvix writes it on another computer.
QByteArray ForeignLock(const QByteArray& user, qint64 takenAt) {
    return "4242\nbrelvix\nbench-7.lab.example\n" + user + "\n" + QByteArray::number(takenAt) +
           "\n0123456789abcdef0123456789abcdef\n";
}

void AgeBy(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

} // namespace

// flock() holds only within one computer's mount of a network folder: a lock that another
// computer holds is never taken over because flock() succeeds here.
TEST_F(SharedCompoundSaveTest, ALiveLockOfAnotherComputerNamesItsHolderAndKeepsTheFile) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    const TCompoundRecords loaded = table.Records().Copy();
    Apply(table, {{TEdit::Add, "Serine", 105.09}});
    const qint64 taken = QDateTime(QDate(2026, 12, 31), QTime(9, 41, 7)).toSecsSinceEpoch();
    WriteBytes(path + ".lock", ForeignLock("kim", taken));
    AgeBy(path + ".lock", kForeignLockAge.count() - 20); // refreshed 40 s ago: alive
    try {
        SaveCompoundChanges(path, loaded, std::nullopt, table, kUtf8Codec,
                            std::chrono::milliseconds(200));
        ADD_FAILURE() << "the save went on under another computer's lock";
    } catch (const TFileLockedError& error) {
        EXPECT_EQ(QString::fromStdU16String(error.Message()),
                  "compounds.txt is being saved by kim on bench-7.lab.example since 2026-12-31 "
                  "09:41:07");
    }
    EXPECT_TRUE(ReadBytes(path) == kStart);
    EXPECT_TRUE(ReadBytes(path + ".lock") == ForeignLock("kim", taken)) << "the lock was touched";
}

TEST_F(SharedCompoundSaveTest, ALockOfAnotherComputerNotRefreshedForAMinuteIsTakenOver) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    const TCompoundRecords loaded = table.Records().Copy();
    Apply(table, {{TEdit::Add, "Serine", 105.09}});
    WriteBytes(path + ".lock", ForeignLock("kim", 1798700000));
    AgeBy(path + ".lock", kForeignLockAge.count() + 5);
    SaveCompoundChanges(path, loaded, std::nullopt, table, kUtf8Codec,
                        std::chrono::milliseconds(300));
    EXPECT_TRUE(ReadBytes(path) ==
                kBom + kStart.left(kStart.indexOf("Urea")) + "Serine\t105.09\r\nUrea\t60.06\r\n");
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

// The lock this program takes names who holds it, and a holder that takes long keeps its time
// fresh, so that another computer never takes it over.
TEST_F(SharedCompoundSaveTest, TheLockNamesItsHolderAndStaysFreshWhileHeld) {
    WriteBytes(path, kStart);
    std::optional<TLockHolder> seen;
    QDateTime refreshed;
    {
        const TCompoundFileLock lock(path, std::chrono::milliseconds(200));
        ASSERT_TRUE(lock.Held());
        seen = TLockHolder::Parse(ReadBytes(path + ".lock"));
        AgeBy(path + ".lock", 600);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return QFileInfo(path + ".lock")
                           .lastModified()
                           .secsTo(QDateTime::currentDateTime()) < 60;
            },
            10000))
            << "the holder did not refresh its lock";
        // A second taker waits and names the holder.
        EXPECT_THROW(TCompoundFileLock(path, std::chrono::milliseconds(100)), TFileLockedError);
    }
    EXPECT_EQ(seen->process, getpid());
    EXPECT_EQ(seen->host, QSysInfo::machineHostName());
    EXPECT_EQ(seen->user, QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    EXPECT_LE(std::abs(seen->takenAt - QDateTime::currentSecsSinceEpoch()), 30);
    EXPECT_EQ(seen->token.size(), 32);
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

// A lock that names this very program but is none it left behind (what a network file system
// may still cache of one it removed, while another computer holds the lock now) is not taken
// over until it is old.
TEST_F(SharedCompoundSaveTest, ALockNamingThisProgramIsTakenOverOnlyWhenOld) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    WriteBytes(path + ".lock", QByteArray::number(getpid()) + "\nbrelvix\n" +
                                   QSysInfo::machineHostName().toUtf8() +
                                   "\nkim\n1798700000\nfedcba9876543210fedcba9876543210\n");
    EXPECT_THROW(SaveCompoundChanges(path, table.Records().Copy(), std::nullopt, table, kUtf8Codec,
                                     std::chrono::milliseconds(200)),
                 TFileLockedError);
    AgeBy(path + ".lock", kForeignLockAge.count() + 5);
    SaveCompoundChanges(path, table.Records().Copy(), std::nullopt, table, kUtf8Codec,
                        std::chrono::milliseconds(300));
    EXPECT_FALSE(QFile::exists(path + ".lock"));
}

// Another save that came in between the merge and the rename (a program that ignores the
// lock) is read and merged again instead of being overwritten.
TEST_F(SharedCompoundSaveTest, ASaveThatCameInBeforeTheRenameIsMergedAgain) {
    WriteBytes(path, kStart);
    std::optional<TFileFingerprint> fingerprint;
    LoadCompoundFile(path, table, kUtf8Codec, &fingerprint);
    const TCompoundRecords loaded = table.Records().Copy();
    Apply(table, {{TEdit::Add, "Serine", 105.09}});
    int checks = 0;
    TFileWriteCalls calls;
    calls.beforeReplace = [&] {
        if (checks++ == 0) {
            WriteBytes(path, kStart + "Alanine\t89.09\r\n");
        }
    };
    SaveCompoundChangesLazily(
        path, [&] { return loaded.Copy(); }, fingerprint, table, kUtf8Codec, kCompoundLockTimeout,
        calls);
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(ReadBytes(path) == kBom + "Alanine\t89.09\r\n" + kDna +
                                       "Glycine\t75.07\r\nSerine\t105.09\r\nUrea\t60.06\r\n");
}

// Temporary files of saves that were killed or cut off beside the file are removed by the next
// save; other files that look alike are not.
TEST_F(SharedCompoundSaveTest, TheNextSaveRemovesLeftoverTemporaryFiles) {
    WriteBytes(path, kStart);
    LoadCompoundFile(path, table, kUtf8Codec);
    WriteBytes(path + ".PVEE4U", QByteArray(1 << 20, 'x'));
    WriteBytes(path + ".a1B2c3", "Glycine\t75");
    WriteBytes(path + ".backup", kStart);
    WriteBytes(path + ".BEFORE", kStart);
    WriteBytes(path + ".PVEE4U7", kStart);
    SaveCompoundChanges(path, table.Records().Copy(), std::nullopt, table, kUtf8Codec);
    EXPECT_FALSE(QFile::exists(path + ".PVEE4U"));
    EXPECT_FALSE(QFile::exists(path + ".a1B2c3"));
    EXPECT_TRUE(QFile::exists(path + ".backup"));
    EXPECT_TRUE(QFile::exists(path + ".BEFORE"));
    EXPECT_TRUE(QFile::exists(path + ".PVEE4U7"));
}
