// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/LocaleCodec.h"
#include "compounds/ExecutableFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <iconv.h>
#include <langinfo.h>

using namespace brelvix;

namespace {

TEST(LocaleCodec, FollowsTheLocaleAndTakesUtf8ForPlainAscii) {
    const TLocaleCodec codec;
    const QByteArray libc = nl_langinfo(CODESET);
    if (libc == "ANSI_X3.4-1968") {
        EXPECT_EQ(codec.CodeSet(), "UTF-8");
    } else {
        EXPECT_EQ(codec.CodeSet(), libc);
    }
}

TEST(LocaleCodec, EightBitCodeSetDecodesEveryByteAndRefusesWhatItCannotHold) {
    const TLocaleCodec latin9(QByteArrayLiteral("ISO-8859-15"));
    EXPECT_FALSE(latin9.IsUtf8());
    EXPECT_EQ(latin9.Decode("\xa4 \xb5"), QStringLiteral("€ µ"));
    EXPECT_EQ(latin9.Encode(QStringLiteral("€ µ")), QByteArray("\xa4 \xb5"));
    EXPECT_EQ(latin9.Encode(QStringLiteral("Ω")), std::nullopt);
}

TEST(LocaleCodec, MultiByteCodeSetReplacesBrokenSequences) {
    const TLocaleCodec eucjp(QByteArrayLiteral("EUC-JP"));
    EXPECT_EQ(eucjp.Decode("a\xa4\xa2"
                           "b\xff"),
              QStringLiteral("aあb\uFFFD"));
    EXPECT_EQ(eucjp.Encode(QStringLiteral("あ")), QByteArray("\xa4\xa2"));
}

// Every byte of an old Windows file against the C library's own Windows-1252 table, which
// has no character for five bytes; those become the C1 controls of the same number.
TEST(LocaleCodec, Utf8CodeSetReadsBytesThatAreNoUtf8AsWindows1252) {
    const TLocaleCodec utf8(QByteArrayLiteral("UTF-8"));
    iconv_t cp1252 = iconv_open("UTF-16LE", "CP1252");
    ASSERT_NE(cp1252, reinterpret_cast<iconv_t>(-1));
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        // 0xFF first: never UTF-8, whatever follows.
        const QByteArray bytes = QByteArray("\xFF") + char(byte);
        const QString text = utf8.Decode(bytes);
        ASSERT_EQ(text.size(), 2) << byte;
        EXPECT_EQ(text[0], QChar(0xFF));
        char in = char(byte);
        char16_t out = 0;
        char* inPointer = &in;
        char* outPointer = reinterpret_cast<char*>(&out);
        std::size_t inLeft = 1, outLeft = 2;
        const bool assigned =
            iconv(cp1252, &inPointer, &inLeft, &outPointer, &outLeft) != std::size_t(-1);
        EXPECT_EQ(text[1].unicode(), assigned ? out : char16_t(byte)) << std::hex << byte;
        EXPECT_EQ(assigned,
                  byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D)
            << std::hex << byte;
    }
    iconv_close(cp1252);
    // Bytes that are UTF-8 stay UTF-8; other code sets keep their own rule.
    EXPECT_EQ(utf8.Decode("Caf\xC3\xA9"), QStringLiteral("Café"));
    EXPECT_EQ(TLocaleCodec(QByteArrayLiteral("EUC-JP")).Decode("\xff"), QStringLiteral("\uFFFD"));
}

TEST(ExecutableFolder, NamesTheFolderOfThisBinary) {
    const QString folder = ExecutableFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_TRUE(QFileInfo::exists(folder + "compounds_tests"));
    EXPECT_EQ(CompoundFilenameBesideExecutable(), folder + "compounds.txt");
}

} // namespace
