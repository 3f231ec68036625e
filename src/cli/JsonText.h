// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace brelvix::cli {

// The pieces of a JSON line, written straight into the output's buffer, character for
// character as Qt's QJsonDocument writes them in its compact form (which the tool used
// before, and which scripts may compare against): a batch of a million answers then costs
// about what its text lines cost.

// A string in quotes: '"' and '\' escaped, \b \t \n \f \r, the other control characters as
// \u00XX, a lone surrogate as \uXXXX, everything else in UTF-8.
void AppendJsonString(std::string& out, std::u16string_view text);
void AppendJsonString(std::string& out, std::string_view ascii);

// A number: a whole number of at most 2^53 in digits, else the shortest digits that read
// back as the value, in fixed or exponent form ("1e+16", "1.5e-07"), whichever is shorter.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonInteger(std::string& out, long long value);

} // namespace brelvix::cli
