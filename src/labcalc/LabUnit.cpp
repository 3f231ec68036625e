// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/LabUnit.h"

#include "labcalc/CalculationErrors.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brelvix {

namespace {

using K = TQuantityKind;

struct TUnitEntry {
    std::u16string_view text;
    K kind;
    int exponent;
};

// Every unit in the spelling the calculations write; what a user may type instead (a
// blank in front, u or μ, L, mol/l, mol) is brought to this spelling first.
constexpr std::array<TUnitEntry, 42> kUnits = {{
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
}};

// The window's list texts, by kind and exponent.
constexpr std::array<TUnitEntry, 29> kCatalogueUnits = {{
    {u" g/l", K::MassConcentration, 0},
    {u"mg/l", K::MassConcentration, -3},
    {u"µg/l", K::MassConcentration, -6},
    {u"ng/l", K::MassConcentration, -9},
    {u"pg/l", K::MassConcentration, -12},
    {u"fg/l", K::MassConcentration, -15},
    {u"ag/l", K::MassConcentration, -18},
    {u" %", K::Percent, 0},
    {u" M", K::Molarity, 0},
    {u"mM", K::Molarity, -3},
    {u"µM", K::Molarity, -6},
    {u"nM", K::Molarity, -9},
    {u"pM", K::Molarity, -12},
    {u"fM", K::Molarity, -15},
    {u"aM", K::Molarity, -18},
    {u" g", K::Mass, 0},
    {u"mg", K::Mass, -3},
    {u"µg", K::Mass, -6},
    {u"ng", K::Mass, -9},
    {u"pg", K::Mass, -12},
    {u"fg", K::Mass, -15},
    {u"ag", K::Mass, -18},
    {u" moles", K::Amount, 0},
    {u"mmoles", K::Amount, -3},
    {u"µmoles", K::Amount, -6},
    {u"nmoles", K::Amount, -9},
    {u"pmoles", K::Amount, -12},
    {u"fmoles", K::Amount, -15},
    {u"amoles", K::Amount, -18},
}};

// What may be typed, per kind, for the list in a message.
constexpr std::array<std::pair<K, std::u16string_view>, 8> kTypedUnits = {{
    {K::MassConcentration,
     u"g/l, mg/l, µg/l, ng/l, pg/l, fg/l, ag/l, mg/ml, µg/µl, µg/ml, ng/µl, ng/ml"},
    {K::Percent, u"%"},
    {K::Molarity, u"M, mM, µM, nM, pM, fM, aM (or mol/l, mmol/l, ... amol/l)"},
    {K::Mass, u"g, mg, µg, ng, pg, fg, ag"},
    {K::Amount, u"moles, mmoles, µmoles, nmoles, pmoles, fmoles, amoles (or mol, mmol, ...)"},
    {K::Copies, u"copies"},
    {K::CopyConcentration, u"copies/µl"},
    {K::Volume, u"l, ml, µl, nl, pl, fl"},
}};

constexpr std::u16string_view kPrefixes = u"mµnpfa";

// Entries by length and first and last letter, so that a batch, which reads a unit or two on
// every line, compares with one entry or two instead of all.
std::size_t BucketOf(std::u16string_view text) {
    constexpr std::size_t kBuckets = 64;
    return (text.size() * 31 + text.front() + text.back() * 7u) % kBuckets;
}

const TUnitEntry* FindEntry(std::u16string_view text) {
    static const auto buckets = [] {
        std::array<std::vector<const TUnitEntry*>, 64> byBucket;
        for (const TUnitEntry& entry : kUnits) {
            byBucket[BucketOf(entry.text)].push_back(&entry);
        }
        return byBucket;
    }();
    if (text.empty()) {
        return nullptr;
    }
    for (const TUnitEntry* entry : buckets[BucketOf(text)]) {
        if (entry->text == text) {
            return entry;
        }
    }
    return nullptr;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The typed text in the written spelling: micro as "µ", the litre as "l", "mol/l" as "M"
// and "mol" as "moles", each after at most one prefix.
std::u16string WrittenSpelling(std::u16string_view typed) {
    std::u16string text(typed);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t& c = text[i];
        if (c == u'μ') {
            c = u'µ';
        } else if (c == u'u' && (i == 0 || text[i - 1] == u'/') && i + 1 < text.size()) {
            c = u'µ';
        } else if (c == u'L') {
            c = u'l';
        }
    }
    const auto prefixed = [&](std::u16string_view base) {
        const std::size_t prefixLength = text.size() - base.size();
        return EndsWith(text, base) &&
               (prefixLength == 0 ||
                (prefixLength == 1 && kPrefixes.find(text.front()) != kPrefixes.npos));
    };
    if (prefixed(u"mol/l")) {
        text.replace(text.size() - 5, 5, u"M");
    } else if (prefixed(u"mol")) {
        text += u"es";
    }
    return text;
}

std::u16string Quoted(std::u16string_view text) {
    return u"'" + std::u16string(text) + u"'";
}

} // namespace

