// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

namespace brelvix::platform {

// Asks the system to back the whole 2 MB pages inside a large, freshly reserved buffer
// with huge pages: a table of a million compounds then costs tens of page faults in
// place of tens of thousands. Only advice; nothing changes when it is not taken.
void AdviseHugePages(const void* data, std::size_t bytes);

} // namespace brelvix::platform
