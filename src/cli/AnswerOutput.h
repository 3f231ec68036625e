// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "cli/OutputStream.h"
#include "labcalc/FormAnswer.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace brelvix::cli {

// One answer as a line of JSON: the form, its inputs by field name and, for a value, the
// value as a JSON number with its unit, the weight used and its source, the notes and the
// line; for an error, its kind ("usage" or "calculation") and message. A batch line's
// object also carries the input's line number (`answers`, 0 outside a batch).
void WriteAnswerJson(TOutput& out, const TFormDefinition& definition, const TFormInputs& inputs,
                     const TFormAnswer& answer, long answers);

// An error that never became a calculation, as a line of JSON: a batch line that is not
// UTF-8 or has the wrong fields (with its line number), or a command line the tool cannot
// read (without; `definition` is the form it names, if any).
void WriteErrorJson(TOutput& out, const TFormDefinition* definition, long answers,
                    std::u16string_view message);

// The answer's line as text. A name the line begins with is shown with its control
// characters escaped, TABs included, so that the line's own TABs stay the only ones.
void WriteAnswerLine(TOutput& out, std::u16string_view line, std::u16string_view name,
                     long answers);

// A batch line copied as it came (a comment or a blank line), its control characters but
// TAB escaped.
void WriteCopiedLine(TOutput& out, std::string_view bytes, long answers);

// A message on standard error, its control characters escaped: "brelvix-cli: " or "line
// 12: " and the message.
void Report(std::FILE* errors, std::string_view prefix, std::string_view message);

} // namespace brelvix::cli
