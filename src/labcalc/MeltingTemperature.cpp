// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/MeltingTemperature.h"

#include "conversion/ExtendedPrecision.h"
#include "labcalc/CalculationErrors.h"

#include <array>
#include <cmath>

namespace brelvix {

namespace {

constexpr long double kGasConstant = 1.987L; // cal/(K·mol), as SantaLucia 1998 computes
constexpr long double kZeroCelsius = 273.15L;

// The two fields differ by a factor of 1000 in their energy unit; NearestNeighbour evens this out
// when it divides them.
struct TNearestNeighbour {
    long double enthalpy; // kcal/mol
    long double entropy;  // cal/(K·mol)
};

// SantaLucia 1998, unified parameters at 1 M NaCl, for the stack 5'-XY-3' [X][Y].
constexpr TNearestNeighbour kStacks[4][4] = {
    // AA, AC, AG, AT
    {{-7.9L, -22.2L}, {-8.4L, -22.4L}, {-7.8L, -21.0L}, {-7.2L, -20.4L}},
    // CA, CC, CG, CT
    {{-8.5L, -22.7L}, {-8.0L, -19.9L}, {-10.6L, -27.2L}, {-7.8L, -21.0L}},
    // GA, GC, GG, GT
    {{-8.2L, -22.2L}, {-9.8L, -24.4L}, {-8.0L, -19.9L}, {-8.4L, -22.4L}},
    // TA, TC, TG, TT
    {{-7.2L, -21.3L}, {-8.2L, -22.2L}, {-8.5L, -22.7L}, {-7.9L, -22.2L}},
};
// One of these two is added for each end of the duplex, chosen by the base there, so a sequence
// with a G and an A at its ends gets both.
constexpr TNearestNeighbour kTerminalGc = {0.1L, -2.8L};
constexpr TNearestNeighbour kTerminalAt = {2.3L, 4.1L};
constexpr TNearestNeighbour kSymmetry = {0, -1.4L};

void CheckIons(const TIonConcentrations& ions) {
    if (ions.sodium < 0 || ions.potassium < 0 || ions.tris < 0 || ions.magnesium < 0 ||
        ions.dntp < 0) {
        throw TCalculationError(u"an ion concentration cannot be negative");
    }
}

// Na_eq in mol/l, above 0.
long double SodiumEquivalentMolar(const TIonConcentrations& ions) {
    // The ions are given in mmol/l, while the logarithms in the formulas expect mol/l.
    const long double sodium = SodiumEquivalent(ions) / 1000;
    // The logarithm has no finite value at 0, so a mixture without any effective salt is refused
    // here.
    if (!(sodium > 0)) {
        throw TCalculationError(
            u"the sodium equivalent Na + K + Tris/2 + 120·√(Mg − dNTP) must be above 0");
    }
    return sodium;
}

long double GcPercent(const TSequence& sequence) {
    // The sequence must not be empty, as its length is the divisor.
    return 100 * static_cast<long double>(sequence.GcCount()) /
           static_cast<long double>(sequence.Length());
}

long double Wallace(const TSequence& sequence) {
    const auto gc = static_cast<long double>(sequence.GcCount());
    // Two degrees for each A or T and four for each G or C: 12 bases with 6 G or C give 12 + 24 =
    // 36 °C.
    return 2 * (static_cast<long double>(sequence.Length()) - gc) + 4 * gc;
}

// Adds up enthalpy and entropy over the neighbouring pairs, then the ends, the symmetry and the
// salt, and solves for the temperature at the given strand concentration.
long double NearestNeighbour(const TSequence& sequence, const TTmConditions& conditions) {
    const std::string& bases = sequence.bases;
    // With fewer than two bases there is no pair to look up.
    if (bases.size() < 2) {
        throw TCalculationError(u"the nearest-neighbour method needs at least 2 bases");
    }
    const long double sodium = SodiumEquivalentMolar(conditions.ions);
    long double enthalpy = 0;
    long double entropy = 0;
    for (std::size_t i = 0; i + 1 < bases.size(); ++i) {
        // BaseIndex has to number the bases in the order A, C, G, T, which is the order of the
        // table's rows and columns. A sequence of n bases has n - 1 such pairs.
        const TNearestNeighbour& stack = kStacks[BaseIndex(bases[i])][BaseIndex(bases[i + 1])];
        enthalpy += stack.enthalpy;
        entropy += stack.entropy;
    }
    for (const char end : {bases.front(), bases.back()}) {
        const TNearestNeighbour& initiation = end == 'G' || end == 'C' ? kTerminalGc : kTerminalAt;
        enthalpy += initiation.enthalpy;
        entropy += initiation.entropy;
    }
    if (IsSelfComplementary(sequence)) {
        enthalpy += kSymmetry.enthalpy;
        entropy += kSymmetry.entropy;
    }
    // SantaLucia 1998's salt correction on the entropy.
    entropy += 0.368L * static_cast<long double>(bases.size() - 1) * std::log(sodium);
    const long double k = StrandTerm(sequence, conditions.strands);
    // The 1000 turns kcal into cal to match the entropy. At 250 nM of each strand k is 125 nM, and
    // R × ln k adds about -31.6 cal/(K·mol) to the denominator.
    const long double kelvin = 1000 * enthalpy / (entropy + kGasConstant * std::log(k));
    // A denominator that is zero, or has the opposite sign to the enthalpy, gives an infinite or
    // negative temperature, which means no melting point.
    if (!(kelvin > 0) || !std::isfinite(kelvin)) {
        throw TCalculationError(u"the duplex has no melting temperature under these conditions");
    }
    return kelvin - kZeroCelsius;
}

// The ions stand in the order sodium, potassium, Tris, magnesium, dNTP, in mM. An empty last field
// means that the preset names no strand concentration.
constexpr std::array kPresets = {
    TTmPreset{u"na50", u"50 mM Na⁺", {50, 0, 0, 0, 0}, std::nullopt},
    TTmPreset{u"pcr",
              u"50 mM K⁺, 10 mM Tris, 1.5 mM Mg²⁺, 0.8 mM dNTP, no Na⁺",
              {0, 50, 10, 1.5, 0.8},
              std::nullopt},
    TTmPreset{u"primer3",
              u"50 mM monovalent, 1.5 mM Mg²⁺, 0.6 mM dNTP, 50 nM DNA in all as primer3 "
              u"counts it (k = 12.5 nM)",
              {50, 0, 0, 1.5, 0.6},
              TStrandConcentration{50e-9, TStrandCounting::AllStrands}},
};

} // namespace

long double SodiumEquivalent(const TIonConcentrations& ions) {
    long double sodium = static_cast<long double>(ions.sodium) + ions.potassium +
                         static_cast<long double>(ions.tris) / 2;
    // Magnesium counts only as far as it exceeds the dNTP, and the test also keeps the root real.
    // The "pcr" preset gives 50 + 10/2 + 120 × √0.7, about 155.4 mM.
    if (ions.magnesium > ions.dntp) {
        sodium += 120 * std::sqrt(static_cast<long double>(ions.magnesium) - ions.dntp);
    }
    return sodium;
}

TTmConditions DefaultTmConditions() {
    // The same ions as the preset "na50", with 250 nM of each strand.
    return {{50, 0, 0, 0, 0}, {250e-9, TStrandCounting::EachStrand}};
}

std::span<const TTmPreset> TmPresets() {
    return kPresets;
}

// The name must match exactly. The pointer leads into the constant preset table, so the caller
// does not own it.
const TTmPreset* FindTmPreset(std::u16string_view name) {
    for (const TTmPreset& preset : kPresets) {
        if (preset.name == name) {
            return &preset;
        }
    }
    return nullptr;
}

long double StrandTerm(const TSequence& sequence, const TStrandConcentration& strands) {
    if (!(strands.molar > 0)) {
        throw TCalculationError(u"the strand concentration must be above 0");
    }
    const long double c = strands.molar;
    // A self-complementary sequence pairs with its own copies, so the full concentration counts
    // and the way of counting is not looked at.
    if (IsSelfComplementary(sequence)) {
        return c;
    }
    switch (strands.counting) {
    case TStrandCounting::EachStrand:
        // 250 nM of each strand gives 125 nM.
        return c / 2;
    case TStrandCounting::AllStrands:
        // The total covers two strands, so each is half of it and the term a quarter: 50 nM in all
        // gives 12.5 nM.
        return c / 4;
    case TStrandCounting::PrimerInExcess:
        break;
    }
    return c;
}

double MeltingTemperature(const TSequence& sequence, TTmMethod method,
                          const TTmConditions& conditions) {
    // Done for every method, so a negative ion value is refused even where the formula does not
    // use salt.
    CheckIons(conditions.ions);
    const auto length = static_cast<long double>(sequence.Length());
    long double celsius = 0;
    switch (method) {
    case TTmMethod::NearestNeighbour:
        celsius = NearestNeighbour(sequence, conditions);
        break;
    case TTmMethod::Salt:
        // For 20 bases with 50 % GC at 50 mM Na⁺: 81.5 + 20.5 - 33.75 - 21.6, about 46.65 °C.
        celsius = 81.5L + 0.41L * GcPercent(sequence) - 675 / length +
                  16.6L * std::log10(SodiumEquivalentMolar(conditions.ions));
        break;
    case TTmMethod::Basic:
        // Below 14 bases the simple count of Wallace is used. From 14 on the length formula
        // applies: 20 bases with 10 G or C give 64.9 + 41 × (10 - 16.4) / 20 = 51.78 °C.
        celsius =
            sequence.Length() < 14
                ? Wallace(sequence)
                : 64.9L + 41 * (static_cast<long double>(sequence.GcCount()) - 16.4L) / length;
        break;
    case TTmMethod::Wallace:
        celsius = Wallace(sequence);
        break;
    }
    // Narrowed to double only here, so that the sums above keep the extended precision.
    return static_cast<double>(celsius);
}

} // namespace brelvix
