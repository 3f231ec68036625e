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

class WeighTable : public ::testing::TestWithParam<TBenchCase> {};

TEST_P(WeighTable, PrintsTheMassToDissolve) {
    const auto result = RunProcess(kCli, GetParam().arguments);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Mass = concentration × volume (× weight for the M family), worked by hand.
INSTANTIATE_TEST_SUITE_P(
    Table, WeighTable,
    ::testing::Values(
        // 0.150 mol/l × 0.5 l × 58.44 g/mol
        TBenchCase{{"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44"},
                   "NaCl: 150 mM in 500 ml\t=\t4.383 g\n"},
        // 4.383 g / 0.98
        TBenchCase{{"weigh", "NaCl", "150", "mM", "500 ml", "--mw", "58.44", "--purity", "98"},
                   "NaCl: 150 mM in 500 ml\t=\t4.47244897959184 g\n"},
        TBenchCase{{"weigh", "NaCl", "150", "mM", "0.5 l", "--mw=58.44", "--to", "mg"},
                   "NaCl: 150 mM in 0.5 l\t=\t4383 mg\n"},
        // 10 mg/l × 250 µl = 2.5 µg: the largest unit in which the mass is at least 1
        TBenchCase{{"weigh", "X", "10", "mg/l", "250ul"}, "X: 10 mg/l in 250 µl\t=\t2.5 µg\n"},
        // 2 g per 100 ml × 50 ml = 1 g, just at the limit of " g"
        TBenchCase{{"weigh", "Agarose", "2", "%", "50ml"}, "Agarose: 2 % in 50 ml\t=\t1 g\n"},
        // the alias mg/ml is g/l: 5 g/l × 2 ml = 10 mg
        TBenchCase{{"weigh", "BSA", "5", "mg/ml", "2ml"}, "BSA: 5 mg/ml in 2 ml\t=\t10 mg\n"},
        // 1 nmol/l × 1 µl × 58.44 g/mol = 58.44 fg
        TBenchCase{{"weigh", "NaCl", "1", "nM", "1µl", "--mw", "58.44"},
                   "NaCl: 1 nM in 1 µl\t=\t58.44 fg\n"},
        // below 1 ag the mass stays in ag: 1e-18 × 1e-15 × 1 g = 1E-15 ag
        TBenchCase{{"weigh", "X", "1", "aM", "1fl", "--mw", "1"}, "X: 1 aM in 1 fl\t=\t1E-15 ag\n"},
        TBenchCase{{"weigh", "X", "0", "M", "1l", "--mw", "1"}, "X: 0 M in 1 l\t=\t0 g\n"},
        // the weight from --formula: 39.098 + 35.45
        TBenchCase{{"weigh", "salt", "1", "M", "1l", "--formula", "KCl", "--db", kDatabase},
                   "salt: 1 M in 1 l\t=\t74.548 g\n"},
        // from the compound file, as the window's weight field shows it
        TBenchCase{{"weigh", "Sodium chloride", "100", "mM", "1l", "--db", kDatabase},
                   "Sodium chloride: 100 mM in 1 l\t=\t5.844 g\n"},
        TBenchCase{{"weigh", "Heavy", "1", "M", "1l", "--db", kDatabase},
                   "Heavy: 1 M in 1 l\t=\t12345.6789 g\n"},
        // not in the file: the name read as a formula, 22.990 + 35.45
        TBenchCase{{"weigh", "NaCl", "1", "M", "100ml", "--db", kDatabase},
                   "NaCl: 1 M in 100 ml\t=\t5.844 g\n"},
        // the g/l family needs no weight at all
        TBenchCase{{"weigh", "Sodium chlorid", "1", "g/l", "1l", "--db", kDatabase},
                   "Sodium chlorid: 1 g/l in 1 l\t=\t1 g\n"}));

struct TErrorCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
};

class WeighErrors : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(WeighErrors, AreReportedOnStandardError) {
    const auto result = RunProcess(kCli, GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().err), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WeighErrors,
    ::testing::Values(
        TErrorCase{{"weigh", "X", "1,5", "M", "1l", "--mw", "1"}, 2, "'1,5' is not a number"},
        TErrorCase{{"weigh", "X", "1", "kg/l", "1l"}, 2, "unknown unit 'kg/l'"},
        TErrorCase{{"weigh", "X", "1", "mg", "1l"}, 2, "the unit 'mg' does not fit here"},
        TErrorCase{{"weigh", "X", "1", "g/l", "500"}, 2, "'500' is not a volume"},
        TErrorCase{{"weigh", "X", "1", "g/l", "-500ml"}, 2, "a volume cannot be negative"},
        TErrorCase{
            {"weigh", "X", "1", "g/l", "1l", "--to", "ml"}, 2, "the unit 'ml' does not fit here"},
        TErrorCase{{"weigh", "Sodium chlorid", "1", "M", "1l", "--db", kDatabase},
                   2,
                   "no weight for 'Sodium chlorid'"},
        TErrorCase{{"weigh", "X", "1", "M", "1l", "--formula", "Xy"},
                   1,
                   "error: unknown element symbol 'Xy' at position 1"},
        TErrorCase{{"weigh", "X", "1", "M", "1l", "--mw", "0"},
                   1,
                   "error: the molecular weight must be above 0"},
        TErrorCase{{"weigh", "X", "-1", "M", "1l", "--mw", "58.44"},
                   1,
                   "error: a concentration cannot be negative"},
        TErrorCase{{"weigh", "X", "1", "g/l", "1l", "--purity", "0"},
                   1,
                   "error: the purity must be above 0 and at most 100 %"},
        TErrorCase{{"weigh", "X", "1", "g/l", "1l", "--purity", "100.5"},
                   1,
                   "error: the purity must be above 0 and at most 100 %"},
        TErrorCase{{"weigh", "X", "1e300", "M", "1e300l", "--mw", "1"},
                   1,
                   "error: the mass is beyond the range of a double"},
        TErrorCase{{"weigh", "X", "1", "M"}, 2, "Usage:"}));

} // namespace
