#pragma once

#include <span>
#include <string_view>

namespace brelvix {

// Where an element's weight comes from.
enum class TWeightSource {
    Standard,     // a standard atomic weight given as one value
    Conventional, // the conventional value of a standard atomic weight given as an interval
    MassNumber    // no standard atomic weight: the mass number of the longest-lived isotope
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

} // namespace brelvix
