// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFilePlace.h"
#include "CompoundTestSupport.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/ExecutableFolder.h"
#include "compounds/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const QByteArray kStarter = QByteArrayLiteral("Acetic acid\t60.05\r\n");
const QByteArray kUsersOwn = QByteArrayLiteral("Urea\t60.06\r\n");
const QByteArray kDeployed = QByteArrayLiteral("Glycine\t75.07\r\n");

// An install tree: prefix/bin for the executable, prefix/share/brelvix for the starter
// database, and a home with a data folder that does not exist yet.
struct TInstallTree {
    QTemporaryDir root;
    QString bin = root.path() + "/prefix/bin/";
    QString starter = root.path() + "/prefix/share/brelvix/compounds.txt";
    QString dataHome = root.path() + "/home/.local/share";
    QString usersFile = dataHome + "/brelvix/compounds.txt";

    TInstallTree() { QDir().mkpath(bin); }
    void AddStarter() {
        QDir().mkpath(QFileInfo(starter).path());
        WriteBytes(starter, kStarter);
    }
    // Finds the place and makes it ready, as the window's load step does.
    QString Locate(bool folderWritable, bool fileBesideWritable) const {
        const TCompoundFilePlace place =
            FindCompoundFilePlace(bin, folderWritable, fileBesideWritable, dataHome);
        PrepareCompoundFilePlace(place);
        return place.path;
    }
};

struct TPlaceCase {
    const char* what;
    bool folderWritable;     // this user can write the program's folder (root can, always)
    bool fileBeside;         // a compounds.txt beside the program (kDeployed)
    bool fileBesideWritable; // and this user can write it
    bool starter;
    bool usersFile;
    bool expectBeside;
    QByteArray expectedContent; // empty: no file at the chosen place
};

void PrintTo(const TPlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class CompoundFilePlace : public testing::TestWithParam<TPlaceCase> {};

TEST_P(CompoundFilePlace, ChoosesThePlaceAndCreatesTheFileFromTheSeedOnlyWhenMissing) {
    const TPlaceCase& c = GetParam();
    TInstallTree tree;
    if (c.starter) {
        tree.AddStarter();
    }
    if (c.fileBeside) {
        WriteBytes(tree.bin + "compounds.txt", kDeployed);
    }
    if (c.usersFile) {
        QDir().mkpath(QFileInfo(tree.usersFile).path());
        WriteBytes(tree.usersFile, kUsersOwn);
    }

    const QString path = tree.Locate(c.folderWritable, c.fileBesideWritable);

    EXPECT_EQ(path, c.expectBeside ? tree.bin + "compounds.txt" : tree.usersFile);
    if (c.expectedContent.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(path));
    } else {
        EXPECT_EQ(ReadBytes(path), c.expectedContent);
    }
    // Only the chosen file may have appeared: no temporary file, nothing on the other side.
    const QStringList besideExecutable = QDir(tree.bin).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(besideExecutable.size(),
              c.fileBeside || (c.expectBeside && !c.expectedContent.isEmpty()) ? 1 : 0);
    if (c.fileBeside) {
        EXPECT_EQ(ReadBytes(tree.bin + "compounds.txt"), kDeployed);
    }
    // The user's folder is there for the save at the close, with or without a seed.
    EXPECT_EQ(QFileInfo::exists(tree.dataHome + "/brelvix"), !c.expectBeside);
    const QStringList inDataFolder =
        QDir(tree.dataHome + "/brelvix").entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(inDataFolder.size(), !c.expectBeside && !c.expectedContent.isEmpty() ? 1 : 0);
    if (c.starter) {
        EXPECT_EQ(ReadBytes(tree.starter), kStarter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, CompoundFilePlace,
    testing::Values(
        // Portable use: the build tree, an unpacked folder.
        TPlaceCase{"WritableFolderKeepsItsFile", true, true, true, false, false, true, kDeployed},
        TPlaceCase{
            "WritableFolderWithoutStarterStaysEmpty", true, false, false, false, false, true, {}},
        TPlaceCase{"ReadOnlyFolderWithAWritableFileKeepsIt", false, true, true, true, false, true,
                   kDeployed},
        // Installed: the user's own file, created from the starter at the first start.
        TPlaceCase{"InstalledFirstStartCopiesTheStarter", false, false, false, true, false, false,
                   kStarter},
        TPlaceCase{"InstalledKeepsTheUsersFile", false, false, false, true, true, false, kUsersOwn},
        TPlaceCase{"InstalledWithoutStarterCreatesOnlyTheFolder",
                   false,
                   false,
                   false,
                   false,
                   false,
                   false,
                   {}},
        // Root may write /usr/bin, but an installed program never creates a file beside itself.
        TPlaceCase{"InstalledInAFolderThisUserCanWriteCreatesNothingBesideIt", true, false, false,
                   true, false, false, kStarter},
        // A list beside an installed program that this user cannot save seeds the user's own.
        TPlaceCase{"ReadOnlyListBesideSeedsTheUsersNewFile", false, true, false, true, false, false,
                   kDeployed},
        TPlaceCase{"ReadOnlyListBesideLeavesTheUsersFileAsItIs", false, true, false, true, true,
                   false, kUsersOwn},
        TPlaceCase{"ReadOnlyListBesideAPortableProgramSeedsTheUsersNewFile", false, true, false,
                   false, false, false, kDeployed}),
    [](const testing::TestParamInfo<TPlaceCase>& info) { return info.param.what; });

// Installed into the user's own ~/.local: the user's own file would be the starter database,
// which the next install would overwrite; the file stays beside the program instead.
TEST(CompoundFilePlace, AnInstallIntoTheUsersDataHomeKeepsTheFileBesideTheProgram) {
    TInstallTree tree;
    tree.AddStarter();
    tree.dataHome = tree.root.path() + "/prefix/share";
    EXPECT_EQ(tree.Locate(true, false), tree.bin + "compounds.txt");
    EXPECT_EQ(ReadBytes(tree.bin + "compounds.txt"), kStarter);
    EXPECT_EQ(ReadBytes(tree.starter), kStarter);
}

TEST(CompoundFilePlace, TheCopyIsTheUsersToWrite) {
    TInstallTree tree;
    tree.AddStarter();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(tree.starter, readOnly);
    const QString path = tree.Locate(false, false);
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits, readOnly | QFile::WriteOwner);
}

// Folders the program makes are 0700 whatever the umask, so that nobody else can plant a link
// in them; the copy follows the umask, never wider than 0644.
TEST(CompoundFilePlace, FoldersArePrivateAndTheCopyFollowsTheUmask) {
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        TInstallTree tree;
        tree.AddStarter();
        QFile::setPermissions(tree.starter, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::WriteGroup |
                                                QFile::ReadOther | QFile::WriteOther);
        const QString home = tree.root.path() + "/home";
        const mode_t before = ::umask(mask);
        const QString path = tree.Locate(false, false);
        ::umask(before);
        for (const QString& folder :
             {home + "/.local", home + "/.local/share", home + "/.local/share/brelvix"}) {
            struct stat status {};
            ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0700u) << folder.toStdString() << " umask " << mask;
        }
        struct stat file {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
        EXPECT_EQ(file.st_mode & 07777, 0644u & ~mask) << "umask " << mask;
    }
}

