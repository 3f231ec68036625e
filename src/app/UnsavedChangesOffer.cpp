// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "app/UnsavedChangesOffer.h"

#include "compounds/UnsavedChanges.h"
#include "conversion/NumberErrors.h"
#include "qttext/QtText.h"

#include <QMessageBox>

namespace brelvix {

// Handles each kept set on its own, reading, asking and applying in turn, so one that is
// unreadable, declined or refused with a TProgramError does not stop the next from being offered.
void OfferUnsavedChanges(const QString& path) {
    for (const QString& keptAt : UnsavedChangesFor(path)) {
        const auto changes = ReadUnsavedChanges(keptAt);
        if (!changes) {
            continue;
        }
        // The four texts go into a single arg call, which fills all places in one pass, so a "%1"
        // inside a path or name stays as it is.
        const QString question =
            QStringLiteral("Changes to %1 (%2) that could not be saved on %3 are kept in %4.\n"
                           "Apply them to the file now?")
                .arg(path, changes->names.join(QStringLiteral(", ")),
                     changes->when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), keptAt);
        // Closing the box with Escape also counts as declining.
        if (QMessageBox::question(nullptr, QStringLiteral("Brelvix"), question) !=
            QMessageBox::Yes) {
            continue;
        }
        try {
            ApplyUnsavedChanges(keptAt);
        } catch (const TProgramError& error) {
            QMessageBox::warning(nullptr, QStringLiteral("Brelvix"), ToQString(error.Message()));
        }
    }
}

} // namespace brelvix
