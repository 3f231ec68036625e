// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/OligoProperties.h"

#include "conversion/ExtendedPrecision.h"

namespace brelvix {

namespace {

// Both tables are indexed by BaseIndex, so the columns stand for A, C, G and then T or U; another
// order would give wrong weights without an error.
constexpr long double kDnaResidues[4] = {313.209L, 289.184L, 329.208L, 304.196L};
constexpr long double kRnaResidues[4] = {329.21L, 305.18L, 345.21L, 306.17L};
constexpr long double kHydrogenPhosphate = 63.980L; // H2PO4 taken off the residues' sum
constexpr long double kTwoHydrogens = 2.016L;
constexpr long double kPhosphate = 79.98L; // HPO3

// ε of the mononucleotides and of the dinucleotides XpY, [X][Y], in L/(mol·cm).
struct TExtinctionTable {
    std::int64_t mono[4];
    // The first index is the 5' base and the second the 3' base. The order matters: for DNA, ApG
    // is 25000 but GpA 25200.
    std::int64_t di[4][4];
};
constexpr TExtinctionTable kDnaExtinction = {{15400, 7400, 11500, 8700},
                                             {{27400, 21200, 25000, 22800},
                                              {21200, 14600, 18000, 15200},
                                              {25200, 17600, 21600, 20000},
                                              {23400, 16200, 19000, 16800}}};
constexpr TExtinctionTable kRnaExtinction = {{15400, 7200, 11500, 9900},
                                             {{27400, 21000, 25000, 24000},
                                              {21000, 14200, 17800, 16200},
                                              {25200, 17400, 21600, 21200},
                                              {24600, 17200, 20000, 19600}}};

} // namespace

std::u16string_view FivePrimeEndName(TFivePrimeEnd end) {
    switch (end) {
    case TFivePrimeEnd::Phosphate:
        return u"5'-phosphate";
    case TFivePrimeEnd::Triphosphate:
        return u"5'-triphosphate";
    case TFivePrimeEnd::Hydroxyl:
        break;
    }
    return u"5'-OH";
}

long double OligoMolecularWeight(const TSequence& sequence, TFivePrimeEnd end) {
    const long double* residues = sequence.kind == TStrandKind::Dna ? kDnaResidues : kRnaResidues;
    long double sum = 0;
    for (const char base : sequence.bases) {
        sum += residues[BaseIndex(base)];
    }
    // Each residue mass brings one phosphate, but a strand of N bases with a 5'-hydroxyl has only
    // N − 1 between them; this step corrects the sum once per strand. A single dA gives 313.209 −
    // 63.980 + 2.016 = 251.245.
    sum = sum - kHydrogenPhosphate + kTwoHydrogens;
    if (end == TFivePrimeEnd::Phosphate) {
        sum += kPhosphate;
    } else if (end == TFivePrimeEnd::Triphosphate) {
        sum += 3 * kPhosphate;
    }
    return sum;
}

std::int64_t OligoExtinction(const TSequence& sequence) {
    const TExtinctionTable& table =
        sequence.kind == TStrandKind::Dna ? kDnaExtinction : kRnaExtinction;
    const std::string& bases = sequence.bases;
    // A single base forms no pair, so the loop below would leave 0, by which
    // ComputeOligoProperties would then divide.
    if (bases.size() == 1) {
        return table.mono[BaseIndex(bases[0])];
    }
    std::int64_t epsilon = 0;
    // Written as i + 1 < size because size − 1 would wrap around for an empty string.
    for (std::size_t i = 0; i + 1 < bases.size(); ++i) {
        epsilon += table.di[BaseIndex(bases[i])][BaseIndex(bases[i + 1])];
        // An inner base is part of two pairs, so its own value is taken off once. The first base
        // is left out by i > 0, and the last is never bases[i]. For the DNA ACG: 21200 + 18000 −
        // 7400 = 31800.
        if (i > 0) {
            epsilon -= table.mono[BaseIndex(bases[i])];
        }
    }
    return epsilon;
}

// Needs at least one base, since both the length and ε are divisors; ReadSequence ensures this by
// refusing an empty sequence.
TOligoProperties ComputeOligoProperties(const TSequence& sequence, TFivePrimeEnd end) {
    const long double weight = OligoMolecularWeight(sequence, end);
    const auto epsilon = static_cast<long double>(OligoExtinction(sequence));
    const auto length = static_cast<long double>(sequence.Length());
    // The values follow the order of the fields in TOligoProperties, and each is rounded to double
    // only here, after the division. For the DNA ACG, ε = 31800 gives about 31.45 nmol per OD and
    // a GC content of about 66.7 %.
    return {sequence.Length(),
            static_cast<double>(100 * static_cast<long double>(sequence.GcCount()) / length),
            static_cast<double>(weight),
            static_cast<double>(epsilon),
            static_cast<double>(1e6L / epsilon),
            static_cast<double>(1000 * weight / epsilon)};
}

} // namespace brelvix
