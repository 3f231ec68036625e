// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A compound file that a member of a lab's group replaced by something huge: the tool refuses
// it or loads it within its memory, says so and ends, never hangs and never aborts. Run under
// an address-space limit (prlimit --as), as a user's session or a small machine has one.
#include "RunProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;
constexpr qint64 kMiB = 1 << 20;
constexpr qint64 kLimit = 1024 * kMiB;

enum class TContent { Nul, LineFeed };

// A sparse file of NUL bytes costs no disk; line feeds are written.
void Plant(const QString& path, TContent content, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (content == TContent::Nul) {
        ASSERT_TRUE(file.resize(size));
        return;
    }
    const QByteArray piece(kMiB, '\n');
    for (qint64 written = 0; written < size; written += piece.size()) {
        ASSERT_EQ(file.write(piece), piece.size());
    }
}

struct TPlantedCase {
    const char* what;
    TContent content;
    qint64 size;
    const char* said; // what standard error holds
};

void PrintTo(const TPlantedCase& c, std::ostream* os) {
    *os << c.what;
}

class PlantedFile : public ::testing::TestWithParam<TPlantedCase> {};

TEST_P(PlantedFile, IsRefusedOrLoadedAndSaidNeverAnAbort) {
#ifdef BRELVIX_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: the program cannot "
                    "run under an address-space limit";
#endif
    if (::access("/usr/bin/prlimit", X_OK) != 0) {
        GTEST_SKIP() << "no prlimit (util-linux) to set the address-space limit";
    }
    const TPlantedCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("compounds.txt"));
    Plant(path, c.content, c.size);
    const auto result =
        RunProcess("/usr/bin/prlimit", {"--as=" + std::to_string(kLimit), kCli, "NaCl", "1", "g/l",
                                        "M", "--db", path.toStdString()});
    // Ended by itself, with an error status, not by a signal.
    EXPECT_GT(result.exitCode, 0) << result.err;
    EXPECT_LT(result.exitCode, 126) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    // An empty name in the list of close names would show as a comma after a comma or a colon.
    EXPECT_EQ(result.err.find(": ,"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(", ,"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    UnderAGigabyte, PlantedFile,
    ::testing::Values(
        // Larger than all the memory left: refused before a byte is read.
        TPlantedCase{"FourGigabytesOfNul", TContent::Nul, 4096 * kMiB,
                     "is too large to load (4294967296 bytes)"},
        // Each empty line would cost its record: refused after a count of a few of them.
        TPlantedCase{"SixtyFourMegabytesOfLineFeeds", TContent::LineFeed, 64 * kMiB,
                     "is too large to load (67108864 bytes)"},
        // Fits by its size, but not its text in UTF-16 as well: refused before it is read.
        TPlantedCase{"HalfAGigabyteOfNul", TContent::Nul, 512 * kMiB,
                     "is too large to load (536870912 bytes)"},
        // Loaded: four million empty names, none of them offered as a close name.
        TPlantedCase{"FourMegabytesOfLineFeeds", TContent::LineFeed, 4 * kMiB,
                     "no compound named 'NaCl' in "}),
    [](const testing::TestParamInfo<TPlantedCase>& info) { return info.param.what; });

} // namespace
