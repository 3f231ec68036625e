/*
 * Converts UTF-16 to UTF-8 in one pass: ToUtf8 joins surrogate pairs into code points, and
 * AppendCodePoint writes each as one to four bytes.
 */
#include "conversion/Utf8.h"

namespace brelvix {

namespace {

// The lead byte carries the top bits and each following byte six more: U+00B5 becomes C2 B5.
void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit is the worst case, since a pair makes four bytes from two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t high = c - 0xD800;
            // The increment consumes the low half, so the loop does not meet it again. D83D DE00
            // gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            const char32_t low = text[++i] - 0xDC00;
            AppendCodePoint(out, 0x10000 + (high << 10) + low);
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendCodePoint(out, 0xFFFD);
        } else {
            AppendCodePoint(out, c);
        }
    }
    return out;
}

} // namespace brelvix
