// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/UnitCatalogue.h"

#include <gtest/gtest.h>
#include <vector>

using namespace brelvix;

namespace {

// Checks the unit lists, captions and defaults that a mode text selects, copying each list into a
// vector so that one comparison covers content, count and order. Only the exact text "Compound"
// selects the compound units; the other texts tried, even "compound", select the nucleic-acid
// ones.
std::vector<std::u16string_view> Units(const TUnitCatalogue& c) {
    return {c.units.begin(), c.units.end()};
}

TEST(UnitCatalogue, CompoundModeHasFifteenUnitsAndNoWeightText) {
    const TUnitCatalogue& c = GetUnitCatalogue(u"Compound");
    EXPECT_EQ(c.weightCaption, u"Molecular Weight");
    // A unit without a prefix carries a blank in the prefix's place, so the blank is part of the
    // expected text.
    EXPECT_EQ(Units(c), (std::vector<std::u16string_view>{
                            u" g/l", u"mg/l", u"µg/l", u"ng/l", u"pg/l", u"fg/l", u"ag/l", u" %",
                            u" M", u"mM", u"µM", u"nM", u"pM", u"fM", u"aM"}));
    EXPECT_EQ(c.defaultSourceUnit, u" g/l");
    EXPECT_EQ(c.defaultTargetUnit, u" %");
    EXPECT_FALSE(c.defaultWeightText.has_value());
}

TEST(UnitCatalogue, AnyOtherModeTextGivesNucleicAcidUnits) {
    for (const std::u16string_view mode : {u"DNA/RNA", u"compound", u""}) {
        const TUnitCatalogue& c = GetUnitCatalogue(mode);
        EXPECT_EQ(c.weightCaption, u"Size [base pairs]");
        EXPECT_EQ(Units(c), (std::vector<std::u16string_view>{
                                u" g", u"mg", u"µg", u"ng", u"pg", u"fg", u"ag", u" moles",
                                u"mmoles", u"µmoles", u"nmoles", u"pmoles", u"fmoles", u"amoles"}));
        EXPECT_EQ(c.defaultSourceUnit, u"µg");
        EXPECT_EQ(c.defaultTargetUnit, u"µmoles");
        EXPECT_EQ(c.defaultWeightText, u"1000");
    }
}

TEST(UnitCatalogue, MicroPrefixIsTheMicroSign) {
    // The Greek letter mu looks the same but is another character, which a glance at the lists
    // would not reveal.
    EXPECT_EQ(CompoundCatalogue().units[2][0], u'\u00B5');
    EXPECT_EQ(NucleicAcidCatalogue().units[9][0], u'\u00B5');
}

} // namespace
