/*
 * Turns typed unit texts into a quantity kind and a power of ten relative to that kind's base
 * unit, using one constant table. FindBenchUnit normalizes the text and looks it up, ReadBenchUnit
 * adds the errors and the check of the kind, and ReadVolume splits a text into number and unit
 * before the same lookup. MassUnit searches the table the other way, from an exponent to a text.
 */
#include "bench_calc/BenchUnit.h"

#include "bench_calc/BenchNumber.h"
#include "bench_calc/CalculationError.h"

#include <algorithm>
#include <array>

namespace brelvix {

namespace {

using K = TQuantityKind;

struct TUnitEntry {
    std::u16string_view text;
    K kind;
    int exponent;
};

// The exponent leads to the base unit: 1 µg/ml is 10^-6 g in 10^-3 l, hence -3, and 1 copy per µl
// is 10^6 copies per litre, hence 6. Texts are matched exactly, so case matters: "mM" is a unit
// and "mm" is not.
constexpr std::array<TUnitEntry, 47> kUnits = {{
    {u"g/l", K::MassConcentration, 0},
    {u"mg/l", K::MassConcentration, -3},
    {u"µg/l", K::MassConcentration, -6},
    {u"ng/l", K::MassConcentration, -9},
    {u"pg/l", K::MassConcentration, -12},
    {u"fg/l", K::MassConcentration, -15},
    {u"ag/l", K::MassConcentration, -18},
    {u"mg/ml", K::MassConcentration, 0},
    {u"µg/µl", K::MassConcentration, 0},
    {u"µg/ml", K::MassConcentration, -3},
    {u"ng/µl", K::MassConcentration, -3},
    {u"ng/ml", K::MassConcentration, -6},
    {u"%", K::Percent, 0},
    {u"M", K::Molarity, 0},
    {u"mM", K::Molarity, -3},
    {u"µM", K::Molarity, -6},
    {u"nM", K::Molarity, -9},
    {u"pM", K::Molarity, -12},
    {u"fM", K::Molarity, -15},
    {u"aM", K::Molarity, -18},
    {u"g", K::Mass, 0},
    {u"mg", K::Mass, -3},
    {u"µg", K::Mass, -6},
    {u"ng", K::Mass, -9},
    {u"pg", K::Mass, -12},
    {u"fg", K::Mass, -15},
    {u"ag", K::Mass, -18},
    {u"moles", K::Amount, 0},
    {u"mmoles", K::Amount, -3},
    {u"µmoles", K::Amount, -6},
    {u"nmoles", K::Amount, -9},
    {u"pmoles", K::Amount, -12},
    {u"fmoles", K::Amount, -15},
    {u"amoles", K::Amount, -18},
    {u"copies", K::Copies, 0},
    {u"copies/µl", K::CopyConcentration, 6},
    {u"l", K::Volume, 0},
    {u"ml", K::Volume, -3},
    {u"µl", K::Volume, -6},
    {u"nl", K::Volume, -9},
    {u"pl", K::Volume, -12},
    {u"fl", K::Volume, -15},
    {u"L", K::Volume, 0},
    {u"mL", K::Volume, -3},
    {u"µL", K::Volume, -6},
    {u"nL", K::Volume, -9},
    {u"pL", K::Volume, -12},
}};

const TUnitEntry* FindEntry(std::u16string_view text) {
    const auto found = std::find_if(kUnits.begin(), kUnits.end(),
                                    [&](const TUnitEntry& entry) { return entry.text == text; });
    return found == kUnits.end() ? nullptr : &*found;
}

// "u" for the micro sign, at the start or after the slash ("ng/ul", "uM").
std::u16string WithMicroSigns(std::u16string_view typed) {
    std::u16string text(typed);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both places can apply in one text: "ug/ul" becomes "µg/µl". A "u" that ends the text has
        // no unit after it and stays.
        if (text[i] == u'u' && (i == 0 || text[i - 1] == u'/') && i + 1 < text.size()) {
            text[i] = u'µ';
        }
    }
    return text;
}

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

} // namespace

std::optional<TBenchUnit> FindBenchUnit(std::u16string_view typed) {
    // The window's list texts hold a blank in the prefix slot of an unprefixed unit.
    if (!typed.empty() && typed.front() == u' ') {
        // Only one blank is dropped; with two the lookup finds nothing.
        typed.remove_prefix(1);
    }
    const std::u16string text = WithMicroSigns(typed);
    if (const TUnitEntry* entry = FindEntry(text)) {
        // The result carries the normalized text, so a typed "ug" is written as "µg" from here on.
        return TBenchUnit{entry->kind, entry->exponent, text};
    }
    return std::nullopt;
}

TBenchUnit ReadBenchUnit(std::u16string_view typed,
                         std::initializer_list<TQuantityKind> allowedKinds) {
    const auto unit = FindBenchUnit(typed);
    if (!unit) {
        throw TUsageError(u"unknown unit " + Quoted(typed));
    }
    if (std::find(allowedKinds.begin(), allowedKinds.end(), unit->kind) == allowedKinds.end()) {
        throw TUsageError(u"the unit " + Quoted(typed) + u" does not fit here");
    }
    return *unit;
}

// An exponent without a mass row falls back to grams with exponent 0, so callers must scale by the
// exponent of the result and not by the one they asked for.
TBenchUnit MassUnit(int exponent) {
    for (const TUnitEntry& entry : kUnits) {
        if (entry.kind == K::Mass && entry.exponent == exponent) {
            return {K::Mass, exponent, std::u16string(entry.text)};
        }
    }
    return {K::Mass, 0, u"g"};
}

TVolume ReadVolume(std::u16string_view typed) {
    // In "0.5 l" the number takes 3 characters; the rest loses its blanks and "l" is looked up. A
    // text that starts with a blank has number length 0 and is refused below.
    const std::size_t numberLength = BenchNumberLength(typed);
    std::u16string_view unitText = typed.substr(numberLength);
    while (!unitText.empty() && unitText.front() == u' ') {
        unitText.remove_prefix(1);
    }
    const auto unit = FindBenchUnit(unitText);
    if (numberLength == 0 || !unit || unit->kind != K::Volume) {
        throw TUsageError(Quoted(typed) +
                          u" is not a volume (a number and a unit from l to fl, e.g. 500ml)");
    }
    const std::u16string_view numberText = typed.substr(0, numberLength);
    // The syntax is already established by numberLength, so this can still throw only for a value
    // that is not finite.
    const double value = ReadBenchNumber(numberText);
    // Zero passes, so a calculation that cannot use a zero volume has to check for it.
    if (value < 0) {
        throw TUsageError(Quoted(typed) + u" is not a volume: a volume cannot be negative");
    }
    return {std::u16string(numberText), value, *unit};
}

} // namespace brelvix
