// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/WholeFileWrite.h"

#include "compounds/FileErrors.h"
#include "platform/WholeFileWrite.h"

#include <QFile>
#include <cerrno>

namespace brelvix {

// Passes whole-file writes on to the platform layer with the path in the system's encoding;
// WriteFileWhole turns a failure into an exception, while CreateFileWhole returns the error
// number.
void WriteFileWhole(const TFileEntry& target, TByteSource& bytes, const QString& shownPath,
                    const TFileWriteCalls& calls) {
    // A folder is refused before the platform layer is called. The status goes along only for a
    // target that exists, else null.
    const int error =
        target.isFolder
            ? EISDIR
            : platform::WriteWhole(QFile::encodeName(target.path),
                                   target.exists ? &target.status : nullptr, bytes, calls);
    if (error != 0) {
        throw TFileCreateError(shownPath, SystemErrorDescription(error));
    }
}

int CreateFileWhole(const QString& path, const QByteArray& bytes, const TFileWriteCalls& calls) {
    return platform::CreateWhole(QFile::encodeName(path), bytes, calls);
}

} // namespace brelvix
