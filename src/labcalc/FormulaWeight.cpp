// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FormulaWeight.h"

#include "conversion/ExtendedPrecision.h"
#include "labcalc/AtomicWeights.h"
#include "labcalc/CalculationErrors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace brelvix {

namespace {

// Counts above this are typing errors, not chemistry; the limit also keeps the sums finite.
constexpr long long kLargestCount = 1'000'000'000;
// Decimals of a hydrate coefficient beyond this are typing errors too.
constexpr int kMostCoefficientDecimals = 9;

// What chemists write for the elements without a standard atomic weight whose symbols are
// also common abbreviations.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 2> kAbbreviations = {{
    {u"Ac", u"acetyl is C2H3O"},
    {u"Ts", u"tosyl is C7H7O2S"},
}};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
// "H₂O": subscript digits count as digits in a count.
bool IsSubscriptDigit(char16_t c) {
    return c >= u'₀' && c <= u'₉';
}
bool IsCountDigit(char16_t c) {
    return IsDigit(c) || IsSubscriptDigit(c);
}
int DigitValue(char16_t c) {
    return IsDigit(c) ? c - u'0' : c - u'₀';
}
bool IsDecimalSeparator(char16_t c) {
    return c == u'.' || c == u',';
}
bool IsUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
bool IsLower(char16_t c) {
    return c >= u'a' && c <= u'z';
}
bool IsHydrateSeparator(char16_t c) {
    return c == u'·' || c == u'•' || c == u'.' || c == u'*';
}
bool IsCharge(char16_t c) {
    return c == u'+' || c == u'-' || c == u'^' || c == u'⁺' || c == u'⁻';
}

// One open bracket and what it holds so far; the outermost frame is the current part.
struct TGroup {
    long double sum = 0;
    bool hasContent = false;
    char16_t open = 0;
    std::size_t openIndex = 0;
};

class TFormulaReader {
public:
    explicit TFormulaReader(std::u16string_view text) : text_(text) {}

    TFormulaWeight Read() {
        if (text_.empty()) {
            throw TCalculationError(u"empty formula");
        }
        groups_.push_back({});
        long double total = 0;
        long double coefficient = 1;
        while (i_ < text_.size()) {
            const char16_t c = text_[i_];
            if (IsUpper(c)) {
                ReadElement();
            } else if (c == u'(' || c == u'[') {
                groups_.push_back({0, false, c, i_});
                ++i_;
            } else if (c == u')' || c == u']') {
                CloseGroup();
            } else if (IsHydrateSeparator(c) || (c == u' ' && BlanksBeforeSeparator())) {
                if (groups_.size() > 1) {
                    Fail(u"unclosed bracket '" + std::u16string(1, groups_.back().open) + u"'",
                         groups_.back().openIndex);
                }
                FinishPart(total, coefficient, i_);
                SkipBlanks();
                ++i_;
                SkipBlanks();
                coefficient = IsDigit(Peek()) ? ReadCoefficient() : 1.0L;
                SkipBlanks();
            } else if (IsCharge(c)) {
                Fail(u"a charge ('" + std::u16string(1, c) + u"') is not part of a formula", i_);
            } else if (IsCountDigit(c)) {
                Fail(u"a count must follow an element or a bracket", i_);
            } else {
                Fail(u"unexpected character " + Quoted(i_), i_);
            }
        }
        if (groups_.size() > 1) {
            Fail(u"unclosed bracket '" + std::u16string(1, groups_.back().open) + u"'",
                 groups_.back().openIndex);
        }
        FinishPart(total, coefficient, text_.size());
        const double weight = static_cast<double>(total);
        if (!std::isfinite(weight)) {
            throw TCalculationError(u"the formula weight is beyond the range of a double");
        }
        return {weight, std::move(notes_)};
    }

private:
    char16_t Peek(std::size_t ahead = 0) const {
        return i_ + ahead < text_.size() ? text_[i_ + ahead] : char16_t(0);
    }

