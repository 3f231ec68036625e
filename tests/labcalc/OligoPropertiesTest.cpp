// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Oligo weights and extinctions against the values the vendors and references publish.
#include "labcalc/OligoProperties.h"
#include "PublishedValue.h"
#include "conversion/Utf8.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/FieldReading.h"
#include "labcalc/LabForm.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace brelvix;
using namespace brelvix::test;

namespace {

TSequence Dna(std::u16string_view text) {
    return ReadSequence(text, TStrandKind::Dna);
}
TSequence Rna(std::u16string_view text) {
    return ReadSequence(text, TStrandKind::Rna);
}

// Gives the message of a refusal as UTF-8, or "read" when the sequence was accepted, so a case
// that is wrongly accepted shows up as a plain text difference.
std::string Refusal(std::u16string_view text, TStrandKind kind) {
    try {
        ReadSequence(text, kind);
    } catch (const TCalculationError& error) {
        return ToUtf8(error.Message());
    }
    return "read";
}

TEST(SequenceReading, TakesEitherCaseAndLeavesOutBlanksAndLineBreaks) {
    // Covers a blank, a tab, a Windows line break and a no-break space, as text pasted from a
    // document may hold them.
    EXPECT_EQ(Dna(u" acgT\tAC\r\ngt\u00A0").bases, "ACGTACGT");
    EXPECT_EQ(Rna(u"augc\nAUGC").bases, "AUGCAUGC");
}

TEST(SequenceReading, RefusesEveryOtherCharacterByItsPosition) {
    EXPECT_EQ(Refusal(u"ACGTN", TStrandKind::Dna),
              "'N' at position 5 is not a DNA base (A, C, G or T); degenerate and modified "
              "bases are not read yet");
    // Blanks count in the position, so it points at what the user sees.
    EXPECT_EQ(Refusal(u"AC GU", TStrandKind::Dna),
              "'U' at position 5 is not a DNA base (A, C, G or T); degenerate and modified "
              "bases are not read yet");
    // Reading is strict about the kind: a T in RNA is refused and not taken for a U.
    EXPECT_EQ(Refusal(u"ACGT", TStrandKind::Rna),
              "'T' at position 4 is not an RNA base (A, C, G or U); degenerate and modified "
              "bases are not read yet");
    // A character outside the BMP is one position; a control character shows by its code.
    EXPECT_EQ(Refusal(u"A\U0001F9ECC", TStrandKind::Dna).substr(0, 21),
              "'\U0001F9EC' at position 2 ");
    // The cut lengths count UTF-8 bytes, which is why the character above, four bytes long, needs
    // 21 where a one-byte character in the same message needs 18.
    EXPECT_EQ(Refusal(u"AC\u0007G", TStrandKind::Dna).substr(0, 20), "U+0007 at position 3");
    EXPECT_EQ(Refusal(u"A*TG", TStrandKind::Dna).substr(0, 18), "'*' at position 2 ");
    EXPECT_EQ(Refusal(u"", TStrandKind::Dna), "the sequence is empty");
    // A sequence of nothing but blanks is as empty as no text at all, and gets the same message.
    EXPECT_EQ(Refusal(u" \n ", TStrandKind::Dna), "the sequence is empty");
}

// A sequence field read before its form knows DNA from RNA names the character that is
// wrong for the kind the letters look like, never a T of a DNA sequence.
TEST(SequenceReading, AFieldOfEitherKindNamesTheCharacterReallyWrong) {
    // An empty result means the field can be read. The 44 bytes are enough to reach the words "a
    // DNA" or "an RNA", which is what these cases tell apart.
    const auto said = [](std::u16string_view text) {
        return ToUtf8(FieldReadError(TLabForm::Oligo, TField::Sequence, text)).substr(0, 44);
    };
    EXPECT_EQ(said(u"ACGTX"), "'X' at position 5 is not a DNA base (A, C, G");
    // A U without a T makes the letters look like RNA, and the wrong character is quoted in the
    // case it was typed.
    EXPECT_EQ(said(u"acgux"), "'x' at position 5 is not an RNA base (A, C, ");
    EXPECT_EQ(said(u">seq1 ACGT"), "'>' at position 1 is not a DNA base (A, C, G");
    // With both T and U present the sequence counts as DNA, so the U is the one named.
    EXPECT_EQ(said(u"ACGTU"), "'U' at position 5 is not a DNA base (A, C, G");
    // Valid as RNA though not as DNA: one kind that fits is enough for the field to be accepted.
    EXPECT_EQ(said(u"ACGU"), "");
    EXPECT_EQ(said(u"ACGT"), "");
}

// The sequence must equal its own reverse complement. That rules out odd lengths, where the middle
// base would have to pair with itself, as the G of ACGTA or a lone A would.
TEST(SequenceReading, TellsASelfComplementarySequence) {
    EXPECT_TRUE(IsSelfComplementary(Dna(u"GAATTC")));
    EXPECT_TRUE(IsSelfComplementary(Dna(u"AT")));
    EXPECT_TRUE(IsSelfComplementary(Rna(u"GAAUUC")));
    EXPECT_FALSE(IsSelfComplementary(Dna(u"GAATTG")));
    EXPECT_FALSE(IsSelfComplementary(Dna(u"A")));
    EXPECT_FALSE(IsSelfComplementary(Dna(u"ACGTA")));
}

struct TWeightCase {
    const char16_t* sequence;
    TStrandKind kind;
    TFivePrimeEnd end;
    const char* published;
};

class OligoWeight : public ::testing::TestWithParam<TWeightCase> {};

// Worked for AGC as DNA: 313.209 + 329.208 + 289.184 = 931.601, less 61.964 for the ends, is
// 869.637 with a 5' hydroxyl. One phosphate adds 79.98, giving 949.617. A triphosphate adds three
// times that, 239.94, which takes the 18-mer from 5520.627 to 5760.567.
TEST_P(OligoWeight, IsTheVendorsSumOfResidues) {
    const TWeightCase& row = GetParam();
    const TSequence sequence = ReadSequence(row.sequence, row.kind);
    EXPECT_TRUE(
        RoundsTo(static_cast<double>(OligoMolecularWeight(sequence, row.end)), row.published));
}

constexpr auto D = TStrandKind::Dna;
constexpr auto R = TStrandKind::Rna;
constexpr auto OH = TFivePrimeEnd::Hydroxyl;
constexpr auto P = TFivePrimeEnd::Phosphate;
constexpr auto PPP = TFivePrimeEnd::Triphosphate;

// The reference page's tables 1.3: IDT Σ − 61.964 and + 79.98 for a 5' phosphate. For RNA
// the page gives OligoCalc's Σ − 61.96 (so 0.004 above ours) and its transcript rule
// Σ + 159.0, which is 18.976 below three HPO3 on the 5'-OH weight.
INSTANTIATE_TEST_SUITE_P(
    Published, OligoWeight,
    ::testing::Values(TWeightCase{u"ACGTACGTACGT", D, OH, "3645.427"},
                      TWeightCase{u"ACGTACGTACGT", D, P, "3725.407"},
                      TWeightCase{u"AGC", D, OH, "869.637"}, TWeightCase{u"AGC", D, P, "949.617"},
                      TWeightCase{u"CGTTCCAAAGATGTGGGCATGAGCTTAC", D, OH, "8628.639"},
                      TWeightCase{u"CGTTCCAAAGATGTGGGCATGAGCTTAC", D, P, "8708.619"},
                      TWeightCase{u"GTAAAACGACGGCCAGT", D, OH, "5228.458"},
                      TWeightCase{u"TTTTTTTTTTTTTTTTTTTT", D, OH, "6021.956"},
                      TWeightCase{u"ATGTAATGTTTGGTCCGC", D, OH, "5520.627"},
                      TWeightCase{u"ATGTAATGTTTGGTCCGC", D, PPP, "5760.567"},
                      TWeightCase{u"AUGGCCAUUGUAAUGGGCCGCUGA", R, OH, "7708.686"},
                      TWeightCase{u"AUGGCCAUUGUAAUGGGCCGCUGA", R, PPP, "7948.626"},
                      TWeightCase{u"UUCGAAGUACUCAGCGUAAGU", R, OH, "6697.086"},
                      TWeightCase{u"AGC", R, OH, "917.636"},
                      TWeightCase{u"AGC", R, PPP, "1157.576"}));

struct TExtinctionCase {
    const char16_t* sequence;
    TStrandKind kind;
    // A whole number, as a sum of whole coefficients is, and so compared exactly; the two figures
    // derived from it are compared by rounding.
    std::int64_t extinction;
    const char* nmolPerOd;
    const char* microgramsPerOd;
};

class OligoExtinctionTable : public ::testing::TestWithParam<TExtinctionCase> {};

// Adds the coefficients of neighbouring pairs and takes off each inner base, which two pairs
// share. ATGCA: 22800 + 19000 + 17600 + 21200 = 80600, less 8700 + 11500 + 7400, gives 53000.
TEST_P(OligoExtinctionTable, SumsTheNearestNeighbours) {
    const TExtinctionCase& row = GetParam();
    // The 5' end enters the weight but not the extinction, so of the three checked values it moves
    // just the micrograms.
    const TOligoProperties properties =
        ComputeOligoProperties(ReadSequence(row.sequence, row.kind), TFivePrimeEnd::Hydroxyl);
    EXPECT_EQ(properties.extinction, static_cast<double>(row.extinction));
    // One OD holds 10^6/ε nmol, and that times the weight over 1000 in micrograms. For ACGT:
    // 10^6/40300 = 24.8139 nmol, and 24.8139 × 1173.833/1000 = 29.1274 µg.
    EXPECT_TRUE(RoundsTo(properties.nmolPerOd, row.nmolPerOd));
    EXPECT_TRUE(RoundsTo(properties.microgramsPerOd, row.microgramsPerOd));
}

// Table 1.4: E1 and E2 as published (Sigma, UGENE), E3 worked on IDT's own slide.
INSTANTIATE_TEST_SUITE_P(
    Published, OligoExtinctionTable,
    ::testing::Values(TExtinctionCase{u"ACGT", D, 40300, "24.8139", "29.1274"},
                      TExtinctionCase{u"ATGCA", D, 53000, "18.8679", "28.0574"},
                      TExtinctionCase{u"ATGCTTC", D, 62600, "15.9744", "33.0896"},
                      TExtinctionCase{u"CGTTCCAAAGATGTGGGCATGAGCTTAC", D, 270500, "3.69686",
                                      "31.8989"},
                      TExtinctionCase{u"GTAAAACGACGGCCAGT", D, 172500, "5.79710", "30.3099"},
                      TExtinctionCase{u"TTTTTTTTTTTTTTTTTTTT", D, 162600, "6.15006", "37.0354"},
                      TExtinctionCase{u"AUGGCCAUUGUAAUGGGCCGCUGA", R, 236800, "4.22297", "32.5536"},
                      TExtinctionCase{u"UUCGAAGUACUCAGCGUAAGU", R, 214700, "4.65766", "31.1928"},
                      // one base: its mononucleotide; 1000 × (329.208 − 61.964) / 11500
                      TExtinctionCase{u"G", D, 11500, "86.9565", "23.2386"},
                      TExtinctionCase{u"U", R, 9900, "101.010", "24.6673"}));

// Nine of the 17 bases are G or C, and 100 × 9/17 = 52.9412.
TEST(OligoProperties, CountsLengthAndGcContent) {
    const TOligoProperties properties =
        ComputeOligoProperties(Dna(u"GTAAAACGACGGCCAGT"), TFivePrimeEnd::Hydroxyl);
    EXPECT_EQ(properties.length, 17u);
    EXPECT_TRUE(RoundsTo(properties.gcPercent, "52.9412"));
}

} // namespace
