// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The tool's own behaviour: how it reads its arguments and lines, what it writes where, and
// its exit status. The calculations behind it have their tables in tests/labcalc.
#include "BenchLineCases.h"
#include "CliRunner.h"
#include "References.h"
#include "cli/HelpText.h"
#include "conversion/Utf8.h"
#include "labcalc/MeltingTemperature.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using brelvix::test::RunCliInProcess;
using namespace std::string_literals;

namespace {

// Placeholders in a case: the test compound file, this folder, the fixtures' folder, and the
// system's texts for two errors in the locale the test runs under.
std::string Expand(std::string text) {
    // The two error texts are asked of the system when a case is expanded, so the expected message
    // follows the locale the tests run under. Passing them through QString turns the locale's own
    // encoding into UTF-8, in which the expected texts are written. The folder values are joined
    // directly to a file name, as in "{fixtures}bad_weight.txt", so both folder macros have to end
    // with their own separator.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"{db}", BRELVIX_CLI_DATABASE},
        {"{cli}", BRELVIX_CLI_FOLDER},
        {"{fixtures}", BRELVIX_FIXTURES},
        {"{ENOENT}", QString::fromLocal8Bit(std::strerror(ENOENT)).toStdString()},
        {"{EISDIR}", QString::fromLocal8Bit(std::strerror(EISDIR)).toStdString()},
    };
    // The placeholders are replaced one after the other in the order of the table. A value put in
    // early is searched again for the later placeholders, so no value may hold text that looks
    // like one of them.
    for (const auto& [placeholder, value] : values) {
        // The search starts at the beginning of the text after each replacement, which catches a
        // placeholder used more than once in one message. The loop ends when the placeholder is
        // gone, so a value that contained its own placeholder would keep it running for ever.
        for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
            text.replace(at, placeholder.size(), value);
        }
    }
    // Just the five exact spellings are touched. Other braces pass through unchanged, which lets
    // the expected JSON objects and formulas such as K4{Fe(CN)6} go through the same function.
    return text;
}

// The second line of a refusal that ends a single run with status 2. A calculation error, status
// 1, is expected without it, and so are the numbered messages of a batch, so adding it to a case
// also says which kind of failure is meant.
const std::string kTry = "Try 'brelvix-cli --help'.\n";
// A refused unit's message lists the units the field accepts. The lists are the lab
// calculations' and are checked in full there; here one case (the error as an object) checks
// that the tool passes the list on whole, and the others write it as kAcceptedUnits, which
// stands for any list.
const std::string kAcceptedUnits = "(accepted here: …)";
// The full list, needed where a case must see that no unit is lost on the way into the message. It
// holds none of the shortened form, so a text built with it is compared letter by letter. The
// expected spelling of micro inside the list is µ (U+00B5), with u and μ named at its end as
// further ways to write it.
const std::string kConcentrationUnits =
    "(accepted here: g/l, mg/l, µg/l, ng/l, pg/l, fg/l, ag/l, mg/ml, µg/µl, µg/ml, ng/µl, "
    "ng/ml, pg/ml, pg/µl, g/ml, kg/l, g/dl, mg/dl, µg/dl; %, g/100 ml (or % w/v, %w/v, w/v %, "
    "w/v%, % (w/v), %(w/v), g/100ml); M, mM, µM, nM, pM, fM, aM, mmol/ml, µmol/ml, nmol/ml, "
    "pmol/ml, pmol/µl (or mol/l, mmol/l, ... amol/l); µ also as u or μ, l as L, dm³ or dm3 as "
    "l, cm³ or cm3 as ml)";

// What the tool wrote, with each list of accepted units written as kAcceptedUnits where the
// case expects that.
std::string WithListsAsExpected(const std::string& written, const std::string& expected) {
    // The expected text decides how strict the comparison is. Without the shortened list in it the
    // output comes back untouched, so a case that spells out the whole list, or expects no list,
    // is still compared in full. One case can therefore check the whole list on standard output
    // and the shortened one on standard error.
    if (expected.find(kAcceptedUnits) == std::string::npos) {
        return written;
    }
    // Each list runs from its opening to the last closing parenthesis of its line (std::regex
    // would do, but GCC 12 warns inside it under the sanitizers).
    const std::string opening = "(accepted here: ";
    // Collects the rewritten text: pieces of the output copied as they are, with the shortened
    // list between them.
    std::string shown;
    // The start of the part of the output that has not been copied yet. Everything before it is
    // already in the collected text, either as it was or replaced by the shortened list.
    std::size_t from = 0;
    // One pass for each list found, so the messages of a batch with several refused units are all
    // shortened. The search resumes behind the list just handled and does not look at the
    // shortened text, which begins with the same opening words and would otherwise be found again.
    for (std::size_t at; (at = written.find(opening, from)) != std::string::npos;) {
        // The last line may have no line break. The search then gives npos, and the minimum turns
        // that into the end of the text, so the line end is a valid position in both cases.
        const std::size_t lineEnd = std::min(written.find('\n', at), written.size());
        // The search runs backwards because a list has parentheses inside it, such as "(or % w/v,
        // ...)" and "% (w/v)": the first closing one would cut the list short. Starting at the
        // line's last character keeps it from reaching into the next message. Subtracting 1 cannot
        // wrap around, as the line holds at least the opening words. With "unit 'x' (accepted
        // here: a (b), c)" the match is the parenthesis after c, and the result is "unit 'x'
        // (accepted here: …)".
        const std::size_t closing = written.rfind(')', lineEnd - 1);
        // A list that is not closed on its own line is left as it is. The backward search may then
        // find nothing, or a parenthesis that stands before the opening, and both end the loop.
        // The rest is copied unchanged, so the comparison with the expected text fails and shows
        // the broken message.
        if (closing == std::string::npos || closing < at) {
            break;
        }
        // The shortened list brings both of its parentheses with it. That is why the copy stops
        // before the opening one here and resumes after the closing one below. What follows the
        // list on its line, such as the closing quote and braces of a JSON object, is kept and
        // compared.
        shown += written.substr(from, at - from) + kAcceptedUnits;
        from = closing + 1;
    }
    // Adds what follows the last list. If no list was found the start is still 0, and the result
    // is the whole output.
    return shown + written.substr(from);
}

// One run of the tool and everything it must leave behind. Both streams are compared in full, not
// searched for a part, so an empty expected text states that nothing may be written there. A case
// that expects an answer with an empty error text therefore also checks that no note appears.
struct TCliCase {
    // The words after the program's name, each one argument as a shell would pass it. "500 ml" as
    // one string is one argument, blanks included, which is how the cases tell a quoted volume
    // from one typed as two words. The list may be empty. Placeholders are allowed here.
    std::vector<std::string> arguments;
    std::string input; // standard input
    std::string out;
    std::string err;
    // 0 when everything was answered, 1 for a calculation error or a batch with at least one line
    // without a value, 2 for a usage error of a single run or of the command line.
    int exitCode;
};

// Holds no state of its own: it gives the suites below a common test body. Each suite adds its
// cases under a prefix of its own, and the prefix and the position of the case form the test's
// name, for example Conversion/Cli.WritesItsAnswerAndExitStatus/0. Inserting a case in the middle
// of a suite thus renumbers those after it, while adding one at the end leaves the other names
// alone.
class Cli : public ::testing::TestWithParam<TCliCase> {};

// The test body shared by all the tables of cases. The checks do not stop at the first failure, so
// one failing case shows the output, the error text and the status together.
TEST_P(Cli, WritesItsAnswerAndExitStatus) {
    // The parameter is constant, so the expanded arguments are built in a list of their own.
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        arguments.push_back(Expand(argument));
    }
    // The input goes in as it is written in the case. Placeholders are expanded in the arguments
    // and in the two expected texts but not here, so a batch case names its compound file on the
    // command line.
    const auto run = RunCliInProcess(arguments, GetParam().input);
    // The expected text is passed twice after expansion: once to decide whether lists of units are
    // to be shortened, and once as the value to compare with. Only the tool's side is rewritten,
    // so the message printed on failure shows the case's own wording.
    EXPECT_EQ(WithListsAsExpected(run.out, Expand(GetParam().out)), Expand(GetParam().out));
    EXPECT_EQ(WithListsAsExpected(run.err, Expand(GetParam().err)), Expand(GetParam().err));
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
}

