// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "conversion/Utf8.h"

namespace brelvix {

namespace {

// Writes the code point at out and returns the position after it.
char* AppendCodePoint(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

char* WriteUtf8(char* out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Runs of ASCII, the most of any line, in a loop of their own.
        while (i < text.size() && text[i] < 0x80) {
            *out++ = static_cast<char>(text[i++]);
        }
        if (i == text.size()) {
            break;
        }
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t high = c - 0xD800;
            const char32_t low = text[++i] - 0xDC00;
            out = AppendCodePoint(out, 0x10000 + (high << 10) + low);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            out = AppendCodePoint(out, 0xFFFD);
        } else {
            out = AppendCodePoint(out, c);
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    // At most three bytes for each UTF-16 unit; a pair of them takes four.
    std::string out(text.size() * 3, '\0');
    out.resize(static_cast<std::size_t>(WriteUtf8(out.data(), text) - out.data()));
    return out;
}

} // namespace brelvix
