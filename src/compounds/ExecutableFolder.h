// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix {

// The folder of the running executable with a trailing separator, whatever the working
// directory is.
QString ExecutableFolder();

// That folder followed by "compounds.txt".
QString CompoundFilenameBesideExecutable();

} // namespace brelvix
