// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The recipe file as a person and two windows meet it: hand edits kept line for line, a line
// that cannot be read named, two sessions saving one file, a full disk.
#include "recipes/RecipeFile.h"
#include "CompoundTestSupport.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// A file as a person keeps it: comments, blank lines, LF line ends, recipes in their order.
const QByteArray kHandEdited = "# our lab's buffers\n"
                               "\n"
                               "recipe\tTE\n"
                               "# from the 1 M and 0.5 M stocks on the shelf\n"
                               "\tTris-Cl\t10 mM\tstock 1 M\n"
                               "\tEDTA\t1 mM\tstock 0.5 M\n"
                               "\n"
                               "#   PBS, as Anna makes it\n"
                               "recipe\tPBS\n"
                               "note\tadjust to pH 7.4\n"
                               "\tSodium chloride\t137 mM\n"
                               "\n"
                               "# end\n";

TCompoundFilePlace PlaceOf(const QString& path) {
    return {path, {}, {}};
}

TRecipeFileSession Opened(const QString& path) {
    TRecipeFileSession session(PlaceOf(path));
    session.Open();
    return session;
}

TRecipe Changed(const TRecipe& recipe, std::u16string amount) {
    TRecipe changed = recipe;
    changed.components.front().amount = std::move(amount);
    return changed;
}

std::vector<std::u16string> NamesIn(const QString& path) {
    std::vector<std::u16string> names;
    const TRecipeFileRead read = ReadRecipeFile(path);
    for (const TRecipe& recipe : read.document.Recipes()) {
        names.push_back(recipe.name);
    }
    return names;
}

TEST(RecipeFile, HandEditsSurviveASaveAndOnlyTheChangedRecipeIsRewritten) {
    QTemporaryDir folder;
    const QString path = folder.filePath("recipes.txt");
    WriteBytes(path, kHandEdited);
    {
        TRecipeFileSession session = Opened(path);
        ASSERT_EQ(session.Recipes().size(), 2u);
        EXPECT_EQ(session.Recipes()[0].components.size(), 2u);
        session.Save();
        EXPECT_TRUE(ReadBytes(path) == kHandEdited) << "nothing changed: byte for byte";
    }
    TRecipeFileSession session = Opened(path);
    session.Put(Changed(*session.Find(u"pbs"), u"150 mM"), u"pbs");
    TRecipe lysis{u"Lysis", {}, {}, {{u"Glycerol", u"10 % v/v", {}, {}, {}, {}}}};
    session.Put(lysis);
    EXPECT_TRUE(session.Save().isEmpty());
    EXPECT_EQ(QString::fromUtf8(ReadBytes(path)).toStdString(),
              "# our lab's buffers\n"
              "\n"
              "recipe\tTE\n"
              "# from the 1 M and 0.5 M stocks on the shelf\n"
              "\tTris-Cl\t10 mM\tstock 1 M\n"
              "\tEDTA\t1 mM\tstock 0.5 M\n"
              "\n"
              "#   PBS, as Anna makes it\n"
              "recipe\tPBS\n"
              "note\tadjust to pH 7.4\n"
              "\tSodium chloride\t150 mM\n"
              "\n"
              "# end\n"
              "\n"
              "recipe\tLysis\n"
              "\tGlycerol\t10 % v/v\n");
    // Found again by a new session, as after a restart; a copy, a rename in place, a removal.
    TRecipeFileSession again = Opened(path);
    EXPECT_EQ(again.Find(u"PBS")->components.front().amount, u"150 mM");
    EXPECT_EQ(*again.Find(u"Lysis"), lysis);
    TRecipe renamed = *again.Find(u"TE");
    renamed.name = u"TE low EDTA";
    again.Put(renamed, u"TE");
    again.Remove(u"Lysis");
    again.Save();
    EXPECT_EQ(NamesIn(path), (std::vector<std::u16string>{u"TE low EDTA", u"PBS"}));
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(path)).contains(u"# from the 1 M and 0.5 M stocks"));
}

TEST(RecipeFile, ANameAlreadyUsedIsRefused) {
    QTemporaryDir folder;
    const QString path = folder.filePath("recipes.txt");
    WriteBytes(path, kHandEdited);
    TRecipeFileSession session = Opened(path);
    TRecipe copy = *session.Find(u"TE");
    copy.name = u"pbs";
    EXPECT_THROW(session.Put(copy), TProgramError);
    EXPECT_THROW(session.Put(copy, u"TE"), TProgramError);
    copy.name = u"TE (copy)";
    session.Put(copy);
    EXPECT_EQ(session.Recipes().size(), 3u);
}

