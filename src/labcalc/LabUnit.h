// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabNumber.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// What a unit measures. The base units: g/l, % (g per 100 ml), M, g, moles, copies,
// copies per litre, l, g/mol, cm, OD260 units, X, % w/w (g per 100 g).
enum class TQuantityKind {
    MassConcentration,
    Percent,
    Molarity,
    Mass,
    Amount,
    Copies,
    CopyConcentration,
    Volume,
    MolarMass,
    Length,         // cm: a light path
    OpticalDensity, // OD260 units: what gives A260 = 1 in 1 ml over 1 cm
    Fold,           // X: a stock's strength as a multiple of its working strength (50X TAE)
    PercentByWeight // % w/w: grams per 100 g of solution, which only a density makes g/l
};

using TQuantityKinds = std::initializer_list<TQuantityKind>;

inline constexpr TQuantityKinds kConcentrationKinds = {
    TQuantityKind::MassConcentration, TQuantityKind::Percent, TQuantityKind::Molarity};

// A unit of the lab calculations: a value in it is value × 10^exponent of its base unit.
struct TLabUnit {
    TQuantityKind kind;
    int exponent;
    std::u16string text; // as the window writes it: "mg/l", "µM", "moles", "ml"
};

// A unit as typed, blanks around it aside (the window's lists hold a blank in the prefix
// slot): a spelling of the unit table (labcalc/UnitTable.h) or one of its other spellings,
// after the rules that hold for every unit: "u", "µ" (U+00B5) or "μ" (U+03BC) for micro;
// "l" or "L" for the litre; dm³ (dm3) for the litre and cm³ (cm3) for the millilitre;
// "mol/l" and its prefixed forms for the M family ("mmol/L" is "mM"), "mol" and its
// prefixed forms for the moles. Nothing for any other text.
std::optional<TLabUnit> FindLabUnit(std::u16string_view typed);

// The same, throwing TUsageError that names the text and lists the units of the allowed
// kinds when it is no unit or not of an allowed kind.
TLabUnit ReadLabUnit(std::u16string_view typed, TQuantityKinds allowedKinds);

// "g/l, mg/l, ..., %": the units of these kinds as they may be typed, for messages.
std::u16string AcceptedUnits(TQuantityKinds kinds);

// The units of these kinds in the spelling the calculations write, in catalogue order
// ("g/l", "mg/l", ..., "%", "M", ...): the entries of a window's unit lists.
std::vector<std::u16string_view> LabUnitTexts(TQuantityKinds kinds);

// What a dilution's stock and target may be given in: the concentrations, a fold of the
// working strength, and a stock by weight (with its density).
inline constexpr TQuantityKinds kDilutionKinds = {
    TQuantityKind::MassConcentration, TQuantityKind::Percent, TQuantityKind::Molarity,
    TQuantityKind::Fold, TQuantityKind::PercentByWeight};

// A density's units, in a window's list: g/ml first, as a bottle's label gives it.
std::vector<std::u16string_view> DensityUnitTexts();

// The mass unit "g" to "ag" of this exponent (0, -3, ... -18).
TLabUnit MassUnit(int exponent);
// The volume unit "l" to "fl" of this exponent (0, -3, ... -15).
TLabUnit VolumeUnit(int exponent);

// The window's list text of the unit of a compound or nucleic-acid conversion that measures
// the same (" g/l" for g/l and mg/ml alike, "mM" for mmol/l); empty for other kinds.
std::u16string_view CatalogueUnitText(const TLabUnit& unit);

// A volume typed as one text: a number and a volume unit, with or without blanks between
// ("500ml", "0.5 l", "250µL", "1,5 ml", "1 cm³"). Throws TUsageError naming the text
// otherwise.
struct TVolume {
    TLabNumber number;
    TLabUnit unit;
    double Value() const { return number.value; }
    std::u16string Text() const { return number.text + u" " + unit.text; }
};
TVolume ReadVolume(std::u16string_view typed);

// A molecular weight: a number in g/mol, with or without the unit g/mol, Da or kDa after it
// ("58.44", "58.44 g/mol", "50 kDa"); the value and text in g/mol ("50000"). Throws
// TUsageError naming the text otherwise.
TLabNumber ReadMolarMass(std::u16string_view typed);

// A value glued to its unit ("150mM", "1M", "50X"): the number and the unit's text, when
// the text is a number followed by something that is not part of it; nothing otherwise.
struct TGluedValue {
    std::u16string_view number;
    std::u16string_view unit;
};
std::optional<TGluedValue> SplitGluedValue(std::u16string_view typed);

} // namespace brelvix
