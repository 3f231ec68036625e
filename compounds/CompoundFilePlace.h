#pragma once

#include <QString>

namespace brelvix {

// The compound file of this program, found the same way by the window and by brelvix-cli.
//
// Portable use: compounds.txt beside the executable when that folder holds one or the user
// can create files there. Otherwise (an installed program in a folder the user cannot write)
// the user's own compounds.txt in brelvix/ under $XDG_DATA_HOME. A chosen file that does not
// exist yet is created as a copy of the installed starter database,
// ../share/brelvix/compounds.txt from the executable's folder, when there is one.
// Throws TFileCreateError when the folder for the user's own file cannot be made.
QString LocateCompoundFile();

// The same rule with its inputs given: the executable's folder (with its trailing separator),
// whether the user can create files there, and the user's data folder ($XDG_DATA_HOME).
QString LocateCompoundFile(const QString& executableFolder, bool userCanCreateFilesThere,
                           const QString& userDataFolder);

} // namespace brelvix
