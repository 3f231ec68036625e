// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/FileSystemKind.h"

#include <QString>

namespace brelvix {

using platform::FileSystemKindOf;
using platform::TFileSystemKind;

// The note a program gives once at start-up for a compound file on a network or FUSE file
// system; empty for a local one.
QString NetworkFileSystemNote(const QString& path);

} // namespace brelvix
