// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFile.h"
#include "CompoundTestSupport.h"
#include "compounds/CompoundText.h"
#include "compounds/FileErrors.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Tests how compound files are loaded and saved, mostly through real files in a temporary folder
// and partly through the in-memory steps (DecodeCompoundText, ParseCompoundText,
// EncodeCompoundFile). Parameter tables drive the loads of fixtures, of unmarked Windows-1252
// bytes and of mixed encodings; each table is paired with one test body that compares entries, or
// message and line. The save tests check bytes, round trips, links and permissions. Error helpers
// turn an exception into its text and give a bracketed marker when nothing was thrown, so one
// string comparison covers both outcomes.
const QString kFixtures = QStringLiteral(BRELVIX_FIXTURES);
// The two codecs stand for the user's locale and matter in both directions: they settle how a file
// without a mark is read, and whether a save starts with a byte-order mark.
const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));
const TLocaleCodec kLatin1Codec(QByteArrayLiteral("ISO-8859-1"));

std::vector<TCompound> Load(const QString& fixture) {
    TCompoundTable table;
    LoadCompoundFile(kFixtures + fixture, table, kUtf8Codec);
    return table.Entries();
}

// The marker returned without an exception equals no expected message, so a load that wrongly
// succeeds fails the comparison with a readable text. Exceptions other than TProgramError pass
// through and fail the test.
std::u16string LoadError(const QString& fixture) {
    TCompoundTable table;
    try {
        LoadCompoundFile(kFixtures + fixture, table, kUtf8Codec);
    } catch (const TProgramError& e) {
        EXPECT_EQ(table.Count(), 0) << "a failed load leaves the table empty";
        return e.Message();
    }
    return u"(no error)";
}

// A load adds these two entries when the file has no line for them, so they turn up in the
// expected lists even where the fixture says nothing of them.
const TCompound kDs{QStringLiteral("DNA (double-stranded)"), 0};
const TCompound kSs{QStringLiteral("DNA (single-stranded)"), 0};

// The entries are compared as a vector, so their order counts as much as their content.
struct TLoadCase {
    const char* fixture;
    std::vector<TCompound> entries;
};

class LoadFixture : public ::testing::TestWithParam<TLoadCase> {};

TEST_P(LoadFixture, GivesEntriesInNameOrder) {
    EXPECT_EQ(Load(QString::fromLatin1(GetParam().fixture)), GetParam().entries);
}

// The expected order ignores case: "b" stands before "DNA", though by character code a small b
// would come after a capital D.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadFixture,
    ::testing::Values(
        TLoadCase{"empty.txt", {kDs, kSs}},
        TLoadCase{"unsorted.txt", {{"A", 1}, {"b", 2}, kDs, kSs}},
        TLoadCase{"no_tab.txt", {kDs, kSs, {"Ethanol", 0}}},
        // The comma becomes a point and only 100 characters after it are kept.
        TLoadCase{"comma_weight.txt", {kDs, kSs, {"Long", 1.1111111111111112}, {"Salt", 2.5}}},
        // A line equal to a DNA line but for case stands for it; another weight text does not.
        TLoadCase{"case_equal_dna.txt", {{"dna (DOUBLE-stranded)", 0}, kSs}},
        TLoadCase{"dna_weight_text.txt", {kDs, kDs, kSs}},
        TLoadCase{"utf8_bom.txt", {kDs, kSs, {QStringLiteral("Glückssalz"), 12.5}}},
        TLoadCase{"utf16le_bom.txt", {kDs, kSs, {QStringLiteral("µ-Salz"), 3}}},
        TLoadCase{"utf16be_bom.txt", {kDs, kSs, {QStringLiteral("µ-Salz"), 3}}},
        TLoadCase{"cr_only.txt", {{"a", 1}, {"b", 2}, kDs, kSs}},
        TLoadCase{"lf_only.txt", {{"a", 1}, {"b", 2}, kDs, kSs}},
        TLoadCase{"empty_line.txt", {{"", 0}, {"a", 1}, {"b", 2}, kDs, kSs}},
        // Names equal but for case keep the order of their lines.
        TLoadCase{"case_names.txt", {kDs, kSs, {"salt", 1}, {"Salt", 2}, {"SALT", 3}}},
        // Nothing is trimmed from a name; the weight may have blanks around it.
        TLoadCase{"blanks.txt", {{" Water ", 18.02}, kDs, kSs}}));

