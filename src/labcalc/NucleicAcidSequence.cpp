// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/NucleicAcidSequence.h"

#include "labcalc/CalculationErrors.h"

#include <algorithm>
#include <string>

namespace brelvix {

namespace {

// What a pasted sequence carries between its letters: blanks, tabs, line breaks (also
// Unicode's line and paragraph separators), the no-break space of a word processor.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' ||
           c == U'\u00A0' || c == U'\u2028' || c == U'\u2029';
}

// The caller passes only characters below 0x80, so the cast to char loses nothing.
char Capital(char32_t c) {
    return static_cast<char>(c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c);
}

// Expects a capital. T counts only for DNA and U only for RNA, so a U in a DNA sequence is
// refused, not converted.
bool IsBase(char base, TStrandKind kind) {
    return base == 'A' || base == 'C' || base == 'G' ||
           base == (kind == TStrandKind::Dna ? 'T' : 'U');
}

// The character as a message shows it: itself in quotes, or its code point when it would
// not show (a control character, a lone surrogate).
std::u16string Shown(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) {
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        std::u16string code = u"U+";
        // Four digits are enough, since the characters that come here lie below 0xE000: 0x1B gives
        // U+001B.
        for (int shift = 12; shift >= 0; shift -= 4) {
            code += kHex[(c >> shift) & 0xF];
        }
        return code;
    }
    std::u16string text = u"'";
    // Splits the character into its surrogate pair again: U+1F600 less 0x10000 is 0xF600, which
    // gives 0xD83D and 0xDE00.
    if (c > 0xFFFF) {
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(c);
    }
    return text + u"'";
}

std::u16string Decimal(std::size_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

std::size_t TSequence::Count(char base) const {
    return static_cast<std::size_t>(std::count(bases.begin(), bases.end(), base));
}

// The capitals it leaves are what IsSelfComplementary and BaseIndex rely on: both take any letter
// other than A, C and G for the last base, without a check.
TSequence ReadSequence(std::u16string_view typed, TStrandKind kind) {
    TSequence sequence{{}, kind};
    sequence.bases.reserve(typed.size());
    std::size_t position = 0; // in characters, from 1
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char32_t c = typed[i];
        // Joins a surrogate pair and skips its second half, so that the pair counts as one
        // position. A lone surrogate stays as it is and is refused below.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < typed.size() && typed[i + 1] >= 0xDC00 &&
            typed[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (typed[i + 1] - 0xDC00);
            ++i;
        }
        // Counted before blanks are skipped: in "AC GX" the X is at position 5.
        ++position;
        if (IsBlank(c)) {
            continue;
        }
        // Anything outside ASCII becomes '\0', which is no base. Cut down to a char instead,
        // U+0141 could pass as 'A'.
        const char base = c < 0x80 ? Capital(c) : '\0';
        if (!IsBase(base, kind)) {
            throw TCalculationError(Shown(c) + u" at position " + Decimal(position) +
                                    (kind == TStrandKind::Dna
                                         ? u" is not a DNA base (A, C, G or T)"
                                         : u" is not an RNA base (A, C, G or U)") +
                                    u"; degenerate and modified bases are not read yet");
        }
        sequence.bases.push_back(base);
    }
    // Also reached when the input held nothing but blanks.
    if (sequence.bases.empty()) {
        throw TCalculationError(u"the sequence is empty");
    }
    return sequence;
}

bool IsSelfComplementary(const TSequence& sequence) {
    const std::string& bases = sequence.bases;
    const char pairOfA = sequence.kind == TStrandKind::Dna ? 'T' : 'U';
    auto partner = [pairOfA](char base) {
        if (base == 'A') {
            return pairOfA;
        }
        if (base == 'C') {
            return 'G';
        }
        if (base == 'G') {
            return 'C';
        }
        return 'A';
    };
    // j is compared and then decremented, so the first pass pairs the first base with the last.
    // GAATTC compares 0 with 5, 1 with 4 and 2 with 3, then stops.
    for (std::size_t i = 0, j = bases.size(); i < j--; ++i) {
        if (bases[i] != partner(bases[j])) {
            return false;
        }
    }
    // An odd length has already failed in the loop, where the middle base meets itself and no base
    // is its own partner.
    return bases.size() % 2 == 0;
}

} // namespace brelvix
