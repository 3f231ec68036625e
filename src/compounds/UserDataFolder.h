// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix {

// The user's own data folder, brelvix/ under $XDG_DATA_HOME, where the compound file of an
// installed program and the bench window's history live.

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share, the home taken from $HOME
// or, where that is not set, from the password database.
QString UserDataHome();

// brelvix/ in UserDataHome().
QString UserDataFolder();

// Makes `folder` and any folder above it that is missing, each 0700 and the user's own,
// never inside a folder of another user, and checks that `folder` is this user's. Runs again
// at every save into it, so that a folder removed meanwhile is made again. Throws
// TFileCreateError for `fileInside` (the file to be made there) when a folder cannot be made,
// TFileOpenError for the folder when it, or the folder a missing one would go into, belongs
// to another user.
void MakeUserDataFolder(const QString& folder, const QString& fileInside);

} // namespace brelvix
