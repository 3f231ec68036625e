// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix::cli {

// The text of --help.
const char* HelpText();

} // namespace brelvix::cli
