// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Build-time tool: the list of units the lab calculations read, from their one unit table,
// as the README (markdown) or a man page (roff) lists them; scripts/unit-lists puts it
// between the marks of those documents and checks that it is there.
// Usage: unit_spellings markdown|roff
#include "conversion/Utf8.h"
#include "labcalc/UnitTable.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The roff escapes of the characters outside ASCII that the table holds.
std::string Roff(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const std::string_view rest = utf8.substr(i);
        if (rest.starts_with("µ")) {
            text += "\\(mc";
            i += std::string_view("µ").size() - 1;
        } else if (rest.starts_with("μ")) {
            text += "\\(*m";
            i += std::string_view("μ").size() - 1;
        } else if (rest.starts_with("³")) {
            text += "\\(S3";
            i += std::string_view("³").size() - 1;
        } else if (utf8[i] == '-' || utf8[i] == '\\') {
            text += '\\';
            text += utf8[i] == '-' ? '-' : 'e';
        } else {
            text += utf8[i];
        }
    }
    return text;
}

void Line(bool roff, std::u16string_view caption, std::u16string_view spellings) {
    const std::string what = brelvix::ToUtf8(caption);
    const std::string list = brelvix::ToUtf8(spellings);
    if (roff) {
        std::printf(".TP\n%s\n%s\n", Roff(what).c_str(), Roff(list).c_str());
    } else {
        std::printf("  - %s: %s\n", what.c_str(), list.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view format = argc == 2 ? argv[1] : "";
    if (format != "markdown" && format != "roff") {
        std::fputs("usage: unit_spellings markdown|roff\n", stderr);
        return 2;
    }
    const bool roff = format == "roff";
    for (const brelvix::TQuantityKind kind : brelvix::UnitKinds()) {
        Line(roff, brelvix::KindCaption(kind), brelvix::KindSpellings(kind));
    }
    Line(roff, u"every unit", brelvix::CommonSpellingRules());
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
