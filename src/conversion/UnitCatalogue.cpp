// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/UnitCatalogue.h"

#include <array>

namespace brelvix {

namespace {

// Holds the two fixed unit lists and the catalogues built on them. Each catalogue's span points
// into its array, so both need static storage, as do the references handed out below.
constexpr std::array<std::u16string_view, 15> kCompoundUnits = {
    u" g/l", u"mg/l", u"µg/l", u"ng/l", u"pg/l", u"fg/l", u"ag/l", u" %",
    u" M",   u"mM",   u"µM",   u"nM",   u"pM",   u"fM",   u"aM",
};

constexpr std::array<std::u16string_view, 14> kNucleicAcidUnits = {
    u" g",     u"mg",     u"µg",     u"ng",     u"pg",     u"fg",     u"ag",
    u" moles", u"mmoles", u"µmoles", u"nmoles", u"pmoles", u"fmoles", u"amoles",
};

constexpr TUnitCatalogue kCompoundCatalogue{
    u"Molecular Weight", kCompoundUnits, u" g/l", u" %", std::nullopt,
};

// Unlike the compound catalogue, this one brings a default weight text, here a length in base
// pairs.
constexpr TUnitCatalogue kNucleicAcidCatalogue{
    u"Size [base pairs]", kNucleicAcidUnits, u"µg", u"µmoles", u"1000",
};

} // namespace

const TUnitCatalogue& CompoundCatalogue() {
    return kCompoundCatalogue;
}
const TUnitCatalogue& NucleicAcidCatalogue() {
    return kNucleicAcidCatalogue;
}

// The comparison is exact, so "compound" in lower case selects the nucleic-acid units.
const TUnitCatalogue& GetUnitCatalogue(std::u16string_view mode) {
    return mode == kCompoundMode ? kCompoundCatalogue : kNucleicAcidCatalogue;
}

} // namespace brelvix
