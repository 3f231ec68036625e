/*
 * Runs the program at kCli through RunProcess and checks its batch mode and its help by output
 * text and exit status. The batch table pairs a whole standard input with the complete text of
 * both streams, so a shifted or missing line fails a case just as a wrong result does. The usage
 * and help tests share nothing with the table but the path.
 */
#include "RunProcess.h"

#include <gtest/gtest.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;
const std::string kDatabase = BRELVIX_CLI_DATABASE;

struct TBatchCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string err;
    int exitCode;
};

class BenchBatch : public ::testing::TestWithParam<TBatchCase> {};

// A failed line has to leave an empty line in out and put its reason in err under the input's line
// number, which keeps output line N beside input line N.
TEST_P(BenchBatch, AnswersEveryLineInItsPlace) {
    const auto result = RunProcess(kCli, GetParam().arguments, GetParam().input);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BenchBatch,
    ::testing::Values(
        TBatchCase{{"mw", "--batch"},
                   "\xEF\xBB\xBFNaCl\r\nXy\n(NH4)2SO4",
                   "NaCl\t=\t58.44 g/mol\n\n(NH4)2SO4\t=\t132.134 g/mol\n",
                   "line 2: error: unknown element symbol 'Xy' at position 1\n",
                   1},
        // options as trailing --name=value fields; the command line's apply to every line
        TBatchCase{{"weigh", "--batch", "--db", kDatabase},
                   "NaCl\t150\tmM\t500ml\t--mw=58.44\t--purity=98\n"
                   "Sodium chloride\t100\tmM\t1l\n"
                   "X\t1\tM\n"
                   "X\t1\tM\t1l\t--mw\n"
                   "X\t1\tM\t1l\t--colour=red\n"
                   "X\t1,5\tg/l\t1l\n",
                   "NaCl: 150 mM in 500 ml\t=\t4.47244897959184 g\n"
                   "Sodium chloride: 100 mM in 1 l\t=\t5.844 g\n\n\n\n\n",
                   "line 3: weigh expects NAME AMOUNT UNIT VOLUME, got 3 field(s)\n"
                   "line 4: option --mw needs the form --mw=value\n"
                   "line 5: unknown option --colour for weigh\n"
                   "line 6: '1,5' is not a number\n",
                   1},
        TBatchCase{{"dilute", "--batch"},
                   "X\t100\tµM\t10\tµM\t500µl\n"
                   "X\t10\tµM\t100\tµM\t500µl\n",
                   "X: 100 µM to 10 µM, 500 µl\t=\t50 µl stock + 450 µl diluent\n\n",
                   "line 2: error: the target concentration is above the stock concentration\n",
                   1},
        TBatchCase{{"dna", "--batch", "--length", "200"},
                   "10\tng/µl\tnM\n"
                   "1\tng\tcopies\t--length=5000\n",
                   "dsDNA 200 bp: 10 ng/µl\t=\t81.1688311688312 nM\n"
                   "dsDNA 5000 bp: 1 ng\t=\t195524050.649351 copies\n",
                   "",
                   0},
        TBatchCase{{"dna", "--batch"}, "", "", "", 0}));

// Misuse of the command line itself gives 2, where a bad input line gives 1.
TEST(BenchBatchUsage, PositionalArgumentsBesideBatchAreAUsageError) {
    const auto result = RunProcess(kCli, {"mw", "--batch", "NaCl"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--batch takes its calculations from standard input only"),
              std::string::npos);
}

} // namespace

namespace {

TEST(BenchHelp, DescribesEveryFormWithAnExampleThatRuns) {
    const auto help = RunProcess(kCli, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    const std::vector<std::vector<std::string>> examples = {
        {"mw", "CuSO4·5H2O"},
        {"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44"},
        {"dilute", "NaCl", "1", "M", "150", "mM", "50ml"},
        {"dna", "10", "ng/µl", "nM", "--length", "200"}};
    for (const std::vector<std::string>& example : examples) {
        std::string line = "  brelvix-cli";
        for (const std::string& argument : example) {
            line += " " + argument;
        }
        // The line break makes the example match up to the end of a help line, not the start of a
        // longer one.
        EXPECT_NE(help.out.find(line + "\n"), std::string::npos) << line;
        const auto result = RunProcess(kCli, example);
        EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
    }
    // A subcommand's --help is the same text.
    EXPECT_EQ(RunProcess(kCli, {"dna", "--help"}).out, help.out);
}

} // namespace
