#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brelvix {

// The calculations the tool and the bench window offer.
enum class TBenchForm {
    Conversion,    // the window's conversion: name, amount, two units
    FormulaWeight, // mw
    Weigh,         // weigh
    Dilute,        // dilute
    NucleicAcid    // dna
};

// The input fields of a form, by the names the tool, its batch lines and its JSON use.
struct TFormSpec {
    TBenchForm form;
    std::string_view subcommand;              // empty for the conversion
    std::vector<std::string_view> positional; // in order
    std::string_view synopsis;                // the positional fields as the help writes them
    std::vector<std::string_view> options;
    bool readsCompoundFile;
};

const TFormSpec& SpecOf(TBenchForm form);

// The form of a subcommand ("mw", "weigh", "dilute", "dna"), or nullptr.
const TFormSpec* FindSubcommand(std::u16string_view name);

// The texts of one calculation by field name. The texts are views: the caller keeps them.
class TFormInputs {
public:
    using TEntry = std::pair<std::string_view, std::u16string_view>;

    // Sets a field, replacing an earlier text of the same field.
    void Set(std::string_view field, std::u16string_view text);
    void Remove(std::string_view field);
    bool Has(std::string_view field) const { return Find(field) != nullptr; }
    // The field's text; empty when it is not set.
    std::u16string_view Get(std::string_view field) const;
    const std::vector<TEntry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    const TEntry* Find(std::string_view field) const;
    std::vector<TEntry> entries_;
};

} // namespace brelvix
