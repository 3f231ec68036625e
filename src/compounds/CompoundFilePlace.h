// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/UserDataFolder.h"

#include <QString>

namespace brelvix {

// Where this user's compound file lives, found the same way by the window and by brelvix-cli,
// for every user, root included:
//
// - compounds.txt beside the executable when one is there and this user can save it (write
//   its folder, or the file itself);
// - else, for a portable program (no starter database installed beside it) in a folder this
//   user can write, compounds.txt beside it, created at the first close;
// - else the user's own compounds.txt in brelvix/ under $XDG_DATA_HOME: an installed program
//   never creates a file beside itself, so that root running it once takes nobody's file.
//   Only when that own file would be the installed starter database itself (a program
//   installed into the user's own ~/.local), the file stays beside the program instead, so
//   that installing again never overwrites it.
//
// A new file is a copy of the seed: a compounds.txt beside the program that this user cannot
// save (a list an administrator deploys), else the installed starter database,
// ../share/brelvix/compounds.txt from the executable's folder.
struct TCompoundFilePlace {
    QString path;
    // The user's own data folder, made (0700) and checked before the load; empty beside the
    // program.
    QString dataFolder;
    // What a file that does not exist yet is created from; empty: nothing.
    QString seed;

    friend bool operator==(const TCompoundFilePlace&, const TCompoundFilePlace&) = default;
};

// The rule with its inputs given: the executable's folder (with its trailing separator),
// whether this user can write that folder and the compounds.txt in it, and the user's data
// home ($XDG_DATA_HOME). Looks at the files there, changes nothing.
TCompoundFilePlace FindCompoundFilePlace(const QString& executableFolder, bool folderWritable,
                                         bool fileBesideWritable, const QString& dataHome);
// The rule for this program and this user. Changes nothing and cannot fail.
TCompoundFilePlace FindCompoundFilePlace();

// The same rule for another file of the user's lab data that lives beside the compound file
// ("recipes.txt"), with its own seed of that name.
TCompoundFilePlace FindDataFilePlace(const QString& fileName, const QString& executableFolder,
                                     bool folderWritable, bool fileBesideWritable,
                                     const QString& dataHome);
TCompoundFilePlace FindDataFilePlace(const QString& fileName);

// Makes the place ready for the load: the data folder (MakeUserDataFolder), and a missing file
// as a copy of the seed. Throws MakeUserDataFolder's errors, and TSeedCopyError when the copy
// cannot be made (a file that appeared meanwhile is no failure: it is the one to load).
void PrepareCompoundFilePlace(const TCompoundFilePlace& place);

} // namespace brelvix
