// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Melting temperatures against the worked values of the reference page (§5.2, §5.4), each
// produced there by Biopython, primer3 or the formulas as their anchors state them.
#include "labcalc/MeltingTemperature.h"
#include "PublishedValue.h"
#include "conversion/Utf8.h"
#include "labcalc/CalculationErrors.h"

#include <gtest/gtest.h>
#include <string>

using namespace brelvix;
using namespace brelvix::test;

namespace {

constexpr auto NN = TTmMethod::NearestNeighbour;
constexpr auto EachStrand = TStrandCounting::EachStrand;

constexpr char16_t kT1[] = u"CGTTCCAAAGATGTGGGCATGAGCTTAC";
constexpr char16_t kT2[] = u"CGTTCTGATACTGGCTAGAAGC";
constexpr char16_t kT3[] = u"ACGTTGCAATGCCGTA";
constexpr char16_t kT4[] = u"AACGAGGTCTTGCCACTCCG";
constexpr char16_t kT5[] = u"GTAAAACGACGGCCAGT";

// Conditions with sodium as the sole ion. The ions are in mM in the order sodium, potassium, Tris,
// magnesium, dNTP; the strands are in molar, so the nanomolar argument is scaled by 1e-9. The
// default of 25 nM of each strand gives k = 25 − 25/2 = 12.5 nM.
TTmConditions Sodium(double millimolar, double eachStrandNanomolar = 25) {
    return {{millimolar, 0, 0, 0, 0}, {eachStrandNanomolar * 1e-9, EachStrand}};
}

// Both dereferences rely on the preset existing and carrying a strand concentration, which na50,
// for one, does not. The call is made while the suite below is being instantiated, before a test
// body could report a missing preset.
TTmConditions Primer3Defaults() {
    const TTmPreset& preset = *FindTmPreset(u"primer3");
    return {preset.ions, *preset.strands};
}

struct TTmCase {
    const char16_t* sequence;
    TTmMethod method;
    TTmConditions conditions;
    // Kept as text so that the published number of digits survives, trailing zeros included:
    // 48.4480 and 84 ask for different precision.
    const char* published;
};

class MeltingTemperatureTable : public ::testing::TestWithParam<TTmCase> {};

TEST_P(MeltingTemperatureTable, MatchesTheReferencesWorkedValue) {
    const TTmCase& row = GetParam();
    EXPECT_TRUE(RoundsTo(MeltingTemperature(ReadSequence(row.sequence, TStrandKind::Dna),
                                            row.method, row.conditions),
                         row.published));
}

// The last two rows reach k = 12.5 nM by other countings than the first block: 50 nM of all
// strands is divided by 4, and 12.5 nM of a primer in excess is taken as it stands. In the
// mixed-cation rows Tris adds 10/2 to 50, so 55 mM, and 1.5 mM magnesium adds 120·√1.5 ≈ 147, so
// about 202 mM.
INSTANTIATE_TEST_SUITE_P(
    NearestNeighbour, MeltingTemperatureTable,
    ::testing::Values(
        // Biopython Tm_NN's defaults: 50 mM Na⁺, 25 nM of each strand (k = 12.5 nM)
        TTmCase{kT1, NN, Sodium(50), "60.3209"}, TTmCase{kT2, NN, Sodium(50), "52.8819"},
        TTmCase{kT3, NN, Sodium(50), "48.4480"}, TTmCase{kT4, NN, Sodium(50), "56.6451"},
        TTmCase{kT5, NN, Sodium(50), "49.1681"},
        // primer3's defaults (oligotm 2.x): 50 mM, 1.5 mM Mg²⁺, 0.6 mM dNTP, 50 nM DNA
        TTmCase{kT1, NN, Primer3Defaults(), "66.3099"},
        TTmCase{kT2, NN, Primer3Defaults(), "58.6235"},
        TTmCase{kT3, NN, Primer3Defaults(), "53.9572"},
        TTmCase{kT4, NN, Primer3Defaults(), "62.4361"},
        TTmCase{kT5, NN, Primer3Defaults(), "54.6955"},
        // 500 nM of each strand
        TTmCase{kT1, NN, Sodium(50, 500), "63.3173"}, TTmCase{kT2, NN, Sodium(50, 500), "56.5851"},
        TTmCase{kT3, NN, Sodium(50, 500), "53.4457"}, TTmCase{kT4, NN, Sodium(50, 500), "60.7784"},
        TTmCase{kT5, NN, Sodium(50, 500), "53.8643"},
        // the sodium series of T1
        TTmCase{kT1, NN, Sodium(10), "52.5294"}, TTmCase{kT1, NN, Sodium(20), "55.8399"},
        TTmCase{kT1, NN, Sodium(100), "63.7926"}, TTmCase{kT1, NN, Sodium(200), "67.3373"},
        TTmCase{kT1, NN, Sodium(1000), "75.8628"},
        // Biopython's documented mixed-cation values: Tris counts half, Mg by 120·√Mg
        TTmCase{kT1, NN, {{50, 0, 10, 0, 0}, {25e-9, EachStrand}}, "60.79"},
        TTmCase{kT1, NN, {{50, 0, 10, 1.5, 0}, {25e-9, EachStrand}}, "67.39"},
        // oligotm -dv 0 -n 0 prints the same 60.320919 for 50 nM as primer3 counts it
        TTmCase{kT1, NN, {{50, 0, 0, 0, 0}, {50e-9, TStrandCounting::AllStrands}}, "60.320919"},
        // the same k as a primer in excess at 12.5 nM
        TTmCase{
            kT1, NN, {{50, 0, 0, 0, 0}, {12.5e-9, TStrandCounting::PrimerInExcess}}, "60.320919"}));

// T1 has 14 G or C and 14 A or T in 28 bases: Wallace gives 4·14 + 2·14 = 84, and the basic
// formula 64.9 + 41·(14 − 16.4)/28 = 61.3857. The 12-mer shows the switch by length: Wallace's 4·6
// + 2·6 = 36, where the basic formula would have given about 29.4.
INSTANTIATE_TEST_SUITE_P(RulesOfThumb, MeltingTemperatureTable,
                         ::testing::Values(TTmCase{kT1, TTmMethod::Wallace, Sodium(50), "84"},
                                           TTmCase{kT2, TTmMethod::Wallace, Sodium(50), "66"},
                                           TTmCase{kT3, TTmMethod::Wallace, Sodium(50), "48"},
                                           TTmCase{kT4, TTmMethod::Wallace, Sodium(50), "64"},
                                           TTmCase{kT5, TTmMethod::Wallace, Sodium(50), "52"},
                                           TTmCase{kT1, TTmMethod::Basic, Sodium(50), "61.3857"},
                                           TTmCase{kT2, TTmMethod::Basic, Sodium(50), "54.8364"},
                                           TTmCase{kT3, TTmMethod::Basic, Sodium(50), "43.3750"},
                                           TTmCase{kT4, TTmMethod::Basic, Sodium(50), "55.8800"},
                                           TTmCase{kT5, TTmMethod::Basic, Sodium(50), "47.0529"},
                                           // below 14 nt the basic formula is Wallace's
                                           TTmCase{u"ACGTACGTACGT", TTmMethod::Basic, Sodium(50),
                                                   "36"},
                                           TTmCase{kT1, TTmMethod::Salt, Sodium(50), "56.2958"},
                                           TTmCase{kT2, TTmMethod::Salt, Sodium(50), "49.7211"},
                                           TTmCase{kT3, TTmMethod::Salt, Sodium(50), "38.2154"},
                                           TTmCase{kT4, TTmMethod::Salt, Sodium(50), "50.7529"},
                                           TTmCase{kT5, TTmMethod::Salt, Sodium(50), "41.9029"}));

// Free magnesium is 1.5 − 0.6 = 0.9 mM, so the equivalent is 50 + 120·√0.9 ≈ 163.842 mM.
TEST(MeltingTemperature, SodiumEquivalentDropsMagnesiumThatTheDntpsBind) {
    EXPECT_DOUBLE_EQ(static_cast<double>(SodiumEquivalent({50, 0, 0, 1.5, 0.6})),
                     163.84199576606166);
    // With as much dNTP as magnesium nothing is left free, and potassium 50 plus half of Tris 10
    // remain.
    EXPECT_EQ(SodiumEquivalent({0, 50, 10, 0.8, 0.8}), 55);
    // An excess of dNTP counts as no free magnesium; the difference of −0.3 must not reach the
    // square root, which would make the result NaN.
    EXPECT_EQ(SodiumEquivalent({0, 50, 10, 0.5, 0.8}), 55);
}

// In a self-complementary sequence both strands of the duplex are the same molecule, so the term
// is the stated concentration itself, whichever way the strands are counted.
TEST(MeltingTemperature, CountsASelfComplementaryStrandOnce) {
    const TSequence palindrome = ReadSequence(u"GAATTCGAATTC", TStrandKind::Dna);
    // For another sequence the three countings would give three terms: 25, 50 and 12.5 nM.
    for (const TStrandCounting counting :
         {EachStrand, TStrandCounting::PrimerInExcess, TStrandCounting::AllStrands}) {
        // The cast widens the double 50e-9, which makes an exact comparison possible; a long
        // double literal could differ in its last bits.
        EXPECT_EQ(StrandTerm(palindrome, {50e-9, counting}), static_cast<long double>(50e-9));
    }
    // Biopython Tm_NN(selfcomp=True, dnac1=50) and oligotm -d 50 both give 26.0477.
    EXPECT_TRUE(RoundsTo(MeltingTemperature(palindrome, NN, Sodium(50, 50)), "26.0477"));
}

// Turns an outcome into text: the message of a refusal, or "answered" when a temperature came
// back. Other exception types pass through and fail the test.
std::string Refusal(std::u16string_view sequence, TTmMethod method, TTmConditions conditions) {
    try {
        MeltingTemperature(ReadSequence(sequence, TStrandKind::Dna), method, conditions);
    } catch (const TCalculationError& error) {
        return ToUtf8(error.Message());
    }
    return "answered";
}

TEST(MeltingTemperature, RefusesConditionsWithoutASoundAnswer) {
    EXPECT_EQ(Refusal(u"A", NN, Sodium(50)), "the nearest-neighbour method needs at least 2 bases");
    EXPECT_EQ(Refusal(kT1, NN, Sodium(0)),
              "the sodium equivalent Na + K + Tris/2 + 120·√(Mg − dNTP) must be above 0");
    EXPECT_EQ(Refusal(kT1, TTmMethod::Salt, Sodium(0)),
              "the sodium equivalent Na + K + Tris/2 + 120·√(Mg − dNTP) must be above 0");
    // The sum is still 49 mM, so the check on the total cannot catch this; each ion has to be
    // looked at by itself.
    EXPECT_EQ(Refusal(kT1, NN, {{50, -1, 0, 0, 0}, {25e-9, EachStrand}}),
              "an ion concentration cannot be negative");
    EXPECT_EQ(Refusal(kT1, NN, Sodium(50, 0)), "the strand concentration must be above 0");
    // So much salt that the entropy changes sign: no duplex melts at a real temperature.
    EXPECT_EQ(Refusal(u"AT", NN, Sodium(1e300)),
              "the duplex has no melting temperature under these conditions");
    // The rules of thumb need no salt and take any length.
    EXPECT_EQ(Refusal(u"A", TTmMethod::Wallace, Sodium(0)), "answered");
}

// A preset may leave the strands open, as na50 does, so callers have to test that optional before
// they read it. An unknown name yields a null pointer and not an exception.
TEST(MeltingTemperature, PresetsNameWhatTheySet) {
    ASSERT_EQ(TmPresets().size(), 3u);
    EXPECT_EQ(FindTmPreset(u"pcr")->ions.potassium, 50);
    EXPECT_EQ(FindTmPreset(u"pcr")->ions.sodium, 0);
    EXPECT_FALSE(FindTmPreset(u"na50")->strands);
    EXPECT_EQ(FindTmPreset(u"NEB"), nullptr);
    // The defaults share the 50 mM sodium of the helper above but take 250 nM of strands, ten
    // times its 25 nM.
    const TTmConditions defaults = DefaultTmConditions();
    EXPECT_EQ(defaults.ions.sodium, 50);
    EXPECT_EQ(defaults.strands.molar, 250e-9);
}

} // namespace
