// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brelvix {

enum class TStrandKind { Dna, Rna };

// A sequence as the calculations read it: the bases 5' to 3' as capital letters.
struct TSequence {
    std::string bases; // "ACGT..." or "ACGU..."
    TStrandKind kind;

    std::size_t Length() const { return bases.size(); }
    std::size_t Count(char base) const;
    std::size_t GcCount() const { return Count('G') + Count('C'); }
};

// The bases of a typed sequence: A, C, G, T for DNA, A, C, G, U for RNA, in either case;
// blanks and line breaks are left out. Throws TCalculationError for an empty sequence and,
// naming the character and its position (counted in characters from 1, blanks included),
// for any other character: degenerate and modified bases are not read.
TSequence ReadSequence(std::u16string_view typed, TStrandKind kind);

// Whether the sequence is its own reverse complement (GAATTC): its strands pair with each
// other, so a melting temperature counts one species, not two.
bool IsSelfComplementary(const TSequence& sequence);

// A read base's row in the nearest-neighbour tables: A, C, G, then T or U.
constexpr int BaseIndex(char base) {
    return base == 'A' ? 0 : base == 'C' ? 1 : base == 'G' ? 2 : 3;
}

} // namespace brelvix