// With 58.44 g/mol, 1 g/l is 1/58.44 = 0.01711... M, and 1 M is 58.44 g/l, that is 5.844 g in 100
// ml or 5.844 %. For the nucleic acids --mw gives a size and not a weight: 1 µg of double strand
// at size 1000 is 1/(1000 × 616) µmol = 1.623...E-6, and a single strand counts half of that
// weight, 308, which doubles the result. Blanks around a unit are dropped, and the answer shows
// "ug" as µg.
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
        TCliCase{{"NaCl", "1", "Mg/l", "mg/l", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: unknown unit 'Mg/l' " + kAcceptedUnits + "\n" + kTry,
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

// The weight comes from the file named with --db, so these cases cover the lookup and not the
// arithmetic. An exact name is taken before one that differs in case. The failures all end with
// status 2, since the user can mend them by another name, file or option. "weigh X 1 g/l 1l" needs
// no weight at all, yet an unreadable file is still refused. The default size of a nucleic acid is
// 1000, as the result is the same as with --mw 1000. The hint names --formula for weigh but not
// for the conversion, which does not take it.
INSTANTIATE_TEST_SUITE_P(
    CompoundFile, Cli,
    ::testing::Values(
        TCliCase{{"Sodium chloride", "25", "g/l", "M", "--db", "{db}"},
                 "",
                 "Sodium chloride: 25 g/l\t=\t0.427789185489391 M\n",
                 "",
                 0},
        // "salt" is stored twice, differing in case: the exact name wins; a name that is
        // neither cannot tell them apart, and their weights differ
        TCliCase{{"SALT", "1", "M", "g/l", "--db", "{db}"}, "", "SALT: 1 M\t=\t3 g/l\n", "", 0},
        TCliCase{{"sALT", "1", "M", "g/l", "--db", "{db}"},
                 "",
                 "",
                 "brelvix-cli: the compound file {db} holds 'sALT' more than once with different "
                 "weights: line 2 (1 g/mol), line 3 (3 g/mol); give the weight with --mw W\n" +
                     kTry,
                 2},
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

// Each form's own calculation and messages. Purity divides the mass: 0.150 M × 0.5 l × 58.44 g/mol
// = 4.383 g, and 4.383/0.98 = 4.47244... g. A dilution to the same concentration is allowed and
// gives 0 ml diluent, while a target above the stock is an error. 50 mg/ml to 100 µg/ml is a
// factor of 500, so 1 ml takes 2 µl. 10 ng/µl of 200 bp is 0.01 g/l over 123200 g/mol, or
// 81.1688... nM. Positions in a formula count from 1: the bracket at fault is the eleventh
// character.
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

// Mistakes in the command line itself, found before anything is calculated, so standard output
// stays empty unless --json asks for an object. Options belong to a form: --mw is known to weigh
// and unknown to mw. A count of arguments leaves out the options and their values, so "dna 1 ng
// --length 100" has two. An option may be given once, whether with a blank or with "=". The hint
// about the volume comes with one argument too many, where "1 L" was typed as two words, and not
// with one too few.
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
                 R"({"error":{"kind":"usage","message":"--json is given twice"},"form":"dna"})"
                 "\n",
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

// In the raw strings \t is a backslash and a letter, the escape JSON uses, while the "\n" after
// them is a real line break that ends the object. A text holding )" needs the delimiter j, or the
// raw string would end at "argument(s)". Keys come in alphabetical order. The inputs are repeated
// as typed, as strings, and results are numbers. The kind "usage" goes with status 2 and
// "calculation" with status 1: 1e300 g/l in ag/l would be 1e318, above the largest double.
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
                 "brelvix-cli: unknown unit 'xyz' " + kAcceptedUnits + "\n" + kTry,
                 2},
        // every usage error is an object too, also one of the command line itself
        TCliCase{{"mw", "--json"},
                 "",
                 R"j({"error":{"kind":"usage","message":"mw expects FORMULA, got 0 )j"
                 R"j(argument(s)"},"form":"mw"})j"
                 "\n",
                 "brelvix-cli: mw expects FORMULA, got 0 argument(s)\n" + kTry,
                 2},
        TCliCase{{"--json", "NaCl", "1", "g/l", "M", "--db", "/nonexistent/compounds.txt"},
                 "",
                 R"({"error":{"kind":"usage","message":"cannot read the compound file )"
                 R"(/nonexistent/compounds.txt: {ENOENT}"},"form":"conversion"})"
                 "\n",
                 "brelvix-cli: cannot read the compound file /nonexistent/compounds.txt: "
                 "{ENOENT}\n" +
                     kTry,
                 2},
        // JSON escapes control characters its own way
        TCliCase{{"X\x1b\u202e", "1", "g/l", "%", "--mw", "1", "--json"},
                 "",
                 R"({"form":"conversion","inputs":{"amount":"1","from":"g/l","mw":"1",)"
                 R"("name":"X\u001b)"
                 "\u202e"
                 R"(","to":"%"},"text":"X\u001b)"
                 "\u202e"
                 R"(: 1 g/l\t=\t0.1 %","unit":"%","value":0.1})"
                 "\n",
                 "",
                 0},
        TCliCase{{"--json", "NaCl", "1e300", "g/l", "ag/l", "--mw", "1"},
                 "",
                 R"({"error":{"kind":"calculation","message":"the result is beyond the range )"
                 R"(of a double"},"form":"conversion","inputs":{"amount":"1e300","from":"g/l",)"
                 R"("mw":"1","name":"NaCl","to":"ag/l"}})"
                 "\n",
                 "brelvix-cli: error: the result is beyond the range of a double\n",
                 1}));

// A control character or a bidirectional override in anything echoed is shown escaped, so
// that a name cannot drive the terminal; the line's own TABs stay TABs.
INSTANTIATE_TEST_SUITE_P(
    Escapes, Cli,
    ::testing::Values(
        TCliCase{{"Na\x1b[31mCl\x01", "1", "g/l", "%", "--mw", "1"},
                 "",
                 "Na\\x1b[31mCl\\x01: 1 g/l\t=\t0.1 %\n",
                 "",
                 0},
        TCliCase{{"Na\tCl\u0085", "1", "g/l", "%", "--mw", "1"},
                 "",
                 "Na\\x09Cl\\u0085: 1 g/l\t=\t0.1 %\n",
                 "",
                 0},
        TCliCase{{"weigh", "X\u202eY\u2066", "1", "M", "1l", "--mw", "1"},
                 "",
                 "X\\u202eY\\u2066 (1 g/mol, given): 1 M in 1 l\t=\t1 g\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1\r", "g/l", "M", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: '1\\x0d' is not a number\n" + kTry,
                 2},
        TCliCase{{"weigh", "\x1b]0;x\x07", "1", "M", "1l", "--db", "{db}"},
                 "",
                 "",
                 "brelvix-cli: no compound named '\\x1b]0;x\\x07' in {db}; close names: Heavy, "
                 "salt, SALT, Sodium chloride, DNA (double-stranded); give the weight with --mw "
                 "W or the formula with --formula F\n" +
                     kTry,
                 2},
        TCliCase{{"--batch"},
                 "Na\0Cl\t1\t1\tg/l\t%\n# \x1b[2J\tcleared\n\x7f\t1\t1\tg/l\tx\xc2\x9b\n"s,
                 "Na\\x00Cl: 1 g/l\t=\t0.1 %\n# \\x1b[2J\tcleared\n\n",
                 "line 3: unknown unit 'x\\u009b' " + kAcceptedUnits + "\n",
                 1}));

// A line's fields are name, amount, weight, unit and target unit, so the weight is the third.
// Messages begin with the line's number instead of the tool's name, and "error:" marks a
// calculation that failed. One bad line does not stop the others, and even a usage error on a line
// gives status 1, not 2. With --json a bad line gives an object instead of an empty line and a
// comment gives nothing, so the "line" value ties an object to its input. The text has 15
// significant digits, while the JSON value carries as many as the double needs: 0.0171115674195756
// and 0.017111567419575632.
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
                 "NaCl\t 1\t58.44 \tg/l\tmM \n"
                 "NaCl\t1\t58.44\tg/l\tm M\n",
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n"
                 "NaCl: 1 g/l\t=\t17111.5674195756 µM\n"
                 "NaCl: 1.5 mg/ml\t=\t25.6673511293634 mM\n"
                 "NaCl: 1 g/l\t=\t17.1115674195756 mM\n"
                 "\n",
                 "line 5: unknown unit 'm M' " + kAcceptedUnits + "\n",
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

// A byte order mark before the first line and a carriage return at a line's end are not part of
// the formula. In the literal, the mark's last escape is followed by N: a letter from A to F would
// be read as a further hex digit. A note leaves the answer in place; the status 1 of the first
// case comes from the unknown element. Options on a line win over those of the command line: 5000
// bp replaces 200. 1 ng at 616 × 5000 g/mol is 3.2467...E-16 mol, or about 1.955E8 copies. An
// empty batch succeeds even without the --length that dna needs.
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

