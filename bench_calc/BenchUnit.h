#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brelvix {

// What a unit measures. The base units: g/l, % (g per 100 ml), M, g, moles, copies,
// copies per litre, l.
enum class TQuantityKind {
    MassConcentration,
    Percent,
    Molarity,
    Mass,
    Amount,
    Copies,
    CopyConcentration,
    Volume
};

// A unit of the bench calculations: a value in it is value × 10^exponent of its base unit.
struct TBenchUnit {
    TQuantityKind kind;
    int exponent;
    std::u16string text; // as the calculations write it: the list text without its blank
};

// A unit as typed: the window's unit texts with or without the blank in the prefix slot,
// "u" for the micro sign, the concentration aliases "mg/ml", "µg/µl" (g/l), "µg/ml",
// "ng/µl" (mg/l) and "ng/ml" (µg/l), "copies", "copies/µl" and the volumes "l" to "fl"
// (or "L" to "fL"). Nothing for any other text.
std::optional<TBenchUnit> FindBenchUnit(std::u16string_view typed);

// The same, throwing TUsageError naming the text when it is no unit or not of an allowed
// kind.
TBenchUnit ReadBenchUnit(std::u16string_view typed,
                         std::initializer_list<TQuantityKind> allowedKinds);

// The mass unit " g" to "ag" of this exponent (0, -3, ... -18).
TBenchUnit MassUnit(int exponent);

// A volume typed as one text: a number and a volume unit, with or without blanks between
// ("500ml", "0.5 l", "250µl"), not negative. Throws TUsageError naming the text.
struct TVolume {
    std::u16string numberText; // as typed
    double value;
    TBenchUnit unit;
    std::u16string Text() const { return numberText + u" " + unit.text; }
};
TVolume ReadVolume(std::u16string_view typed);

} // namespace brelvix
