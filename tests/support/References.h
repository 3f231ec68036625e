// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Numbers from references that share nothing with Brelvix's own arithmetic: Debian's
// python3-pint for units, qalc (libqalculate) for numbers and sums. scripts/install-deps
// installs both; each is run once for a whole list.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace brelvix::test {

namespace detail {

// Runs the command with the lines written to a file it reads, and returns its output's lines.
inline std::vector<std::string> RunOnLines(const std::string& command,
                                           const std::vector<std::string>& lines) {
    char path[] = "/tmp/brelvix-reference-XXXXXX";
    const int descriptor = ::mkstemp(path);
    if (descriptor < 0) {
        throw std::runtime_error("no temporary file for a reference");
    }
    ::close(descriptor);
    {
        std::ofstream file(path);
        for (const std::string& line : lines) {
            file << line << '\n';
        }
    }
    // The references read and write numbers as the C locale does, whatever the test's locale.
    std::FILE* pipe = ::popen(("LC_ALL=C.UTF-8 " + command + " " + path).c_str(), "r");
    std::vector<std::string> output;
    if (pipe) {
        std::string current;
        for (int c; (c = std::fgetc(pipe)) != EOF;) {
            if (c == '\n') {
                output.push_back(current);
                current.clear();
            } else {
                current += static_cast<char>(c);
            }
        }
        ::pclose(pipe);
    }
    std::remove(path);
    return output;
}

inline std::vector<double> Numbers(const std::vector<std::string>& lines, std::size_t count,
                                   const std::string& reference) {
    std::vector<double> values;
    for (const std::string& line : lines) {
        // qalc writes a negative number with the minus sign U+2212.
        const std::string minus = "\u2212";
        std::string number;
        if (line.starts_with(minus)) {
            number.push_back('-');
            number.append(line, minus.size(), std::string::npos);
        } else {
            number = line;
        }
        double value = 0;
        const char* end = number.data() + number.size();
        if (!number.empty() && std::from_chars(number.data(), end, value).ptr == end) {
            values.push_back(value);
        }
    }
    if (values.size() != count) {
        throw std::runtime_error(reference + " gave " + std::to_string(values.size()) +
                                 " values for " + std::to_string(count) + " expressions");
    }
    return values;
}

} // namespace detail

// "5 mg/dL / (58.44 g/mol) -> mM": the magnitude of the quantity in the unit after "->"
// (none for a pure number), as pint computes it.
inline std::vector<double> PintValues(const std::vector<std::string>& conversions) {
    static const std::string script =
        "import sys, pint\n"
        "u = pint.UnitRegistry()\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "    expression, _, unit = line.strip().partition(' -> ')\n"
        "    q = u.Quantity(expression)\n"
        "    print(repr(float((q.to(unit) if unit else q.to('dimensionless')).magnitude)))\n";
    return detail::Numbers(
        detail::RunOnLines("/usr/bin/python3 -c \"" + script + "\"", conversions),
        conversions.size(), "pint");
}

// The values of arithmetic expressions as qalc evaluates them, to 20 digits.
inline std::vector<double> QalcValues(const std::vector<std::string>& expressions) {
    return detail::Numbers(detail::RunOnLines("qalc -t -s 'precision 20' -f", expressions),
                           expressions.size(), "qalc");
}

// The number at the start of the text, read as the C locale writes it (not as the test's
// locale would: a German strtod stops at "."); not-a-number when there is none.
inline double LeadingNumber(std::string_view text) {
    double value = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Whether two numbers agree to a relative 1e-12, as a reference computed another way can.
inline bool Agree(double value, double reference) {
    const double scale = std::max(std::abs(value), std::abs(reference));
    return std::abs(value - reference) <= 1e-12 * scale;
}

} // namespace brelvix::test
