// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace brelvix {

// The two mode texts; any text other than kCompoundMode asks for the nucleic-acid units.
inline constexpr std::u16string_view kCompoundMode = u"Compound";
inline constexpr std::u16string_view kNucleicAcidMode = u"DNA/RNA";

// What the window's unit lists and weight caption are rebuilt from. A unit's first
// character is its prefix slot (a blank for none); the rest names its base unit.
struct TUnitCatalogue {
    std::u16string_view weightCaption;
    std::span<const std::u16string_view> units;
    std::u16string_view defaultSourceUnit;
    std::u16string_view defaultTargetUnit;
    std::optional<std::u16string_view> defaultWeightText;
};

const TUnitCatalogue& CompoundCatalogue();
const TUnitCatalogue& NucleicAcidCatalogue();
const TUnitCatalogue& GetUnitCatalogue(std::u16string_view mode);

} // namespace brelvix
