// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

namespace brelvix::cli {

// Before anything is opened: a standard descriptor the caller closed (">&-", "<&-") gets a
// stand-in that refuses what the descriptor is used for (/dev/null opened the other way),
// so that no file the tool opens takes its number, the batch's read fails with EBADF and a
// write to standard output fails as it would have. A file too large for the limit on file
// sizes gives EFBIG to the write, so that a cut line can be removed, instead of ending the
// program where it stands.
void PrepareStandardStreams();

// Closes standard output at the end; a close that fails (a file system that reports a
// write error only then) turns the status into 1, with the reason on standard error.
int CloseStandardOutput(int status);

} // namespace brelvix::cli
