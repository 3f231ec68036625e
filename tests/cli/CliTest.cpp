#include "RunProcess.h"

#include <gtest/gtest.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;

struct TSingleCase {
    std::vector<std::string> arguments;
    std::string out;
    int exitCode;
};

class SingleConversion : public ::testing::TestWithParam<TSingleCase> {};

TEST_P(SingleConversion, PrintsTheWindowsLine) {
    const auto result = RunProcess(kCli, GetParam().arguments);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SingleConversion,
    ::testing::Values(
        TSingleCase{{"NaCl", "1", " g/l", " M", "--mw", "58.440000"},
                    "NaCl: 1 g/l\t=\t0.0171115674195756 M\n",
                    0},
        TSingleCase{{"NaCl", "1", "M", "%", "--mw", "58.440000"}, "NaCl: 1 M\t=\t5.844 %\n", 0},
        TSingleCase{{"--mw", "58.440000", "NaCl", "250", "mg/l", "mM"},
                    "NaCl: 250 mg/l\t=\t4.27789185489391 mM\n",
                    0},
        TSingleCase{{"DNA (double-stranded)", "1", "µg", "µmoles", "--mw", "1000"},
                    "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles\n",
                    0},
        TSingleCase{{"DNA (single-stranded)", "1", "ug", "umoles", "--mw", "1000"},
                    "DNA (single-stranded): 1 µg\t=\t3.24675324675325E-6 µmoles\n",
                    0},
        TSingleCase{{"DNA (double-stranded)", "1", "pmoles", "g", "--mw", "1000"},
                    "DNA (double-stranded): 1 pmoles\t=\t6.16E-7 g\n",
                    0},
        TSingleCase{{"NaCl", "-5", "g/l", "g/l", "--mw", "1"}, "NaCl: -5 g/l\t=\t-5 g/l\n", 0},
        // A unit that is no list entry stays as typed, as in the window.
        TSingleCase{{"NaCl", "1", "kg/l", "mg/l", "--mw", "1"}, "NaCl: 1 kg/l\t=\t1000 mg/l\n", 0},
        TSingleCase{{"", "1", "g/l", "M", "--mw", "1"}, "No compound present!\n", 1},
        TSingleCase{{"NaCl", "1", "g/l", "M", "--mw", "0"}, "Error: Missing parameter!\n", 1}));

TEST(CliUsage, WithoutWeightOrFileNothingIsGuessed) {
    const auto result =
        RunProcess(kCli, {"NaCl", "1", "g/l", "M", "--db", "/nonexistent/compounds.txt"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no compound named \"NaCl\""), std::string::npos);
}

TEST(CliUsage, BadCommandLinesExitTwoWithUsageOnStderr) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{},
                                               {"NaCl", "1", "g/l"},
                                               {"NaCl", "1", "g/l", "M", "--mw"},
                                               {"NaCl", "1", "g/l", "M", "--frobnicate"},
                                               {"--batch", "NaCl"}}) {
        const auto result = RunProcess(kCli, arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.empty());
        EXPECT_NE(result.err.find("Usage:"), std::string::npos);
    }
}

