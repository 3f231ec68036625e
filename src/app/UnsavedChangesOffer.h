// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace brelvix {

// At start-up, before the compound file is loaded: for each set of changes that an earlier
// session on this computer could not save to the file at path, asks whether to apply them to
// the file now. Applied, the kept changes are removed; declined, they are kept and asked about
// at the next start; a failed apply shows its error and keeps them.
void OfferUnsavedChanges(const QString& path);

} // namespace brelvix
