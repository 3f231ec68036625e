// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/CompoundWeights.h"
#include "labcalc/LabUnit.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brelvix {

// The calculations the tool and a lab-calculation window offer.
enum class TLabForm {
    Conversion,         // the window's conversion: name, amount, two units
    FormulaWeight,      // mw
    Weigh,              // weigh
    Dilute,             // dilute
    NucleicAcid,        // dna
    Oligo,              // oligo
    A260,               // a260
    Resuspend,          // resuspend
    MeltingTemperature, // tm
    Ligate,             // ligate
    Serial,             // serial
    Stock,              // stock
    Recipe              // recipe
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
    Sequence,
    Rna,
    End,
    Absorbance,
    Dilution,
    Path,
    Method,
    Sodium,
    Potassium,
    Tris,
    Magnesium,
    Dntp,
    Oligo,
    Primer,
    Conditions,
    VectorLength,
    InsertLength,
    Ratio,
    Steps,
    Density,
    DensityUnit,
    Strength,
    Recipe, // a recipe's body lines, as the recipe file holds them
    Count   // not a field: how many there are
};

// The name the tool, its batch lines and its JSON use for a field ("amount", "mw"; "to" for
// both the conversion's target unit and weigh's mass unit).
std::string_view FieldName(TField field);

// What a field takes, and so how its text is read and how a window shows it.
enum class TFieldKind {
    Name,        // a compound's name: any text but an empty one
    Number,      // a number
    WholeNumber, // a number of bases or base pairs
    MolarMass,   // a molecular weight in g/mol
    Unit,        // a unit of the field's kinds
    Volume,      // a number and a volume unit as one text ("500ml")
    Formula,     // a chemical formula
    Purity,      // a purity in percent
    Sequence,    // DNA or RNA letters
    Choice,      // one of the field's choices, in any case
    Flag,        // an option without a value (--rna); a window's check box
    Millimolar,  // an ion concentration: a number in mM, or with a unit of the M family
    Molar,       // a concentration with a unit of the M family ("250nM")
    PathLength,  // a light path with its unit ("1 cm", "1mm")
    Ratio,       // insert:vector, "3" or "3:1"
    Density,     // a number and a unit of mass per volume as one text ("1.19 g/ml")
    Dilution     // a dilution as parts: "1:10", "1+9", or the factor "10"
};

// One field of a form: how the tool names and reads it, and how a window shows it.
struct TFieldSpec {
    TField field;
    TFieldKind kind;
    bool positional = false;
    const TQuantityKinds* units = nullptr;         // Unit fields: a list of static storage
    std::vector<std::u16string_view> choices = {}; // Choice fields, the first the default
    std::u16string_view label = {};                // a window's label, "&" before the mnemonic
    std::u16string_view initial = {};              // a window field's first text
    std::u16string_view tip = {};                  // a window's tooltip: what an empty field means
    // A unit field shown beside this number field on a window's page (its row).
    std::optional<TField> beside = std::nullopt;
    std::u16string_view initialUnit = {}; // a Volume field's first unit in a window
    std::string_view objectName = {};     // a window widget's name, when not the field's
    // An option the calculation cannot do without (dna's --length): a window's empty field
    // is named as missing rather than left out.
    bool needed = false;
    // A positional field that this option replaces (dilute's stock and target beside
    // --dilution): the tool then takes the positional fields without it, and a window leaves
    // it out while that option's field is given.
    std::optional<TField> leftOutWith = std::nullopt;
};

struct TFormResult;
class TFormInputs;
using TFormAnswerFunction = TFormResult (*)(const TFormInputs& inputs,
                                            const TCompoundWeightSource& compoundWeights);

// A calculation: its name, its fields, its answer, its synopsis and help paragraph. The
// tool's arguments, help, JSON and batch lines, a window's page and the tests' list of forms
// all come from these entries.
struct TFormDefinition {
    TLabForm form;
    std::string_view subcommand;    // empty for the conversion
    std::vector<TField> positional; // in order
    std::string_view synopsis;      // the positional fields as the help writes them
    std::vector<TField> options;
    bool readsCompoundFile;
    // A window page's tab, "&" before its mnemonic; without it the page's title. Empty: no
    // page (the conversion has the main window).
    std::u16string_view title = {};
    std::vector<TFieldSpec> fields = {}; // every field, in a page's order
    std::string_view usage = {};         // the help's usage line(s) after "brelvix-cli "
    std::string_view help = {};          // the help's paragraph
    TFormAnswerFunction answer = nullptr;
    // Shown on the page of that calculation, below its line, sharing its fields.
    std::optional<TLabForm> pageOf = std::nullopt;

    // How the field is read and shown, or nullptr for a field the form does not take.
    const TFieldSpec* Spec(TField field) const;
};

const TFormDefinition& DefinitionOf(TLabForm form);

// The entry with its positional fields and options taken from its fields.
TFormDefinition MakeFormDefinition(TFormDefinition definition);

// Every calculation, the conversion first.
std::span<const TFormDefinition* const> FormDefinitions();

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
