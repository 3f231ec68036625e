// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/LabUnit.h"

#include "labcalc/CalculationErrors.h"
#include "labcalc/UnitTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace brelvix {

namespace {

using K = TQuantityKind;

// The window's list texts, by kind and exponent.
constexpr std::array<TUnitEntry, 29> kCatalogueUnits = {{
    {u" g/l", K::MassConcentration, 0, true},
    {u"mg/l", K::MassConcentration, -3, true},
    {u"µg/l", K::MassConcentration, -6, true},
    {u"ng/l", K::MassConcentration, -9, true},
    {u"pg/l", K::MassConcentration, -12, true},
    {u"fg/l", K::MassConcentration, -15, true},
    {u"ag/l", K::MassConcentration, -18, true},
    {u" %", K::Percent, 0, true},
    {u" M", K::Molarity, 0, true},
    {u"mM", K::Molarity, -3, true},
    {u"µM", K::Molarity, -6, true},
    {u"nM", K::Molarity, -9, true},
    {u"pM", K::Molarity, -12, true},
    {u"fM", K::Molarity, -15, true},
    {u"aM", K::Molarity, -18, true},
    {u" g", K::Mass, 0, true},
    {u"mg", K::Mass, -3, true},
    {u"µg", K::Mass, -6, true},
    {u"ng", K::Mass, -9, true},
    {u"pg", K::Mass, -12, true},
    {u"fg", K::Mass, -15, true},
    {u"ag", K::Mass, -18, true},
    {u" moles", K::Amount, 0, true},
    {u"mmoles", K::Amount, -3, true},
    {u"µmoles", K::Amount, -6, true},
    {u"nmoles", K::Amount, -9, true},
    {u"pmoles", K::Amount, -12, true},
    {u"fmoles", K::Amount, -15, true},
    {u"amoles", K::Amount, -18, true},
}};

// Tried against a single leading letter, after "u" and the Greek letter have become "µ". As "k" is
// not in the list, "kmol" is left as typed.
constexpr std::u16string_view kPrefixes = u"mµnpfa";

// Entries by length and first and last letter, so that a batch, which reads a unit or two on
// every line, compares with one entry or two instead of all.
std::size_t BucketOf(std::u16string_view text) {
    // Has to equal the size of the bucket array in FindEntry, which this index goes into
    // unchecked.
    constexpr std::size_t kBuckets = 64;
    // The text must not be empty, since front() and back() are undefined then. For "mM": 2 × 31 +
    // 109 + 77 × 7 = 710, and 710 mod 64 is bucket 6.
    return (text.size() * 31 + text.front() + text.back() * 7u) % kBuckets;
}

// Looks for an exact spelling in the buckets first, then walks the aliases and starts again with
// the spelling an alias stands for. Because of that recursion an alias must lead to an entry and
// never back to itself.
const TUnitEntry* FindEntry(std::u16string_view text) {
    // Built once, on the first call. The buckets keep pointers to the table's entries, so
    // UnitEntries() has to hand out storage that stays in place.
    static const auto buckets = [] {
        std::array<std::vector<const TUnitEntry*>, 64> byBucket;
        for (const TUnitEntry& entry : UnitEntries()) {
            byBucket[BucketOf(entry.written)].push_back(&entry);
        }
        return byBucket;
    }();
    // Must come before BucketOf, which reads the first and last letter. A number without a unit
    // ends up here as empty text.
    if (text.empty()) {
        return nullptr;
    }
    for (const TUnitEntry* entry : buckets[BucketOf(text)]) {
        // Different spellings can share a bucket, so the full text decides.
        if (entry->written == text) {
            return entry;
        }
    }
    for (const TUnitAlias& alias : UnitAliases()) {
        if (alias.typed == text) {
            return FindEntry(alias.written);
        }
    }
    return nullptr;
}

bool EndsWith(std::u16string_view text, std::u16string_view end) {
    // The size test comes first: with a longer end the subtraction would wrap around and substr
    // would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The typed text in the written spelling: micro as "µ", the litre as "l", dm³ as l and cm³
// as ml, "mol/l" as "M" and "mol" as "moles", each after at most one prefix.
std::u16string WrittenSpelling(std::u16string_view typed) {
    std::u16string text(typed);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t& c = text[i];
        // The two letters look alike but are different code points, U+03BC here and U+00B5 in the
        // next line; keep them apart when editing.
        if (c == u'μ') {
            c = u'µ';
        } else if (c == u'u' && (i == 0 || text[i - 1] == u'/') && i + 1 < text.size()) {
            // A "u" counts as micro at the start or right after the fraction bar, and when
            // something follows it: "ul" becomes "µl" and "g/ul" becomes "g/µl", but a lone "u"
            // stays.
            c = u'µ';
        } else if (c == u'L') {
            c = u'l';
        }
    }
    // A cubic decimetre or centimetre, as the whole unit or under the fraction bar.
    for (const auto& [cubic, litre] :
         {std::pair<std::u16string_view, std::u16string_view>{u"dm³", u"l"},
          {u"dm3", u"l"},
          {u"cm³", u"ml"},
          {u"cm3", u"ml"}}) {
        // The minimum keeps the subtraction from wrapping for a text shorter than the cubic unit;
        // start is then 0 and EndsWith says no.
        const std::size_t start = text.size() - std::min(text.size(), cubic.size());
        // "mg/dm³" becomes "mg/l", while "mdm3" stays, as a letter other than the bar stands
        // before the unit.
        if (EndsWith(text, cubic) && (start == 0 || text[start - 1] == u'/')) {
            text.replace(start, cubic.size(), litre);
            break;
        }
    }
    const auto prefixed = [&](std::u16string_view base) {
        // Wraps around when the text is shorter than the base, which does no harm because the
        // value is read after EndsWith has held.
        const std::size_t prefixLength = text.size() - base.size();
        return EndsWith(text, base) &&
               (prefixLength == 0 ||
                (prefixLength == 1 && kPrefixes.find(text.front()) != kPrefixes.npos));
    };
    // Relies on the litre already being a small "l" and on dm³ being replaced: "mmol/L" and
    // "mmol/dm³" are both "mmol/l" by now, and cutting the last five letters for "M" gives "mM".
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

TLabUnit UnitOf(const TUnitEntry& entry) {
    return TLabUnit{entry.kind, entry.exponent, std::u16string(entry.written)};
}

// Strips the front of the text and leaves the end alone; the callers have trimmed that already.
std::u16string_view SkipBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::optional<TLabUnit> FindLabUnit(std::u16string_view typed) {
    typed = TrimBlanks(typed);
    // The text as typed goes first, so a spelling found in the tables is taken unchanged and the
    // rewriting, which builds a new string, is saved for the rest.
    if (const TUnitEntry* entry = FindEntry(typed)) {
        return UnitOf(*entry);
    }
    // The rewritten text is a temporary, but the result points into the unit table and outlives
    // it.
    if (const TUnitEntry* entry = FindEntry(WrittenSpelling(typed))) {
        return UnitOf(*entry);
    }
    return std::nullopt;
}

std::u16string AcceptedUnits(TQuantityKinds kinds) {
    std::u16string list;
    // The order of the list comes from UnitKinds(), not from the order in which the caller names
    // the kinds, and a kind named twice appears once.
    for (const TQuantityKind kind : UnitKinds()) {
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
            list += list.empty() ? u"" : u"; ";
            list += KindSpellings(kind);
        }
    }
    return list;
}

TLabUnit ReadLabUnit(std::u16string_view typed, TQuantityKinds allowedKinds) {
    const auto unit = FindLabUnit(typed);
    // A lambda, so that the list of units is put together only when one of the two errors is
    // thrown.
    const auto accepted = [&] {
        return u" (accepted here: " + AcceptedUnits(allowedKinds) + u"; " +
               std::u16string(CommonSpellingRules()) + u")";
    };
    if (!unit) {
        throw TUsageError(u"unknown unit " + Quoted(typed) + accepted());
    }
    // Checked after the unknown-unit case, because unit may be dereferenced only from here on.
    if (std::find(allowedKinds.begin(), allowedKinds.end(), unit->kind) == allowedKinds.end()) {
        throw TUsageError(u"the unit " + Quoted(typed) + u" does not fit here" + accepted());
    }
    return *unit;
}

// The views refer to the unit table's own text; nothing is copied. Entries not marked as listed
// can be typed but stay out of the result.
std::vector<std::u16string_view> LabUnitTexts(TQuantityKinds kinds) {
    std::vector<std::u16string_view> texts;
    for (const TUnitEntry& entry : UnitEntries()) {
        if (entry.listed && std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) {
            texts.push_back(entry.written);
        }
    }
    return texts;
}

namespace {

// The first table entry with this kind and exponent gives the spelling, so the order of entries in
// the table matters where several units share both.
TLabUnit UnitOfKind(K kind, int exponent) {
    for (const TUnitEntry& entry : UnitEntries()) {
        if (entry.kind == kind && entry.exponent == exponent) {
            return UnitOf(entry);
        }
    }
    // Reached for an exponent the table lacks. The result then has exponent 0 and not the one
    // asked for, so callers must keep to the exponents the header names. Any kind but mass gets
    // the litre, which fits as MassUnit and VolumeUnit are the callers.
    return kind == K::Mass ? TLabUnit{K::Mass, 0, u"g"} : TLabUnit{K::Volume, 0, u"l"};
}

} // namespace

std::vector<std::u16string_view> DensityUnitTexts() {
    return {u"g/ml", u"kg/l", u"g/l"};
}

TLabUnit MassUnit(int exponent) {
    return UnitOfKind(K::Mass, exponent);
}

TLabUnit VolumeUnit(int exponent) {
    return UnitOfKind(K::Volume, exponent);
}

std::u16string_view CatalogueUnitText(const TLabUnit& unit) {
    for (const TUnitEntry& entry : kCatalogueUnits) {
        // The unit's own text plays no part; each pair of kind and exponent occurs once in the
        // catalogue, so the first hit is the answer.
        if (entry.kind == unit.kind && entry.exponent == unit.exponent) {
            return entry.written;
        }
    }
    return {};
}

TVolume ReadVolume(std::u16string_view typed) {
    const std::u16string_view text = TrimBlanks(typed);
    const std::size_t numberLength = LabNumberLength(text);
    // The text is cut where the number ends: "1,5 ml" gives "1,5" and "ml". With nothing after the
    // number the lookup finds no unit, so a bare "500" is refused.
    const auto unit = FindLabUnit(SkipBlanks(text.substr(numberLength)));
    if (numberLength == 0 || !unit || unit->kind != K::Volume) {
        throw TUsageError(Quoted(typed) + u" is not a volume (a number and one of " +
                          KindSpellings(K::Volume) + u", e.g. 500ml or 0.5 l)");
    }
    return {ReadLabNumber(text.substr(0, numberLength)), *unit};
}

TLabNumber ReadMolarMass(std::u16string_view typed) {
    const std::u16string_view text = TrimBlanks(typed);
    const std::size_t numberLength = LabNumberLength(text);
    const std::u16string_view unitText = SkipBlanks(text.substr(numberLength));
    // A bare number needs no unit. Empty input takes this way too, which leaves the complaint to
    // ReadLabNumber.
    if (unitText.empty()) {
        return ReadLabNumber(typed);
    }
    const auto unit = FindLabUnit(unitText);
    if (numberLength == 0 || !unit || unit->kind != K::MolarMass) {
        throw TUsageError(Quoted(typed) +
                          u" is not a molecular weight (a number, with or "
                          u"without one of " +
                          KindSpellings(K::MolarMass) + u", e.g. 58.44 or 50 kDa)");
    }
    // "50 kDa" is 50 with exponent 3, hence 50000 g/mol.
    return ScaledNumber(ReadLabNumber(text.substr(0, numberLength)), unit->exponent);
}

std::optional<TGluedValue> SplitGluedValue(std::u16string_view typed) {
    const std::u16string_view text = TrimBlanks(typed);
    const std::size_t numberLength = LabNumberLength(text);
    // Either there is no number in front or nothing follows it, so there is nothing to split.
    if (numberLength == 0 || numberLength == text.size()) {
        return std::nullopt;
    }
    // The unit text is not looked up here, so it can be any text. Both parts are views into the
    // caller's string, which has to outlive them.
    return TGluedValue{text.substr(0, numberLength), SkipBlanks(text.substr(numberLength))};
}

} // namespace brelvix