    void SkipBlanks() {
        while (Peek() == u' ') {
            ++i_;
        }
    }

    // Blanks are allowed only around a hydrate separator ("CaSO4 · 0.5H2O").
    bool BlanksBeforeSeparator() const {
        std::size_t j = i_;
        while (j < text_.size() && text_[j] == u' ') {
            ++j;
        }
        return j < text_.size() && IsHydrateSeparator(text_[j]);
    }

    // The character at index, a surrogate pair kept whole, a control character by its
    // code ("U+0009") so that the message shows it.
    std::u16string Character(std::size_t index) const {
        if (text_[index] < 0x20 || text_[index] == 0x7F) {
            constexpr std::u16string_view kHex = u"0123456789ABCDEF";
            return {u'U', u'+', u'0', u'0', kHex[text_[index] >> 4], kHex[text_[index] & 0xF]};
        }
        const bool pair = index + 1 < text_.size() && text_[index] >= 0xD800 &&
                          text_[index] < 0xDC00 && text_[index + 1] >= 0xDC00 &&
                          text_[index + 1] < 0xE000;
        return std::u16string(text_.substr(index, pair ? 2 : 1));
    }

    std::u16string Quoted(std::size_t index) const {
        const std::u16string character = Character(index);
        return character.size() > 2 ? character : u"'" + character + u"'";
    }

    // Characters counted from 1, a surrogate pair counting as one.
    std::size_t Position(std::size_t index) const {
        std::size_t position = 1;
        for (std::size_t k = 0; k < index && k < text_.size(); ++k) {
            if (text_[k] < 0xDC00 || text_[k] >= 0xE000) {
                ++position;
            }
        }
        return position;
    }

    [[noreturn]] void Fail(const std::u16string& what, std::size_t index) const {
        std::u16string message = what;
        message += u" at position ";
        for (const char c : std::to_string(Position(index))) {
            message += static_cast<char16_t>(c);
        }
        throw TCalculationError(message);
    }

    // A run of digits, at least one; 0 <= value <= kLargestCount.
    long long ReadDigits(bool (*isDigit)(char16_t)) {
        const std::size_t start = i_;
        long long value = 0;
        while (isDigit(Peek())) {
            value = value * 10 + DigitValue(text_[i_]);
            if (value > kLargestCount) {
                Fail(u"count too large", start);
            }
            ++i_;
        }
        return value;
    }

    // The count after an element or a bracket: whole, 1 <= value <= kLargestCount.
    long long ReadCount() {
        const std::size_t start = i_;
        const long long value = ReadDigits(IsCountDigit);
        if (FollowsFraction(value)) {
            Fail(u"a fractional count outside a hydrate part", start);
        }
        if (value == 0) {
            Fail(u"a count of zero", start);
        }
        return value;
    }

    // Whether the count just read goes on with decimals ("Fe0.95O", "H2,5", "(H2O)1.5").
    // A point after a count that another part follows is the hydrate separator
    // ("MgCl2.6H2O"), so only a point whose digits no part follows is a fraction.
    bool FollowsFraction(long long count) const {
        if (!IsDecimalSeparator(Peek()) || !IsDigit(Peek(1))) {
            return false;
        }
        if (Peek() == u',' || count == 0) {
            return true;
        }
        const auto skipDigits = [&](std::size_t j) {
            while (j < text_.size() && IsDigit(text_[j])) {
                ++j;
            }
            return j;
        };
        std::size_t j = skipDigits(i_ + 1);
        // A decimal coefficient after the separator: "CaSO4.0.5H2O".
        if (j + 1 < text_.size() && IsDecimalSeparator(text_[j]) && IsDigit(text_[j + 1])) {
            j = skipDigits(j + 1);
        }
        while (j < text_.size() && text_[j] == u' ') {
            ++j;
        }
        return j == text_.size() || !(IsUpper(text_[j]) || text_[j] == u'(' || text_[j] == u'[');
    }

