// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabUnit.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// The one table of the units the lab calculations read: every unit in the spelling they
// write it, the other spellings that mean exactly it, and the rules of spelling that hold
// for all (micro as u or μ, the litre as L, ...). The readers, the "accepted here" of a
// refusal, the tool's help and the lists of the README and the man page come from it.

// A unit as the calculations write it: a value in it is value × 10^exponent of its kind's
// base unit (g/l, g per 100 ml, M, g, moles, copies, copies per litre, l, g/mol, X,
// g per 100 g).
struct TUnitEntry {
    std::u16string_view written;
    TQuantityKind kind;
    int exponent;
    bool listed; // in the bench window's unit lists
};
std::span<const TUnitEntry> UnitEntries();

// A whole other spelling of one unit ("% w/v" for "%").
struct TUnitAlias {
    std::u16string_view typed;
    std::u16string_view written;
};
std::span<const TUnitAlias> UnitAliases();

// The units of a kind as a message or a document lists them: the written spellings, the
// other spellings in brackets, and the kind's own rule ("M, mM, ... (or mol/l, mmol/l, ...
// amol/l)").
std::u16string KindSpellings(TQuantityKind kind);
// What the kind measures, for a document's list ("molarity").
std::u16string_view KindCaption(TQuantityKind kind);
// The rules of spelling that hold for every unit ("µ also as u or μ, l as L, ...").
std::u16string_view CommonSpellingRules();

// Every kind in the table's order.
std::span<const TQuantityKind> UnitKinds();

} // namespace brelvix
