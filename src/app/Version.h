// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix {

// "major.minor" of the program's version, e.g. "1.0"; the build and release numbers are
// not shown.
QString GetProgramVersion();

// The same text for any version numbers.
QString VersionText(unsigned major, unsigned minor);

} // namespace brelvix
