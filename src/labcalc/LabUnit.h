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

using TQuantityKinds = std::initializer_list<TQuantityKind>;

inline constexpr TQuantityKinds kConcentrationKinds = {
    TQuantityKind::MassConcentration, TQuantityKind::Percent, TQuantityKind::Molarity};

// A unit of the lab calculations: a value in it is value × 10^exponent of its base unit.
struct TLabUnit {
    TQuantityKind kind;
    int exponent;
    std::u16string text; // as the window writes it: "mg/l", "µM", "moles", "ml"
};

// A unit as typed: the window's unit texts with or without the blank in the prefix slot;
// "u", "µ" (U+00B5) or "μ" (U+03BC) for micro; "l" or "L" for the litre; "mol/l" and its
// prefixed forms for the M family ("mmol/L" is "mM"), "mol" and its prefixed forms for the
// moles; the concentration aliases "mg/ml", "µg/µl" (g/l), "µg/ml", "ng/µl" (mg/l) and
// "ng/ml" (µg/l); "copies", "copies/µl" and the volumes "l" to "fl". Nothing for any other
// text.
std::optional<TLabUnit> FindLabUnit(std::u16string_view typed);

// The same, throwing TUsageError that names the text and lists the units of the allowed
// kinds when it is no unit or not of an allowed kind.
TLabUnit ReadLabUnit(std::u16string_view typed, TQuantityKinds allowedKinds);

// "g/l, mg/l, ..., %": the units of these kinds as they may be typed, for messages.
std::u16string AcceptedUnits(TQuantityKinds kinds);

// The units of these kinds in the spelling the calculations write, in catalogue order
// ("g/l", "mg/l", ..., "%", "M", ...): the entries of a window's unit lists.
std::vector<std::u16string_view> LabUnitTexts(TQuantityKinds kinds);

// The mass unit "g" to "ag" of this exponent (0, -3, ... -18).
TLabUnit MassUnit(int exponent);
// The volume unit "l" to "fl" of this exponent (0, -3, ... -15).
TLabUnit VolumeUnit(int exponent);

// The window's list text of the unit of a compound or nucleic-acid conversion that measures
// the same (" g/l" for g/l and mg/ml alike, "mM" for mmol/l); empty for other kinds.
std::u16string_view CatalogueUnitText(const TLabUnit& unit);

// A volume typed as one text: a number and a volume unit, with or without blanks between
// ("500ml", "0.5 l", "250µL", "1,5 ml"). Throws TUsageError naming the text otherwise.
struct TVolume {
    TLabNumber number;
    TLabUnit unit;
    double Value() const { return number.value; }
    std::u16string Text() const { return number.text + u" " + unit.text; }
};
TVolume ReadVolume(std::u16string_view typed);

} // namespace brelvix