// A blank typed after a recipe's name by hand is no part of it: the recipe is found by the
// name the list shows, the same name twice is refused, and the line stays as it was typed.
TEST(RecipeFile, BlanksAroundAHandTypedNameAreNoPartOfIt) {
    const QString text = QStringLiteral("recipe\tTE \n\tEDTA\t1 mM\tstock 0.5 M\n");
    const TRecipeDocument document = TRecipeDocument::Parse(text);
    ASSERT_EQ(document.Recipes().size(), 1u);
    EXPECT_EQ(document.Recipes().front().name, u"TE");
    EXPECT_NE(document.Find(u"te"), nullptr);
    EXPECT_EQ(document.Text(), text);
    EXPECT_THROW(TRecipeDocument::Parse(text + QStringLiteral("recipe\t TE\n")), TRecipeLineError);
}

// A recipe copied and deleted again leaves the file as it was: no blank line from each copy.
TEST(RecipeFile, ACopyDeletedAgainLeavesTheFileAsItWas) {
    const QString text = QString::fromUtf8(kHandEdited);
    TRecipeDocument document = TRecipeDocument::Parse(text);
    for (int round = 0; round < 2; ++round) {
        TRecipe copy = *document.Find(u"PBS");
        copy.name = u"PBS (copy)";
        document.Put(copy);
        document.Remove(u"PBS (copy)");
    }
    EXPECT_EQ(document.Text(), text);
    // Deleting the last of the hand-written recipes keeps the comments and blank lines around.
    document.Remove(u"PBS");
    EXPECT_EQ(document.Text(), QStringLiteral("# our lab's buffers\n\nrecipe\tTE\n"
                                              "# from the 1 M and 0.5 M stocks on the shelf\n"
                                              "\tTris-Cl\t10 mM\tstock 1 M\n"
                                              "\tEDTA\t1 mM\tstock 0.5 M\n\n"
                                              "#   PBS, as Anna makes it\n\n# end\n"));
}

// Every line that cannot be read stops the load with its number; nothing is saved over it.
TEST(RecipeFile, AnUnreadableLineIsAnErrorNamingItAndTheFileStays) {
    const std::vector<std::pair<QByteArray, std::string>> cases = {
        {"recipe\tPBS\n\tSodium chloride\t137 mM\n\tKCl\t2.7\n", "line 3: 'KCl': not an amount"},
        {"\tSodium chloride\t137 mM\n", "line 1: a line before the first 'recipe' line"},
        {"# c\nrecipe\tA\n\nrecipe\ta\n", "line 4: a second recipe named 'a'"},
        {"recipe\tA\nvolume\t1 l\n", "line 2: not a strength, a note or a component"},
        {"recipe\t\n", "line 1: a recipe needs a name"},
    };
    for (const auto& [bytes, message] : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath("recipes.txt");
        WriteBytes(path, bytes);
        TRecipeFileSession session(PlaceOf(path));
        try {
            session.Open();
            ADD_FAILURE() << "read: " << bytes.toStdString();
        } catch (const TRecipeLineError& error) {
            const std::string text = QString::fromStdU16String(error.Message()).toStdString();
            EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
            EXPECT_NE(text.find(message), std::string::npos) << text;
        }
        EXPECT_THROW(session.Save(), TUnreadFileError);
        EXPECT_TRUE(ReadBytes(path) == bytes);
    }
}

// Two windows with the file open: each keeps what the other saved; one recipe changed in
// both is kept twice, the later save's as "NAME (2)", and that save says so.
TEST(RecipeFile, TwoWindowsEditingAtOnceKeepEveryChange) {
    QTemporaryDir folder;
    const QString path = folder.filePath("recipes.txt");
    WriteBytes(path, kHandEdited);
    TRecipeFileSession first = Opened(path);
    TRecipeFileSession second = Opened(path);
    first.Put(Changed(*first.Find(u"PBS"), u"140 mM"), u"PBS");
    first.Put({u"Mine", {}, {}, {{u"Urea", u"8 M", {}, {}, {}, {}}}});
    second.Put(Changed(*second.Find(u"PBS"), u"150 mM"), u"PBS");
    second.Put(Changed(*second.Find(u"TE"), u"20 mM"), u"TE");
    second.Remove(u"Mine"); // never there for it: nothing to remove
    EXPECT_TRUE(first.Save().isEmpty());
    const QStringList told = second.Save();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.front().toStdString(),
              "The recipe \"PBS\" was changed in another window too; both are kept, this one as "
              "\"PBS (2)\".");
    EXPECT_EQ(NamesIn(path), (std::vector<std::u16string>{u"TE", u"PBS", u"Mine", u"PBS (2)"}));
    TRecipeFileSession after = Opened(path);
    EXPECT_EQ(after.Find(u"PBS")->components.front().amount, u"140 mM");
    EXPECT_EQ(after.Find(u"PBS (2)")->components.front().amount, u"150 mM");
    EXPECT_EQ(after.Find(u"TE")->components.front().amount, u"20 mM");
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(path)).startsWith(u"# our lab's buffers\n"));
    // A removal here of a recipe changed there keeps the change.
    TRecipeFileSession third = Opened(path);
    TRecipeFileSession fourth = Opened(path);
    third.Put(Changed(*third.Find(u"TE"), u"30 mM"), u"TE");
    third.Save();
    fourth.Remove(u"TE");
    fourth.Remove(u"Mine");
    fourth.Save();
    EXPECT_EQ(NamesIn(path), (std::vector<std::u16string>{u"TE", u"PBS", u"PBS (2)"}));
}

