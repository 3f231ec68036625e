// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/NucleicAcidSequence.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brelvix {

// What the 5' end carries: a hydroxyl (a synthetic oligo as delivered), a phosphate (a
// kinased oligo or a cut fragment), a triphosphate (an in-vitro transcript).
enum class TFivePrimeEnd { Hydroxyl, Phosphate, Triphosphate };

// "5'-OH", "5'-phosphate", "5'-triphosphate": the end as a line names it.
std::u16string_view FivePrimeEndName(TFivePrimeEnd end);

// The anhydrous molecular weight in g/mol of the free acid: the residue masses of the
// sequence (dA 313.209, dC 289.184, dG 329.208, dT 304.196; rA 329.21, rC 305.18,
// rG 345.21, rU 306.17) less H2PO4 (63.980) plus two hydrogens (2.016), the vendor's rule
// for a 5'-hydroxyl; a 5' phosphate adds HPO3 (79.98), a triphosphate three of them
// (239.94). Extended precision; the caller rounds once.
long double OligoMolecularWeight(const TSequence& sequence, TFivePrimeEnd end);

// ε260 in L/(mol·cm) by nearest neighbours: the sum of the dinucleotides less the sum of
// the inner mononucleotides (Cantor, Warshaw and Shapiro's values as the vendor tables
// them, one table for DNA and one for RNA); a single base takes its mononucleotide value.
std::int64_t OligoExtinction(const TSequence& sequence);

struct TOligoProperties {
    std::size_t length;
    double gcPercent;
    double molecularWeight; // g/mol
    double extinction;      // L/(mol·cm)
    double nmolPerOd;       // 10^6 / ε
    double microgramsPerOd; // 1000 · MW / ε
};

TOligoProperties ComputeOligoProperties(const TSequence& sequence, TFivePrimeEnd end);

} // namespace brelvix