TEST(CliUsage, HelpDescribesBothForms) {
    const auto result = RunProcess(kCli, {"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("NAME AMOUNT FROM TO"), std::string::npos);
    EXPECT_NE(result.out.find("--batch"), std::string::npos);
}

TEST(CliBatch, AnswersEveryLineInOrder) {
    const std::string input = "NaCl\t1\t58.440000\t g/l\t M\n"
                              "\t1\t1\t g/l\t M\n"
                              "X\t1\t0\t g/l\t M\r\n"
                              "DNA (double-stranded)\t1\t1000\tµg\tµmoles";
    const auto result = RunProcess(kCli, {"--batch"}, input);
    EXPECT_EQ(result.out, "NaCl: 1 g/l\t=\t0.0171115674195756 M\n"
                          "No compound present!\n"
                          "Error: Missing parameter!\n"
                          "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

TEST(CliBatch, TakesFieldsAsTheWindowHoldsThemWithoutAliases) {
    const auto result = RunProcess(kCli, {"--batch"}, "NaCl\t1\t58.44\tg/l\tM\n");
    // "g/l" without its blank has the prefix slot "g" and the base "/l": no rule, value 1.
    EXPECT_EQ(result.out, "NaCl: 1 g/l\t=\t1 M\n");
}

TEST(CliBatch, RejectedLinesKeepTheirPlaceAndAreReportedByNumber) {
    const std::string input = "a\tb\n"
                              "\xff\xfe\t1\t1\t g/l\t %\n"
                              "X\t1\t1\t g/l\t %\n"
                              "\xc0\xaf\t1\t1\t g/l\t %\n"
                              "X\t1\t1\t g/l\t %\textra\n"
                              "\n";
    const auto result = RunProcess(kCli, {"--batch"}, input);
    EXPECT_EQ(result.out, "\n\nX: 1 g/l\t=\t0.1 %\n\n\n\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "line 1: expected 5 TAB-separated fields, found 2\n"
                          "line 2: not valid UTF-8\n"
                          "line 4: not valid UTF-8\n"
                          "line 5: expected 5 TAB-separated fields, found 6\n"
                          "line 6: expected 5 TAB-separated fields, found 1\n");
}

TEST(CliBatch, LineEndingInsideACharacterIsNotValidUtf8) {
    // A character cut after its first byte, after two of three, after three of four; the
    // last line has no line break, so the cut is at the very end of the input.
    const std::string input = "X\t1\t1\t g/l\t %\xc3\n"
                              "X\t1\t1\t g/l\t %\xe2\x82\r\n"
                              "X\t1\t1\t g/l\t %\n"
                              "X\t1\t1\t g/l\t %\xf0\x9d\x84";
    const auto result = RunProcess(kCli, {"--batch"}, input);
    EXPECT_EQ(result.out, "\n\nX: 1 g/l\t=\t0.1 %\n\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "line 1: not valid UTF-8\n"
                          "line 2: not valid UTF-8\n"
                          "line 4: not valid UTF-8\n");
}

TEST(CliBatch, EmptyInputGivesEmptyOutput) {
    const auto result = RunProcess(kCli, {"--batch"}, "");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.exitCode, 0);
}

} // namespace

namespace {

const std::string kDatabase = BRELVIX_CLI_DATABASE;

TEST(CliDatabase, WeightComesFromTheFileByExactThenCaseInsensitiveName) {
    auto result = RunProcess(kCli, {"Sodium chloride", "25", "g/l", "M", "--db", kDatabase});
    EXPECT_EQ(result.out, "Sodium chloride: 25 g/l\t=\t0.427789185489391 M\n");
    EXPECT_EQ(result.exitCode, 0);
    // "salt" is stored twice, differing in case: the exact name wins over the first match.
    result = RunProcess(kCli, {"SALT", "1", "M", "g/l", "--db", kDatabase});
    EXPECT_EQ(result.out, "SALT: 1 M\t=\t3 g/l\n");
    result = RunProcess(kCli, {"sALT", "1", "M", "g/l", "--db", kDatabase});
    EXPECT_EQ(result.out, "sALT: 1 M\t=\t1 g/l\n");
}

TEST(CliDatabase, WeightIsTakenAsTheWindowShowsIt) {
    // The window holds 12345.678900 for a stored 12345.678901.
    const auto result = RunProcess(kCli, {"Heavy", "1", "M", "g/l", "--db", kDatabase});
    EXPECT_EQ(result.out, "Heavy: 1 M\t=\t12345.6789 g/l\n");
}

TEST(CliDatabase, NucleicAcidsTakeTheDefaultSizeUnlessGivenOne) {
    auto result =
        RunProcess(kCli, {"DNA (double-stranded)", "1", "ug", "umoles", "--db", kDatabase});
    EXPECT_EQ(result.out, "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles\n");
    result = RunProcess(kCli, {"DNA (double-stranded)", "1", "ug", "umoles", "--mw", "2000"});
    EXPECT_EQ(result.out, "DNA (double-stranded): 1 µg\t=\t8.11688311688312E-7 µmoles\n");
}

TEST(CliDatabase, UnknownNameListsCloseNames) {
    const auto result = RunProcess(kCli, {"Sodium chlorid", "1", "g/l", "M", "--db", kDatabase});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("no compound named \"Sodium chlorid\""), std::string::npos);
    EXPECT_NE(result.err.find("  Sodium chloride\n"), std::string::npos);
}

TEST(CliDatabase, FileOfTheOldWindowsProgramKeepsItsUmlauts) {
    const auto result =
        RunProcess(kCli, {"Säure X", "1", "M", "g/l", "--db", BRELVIX_FIXTURES "windows1252.txt"});
    EXPECT_EQ(result.out, "Säure X: 1 M\t=\t98.08 g/l\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(CliDatabase, BrokenFileIsAClearError) {
    const auto result =
        RunProcess(kCli, {"X", "1", "g/l", "M", "--db", BRELVIX_FIXTURES "bad_weight.txt"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("'abc' ist kein gültiger Gleitkommawert"), std::string::npos);
}

} // namespace