TEST(CompoundFilePlace, TheBuildTreeIsPortable) {
    // The tests run from the build tree, whose folder holds the starter copy.
    TCompoundFileSession compounds;
    compounds.Prepare();
    EXPECT_EQ(compounds.Path(), CompoundFilenameBesideExecutable());
}

// A data folder that cannot be made (here: a file stands where a folder must be, which stops
// root too) is reported when the file is made ready, not only at every close.
TEST(CompoundFilePlace, AFolderThatCannotBeMadeIsACreationError) {
    TInstallTree tree;
    tree.AddStarter();
    QDir().mkpath(QFileInfo(tree.dataHome).path());
    WriteBytes(tree.dataHome, kUsersOwn);
    try {
        tree.Locate(false, false);
        FAIL() << "no error";
    } catch (const TFileCreateError& e) {
        const QString message = QString::fromStdU16String(e.Message());
        EXPECT_TRUE(message.startsWith("Datei \"" + tree.usersFile + "\" kann nicht erstellt"))
            << message.toStdString();
    }
    EXPECT_EQ(ReadBytes(tree.dataHome), kUsersOwn);
}

// Folders of another user: the data folder itself, or (root with another user's HOME) the
// folder the missing ones would be made in. The error names the folder; nothing is made in
// it and nothing is read from it.
TEST(CompoundFilePlace, AFolderOfAnotherUserIsAStartUpErrorNamingIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a folder to another user";
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    for (const bool dataFolderExists : {true, false}) {
        TInstallTree tree;
        tree.AddStarter();
        const QString owned = dataFolderExists ? tree.dataHome + "/brelvix" : tree.dataHome;
        QDir().mkpath(owned);
        ASSERT_EQ(::chown(QFile::encodeName(owned).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        try {
            tree.Locate(false, false);
            ADD_FAILURE() << "no error";
        } catch (const TFileOpenError& e) {
            EXPECT_EQ(QString::fromStdU16String(e.Message()),
                      "Datei " + owned +
                          " kann nicht geöffnet werden. The folder belongs to another user "
                          "(nobody)");
        }
        EXPECT_TRUE(QDir(owned)
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                        .isEmpty());
    }
}

// The data home as GLib and Qt find it, but with the home from the password database where
// HOME is not set, never "/".
TEST(CompoundFilePlace, DataHomeComesFromTheEnvironmentOrThePasswordDatabase) {
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const passwd* self = ::getpwuid(::getuid());
    ASSERT_NE(self, nullptr);
    const QString passwordHome = QDir::cleanPath(QFile::decodeName(self->pw_dir));

    struct TCase {
        const char* home;     // nullptr: unset
        const char* dataHome; // nullptr: unset
        QString expected;
    } const cases[] = {
        {"/home/ada", "/data/ada", "/data/ada"},
        {"/home/ada", nullptr, "/home/ada/.local/share"},
        {"/home/ada", "", "/home/ada/.local/share"},
        {"/home/ada", "relative/path", "/home/ada/.local/share"},
        {nullptr, nullptr, passwordHome + "/.local/share"},
        {"", nullptr, passwordHome + "/.local/share"},
    };
    for (const TCase& c : cases) {
        c.home ? qputenv("HOME", c.home) : qunsetenv("HOME");
        c.dataHome ? qputenv("XDG_DATA_HOME", c.dataHome) : qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(UserDataHome(), QDir::cleanPath(c.expected))
            << (c.home ? c.home : "(unset)") << " " << (c.dataHome ? c.dataHome : "(unset)");
    }
    hadHome ? qputenv("HOME", savedHome) : qunsetenv("HOME");
    hadDataHome ? qputenv("XDG_DATA_HOME", savedDataHome) : qunsetenv("XDG_DATA_HOME");
}

} // namespace

namespace {

// A starter database that cannot be copied is said at the start, never an empty list without
// a word: here the data folder takes no new file (its owner is nobody, who may not write it).
TEST(CompoundFilePlace, AStarterThatCannotBeCopiedIsAStartUpError) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to run as nobody, whom a read-only folder stops";
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TInstallTree tree;
    tree.AddStarter();
    const QString folder = tree.dataHome + "/brelvix";
    QDir().mkpath(folder);
    ASSERT_EQ(::chmod(QFile::encodeName(tree.root.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0500), 0);
    const QByteArray said = RunInChild([&] {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
            return QByteArray("(cannot become nobody)");
        }
        TCompoundFileSession session(FindCompoundFilePlace(tree.bin, false, false, tree.dataHome));
        try {
            session.Open();
        } catch (const TSeedCopyError& error) {
            return QByteArray(error.what()) + " / " + error.Seed().toUtf8();
        } catch (const TProgramError& error) {
            return QByteArray("other error: ") + error.what();
        }
        return QByteArray("no error");
    });
    EXPECT_EQ(said, "Datei \"" + QFile::encodeName(tree.usersFile) +
                        "\" kann nicht erstellt werden. " + QByteArray(std::strerror(EACCES)) +
                        " / " + QFile::encodeName(QDir::cleanPath(tree.starter)));
}

// The user's data folder removed while the window is open (a cleaner, another session): the
// save makes it again, private, and writes the table into it.
TEST(CompoundFileSession, SaveMakesTheRemovedDataFolderAgain) {
    TInstallTree tree;
    tree.AddStarter();
    TCompoundFileSession session(FindCompoundFilePlace(tree.bin, false, false, tree.dataHome));
    session.Open();
    session.Table().Insert({"Urea", 60.06});
    ASSERT_TRUE(QDir(tree.dataHome + "/brelvix").removeRecursively());
    session.Save();
    // The locale's code set is UTF-8 (the plain C locale's ASCII taken as UTF-8), with its mark.
    EXPECT_EQ(ReadBytes(tree.usersFile), "\xEF\xBB\xBF"
                                         "Acetic acid\t60.05\r\n"
                                         "DNA (double-stranded)\t0\r\n"
                                         "DNA (single-stranded)\t0\r\n"
                                         "Urea\t60.06\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(tree.dataHome + "/brelvix").constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    // A file beside the program whose folder vanished stays an error.
    QTemporaryDir portable;
    const QString beside = portable.filePath("program/compounds.txt");
    QDir().mkpath(QFileInfo(beside).path());
    WriteBytes(beside, kStarter);
    TCompoundFileSession besideSession(TCompoundFilePlace{beside, {}, {}});
    besideSession.Open();
    ASSERT_TRUE(QDir(QFileInfo(beside).path()).removeRecursively());
    EXPECT_THROW(besideSession.Save(), TFileCreateError);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(beside).path()));
}

// After a failed load the save writes nothing and says why, so that no edit is dropped
// without a word.
TEST(CompoundFileSession, SaveAfterAFailedLoadWritesNothingAndSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    WriteBytes(path, "Salt\tnot a number\r\n");
    TCompoundFileSession session(TCompoundFilePlace{path, {}, {}});
    EXPECT_THROW(session.Open(), TProgramError);
    session.Table().Insert({"Urea", 60.06});
    try {
        session.Save();
        ADD_FAILURE() << "saved";
    } catch (const TUnreadFileError& error) {
        EXPECT_EQ(error.Message(), u"The compound file could not be read, so the changes made "
                                   u"in this window cannot be saved");
    }
    EXPECT_EQ(ReadBytes(path), "Salt\tnot a number\r\n");
}

} // namespace