struct TErrorCase {
    const char* fixture;
    std::u16string message;
};

class LoadFixtureError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(LoadFixtureError, IsReportedAndLeavesTheTableEmpty) {
    EXPECT_EQ(LoadError(QString::fromLatin1(GetParam().fixture)), GetParam().message);
}

// This is the message without a line number, for text whose mark already fixed the encoding. The
// refusal of an unmarked mixed file adds the line; see MixedFile.
const std::u16string kEncodingError =
    u"Keine Zuordnung für Unicode-Zeichen in der Multibyte-Zielcodeseite vorhanden";

// The quoted text is the weight as the parser got it. In '1.2.5' the comma has already become a
// point, and in '1\t2' only the first tab split the line, so the second one stayed in the weight.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadFixtureError,
    ::testing::Values(TErrorCase{"bad_weight.txt", u"'abc' ist kein gültiger Gleitkommawert"},
                      TErrorCase{"comma_after_point.txt",
                                 u"'1.2.5' ist kein gültiger Gleitkommawert"},
                      TErrorCase{"empty_weight.txt", u"'' ist kein gültiger Gleitkommawert"},
                      TErrorCase{"extra_tabs.txt", u"'1\t2' ist kein gültiger Gleitkommawert"},
                      TErrorCase{"overflow.txt", u"Gleitkommaüberlauf"},
                      TErrorCase{"invalid_utf8_after_bom.txt", kEncodingError},
                      TErrorCase{"utf16_odd.txt", kEncodingError}));

TEST(CompoundFileLoad, NoFileGivesAnEmptyTableWithoutDnaEntries) {
    QTemporaryDir folder;
    TCompoundTable table;
    // The table starts filled, so a count of 0 after the load proves that a missing file clears
    // it, rather than leaving it untouched.
    table.Assign({{"old", 1}});
    LoadCompoundFile(folder.filePath("compounds.txt"), table, kUtf8Codec);
    EXPECT_EQ(table.Count(), 0);
    // A folder of that name is no file either.
    QDir(folder.path()).mkdir("compounds.txt");
    LoadCompoundFile(folder.filePath("compounds.txt"), table, kUtf8Codec);
    EXPECT_EQ(table.Count(), 0);
}

TEST(CompoundFileLoad, NulCharacterDoesNotEndTheText) {
    const auto entries = Load("nul.txt");
    // An assertion that ends the test here, because the searches below say little about a list of
    // the wrong length.
    ASSERT_EQ(entries.size(), 5u);
    // The name is built from QChar(0) plus "b", since a plain C string literal starting with NUL
    // would be taken as empty. Finding "c" afterwards shows that reading went on past the NUL.
    EXPECT_NE(std::find(entries.begin(), entries.end(), TCompound{QString(QChar(0)) + "b", 2}),
              entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), TCompound{"c", 3}), entries.end());
}

TEST(CompoundFileLoad, UnmarkedBytesAreReadInTheLocaleCodeSet) {
    // Byte F6 is ö in ISO-8859-1. Followed by "n" it cannot be UTF-8, so the same bytes also serve
    // for the fallback under the UTF-8 codec below.
    const QByteArray latin1 = "K\xf6nigswasser\t1\r\n";
    const auto entries =
        EntriesOf(ParseCompoundText(DecodeCompoundText(latin1, kLatin1Codec), TTextComparison()));
    // The name sorts after both DNA entries, so it is the last one.
    EXPECT_EQ(entries.back(), (TCompound{QStringLiteral("Königswasser"), 1}));
    // In a UTF-8 locale bytes that are no UTF-8 are a file written by older Windows programs.
    const auto old =
        EntriesOf(ParseCompoundText(DecodeCompoundText(latin1, kUtf8Codec), TTextComparison()));
    EXPECT_EQ(old.back().name, QStringLiteral("Königswasser"));
}

