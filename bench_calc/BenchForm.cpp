/*
 * Holds the fixed table that describes the fields of each calculation, and a small map from field
 * names to texts for one calculation's inputs. SpecOf picks a table row by enum value,
 * FindSubcommand by command name. TFormInputs searches a vector linearly and keeps only views of
 * names and texts, so the strings behind them must outlive it.
 */
#include "bench_calc/BenchForm.h"

#include <algorithm>
#include <array>

namespace brelvix {

namespace {

using F = TBenchForm;

// The rows must stand in the order of the TBenchForm enumerators, because SpecOf uses the enum
// value as the index.
const std::array<TFormSpec, 5>& Specs() {
    static const std::array<TFormSpec, 5> specs = {{
        {F::Conversion, "", {"name", "amount", "from", "to"}, "NAME AMOUNT FROM TO", {"mw"}, true},
        {F::FormulaWeight, "mw", {"formula"}, "FORMULA", {}, false},
        {F::Weigh,
         "weigh",
         {"name", "amount", "unit", "volume"},
         "NAME AMOUNT UNIT VOLUME",
         {"mw", "formula", "purity", "to"},
         true},
        {F::Dilute,
         "dilute",
         {"name", "stock", "stockUnit", "target", "targetUnit", "volume"},
         "NAME STOCK UNIT TARGET UNIT VOLUME",
         {"mw", "formula"},
         true},
        {F::NucleicAcid,
         "dna",
         {"amount", "from", "to"},
         "AMOUNT FROM TO",
         {"length", "type", "factor", "volume"},
         false},
    }};
    return specs;
}

} // namespace

const TFormSpec& SpecOf(TBenchForm form) {
    return Specs()[static_cast<std::size_t>(form)];
}

const TFormSpec* FindSubcommand(std::u16string_view name) {
    for (const TFormSpec& spec : Specs()) {
        // The conversion's subcommand is empty, so without the first test an empty name would
        // select it.
        if (!spec.subcommand.empty() &&
            std::equal(spec.subcommand.begin(), spec.subcommand.end(), name.begin(), name.end())) {
            return &spec;
        }
    }
    return nullptr;
}

const TFormInputs::TEntry* TFormInputs::Find(std::string_view field) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const TEntry& entry) { return entry.first == field; });
    // The pointer leads into entries_, so it holds only until the next change of the inputs.
    return found == entries_.end() ? nullptr : &*found;
}

void TFormInputs::Set(std::string_view field, std::u16string_view text) {
    for (TEntry& entry : entries_) {
        if (entry.first == field) {
            // Replacing in place keeps each field unique, which lets Find stop at the first match.
            entry.second = text;
            return;
        }
    }
    entries_.emplace_back(field, text);
}

void TFormInputs::Remove(std::string_view field) {
    std::erase_if(entries_, [&](const TEntry& entry) { return entry.first == field; });
}

std::u16string_view TFormInputs::Get(std::string_view field) const {
    const TEntry* entry = Find(field);
    return entry ? entry->second : std::u16string_view();
}

} // namespace brelvix
