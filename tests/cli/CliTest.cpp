// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The tool's own behaviour: how it reads its arguments and lines, what it writes where, and
// its exit status. The calculations behind it have their tables in tests/labcalc.
#include "BenchLineCases.h"
#include "CliRunner.h"
#include "cli/HelpText.h"

#include <QString>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using brelvix::test::RunCliInProcess;

namespace {

// Placeholders in a case: the test compound file, the fixtures' folder, and the system's
// texts for two errors in the locale the test runs under.
std::string Expand(std::string text) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"{db}", BRELVIX_CLI_DATABASE},
        {"{fixtures}", BRELVIX_FIXTURES},
        {"{ENOENT}", QString::fromLocal8Bit(std::strerror(ENOENT)).toStdString()},
        {"{EISDIR}", QString::fromLocal8Bit(std::strerror(EISDIR)).toStdString()},
    };
    for (const auto& [placeholder, value] : values) {
        for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

const std::string kTry = "Try 'brelvix-cli --help'.\n";
const std::string kConcentrationUnits =
    "(accepted here: g/l, mg/l, µg/l, ng/l, pg/l, fg/l, ag/l, mg/ml, µg/µl, µg/ml, ng/µl, "
    "ng/ml; %; M, mM, µM, nM, pM, fM, aM (or mol/l, mmol/l, ... amol/l); µ also as u or μ, l "
    "as L)";

struct TCliCase {
    std::vector<std::string> arguments;
    std::string input; // standard input
    std::string out;
    std::string err;
    int exitCode;
};

class Cli : public ::testing::TestWithParam<TCliCase> {};

TEST_P(Cli, WritesItsAnswerAndExitStatus) {
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(Expand(argument));
    }
    const auto run = RunCliInProcess(arguments, GetParam().input);
    EXPECT_EQ(run.out, Expand(GetParam().out));
    EXPECT_EQ(run.err, Expand(GetParam().err));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Conversion, Cli,
    ::testing::Values(
        TCliCase{{"NaCl", "1", " g/l", " M", "--mw", "58.440000"},
                 "",
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n",
                 "",
                 0},
        TCliCase{
            {"NaCl", "1", "M", "%", "--mw", "58.440000"}, "", "NaCl: 1 M\t=\t5.844 %\n", "", 0},
        // options anywhere, with a blank or "="
        TCliCase{{"--mw", "58.440000", "NaCl", "250", "mg/l", "mM"},
                 "",
                 "NaCl: 250 mg/l\t=\t4.27789185489391 mM\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "g/l", "μM", "--mw=58.44"},
                 "",
                 "NaCl: 1 g/l\t=\t17111.5674195756 µM\n",
                 "",
                 0},
        TCliCase{{"DNA (double-stranded)", "1", "µg", "µmoles", "--mw", "1000"},
                 "",
                 "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles\n",
                 "",
                 0},
        TCliCase{{"DNA (single-stranded)", "1", "ug", "umoles", "--mw", "1000"},
                 "",
                 "DNA (single-stranded): 1 µg\t=\t3.24675324675325E-6 µmoles\n",
                 "",
                 0},
        TCliCase{{"DNA (double-stranded)", "1", "pmoles", "g", "--mw", "1000"},
                 "",
                 "DNA (double-stranded): 1 pmoles\t=\t6.16E-7 g\n",
                 "",
                 0},
        // a calculation error: exit 1, nothing on standard output
        TCliCase{{"NaCl", "-5", "g/l", "g/l", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: error: the amount cannot be negative\n",
                 1},
        TCliCase{{"NaCl", "1", "g/l", "M", "--mw", "0"},
                 "",
                 "",
                 "brelvix-cli: error: the molecular weight must be above 0\n",
                 1},
        // a usage error: exit 2, one line and the pointer to the help
        TCliCase{{"NaCl", "1", "kg/l", "mg/l", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: unknown unit 'kg/l' " + kConcentrationUnits + "\n" + kTry,
                 2},
        TCliCase{{"", "1", "g/l", "M", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: the compound name is empty\n" + kTry,
                 2},
        TCliCase{{"NaCl", "1.2.3", "g/l", "M", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: '1.2.3' is not a number\n" + kTry,
                 2}));

INSTANTIATE_TEST_SUITE_P(
    CompoundFile, Cli,
    ::testing::Values(
        TCliCase{{"Sodium chloride", "25", "g/l", "M", "--db", "{db}"},
                 "",
                 "Sodium chloride: 25 g/l\t=\t0.427789185489391 M\n",
                 "",
                 0},
        // "salt" is stored twice, differing in case: the exact name wins over the first match
        TCliCase{{"SALT", "1", "M", "g/l", "--db", "{db}"}, "", "SALT: 1 M\t=\t3 g/l\n", "", 0},
        TCliCase{{"sALT", "1", "M", "g/l", "--db", "{db}"}, "", "sALT: 1 M\t=\t1 g/l\n", "", 0},
        // the weight as the window's field shows it: 12345.678900 for 12345.678901
        TCliCase{{"Heavy", "1", "M", "g/l", "--db", "{db}"},
                 "",
                 "Heavy: 1 M\t=\t12345.6789 g/l\n",
                 "",
                 0},
        // the nucleic acids take the window's default size
        TCliCase{{"DNA (double-stranded)", "1", "ug", "umoles", "--db", "{db}"},
                 "",
                 "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles\n",
                 "",
                 0},
        TCliCase{{"Sodium chlorid", "1", "g/l", "M", "--db", "{db}"},
                 "",
                 "",
                 "brelvix-cli: no compound named 'Sodium chlorid' in {db}; close names: Sodium "
                 "chloride, salt, SALT, Heavy, DNA (double-stranded); give the weight with --mw "
                 "W\n" +
                     kTry,
                 2},
        TCliCase{{"weigh", "Sodium chloride", "100", "mM", "1l", "--db", "{db}"},
                 "",
                 "Sodium chloride (58.44 g/mol, compound file): 100 mM in 1 l\t=\t5.844 g\n",
                 "",
                 0},
        // a name is a name, not the formula N-H-S
        TCliCase{{"weigh", "NHS", "50", "mM", "1l", "--db", "{db}"},
                 "",
                 "",
                 "brelvix-cli: no compound named 'NHS' in {db}; close names: salt, SALT, Heavy, "
                 "Sodium chloride, DNA (double-stranded); give the weight with --mw W or the "
                 "formula with --formula F\n" +
                     kTry,
                 2},
        // a file named with --db must be readable, even where no weight is needed
        TCliCase{{"NaCl", "1", "g/l", "M", "--db", "/nonexistent/compounds.txt"},
                 "",
                 "",
                 "brelvix-cli: cannot read the compound file /nonexistent/compounds.txt: "
                 "{ENOENT}\n" +
                     kTry,
                 2},
        TCliCase{{"weigh", "X", "1", "g/l", "1l", "--db", "/nonexistent/compounds.txt"},
                 "",
                 "",
                 "brelvix-cli: cannot read the compound file /nonexistent/compounds.txt: "
                 "{ENOENT}\n" +
                     kTry,
                 2},
        TCliCase{{"X", "1", "g/l", "M", "--db", "{fixtures}"},
                 "",
                 "",
                 "brelvix-cli: cannot read the compound file {fixtures}: {EISDIR}\n" + kTry,
                 2},
        // the file's own faults in English, with the line
        TCliCase{{"X", "1", "g/l", "M", "--db", "{fixtures}bad_weight.txt"},
                 "",
                 "",
                 "brelvix-cli: the compound file {fixtures}bad_weight.txt, line 2: the weight "
                 "'abc' is not a number\n" +
                     kTry,
                 2},
        TCliCase{{"weigh", "X", "1", "M", "1l", "--db", "{fixtures}overflow.txt"},
                 "",
                 "",
                 "brelvix-cli: the compound file {fixtures}overflow.txt, line 1: the weight "
                 "'1e999' is beyond the range of a double\n" +
                     kTry,
                 2},
        // a file of the old Windows program keeps its umlauts
        TCliCase{{"Säure X", "1", "M", "g/l", "--db", "{fixtures}windows1252.txt"},
                 "",
                 "Säure X: 1 M\t=\t98.08 g/l\n",
                 "",
                 0}));

INSTANTIATE_TEST_SUITE_P(
    Subcommands, Cli,
    ::testing::Values(
        TCliCase{{"mw", "CuSO4·5H2O"}, "", "CuSO4·5H2O\t=\t249.677 g/mol\n", "", 0},
        TCliCase{{"mw", "K4[Fe(CN)6)"},
                 "",
                 "",
                 "brelvix-cli: error: ')' does not close '[' at position 11\n",
                 1},
        // a note goes to standard error; the answer stands
        TCliCase{{"mw", "Pd(OAc)2"},
                 "",
                 "Pd(OAc)2\t=\t592.418 g/mol\n",
                 "brelvix-cli: note: Ac read as actinium (227); acetyl is C2H3O\n",
                 0},
        TCliCase{
            {"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44", "--purity", "98%"},
            "",
            "NaCl (58.44 g/mol, given): 150 mM in 500 ml at 98 % purity\t=\t4.47244897959184 g\n",
            "",
            0},
        // a purity of at most 1 without its sign may be a fraction: refused
        TCliCase{{"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44", "--purity", "0.98"},
                 "",
                 "",
                 "brelvix-cli: --purity 0.98: write the purity in percent, e.g. 98\n" + kTry,
                 2},
        TCliCase{{"dilute", "X", "100", "mM", "0.1", "M", "10ml"},
                 "",
                 "X: 100 mM to 0.1 M, 10 ml\t=\t10 ml stock + 0 ml diluent\n",
                 "",
                 0},
        TCliCase{{"dilute", "X", "50", "mg/ml", "100", "µg/ml", "1ml"},
                 "",
                 "X: 50 mg/ml to 100 µg/ml, 1 ml\t=\t2 µl stock + 998 µl diluent\n",
                 "",
                 0},
        // the nucleic acids' entry and a line without a TAB hold no weight
        TCliCase{{"weigh", "DNA (double-stranded)", "1", "mM", "1l", "--db",
                  "{fixtures}dna_weight_text.txt"},
                 "",
                 "",
                 "brelvix-cli: no weight stored for DNA (double-stranded); give the weight with "
                 "--mw W or the formula with --formula F\n" +
                     kTry,
                 2},
        TCliCase{{"dilute", "Ethanol", "1", "M", "1", "g/l", "1l", "--db", "{fixtures}no_tab.txt"},
                 "",
                 "",
                 "brelvix-cli: no weight stored for Ethanol; give the weight with --mw W or the "
                 "formula with --formula F\n" +
                     kTry,
                 2},
        TCliCase{{"dilute", "X", "10", "µM", "100", "µM", "1ml"},
                 "",
                 "",
                 "brelvix-cli: error: the target concentration is above the stock "
                 "concentration\n",
                 1},
        TCliCase{{"dna", "10", "ng/µl", "nM", "--length", "200"},
                 "",
                 "dsDNA 200 bp at 616 g/mol per bp: 10 ng/µl\t=\t81.1688311688312 nM\n",
                 "",
                 0},
        TCliCase{{"dna", "-1", "ng", "copies", "--length", "100"},
                 "",
                 "",
                 "brelvix-cli: error: an amount cannot be negative\n",
                 1},
        TCliCase{
            {"dna", "1", "ng", "nM"}, "", "", "brelvix-cli: dna needs --length N\n" + kTry, 2}));

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Cli,
    ::testing::Values(
        TCliCase{{},
                 "",
                 "",
                 "brelvix-cli: the conversion expects NAME AMOUNT FROM TO, got 0 argument(s)\n" +
                     kTry,
                 2},
        TCliCase{{"NaCl", "1", "g/l"},
                 "",
                 "",
                 "brelvix-cli: the conversion expects NAME AMOUNT FROM TO, got 3 argument(s)\n" +
                     kTry,
                 2},
        TCliCase{{"NaCl", "1", "g/l", "M", "--mw"},
                 "",
                 "",
                 "brelvix-cli: --mw needs a value\n" + kTry,
                 2},
        TCliCase{{"NaCl", "1", "g/l", "M", "--frobnicate"},
                 "",
                 "",
                 "brelvix-cli: unknown option --frobnicate for the conversion\n" + kTry,
                 2},
        TCliCase{{"--batch", "NaCl"},
                 "",
                 "",
                 "brelvix-cli: --batch takes its calculations from standard input only\n" + kTry,
                 2},
        TCliCase{{"--batch", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: --mw does not go with --batch here: the weight is each line's "
                 "third field\n" +
                     kTry,
                 2},
        TCliCase{{"mw"}, "", "", "brelvix-cli: mw expects FORMULA, got 0 argument(s)\n" + kTry, 2},
        TCliCase{{"mw", "NaCl", "KCl"},
                 "",
                 "",
                 "brelvix-cli: mw expects FORMULA, got 2 argument(s)\n" + kTry,
                 2},
        TCliCase{
            {"mw", "--mw", "1"}, "", "", "brelvix-cli: unknown option --mw for mw\n" + kTry, 2},
        TCliCase{{"mw", "NaCl", "--db", "{db}"},
                 "",
                 "",
                 "brelvix-cli: unknown option --db for mw\n" + kTry,
                 2},
        TCliCase{{"weigh", "X", "1", "M"},
                 "",
                 "",
                 "brelvix-cli: weigh expects NAME AMOUNT UNIT VOLUME, got 3 argument(s)\n" + kTry,
                 2},
        TCliCase{{"weigh", "Tris", "50", "mM", "1", "L", "--formula", "C4H11NO3"},
                 "",
                 "",
                 "brelvix-cli: weigh expects NAME AMOUNT UNIT VOLUME, got 5 argument(s) (a "
                 "volume is one argument: 500ml, or \"500 ml\" in quotes)\n" +
                     kTry,
                 2},
        TCliCase{{"weigh", "X", "1", "M", "1l", "--mw", "1", "--mw", "2"},
                 "",
                 "",
                 "brelvix-cli: --mw is given twice\n" + kTry,
                 2},
        TCliCase{{"weigh", "X", "1", "M", "1l", "--mw=1", "--formula", "H2O"},
                 "",
                 "",
                 "brelvix-cli: --mw and --formula both give the weight; give only one\n" + kTry,
                 2},
        TCliCase{{"dna", "1", "ng", "µg", "--length", "5", "--json", "--json"},
                 "",
                 "",
                 "brelvix-cli: --json is given twice\n" + kTry,
                 2},
        TCliCase{{"mw", "--batch=yes"}, "", "", "brelvix-cli: --batch takes no value\n" + kTry, 2},
        TCliCase{{"mw", "--batch", "NaCl"},
                 "",
                 "",
                 "brelvix-cli: --batch takes its calculations from standard input only\n" + kTry,
                 2},
        TCliCase{{"dilute", "X", "1", "M", "1", "mM"},
                 "",
                 "",
                 "brelvix-cli: dilute expects NAME STOCK UNIT TARGET UNIT VOLUME, got 5 "
                 "argument(s)\n" +
                     kTry,
                 2},
        TCliCase{{"dna", "1", "ng", "--length", "100"},
                 "",
                 "",
                 "brelvix-cli: dna expects AMOUNT FROM TO, got 2 argument(s)\n" + kTry,
                 2}));

INSTANTIATE_TEST_SUITE_P(
    Json, Cli,
    ::testing::Values(
        TCliCase{{"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44", "--json"},
                 "",
                 R"({"form":"weigh","inputs":{"amount":"150","mw":"58.44","name":"NaCl",)"
                 R"("unit":"mM","volume":"500ml"},"text":"NaCl (58.44 g/mol, given): 150 mM )"
                 R"(in 500 ml\t=\t4.383 g","unit":"g","value":4.383,"weight":{"source":)"
                 R"("given","unit":"g/mol","value":58.44}})"
                 "\n",
                 "",
                 0},
        TCliCase{{"dilute", "X", "1", "M", "150", "mM", "1l", "--json"},
                 "",
                 R"({"diluent":850,"diluentUnit":"ml","form":"dilute","inputs":{"name":"X",)"
                 R"("stock":"1","stockUnit":"M","target":"150","targetUnit":"mM","volume":"1l"},)"
                 R"("text":"X: 1 M to 150 mM, 1 l\t=\t150 ml stock + 850 ml diluent","unit":"ml",)"
                 R"("value":150})"
                 "\n",
                 "",
                 0},
        TCliCase{{"mw", "Pd(OAc)2", "--json"},
                 "",
                 R"({"form":"mw","inputs":{"formula":"Pd(OAc)2"},"notes":["Ac read as )"
                 R"(actinium (227); acetyl is C2H3O"],"text":"Pd(OAc)2\t=\t592.418 g/mol",)"
                 R"("unit":"g/mol","value":592.418})"
                 "\n",
                 "brelvix-cli: note: Ac read as actinium (227); acetyl is C2H3O\n",
                 0},
        // an error is an object too, and still goes to standard error with its status
        TCliCase{{"NaCl", "1", "g/l", "xyz", "--mw", "1", "--json"},
                 "",
                 R"({"error":{"kind":"usage","message":"unknown unit 'xyz' )" +
                     kConcentrationUnits +
                     R"("},"form":"conversion","inputs":{"amount":"1","from":"g/l","mw":"1",)"
                     R"("name":"NaCl","to":"xyz"}})"
                     "\n",
                 "brelvix-cli: unknown unit 'xyz' " + kConcentrationUnits + "\n" + kTry,
                 2},
        TCliCase{{"--json", "NaCl", "1e300", "g/l", "ag/l", "--mw", "1"},
                 "",
                 R"({"error":{"kind":"calculation","message":"the result is beyond the range )"
                 R"(of a double"},"form":"conversion","inputs":{"amount":"1e300","from":"g/l",)"
                 R"("mw":"1","name":"NaCl","to":"ag/l"}})"
                 "\n",
                 "brelvix-cli: error: the result is beyond the range of a double\n",
                 1}));

