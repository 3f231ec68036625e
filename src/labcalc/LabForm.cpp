// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/LabForm.h"

#include <algorithm>

namespace brelvix {

namespace {

using F = TLabForm;
using D = TField;

// Keeps one fixed table with a row for each calculation form and looks rows up by enum value or
// subcommand, and options by name within a row. The table is built on the first call and lives
// until the program ends, so the references and pointers handed out stay valid. Rows must stand in
// the order of TLabForm, because DefinitionOf uses the enum value as the row index.
const std::array<TFormDefinition, 5>& Definitions() {
    static const std::array<TFormDefinition, 5> definitions = {{
        {F::Conversion,
         "",
         {D::Name, D::Amount, D::From, D::To},
         "NAME AMOUNT FROM TO",
         {D::Mw},
         true},
        {F::FormulaWeight, "mw", {D::Formula}, "FORMULA", {}, false},
        {F::Weigh,
         "weigh",
         {D::Name, D::Amount, D::Unit, D::Volume},
         "NAME AMOUNT UNIT VOLUME",
         {D::Mw, D::Formula, D::Purity, D::MassUnit},
         true},
        {F::Dilute,
         "dilute",
         {D::Name, D::Stock, D::StockUnit, D::Target, D::TargetUnit, D::Volume},
         "NAME STOCK UNIT TARGET UNIT VOLUME",
         {D::Mw, D::Formula},
         true},
        {F::NucleicAcid,
         "dna",
         {D::Amount, D::From, D::To},
         "AMOUNT FROM TO",
         {D::Length, D::Type, D::Factor, D::Volume},
         false},
    }};
    return definitions;
}

// Indexed by TField, so the order must follow the enum. A name alone does not identify a field:
// "to" stands at both To and MassUnit.
constexpr std::array<std::string_view, static_cast<std::size_t>(TField::Count)> kFieldNames = {
    "name",   "amount",     "from", "to",     "formula", "unit",   "volume", "stock", "stockUnit",
    "target", "targetUnit", "mw",   "purity", "to",      "length", "type",   "factor"};

bool SameText(std::string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

std::string_view FieldName(TField field) {
    return kFieldNames[static_cast<std::size_t>(field)];
}

const TFormDefinition& DefinitionOf(TLabForm form) {
    return Definitions()[static_cast<std::size_t>(form)];
}

const TFormDefinition* FindSubcommand(std::u16string_view name) {
    for (const TFormDefinition& definition : Definitions()) {
        // The conversion row has an empty subcommand; without the first test an empty name would
        // match it.
        if (!definition.subcommand.empty() && SameText(definition.subcommand, name)) {
            return &definition;
        }
    }
    return nullptr;
}

std::optional<TField> FindOption(const TFormDefinition& definition, std::u16string_view name) {
    // Searching only this form's options settles the shared name: "to" gives MassUnit for weigh
    // and nothing for the conversion, where To is positional.
    for (const TField option : definition.options) {
        if (SameText(FieldName(option), name)) {
            return option;
        }
    }
    return std::nullopt;
}

} // namespace brelvix
