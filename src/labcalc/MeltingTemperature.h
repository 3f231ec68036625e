// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/NucleicAcidSequence.h"

#include <optional>
#include <span>
#include <string_view>

namespace brelvix {

enum class TTmMethod {
    NearestNeighbour, // SantaLucia 1998, the unified table
    Salt,             // 81.5 + 0.41·%GC − 675/N + 16.6·log10[Na_eq]
    Basic,            // Wallace below 14 nt, else 64.9 + 41·(G+C − 16.4)/N
    Wallace           // 2·(A+T) + 4·(G+C)
};

// The ions of the buffer in mM.
struct TIonConcentrations {
    double sodium = 0;
    double potassium = 0;
    double tris = 0;
    double magnesium = 0;
    double dntp = 0;
};

// Na + K + Tris/2 + 120·√(Mg − dNTP) in mM (von Ahsen 2001); the magnesium term is 0 when
// the dNTPs bind all of it (dNTP ≥ Mg).
long double SodiumEquivalent(const TIonConcentrations& ions);

// How a strand concentration counts in the nearest-neighbour term k of two strands that
// differ; a self-complementary sequence is one species and takes k = C in every case.
enum class TStrandCounting {
    EachStrand,     // two strands of C each: k = C/2
    PrimerInExcess, // a primer of C over much less target: k = C
    AllStrands      // C of DNA strands in all, as primer3 counts: k = C/4
};

struct TStrandConcentration {
    double molar;
    TStrandCounting counting;
};

struct TTmConditions {
    TIonConcentrations ions;
    TStrandConcentration strands;
};

// 50 mM Na⁺ and 250 nM of each strand.
TTmConditions DefaultTmConditions();

// Named conditions: what they set, the rest left at the defaults.
struct TTmPreset {
    std::u16string_view name;
    std::u16string_view description; // for the help: the values it sets
    TIonConcentrations ions;
    std::optional<TStrandConcentration> strands;
};
std::span<const TTmPreset> TmPresets();
const TTmPreset* FindTmPreset(std::u16string_view name);

// The melting temperature in °C of the sequence (DNA) with its complement. Throws
// TCalculationError for a negative ion concentration, a strand concentration of zero or
// less, a sodium equivalent of zero for a method that takes its logarithm, a sequence of
// one base for nearest neighbours, and conditions under which the duplex has no melting
// temperature above absolute zero.
double MeltingTemperature(const TSequence& sequence, TTmMethod method,
                          const TTmConditions& conditions);

// The term k of the nearest-neighbour formula for this sequence, in mol/l.
long double StrandTerm(const TSequence& sequence, const TStrandConcentration& strands);

} // namespace brelvix
