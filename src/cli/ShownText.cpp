// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/ShownText.h"

namespace brelvix::cli {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";

// The length of the escaped character that starts at i, or 0 for one shown as it is. C1
// characters are C2 80 to C2 9F in UTF-8; the embeddings and overrides U+202A to U+202E are
// E2 80 AA to E2 80 AE, the isolates U+2066 to U+2069 E2 81 A6 to E2 81 A9.
std::size_t EscapedLength(std::string_view text, std::size_t i, bool keepTabs) {
    const auto byte = [&](std::size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned char c = byte(i);
    if (c < 0x20 || c == 0x7F) {
        return keepTabs && c == '\t' ? 0 : 1;
    }
    if (c == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
        return 2;
    }
    if (c == 0xE2 && ((byte(i + 1) == 0x80 && byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE) ||
                      (byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9))) {
        return 3;
    }
    return 0;
}

// "\x1b" for a one-byte character, "\u0085" or "\u202e" by its code point otherwise.
void AppendEscape(std::string& out, std::string_view character) {
    unsigned code = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        out += "\\x";
        out += kHex[code >> 4];
        out += kHex[code & 0xF];
        return;
    }
    code = character.size() == 2
               ? ((code & 0x1F) << 6) | (character[1] & 0x3F)
               : ((code & 0x0F) << 12) | ((character[1] & 0x3F) << 6) | (character[2] & 0x3F);
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(code >> shift) & 0xF];
    }
}

} // namespace

void AppendShown(std::string& out, std::string_view utf8, bool keepTabs) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::size_t length = EscapedLength(utf8, i, keepTabs)) {
            out.append(utf8.substr(start, i - start));
            AppendEscape(out, utf8.substr(i, length));
            i += length;
            start = i;
        } else {
            ++i;
        }
    }
    out.append(utf8.substr(start));
}

std::string Shown(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    AppendShown(shown, utf8, false);
    return shown;
}

bool NeedsShowing(std::string_view utf8, bool keepTabs) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Only these bytes can start a character that is shown escaped.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c < 0x20 || c == 0x7F || c == 0xC2 || c == 0xE2) &&
            EscapedLength(utf8, i, keepTabs) != 0) {
            return true;
        }
    }
    return false;
}

} // namespace brelvix::cli
