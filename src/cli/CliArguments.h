// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/LabForm.h"

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace brelvix::cli {

// What the command line asks for.
struct TCliCommand {
    const TFormDefinition* definition = nullptr;
    bool help = false;
    bool batch = false;
    bool json = false;
    bool verbose = false;                   // notes about the compound file on standard error
    std::optional<std::u16string> database; // --db
    std::optional<std::u16string> recipes;  // recipe --recipes FILE
    bool list = false;                      // recipe --list
    // The form's fields as given: the positional ones, then the options.
    std::vector<std::pair<TField, std::u16string>> fields;

    // The fields as a calculation's inputs; views into this command.
    TFormInputs Inputs() const;
};

// Where the word that names the form stands ("mw", "tm"): first, or after leading options
// that every form reads alike (--json, --batch, --db FILE, --db=FILE), as in
// "--json mw H2O"; nothing when no word there names one (the conversion).
std::optional<qsizetype> FormWordIndex(const QStringList& arguments);

// The parsed command line, or the fault that makes it none (a usage error): an unknown or
// repeated option, an option without its value, --mw beside --formula, positional
// arguments that are too few or too many, or any beside --batch. The form is the one
// FormWordIndex finds.
std::variant<TCliCommand, std::string> ParseCliArguments(const QStringList& arguments);
// The same with the form's word at `formWord`; without one, the conversion.
std::variant<TCliCommand, std::string> ParseCliArguments(const QStringList& arguments,
                                                         std::optional<qsizetype> formWord);

// Where the form's word follows leading options, the line as it was read before such a word
// counted: a conversion of a compound of that name ("--json mw 1 M g/l"), if it parses. A
// line that answered so keeps that answer.
std::optional<TCliCommand> ConversionReadingBefore(const QStringList& arguments);

// Adds a batch line's fields to the command line's inputs: the positional fields in order,
// then options as "--name=value", each overriding the command line's (--mw and --formula
// as one). The fault otherwise. For the conversion: exactly five fields, name, amount,
// weight (empty: from the compound file), source unit and target unit.
std::optional<std::string> AddLineFields(const TFormDefinition& definition,
                                         const std::vector<std::u16string_view>& fields,
                                         TFormInputs& inputs);

} // namespace brelvix::cli
