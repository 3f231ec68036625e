// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"
#include "compounds/FileFingerprint.h"
#include "compounds/LocaleCodec.h"
#include "compounds/MemoryHeadroom.h"

#include <QString>
#include <optional>

namespace brelvix {

// The compound file on disk: read (in pieces, without ever opening what is not a regular
// file) and saved whole. Its text's rules are in CompoundText.h.

// Fills the table from the file at path. No file (or a folder): an empty table. A link of
// another user in the file's place, or a FIFO, a device or a socket, is an open error and
// is never opened. On any error the table is left as it was and the error is thrown. When
// asked, also gives the fingerprint of the bytes read (none when there was no file). A file
// that could not be loaded in the memory left (`limits`, this process's now unless given) is
// refused before it is read.
void LoadCompoundFile(const QString& path, TCompoundTable& table,
                      const TLocaleCodec& codec = TLocaleCodec(),
                      std::optional<TFileFingerprint>* fingerprint = nullptr,
                      const std::optional<TMemoryLimits>& limits = std::nullopt);

// Writes the whole table to path (WriteFileWhole): through a temporary file in the same
// folder, so that the file is either the old one or the new one, never a part; in a folder
// the user cannot write, a writable file is written in place when there is room. A link is
// followed only where it belongs to this user or root; a FIFO, a device or a socket in the
// file's place is left alone. Throws TFileCreateError with the C library's description of
// the failing call's error.
void SaveCompoundFile(const QString& path, const TCompoundTable& table,
                      const TLocaleCodec& codec = TLocaleCodec());

} // namespace brelvix