// The form's word after the options every form reads alike (--json, --batch, --db FILE,
// --db=FILE) names the form as it does first; a line that answered before as the conversion
// of a compound named like a form still does.
INSTANTIATE_TEST_SUITE_P(
    FormWordAfterOptions, Cli,
    ::testing::Values(
        TCliCase{{"--json", "mw", "H2O"},
                 "",
                 R"j({"form":"mw","inputs":{"formula":"H2O"},"text":"H2O\t=\t18.015 g/mol",)j"
                 R"j("unit":"g/mol","value":18.015})j"
                 "\n",
                 "",
                 0},
        TCliCase{{"--json", "tm", "AGCTTGCATGCCTGCAGGTC"},
                 "",
                 R"j({"form":"tm","inputs":{"sequence":"AGCTTGCATGCCTGCAGGTC"},"text":)j"
                 R"j("AGCTTGCATGCCTGCAGGTC: Tm = 61.1 °C (nearest neighbour, SantaLucia 1998; )j"
                 R"j(50 mM Na⁺; 250 nM each strand)","unit":"°C","value":61.07810840337515,)j"
                 R"j("values":{"sodiumEquivalent":{"unit":"mM","value":50}}})j"
                 "\n",
                 "",
                 0},
        TCliCase{{"--batch", "mw"}, "NaCl\n", "NaCl\t=\t58.44 g/mol\n", "", 0},
        TCliCase{{"--json", "--batch", "tm"},
                 "AGCTTGCATGCCTGCAGGTC\t--na=100\n",
                 R"j({"form":"tm","inputs":{"na":"100","sequence":"AGCTTGCATGCCTGCAGGTC"},)j"
                 R"j("line":1,"text":"AGCTTGCATGCCTGCAGGTC: Tm = 64.5 °C (nearest neighbour, )j"
                 R"j(SantaLucia 1998; 100 mM Na⁺; 250 nM each strand)","unit":"°C",)j"
                 R"j("value":64.5357188902974,"values":{"sodiumEquivalent":{"unit":"mM",)j"
                 R"j("value":100}}})j"
                 "\n",
                 "",
                 0},
        TCliCase{{"--db", "{db}", "weigh", "Sodium chloride", "100", "mM", "1l"},
                 "",
                 "Sodium chloride (58.44 g/mol, compound file): 100 mM in 1 l\t=\t5.844 g\n",
                 "",
                 0},
        TCliCase{
            {"--db={db}", "--json", "dilute", "Sodium chloride", "1", "M", "150", "mM", "50ml"},
            "",
            R"j({"diluent":42.5,"diluentUnit":"ml","form":"dilute","inputs":{"name":)j"
            R"j("Sodium chloride","stock":"1","stockUnit":"M","target":"150","targetUnit":)j"
            R"j("mM","volume":"50ml"},"text":"Sodium chloride: 1 M to 150 mM, 50 ml\t=\t7.5 ml )j"
            R"j(stock + 42.5 ml diluent","unit":"ml","value":7.5})j"
            "\n",
            "",
            0},
        // a usage error is the named form's, in JSON too
        TCliCase{{"--json", "mw", "1", "M", "g/l"},
                 "",
                 R"j({"error":{"kind":"usage","message":"mw expects FORMULA, got 3 )j"
                 R"j(argument(s)"},"form":"mw"})j"
                 "\n",
                 "brelvix-cli: mw expects FORMULA, got 3 argument(s)\n" + kTry,
                 2},
        TCliCase{{"--db", "{db}", "mw", "H2O"},
                 "",
                 "",
                 "brelvix-cli: unknown option --db for mw\n" + kTry,
                 2},
        // only those options: any other before the word leaves it a compound's name
        TCliCase{{"--mw", "18", "mw", "H2O"},
                 "",
                 "",
                 "brelvix-cli: the conversion expects NAME AMOUNT FROM TO, got 2 argument(s)\n" +
                     kTry,
                 2},
        // a compound named "mw" in the file: the conversion that answered before
        TCliCase{{"--db", "{cli}form_words.txt", "mw", "1", "M", "g/l"},
                 "",
                 "mw: 1 M\t=\t100 g/l\n",
                 "",
                 0},
        TCliCase{{"--json", "--db", "{cli}form_words.txt", "mw", "1", "M", "g/l"},
                 "",
                 R"j({"form":"conversion","inputs":{"amount":"1","from":"M","name":"mw","to":)j"
                 R"j("g/l"},"text":"mw: 1 M\t=\t100 g/l","unit":"g/l","value":100,"weight":)j"
                 R"j({"source":"compound file","unit":"g/mol","value":100}})j"
                 "\n",
                 "",
                 0},
        TCliCase{{"--db", "{cli}form_words.txt", "mw", "H2O"},
                 "",
                 "",
                 "brelvix-cli: unknown option --db for mw\n" + kTry,
                 2}));

// One meaning or a refusal: what could be read two ways is refused with how to write it.
INSTANTIATE_TEST_SUITE_P(
    OneMeaning, Cli,
    ::testing::Values(
        TCliCase{{"dna", "1", "ng", "fmol", "--length", "1,000"},
                 "",
                 "",
                 "brelvix-cli: '1,000' is not a whole number: a length is written without a "
                 "decimal point or comma\n" +
                     kTry,
                 2},
        TCliCase{{"NaCl", "1,000", "mM", "M", "--mw", "58.44"},
                 "",
                 "",
                 "brelvix-cli: '1,000' is ambiguous: write 1000 or 1.0\n" + kTry,
                 2},
        TCliCase{{"NaCl", "10,000", "mM", "M", "--mw", "58.44"},
                 "",
                 "",
                 "brelvix-cli: '10,000' is ambiguous: write 10000 or 10.0\n" + kTry,
                 2},
        TCliCase{
            {"NaCl", "0,250", "M", "mM", "--mw", "58.44"}, "", "NaCl: 0.250 M\t=\t250 mM\n", "", 0},
        TCliCase{
            {"NaCl", "1,5", "g/l", "%", "--mw", "0,25"}, "", "NaCl: 1.5 g/l\t=\t0.15 %\n", "", 0},
        // the point is a hydrate separator, and the line says so
        TCliCase{{"mw", "Fe2.5O"}, "", "Fe2·5O\t=\t191.685 g/mol\n", "", 0},
        TCliCase{{"mw", "CuSO4.5H2O"}, "", "CuSO4·5H2O\t=\t249.677 g/mol\n", "", 0},
        TCliCase{{"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44", "--purity", "0.98"},
                 "",
                 "",
                 "brelvix-cli: --purity 0.98: write the purity in percent, e.g. 98\n" + kTry,
                 2},
        TCliCase{
            {"weigh", "NaCl", "150", "mM", "500ml", "--mw", "58.44", "--purity", "0.98%"},
            "",
            "NaCl (58.44 g/mol, given): 150 mM in 500 ml at 0.98 % purity\t=\t447.244897959184 g\n",
            "",
            0},
        // two entries the lookup cannot tell apart: an error when their weights differ, one
        // compound when they agree
        TCliCase{{"weigh", "Dup", "1", "M", "1l", "--db", "{cli}duplicates.txt"},
                 "",
                 "",
                 "brelvix-cli: the compound file {cli}duplicates.txt holds 'Dup' more than once "
                 "with different weights: line 1 (10 g/mol), line 2 (20 g/mol); give the weight "
                 "with --mw W or the formula with --formula F\n" +
                     kTry,
                 2},
        TCliCase{{"weigh", "TWICE", "1", "M", "1l", "--db", "{cli}duplicates.txt"},
                 "",
                 "TWICE (5 g/mol, compound file): 1 M in 1 l\t=\t5 g\n",
                 "",
                 0},
        // an empty line is an entry with an empty name, never offered as a close name
        TCliCase{{"weigh", "Slat", "1", "M", "1l", "--db", "{cli}empty_names.txt"},
                 "",
                 "",
                 "brelvix-cli: no compound named 'Slat' in {cli}empty_names.txt; close names: "
                 "Salt, DNA (single-stranded), DNA (double-stranded); give the weight with --mw W "
                 "or the formula with --formula F\n" +
                     kTry,
                 2},
        // a weight that is not needed is not looked up
        TCliCase{{"dilute", "Dup", "1", "M", "1", "mM", "1l", "--db", "{cli}duplicates.txt"},
                 "",
                 "Dup: 1 M to 1 mM, 1 l\t=\t1 ml stock + 999 ml diluent\n",
                 "",
                 0},
        // element symbols that are also groups' abbreviations
        TCliCase{{"mw", "PrOH"},
                 "",
                 "PrOH\t=\t157.917 g/mol\n",
                 "brelvix-cli: note: Pr read as praseodymium (140.91); propyl is C3H7\n",
                 0},
        TCliCase{{"mw", "ArOH"},
                 "",
                 "ArOH\t=\t56.957 g/mol\n",
                 "brelvix-cli: note: Ar read as argon (39.95); aryl is a group, not an element: "
                 "write it out\n",
                 0},
        TCliCase{{"mw", "AmOAc"},
                 "",
                 "AmOAc\t=\t485.999 g/mol\n",
                 "brelvix-cli: note: Am read as americium (243); amyl (pentyl) is C5H11\n"
                 "brelvix-cli: note: Ac read as actinium (227); acetyl is C2H3O\n",
                 0}));

