// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Files far from the usual: a million lines, a 10 MB line, nothing but NUL bytes, and a
// 10 MB weight. Each loads to what the reading rules say, or fails with its error, and the
// file on disk is never touched by the load.
#include "CompoundTestSupport.h"
#include "compounds/CompoundFile.h"
#include "conversion/NumberErrors.h"
#include "conversion/NumberText.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace brelvix;
using namespace brelvix::test;

namespace {

const TLocaleCodec kUtf8Codec(QByteArrayLiteral("UTF-8"));

class CompoundFileFaults : public ::testing::Test {
protected:
    // Writes the bytes as compounds.txt, loads them, checks that the file is unchanged, and
    // checks that a save and a second load give the same table.
    std::vector<TCompound> LoadAndRoundTrip(const QByteArray& bytes) {
        WriteBytes(path_, bytes);
        TCompoundTable table;
        LoadCompoundFile(path_, table, kUtf8Codec);
        EXPECT_TRUE(ReadBytes(path_) == bytes) << "the load changed the file";
        const QString copy = folder_.filePath(QStringLiteral("copy.txt"));
        SaveCompoundFile(copy, table, kUtf8Codec);
        TCompoundTable again;
        LoadCompoundFile(copy, again, kUtf8Codec);
        EXPECT_TRUE(again.Entries() == table.Entries()) << "save and load changed the table";
        return table.Entries();
    }

    // Loads bytes that must fail: the error's text; the table keeps what it held and the
    // file its bytes.
    std::u16string LoadError(const QByteArray& bytes) {
        WriteBytes(path_, bytes);
        TCompoundTable table;
        table.Assign({{QStringLiteral("kept"), 1}});
        try {
            LoadCompoundFile(path_, table, kUtf8Codec);
        } catch (const TProgramError& error) {
            EXPECT_EQ(table.Count(), 1);
            EXPECT_TRUE(ReadBytes(path_) == bytes) << "the load changed the file";
            return error.Message();
        }
        return u"(no error)";
    }

    QTemporaryDir folder_;
    QString path_ = folder_.filePath(QStringLiteral("compounds.txt"));
};

constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

TEST_F(CompoundFileFaults, MillionLinesAllArrive) {
    constexpr int kLines = 1'000'000;
    QByteArray bytes;
    bytes.reserve(kLines * 26);
    for (int i = kLines; i > 0; --i) { // in reverse, so the load has to sort
        bytes += "Compound " + QByteArray::number(i).rightJustified(7, '0') + '\t' +
                 QByteArray::number(i * 0.25) + "\r\n";
    }
    const std::vector<TCompound> entries = LoadAndRoundTrip(bytes);
    ASSERT_EQ(entries.size(), kLines + 2u);
    EXPECT_EQ(entries.front(), (TCompound{QStringLiteral("Compound 0000001"), 0.25}));
    EXPECT_EQ(entries[kLines - 1], (TCompound{QStringLiteral("Compound 1000000"), 250000}));
    EXPECT_EQ(entries[kLines].name, QStringLiteral("DNA (double-stranded)"));
}

TEST_F(CompoundFileFaults, TenMegabyteLineIsOneName) {
    const QByteArray name(kTenMegabytes, 'x');
    const std::vector<TCompound> entries = LoadAndRoundTrip(name + "\t58.44\r\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], (TCompound{QString::fromLatin1(name), 58.44}));
}

TEST_F(CompoundFileFaults, TenMegabyteWeightReadsOrFailsWithItsError) {
    const QByteArray zeros(kTenMegabytes, '0');
    EXPECT_EQ(LoadError("Salt\t1" + zeros + "\r\n"), u"Gleitkommaüberlauf");
    // The conversion error quotes the whole weight text.
    EXPECT_EQ(LoadError("Salt\t1" + zeros + "x\r\n"),
              u"'1" + QString::fromLatin1(zeros).toStdU16String() +
                  u"x' ist kein gültiger Gleitkommawert");
    const std::vector<TCompound> entries = LoadAndRoundTrip("Salt\t1." + zeros + "\r\n");
    EXPECT_EQ(entries.back(), (TCompound{QStringLiteral("Salt"), 1}));
}

TEST_F(CompoundFileFaults, FileOfNulBytesIsOneNameOfNuls) {
    const QByteArray nuls(65536, '\0');
    const std::vector<TCompound> entries = LoadAndRoundTrip(nuls);
    ASSERT_EQ(entries.size(), 3u);
    const QString name(nuls.size(), QChar(0));
    EXPECT_TRUE(std::count(entries.begin(), entries.end(), TCompound{name, 0}) == 1);
}

} // namespace
