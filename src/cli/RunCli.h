// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QStringList>
#include <cstdio>

namespace brelvix::cli {

// brelvix-cli with these arguments (without the program's name) and these streams: what it
// writes, and its exit status (0 a value, 1 a calculation or batch line without one, 2 a
// usage error).
int RunCli(const QStringList& arguments, std::FILE* input, std::FILE* output, std::FILE* errors);

} // namespace brelvix::cli
