// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/ExecutableFolder.h"

#include "platform/PlatformPlaces.h"

#include <QDir>
#include <QFileInfo>

namespace brelvix {

// Places the compound file next to the running program: the folder comes from the program's own
// path, cleaned, and gets a slash so that a bare file name can follow.
QString ExecutableFolder() {
    const QFileInfo executable(platform::ProgramPath());
    return QDir::cleanPath(executable.absolutePath()) + QLatin1Char('/');
}

QString CompoundFilenameBesideExecutable() {
    return ExecutableFolder() + QStringLiteral("compounds.txt");
}

} // namespace brelvix
