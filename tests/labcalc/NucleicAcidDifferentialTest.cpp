// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Melting temperatures, weights and extinctions of seeded random sequences against
// references run in the same test: Biopython's MeltingTemp (Tm_NN, Tm_Wallace,
// Tm_GC(valueset=3)) and molecular_weight, primer3's oligotm, and sums of the vendor's
// tables written out here. scripts/install-deps installs python3-biopython and primer3.
#include "labcalc/MeltingTemperature.h"
#include "labcalc/OligoProperties.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace brelvix;

namespace {

constexpr int kCases = 300;
// An absolute bound, shared by all four methods. The nearest-neighbour test also prints the
// largest difference it met, which shows how much of the bound is used.
constexpr double kTmTolerance = 0.01; // °C

// The flag must agree with the bases: it decides which concentrations the references are given,
// and the test checks the library's own answer against it.
struct TCase {
    std::string bases;
    TTmConditions conditions;
    bool selfComplementary;
};

// Reads the bases backwards, then swaps each for its partner: AACG becomes GCAA and then CGTT. The
// last branch takes whatever is left for a G, so the input must be upper-case A, C, G and T.
std::string ReverseComplement(const std::string& bases) {
    std::string partner(bases.rbegin(), bases.rend());
    for (char& base : partner) {
        base = base == 'A' ? 'T' : base == 'T' ? 'A' : base == 'C' ? 'G' : 'C';
    }
    return partner;
}

// Lengths 10 to 60; every fourth sequence its own reverse complement. Buffers from plain
// sodium to PCR mixes, with dNTP above and below the magnesium; strands counted each way.
std::vector<TCase> RandomCases() {
    // The fixed seed gives both tests the same cases and makes a failure repeatable. Each draw
    // moves the generator on, so adding, dropping or reordering one changes all the cases after
    // it. The standard leaves the distribution's algorithm open, so another standard library may
    // produce other sequences.
    std::mt19937 random(20261231);
    auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto base = [&] { return "ACGT"[uniform(0, 3)]; };
    std::vector<TCase> cases;
    for (int i = 0; i < kCases; ++i) {
        TCase row;
        // Indices 3, 7 and so on up to 299 make 75 such cases. A half of 5 to 30 bases gives an
        // even length of 10 to 60, within the range of the others.
        if (i % 4 == 3) {
            const int half = uniform(5, 30);
            for (int j = 0; j < half; ++j) {
                row.bases += base();
            }
            // A half followed by its own reverse complement reads the same on both strands: GAATT
            // plus AATTC gives GAATTAATTC.
            row.bases += ReverseComplement(row.bases);
        } else {
            const int length = uniform(10, 60);
            for (int j = 0; j < length; ++j) {
                row.bases += base();
            }
        }
        // Worked out for every row and not just set in the branch above, since a random sequence
        // can be self-complementary by chance.
        row.selfComplementary = row.bases == ReverseComplement(row.bases);
        TIonConcentrations& ions = row.conditions.ions;
        // Absent in one case of five, otherwise 0.1 to 200 mM in steps of 0.1. The other four
        // components are absent in half of the cases.
        ions.sodium = uniform(0, 4) == 0 ? 0 : uniform(1, 2000) / 10.0;
        ions.potassium = uniform(0, 1) ? 0 : uniform(1, 1000) / 10.0;
        ions.tris = uniform(0, 1) ? 0 : uniform(1, 500) / 10.0;
        ions.magnesium = uniform(0, 1) ? 0 : uniform(1, 100) / 10.0;
        ions.dntp = uniform(0, 1) ? 0 : uniform(1, 20) / 10.0;
        // Without monovalent ions the sodium equivalent rests on free magnesium, which may be zero
        // or bound by dNTP, and the calculation refuses an equivalent of 0. The exact comparison
        // works because each term is either 0 or at least 0.05 after scaling.
        if (ions.sodium + ions.potassium + ions.tris == 0) {
            ions.sodium = 50;
        }
        const std::array countings = {TStrandCounting::EachStrand, TStrandCounting::PrimerInExcess,
                                      TStrandCounting::AllStrands};
        // From 0.1 nM to 1 µM. Elements of a braced list are evaluated from left to right, so the
        // concentration is drawn before the counting and the sequence of cases stays fixed.
        row.conditions.strands = {uniform(1, 10000) * 1e-10, countings[uniform(0, 2)]};
        cases.push_back(row);
    }
    return cases;
}

// A number as the references read it, whatever the test's locale.
std::string Written(double value) {
    // Without a precision std::to_chars writes the shortest text that reads back to the same
    // double, so the conversion to text adds no rounding of its own. The 64 characters leave ample
    // room for it.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

double ReadNumber(const std::string& text) {
    // Text that does not start with a number leaves the NaN in place, and a NaN fails every
    // EXPECT_NEAR it reaches instead of passing for a value.
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The lines a command printed; the references read and write numbers as the C locale does.
std::vector<std::string> OutputLines(const std::string& command) {
    // The shell runs the command, and the assignment in front sets the locale for that one process
    // without touching the test's own.
    std::FILE* pipe = ::popen(("LC_ALL=C.UTF-8 " + command).c_str(), "r");
    if (!pipe) {
        throw std::runtime_error("cannot run " + command);
    }
    // Starting with one empty line lets characters be appended at once; each newline then opens
    // the next.
    std::vector<std::string> lines(1);
    // The character is held as an int because EOF has to stay distinct from the byte 0xFF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(c);
        }
    }
    ::pclose(pipe);
    // Output ending in a newline leaves an empty line behind, which is dropped: "a\nb\n" gives two
    // lines. A command that prints nothing gives none, and the callers detect that by counting.
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// Biopython's strand concentrations for ours: dnac1 − dnac2/2 is k, or dnac1 alone for a
// self-complementary sequence.
std::pair<double, double> BiopythonStrands(const TCase& row) {
    const double nanomolar = row.conditions.strands.molar * 1e9;
    // Comes before the switch because the counting has no influence on k for such a sequence.
    if (row.selfComplementary) {
        return {nanomolar, 0};
    }
    // All three meet the library's k: 25 nM of each strand gives 25 − 25/2 = 12.5, 50 nM of all
    // strands gives 25 − 25/2 = 12.5, and a primer at 12.5 nM against no partner gives 12.5.
    switch (row.conditions.strands.counting) {
    case TStrandCounting::EachStrand:
        return {nanomolar, nanomolar};
    case TStrandCounting::AllStrands:
        return {nanomolar / 2, nanomolar / 2};
    case TStrandCounting::PrimerInExcess:
        break;
    }
    return {nanomolar, 0};
}

// oligotm's -d counts all strands and takes k = C/4, or C for a self-complementary one.
double Primer3Strands(const TCase& row) {
    const double nanomolar = row.conditions.strands.molar * 1e9;
    if (row.selfComplementary) {
        return nanomolar;
    }
    // Scaled so that oligotm's division by 4 returns the library's k: 25 nM of each strand goes in
    // as 50, a primer in excess at 12.5 nM as 50 too, and a count of all strands unchanged, each
    // giving 12.5 nM.
    switch (row.conditions.strands.counting) {
    case TStrandCounting::EachStrand:
        return 2 * nanomolar;
    case TStrandCounting::PrimerInExcess:
        return 4 * nanomolar;
    case TStrandCounting::AllStrands:
        break;
    }
    return nanomolar;
}

// One Biopython run over all cases: per line Tm_NN, Tm_Wallace, Tm_GC(valueset=3), the
// 5'-phosphate molecular_weight of the DNA and of the same sequence as RNA, and the sums of
// the vendor's tables: the weight with a 5'-hydroxyl and ε260, for DNA and for RNA; the
// basic formula as OligoCalc states it.
std::vector<std::vector<double>> BiopythonValues(const std::vector<TCase>& cases) {
    // An array and not a pointer to a literal, because mkstemp writes the name it chose over the
    // X's.
    char path[] = "/tmp/brelvix-tm-reference-XXXXXX";
    const int descriptor = ::mkstemp(path);
    if (descriptor < 0) {
        throw std::runtime_error("no temporary file for the reference");
    }
    ::close(descriptor);
    {
        // The enclosing block closes the stream, which flushes it, before Python opens the file.
        std::ofstream file(path);
        for (const TCase& row : cases) {
            const TIonConcentrations& ions = row.conditions.ions;
            const auto [dnac1, dnac2] = BiopythonStrands(row);
            // The order of the nine fields is the one the script unpacks; a field added or moved
            // here has to change there as well.
            file << row.bases << ' ' << Written(ions.sodium) << ' ' << Written(ions.potassium)
                 << ' ' << Written(ions.tris) << ' ' << Written(ions.magnesium) << ' '
                 << Written(ions.dntp) << ' ' << Written(dnac1) << ' ' << Written(dnac2) << ' '
                 << (row.selfComplementary ? 1 : 0) << '\n';
        }
    }
    // The script reaches the shell inside double quotes, so it must stay free of double quotes,
    // dollar signs, backticks and backslashes. It prints ten numbers per line, and the tests pick
    // them by index, 0 for Tm_NN up to 9 for the basic formula. Its extinction adds the
    // neighbouring pairs and takes off the inner bases: ACGT gives 21200 + 18000 + 20000 − 7400 −
    // 11500 = 40300.
    static const std::string script = R"(
import sys
from Bio.SeqUtils import MeltingTemp as mt, molecular_weight
residues = {'DNA': dict(A=313.209, C=289.184, G=329.208, T=304.196),
            'RNA': dict(A=329.21, C=305.18, G=345.21, U=306.17)}
mono = {'DNA': dict(A=15400, C=7400, G=11500, T=8700),
        'RNA': dict(A=15400, C=7200, G=11500, U=9900)}
di = {'DNA': dict(AA=27400, AC=21200, AG=25000, AT=22800, CA=21200, CC=14600, CG=18000,
                  CT=15200, GA=25200, GC=17600, GG=21600, GT=20000, TA=23400, TC=16200,
                  TG=19000, TT=16800),
      'RNA': dict(AA=27400, AC=21000, AG=25000, AU=24000, CA=21000, CC=14200, CG=17800,
                  CU=16200, GA=25200, GC=17400, GG=21600, GU=21200, UA=24600, UC=17200,
                  UG=20000, UU=19600)}
def weight(s, kind):
    return sum(residues[kind][b] for b in s) - 63.980 + 2.016
def extinction(s, kind):
    return (sum(di[kind][s[i:i+2]] for i in range(len(s) - 1))
            - sum(mono[kind][b] for b in s[1:-1]))
for line in open(sys.argv[1]):
    s, na, k, tris, mg, dntp, c1, c2, self = line.split()
    na, k, tris, mg, dntp, c1, c2 = map(float, (na, k, tris, mg, dntp, c1, c2))
    r = s.replace('T', 'U')
    print(repr(mt.Tm_NN(s, Na=na, K=k, Tris=tris, Mg=mg, dNTPs=dntp, dnac1=c1, dnac2=c2,
                        selfcomp=self == '1')),
          repr(mt.Tm_Wallace(s)),
          repr(mt.Tm_GC(s, valueset=3, Na=na, K=k, Tris=tris, Mg=mg, dNTPs=dntp)),
          repr(molecular_weight(s, 'DNA')), repr(molecular_weight(r, 'RNA')),
          repr(weight(s, 'DNA')), extinction(s, 'DNA'), repr(weight(r, 'RNA')),
          extinction(r, 'RNA'),
          repr(64.9 + 41 * (s.count('G') + s.count('C') - 16.4) / len(s) if len(s) >= 14
               else mt.Tm_Wallace(s)))
)";
    const std::vector<std::string> lines =
        OutputLines("/usr/bin/python3 -c \"" + script + "\" " + path);
    // Removed before the results are checked, so a wrong count, which throws below, leaves no file
    // behind.
    std::remove(path);
    std::vector<std::vector<double>> values;
    for (const std::string& line : lines) {
        std::vector<double> numbers;
        // Splits at single blanks. For the last number find returns npos, which min turns into the
        // end of the line; start then passes the end and the loop stops.
        for (std::size_t start = 0; start < line.size();) {
            const std::size_t end = std::min(line.find(' ', start), line.size());
            numbers.push_back(ReadNumber(line.substr(start, end - start)));
            start = end + 1;
        }
        values.push_back(numbers);
    }
    // Row i is taken to belong to case i, so a run that stopped early must fail here and not be
    // indexed past its end.
    if (values.size() != cases.size()) {
        throw std::runtime_error("Biopython answered " + std::to_string(values.size()) + " of " +
                                 std::to_string(cases.size()) + " sequences");
    }
    return values;
}

// Starts one process per sequence, unlike the single Biopython run. Ions go in as mM and the
// strands as nM.
double Oligotm(const TCase& row) {
    const TIonConcentrations& ions = row.conditions.ions;
    // oligotm has no potassium or Tris: its monovalent is our Na + K + Tris/2.
    const double monovalent = ions.sodium + ions.potassium + ions.tris / 2;
    const std::vector<std::string> lines = OutputLines(
        "oligotm -tp 1 -sc 1 -mv " + Written(monovalent) + " -dv " + Written(ions.magnesium) +
        " -n " + Written(ions.dntp) + " -d " + Written(Primer3Strands(row)) + " " + row.bases);
    // Anything but exactly one line, such as no output at all, becomes NaN and fails the
    // comparison for that sequence.
    return lines.size() == 1 ? ReadNumber(lines[0]) : std::nan("");
}

TEST(NucleicAcidDifferential, MeltingTemperaturesAgreeWithBiopythonAndPrimer3) {
    const std::vector<TCase> cases = RandomCases();
    // 300 cases hold 75 built to be self-complementary; chance can add more, hence at least and
    // not exactly.
    ASSERT_GE(std::count_if(cases.begin(), cases.end(),
                            [](const TCase& row) { return row.selfComplementary; }),
              kCases / 4);
    const std::vector<std::vector<double>> biopython = BiopythonValues(cases);
    double biopythonSpread = 0;
    double primer3Spread = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TCase& row = cases[i];
        SCOPED_TRACE(row.bases);
        const TSequence sequence =
            ReadSequence(std::u16string(row.bases.begin(), row.bases.end()), TStrandKind::Dna);
        // Stops the test, since the references were given concentrations chosen by this flag and a
        // different view of the sequence would make the comparisons below meaningless.
        ASSERT_EQ(IsSelfComplementary(sequence), row.selfComplementary);
        const double nn = MeltingTemperature(sequence, TTmMethod::NearestNeighbour, row.conditions);
        const double primer3 = Oligotm(row);
        EXPECT_NEAR(nn, biopython[i][0], kTmTolerance);
        EXPECT_NEAR(nn, primer3, kTmTolerance);
        // With a NaN as its second argument std::max keeps the first, so a reference that gave no
        // number fails above without spoiling the printed maximum.
        biopythonSpread = std::max(biopythonSpread, std::fabs(nn - biopython[i][0]));
        primer3Spread = std::max(primer3Spread, std::fabs(nn - primer3));
        EXPECT_NEAR(MeltingTemperature(sequence, TTmMethod::Wallace, row.conditions),
                    biopython[i][1], kTmTolerance);
        EXPECT_NEAR(MeltingTemperature(sequence, TTmMethod::Salt, row.conditions), biopython[i][2],
                    kTmTolerance);
        // Lengths 10 to 13 fall under the 14-base limit, so this column also covers the change to
        // Wallace's rule.
        EXPECT_NEAR(MeltingTemperature(sequence, TTmMethod::Basic, row.conditions), biopython[i][9],
                    kTmTolerance);
    }
    std::cout << "nearest neighbour, largest difference: Biopython " << biopythonSpread
              << " °C, oligotm " << primer3Spread << " °C over " << cases.size() << " sequences\n";
}

