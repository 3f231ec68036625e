/*
 * Parses a chemical formula in one pass from left to right and adds up atomic weights in long
 * double. A stack of frames follows the brackets: an element adds to the top frame, a closing
 * bracket folds its frame into the one below, and a hydrate separator or the end of the text folds
 * the bottom frame into the total. The reading methods share the index i_ and move it past what
 * they consume. The first problem throws, so no partial weight is returned.
 */
#include "bench_calc/FormulaWeight.h"

#include "bench_calc/AtomicWeights.h"
#include "bench_calc/CalculationError.h"
#include "conversion/ExtendedPrecision.h"

#include <cmath>
#include <string>
#include <vector>

namespace brelvix {

namespace {

// Counts above this are typing errors, not chemistry; the limit also keeps the sums finite.
constexpr long long kLargestCount = 1'000'000'000;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
bool IsLower(char16_t c) {
    return c >= u'a' && c <= u'z';
}
bool IsHydrateSeparator(char16_t c) {
    // Because "." separates parts, there are no fractional counts: "H2.5O" reads as H2 plus five
    // O.
    return c == u'·' || c == u'•' || c == u'.' || c == u'*';
}
bool IsCharge(char16_t c) {
    return c == u'+' || c == u'-' || c == u'^' || c == u'⁺' || c == u'⁻';
}

// One open bracket and what it holds so far; the outermost frame is the current part.
struct TGroup {
    long double sum = 0;
    // Tells an empty bracket or part from one that was read, without relying on the sum.
    bool hasContent = false;
    // Stays 0 in the outermost frame, which no bracket opened.
    char16_t open = 0;
    std::size_t openIndex = 0;
};

// Serves one Read of one formula, since i_ and groups_ are not reset. The formula is held as a
// view and must outlive the reader.
class TFormulaReader {
public:
    explicit TFormulaReader(std::u16string_view text) : text_(text) {}

    double Read() {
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
            } else if (IsHydrateSeparator(c)) {
                // A separator may stand only at the outermost level, as a part cannot end inside a
                // bracket.
                if (groups_.size() > 1) {
                    Fail(u"unclosed bracket '" + std::u16string(1, groups_.back().open) + u"'",
                         groups_.back().openIndex);
                }
                // The coefficient still belongs to the part that ends here, so it is used before
                // the next one is read. In "CuSO4·5H2O" CuSO4 is added once, then 5 is read and
                // applies to H2O at the end of the text.
                FinishPart(total, coefficient, i_);
                ++i_;
                coefficient = IsDigit(Peek()) ? static_cast<long double>(ReadCount()) : 1.0L;
            } else if (IsCharge(c)) {
                Fail(u"a charge ('" + std::u16string(1, c) + u"') is not part of a formula", i_);
            } else if (IsDigit(c)) {
                // A leading digit ends up here too: "2H2O" is refused, because a coefficient is
                // read only after a separator.
                Fail(u"a count must follow an element or a bracket", i_);
            } else {
                Fail(u"unexpected character " + Quoted(i_), i_);
            }
        }
        if (groups_.size() > 1) {
            Fail(u"unclosed bracket '" + std::u16string(1, groups_.back().open) + u"'",
                 groups_.back().openIndex);
        }
        // This also catches a separator at the very end, which leaves the last part empty.
        FinishPart(total, coefficient, text_.size());
        const double weight = static_cast<double>(total);
        // Single counts are limited, but nested brackets multiply them, so deep nesting can still
        // exceed a double.
        if (!std::isfinite(weight)) {
            throw TCalculationError(u"the formula weight is beyond the range of a double");
        }
        return weight;
    }

private:
    // The 0 past the end is neither a digit nor a letter, so loops that test Peek stop there
    // without a bounds check.
    char16_t Peek() const { return i_ < text_.size() ? text_[i_] : char16_t(0); }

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
        // Only a "U+..." code is longer than two units and goes without quotes; a surrogate pair
        // has exactly two.
        return character.size() > 2 ? character : u"'" + character + u"'";
    }

    // Characters counted from 1, a surrogate pair counting as one.
    std::size_t Position(std::size_t index) const {
        std::size_t position = 1;
        for (std::size_t k = 0; k < index && k < text_.size(); ++k) {
            // Low surrogates are skipped: after a pair at indexes 0 and 1, index 2 is position 2.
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

    // A run of digits, at least one; 1 <= value <= kLargestCount.
    long long ReadCount() {
        const std::size_t start = i_;
        long long value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + (text_[i_] - u'0');
            // Checked after each digit, so value stays below about 10^10 and cannot overflow
            // however long the run is.
            if (value > kLargestCount) {
                Fail(u"count too large", start);
            }
            ++i_;
        }
        if (value == 0) {
            Fail(u"a count of zero", start);
        }
        return value;
    }

    long long ReadOptionalCount() { return IsDigit(Peek()) ? ReadCount() : 1; }

    void ReadElement() {
        const std::size_t start = i_;
        ++i_;
        // One capital takes all lowercase letters after it: "Co" is one symbol, "CO" is two
        // elements. An unknown run is not split into shorter symbols.
        while (IsLower(Peek())) {
            ++i_;
        }
        const std::u16string_view symbol = text_.substr(start, i_ - start);
        const TAtomicWeight* element = FindElement(symbol);
        if (element == nullptr) {
            Fail(u"unknown element symbol '" + std::u16string(symbol) + u"'", start);
        }
        const long long count = ReadOptionalCount();
        groups_.back().sum += static_cast<long double>(element->weight) * count;
        groups_.back().hasContent = true;
    }

    void CloseGroup() {
        const char16_t close = text_[i_];
        // This check comes first, because the outermost frame has no bracket to compare with and
        // must stay on the stack.
        if (groups_.size() == 1) {
            Fail(u"'" + std::u16string(1, close) + u"' without an opening bracket", i_);
        }
        // A copy, since pop_back destroys the frame before its sum is used.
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
        // In "Ca(OH)2" this adds twice the sum of O and H to the frame that already holds Ca.
        groups_.back().sum += group.sum * count;
        groups_.back().hasContent = true;
    }

    // Adds the part just read to the total; index is where the part ended.
    void FinishPart(long double& total, long double coefficient, std::size_t index) {
        // Both callers have made sure that no bracket is open, so the top frame is the outermost
        // one.
        if (!groups_.back().hasContent) {
            Fail(u"empty part", index);
        }
        total += coefficient * groups_.back().sum;
        // Without this reset the next part would include this one's sum, and two separators in a
        // row would go unnoticed.
        groups_.back() = {};
    }

    std::u16string_view text_;
    std::size_t i_ = 0;
    std::vector<TGroup> groups_;
};

} // namespace

double FormulaWeight(std::u16string_view formula) {
    return TFormulaReader(formula).Read();
}

} // namespace brelvix
