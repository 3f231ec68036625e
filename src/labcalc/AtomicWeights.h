// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string_view>

namespace brelvix {

// Where an element's weight comes from.
enum class TWeightSource {
    Standard,     // a standard atomic weight given as one value
    Conventional, // the conventional value of a standard atomic weight given as an interval
    MassNumber,   // no standard atomic weight: the mass number of the longest-lived isotope
    Isotope       // one isotope's atomic mass (D and T, hydrogen-2 and hydrogen-3)
};

struct TAtomicWeight {
    int atomicNumber;
    std::u16string_view symbol;
    double weight; // g/mol
    TWeightSource source;
};

// Elements 1 to 118 in order of atomic number.
std::span<const TAtomicWeight> AtomicWeights();

// The element with this symbol (exact, case-sensitive), or nullptr.
const TAtomicWeight* FindElement(std::u16string_view symbol);

// A symbol as a formula reads it: an element, or D or T for hydrogen-2 and hydrogen-3 with
// their atomic masses; nullptr for anything else.
const TAtomicWeight* FindFormulaSymbol(std::u16string_view symbol);

// The element's English name ("actinium"), by atomic number 1 to 118.
std::u16string_view ElementName(int atomicNumber);

} // namespace brelvix