// Spellings with one meaning are read as it; those with none or two stay refused.
INSTANTIATE_TEST_SUITE_P(
    Spellings, Cli,
    ::testing::Values(
        TCliCase{{"NaCl", "1", "mol/dm3", "g/l", "--mw", "58.44"},
                 "",
                 "NaCl: 1 M\t=\t58.44 g/l\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "mol/dm³", "g/l", "--mw", "58.44"},
                 "",
                 "NaCl: 1 M\t=\t58.44 g/l\n",
                 "",
                 0},
        TCliCase{{"NaCl", "5", "mg/dL", "mM", "--mw", "58.44"},
                 "",
                 "NaCl: 5 mg/dl\t=\t0.855578370978782 mM\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "g/dl", "%"}, "", "NaCl: 1 g/dl\t=\t1 %\n", "", 0},
        TCliCase{{"NaCl", "2", "g/100ml", "g/l"}, "", "NaCl: 2 g/100 ml\t=\t20 g/l\n", "", 0},
        TCliCase{{"NaCl", "2", "g/100 mL", "mM", "--mw", "58.44"},
                 "",
                 "NaCl: 2 g/100 ml\t=\t342.231348391513 mM\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "% w/v", "g/l"}, "", "NaCl: 1 %\t=\t10 g/l\n", "", 0},
        TCliCase{{"NaCl", "1", "%w/v", "g/l"}, "", "NaCl: 1 %\t=\t10 g/l\n", "", 0},
        TCliCase{{"NaCl", "1", "w/v%", "mM", "--mw", "58.44"},
                 "",
                 "NaCl: 1 %\t=\t171.115674195756 mM\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "% (w/v)", "g/l"}, "", "NaCl: 1 %\t=\t10 g/l\n", "", 0},
        TCliCase{{"NaCl", "1", "g/ml", "g/l"}, "", "NaCl: 1 g/ml\t=\t1000 g/l\n", "", 0},
        TCliCase{{"NaCl", "1", "kg/l", "M", "--mw", "58.44"},
                 "",
                 "NaCl: 1 kg/l\t=\t17.1115674195756 M\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "pg/µl", "mg/l"}, "", "NaCl: 1 pg/µl\t=\t0.001 mg/l\n", "", 0},
        TCliCase{{"NaCl", "1", "mmol/ml", "M"}, "", "NaCl: 1 mmol/ml\t=\t1 M\n", "", 0},
        TCliCase{{"NaCl", "1", "µmol/ml", "g/l", "--mw", "58.44"},
                 "",
                 "NaCl: 1 µmol/ml\t=\t0.05844 g/l\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1", "nmol/mL", "µM"}, "", "NaCl: 1 nmol/ml\t=\t1 µM\n", "", 0},
        TCliCase{{"weigh", "NaCl", "1", "M", "1dl", "--mw", "58.44"},
                 "",
                 "NaCl (58.44 g/mol, given): 1 M in 1 dl\t=\t5.844 g\n",
                 "",
                 0},
        TCliCase{{"weigh", "NaCl", "1", "M", "1cm3", "--mw", "58.44"},
                 "",
                 "NaCl (58.44 g/mol, given): 1 M in 1 ml\t=\t58.44 mg\n",
                 "",
                 0},
        TCliCase{{"weigh", "NaCl", "1", "M", "1 cm³", "--mw", "58.44"},
                 "",
                 "NaCl (58.44 g/mol, given): 1 M in 1 ml\t=\t58.44 mg\n",
                 "",
                 0},
        TCliCase{{"weigh", "BSA", "1", "mM", "1l", "--mw", "50 kDa"},
                 "",
                 "BSA (50000 g/mol, given): 1 mM in 1 l\t=\t50 g\n",
                 "",
                 0},
        TCliCase{{"weigh", "NaCl", "1", "M", "1l", "--mw", "58.44 Da"},
                 "",
                 "NaCl (58.44 g/mol, given): 1 M in 1 l\t=\t58.44 g\n",
                 "",
                 0},
        TCliCase{{"weigh", "NaCl", "1", "M", "1l", "--mw", "58.44 g/mol"},
                 "",
                 "NaCl (58.44 g/mol, given): 1 M in 1 l\t=\t58.44 g\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1×10^-3", "M", "mM"}, "", "NaCl: 1e-3 M\t=\t1 mM\n", "", 0},
        TCliCase{{"NaCl", "1x10^-3", "M", "mM"}, "", "NaCl: 1e-3 M\t=\t1 mM\n", "", 0},
        TCliCase{{"NaCl", "1e−3", "M", "mM"}, "", "NaCl: 1e-3 M\t=\t1 mM\n", "", 0},
        TCliCase{{"NaCl", " 1", "g/l", "%"}, "", "NaCl: 1 g/l\t=\t0.1 %\n", "", 0},
        TCliCase{{"NaCl", "5 ", "g/l", "%"}, "", "NaCl: 5 g/l\t=\t0.5 %\n", "", 0},
        // blanks around the name are the name's, as the window keeps them
        TCliCase{{" NaCl ", "1", "g/l", "%"}, "", " NaCl : 1 g/l\t=\t0.1 %\n", "", 0},
        TCliCase{{"--batch"},
                 "NaCl\t 1\t 58.44 \t g/l \tM\n",
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n",
                 "",
                 0},
        TCliCase{{"mw", "CuSO4⋅5H2O"}, "", "CuSO4·5H2O\t=\t249.677 g/mol\n", "", 0},
        TCliCase{{"mw", "CuSO4∙5H2O"}, "", "CuSO4·5H2O\t=\t249.677 g/mol\n", "", 0},
        TCliCase{{"mw", "CaSO4·½H2O"}, "", "CaSO4·½H2O\t=\t145.1415 g/mol\n", "", 0},
        TCliCase{{"mw", "CuSO4·.5H2O"}, "", "CuSO4·0.5H2O\t=\t168.6095 g/mol\n", "", 0},
        TCliCase{{"mw", "K4{Fe(CN)6}"}, "", "K4{Fe(CN)6}\t=\t368.345 g/mol\n", "", 0},
        TCliCase{{"mw", "NH4+"},
                 "",
                 "NH4+\t=\t18.03845142 g/mol\n",
                 "brelvix-cli: note: charge 1+: the electron's mass (0.00054858 g/mol) "
                 "subtracted\n",
                 0},
        TCliCase{{"mw", "SO4^2-"},
                 "",
                 "SO4^2-\t=\t96.05709716 g/mol\n",
                 "brelvix-cli: note: charge 2-: 2 × the electron's mass (0.00054858 g/mol) "
                 "added\n",
                 0},
        TCliCase{{"mw", "CO3²⁻"},
                 "",
                 "CO3²⁻\t=\t60.00909716 g/mol\n",
                 "brelvix-cli: note: charge 2-: 2 × the electron's mass (0.00054858 g/mol) "
                 "added\n",
                 0},
        TCliCase{{"mw", "[Fe(CN)6]4-"},
                 "",
                 "[Fe(CN)6]4-\t=\t211.95519432 g/mol\n",
                 "brelvix-cli: note: charge 4-: 4 × the electron's mass (0.00054858 g/mol) "
                 "added\n",
                 0},
        // a value glued to its unit, in every form
        TCliCase{{"dilute", "NaCl", "1M", "150mM", "50ml"},
                 "",
                 "NaCl: 1 M to 150 mM, 50 ml\t=\t7.5 ml stock + 42.5 ml diluent\n",
                 "",
                 0},
        TCliCase{{"weigh", "NaCl", "150mM", "500ml", "--mw", "58.44"},
                 "",
                 "NaCl (58.44 g/mol, given): 150 mM in 500 ml\t=\t4.383 g\n",
                 "",
                 0},
        TCliCase{{"NaCl", "1g/l", "M", "--mw", "58.44"},
                 "",
                 "NaCl: 1 g/l\t=\t0.0171115674195756 M\n",
                 "",
                 0},
        TCliCase{{"dna", "10ng/µl", "nM", "--length", "200"},
                 "",
                 "dsDNA 200 bp at 616 g/mol per bp: 10 ng/µl\t=\t81.1688311688312 nM\n",
                 "",
                 0},
        TCliCase{{"dilute", "--batch"},
                 "NaCl\t1M\t150mM\t50ml\n",
                 "NaCl: 1 M to 150 mM, 50 ml\t=\t7.5 ml stock + 42.5 ml diluent\n",
                 "",
                 0},
        TCliCase{
            {"--batch"}, "NaCl\t1g/l\t58.44\tM\n", "NaCl: 1 g/l\t=\t0.0171115674195756 M\n", "", 0},
        // a fold stock, glued or apart, needs no weight
        TCliCase{{"dilute", "X", "50X", "1X", "1l"},
                 "",
                 "X: 50 X to 1 X, 1 l\t=\t20 ml stock + 980 ml diluent\n",
                 "",
                 0},
        // no meaning, or more than one
        TCliCase{{"NaCl", "1", "NM", "M"},
                 "",
                 "",
                 "brelvix-cli: unknown unit 'NM' " + kAcceptedUnits + "\n" + kTry,
                 2},
        TCliCase{{"NaCl", "1", "MM", "M"},
                 "",
                 "",
                 "brelvix-cli: unknown unit 'MM' " + kAcceptedUnits + "\n" + kTry,
                 2},
        TCliCase{{"NaCl", "1", "UM", "M"},
                 "",
                 "",
                 "brelvix-cli: unknown unit 'UM' " + kAcceptedUnits + "\n" + kTry,
                 2},
        TCliCase{{"NaCl", "1", "ppm", "M"},
                 "",
                 "",
                 "brelvix-cli: unknown unit 'ppm' " + kAcceptedUnits + "\n" + kTry,
                 2},
        TCliCase{{"NaCl", "1", "%v/v", "M"},
                 "",
                 "",
                 "brelvix-cli: unknown unit '%v/v' " + kAcceptedUnits + "\n" + kTry,
                 2},
        TCliCase{{"weigh", "X", "1", "M", "1ML", "--mw", "1"},
                 "",
                 "",
                 "brelvix-cli: '1ML' is not a volume (a number and one of l, dl, ml, µl, nl, pl, "
                 "fl, e.g. 500ml or 0.5 l)\n" +
                     kTry,
                 2},
        TCliCase{
            {"NaCl", "inf", "g/l", "M"}, "", "", "brelvix-cli: 'inf' is not a number\n" + kTry, 2},
        TCliCase{{"NaCl", "0x10", "g/l", "M"},
                 "",
                 "",
                 "brelvix-cli: '0x10' is not a number\n" + kTry,
                 2}));

// The largest double, as the window writes it and reads it back: the bench forms take it; the
// conversion gives no answer, as the window's does not, and says why.
INSTANTIATE_TEST_SUITE_P(
    LargestValues, Cli,
    ::testing::Values(
        TCliCase{{"weigh", "Largest", "1", "M", "1l", "--db", "{cli}largest.txt"},
                 "",
                 "Largest (1.79769313486232E308 g/mol, compound file): 1 M in 1 l\t=\t"
                 "1.79769313486232E308 g\n",
                 "",
                 0},
        TCliCase{{"weigh", "X", "1", "M", "1l", "--mw", "1.79769313486232E308"},
                 "",
                 "X (1.79769313486232E308 g/mol, given): 1 M in 1 l\t=\t1.79769313486232E308 g\n",
                 "",
                 0},
        TCliCase{{"Largest", "1", "g/l", "M", "--db", "{cli}largest.txt"},
                 "",
                 "",
                 "brelvix-cli: error: the weight 1.797693135E308 is beyond the range of a double "
                 "for the window's conversion\n",
                 1},
        TCliCase{{"X", "1", "M", "g/l", "--mw", "1.79769313486232E308"},
                 "",
                 "",
                 "brelvix-cli: error: the weight 1.79769313486232E308 is beyond the range of a "
                 "double for the window's conversion\n",
                 1},
        TCliCase{{"X", "1", "M", "g/l", "--mw", "1.79769313486233E308"},
                 "",
                 "",
                 "brelvix-cli: '1.79769313486233E308' is beyond the range of a double\n" + kTry,
                 2},
        // an answer too small is named so
        TCliCase{{"X", "1", "g/l", "M", "--mw", "1e308"},
                 "",
                 "",
                 "brelvix-cli: error: the result is too small to represent\n",
                 1},
        // 5.56E-309 l is below the doubles' normal range; in fl it is a number like any other
        // (1 l / 1.7976931348623157E308, the largest double the text stands for, =
        // 5.562684646268004075E-294 fl by Python's decimal)
        TCliCase{{"dilute", "X", "1.79769313486232E308", "g/l", "1", "g/l", "1l"},
                 "",
                 "X: 1.79769313486232E308 g/l to 1 g/l, 1 l\t=\t5.562684646268E-294 fl stock + 1 l "
                 "diluent\n",
                 "",
                 0}));

// The numbers of the spellings above against references that share nothing with the tool's
// arithmetic: pint for units, qalc for the sums of the atomic weights (CIAAW 2021, the
// abridged values the tool uses) and for numbers written as on paper.
TEST(CliReferences, NumbersAgreeWithAUnitLibraryAndACalculator) {
    // Pairs a command line with an expression that gives the same number by another program. The
    // prefix of the expression chooses the program and is not part of what is evaluated.
    struct TReferenceCase {
        std::vector<std::string> arguments;
        std::string reference; // "pint:" or "qalc:" and the expression
    };
    // Just the numbers are compared, so each expression must end in the unit the tool prints: 1 M
    // in 1 cm³ is asked for in mg because the tool answers "58.44 mg". A percentage is asked for
    // in g/dL, as 1 g in 100 ml is 1 %. In a sum for a hydrate the water is counted by its factor,
    // ½ as a division by 2, and "Fe2.5O" is the sum of 2 Fe and 5 O, 191.685. A charge adds or
    // subtracts the electron's mass once per unit of charge.
    const std::vector<TReferenceCase> cases = {
        {{"NaCl", "0,250", "M", "mM", "--mw", "58.44"}, "pint:0.25 M -> mM"},
        {{"NaCl", "1", "mol/dm3", "g/l", "--mw", "58.44"}, "pint:1 mol/dm**3 * 58.44 g/mol -> g/L"},
        {{"NaCl", "5", "mg/dL", "mM", "--mw", "58.44"}, "pint:5 mg/dL / (58.44 g/mol) -> mM"},
        {{"NaCl", "1", "g/dl", "%"}, "pint:1 g/dL -> g/dL"},
        {{"NaCl", "2", "g/100 mL", "mM", "--mw", "58.44"}, "pint:2 g/dL / (58.44 g/mol) -> mM"},
        {{"NaCl", "1", "w/v%", "mM", "--mw", "58.44"}, "pint:1 g/dL / (58.44 g/mol) -> mM"},
        {{"NaCl", "1", "g/ml", "g/l"}, "pint:1 g/mL -> g/L"},
        {{"NaCl", "1", "kg/l", "M", "--mw", "58.44"}, "pint:1 kg/L / (58.44 g/mol) -> M"},
        {{"NaCl", "1", "pg/µl", "mg/l"}, "pint:1 pg/µL -> mg/L"},
        {{"NaCl", "1", "mmol/ml", "M"}, "pint:1 mmol/mL -> M"},
        {{"NaCl", "1", "µmol/ml", "g/l", "--mw", "58.44"}, "pint:1 µmol/mL * 58.44 g/mol -> g/L"},
        {{"NaCl", "1", "nmol/mL", "µM"}, "pint:1 nmol/mL -> µM"},
        {{"weigh", "NaCl", "1", "M", "1dl", "--mw", "58.44"}, "pint:1 M * 1 dL * 58.44 g/mol -> g"},
        {{"weigh", "NaCl", "1", "M", "1 cm³", "--mw", "58.44"},
         "pint:1 M * 1 cm**3 * 58.44 g/mol -> mg"},
        {{"weigh", "BSA", "1", "mM", "1l", "--mw", "50 kDa"}, "pint:1 mM * 1 L * 50 kg/mol -> g"},
        {{"dilute", "NaCl", "1M", "150mM", "50ml"}, "pint:150 mM / (1 M) * 50 mL -> mL"},
        {{"dna", "10ng/µl", "nM", "--length", "200"}, "pint:10 ng/µL / (616 * 200 g/mol) -> nM"},
        {{"NaCl", "1×10^-3", "M", "mM"}, "qalc:1×10^-3×1000"},
        {{"NaCl", "1e−3", "M", "mM"}, "qalc:1e−3×1000"},
        {{"mw", "Fe2.5O"}, "qalc:2×55.845 + 5×15.999"},
        {{"mw", "CuSO4⋅5H2O"}, "qalc:63.546 + 32.06 + 4×15.999 + 5×(2×1.008 + 15.999)"},
        {{"mw", "CaSO4·½H2O"}, "qalc:40.078 + 32.06 + 4×15.999 + (2×1.008 + 15.999)/2"},
        {{"mw", "CuSO4·.5H2O"}, "qalc:63.546 + 32.06 + 4×15.999 + 0.5×(2×1.008 + 15.999)"},
        {{"mw", "K4{Fe(CN)6}"}, "qalc:4×39.098 + 55.845 + 6×(12.011 + 14.007)"},
        {{"mw", "NH4+"}, "qalc:14.007 + 4×1.008 - 0.00054858"},
        {{"mw", "SO4^2-"}, "qalc:32.06 + 4×15.999 + 2×0.00054858"},
        {{"mw", "CO3²⁻"}, "qalc:12.011 + 3×15.999 + 2×0.00054858"},
        {{"mw", "[Fe(CN)6]4-"}, "qalc:55.845 + 6×(12.011 + 14.007) + 4×0.00054858"},
        {{"mw", "PrOH"}, "qalc:140.91 + 15.999 + 1.008"},
        {{"mw", "ArOH"}, "qalc:39.95 + 15.999 + 1.008"},
        {{"mw", "AmOAc"}, "qalc:243 + 15.999 + 227"},
    };
    // The expressions are sorted into one list for each program, so that each program is handed
    // all of its own at once. Their order within a list is the order of the cases, which the
    // second loop depends on.
    std::vector<std::string> pint, qalc;
    // Both prefixes are five characters long, which is what the substring drops. What does not
    // start with "pint:" goes to qalc, so a prefix for a third program would need a branch here
    // and the same one in the loop below.
    for (const TReferenceCase& c : cases) {
        (c.reference.starts_with("pint:") ? pint : qalc).push_back(c.reference.substr(5));
    }
    // The results are used by position: one value for each expression, in the order given. A
    // shorter list or another order would set a case against the wrong reference.
    const std::vector<double> pintValues = brelvix::test::PintValues(pint);
    const std::vector<double> qalcValues = brelvix::test::QalcValues(qalc);
    // Two places to read from, one for each list of values. The loop below walks the cases in the
    // same order as the first and makes the same choice by prefix, so each counter moves on just
    // when its list is used. Cases of the two kinds may therefore be mixed freely in the table.
    std::size_t nextPint = 0, nextQalc = 0;
    for (const TReferenceCase& c : cases) {
        // The reference is taken before the tool's output is looked at. Every case thus uses up
        // exactly one value, whatever the tool answers.
        const double reference =
            c.reference.starts_with("pint:") ? pintValues[nextPint++] : qalcValues[nextQalc++];
        const auto run = RunCliInProcess(c.arguments);
        // The answer stands behind the first TAB, equals sign and TAB. What comes before repeats
        // the request and has numbers of its own, which must not be taken for the result.
        const std::size_t equals = run.out.find("\t=\t");
        // Stops the test here, because the position is used for the substring just below. A
        // refused calculation leaves standard output without the separator, so the error text is
        // added to the message to show why.
        ASSERT_NE(equals, std::string::npos) << c.reference << ": " << run.err;
        // The 3 skips the separator, TAB, equals sign and TAB, one byte each. For a dilution, "7.5
        // ml stock + 42.5 ml diluent", the leading number is the stock, so that is the volume the
        // reference has to calculate: 150 mM / 1 M × 50 ml = 7.5 ml.
        const double value =
            brelvix::test::LeadingNumber(std::string_view(run.out).substr(equals + 3));
        // The two numbers are not compared with ==. The tool's was read back from a text of at
        // most 15 significant digits, such as 17.1115674195756, while the reference is a double
        // that went through other arithmetic, so their last bits may differ.
        EXPECT_TRUE(brelvix::test::Agree(value, reference))
            << run.out << "against " << c.reference << " = " << reference;
    }
}

// The nucleic acids by sequence: values glued to their units, an option without a value,
// a batch line with more options than the older forms have, the other numbers in JSON.
INSTANTIATE_TEST_SUITE_P(
    NucleicAcidsBySequence, Cli,
    ::testing::Values(
        TCliCase{
            {"resuspend", "12.5nmol", "200µl"}, "", "12.5 nmoles in 200 µl\t=\t62.5 µM\n", "", 0},
        TCliCase{{"ligate", "50ng", "4000", "1000", "--ratio", "3:1"},
                 "",
                 "vector 50 ng of 4000 bp, insert 1000 bp, insert:vector 3:1\t=\t37.5 ng insert "
                 "(vector 20.2922077922078 fmoles, insert 60.8766233766234 fmoles at 616 g/mol "
                 "per bp)\n",
                 "",
                 0},
        TCliCase{
            {"oligo", "ACGU", "--rna=1"}, "", "", "brelvix-cli: --rna takes no value\n" + kTry, 2},
        TCliCase{{"oligo", "--batch"},
                 "ACGU\t--rna\nACGU\t--rna=yes\n",
                 "ACGU (RNA, 5'-OH)\t=\t4 nt, GC 50 %, MW 1223.806 g/mol, ε260 41300 L/(mol·cm), "
                 "24.2130750605327 nmol/OD260, 29.6321065375303 µg/OD260\n\n",
                 "line 2: --rna takes no value\n",
                 1},
        TCliCase{{"tm", "--batch"},
                 "ACGTACGTACGTAAAAGGGG\t--na=10\t--k=20\t--tris=10\t--mg=2\t--dntp=0.5\t"
                 "--oligo=100nM\t--method=nn\t--conditions=pcr\n",
                 "ACGTACGTACGTAAAAGGGG: Tm = 59.8 °C (nearest neighbour, SantaLucia 1998; 10 mM "
                 "Na⁺, 20 mM K⁺, 10 mM Tris, 2 mM Mg²⁺, 0.5 mM dNTP; 100 nM each strand)\n",
                 "",
                 0},
        TCliCase{
            {"oligo", "ACGT", "--json"},
            "",
            R"json({"form":"oligo","inputs":{"sequence":"ACGT"},"text":"ACGT (DNA, 5'-OH)\t=\t4 nt, GC 50 %, MW 1173.833 g/mol, ε260 40300 L/(mol·cm), 24.8138957816377 nmol/OD260, 29.1273697270471 µg/OD260","unit":"g/mol","value":1173.833,"values":{"extinction":{"unit":"L/(mol·cm)","value":40300},"gcPercent":{"unit":"%","value":50},"length":{"unit":"nt","value":4},"microgramsPerOd":{"unit":"µg/OD260","value":29.127369727047146},"nmolPerOd":{"unit":"nmol/OD260","value":24.81389578163772}}})json"
            "\n",
            "",
            0},
        TCliCase{
            {"tm", "ACGTACGTACGTAAAAGGGG", "--conditions", "primer3", "--json"},
            "",
            R"json({"form":"tm","inputs":{"conditions":"primer3","sequence":"ACGTACGTACGTAAAAGGGG"},"text":"ACGTACGTACGTAAAAGGGG: Tm = 57.4 °C (nearest neighbour, SantaLucia 1998; 50 mM Na⁺, 1.5 mM Mg²⁺, 0.6 mM dNTP; 50 nM DNA in all)","unit":"°C","value":57.37036079122532,"values":{"sodiumEquivalent":{"unit":"mM","value":163.84199576606164}}})json"
            "\n",
            "",
            0}));

// The help, for every form, with an example of each that runs.
TEST(CliHelp, DescribesEveryFormWithAnExampleThatRuns) {
    // This one output is searched again and again below, so a usage line or an example that is
    // missing is missing from what the user really sees, not just from a definition.
    const auto help = RunCliInProcess({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Ties the program's output to the text function letter by letter. Nothing may be added before
    // or after it, such as a version line.
    EXPECT_EQ(help.out, brelvix::cli::HelpText());
    // Every calculation's help holds an example: a line "  brelvix-cli ..." of its own.
    for (const brelvix::TFormDefinition* definition : brelvix::FormDefinitions()) {
        // The examples of one form, each already split into arguments. They are collected first,
        // so that a form without any is reported as such and not passed over by a loop with
        // nothing to do.
        std::vector<std::vector<std::string>> examples;
        // A view that grows shorter from the front as examples are found. The help text itself is
        // neither copied nor changed.
        std::string_view paragraph = definition->help;
        // Every place in a form's help where the tool's name stands after two blanks is taken for
        // an example and later run. A usage line with placeholders written that way would
        // therefore fail the test. The search can begin at 0 each time, because the view has been
        // moved past the example before.
        for (std::size_t at; (at = paragraph.find("  brelvix-cli ")) != std::string_view::npos;) {
            // 14 is the length of the searched text: two blanks, the eleven characters of the
            // tool's name and one blank. The view then begins at the example's first argument. If
            // the indentation in the help changes, the search text, this number and the line
            // rebuilt below must change with it.
            paragraph.remove_prefix(at + 14);
            // The example ends with its line. If it is the last line and has no line break, the
            // search gives npos and the view takes all that is left.
            const std::string_view example = paragraph.substr(0, paragraph.find('\n'));
            std::vector<std::string> arguments;
            // Splits at single blanks and knows nothing of a shell's quotes. An example with a
            // quoted argument such as "500 ml" would come apart, and two blanks in a row would
            // give an empty argument, so examples have to be written without either. "mw H2O"
            // gives "mw" from 0 to 2 and "H2O" from 3 to 6, and the next start, 7, ends the loop.
            for (std::size_t start = 0; start < example.size();) {
                // Behind the last argument there is no blank. The minimum turns npos into the
                // example's length, so the last piece has the right size and the start moves past
                // the end.
                const std::size_t end = std::min(example.find(' ', start), example.size());
                arguments.emplace_back(example.substr(start, end - start));
                start = end + 1;
            }
            examples.push_back(arguments);
        }
        // Without this check a form whose example was removed would pass, since the loop over its
        // examples would then do nothing.
        EXPECT_FALSE(examples.empty()) << definition->usage;
        // The usage is kept apart from the help paragraph in a definition, so its place in the
        // printed text is checked separately. The tool's name in front makes sure that it is found
        // as a command line and not by chance within a sentence.
        EXPECT_NE(help.out.find("  brelvix-cli " + std::string(definition->usage)),
                  std::string::npos)
            << definition->usage;
        for (const std::vector<std::string>& example : examples) {
            // Puts the line together again from its arguments. It matches the help only if the
            // split lost nothing, so this also checks that the command that is run is the one that
            // is printed.
            std::string line = "  brelvix-cli";
            for (const std::string& argument : example) {
                line += " " + argument;
            }
            // The line break at the end of the searched text demands the whole line. Without it
            // the rebuilt line could match the beginning of a longer one.
            EXPECT_NE(help.out.find(line + "\n"), std::string::npos) << line;
            // No input is given, so an example has to work from its arguments alone. One that
            // needs a file on the user's machine would fail here.
            const auto result = RunCliInProcess(example);
            // The status is what is checked, not the answer, and it must be 0. The error text is
            // shown on failure because it says what the tool did not accept in its own example.
            EXPECT_EQ(result.exitCode, 0) << line << ": " << result.err;
        }
    }
    // A subcommand's --help is the same text.
    EXPECT_EQ(RunCliInProcess({"dna", "--help"}).out, help.out);
}

// The help lists every set of conditions tm knows, each with what it sets, and no other: a
// preset added, renamed or changed shows in the help, and each one listed is taken.
TEST(CliHelp, ListsTheConditionsTmTakes) {
    // The test reads the printed help back into a list of names and texts and compares it with the
    // presets in the code. It depends on the layout of this part of the help: the heading and the
    // two indentations below have to be changed together with it.
    const std::string help = RunCliInProcess({"--help"}).out;
    // The heading that comes right before the list. It includes its line break, so the first
    // name's line begins exactly where the heading ends.
    const std::string start = "--conditions sets, before the options given beside it:\n";
    const std::size_t at = help.find(start);
    // Must stop the test: the position is added to below, and with npos the sum would wrap around
    // and point near the beginning of the help.
    ASSERT_NE(at, std::string::npos);
    // "            pcr      50 mM K⁺, ...": a name after twelve blanks, its text wrapped
    // under itself after 21.
    const std::string nameIndent(12, ' ');
    // Twelve blanks and a column of nine characters for the name: "pcr" and six blanks reach 21,
    // where the text begins.
    const std::string textIndent(21, ' ');
    // Names with their texts in the order of the help. A vector and not a map, so that the order
    // counts and a name listed twice shows up as two entries.
    std::vector<std::pair<std::string, std::string>> listed;
    std::size_t next = at + start.size();
    // Reads line by line until one fits neither pattern. The list has no closing mark, so the
    // first line with another indentation is taken as its end and the rest of the help is not
    // read.
    while (next < help.size()) {
        const std::size_t end = help.find('\n', next);
        // The line is taken without its line break, and the position moves on before the line is
        // looked at, so no branch below has to do so.
        const std::string line = help.substr(next, end - next);
        next = end + 1;
        // A line that goes on with the text of the name above it. The check for an empty list
        // protects back(): a deeply indented line before the first name has nothing to be added
        // to. It is not a name either, as its thirteenth character is a blank, so reading would
        // stop there.
        if (line.starts_with(textIndent) && !listed.empty()) {
            // The wrap replaced one blank between two words, so exactly one is put back. Without
            // it the last word of a line and the first of the next would run together, and the
            // text would differ from the preset's.
            listed.back().second += ' ';
            listed.back().second += line.substr(textIndent.size());
        } else if (line.starts_with(nameIndent) && line[nameIndent.size()] != ' ') {
            // From here on the name begins at 0, and the first blank found is the one after it,
            // not one of the indentation.
            const std::string entry = line.substr(nameIndent.size());
            const std::size_t blank = entry.find(' ');
            // The blanks between name and text pad the column, so their number depends on the
            // name's length. Searching from the first blank for the next other character skips
            // them all: in "pcr      50 mM K⁺" the name ends at 3 and the text begins at 9.
            listed.emplace_back(entry.substr(0, blank),
                                entry.substr(entry.find_first_not_of(' ', blank)));
        } else {
            break;
        }
    }
    // What the code knows, in the same shape as the list read from the help, so that the two can
    // be compared as a whole.
    std::vector<std::pair<std::string, std::string>> presets;
    for (const brelvix::TTmPreset& preset : brelvix::TmPresets()) {
        // The help was read as UTF-8 bytes, so names and texts are converted to the same encoding.
        // Signs such as ⁺ would not compare equal otherwise.
        presets.emplace_back(brelvix::ToUtf8(preset.name), brelvix::ToUtf8(preset.description));
    }
    // One comparison covers the number of presets, their order, their names and every word of
    // their texts. A preset missing from the help fails here, and so does one that the help lists
    // but the code does not have.
    EXPECT_EQ(listed, presets);
    // The names joined by "|", as a usage line writes its choices. They come from the list in the
    // help, whose agreement with the code was checked just before.
    std::string choices;
    for (const auto& [name, text] : listed) {
        // Puts the separator before each name but the first, so there is none at either end: two
        // names a and b give "a|b".
        if (!choices.empty()) {
            choices += '|';
        }
        choices += name;
        // Each listed name is given to tm as a user would type it, with a sequence of 20 bases
        // that can be calculated. This shows that the name is accepted; the temperature itself is
        // not checked here.
        const auto run = RunCliInProcess({"tm", "AGCTTGCATGCCTGCAGGTC", "--conditions", name});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
    }
    // The same names appear in the help a second time, in the usage. The closing bracket matters:
    // with it the usage must end after the last known name, and a further choice there would not
    // match.
    const std::string usage = "[--conditions " + choices + ']';
    EXPECT_NE(help.find(usage), std::string::npos) << usage;
}

// The table the bench window's tests read too: the tool prints the same line, or refuses
// with the same message.
TEST(CliBenchLines, PrintTheLineTheBenchWindowShows) {
    using brelvix::test::BenchLineCases;
    // Every case is given as named fields, the way a window holds them, and turned into a command
    // line here. The form's definition says which fields are arguments by position and which are
    // options, so a new case in the table needs no change to this test.
    for (const brelvix::test::TBenchLineCase& c : BenchLineCases()) {
        const auto& fields = c.fields;
        const std::string& expected = c.expected;
        const brelvix::TFormDefinition& definition = brelvix::DefinitionOf(c.form);
        // The form's word comes first, which makes the tool read all that follows as that form's
        // arguments.
        std::vector<std::string> arguments = {std::string(definition.subcommand)};
        // The order of the arguments comes from the definition and not from the case, so a case
        // may list its fields in any order. A positional field that the case leaves out is skipped
        // and no empty argument takes its place, so the tool then sees one argument fewer.
        for (const brelvix::TField positional : definition.positional) {
            for (const auto& [name, text] : fields) {
                if (name == brelvix::FieldName(positional)) {
                    arguments.push_back(text);
                }
            }
        }
        // The second pass adds the options. They can follow the positional arguments because the
        // tool takes options anywhere. Their order is that of the case.
        for (const auto& [name, text] : fields) {
            // Widens the name character by character for the lookup. That is right for plain ASCII
            // names; a character of several UTF-8 bytes would become several wrong ones.
            const std::u16string wide(name.begin(), name.end());
            // A field that is no option of this form gives nothing here and is left out, which is
            // how the positional fields drop out of this pass.
            if (const auto option = brelvix::FindOption(definition, wide)) {
                // An option without a value is given by its name alone.
                const bool flag = definition.Spec(*option)->kind == brelvix::TFieldKind::Flag;
                // The "=" keeps name and value in one argument, so a value that begins with a
                // minus sign or contains blanks cannot be taken for something else. A flag must go
                // without it, since the tool refuses "--rna=yes" with "takes no value".
                arguments.push_back("--" + name + (flag ? "" : "=" + text));
            }
        }
        // Only where the definition allows it: a form that does not read the file, such as mw,
        // refuses --db as an unknown option, and each of its cases would fail for that reason.
        if (definition.readsCompoundFile) {
            arguments.push_back("--db=" + Expand("{db}"));
        }
        const auto run = RunCliInProcess(arguments);
        // The expected text is added to any failure in the branches below. The checks there are
        // the same lines for every case, so this is what tells which case failed.
        SCOPED_TRACE(expected);
        // The beginning of the expected text says which outcome is meant. For a calculation error
        // the word stays in, because the tool prints "error: " itself after its name, and the
        // status is 1.
        if (expected.starts_with("error: ")) {
            EXPECT_EQ(run.err, "brelvix-cli: " + expected + "\n");
            EXPECT_EQ(run.exitCode, 1);
        } else if (expected.starts_with("usage: ")) {
            // Here the word is a mark of the table and not of the tool's message, so its seven
            // characters, "usage: ", are cut off. The pointer to the help follows, as for any
            // single run that ends with status 2.
            EXPECT_EQ(run.err, "brelvix-cli: " + expected.substr(7) + "\n" + kTry);
            EXPECT_EQ(run.exitCode, 2);
        } else if (c.form == brelvix::TLabForm::Serial) {
            // A series writes its tubes first; the bench window shows them in a table.
            EXPECT_TRUE(run.out.ends_with("\n" + expected + "\n")) << run.out;
            // Reaching this branch means that neither kind of failure was expected. The line break
            // searched for in front of the expected line means that at least one other line must
            // come before the totals.
            EXPECT_EQ(run.exitCode, 0) << run.err;
        } else {
            // All other forms answer with exactly one line, and the whole output is compared.
            // Standard error is not compared here, so a note beside the answer does not fail the
            // case.
            EXPECT_EQ(run.out, expected + "\n");
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
    }
}

} // namespace

namespace {

// Tubes of 1 ml, each a tenth of the one before: 100 µl are carried over into 900 µl diluent, and
// 10 mM becomes 1 mM, 100 µM, 10 µM and 1 µM. Tubes 1 to 3 pass 100 µl on and keep 900 µl; the
// last passes nothing on and keeps 1 ml. In all this takes 100 µl of stock and 4 × 900 µl = 3.6 ml
// of diluent. Two cases share the text, because "10" and "1:10" mean the same step.
const std::string kSeries =
    "tube 1: 100 µl stock + 900 µl diluent\t=\t1 mM, keeps 900 µl\n"
    "tube 2: 100 µl of tube 1 + 900 µl diluent\t=\t100 µM, keeps 900 µl\n"
    "tube 3: 100 µl of tube 2 + 900 µl diluent\t=\t10 µM, keeps 900 µl\n"
    "tube 4: 100 µl of tube 3 + 900 µl diluent\t=\t1 µM, keeps 1 ml\n"
    "10 mM, 4 tubes of 1 ml, each 1 part of the one before in 10 parts total (1+9)\t=\t100 µl "
    "stock + 3.6 ml diluent in all\n";

} // namespace

// Fold stocks, dilutions as parts, serial dilutions and reagents by weight as typed: values
// glued to their units or apart, the density's unit its own argument.
INSTANTIATE_TEST_SUITE_P(
    Solutions, Cli,
    ::testing::Values(
        TCliCase{{"dilute", "TAE", "50", "X", "1", "X", "1l"},
                 "",
                 "TAE: 50 X to 1 X, 1 l\t=\t20 ml stock + 980 ml diluent\n",
                 "",
                 0},
        TCliCase{{"dilute", "PBS", "500ml", "--dilution", "1:10"},
                 "",
                 "PBS: 1 part stock in 10 parts total (1+9), 500 ml\t=\t50 ml stock + 450 ml "
                 "diluent\n",
                 "",
                 0},
        TCliCase{{"dilute", "--dilution=1+9", "PBS", "1l"},
                 "",
                 "PBS: 1 part stock in 10 parts total (1+9), 1 l\t=\t100 ml stock + 900 ml "
                 "diluent\n",
                 "",
                 0},
        TCliCase{{"dilute", "PBS", "10", "X", "1", "X", "1l", "--dilution", "1:10"},
                 "",
                 "",
                 "brelvix-cli: dilute with --dilution expects NAME VOLUME, got 6 argument(s)\n" +
                     kTry,
                 2},
        TCliCase{{"dilute", "--batch", "--dilution", "1:4"},
                 "PBS\t1l\nTBS\t2l\t--dilution=1+1\n",
                 "PBS: 1 part stock in 4 parts total (1+3), 1 l\t=\t250 ml stock + 750 ml "
                 "diluent\nTBS: 1 part stock in 2 parts total (1+1), 2 l\t=\t1 l stock + 1 l "
                 "diluent\n",
                 "",
                 0},
        TCliCase{{"dilute", "HCl", "37", "%w/w", "1", "M", "500ml", "--density", "1.19", "g/ml",
                  "--formula", "HCl"},
                 "",
                 "HCl (36.458 g/mol, formula HCl): 37 % w/w (density 1.19 g/ml) to 1 M, 500 "
                 "ml\t=\t41.4013172836702 ml stock + 458.59868271633 ml diluent\n",
                 "",
                 0},
        TCliCase{
            {"dilute", "HCl", "37%w/w", "1M", "500ml", "--density", "1.19g/ml", "--mw", "36.46"},
            "",
            "HCl (36.46 g/mol, given): 37 % w/w (density 1.19 g/ml) to 1 M, 500 ml\t=\t"
            "41.403588462412 ml stock + 458.596411537588 ml diluent\n",
            "",
            0},
        TCliCase{{"dilute", "HCl", "37", "%w/w", "1", "M", "500ml", "--formula", "HCl"},
                 "",
                 "",
                 "brelvix-cli: a stock in % w/w needs its density to be a concentration: give "
                 "--density (e.g. 1.19 g/ml)\n" +
                     kTry,
                 2},
        TCliCase{{"dilute", "HCl", "37", "%w/w", "1", "M", "500ml", "--density", "1.19",
                  "--formula", "HCl"},
                 "",
                 "",
                 "brelvix-cli: '1.19' is not a density (a number and a unit of "
                 "mass per volume: 1.19 g/ml)\n" +
                     kTry,
                 2},
        // a light path's unit its own argument too, as a density's is
        TCliCase{{"a260", "0.5", "--path", "1", "mm"},
                 "",
                 "A260 0.5 of dsDNA (50 µg/ml per A260), dilution 1, path 1 mm\t=\t250 µg/ml\n",
                 "",
                 0},
        TCliCase{{"serial", "10", "mM", "10", "4", "1ml"}, "", kSeries, "", 0},
        TCliCase{{"serial", "10mM", "1:10", "4", "1 ml"}, "", kSeries, "", 0},
        // in a batch output line N answers input line N: a series on one, "; " apart
        TCliCase{{"serial", "--batch"},
                 "10\tmM\t10\t2\t1ml\n# next\n1\tM\t1+1\t1\t2ml\n",
                 "tube 1: 100 µl stock + 900 µl diluent\t=\t1 mM, keeps 900 µl; tube 2: 100 µl "
                 "of tube 1 + 900 µl diluent\t=\t100 µM, keeps 1 ml; 10 mM, 2 tubes of 1 ml, "
                 "each 1 part of the one before in 10 parts total (1+9)\t=\t100 µl stock + 1.8 "
                 "ml diluent in all\n# next\ntube 1: 1 ml stock + 1 ml diluent\t=\t500 mM, "
                 "keeps 2 ml; 1 M, 1 tube of 2 ml, each 1 part of the one before in 2 parts "
                 "total (1+1)\t=\t1 ml stock + 1 ml diluent in all\n",
                 "",
                 0},
        TCliCase{{"serial", "10", "mM", "1", "4", "1ml"},
                 "",
                 "",
                 "brelvix-cli: error: each step must dilute: a factor above 1 (10, 1:10 or "
                 "1+9)\n",
                 1},
        TCliCase{{"stock", "HCl", "37", "%", "1.19", "g/ml", "--mw", "36.46"},
                 "",
                 "HCl (36.46 g/mol, given): 37 % w/w, density 1.19 g/ml\t=\t12.0762479429512 M\n",
                 "",
                 0},
        TCliCase{{"stock", "HCl", "37%", "1.19g/ml", "--formula", "HCl"},
                 "",
                 "HCl (36.458 g/mol, formula HCl): 37 % w/w, density 1.19 g/ml\t=\t"
                 "12.0769104174667 M\n",
                 "",
                 0},
        TCliCase{{"stock", "HCl", "37", "%", "1.19", "--mw", "36.46"},
                 "",
                 "",
                 "brelvix-cli: stock expects NAME PERCENT DENSITY, got 4 argument(s) (a density "
                 "takes its unit: 1.19 g/ml)\n" +
                     kTry,
                 2}));

// A series in JSON: one object per tube, then the totals', each with its numbers.
TEST(CliSerial, WritesOneObjectPerTubeThenTheTotals) {
    // 10 mM in steps of ten over two tubes of 1 ml. Two are enough to tell the tubes apart: the
    // first takes from the stock, and the second is the last and so keeps its full volume.
    const auto run = RunCliInProcess({"serial", "10", "mM", "10", "2", "1ml", "--json"}, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The objects in the order they were written. The order is part of what is tested, as the
    // positions below stand for tube 1, tube 2 and the totals.
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : QByteArray::fromStdString(run.out).split('\n')) {
        // The output ends with a line break, so splitting leaves an empty piece at the end. It is
        // no object and would make the count one too high.
        if (!line.isEmpty()) {
            // A line that is not valid JSON gives an empty object and no exception. It is still
            // counted, and the checks of its fields then fail on 0 or an empty text.
            objects.push_back(QJsonDocument::fromJson(line).object());
        }
    }
    // Must hold before the objects are used by index: two tubes and the totals. The test stops
    // here otherwise, and the message shows the whole output.
    ASSERT_EQ(objects.size(), 3u) << run.out;
    // Reaches a number in the nested "values" object, where each name holds an object of its own
    // with a value and a unit. A name that is missing gives an empty object, so its value reads as
    // 0 and its unit as an empty text, and the comparison fails without a crash.
    const auto named = [](const QJsonObject& object, const char* name) {
        return object[QStringLiteral("values")].toObject()[QLatin1String(name)].toObject();
    };
    // What both tubes have in common. What differs between them, concentration and kept volume, is
    // checked after the loop.
    for (int k = 0; k < 2; ++k) {
        const QJsonObject& tube = objects[std::size_t(k)];
        EXPECT_EQ(tube["form"].toString(), "serial");
        // The main value of a tube is the volume carried into it: 1 ml / 10 = 100 µl. It is the
        // same for both, although the first tube takes it from the stock and the second from tube
        // 1.
        EXPECT_EQ(tube["value"].toDouble(), 100);
        EXPECT_EQ(tube["unit"].toString(), "µl");
        EXPECT_EQ(tube["diluent"].toDouble(), 900);
        // Tubes are numbered from 1 for the reader, while the list counts from 0.
        EXPECT_EQ(named(tube, "tube")["value"].toDouble(), k + 1);
    }
    // 10 mM / 10 = 1 mM. The unit is checked along with the number, because it is chosen for each
    // value separately: the next step is 0.1 mM and is written as 100 µM.
    EXPECT_EQ(named(objects[0], "concentration")["value"].toDouble(), 1);
    EXPECT_EQ(named(objects[0], "concentration")["unit"].toString(), "mM");
    EXPECT_EQ(named(objects[1], "concentration")["value"].toDouble(), 100);
    EXPECT_EQ(named(objects[1], "concentration")["unit"].toString(), "µM");
    // The last tube gives nothing away, so it keeps the whole 1 ml. It is given in ml and not as
    // 1000 µl.
    EXPECT_EQ(named(objects[1], "kept")["value"].toDouble(), 1);
    EXPECT_EQ(named(objects[1], "kept")["unit"].toString(), "ml");
    // The totals come last. Their value is the stock needed for the whole series, the 100 µl that
    // go into tube 1; the second tube takes its share from the first and not from the stock.
    EXPECT_EQ(objects[2]["value"].toDouble(), 100);
    // Two tubes with 900 µl each need 1.8 ml. The comparison is exact, so the number in the JSON
    // has to read back as the same double as the literal.
    EXPECT_EQ(objects[2]["diluent"].toDouble(), 1.8);
    // The diluent has a unit of its own because it can differ from that of the main value: here
    // the stock is in µl and the diluent in ml. Read in the stock's unit, 1.8 would be wrong by a
    // factor of 1000.
    EXPECT_EQ(objects[2]["diluentUnit"].toString(), "ml");
}
