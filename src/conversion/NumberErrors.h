// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <string>

namespace brelvix {

// An error that reaches the user through the application's error report. The message is
// the exact text shown, before the report's period rule.
class TProgramError : public std::exception {
public:
    explicit TProgramError(std::u16string message);
    const std::u16string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::u16string message_;
    std::string utf8_;
};

// A text that is not a valid number: "'<text>' ist kein gültiger Gleitkommawert".
class TConvertError : public TProgramError {
public:
    explicit TConvertError(std::u16string_view text);
};

// A valid number beyond the range of a double.
class TOverflowError : public TProgramError {
public:
    TOverflowError();
};

} // namespace brelvix
