// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/ExecutableFolder.h"

#include <QDir>
#include <QFileInfo>

namespace brelvix {

QString ExecutableFolder() {
    // /proc/self/exe names the running binary even when it was started through a link or
    // a relative path, and needs no application object.
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir::cleanPath(executable.absolutePath()) + QLatin1Char('/');
}

QString CompoundFilenameBesideExecutable() {
    return ExecutableFolder() + QStringLiteral("compounds.txt");
}

} // namespace brelvix
