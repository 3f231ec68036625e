/*
 * Runs single dilute calculations through the program at kCli and checks the stock and diluent
 * volumes it prints. The table covers runs that succeed and compares the full output line; the
 * test after it covers refusals, where the exit status separates a calculation that cannot be done
 * from arguments that cannot be used. Results come back in the unit of the final volume, so 1 l
 * gives 0.15 l and 0.85 l, not millilitres.
 */
#include "RunProcess.h"

#include <gtest/gtest.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;
const std::string kDatabase = BRELVIX_CLI_DATABASE;

struct TBenchCase {
    std::vector<std::string> arguments;
    std::string out;
};

class DiluteTable : public ::testing::TestWithParam<TBenchCase> {};

// Units are printed in one spelling, so the uM typed in the first case is expected back as µM.
// Standard error is not compared, just shown if the status is wrong.
TEST_P(DiluteTable, PrintsStockAndDiluentVolumes) {
    const auto result = RunProcess(kCli, GetParam().arguments);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Stock volume = final volume × target / stock, the rest diluent; worked by hand.
INSTANTIATE_TEST_SUITE_P(
    Table, DiluteTable,
    ::testing::Values(
        TBenchCase{{"dilute", "X", "100", "µM", "10", "uM", "500µl"},
                   "X: 100 µM to 10 µM, 500 µl\t=\t50 µl stock + 450 µl diluent\n"},
        TBenchCase{{"dilute", "NaCl", "1", "M", "150", "mM", "1 l"},
                   "NaCl: 1 M to 150 mM, 1 l\t=\t0.15 l stock + 0.85 l diluent\n"},
        // % and g/l are both by mass: no weight needed
        TBenchCase{{"dilute", "Tween", "10", "%", "1", "%", "50ml"},
                   "Tween: 10 % to 1 %, 50 ml\t=\t5 ml stock + 45 ml diluent\n"},
        TBenchCase{{"dilute", "X", "1", "%", "1", "g/l", "10ml"},
                   "X: 1 % to 1 g/l, 10 ml\t=\t1 ml stock + 9 ml diluent\n"},
        // 5 M × 58.44 = 292.2 g/l; 100 ml × 10 / 292.2 = 3.42231348391513 ml
        TBenchCase{{"dilute", "NaCl", "5", "M", "10", "mg/ml", "100ml", "--mw", "58.44"},
                   "NaCl: 5 M to 10 mg/ml, 100 ml\t=\t3.42231348391513 ml stock + "
                   "96.5776865160849 ml diluent\n"},
        // 1 % = 10 g/l; 10 mM × 74.092 g/mol (40.078 + 2 × 17.007) = 0.74092 g/l
        TBenchCase{{"dilute", "X", "1", "%", "10", "mM", "10ml", "--formula", "Ca(OH)2"},
                   "X: 1 % to 10 mM, 10 ml\t=\t0.74092 ml stock + 9.25908 ml diluent\n"},
        TBenchCase{{"dilute", "X", "1", "M", "1", "M", "1l"},
                   "X: 1 M to 1 M, 1 l\t=\t1 l stock + 0 l diluent\n"},
        TBenchCase{{"dilute", "X", "1", "M", "0", "M", "2nl"},
                   "X: 1 M to 0 M, 2 nl\t=\t0 nl stock + 2 nl diluent\n"},
        // the weight from the compound file: 1 M = 58.44 g/l
        TBenchCase{{"dilute", "Sodium chloride", "1", "M", "5.844", "g/l", "1l", "--db", kDatabase},
                   "Sodium chloride: 1 M to 5.844 g/l, 1 l\t=\t0.1 l stock + 0.9 l diluent\n"}));

TEST(CliDilute, ErrorsExitOneForCalculationsAndTwoForUsage) {
    struct TErrorCase {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    // Status 1 is for readable input with no valid answer: 1 ml at 100 µM from a 10 µM stock would
    // take 1 ml × 100 / 10 = 10 ml of stock. Status 2 covers a name the compound file lacks when M
    // to g/l needs its weight, a unit that is no concentration, and a missing volume.
    for (const TErrorCase& c : std::vector<TErrorCase>{
             {{"dilute", "X", "10", "µM", "100", "µM", "1ml"},
              1,
              "error: the target concentration is above the stock concentration"},
             {{"dilute", "X", "-1", "M", "1", "mM", "1ml"},
              1,
              "error: a concentration cannot be negative"},
             {{"dilute", "Sodium chlorid", "1", "M", "1", "g/l", "1ml", "--db", kDatabase},
              2,
              "no weight for 'Sodium chlorid'"},
             {{"dilute", "X", "1", "M", "1", "copies", "1ml"}, 2, "does not fit here"},
             {{"dilute", "X", "1", "M", "1", "mM"}, 2, "Usage:"}}) {
        const auto result = RunProcess(kCli, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.err;
        EXPECT_EQ(result.out, "");
        // A fragment is enough here, so the text around it may change without touching the table.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

} // namespace
