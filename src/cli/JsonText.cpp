// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace brelvix::cli {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";

char* PutUnicodeEscape(char* out, unsigned code) {
    *out++ = '\\';
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4) {
        *out++ = kHex[(code >> shift) & 0xF];
    }
    return out;
}

// One ASCII character as JSON writes it inside a string; at most six bytes.
char* PutAscii(char* out, unsigned c) {
    if (c >= 0x20 && c != '"' && c != '\\') {
        *out++ = static_cast<char>(c);
        return out;
    }
    char escape = 0;
    switch (c) {
    case '"':
        escape = '"';
        break;
    case '\\':
        escape = '\\';
        break;
    case '\b':
        escape = 'b';
        break;
    case '\t':
        escape = 't';
        break;
    case '\n':
        escape = 'n';
        break;
    case '\f':
        escape = 'f';
        break;
    case '\r':
        escape = 'r';
        break;
    default:
        return PutUnicodeEscape(out, c);
    }
    *out++ = '\\';
    *out++ = escape;
    return out;
}

// Qt writes integers up to 2^53 as integers and every other double through its shortest form.
constexpr double kLargestExactInteger = 9007199254740992.0;

// The bytes a UTF-16 unit takes in a JSON string (a surrogate pair: two for each half).
std::size_t JsonLength(unsigned c) {
    if (c < 0x80) {
        return c >= 0x20 && c != '"' && c != '\\' ? 1
               : c == '"' || c == '\\' || c == '\b' || c == '\t' || c == '\n' || c == '\f' ||
                       c == '\r'
                   ? 2
                   : 6;
    }
    return c < 0x800 ? 2 : c >= 0xD800 && c < 0xE000 ? 6 : 3;
}

// The JSON string of the text, at most six bytes a unit and the quotes, at `p`.
char* PutJsonString(char* p, std::u16string_view text) {
    *p++ = '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned c = text[i];
        if (c < 0x80) {
            p = PutAscii(p, c);
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] < 0xE000) {
            const unsigned code = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
            *p++ = static_cast<char>(0xF0 | (code >> 18));
            *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (c >= 0xD800 && c < 0xE000) {
            p = PutUnicodeEscape(p, c);
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    return p;
}

} // namespace

void AppendJsonString(std::string& out, std::u16string_view text) {
    // A line's strings are short: written once into a buffer on the stack and appended;
    // a long one is measured first and written in place.
    constexpr std::size_t kShort = 128;
    if (text.size() <= kShort) {
        char buffer[kShort * 6 + 2];
        out.append(buffer, PutJsonString(buffer, text));
        return;
    }
    std::size_t length = 2;
    for (const char16_t c : text) {
        length += JsonLength(c);
    }
    const std::size_t start = out.size();
    out.resize(start + length);
    char* const end = PutJsonString(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendJsonString(std::string& out, std::string_view ascii) {
    const std::size_t start = out.size();
    out.resize(start + ascii.size() * 6 + 2);
    char* p = out.data() + start;
    *p++ = '"';
    for (const char c : ascii) {
        p = PutAscii(p, static_cast<unsigned char>(c));
    }
    *p++ = '"';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

void AppendJsonInteger(std::string& out, long long value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::fabs(value) <= kLargestExactInteger && std::trunc(value) == value) {
        AppendJsonInteger(out, static_cast<long long>(value));
        return;
    }
    // Below 2^53 that is what the plain form of to_chars writes: the shortest digits, in
    // the shorter of %f and %e, %f on a tie. Above, to_chars would write every digit of the
    // integer where Qt writes the shortest digits and zeros.
    if (std::fabs(value) < kLargestExactInteger) {
        char text[32];
        out.append(text, std::to_chars(std::begin(text), std::end(text), value).ptr);
        return;
    }
    // The shortest digits, then the shorter of the two notations; fixed on a tie.
    char scientific[32];
    const auto end = std::to_chars(std::begin(scientific), std::end(scientific), value,
                                   std::chars_format::scientific)
                         .ptr;
    const std::string_view text(scientific, static_cast<std::size_t>(end - scientific));
    const bool negative = text.front() == '-';
    const std::size_t e = text.find('e');
    char digitBuffer[24];
    std::size_t count = 0;
    for (const char c : text.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digitBuffer[count++] = c;
        }
    }
    const std::string_view digits(digitBuffer, count);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), end, exponent);
    const int digitCount = static_cast<int>(count);
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int exponentLength = digitCount + (digitCount > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixedLength =
        exponent >= 0 ? std::max(digitCount, exponent + 1) + (digitCount > exponent + 1 ? 1 : 0)
                      : 2 + (-exponent - 1) + digitCount;
    if (negative) {
        out += '-';
    }
    if (fixedLength <= exponentLength) {
        if (exponent >= 0) {
            const auto integerDigits = static_cast<std::size_t>(exponent + 1);
            if (digits.size() <= integerDigits) {
                out += digits;
                out.append(integerDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, integerDigits);
                out += '.';
                out += digits.substr(integerDigits);
            }
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return;
    }
    out += digits[0];
    if (digitCount > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        out += '0';
    }
    AppendJsonInteger(out, magnitude);
}

} // namespace brelvix::cli