    long long ReadOptionalCount() { return IsCountDigit(Peek()) ? ReadCount() : 1; }

    // A hydrate part's coefficient: digits with optional decimals ("5", "0.5", "1,5").
    long double ReadCoefficient() {
        const std::size_t start = i_;
        long double value = static_cast<long double>(ReadDigits(IsDigit));
        if (IsDecimalSeparator(Peek()) && IsDigit(Peek(1))) {
            ++i_;
            const std::size_t decimalsStart = i_;
            const long long decimals = ReadDigits(IsDigit);
            const auto places = static_cast<int>(i_ - decimalsStart);
            if (places > kMostCoefficientDecimals) {
                Fail(u"a coefficient with more than 9 decimals", start);
            }
            long double scale = 1;
            for (int k = 0; k < places; ++k) {
                scale *= 10;
            }
            value += static_cast<long double>(decimals) / scale;
        }
        if (value == 0) {
            Fail(u"a count of zero", start);
        }
        return value;
    }

    // "Ac read as actinium (227); acetyl is C2H3O", once per symbol.
    void NoteMassNumber(const TAtomicWeight& element) {
        std::u16string note(element.symbol);
        note += u" read as ";
        note += ElementName(element.atomicNumber);
        note += u" (";
        for (const char c : std::to_string(static_cast<long long>(element.weight))) {
            note += static_cast<char16_t>(c);
        }
        note += u")";
        for (const auto& [symbol, hint] : kAbbreviations) {
            if (symbol == element.symbol) {
                note += u"; ";
                note += hint;
            }
        }
        if (std::find(notes_.begin(), notes_.end(), note) == notes_.end()) {
            notes_.push_back(std::move(note));
        }
    }

    void ReadElement() {
        const std::size_t start = i_;
        ++i_;
        while (IsLower(Peek())) {
            ++i_;
        }
        const std::u16string_view symbol = text_.substr(start, i_ - start);
        const TAtomicWeight* element = FindFormulaSymbol(symbol);
        if (element == nullptr) {
            Fail(u"unknown element symbol '" + std::u16string(symbol) + u"'", start);
        }
        if (element->source == TWeightSource::MassNumber) {
            NoteMassNumber(*element);
        }
        const long long count = ReadOptionalCount();
        groups_.back().sum += static_cast<long double>(element->weight) * count;
        groups_.back().hasContent = true;
    }

    void CloseGroup() {
        const char16_t close = text_[i_];
        if (groups_.size() == 1) {
            Fail(u"'" + std::u16string(1, close) + u"' without an opening bracket", i_);
        }
        const TGroup group = groups_.back();
        const char16_t expected = group.open == u'(' ? u')' : u']';
        if (close != expected) {
            Fail(u"'" + std::u16string(1, close) + u"' does not close '" +
                     std::u16string(1, group.open) + u"'",
                 i_);
        }
        if (!group.hasContent) {
            Fail(u"empty brackets", group.openIndex);
        }
        groups_.pop_back();
        ++i_;
        const long long count = ReadOptionalCount();
        groups_.back().sum += group.sum * count;
        groups_.back().hasContent = true;
    }

    // Adds the part just read to the total; index is where the part ended.
    void FinishPart(long double& total, long double coefficient, std::size_t index) {
        if (!groups_.back().hasContent) {
            Fail(u"empty part", index);
        }
        total += coefficient * groups_.back().sum;
        groups_.back() = {};
    }

    std::u16string_view text_;
    std::size_t i_ = 0;
    std::vector<TGroup> groups_;
    std::vector<std::u16string> notes_;
};

} // namespace

TFormulaWeight ReadFormulaWeight(std::u16string_view formula) {
    return TFormulaReader(formula).Read();
}

double FormulaWeight(std::u16string_view formula) {
    return ReadFormulaWeight(formula).weight;
}

} // namespace brelvix
