// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/FormAnswer.h"

#include <QJsonObject>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace brelvix::cli {

// One answer as a JSON object: the form, its inputs by field name and, for a value, the
// value as a JSON number with its unit, the weight used and its source, the notes and the
// line; for an error, its kind ("usage" or "calculation") and message. A batch line's
// object also carries the input's line number.
QJsonObject AnswerJson(const TFormDefinition& definition, const TFormInputs& inputs,
                       const TFormAnswer& answer, std::optional<long> lineNumber);

// An error of a batch line that never became a calculation (a line that is not UTF-8 or
// has the wrong fields), as a JSON object.
QJsonObject LineErrorJson(const TFormDefinition& definition, long lineNumber,
                          std::u16string_view message);

// The object as one line of JSON Lines.
void WriteJsonLine(std::FILE* out, const QJsonObject& object);

void WriteUtf8Line(std::FILE* out, std::u16string_view text);

} // namespace brelvix::cli
