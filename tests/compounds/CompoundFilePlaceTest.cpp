#include "compounds/CompoundFilePlace.h"
#include "CompoundTestSupport.h"
#include "compounds/ExecutableFolder.h"
#include "compounds/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const QByteArray kStarter = QByteArrayLiteral("Acetic acid\t60.05\r\n");
const QByteArray kUsersOwn = QByteArrayLiteral("Urea\t60.06\r\n");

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
};

struct TPlaceCase {
    const char* what;
    bool folderWritable;
    bool fileBeside;
    bool starter;
    bool usersFile;
    bool expectBeside;
    QByteArray expectedContent; // empty: no file at the chosen place
};

void PrintTo(const TPlaceCase& c, std::ostream* os) {
    *os << c.what;
}

class CompoundFilePlace : public testing::TestWithParam<TPlaceCase> {};

TEST_P(CompoundFilePlace, ChoosesThePlaceAndCreatesTheFileFromTheStarterOnlyWhenMissing) {
    const TPlaceCase& c = GetParam();
    TInstallTree tree;
    if (c.starter) {
        tree.AddStarter();
    }
    if (c.fileBeside) {
        WriteBytes(tree.bin + "compounds.txt", kUsersOwn);
    }
    if (c.usersFile) {
        QDir().mkpath(QFileInfo(tree.usersFile).path());
        WriteBytes(tree.usersFile, kUsersOwn);
    }

    const QString path = LocateCompoundFile(tree.bin, c.folderWritable, tree.dataHome);

    EXPECT_EQ(path, c.expectBeside ? tree.bin + "compounds.txt" : tree.usersFile);
    if (c.expectedContent.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(path));
    } else {
        EXPECT_EQ(ReadBytes(path), c.expectedContent);
    }
    // Only the chosen file may have appeared: no temporary file, nothing on the other side.
    const QStringList besideExecutable = QDir(tree.bin).entryList(QDir::Files);
    EXPECT_EQ(besideExecutable.size(), c.expectBeside && !c.expectedContent.isEmpty() ? 1 : 0);
    // The user's folder is there for the save at the close, with or without a starter.
    EXPECT_EQ(QFileInfo::exists(tree.dataHome + "/brelvix"), !c.expectBeside);
    const QStringList inDataFolder = QDir(tree.dataHome + "/brelvix").entryList(QDir::Files);
    EXPECT_EQ(inDataFolder.size(), !c.expectBeside && !c.expectedContent.isEmpty() ? 1 : 0);
    if (c.starter) {
        EXPECT_EQ(ReadBytes(tree.starter), kStarter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rule, CompoundFilePlace,
    testing::Values(
        // Portable use: the build tree, an unpacked folder, ~/.local/bin.
        TPlaceCase{"WritableFolderKeepsItsFile", true, true, true, false, true, kUsersOwn},
        TPlaceCase{"WritableFolderGetsTheStarter", true, false, true, false, true, kStarter},
        TPlaceCase{"WritableFolderWithoutStarterStaysEmpty", true, false, false, false, true, {}},
        TPlaceCase{"ReadOnlyFolderWithAFileKeepsIt", false, true, true, false, true, kUsersOwn},
        // Installed: the user's own file, created from the starter at the first start.
        TPlaceCase{"InstalledFirstStartCopiesTheStarter", false, false, true, false, false,
                   kStarter},
        TPlaceCase{"InstalledKeepsTheUsersFile", false, false, true, true, false, kUsersOwn},
        TPlaceCase{
            "InstalledWithoutStarterCreatesOnlyTheFolder", false, false, false, false, false, {}}),
    [](const testing::TestParamInfo<TPlaceCase>& info) { return info.param.what; });

TEST(CompoundFilePlace, TheCopyIsTheUsersToWrite) {
    TInstallTree tree;
    tree.AddStarter();
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(tree.starter, readOnly);
    const QString path = LocateCompoundFile(tree.bin, false, tree.dataHome);
    const auto userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits, readOnly | QFile::WriteOwner);
}

TEST(CompoundFilePlace, TheBuildTreeIsPortable) {
    // The tests run from the build tree, whose folder holds the starter copy.
    EXPECT_EQ(LocateCompoundFile(), CompoundFilenameBesideExecutable());
}

} // namespace

// A data folder that cannot be made (here: a file stands where a folder must be, which stops
// root too) is reported when the file is looked for, not only at every close.
TEST(CompoundFilePlace, AFolderThatCannotBeMadeIsACreationError) {
    TInstallTree tree;
    tree.AddStarter();
    QDir().mkpath(QFileInfo(tree.dataHome).path());
    WriteBytes(tree.dataHome, kUsersOwn);
    try {
        LocateCompoundFile(tree.bin, false, tree.dataHome);
        FAIL() << "no error";
    } catch (const TFileCreateError& e) {
        const QString message = QString::fromStdU16String(e.Message());
        EXPECT_TRUE(message.startsWith("Datei \"" + tree.usersFile + "\" kann nicht erstellt"))
            << message.toStdString();
    }
    EXPECT_EQ(ReadBytes(tree.dataHome), kUsersOwn);
}
