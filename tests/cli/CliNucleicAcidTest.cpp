/*
 * Runs single dna conversions through the program at kCli, between mass, moles, copies and
 * concentrations. Mass and moles are joined by a weight made from the length and a factor per base
 * or base pair; a volume joins an amount to a concentration. The table compares the printed line
 * of successful runs, and the test after it pairs refused arguments with their exit status and
 * part of the message.
 */
#include "RunProcess.h"

#include <gtest/gtest.h>

using brelvix::test::RunProcess;

namespace {

const std::string kCli = BRELVIX_CLI_PATH;

struct TBenchCase {
    std::vector<std::string> arguments;
    std::string out;
};

class NucleicAcidTable : public ::testing::TestWithParam<TBenchCase> {};

// The type picks both the factor and the length unit: 1 µg of 1000 bp dsDNA is 10^6 / (616 × 1000)
// = 1.62337662337662 pmoles, while ssDNA counts nt and its 308 doubles that to 3.24675324675325.
// --factor replaces the type's own value. A unit typed with ul is printed with µl.
TEST_P(NucleicAcidTable, ConvertsThroughTheMolecularWeight) {
    const auto result = RunProcess(kCli, GetParam().arguments);
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Weight = factor × length; copies = moles × 6.02214076e23. Worked by hand.
INSTANTIATE_TEST_SUITE_P(
    Table, NucleicAcidTable,
    ::testing::Values(
        // 0.01 g/l / (616 × 200 g/mol) = 81.1688311688312 nM
        TBenchCase{{"dna", "10", "ng/µl", "nM", "--length", "200"},
                   "dsDNA 200 bp: 10 ng/µl\t=\t81.1688311688312 nM\n"},
        // 1e-9 g / 3,080,000 g/mol × 6.02214076e23
        TBenchCase{{"dna", "1", "ng", "copies", "--length", "5000"},
                   "dsDNA 5000 bp: 1 ng\t=\t195524050.649351 copies\n"},
        // the same per µl
        TBenchCase{{"dna", "1", "ng/ul", "copies/ul", "--length=5000"},
                   "dsDNA 5000 bp: 1 ng/µl\t=\t195524050.649351 copies/µl\n"},
        // as the window: 1 µg of 1000 bp = 1.62337662337662E-6 µmoles
        TBenchCase{{"dna", "1", "µg", "pmoles", "--length", "1000"},
                   "dsDNA 1000 bp: 1 µg\t=\t1.62337662337662 pmoles\n"},
        TBenchCase{{"dna", "1", "µg", "pmoles", "--length", "1000", "--type", "ssDNA"},
                   "ssDNA 1000 nt: 1 µg\t=\t3.24675324675325 pmoles\n"},
        // 10^6 / 321470
        TBenchCase{{"dna", "1", "µg", "pmoles", "--length", "1000", "--type", "rna"},
                   "RNA 1000 nt: 1 µg\t=\t3.11071017513298 pmoles\n"},
        // 10^6 / 650000
        TBenchCase{{"dna", "1", "µg", "pmoles", "--length", "1000", "--factor", "650"},
                   "dsDNA 1000 bp: 1 µg\t=\t1.53846153846154 pmoles\n"},
        // an amount in a volume: 1e-6 g / 616000 g/mol / 50e-6 l = 32.4675324675325 nM
        TBenchCase{{"dna", "1", "µg", "nM", "--length", "1000", "--volume", "50µl"},
                   "dsDNA 1000 bp: 1 µg\t=\t32.4675324675325 nM\n"},
        // and back: 10 nM × 20 µl × 61,600 g/mol = 12.32 ng
        TBenchCase{{"dna", "10", "nM", "ng", "--length", "100", "--volume", "20 µl"},
                   "dsDNA 100 bp: 10 nM\t=\t12.32 ng\n"},
        TBenchCase{{"dna", "6.02214076e11", "copies", "pmoles", "--length", "1"},
                   "dsDNA 1 bp: 6.02214076e11 copies\t=\t1 pmoles\n"},
        // the same measure needs no weight
        TBenchCase{{"dna", "1500", "ng", "µg", "--length", "0"},
                   "dsDNA 0 bp: 1500 ng\t=\t1.5 µg\n"}));

TEST(CliNucleicAcid, ErrorsExitOneForCalculationsAndTwoForUsage) {
    struct TErrorCase {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    // A length of 0 is refused when ng to nmoles needs the weight, although the table accepts it
    // for ng to µg. The volume can fail in two ways as well: left out between ng and nM it is a
    // usage error with status 2, given as 0ml it is a calculation error with status 1, since the
    // amount would be divided by it.
    for (const TErrorCase& c : std::vector<TErrorCase>{
             {{"dna", "1", "ng", "nM", "--length", "100"},
              2,
              "converting between an amount and a concentration needs --volume"},
             {{"dna", "1", "ng", "nM"}, 2, "dna needs --length N"},
             {{"dna", "1", "ng", "%", "--length", "100"}, 2, "the unit '%' does not fit here"},
             {{"dna", "1", "ng", "nmoles", "--length", "100", "--type", "XNA"},
              2,
              "unknown type 'XNA'"},
             {{"dna", "1", "ng", "nmoles", "--length", "0"},
              1,
              "error: the length and the factor must be above 0"},
             {{"dna", "1", "ng", "nM", "--length", "10", "--volume", "0ml"},
              1,
              "error: the volume must be above 0"},
             {{"dna", "1", "ng", "--length", "100"}, 2, "Usage:"}}) {
        const auto result = RunProcess(kCli, c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.err;
        // A refused conversion must leave standard output empty, so that a message there is not
        // taken for a result.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

} // namespace