TEST(NucleicAcidDifferential, WeightsAndExtinctionsAgreeWithTheTablesAndBiopython) {
    const std::vector<TCase> cases = RandomCases();
    const std::vector<std::vector<double>> reference = BiopythonValues(cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].bases);
        std::string rnaBases = cases[i].bases;
        std::replace(rnaBases.begin(), rnaBases.end(), 'T', 'U');
        const TSequence dna = ReadSequence(
            std::u16string(cases[i].bases.begin(), cases[i].bases.end()), TStrandKind::Dna);
        const TSequence rna =
            ReadSequence(std::u16string(rnaBases.begin(), rnaBases.end()), TStrandKind::Rna);
        const auto length = static_cast<double>(dna.Length());
        const double dnaWeight =
            static_cast<double>(OligoMolecularWeight(dna, TFivePrimeEnd::Hydroxyl));
        const double rnaWeight =
            static_cast<double>(OligoMolecularWeight(rna, TFivePrimeEnd::Hydroxyl));
        // Both sides add up the same residue masses, so the relative bound has to allow for
        // nothing but rounding and the printed digits.
        EXPECT_NEAR(dnaWeight, reference[i][5], 1e-9 * dnaWeight);
        // Exact equality holds because the coefficients are whole numbers and their sums far below
        // the limit up to which a double represents every integer.
        EXPECT_EQ(static_cast<double>(OligoExtinction(dna)), reference[i][6]);
        EXPECT_NEAR(rnaWeight, reference[i][7], 1e-9 * rnaWeight);
        EXPECT_EQ(static_cast<double>(OligoExtinction(rna)), reference[i][8]);
        // Biopython assumes a 5' phosphate and sums free-acid nucleotides less water: the
        // same molecule, its masses a few mDa per base off the vendor's.
        EXPECT_NEAR(static_cast<double>(OligoMolecularWeight(dna, TFivePrimeEnd::Phosphate)),
                    reference[i][3], 0.003 * length + 0.01);
        // The bound grows with the length because the difference adds up per base: for 60 nt it is
        // 0.005 × 60 + 0.01 = 0.31 g/mol, against 0.19 for DNA.
        EXPECT_NEAR(static_cast<double>(OligoMolecularWeight(rna, TFivePrimeEnd::Phosphate)),
                    reference[i][4], 0.005 * length + 0.01);
    }
}

} // namespace
