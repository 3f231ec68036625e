// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// A260 to concentration, resuspension and ligation against the worked values of the
// reference page (§2, §3, §4).
#include "PublishedValue.h"
#include "conversion/Utf8.h"
#include "labcalc/A260Concentration.h"
#include "labcalc/CalculationErrors.h"
#include "labcalc/Ligation.h"
#include "labcalc/OligoProperties.h"
#include "labcalc/Resuspension.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace brelvix;
using namespace brelvix::test;

namespace {

// Calls the calculation functions directly with numbers and units and compares what they return
// with exact doubles or with published figures through RoundsTo. Input that has to be refused goes
// through one helper, which runs the call, drops its result and hands back the message of the
// TProgramError it threw as UTF-8. A call that returns normally yields "answered", so a lost
// refusal fails as a text mismatch; another type of exception passes through to the test
// framework. The tests change no shared state, so their order does not matter.
std::string Refusal(const std::function<void()>& calculation) {
    try {
        calculation();
    } catch (const TProgramError& error) {
        return ToUtf8(error.Message());
    }
    return "answered";
}

// The text must be a unit that FindLabUnit knows, because its result is dereferenced without a
// check.
TLabUnit Unit(std::u16string_view text) {
    return *FindLabUnit(text);
}

TEST(A260, LongNucleicAcidsByTheirFactors) {
    // The empty path counts as 1 cm: 0.5 × 50 µg/ml × 10 / 1 = 250. The single-stranded row below
    // works the same way with 33: 0.25 × 33 × 20 = 165.
    EXPECT_EQ(MassConcentrationFromA260(0.5, A260Factor(TA260Sample::DsDna), 10, {}), 250);
    EXPECT_EQ(MassConcentrationFromA260(0.25, A260Factor(TA260Sample::SsDna), 20, {}), 165);
    EXPECT_EQ(MassConcentrationFromA260(0.25, 37, 20, {}), 185);
    // a raw reading over 1 mm
    EXPECT_EQ(MassConcentrationFromA260(1.2, A260Factor(TA260Sample::Rna), 1, {1, -1}), 480);
    EXPECT_TRUE(RoundsTo(MassConcentrationFromA260(0.873, 40, 50, {}), "1746.00"));
    EXPECT_TRUE(RoundsTo(MassConcentrationFromA260(0.137, 50, 1, {2, -1}), "34.2500"));
}

TEST(A260, OligosByTheirExtinctionAndWeight) {
    struct TRow {
        const char16_t* sequence;
        double absorbance, dilution;
        const char *micromolar, *microgramsPerMl;
    };
    for (const TRow& row : {TRow{u"CGTTCCAAAGATGTGGGCATGAGCTTAC", 0.35, 100, "129.390", "1116.46"},
                            TRow{u"GTAAAACGACGGCCAGT", 0.62, 50, "179.710", "939.607"},
                            TRow{u"TTTTTTTTTTTTTTTTTTTT", 0.81, 20, "99.6310", "599.973"}}) {
        const TSequence sequence = ReadSequence(row.sequence, TStrandKind::Dna);
        // The molarity is absorbance × dilution / extinction, and the mass concentration is that
        // molarity × weight. For the T20 row, 0.81 × 20 = 16.2, and 16.2 / 162600 is 99.631 µM;
        // times about 6022 g/mol that is 599.97 µg/ml. The 5' end enters only through the weight,
        // so a phosphate there would shift the µg/ml and leave the µM alone.
        const TOligoConcentration concentration = OligoConcentrationFromA260(
            row.absorbance, static_cast<long double>(OligoExtinction(sequence)),
            OligoMolecularWeight(sequence, TFivePrimeEnd::Hydroxyl), row.dilution, {});
        EXPECT_TRUE(RoundsTo(concentration.micromolar, row.micromolar));
        EXPECT_TRUE(RoundsTo(concentration.microgramsPerMl, row.microgramsPerMl));
    }
}

// Each call spoils one thing and keeps the other arguments valid, so the message shows which check
// answered.
TEST(A260, RefusesReadingsWithoutAConcentration) {
    EXPECT_EQ(Refusal([] { MassConcentrationFromA260(-0.01, 50, 1, {}); }),
              "an absorbance cannot be negative");
    EXPECT_EQ(Refusal([] { MassConcentrationFromA260(1, 50, 0, {}); }),
              "the dilution factor must be above 0");
    EXPECT_EQ(Refusal([] {
                  MassConcentrationFromA260(1, 50, 1, {0, 0});
              }),
              "the path length must be above 0");
    EXPECT_EQ(Refusal([] { MassConcentrationFromA260(1, 0, 1, {}); }),
              "the factor must be above 0");
    // Every argument is finite here; it is the product, 5e601, that passes the largest double of
    // about 1.8e308.
    EXPECT_EQ(Refusal([] { MassConcentrationFromA260(1e300, 50, 1e300, {}); }),
              "the concentration is beyond the range of a double");
}

constexpr long double kE4Weight = 8628.639L;
// One OD unit is 1 ml reading 1 over 1 cm, so 5 OD are 5 × 0.001 / 270500 mol = 18.4843 nmol,
// which fill 184.843 µl at 100 µM.
constexpr long double kE4Extinction = 270500;

TEST(Resuspension, VolumeForAConcentration) {
    // Without weight or extinction, only amounts that already match the kind of the target can be
    // computed.
    const TOligoIdentity none{};
    const TOligoIdentity e4{kE4Weight, kE4Extinction};
    // S1, S2, S6: the vendor's "nmol × 10 is µl for 100 µM"
    EXPECT_EQ(
        static_cast<double>(ResuspensionVolume({1, Unit(u"nmol")}, 100, Unit(u"µM"), none).In(-6)),
        10);
    // In(-6) reads the volume in millionths of a litre: 25.3 nmol / 100 µM = 253 µl.
    EXPECT_EQ(static_cast<double>(
                  ResuspensionVolume({25.3, Unit(u"nmol")}, 100, Unit(u"µM"), none).In(-6)),
              253);
    EXPECT_EQ(static_cast<double>(
                  ResuspensionVolume({18.7, Unit(u"nmol")}, 10, Unit(u"µM"), none).In(-6)),
              1870);
    // S3: 50 µg by the weight; S4: 5 OD by ε
    EXPECT_TRUE(RoundsTo(
        static_cast<double>(ResuspensionVolume({50, Unit(u"µg")}, 100, Unit(u"µM"), e4).In(-6)),
        "57.9466"));
    // An amount without a unit means OD260 units, which reach moles by the extinction and not by
    // the weight.
    EXPECT_TRUE(RoundsTo(
        static_cast<double>(ResuspensionVolume({5, std::nullopt}, 100, Unit(u"µM"), e4).In(-6)),
        "184.843"));
    // a mass to a mass concentration needs no weight: 50 µg at 1 µg/µl
    EXPECT_EQ(
        static_cast<double>(ResuspensionVolume({50, Unit(u"µg")}, 1, Unit(u"µg/µl"), none).In(-6)),
        50);
}

TEST(Resuspension, ConcentrationOfADissolvedAmount) {
    // S5: 12.5 nmol in 200 µl
    const TResuspendedConcentration s5 =
        ResuspendedConcentration({12.5, Unit(u"nmol")}, ReadVolume(u"200µl"), {});
    // The kind has to be checked with the value, since In(-6) means µmol/l for a molarity but
    // µg/ml for a mass concentration.
    EXPECT_EQ(s5.kind, TQuantityKind::Molarity);
    EXPECT_EQ(static_cast<double>(s5.value.In(-6)), 62.5);
    // 5 OD of E4 in 184.843 µl is 100 µM again
    EXPECT_TRUE(RoundsTo(
        static_cast<double>(ResuspendedConcentration({5, std::nullopt}, ReadVolume(u"184.843 µl"),
                                                     {kE4Weight, kE4Extinction})
                                .value.In(-6)),
        "100.000"));
    // a mass of unknown weight stays a mass concentration
    const TResuspendedConcentration mass =
        ResuspendedConcentration({10, Unit(u"µg")}, ReadVolume(u"100 µl"), {});
    EXPECT_EQ(mass.kind, TQuantityKind::MassConcentration);
    // 10 µg / 100 µl = 0.1 g/l, and In(0) reads plain g/l.
    EXPECT_EQ(static_cast<double>(mass.value.In(0)), 0.1);
}

TEST(Resuspension, RefusesWhatItCannotLink) {
    EXPECT_EQ(Refusal([] {
                  ResuspensionVolume({50, Unit(u"µg")}, 100, Unit(u"µM"), {});
              }),
              "a mass needs the molecular weight: --mw or --sequence");
    EXPECT_EQ(Refusal([] {
                  ResuspensionVolume({5, std::nullopt}, 100, Unit(u"µM"), {});
              }),
              "OD260 units need the extinction coefficient: --sequence");
    EXPECT_EQ(Refusal([] {
                  ResuspensionVolume({-1, Unit(u"nmol")}, 100, Unit(u"µM"), {});
              }),
              "an amount cannot be negative");
    EXPECT_EQ(Refusal([] {
                  ResuspensionVolume({1, Unit(u"nmol")}, 0, Unit(u"µM"), {});
              }),
              "the concentration must be above 0");
    // A weight that is present but 0 is refused as a bad value, not reported as missing like the
    // empty identity above.
    EXPECT_EQ(Refusal([] {
                  ResuspensionVolume({1, Unit(u"µg")}, 1, Unit(u"µM"), {0.0L, std::nullopt});
              }),
              "the molecular weight must be above 0");
    EXPECT_EQ(Refusal([] {
                  ResuspendedConcentration({1, Unit(u"nmol")}, ReadVolume(u"0 µl"), {});
              }),
              "the volume must be above 0");
}

TEST(Ligation, InsertMassForTheMolarRatio) {
    struct TRow {
        const char16_t* ratio;
        double vectorNg, vectorBp, insertBp;
        const char *insertNg, *vectorPmol, *insertPmol;
    };
    // L1–L5; pmol here by 616 g/mol per bp, so 0.3 % above the page's NEB columns:
    // 50 ng / (616 × 4000) = 0.0202922 pmol (NEB's 617.96·bp + 36.04 gives 0.0202276).
    for (const TRow& row : {TRow{u"3", 50, 4000, 1000, "37.5000", "0.0202922", "0.0608766"},
                            TRow{u"3:1", 50, 4000, 1000, "37.5000", "0.0202922", "0.0608766"},
                            TRow{u"1", 100, 3000, 500, "16.6667", "0.0541126", "0.0541126"},
                            TRow{u"5", 25, 5400, 750, "17.3611", "0.00751563", "0.0375782"},
                            TRow{u"7", 50, 2686, 120, "15.6366", "0.0302192", "0.211535"},
                            TRow{u"1:3", 75, 6000, 2500, "10.4167", "0.0202922", "0.00676407"}}) {
        // The -9 is the power of ten of the vector mass, and the insert mass comes back in that
        // same unit. It is vector mass × insert length / vector length × ratio: 50 × 1000 / 4000 ×
        // 3 = 37.5 ng.
        const TLigation ligation = ComputeLigation(row.vectorNg, -9, row.vectorBp, row.insertBp,
                                                   ReadInsertVectorRatio(row.ratio));
        EXPECT_TRUE(RoundsTo(static_cast<double>(ligation.insertMass), row.insertNg));
        EXPECT_TRUE(RoundsTo(static_cast<double>(ligation.vectorMoles.In(-12)), row.vectorPmol));
        // Insert pmol are vector pmol × ratio, so 1:3 divides: 0.0202922 / 3 = 0.00676407.
        EXPECT_TRUE(RoundsTo(static_cast<double>(ligation.insertMoles.In(-12)), row.insertPmol));
    }
}

TEST(Ligation, RatioIsAlwaysWrittenInsertToVector) {
    EXPECT_EQ(ReadInsertVectorRatio(u"3").Text(), u"3:1");
    EXPECT_EQ(ReadInsertVectorRatio(u"1:3").Text(), u"1:3");
    EXPECT_EQ(ReadInsertVectorRatio(u" 2 : 1 ").Text(), u"2:1");
    // A decimal comma reads as a point, and a bare number gets ":1" when written out.
    EXPECT_EQ(ReadInsertVectorRatio(u"0,5").Text(), u"0.5:1");
    EXPECT_EQ(Refusal([] { ReadInsertVectorRatio(u"3:"); }),
              "'3:' is not a ratio (a number, or insert:vector as 3:1)");
    EXPECT_EQ(Refusal([] { ReadInsertVectorRatio(u"1:2:3"); }),
              "'1:2:3' is not a ratio (a number, or insert:vector as 3:1)");
    // This text is a well-formed ratio, so the refusal concerns its value and not its form.
    EXPECT_EQ(Refusal([] { ReadInsertVectorRatio(u"0:1"); }),
              "both sides of the ratio must be above 0");
    EXPECT_EQ(Refusal([] {
                  ComputeLigation(50, -9, 4000, 0, {3, 1});
              }),
              "the length must be a whole number above 0");
    EXPECT_EQ(Refusal([] {
                  ComputeLigation(-50, -9, 4000, 1000, {3, 1});
              }),
              "a mass cannot be negative");
}

} // namespace