// Files without a mark under a UTF-8 locale: Windows-1252 when they are not UTF-8, read from
// disk (in pieces where they are large), saved and read again with nothing lost.
struct TOldWindowsCase {
    // Also becomes the test's name through the generator at the end of the table, so it must be
    // unique there and consist of letters, digits and underscores.
    const char* what;
    QByteArray bytes;
    QStringList names; // besides the DNA entries
};

// Google Test finds this overload by argument-dependent lookup. Without it a failing case would be
// shown as a dump of the object's raw bytes.
void PrintTo(const TOldWindowsCase& c, std::ostream* os) {
    *os << c.what;
}

class OldWindowsFile : public ::testing::TestWithParam<TOldWindowsCase> {};

// One pass through the whole cycle: write the bytes, load with a fingerprint, compare names, save
// over the same file, check the bytes on disk, then load again and compare the entries.
TEST_P(OldWindowsFile, ReadsEveryCharacterAndSavesItInUtf8) {
    const TOldWindowsCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    WriteBytes(path, c.bytes);
    TCompoundTable table;
    std::optional<TFileFingerprint> fingerprint;
    LoadCompoundFile(path, table, kUtf8Codec, &fingerprint);
    // The fingerprint taken during the load must equal one computed afterwards from the untouched
    // file, also when the load had to change its mind about the encoding.
    EXPECT_EQ(fingerprint, FingerprintOfFile(path)) << "the close would take the file as changed";
    QStringList names;
    for (const TCompound& compound : table.Entries()) {
        // Drops the entries that the case does not list: the DNA entries, and the filler lines
        // that only give the file its size.
        if (!compound.name.startsWith("DNA (") && !compound.name.startsWith("Filler")) {
            names << compound.name;
        }
    }
    QStringList expected = c.names;
    // Both lists are sorted by QString's own order, so the table's sorting plays no part and a
    // case may list its names in any order.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    SaveCompoundFile(path, table, kUtf8Codec);
    const QByteArray saved = ReadBytes(path);
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF"));
    for (const QString& name : c.names) {
        // The tab is part of the search, so a name cut short or followed by stray characters is
        // not accepted.
        EXPECT_TRUE(saved.contains(name.toUtf8() + '\t')) << name.toStdString();
    }
    TCompoundTable again;
    LoadCompoundFile(path, again, kUtf8Codec);
    EXPECT_EQ(again.Entries(), table.Entries());
}

// Two megabytes of plain lines, so that the file is read in more than one piece.
QByteArray Filler() {
    QByteArray lines;
    // The loop ends on size, not on a line count, and the number makes each name distinct. The
    // lines are pure ASCII, which reads the same in UTF-8 and Windows-1252, so they never
    // influence which encoding is chosen.
    for (int i = 0; lines.size() < 2 * 1024 * 1024; ++i) {
        lines += "Filler " + QByteArray::number(i) + "\t1\r\n";
    }
    return lines;
}

// In the second case 80, 8A and 9F map to U+20AC, U+0160 and U+0178, while the five bytes that
// Windows-1252 leaves unassigned become the control characters of the same number. Nothing may be
// dropped or replaced, as the save has to write it back.
INSTANTIATE_TEST_SUITE_P(
    Table, OldWindowsFile,
    ::testing::Values(
        TOldWindowsCase{"Umlauts", "S\xe4ure X\t1\r\nCaf\xe9\t2\r\n", {"Café", "Säure X"}},
        TOldWindowsCase{"HighTableAndUnassignedBytes",
                        "\x80 \x8a\x9f\t1\r\n\x81\x8d\x8f\x90\x9d\t2\r\n",
                        {QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d"),
                         QString::fromUtf16(u"\u20ac \u0160\u0178")}},
        TOldWindowsCase{"ValidUtf8StaysUtf8", "Caf\xc3\xa9\t2\r\n", {"Café"}},
        // The bytes that are no UTF-8 come after the first piece was read: the whole file is
        // Windows-1252, the first piece too.
        TOldWindowsCase{"LargeFileBrokenLate",
                        "Caf\xe9\t2\r\n" + Filler() + "S\xe4ure\t1\r\n",
                        {"Café", "Säure"}}),
    [](const testing::TestParamInfo<TOldWindowsCase>& info) { return info.param.what; });

