// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// The calculations the tool and a lab-calculation window offer.
enum class TLabForm {
    Conversion,    // the window's conversion: name, amount, two units
    FormulaWeight, // mw
    Weigh,         // weigh
    Dilute,        // dilute
    NucleicAcid    // dna
};

// Every input field of every form.
enum class TField {
    Name,
    Amount,
    From,
    To,
    Formula,
    Unit,
    Volume,
    Stock,
    StockUnit,
    Target,
    TargetUnit,
    Mw,
    Purity,
    MassUnit,
    Length,
    Type,
    Factor,
    Count // not a field: how many there are
};

// The name the tool, its batch lines and its JSON use for a field ("amount", "mw"; "to" for
// both the conversion's target unit and weigh's mass unit).
std::string_view FieldName(TField field);

// The input fields of a form.
struct TFormDefinition {
    TLabForm form;
    std::string_view subcommand;    // empty for the conversion
    std::vector<TField> positional; // in order
    std::string_view synopsis;      // the positional fields as the help writes them
    std::vector<TField> options;
    bool readsCompoundFile;
};

const TFormDefinition& DefinitionOf(TLabForm form);

// The form of a subcommand ("mw", "weigh", "dilute", "dna"), or nullptr.
const TFormDefinition* FindSubcommand(std::u16string_view name);

// The option of the form with this name, if it has one.
std::optional<TField> FindOption(const TFormDefinition& definition, std::u16string_view name);

// The texts of one calculation by field. The texts are views: the caller keeps them.
class TFormInputs {
public:
    // Sets a field, replacing an earlier text of the same field.
    void Set(TField field, std::u16string_view text) {
        texts_[Index(field)] = text;
        given_[Index(field)] = true;
    }
    void Remove(TField field) { given_[Index(field)] = false; }
    bool Has(TField field) const { return given_[Index(field)]; }
    // The field's text; empty when it is not set.
    std::u16string_view Get(TField field) const {
        return Has(field) ? texts_[Index(field)] : std::u16string_view();
    }
    // Calls visit(field, text) for each field that is set, in the order of TField.
    template <typename F> void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            if (given_[i]) {
                visit(static_cast<TField>(i), texts_[i]);
            }
        }
    }

private:
    static constexpr std::size_t Index(TField field) { return static_cast<std::size_t>(field); }

    static constexpr std::size_t kCount = static_cast<std::size_t>(TField::Count);
    std::array<std::u16string_view, kCount> texts_{};
    std::array<bool, kCount> given_{};
};

} // namespace brelvix
