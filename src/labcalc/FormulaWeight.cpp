// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "labcalc/FormulaWeight.h"

#include "conversion/ExtendedPrecision.h"
#include "conversion/NumberText.h"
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

// Element symbols that are also common abbreviations of groups, and what the group is.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 5> kAbbreviations = {{
    {u"Ac", u"acetyl is C2H3O"},
    {u"Ts", u"tosyl is C7H7O2S"},
    {u"Pr", u"propyl is C3H7"},
    {u"Ar", u"aryl is a group, not an element: write it out"},
    {u"Am", u"amyl (pentyl) is C5H11"},
}};

// The molar mass of the electron in g/mol (CODATA 2018, 5.48579909065e-4, to five
// figures as the atomic weights): an ion weighs this much less per positive charge and more
// per negative one.
constexpr long double kElectronMass = 0.00054858L;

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
// The middle dot, the bullet, the dot operator, the bullet operator, the point, the star.
bool IsHydrateSeparator(char16_t c) {
    return c == u'·' || c == u'•' || c == u'⋅' || c == u'∙' || c == u'.' || c == u'*';
}
bool IsOpening(char16_t c) {
    return c == u'(' || c == u'[' || c == u'{';
}
bool IsClosing(char16_t c) {
    return c == u')' || c == u']' || c == u'}';
}
char16_t ClosingOf(char16_t open) {
    return open == u'(' ? u')' : open == u'[' ? u']' : u'}';
}
// "½H2O": the fractions a hydrate's coefficient is written with.
long double FractionValue(char16_t c) {
    switch (c) {
    case u'½':
        return 0.5L;
    case u'¼':
        return 0.25L;
    case u'¾':
        return 0.75L;
    case u'⅓':
        return 1.0L / 3;
    case u'⅔':
        return 2.0L / 3;
    default:
        return 0;
    }
}
bool IsFraction(char16_t c) {
    return FractionValue(c) != 0;
}
int SuperscriptDigit(char16_t c) {
    switch (c) {
    case u'⁰':
        return 0;
    case u'¹':
        return 1;
    case u'²':
        return 2;
    case u'³':
        return 3;
    default:
        return c >= u'⁴' && c <= u'⁹' ? c - u'⁴' + 4 : -1;
    }
}
// +1, -1 for a sign of a charge, 0 otherwise; the minus sign U+2212 counts.
int ChargeSign(char16_t c) {
    return c == u'+' || c == u'⁺' ? 1 : c == u'-' || c == u'−' || c == u'⁻' ? -1 : 0;
}
bool StartsCharge(char16_t c) {
    return c == u'^' || ChargeSign(c) != 0 || SuperscriptDigit(c) >= 0;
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
            } else if (IsOpening(c)) {
                groups_.push_back({0, false, c, i_});
                ++i_;
            } else if (IsClosing(c)) {
                CloseGroup();
            } else if (IsHydrateSeparator(c) || (c == u' ' && BlanksBefore(IsHydrateSeparator))) {
                if (groups_.size() > 1) {
                    Fail(u"unclosed bracket '" + std::u16string(1, groups_.back().open) + u"'",
                         groups_.back().openIndex);
                }
                FinishPart(total, coefficient, i_);
                read_ += text_.substr(copied_, i_ - copied_);
                read_ += u'·';
                SkipBlanks();
                ++i_;
                SkipBlanks();
                coefficient = 1;
                if (IsDigit(Peek()) || IsFraction(Peek()) ||
                    (IsDecimalSeparator(Peek()) && IsDigit(Peek(1)))) {
                    coefficient = ReadCoefficient();
                }
                SkipBlanks();
                copied_ = i_;
            } else if (StartsCharge(c) || (c == u' ' && BlanksBefore(StartsCharge))) {
                SkipBlanks();
                ReadCharge();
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
        FinishPart(total, coefficient, std::min(chargeStart_, text_.size()));
        read_ += text_.substr(copied_);
        if (charge_ != 0) {
            total -= charge_ * kElectronMass;
            NoteCharge();
        }
        const double weight = static_cast<double>(total);
        if (!std::isfinite(weight)) {
            throw TCalculationError(u"the formula weight is beyond the range of a double");
        }
        return {weight, std::move(notes_), std::move(read_), charge_};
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

    // Blanks are allowed only around a hydrate separator ("CaSO4 · 0.5H2O") and before a
    // charge ("SO4 2-").
    bool BlanksBefore(bool (*follows)(char16_t)) const {
        std::size_t j = i_;
        while (j < text_.size() && text_[j] == u' ') {
            ++j;
        }
        return j < text_.size() && (follows(text_[j]) || (follows == StartsCharge &&
                                                          IsDigit(text_[j]) && DigitsThenSigns(j)));
    }

    // Whether the text from j is digits and then signs of one kind up to its end ("2-",
    // "4+", "3--" is not).
    bool DigitsThenSigns(std::size_t j) const {
        while (j < text_.size() && IsDigit(text_[j])) {
            ++j;
        }
        return SignsToTheEnd(j) > 0;
    }

    // How many signs of one kind run from j to the end of the text; 0 if anything else does.
    std::size_t SignsToTheEnd(std::size_t j) const {
        if (j >= text_.size() || ChargeSign(text_[j]) == 0) {
            return 0;
        }
        const int sign = ChargeSign(text_[j]);
        for (std::size_t k = j; k < text_.size(); ++k) {
            if (ChargeSign(text_[k]) != sign) {
                return 0;
            }
        }
        return text_.size() - j;
    }

    // A charge at the end of the formula: "+", "--", "^2-", "^+", "²⁻", "³⁺", or digits and
    // a sign after a blank ("SO4 2-"). Anything after it, or a charge in the middle, fails.
    void ReadCharge() {
        chargeStart_ = i_;
        const std::size_t start = i_;
        int magnitude = 0;
        int sign = 0;
        const auto readDigits = [&] {
            while (IsDigit(Peek()) || SuperscriptDigit(Peek()) >= 0) {
                const int digit = IsDigit(Peek()) ? Peek() - u'0' : SuperscriptDigit(Peek());
                magnitude = std::min(magnitude * 10 + digit, 1000);
                ++i_;
            }
        };
        if (Peek() == u'^') {
            ++i_;
        }
        readDigits();
        if (magnitude == 0 && ChargeSign(Peek()) != 0 && i_ > start && text_[start] == u'^') {
            // "^-2": the sign first
            sign = ChargeSign(Peek());
            ++i_;
            readDigits();
        } else if (ChargeSign(Peek()) != 0) {
            sign = ChargeSign(Peek());
            if (magnitude == 0) {
                // "+", "++": one charge for each sign
                const std::size_t signs = SignsToTheEnd(i_);
                magnitude = static_cast<int>(signs == 0 ? 1 : signs);
                i_ += signs == 0 ? 1 : signs;
            } else {
                ++i_;
            }
        }
        if (sign == 0) {
            Fail(u"a charge needs its sign ('+' or '-')", start);
        }
        if (magnitude == 0) {
            magnitude = 1;
        }
        if (i_ != text_.size()) {
            Fail(u"a charge ends the formula", start);
        }
        if (groups_.size() > 1) {
            Fail(u"unclosed bracket '" + std::u16string(1, groups_.back().open) + u"'",
                 groups_.back().openIndex);
        }
        charge_ = sign * magnitude;
    }

    // Digits and then signs up to the end, right after an element or a bracket: "NH4+" is
    // ammonium, "[Fe(CN)6]4-" hexacyanoferrate(II), but "Fe3+" may be Fe₃⁺ or Fe³⁺ and
    // "SO42-" a count of 42 or the charge 2-: those are refused with how to write them.
    // Returns whether the digits were taken as the charge.
    bool ReadDigitsBeforeCharge(char16_t after, long long& count) {
        if (!IsDigit(Peek()) || !DigitsThenSigns(i_)) {
            return false;
        }
        std::size_t digitsEnd = i_;
        while (IsDigit(text_[digitsEnd])) {
            ++digitsEnd;
        }
        const std::u16string digits(text_.substr(i_, digitsEnd - i_));
        const std::u16string signs(text_.substr(digitsEnd));
        if (after == u']' || after == u'}') {
            ReadCharge();
            return true;
        }
        if (after == u')' || digits.size() > 1 || elementsRead_ < 2) {
            Fail(u"'" + digits + signs +
                     u"' may be a count or a charge: write the charge after '^' or a blank "
                     u"(Fe^3+, SO4^2-, SO4 2-)",
                 i_);
        }
        count = digits[0] - u'0';
        i_ = digitsEnd;
        ReadCharge();
        return false;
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

    // A hydrate part's coefficient: digits with optional decimals ("5", "0.5", "1,5", ".5"),
    // or a fraction after the digits or alone ("½", "1½"). Written to the formula as read
    // with a point and a leading zero.
    long double ReadCoefficient() {
        const std::size_t start = i_;
        long double value = static_cast<long double>(ReadDigits(IsDigit));
        if (i_ == start && !IsFraction(Peek())) {
            read_ += u'0';
        }
        read_ += text_.substr(start, i_ - start);
        if (IsFraction(Peek())) {
            value += FractionValue(Peek());
            read_ += Peek();
            ++i_;
        } else if (IsDecimalSeparator(Peek()) && IsDigit(Peek(1))) {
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
            read_ += u'.';
            read_ += text_.substr(decimalsStart, i_ - decimalsStart);
        }
        if (value == 0) {
            Fail(u"a count of zero", start);
        }
        return value;
    }

    // "Ac read as actinium (227); acetyl is C2H3O", once per symbol.
    void NoteElement(const TAtomicWeight& element) {
        std::u16string note(element.symbol);
        note += u" read as ";
        note += ElementName(element.atomicNumber);
        note += u" (";
        AppendGeneralNumber(note, element.weight);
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
        ++elementsRead_;
        const bool abbreviation =
            std::find_if(kAbbreviations.begin(), kAbbreviations.end(), [&](const auto& entry) {
                return entry.first == symbol;
            }) != kAbbreviations.end();
        if (element->source == TWeightSource::MassNumber || abbreviation) {
            NoteElement(*element);
        }
        long long count = 1;
        if (!ReadDigitsBeforeCharge(u'A', count) && count == 1) {
            count = ReadOptionalCount();
        }
        groups_.back().sum += static_cast<long double>(element->weight) * count;
        groups_.back().hasContent = true;
    }

    void CloseGroup() {
        const char16_t close = text_[i_];
        if (groups_.size() == 1) {
            Fail(u"'" + std::u16string(1, close) + u"' without an opening bracket", i_);
        }
        const TGroup group = groups_.back();
        const char16_t expected = ClosingOf(group.open);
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
        long long count = 1;
        if (!ReadDigitsBeforeCharge(close, count)) {
            count = ReadOptionalCount();
        }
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

    // "charge 2-: 2 × the electron's mass (0.00054858 g/mol) added".
    void NoteCharge() {
        const int magnitude = charge_ < 0 ? -charge_ : charge_;
        std::u16string note = u"charge ";
        for (const char c : std::to_string(magnitude)) {
            note += static_cast<char16_t>(c);
        }
        note += charge_ < 0 ? u"-: " : u"+: ";
        if (magnitude > 1) {
            for (const char c : std::to_string(magnitude)) {
                note += static_cast<char16_t>(c);
            }
            note += u" × ";
        }
        note += u"the electron's mass (0.00054858 g/mol) ";
        note += charge_ < 0 ? u"added" : u"subtracted";
        notes_.push_back(std::move(note));
    }

    std::u16string_view text_;
    std::size_t i_ = 0;
    std::vector<TGroup> groups_;
    std::vector<std::u16string> notes_;
    std::u16string read_;    // the formula as read, its hydrate separators written "·"
    std::size_t copied_ = 0; // of the text into read_
    int elementsRead_ = 0;   // element symbols so far, for the charge of "NH4+"
    int charge_ = 0;
    std::size_t chargeStart_ = std::u16string_view::npos; // where the last part ends
};

} // namespace

TFormulaWeight ReadFormulaWeight(std::u16string_view formula) {
    return TFormulaReader(formula).Read();
}

double FormulaWeight(std::u16string_view formula) {
    return ReadFormulaWeight(formula).weight;
}

} // namespace brelvix
