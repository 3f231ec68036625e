// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/UnitTable.h"

#include <array>

namespace brelvix {

namespace {

using K = TQuantityKind;

// The first of each kind is its base; the window's units come first, in its lists' order.
constexpr TUnitEntry kUnits[] = {
    {u"g/l", K::MassConcentration, 0, true},
    {u"mg/l", K::MassConcentration, -3, true},
    {u"µg/l", K::MassConcentration, -6, true},
    {u"ng/l", K::MassConcentration, -9, true},
    {u"pg/l", K::MassConcentration, -12, true},
    {u"fg/l", K::MassConcentration, -15, true},
    {u"ag/l", K::MassConcentration, -18, true},
    {u"mg/ml", K::MassConcentration, 0, true},
    {u"µg/µl", K::MassConcentration, 0, true},
    {u"µg/ml", K::MassConcentration, -3, true},
    {u"ng/µl", K::MassConcentration, -3, true},
    {u"ng/ml", K::MassConcentration, -6, true},
    {u"pg/ml", K::MassConcentration, -9, false},
    {u"pg/µl", K::MassConcentration, -6, false},
    {u"g/ml", K::MassConcentration, 3, false},
    {u"kg/l", K::MassConcentration, 3, false},
    {u"g/dl", K::MassConcentration, 1, false},
    {u"mg/dl", K::MassConcentration, -2, false},
    {u"µg/dl", K::MassConcentration, -5, false},
    {u"%", K::Percent, 0, true},
    {u"g/100 ml", K::Percent, 0, false},
    {u"M", K::Molarity, 0, true},
    {u"mM", K::Molarity, -3, true},
    {u"µM", K::Molarity, -6, true},
    {u"nM", K::Molarity, -9, true},
    {u"pM", K::Molarity, -12, true},
    {u"fM", K::Molarity, -15, true},
    {u"aM", K::Molarity, -18, true},
    {u"mmol/ml", K::Molarity, 0, false},
    {u"µmol/ml", K::Molarity, -3, false},
    {u"nmol/ml", K::Molarity, -6, false},
    {u"pmol/ml", K::Molarity, -9, false},
    {u"pmol/µl", K::Molarity, -6, false},
    {u"g", K::Mass, 0, true},
    {u"mg", K::Mass, -3, true},
    {u"µg", K::Mass, -6, true},
    {u"ng", K::Mass, -9, true},
    {u"pg", K::Mass, -12, true},
    {u"fg", K::Mass, -15, true},
    {u"ag", K::Mass, -18, true},
    {u"moles", K::Amount, 0, true},
    {u"mmoles", K::Amount, -3, true},
    {u"µmoles", K::Amount, -6, true},
    {u"nmoles", K::Amount, -9, true},
    {u"pmoles", K::Amount, -12, true},
    {u"fmoles", K::Amount, -15, true},
    {u"amoles", K::Amount, -18, true},
    {u"copies", K::Copies, 0, true},
    {u"copies/µl", K::CopyConcentration, 6, true},
    {u"l", K::Volume, 0, true},
    {u"dl", K::Volume, -1, false},
    {u"ml", K::Volume, -3, true},
    {u"µl", K::Volume, -6, true},
    {u"nl", K::Volume, -9, true},
    {u"pl", K::Volume, -12, true},
    {u"fl", K::Volume, -15, true},
    {u"g/mol", K::MolarMass, 0, true},
    {u"Da", K::MolarMass, 0, false},
    {u"kDa", K::MolarMass, 3, false},
    {u"cm", K::Length, 0, true},
    {u"mm", K::Length, -1, true},
    {u"OD260", K::OpticalDensity, 0, true},
    {u"X", K::Fold, 0, true},
    {u"% w/w", K::PercentByWeight, 0, true},
};

// The right-hand spelling must equal a `written` of kUnits character for character, since
// KindSpellings joins the two tables by comparing them; an alias that matches no unit drops out of
// its list without an error. The count is part of the type: too small a number does not compile,
// while too large a one leaves empty rows at the end.
constexpr std::array<TUnitAlias, 15> kAliases = {{
    {u"% w/v", u"%"},
    {u"%w/v", u"%"},
    {u"w/v %", u"%"},
    {u"w/v%", u"%"},
    {u"% (w/v)", u"%"},
    {u"%(w/v)", u"%"},
    {u"g/100ml", u"g/100 ml"},
    {u"OD", u"OD260"},
    // A fold stock as protocols print it: 50x, 50×.
    {u"x", u"X"},
    {u"×", u"X"},
    {u"%w/w", u"% w/w"},
    {u"w/w %", u"% w/w"},
    {u"w/w%", u"% w/w"},
    {u"% (w/w)", u"% w/w"},
    {u"%(w/w)", u"% w/w"},
}};

// The texts that belong to a whole kind rather than to one unit. An empty rule means that the kind
// has none, and KindSpellings then adds nothing.
struct TKindText {
    K kind;
    std::u16string_view caption;
    std::u16string_view rule; // a spelling of this kind only
};

// A new kind needs a row here as well as in kKindOrder. Without it KindCaption returns an empty
// text and KindSpellings leaves out the rule, neither with an error.
constexpr std::array<TKindText, 13> kKinds = {{
    {K::MassConcentration, u"mass per volume", u""},
    {K::Percent, u"percent (w/v), grams per 100 ml", u""},
    {K::Molarity, u"molarity", u"(or mol/l, mmol/l, ... amol/l)"},
    {K::Mass, u"mass", u""},
    {K::Amount, u"amount of substance", u"(or mol, mmol, ...)"},
    {K::Copies, u"copies", u""},
    {K::CopyConcentration, u"copies per volume", u""},
    {K::Volume, u"volume", u""},
    {K::MolarMass, u"molecular weight", u""},
    {K::Length, u"light path", u""},
    {K::OpticalDensity, u"OD260 units (an oligo's amount)", u""},
    {K::Fold, u"fold of a stock's working strength", u""},
    {K::PercentByWeight, u"percent (w/w), grams per 100 g, with a density", u""},
}};

// Kept apart from kKinds because UnitKinds hands out a span of bare kinds. Both lists hold the
// same thirteen kinds in the same order, and nothing but care keeps them so.
constexpr std::array<K, 13> kKindOrder = {
    K::MassConcentration, K::Percent, K::Molarity,  K::Mass,   K::Amount,         K::Copies,
    K::CopyConcentration, K::Volume,  K::MolarMass, K::Length, K::OpticalDensity, K::Fold,
    K::PercentByWeight};

} // namespace

// The span points into the constant table, so it stays valid for the whole run and callers may
// keep it.
std::span<const TUnitEntry> UnitEntries() {
    return kUnits;
}

std::span<const TUnitAlias> UnitAliases() {
    return kAliases;
}

std::span<const TQuantityKind> UnitKinds() {
    return kKindOrder;
}

// The view refers to a string literal and outlives the call.
std::u16string_view KindCaption(TQuantityKind kind) {
    for (const TKindText& text : kKinds) {
        if (text.kind == kind) {
            return text.caption;
        }
    }
    // Reached only for a kind that has no row in kKinds.
    return {};
}

// Builds the list in three steps: the written units, the aliases in one bracket, then the kind's
// rule. For Fold this gives "X (or x, ×)", and for OpticalDensity "OD260 (or OD)".
std::u16string KindSpellings(TQuantityKind kind) {
    std::u16string list;
    // The `listed` flag is not looked at, so units outside the window's lists appear too, such as
    // kg/l under MassConcentration.
    for (const TUnitEntry& entry : UnitEntries()) {
        if (entry.kind == kind) {
            list += list.empty() ? u"" : u", ";
            list += entry.written;
        }
    }
    std::u16string others;
    // An alias does not carry its kind, so each one is looked up through the unit it stands for.
    // Written spellings are unique in kUnits, so an alias is added once at most: "OD" leads to
    // OD260 and so to OpticalDensity.
    for (const TUnitAlias& alias : kAliases) {
        for (const TUnitEntry& entry : UnitEntries()) {
            if (entry.written == alias.written && entry.kind == kind) {
                others += others.empty() ? u"" : u", ";
                others += alias.typed;
            }
        }
    }
    // Without this test a kind that has no alias, such as Mass, would end in an empty bracket.
    if (!others.empty()) {
        list += u" (or " + others + u")";
    }
    for (const TKindText& text : kKinds) {
        // A rule brings its own brackets. A kind with both aliases and a rule would show two
        // brackets in a row; the two kinds with a rule, Molarity and Amount, have no aliases.
        if (text.kind == kind && !text.rule.empty()) {
            list += u" ";
            list += text.rule;
        }
    }
    return list;
}

// These hold for units of every kind, so KindSpellings does not repeat them and a full listing has
// to show this text as well.
std::u16string_view CommonSpellingRules() {
    return u"µ also as u or μ, l as L, dm³ or dm3 as l, cm³ or cm3 as ml";
}

} // namespace brelvix