INSTANTIATE_TEST_SUITE_P(
    ConversionBatch, Cli,
    ::testing::Values(
        // every line answered in its place; a line without a value is an empty line, its
        // reason on standard error, and the status 1
        TCliCase{{"--batch"},
                 "NaCl\t1\t58.440000\t g/l\t M\n"
                 "\t1\t1\t g/l\t M\n"
                 "X\t1\t0\t g/l\t M\r\n"
                 "DNA (double-stranded)\t1\t1000\tµg\tµmoles",
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n"
                 "\n"
                 "\n"
                 "DNA (double-stranded): 1 µg\t=\t1.62337662337662E-6 µmoles\n",
                 "line 2: the compound name is empty\n"
                 "line 3: error: the molecular weight must be above 0\n",
                 1},
        // the same readers as the command line
        TCliCase{{"--batch"},
                 "NaCl\t1\t58.44\tg/l\tM\n"
                 "NaCl\t1\t58.44\tg/l\tuM\n"
                 "NaCl\t1,5\t58.44\tmg/mL\tmmol/l\n"
                 "NaCl\t1\t58.44\tg/l\tmM \n",
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n"
                 "NaCl: 1 g/l\t=\t17111.5674195756 µM\n"
                 "NaCl: 1.5 mg/ml\t=\t25.6673511293634 mM\n"
                 "\n",
                 "line 4: unknown unit 'mM ' " + kConcentrationUnits + "\n",
                 1},
        // an empty weight field: the compound file
        TCliCase{{"--batch", "--db", "{db}"},
                 "Sodium chloride\t25\t\tg/l\tM\n"
                 "Sodium chloride\t25\t\tg/l\t%\n",
                 "Sodium chloride: 25 g/l\t=\t0.427789185489391 M\n"
                 "Sodium chloride: 25 g/l\t=\t2.5 %\n",
                 "",
                 0},
        // blank lines and comments are copied, so output line N still answers input line N
        TCliCase{{"--batch"},
                 "# NaCl in water\n"
                 "\n"
                 "NaCl\t1\t58.44\tg/l\tM\n"
                 " \t \n"
                 "#\tname\tamount\n",
                 "# NaCl in water\n"
                 "\n"
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n"
                 " \t \n"
                 "#\tname\tamount\n",
                 "",
                 0},
        TCliCase{{"--batch"},
                 "a\tb\n"
                 "\xff\xfe\t1\t1\t g/l\t %\n"
                 "X\t1\t1\t g/l\t %\n"
                 "\xc0\xaf\t1\t1\t g/l\t %\n"
                 "X\t1\t1\t g/l\t %\textra\n",
                 "\n\nX: 1 g/l\t=\t0.1 %\n\n\n",
                 "line 1: expected 5 TAB-separated fields, found 2\n"
                 "line 2: not valid UTF-8\n"
                 "line 4: not valid UTF-8\n"
                 "line 5: expected 5 TAB-separated fields, found 6\n",
                 1},
        // a character cut after its first byte, after two of three, after three of four;
        // the last line has no line break, so the cut is at the very end of the input
        TCliCase{{"--batch"},
                 "X\t1\t1\t g/l\t %\xc3\n"
                 "X\t1\t1\t g/l\t %\xe2\x82\r\n"
                 "X\t1\t1\t g/l\t %\n"
                 "X\t1\t1\t g/l\t %\xf0\x9d\x84",
                 "\n\nX: 1 g/l\t=\t0.1 %\n\n",
                 "line 1: not valid UTF-8\n"
                 "line 2: not valid UTF-8\n"
                 "line 4: not valid UTF-8\n",
                 1},
        TCliCase{{"--batch"}, "", "", "", 0},
        // with --json one object per answered line, with its line number
        TCliCase{{"--batch", "--json"},
                 "# comment\n"
                 "NaCl\t1\t58.44\tg/l\tM\n"
                 "X\t1\n",
                 R"({"form":"conversion","inputs":{"amount":"1","from":"g/l","mw":"58.44",)"
                 R"("name":"NaCl","to":"M"},"line":2,"text":"NaCl: 1 g/l\t=\t0.0171115674195756 )"
                 R"(M","unit":"M","value":0.017111567419575632,"weight":{"source":"given",)"
                 R"("unit":"g/mol","value":58.44}})"
                 "\n"
                 R"({"error":{"kind":"usage","message":"expected 5 TAB-separated fields, found )"
                 R"(2"},"form":"conversion","line":3})"
                 "\n",
                 "line 3: expected 5 TAB-separated fields, found 2\n",
                 1}));

