// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/NumberErrors.h"

#include "conversion/Utf8.h"

#include <utility>

namespace brelvix {

// Members initialise in declaration order, message_ before utf8_, so the conversion must read
// message_; the parameter has already been moved from.
TProgramError::TProgramError(std::u16string message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

namespace {

std::u16string ConvertErrorText(std::u16string_view text) {
    std::u16string message;
    // The fixed wording takes 35 characters, so 40 spare ones let the appends run without
    // reallocating.
    message.reserve(text.size() + 40);
    message.append(u"'").append(text).append(u"' ist kein gültiger Gleitkommawert");
    return message;
}

} // namespace

TConvertError::TConvertError(std::u16string_view text) : TProgramError(ConvertErrorText(text)) {}

TOverflowError::TOverflowError() : TProgramError(u"Gleitkommaüberlauf") {}

} // namespace brelvix
