// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// The result line never throws and never shows a non-finite value, whatever the name, the
// two number texts and the two unit texts hold. Input: five fields separated by '\n'.
#include "FuzzText.h"
#include "conversion/ResultLine.h"

#include <array>

using namespace brelvix;

namespace {

// Units appear in the line without blanks or control characters at either end.
std::u16string Trimmed(std::u16string text) {
    while (!text.empty() && text.back() <= u' ') {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && text[start] <= u' ') {
        ++start;
    }
    return text.substr(start);
}

bool IsNumberText(std::u16string_view value) {
    if (value.empty()) {
        return false;
    }
    for (const char16_t c : value) {
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'E')) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string input = fuzz::Latin1(data, size);
    std::array<std::u16string, 5> fields;
    std::size_t field = 0;
    for (const char16_t c : input) {
        if (c == u'\n' && field + 1 < fields.size()) {
            ++field;
        } else {
            fields[field] += c;
        }
    }
    const auto& [name, amount, weight, source, target] = fields;
    const std::u16string line = BuildResultLine(name, amount, weight, source, target);
    if (name.empty() != (line == kNoCompoundText)) {
        fuzz::Fail("\"No compound present!\" does not follow the empty name");
    }
    if (line == kNoCompoundText || line == kMissingParameterText) {
        return 0;
    }
    const std::u16string head = name + u": " + amount + u" " + Trimmed(source) + u"\t=\t";
    const std::u16string tail = u" " + Trimmed(target);
    if (line.size() < head.size() + tail.size() || line.compare(0, head.size(), head) != 0 ||
        line.compare(line.size() - tail.size(), tail.size(), tail) != 0) {
        fuzz::Fail("the line is not \"<name>: <amount> <unit>\\t=\\t<value> <unit>\"");
    }
    if (!IsNumberText(std::u16string_view(line).substr(head.size(),
                                                       line.size() - head.size() - tail.size()))) {
        fuzz::Fail("the result value is not a finite number");
    }
    return 0;
}
