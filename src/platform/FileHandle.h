// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace brelvix::platform {

// Files by the system's handle. Each returns 0, or the error number.

// Opens what is at path, never through a link at its end and never blocking (a FIFO or a
// device in the file's place cannot hang the program); for reading, or for reading and
// writing.
int OpenNoFollow(const QByteArray& path, bool forWriting, int& handle);
// Opens what path leads to (links followed) for reading, never blocking.
int OpenWithoutBlocking(const QByteArray& path, int& handle);
// Later reads and writes on the handle wait again as usual.
void MakeBlocking(int handle);
// Up to `size` bytes from `offset`; `length` is how many came.
int ReadAt(int handle, char* buffer, qint64 size, qint64 offset, qint64& length);
void Close(int handle);
// An empty file for this user alone (mode 0600), never through a link or over a file that is
// there (EEXIST).
int CreatePrivateFile(const QByteArray& path);

// An exclusive advisory lock on the whole file, taken only if nobody holds one: 0 when taken,
// kHeldByAnother when another holds it, else the error number.
inline constexpr int kHeldByAnother = -1;
int TryLockExclusive(int handle);
// The file's time of last change becomes now.
void TouchNow(int handle);

int Remove(const QByteArray& path);
// Replaces what is at `to` (atomically, where one name takes the other's place).
int Rename(const QByteArray& from, const QByteArray& to);
// A second name; never over an existing one (EEXIST).
int Link(const QByteArray& from, const QByteArray& to);

// This program's process number; whether the process with this number is gone from this
// computer.
long long CurrentProcess();
bool ProcessIsGone(long long process);

} // namespace brelvix::platform
