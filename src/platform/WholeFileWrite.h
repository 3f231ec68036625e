// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/BytePieces.h"
#include "platform/FileStatus.h"

#include <QByteArray>
#include <QByteArrayView>

namespace brelvix::platform {

struct TFileWriteCalls;

// Each returns 0, or the error number of the step that failed.

// Writes the bytes as the whole content of the regular file at path (`old` its status), or of
// a new file there (`old` null). Normally through a temporary file in the same folder that
// takes the file's place only once every write, the flush to the disk and the close
// succeeded: the file is then either the old one or the new one, never a part. In a folder
// the user cannot write, a writable file is written in place instead, and only when the file
// system has room for the new content. A new file gets the mode 0644 less the umask; a
// replaced one keeps its permission bits and, where the saver is a member, its group (root:
// its owner too), and is never wider than it was; on a file system that keeps no modes it has
// what that file system gives. On failure the old file is untouched (written in place: unless
// the write failed after those checks).
int WriteWhole(const QByteArray& path, const TFileStatus* old, TBytePieces& bytes,
               const TFileWriteCalls& calls);

// Creates a file with the given bytes at path through a temporary file, never over a file that
// is there or appears meanwhile (where the file system can neither rename without replacing
// nor link, a name still free just before the rename); EEXIST: a file was there first. Nothing
// is created on failure. The mode is 0644 less the umask.
int CreateWhole(const QByteArray& path, QByteArrayView bytes, const TFileWriteCalls& calls);

// A file that gets its name only once it holds the bytes, flushed, so that nobody ever sees
// it without them and a kill leaves nothing behind; never over a file that is there (EEXIST).
// Fails with the error of the create where the file system makes no file without a name.
int CreateUnnamedThenName(const QByteArray& path, QByteArrayView bytes,
                          const TFileWriteCalls& calls);

// A new file made by its name alone (never over one that is there: EEXIST), written and
// flushed; one whose write failed is removed again.
int CreateExclusive(const QByteArray& path, QByteArrayView bytes, const TFileWriteCalls& calls);

} // namespace brelvix::platform