INSTANTIATE_TEST_SUITE_P(
    SubcommandBatch, Cli,
    ::testing::Values(
        TCliCase{
            {"mw", "--batch"},
            "\xEF\xBB\xBFNaCl\r\nXy\n(NH4)2SO4\nPd(OAc)2",
            "NaCl\t=\t58.44 g/mol\n\n(NH4)2SO4\t=\t132.134 g/mol\nPd(OAc)2\t=\t592.418 g/mol\n",
            "line 2: error: unknown element symbol 'Xy' at position 1\n"
            "line 4: note: Ac read as actinium (227); acetyl is C2H3O\n",
            1},
        // options as trailing --name=value fields; the command line's apply to every line
        TCliCase{
            {"weigh", "--batch", "--db", "{db}"},
            "NaCl\t150\tmM\t500ml\t--mw=58.44\t--purity=98\n"
            "Sodium chloride\t100\tmM\t1l\n"
            "X\t1\tM\n"
            "X\t1\tM\t1l\t--mw\n"
            "X\t1\tM\t1l\t--colour=red\n"
            "X\t1.5.2\tg/l\t1l\n"
            "X\t1\tM\t1l\t--mw=1\t--mw=2\n",
            "NaCl (58.44 g/mol, given): 150 mM in 500 ml at 98 % purity\t=\t4.47244897959184 g\n"
            "Sodium chloride (58.44 g/mol, compound file): 100 mM in 1 l\t=\t5.844 g\n"
            "\n\n\n\n\n",
            "line 3: weigh expects NAME AMOUNT UNIT VOLUME, got 3 field(s)\n"
            "line 4: option --mw needs the form --mw=value\n"
            "line 5: unknown option --colour for weigh\n"
            "line 6: '1.5.2' is not a number\n"
            "line 7: --mw is given twice\n",
            1},
        // a line's weight replaces the command line's, whichever option gave either
        TCliCase{{"weigh", "--batch", "--mw", "58.44"},
                 "NaCl\t1\tM\t1l\n"
                 "KCl\t1\tM\t1l\t--formula=KCl\n",
                 "NaCl (58.44 g/mol, given): 1 M in 1 l\t=\t58.44 g\n"
                 "KCl (74.548 g/mol, formula KCl): 1 M in 1 l\t=\t74.548 g\n",
                 "",
                 0},
        TCliCase{{"dilute", "--batch"},
                 "X\t100\tµM\t10\tµM\t500µl\n"
                 "X\t10\tµM\t100\tµM\t500µl\n",
                 "X: 100 µM to 10 µM, 500 µl\t=\t50 µl stock + 450 µl diluent\n\n",
                 "line 2: error: the target concentration is above the stock concentration\n",
                 1},
        TCliCase{{"dna", "--batch", "--length", "200"},
                 "10\tng/µl\tnM\n"
                 "1\tng\tcopies\t--length=5000\n",
                 "dsDNA 200 bp at 616 g/mol per bp: 10 ng/µl\t=\t81.1688311688312 nM\n"
                 "dsDNA 5000 bp at 616 g/mol per bp: 1 ng\t=\t195524050.649351 copies\n",
                 "",
                 0},
        TCliCase{{"dna", "--batch"}, "", "", "", 0}));

