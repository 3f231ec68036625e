// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundWeightLookup.h"
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "compounds/FileErrors.h"
#include "conversion/Utf8.h"

#include <QTemporaryDir>
#include <sys/stat.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// The rejected weight's line is its line in the file, whatever the order of the names and
// the line ends; the message the window shows stays the weight's own.
TEST(CompoundWeightLookup, ARejectedWeightCarriesItsLineAndText) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    WriteBytes(path, "Zeta\t1\r\nBeta\t2\rGamma\t3\nAlpha\t1,5x\r\nDelta\t4\n");
    TCompoundTable table;
    try {
        LoadCompoundFile(path, table);
        ADD_FAILURE() << "the file was read";
    } catch (const TWeightLineError& e) {
        EXPECT_EQ(e.LineNumber(), 4);
        EXPECT_EQ(e.WeightText(), QStringLiteral("1,5x"));
        EXPECT_FALSE(e.TooLarge());
        EXPECT_STREQ(e.what(), "'1.5x' ist kein gültiger Gleitkommawert");
    }
    TCompoundFileSession session(TCompoundFilePlace{path, {}, {}});
    TCompoundWeightFile file(session);
    EXPECT_EQ(ToUtf8(file.WeightOf(u"Zeta").fileError),
              "the compound file " + path.toStdString() +
                  ", line 4: the weight '1,5x' is not a number");
}

TEST(CompoundWeightLookup, CloseNamesHoldingTheTypedTextComeFirst) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    WriteBytes(path, "DTA\t1\r\nDithiothreitol (DTT)\t154.25\r\nTris base\t121.14\r\n");
    TCompoundFileSession session(TCompoundFilePlace{path, {}, {}});
    TCompoundWeightFile file(session);
    const TCompoundWeight dtt = file.WeightOf(u"dtt");
    EXPECT_EQ(dtt.file, path.toStdU16String());
    EXPECT_FALSE(dtt.storedWeight);
    ASSERT_FALSE(dtt.closeNames.empty());
    EXPECT_EQ(dtt.closeNames.front(), u"Dithiothreitol (DTT)");
    EXPECT_EQ(file.WeightOf(u"tris BASE").storedWeight, 121.14);
}

// In a file too large to measure every name, the close names come from an index of pieces
// of the names: a name one letter off is still found first, and the names holding the typed
// text still come first, shortest first.
TEST(CompoundWeightLookup, CloseNamesInALargeFileFindTheNameMeant) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    QByteArray text = "Dithiothreitol (DTT)\t154.25\r\nDTT solution\t1\r\nTris base\t121.14\r\n";
    const char* syllables[] = {"ka", "lo", "mi", "nu", "pe", "ra", "si", "to", "ve", "zu"};
    for (int i = 0; i < 20000; ++i) {
        QByteArray name;
        for (int k = i; k > 0 || name.isEmpty(); k /= 10) {
            name += syllables[k % 10];
        }
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        text += name + "ol\t" + QByteArray::number(100 + i % 400) + "\r\n";
    }
    WriteBytes(path, text);
    TCompoundFileSession session(TCompoundFilePlace{path, {}, {}});
    TCompoundWeightFile file(session);
    const TCompoundWeight misspelt = file.WeightOf(u"Dithiothreitl (DTT)");
    ASSERT_FALSE(misspelt.closeNames.empty());
    EXPECT_EQ(misspelt.closeNames.front(), u"Dithiothreitol (DTT)");
    const TCompoundWeight part = file.WeightOf(u"dtt");
    ASSERT_GE(part.closeNames.size(), 2U);
    EXPECT_EQ(part.closeNames[0], u"DTT solution");
    EXPECT_EQ(part.closeNames[1], u"Dithiothreitol (DTT)");
    const TCompoundWeight oneOff = file.WeightOf(u"Tris bse");
    ASSERT_FALSE(oneOff.closeNames.empty());
    EXPECT_EQ(oneOff.closeNames.front(), u"Tris base");
}

// A FIFO in the file's place is refused at once, not waited on.
TEST(CompoundWeightLookup, AFileThatIsNoRegularFileIsRefused) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    TCompoundFileSession session(TCompoundFilePlace{path, {}, {}});
    TCompoundWeightFile file(session);
    EXPECT_EQ(ToUtf8(file.ReadError()),
              "cannot read the compound file " + path.toStdString() + ": not a regular file");
}

} // namespace