// A file without a mark that holds UTF-8 and bytes that are not: read as Windows-1252 it would
// turn every UTF-8 character into two, so it is refused at the line of the first such byte,
// and the table stays empty. A Windows-1252 file that happens to hold a pair that is UTF-8
// ("Ã¤") is refused as well: the price of never garbling a UTF-8 file.
struct TMixedCase {
    const char* what;
    QByteArray bytes;
    // Counted from 1, as the message shows it.
    long line;
};

void PrintTo(const TMixedCase& c, std::ostream* os) {
    *os << c.what;
}

class MixedFile : public ::testing::TestWithParam<TMixedCase> {};

TEST_P(MixedFile, IsRefusedAtItsFirstLineThatIsNotUtf8) {
    const TMixedCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    WriteBytes(path, c.bytes);
    TCompoundTable table;
    // The entry put in here must still be there after the refusal: the final check expects exactly
    // "Before", so the load may not touch the table until the text is decoded.
    table.Assign({{"Before", 1}});
    try {
        LoadCompoundFile(path, table, kUtf8Codec);
        // Unlike FAIL, ADD_FAILURE does not leave the test, so the table is still checked below.
        ADD_FAILURE() << "loaded";
    } catch (const TEncodingError& error) {
        EXPECT_EQ(error.LineNumber(), c.line);
        EXPECT_EQ(error.Message(), u"Keine Zuordnung für Unicode-Zeichen in der "
                                   u"Multibyte-Zielcodeseite vorhanden. (Zeile " +
                                       QString::number(c.line).toStdU16String() + u")");
    }
    EXPECT_EQ(table.Entries(), (std::vector<TCompound>{{"Before", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixedFile,
    ::testing::Values(
        TMixedCase{"OneBadByte", "Natriumchlorid \xc3\xa4\t58.44\r\nBad \xff byte\t1\r\n", 2},
        TMixedCase{"BadByteFirst", "Bad \xff byte\t1\r\nNatriumchlorid \xc3\xa4\t58.44\r\n", 1},
        TMixedCase{"CutCharacterAtALineEnd", "A \xc3\xa4\t1\nB\t2\rC \xc3\t3\r\n", 3},
        TMixedCase{"Windows1252WithAUtf8Pair", "Caf\xe9\t1\r\nM\xc3\xa4rz\t2\r\n", 1},
        TMixedCase{"Utf8InTheFirstPieceBadByteLate",
                   "Caf\xc3\xa9\t2\r\n" + Filler() + "S\xe4ure\t1\r\n",
                   2 + static_cast<long>(Filler().count('\n'))},
        TMixedCase{"BadByteFirstUtf8Late", "S\xe4ure\t1\r\n" + Filler() + "Caf\xc3\xa9\t2\r\n", 1}),
    [](const testing::TestParamInfo<TMixedCase>& info) { return info.param.what; });

TEST(CompoundFileLoad, Utf8FileEndingInsideACharacterIsAnEncodingError) {
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the "c" of "ckssalz" is one.
    const QByteArray start = "\xEF\xBB\xBF"
                             "Gl\xC3\xBC"
                             "ckssalz\t12.5\r\nZ";
    // The first byte of a two-byte character, two of three, three of four.
    for (const QByteArray& cut :
         {QByteArray("\xC3"), QByteArray("\xE2\x82"), QByteArray("\xF0\x9D\x84")}) {
        // Each cut is tried in three places: inside a name after "Z", at the start of a new line,
        // and directly after the mark. With three cuts that makes nine files.
        for (const QByteArray& bytes :
             {start + cut, start + "\t1\r\n" + cut, QByteArray("\xEF\xBB\xBF") + cut}) {
            QTemporaryDir folder;
            const QString path = folder.filePath("compounds.txt");
            WriteBytes(path, bytes);
            TCompoundTable table;
            try {
                LoadCompoundFile(path, table, kUtf8Codec);
                ADD_FAILURE() << "loaded " << bytes.toHex().toStdString();
            } catch (const TEncodingError&) {
            }
            EXPECT_EQ(table.Count(), 0);
        }
    }
    // The same characters whole are read.
    const QByteArray whole = start + "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E";
    EXPECT_EQ(DecodeCompoundText(whole, kUtf8Codec),
              QStringLiteral("Glückssalz\t12.5\r\nZé€\U0001D11E"));
}

TEST(CompoundFileSave, WritesSortedCrLfLinesWithBomInUtf8) {
    TCompoundTable table;
    table.Assign({{"Urea", 60.06}, {"ethanol", 46.07}, {"", 0}, {"Tris", 1.0 / 3}});
    // The entries go in unsorted and come out in an order that ignores case, the empty name first.
    // 1.0 / 3 is written with 15 digits. No DNA lines appear, because the load adds them and the
    // save does not.
    EXPECT_EQ(EncodeCompoundFile(table.Records(), table.Comparison(), kUtf8Codec),
              QByteArray("\xEF\xBB\xBF\t0\r\nethanol\t46.07\r\nTris\t0.333333333333333\r\n"
                         "Urea\t60.06\r\n"));
    EXPECT_EQ(EncodeCompoundFile(table.Records(), table.Comparison(), kLatin1Codec),
              QByteArray("\t0\r\nethanol\t46.07\r\nTris\t0.333333333333333\r\nUrea\t60.06\r\n"));
}

// Even under UTF-8 no mark is written when there is no entry.
TEST(CompoundFileSave, EmptyTableIsAZeroByteFile) {
    EXPECT_TRUE(EncodeCompoundFile({}, TTextComparison(), kUtf8Codec).isEmpty());
    EXPECT_TRUE(EncodeCompoundFile({}, TTextComparison(), kLatin1Codec).isEmpty());
}

TEST(CompoundFileSave, NameOutsideTheCodeSetSwitchesTheWholeFileToUtf8) {
    const std::vector<TCompound> entries{{QStringLiteral("Königswasser"), 1},
                                         {QStringLiteral("Ωmega"), 2}};
    // Ω does not exist in ISO-8859-1. A file has one encoding, so ö is written as two bytes as
    // well, and the mark tells the next load about it. With the first entry alone, below, ö stays
    // the single byte F6.
    EXPECT_EQ(EncodeCompoundFile(RecordsOf(entries), TTextComparison(), kLatin1Codec),
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("Königswasser\t1\r\nΩmega\t2\r\n").toUtf8());
    EXPECT_EQ(EncodeCompoundFile(RecordsOf({entries[0]}), TTextComparison(), kLatin1Codec),
              QByteArray("K\xf6nigswasser\t1\r\n"));
}

// Weights are stored with 15 significant digits, so a weight read with more digits comes
// back as its 15-digit value; everything else comes back unchanged, and a saved file is
// saved again byte for byte.
std::vector<TCompound> AsStored(std::vector<TCompound> entries) {
    for (TCompound& compound : entries) {
        // Takes the same way as a save and a load: 1.1111111111111112 becomes the text
        // 1.11111111111111 and is read back as that shorter value.
        compound.mw = ParseStrictNumber(FormatGeneralNumber(compound.mw));
    }
    return entries;
}

TEST(CompoundFileSave, RoundTripKeepsEveryEntry) {
    for (const char* fixture : {"unsorted.txt", "utf16le_bom.txt", "empty_line.txt",
                                "case_names.txt", "comma_weight.txt", "nul.txt", "blanks.txt"}) {
        // Under ISO-8859-1 a saved file may have no mark, so it has to be loaded again with the
        // codec that wrote it.
        for (const TLocaleCodec* codec : {&kUtf8Codec, &kLatin1Codec}) {
            QTemporaryDir folder;
            const QString path = folder.filePath("compounds.txt");
            TCompoundTable first;
            LoadCompoundFile(kFixtures + fixture, first, *codec);
            SaveCompoundFile(path, first, *codec);
            const QByteArray saved = ReadBytes(path);
            TCompoundTable second;
            LoadCompoundFile(path, second, *codec);
            EXPECT_EQ(second.Entries(), AsStored(first.Entries()))
                << fixture << " " << codec->CodeSet().data();
            // The weights are already at 15 digits by now, so a second save has to give identical
            // bytes. A difference would mean that files drift with each save.
            SaveCompoundFile(path, second, *codec);
            EXPECT_EQ(ReadBytes(path), saved) << fixture << " " << codec->CodeSet().data();
        }
    }
}

TEST(CompoundFileSave, FailureLeavesTheFolderAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    QDir(folder.path()).mkdir("compounds.txt");
    // A file inside the folder shows that the failed save neither removed nor emptied what stood
    // at the path.
    WriteBytes(path + "/inside.txt", "kept");
    TCompoundTable table;
    table.Assign({{"Urea", 60.06}});
    try {
        SaveCompoundFile(path, table, kUtf8Codec);
        FAIL() << "saved over a folder";
    } catch (const TFileCreateError& e) {
        const std::u16string prefix =
            u"Datei \"" + path.toStdU16String() + u"\" kann nicht erstellt werden. ";
        // Only the fixed part is compared, since the reason after it depends on the system's
        // language.
        EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix);
        EXPECT_GT(e.Message().size(), prefix.size()) << "the system's reason follows";
        EXPECT_NE(e.Message().back(), u'.');
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(ReadBytes(path + "/inside.txt"), "kept");
    // Hidden entries are listed too, so a temporary file whose name starts with a dot would also
    // be found.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"compounds.txt"})
        << "no temporary file is left behind";
}

TEST(CompoundFileSave, MissingFolderIsACreationError) {
    QTemporaryDir folder;
    const QString path = folder.filePath("gone/compounds.txt");
    TCompoundTable table;
    EXPECT_THROW(SaveCompoundFile(path, table, kUtf8Codec), TFileCreateError);
    // The save must not create the missing folder on its own.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(CompoundFileSave, ReplacesTheOldContentWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    // Far longer than the 12 bytes written next, so a save that did not cut off the old content
    // would leave a tail of x.
    WriteBytes(path, QByteArray(100000, 'x'));
    TCompoundTable table;
    table.Assign({{"Urea", 60.06}});
    SaveCompoundFile(path, table, kLatin1Codec);
    EXPECT_EQ(ReadBytes(path), "Urea\t60.06\r\n");
}

TEST(CompoundFileSave, LinkKeepsPointingAtItsTargetWhichGetsTheContent) {
    QTemporaryDir folder;
    const QString target = folder.filePath("real.txt");
    const QString link = folder.filePath("compounds.txt");
    WriteBytes(target, "old\t1\r\n");
    ASSERT_TRUE(QFile::link(target, link));
    TCompoundTable table;
    table.Assign({{"new", 2}});
    SaveCompoundFile(link, table, kLatin1Codec);
    // A rename onto the link's own path would put a plain file in its place and leave real.txt
    // old. This check and the next one together rule that out.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), "new\t2\r\n");
}

// The C library's text for an error number in the process locale, as the report shows it.
std::u16string SystemText(int errorNumber) {
    // strerror's text is in the locale's encoding. It gets the same trimming as the message, so
    // the comparisons hold in whatever language the tests run.
    return TrimSystemDescription(QString::fromLocal8Bit(std::strerror(errorNumber)))
        .toStdU16String();
}

std::u16string SaveError(const QString& path) {
    TCompoundTable table;
    table.Assign({{"Urea", 60.06}});
    try {
        SaveCompoundFile(path, table, kUtf8Codec);
    } catch (const TFileCreateError& e) {
        return e.Message();
    }
    return u"(saved)";
}

// Runs a save as a user without the super-user's rights (in a child process when the tests
// run as root, who may write everywhere); the error's text, or "(saved)".
std::u16string SaveErrorWithoutRootRights(const QString& path) {
    // An ordinary user is already bound by the permissions, so no child process is needed.
    if (::geteuid() != 0) {
        return SaveError(path);
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        return u"(no pipe)";
    }
    // Giving up root cannot be undone within a process, so a child does it and sends the message
    // back through the pipe. It leaves by _exit, which runs no exit handlers and does not flush
    // the test runner's buffered output a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        // 3 stays when the rights could not be dropped, and 4 means the message was not written
        // whole. The parent reports both as "(child failed)".
        int status = 3;
        // The group has to change first: once the user id is no longer root's, setgid would be
        // refused.
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            const QByteArray message = QString::fromStdU16String(SaveError(path)).toUtf8();
            status =
                ::write(channel[1], message.constData(), message.size()) == message.size() ? 0 : 4;
        }
        ::_exit(status);
    }
    ::close(channel[1]);
    QByteArray message;
    char buffer[4096];
    // Reads until end of file, which comes only because the parent has closed its own writing end.
    // Reading before waitpid also keeps a child from blocking forever on a full pipe.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, n);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return u"(child failed)";
    }
    return QString::fromUtf8(message).toStdU16String();
}

std::u16string CreateErrorPrefix(const QString& path) {
    return u"Datei \"" + path.toStdU16String() + u"\" kann nicht erstellt werden. ";
}

TEST(CompoundFileSave, ErrorCarriesTheCLibrarysTextInTheUsersLanguage) {
    QTemporaryDir folder;
    const QString directory = folder.filePath("compounds.txt");
    QDir(folder.path()).mkdir("compounds.txt");
    EXPECT_EQ(SaveError(directory), CreateErrorPrefix(directory) + SystemText(EISDIR));
    const QString missing = folder.filePath("gone/compounds.txt");
    EXPECT_EQ(SaveError(missing), CreateErrorPrefix(missing) + SystemText(ENOENT));
    // A write-protected file in a folder the user may write.
    const QString protectedFile = folder.filePath("protected/compounds.txt");
    QDir(folder.path()).mkdir("protected");
    WriteBytes(protectedFile, "old\t1\r\n");
    // QTemporaryDir creates its folder for the owner alone. The other user needs read and execute
    // rights to reach the file inside.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther);
    // This folder is writable for the other user too, so the refusal can only come from the file's
    // own permissions.
    QFile::setPermissions(folder.filePath("protected"),
                          QFile::permissions(folder.path()) | QFile::WriteOther);
    QFile::setPermissions(protectedFile, QFile::ReadOwner | QFile::ReadOther);
    EXPECT_EQ(SaveErrorWithoutRootRights(protectedFile),
              CreateErrorPrefix(protectedFile) + SystemText(EACCES));
    // Replacing a file by rename needs rights on the folder, not on the file, so it would have
    // worked here. The old content shows that the save respects the file's write protection.
    EXPECT_EQ(ReadBytes(protectedFile), "old\t1\r\n");
}

// The reverse of the case before: no new file can be made beside the target, so the save has to
// open the existing one and write into it.
TEST(CompoundFileSave, WritableFileInAFolderTheUserCannotWriteIsWrittenInPlace) {
    QTemporaryDir folder;
    const QString path = folder.filePath("compounds.txt");
    // Must happen before the folder loses its write permission below. The 1000 bytes also reveal a
    // missing truncation, as the new content has 15.
    WriteBytes(path, QByteArray(1000, 'x'));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                    QFile::WriteOther);
    QFile::setPermissions(folder.path(),
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    EXPECT_EQ(SaveErrorWithoutRootRights(path), u"(saved)");
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBFUrea\t60.06\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"compounds.txt"});
    // Without write permission on the folder, QTemporaryDir could not delete the file in it at the
    // end.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(FileErrors, SystemDescriptionIsTrimmedOfBlanksControlsAndPeriods) {
    EXPECT_EQ(TrimSystemDescription("Permission denied. \r\n"), "Permission denied");
    EXPECT_EQ(TrimSystemDescription("Zugriff verweigert..."), "Zugriff verweigert");
    EXPECT_EQ(TrimSystemDescription("..."), "");
    // The error classes trim the description themselves: the period and line feed given here are
    // gone from the message. The path stands in quotes in the creation error but not in the open
    // error.
    EXPECT_EQ(TFileOpenError("/x/compounds.txt", "No such file or directory.\n").Message(),
              u"Datei /x/compounds.txt kann nicht geöffnet werden. No such file or directory");
    EXPECT_EQ(TFileCreateError("/x/compounds.txt", "Is a directory").Message(),
              u"Datei \"/x/compounds.txt\" kann nicht erstellt werden. Is a directory");
}

} // namespace
