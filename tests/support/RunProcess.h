// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace brelvix::test {

struct TProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with the given arguments and standard input, and collects what it wrote.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& input = {});

} // namespace brelvix::test