// Two sessions saving in threads of their own, each adding recipes one save at a time, under
// the lock: every recipe of both is in the file at the end.
TEST(RecipeFile, TwoWritersSavingAtOnceLoseNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath("recipes.txt");
    WriteBytes(path, kHandEdited);
    constexpr int kSaves = 15;
    auto writer = [&](char16_t who) {
        TRecipeFileSession session = Opened(path);
        for (int i = 0; i < kSaves; ++i) {
            session.Put({std::u16string(1, who) + QString::number(i).toStdU16String(),
                         {},
                         {},
                         {{u"Urea", u"1 M", {}, {}, {}, {}}}});
            session.Save();
        }
    };
    std::thread a(writer, u'a');
    std::thread b(writer, u'b');
    a.join();
    b.join();
    const std::vector<std::u16string> names = NamesIn(path);
    EXPECT_EQ(names.size(), 2u + 2 * kSaves);
    for (const char16_t who : {u'a', u'b'}) {
        for (int i = 0; i < kSaves; ++i) {
            const std::u16string name =
                std::u16string(1, who) + QString::number(i).toStdU16String();
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end())
                << QString::fromStdU16String(name).toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

// The starter set installed with the program reads, and seeds a user's own file.
TEST(RecipeFile, TheStarterSetSeedsAUsersOwnFile) {
    QTemporaryDir tree;
    const QString bin = tree.filePath("bin/");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(tree.filePath("share/brelvix")));
    ASSERT_TRUE(QFile::copy(BRELVIX_STARTER_RECIPES, tree.filePath("share/brelvix/recipes.txt")));
    const TCompoundFilePlace place =
        FindDataFilePlace(QStringLiteral("recipes.txt"), bin, false, false, tree.filePath("data"));
    EXPECT_EQ(place.path, tree.filePath("data/brelvix/recipes.txt"));
    TRecipeFileSession session(place);
    session.Open();
    std::vector<std::u16string> names;
    for (const TRecipe& recipe : session.Recipes()) {
        names.push_back(recipe.name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"PBS", u"TBS", u"TE", u"TAE 50X", u"TBE 10X",
                                                  u"SSC 20X", u"LB broth"}));
    EXPECT_TRUE(ReadBytes(place.path) == ReadBytes(BRELVIX_STARTER_RECIPES));
    // Every recipe names its source.
    const QString text = QString::fromUtf8(ReadBytes(place.path));
    EXPECT_EQ(text.count(QStringLiteral("# Source: ")), 7);
}

// A tmpfs of its own with no room left: the save fails with the system's reason, the old
// file stays byte for byte, and the same save goes through once there is room.
TEST(RecipeFile, AFullDiskIsASaveErrorAndTheOldFileStaysWhole) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    QTemporaryDir folder;
    const QByteArray mountPoint = QFile::encodeName(folder.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
        GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    }
    const QString path = folder.filePath("recipes.txt");
    WriteBytes(path, kHandEdited);
    TRecipeFileSession session = Opened(path);
    TRecipe big{u"Big", {}, {}, {}};
    for (int i = 0; i < 400; ++i) {
        big.components.push_back(
            {u"Component " + QString::number(i).toStdU16String(), u"1 mM", {}, {}, {}, {}});
    }
    session.Put(big);
    const QString filler = folder.filePath("filler");
    {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (file.write(block) == block.size() && file.flush()) {
        }
    }
    try {
        session.Save();
        ADD_FAILURE() << "saved on a full disk";
    } catch (const TFileCreateError& error) {
        EXPECT_NE(QString::fromStdU16String(error.Message())
                      .indexOf(QString::fromLocal8Bit(std::strerror(ENOSPC)).left(10)),
                  -1)
            << QString::fromStdU16String(error.Message()).toStdString();
    }
    EXPECT_TRUE(ReadBytes(path) == kHandEdited);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"filler", "recipes.txt"}));
    QFile::remove(filler);
    session.Save();
    EXPECT_EQ(NamesIn(path), (std::vector<std::u16string>{u"TE", u"PBS", u"Big"}));
    ::umount2(mountPoint.constData(), MNT_DETACH);
}

} // namespace
