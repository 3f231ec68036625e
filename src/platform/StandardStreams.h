// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdio>

namespace brelvix::platform {

// Standard input, output or error that the caller closed are opened on the null device, so
// that no file the program opens takes their number and gets its output; a file too large
// for the system's limit then fails the write rather than ending the program.
void PrepareStandardStreams();

// The system's handle of a C stream; -1 when it has none.
int HandleOf(std::FILE* file);

// Writes up to `size` bytes to the handle, once more when a signal interrupted it: the number
// written (0: no progress), or -1 with `error` set.
long long WriteSome(int handle, const char* data, std::size_t size, int& error);

// Takes the last `bytes` bytes before the handle's position off a regular file; false when the
// handle is no regular file or that fails.
bool CutBack(int handle, std::size_t bytes);

} // namespace brelvix::platform
