// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

// Numbers from references that share nothing with Brelvix's own arithmetic: Debian's
// python3-pint for units, qalc (libqalculate) for numbers and sums. scripts/install-deps
// installs both; each is run once for a whole list.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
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
    std::FILE* pipe = ::popen((command + " " + path).c_str(), "r");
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
        const bool negative = line.starts_with(minus);
        const std::string number = negative ? "-" + line.substr(minus.size()) : line;
        if (!number.empty()) {
            values.push_back(std::strtod(number.c_str(), nullptr));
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

// Whether two numbers agree to a relative 1e-12, as a reference computed another way can.
inline bool Agree(double value, double reference) {
    const double scale = std::max(std::abs(value), std::abs(reference));
    return std::abs(value - reference) <= 1e-12 * scale;
}

} // namespace brelvix::test
