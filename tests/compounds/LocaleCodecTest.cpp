#include "compounds/LocaleCodec.h"
#include "compounds/ExecutableFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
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

TEST(ExecutableFolder, NamesTheFolderOfThisBinary) {
    const QString folder = ExecutableFolder();
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_TRUE(QFileInfo::exists(folder + "compounds_tests"));
    EXPECT_EQ(CompoundFilenameBesideExecutable(), folder + "compounds.txt");
}

} // namespace
