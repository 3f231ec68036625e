/*
 * Runs mw through the program at kCli and checks three outcomes: a weight with status 0, a faulty
 * formula with 1 and wrong arguments with 2.
 */
#include "RunProcess.h"

#include <gtest/gtest.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;

TEST(CliFormulaWeight, PrintsTheFormulaAndItsWeight) {
    auto result = RunProcess(kCli, {"mw", "CuSO4·5H2O"});
    EXPECT_EQ(result.out, "CuSO4·5H2O\t=\t249.677 g/mol\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    result = RunProcess(kCli, {"mw", "NaCl"});
    EXPECT_EQ(result.out, "NaCl\t=\t58.44 g/mol\n");
}

// Positions count from 1: in K4[Fe(CN)6) the last character is the 11th, and it meets the '[' that
// is still open.
TEST(CliFormulaWeight, AFormulaErrorIsACalculationErrorOnStandardError) {
    const auto result = RunProcess(kCli, {"mw", "K4[Fe(CN)6)"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "brelvix-cli: error: ')' does not close '[' at position 11\n");
}

TEST(CliFormulaWeight, WrongArgumentsAreUsageErrors) {
    // No formula, two formulas, and an option that mw does not take.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"mw"}, {"mw", "NaCl", "KCl"}, {"mw", "--mw", "1"}}) {
        const auto result = RunProcess(kCli, arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Usage:"), std::string::npos);
    }
}

} // namespace