// The help, for every form, with an example of each that runs.
TEST(CliHelp, DescribesEveryFormWithAnExampleThatRuns) {
    const auto help = RunCliInProcess({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, brelvix::cli::HelpText());
    const std::vector<std::vector<std::string>> examples = {
        {"NaCl", "1", "g/l", "M", "--mw", "58.44"},
        {"mw", "CuSO4·5H2O"},
        {"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44"},
        {"dilute", "NaCl", "1", "M", "150", "mM", "50ml"},
        {"dna", "10", "ng/µl", "nM", "--length", "200"}};
    for (const std::vector<std::string>& example : examples) {
        std::string line = "  brelvix-cli";
        for (const std::string& argument : example) {
            line += " " + argument;
        }
        EXPECT_NE(help.out.find(line + "\n"), std::string::npos) << line;
        const auto result = RunCliInProcess(example);
        EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
    }
    // A subcommand's --help is the same text.
    EXPECT_EQ(RunCliInProcess({"dna", "--help"}).out, help.out);
}

// The table the bench window's tests read too: the tool prints the same line, or refuses
// with the same message.
TEST(CliBenchLines, PrintTheLineTheBenchWindowShows) {
    using brelvix::test::BenchLineCases;
    for (const brelvix::test::TBenchLineCase& c : BenchLineCases()) {
        const auto& fields = c.fields;
        const std::string& expected = c.expected;
        const brelvix::TFormDefinition& definition = brelvix::DefinitionOf(c.form);
        std::vector<std::string> arguments = {std::string(definition.subcommand)};
        for (const brelvix::TField positional : definition.positional) {
            for (const auto& [name, text] : fields) {
                if (name == brelvix::FieldName(positional)) {
                    arguments.push_back(text);
                }
            }
        }
        for (const auto& [name, text] : fields) {
            const std::u16string wide(name.begin(), name.end());
            if (brelvix::FindOption(definition, wide)) {
                arguments.push_back("--" + name + "=" + text);
            }
        }
        if (definition.readsCompoundFile) {
            arguments.push_back("--db=" + Expand("{db}"));
        }
        const auto run = RunCliInProcess(arguments);
        SCOPED_TRACE(expected);
        if (expected.starts_with("error: ")) {
            EXPECT_EQ(run.err, "brelvix-cli: " + expected + "\n");
            EXPECT_EQ(run.exitCode, 1);
        } else if (expected.starts_with("usage: ")) {
            EXPECT_EQ(run.err, "brelvix-cli: " + expected.substr(7) + "\n" + kTry);
            EXPECT_EQ(run.exitCode, 2);
        } else {
            EXPECT_EQ(run.out, expected + "\n");
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
    }
}

} // namespace
