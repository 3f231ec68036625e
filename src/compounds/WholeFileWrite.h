// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/ByteSource.h"
#include "compounds/FileAccess.h"
#include "platform/FileWriteCalls.h"

#include <QByteArray>
#include <QString>

namespace brelvix {

using platform::TFileWriteCalls;

// Writes the bytes, piece by piece as the source gives them, as the whole content of the regular
// file of `target` (LookUpFile), or of a new file there (platform::WriteWhole says how). Throws
// TFileCreateError for `shownPath` with the system's reason; the old file is then untouched
// (written in place: unless the write failed after the checks of room and kind).
void WriteFileWhole(const TFileEntry& target, TByteSource& bytes, const QString& shownPath,
                    const TFileWriteCalls& calls = TFileWriteCalls());
inline void WriteFileWhole(const TFileEntry& target, const QByteArray& bytes,
                           const QString& shownPath,
                           const TFileWriteCalls& calls = TFileWriteCalls()) {
    TWholeBytes whole(bytes);
    WriteFileWhole(target, whole, shownPath, calls);
}

// Creates a file with the given bytes at path through a temporary file, never over a file that
// is there or appears meanwhile (where the file system can neither rename without replacing nor
// link, a name still free just before the rename). 0 when it was made, else the error number
// (EEXIST: a file was there first) with nothing created. The mode is 0644 less the umask.
int CreateFileWhole(const QString& path, const QByteArray& bytes,
                    const TFileWriteCalls& calls = TFileWriteCalls());

} // namespace brelvix
