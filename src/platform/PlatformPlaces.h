// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix::platform {

// The home folder of the user who started the program, as the user database names it; empty
// when it names none.
QString HomeFromUserDatabase();

// The path of the running program's binary, also when it was started through a link or a
// relative path; needs no application object.
QString ProgramPath();

} // namespace brelvix::platform