std::optional<TLabUnit> FindLabUnit(std::u16string_view typed) {
    // The window's list texts hold a blank in the prefix slot of an unprefixed unit.
    if (!typed.empty() && typed.front() == u' ') {
        typed.remove_prefix(1);
    }
    if (const TUnitEntry* entry = FindEntry(typed)) {
        return TLabUnit{entry->kind, entry->exponent, std::u16string(entry->text)};
    }
    if (const TUnitEntry* entry = FindEntry(WrittenSpelling(typed))) {
        return TLabUnit{entry->kind, entry->exponent, std::u16string(entry->text)};
    }
    return std::nullopt;
}

std::u16string AcceptedUnits(TQuantityKinds kinds) {
    std::u16string list;
    for (const auto& [kind, typed] : kTypedUnits) {
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
            list += list.empty() ? u"" : u"; ";
            list += typed;
        }
    }
    return list;
}

TLabUnit ReadLabUnit(std::u16string_view typed, TQuantityKinds allowedKinds) {
    const auto unit = FindLabUnit(typed);
    const auto accepted = [&] {
        return u" (accepted here: " + AcceptedUnits(allowedKinds) + u"; µ also as u or μ, l as L)";
    };
    if (!unit) {
        throw TUsageError(u"unknown unit " + Quoted(typed) + accepted());
    }
    if (std::find(allowedKinds.begin(), allowedKinds.end(), unit->kind) == allowedKinds.end()) {
        throw TUsageError(u"the unit " + Quoted(typed) + u" does not fit here" + accepted());
    }
    return *unit;
}

std::vector<std::u16string_view> LabUnitTexts(TQuantityKinds kinds) {
    std::vector<std::u16string_view> texts;
    for (const TUnitEntry& entry : kUnits) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) {
            texts.push_back(entry.text);
        }
    }
    return texts;
}

namespace {

TLabUnit UnitOf(K kind, int exponent) {
    for (const TUnitEntry& entry : kUnits) {
        if (entry.kind == kind && entry.exponent == exponent) {
            return {kind, exponent, std::u16string(entry.text)};
        }
    }
    return UnitOf(kind, 0);
}

} // namespace

TLabUnit MassUnit(int exponent) {
    return UnitOf(K::Mass, exponent);
}

TLabUnit VolumeUnit(int exponent) {
    return UnitOf(K::Volume, exponent);
}

std::u16string_view CatalogueUnitText(const TLabUnit& unit) {
    for (const TUnitEntry& entry : kCatalogueUnits) {
        if (entry.kind == unit.kind && entry.exponent == unit.exponent) {
            return entry.text;
        }
    }
    return {};
}

TVolume ReadVolume(std::u16string_view typed) {
    const std::size_t numberLength = LabNumberLength(typed);
    std::u16string_view unitText = typed.substr(numberLength);
    while (!unitText.empty() && unitText.front() == u' ') {
        unitText.remove_prefix(1);
    }
    const auto unit = FindLabUnit(unitText);
    if (numberLength == 0 || !unit || unit->kind != K::Volume) {
        throw TUsageError(Quoted(typed) + u" is not a volume (a number and one of " +
                          AcceptedUnits({K::Volume}) + u", e.g. 500ml or 0.5 l)");
    }
    return {ReadLabNumber(typed.substr(0, numberLength)), *unit};
}

} // namespace brelvix
