// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFileSession.h"

#include "compounds/CompoundFile.h"
#include "compounds/CompoundText.h"
#include "compounds/FileErrors.h"
#include "compounds/SharedCompoundSave.h"
#include "compounds/UnsavedChanges.h"
#include "compounds/UserDataFolder.h"

#include <QFile>

namespace brelvix {

const QString& TUnreadFileError::Text() {
    static const QString text =
        QStringLiteral("The compound file could not be read, so the changes made in this window "
                       "cannot be saved");
    return text;
}

TUnreadFileError::TUnreadFileError() : TProgramError(Text().toStdU16String()) {}

TCompoundFileSession::TCompoundFileSession() : TCompoundFileSession(FindCompoundFilePlace()) {}

TCompoundFileSession::TCompoundFileSession(TCompoundFilePlace place, TLocaleCodec codec)
    : place_(std::move(place)), codec_(std::move(codec)) {}

void TCompoundFileSession::Prepare() {
    PrepareCompoundFilePlace(place_);
}

void TCompoundFileSession::Load() {
    LoadCompoundFile(place_.path, table_, codec_, &loadedFingerprint_);
    loadedText_ = table_.Records().text;
    loaded_ = true;
}

void TCompoundFileSession::Save() const {
    // After a failed load the table holds nothing of the file, which stays as it is for the
    // user to mend.
    if (!loaded_) {
        throw TUnreadFileError();
    }
    const auto loadedRecords = [this] {
        // No file was there: nothing was loaded.
        if (!loadedFingerprint_) {
            return TCompoundRecords();
        }
        // The load's own steps on the same text give the same entries in the same order.
        TCompoundRecords records = ParseCompoundText(loadedText_, table_.Comparison());
        SortByName(records, table_.Comparison());
        return records;
    };
    try {
        if (!place_.dataFolder.isEmpty()) {
            MakeUserDataFolder(place_.dataFolder, place_.path);
        }
        SaveCompoundChangesLazily(place_.path, loadedRecords, loadedFingerprint_, table_, codec_);
    } catch (const TProgramError& error) {
        if (!keepsUnsavedChanges_) {
            throw;
        }
        TCompoundChanges changes = ChangesBetween(EntriesOf(loadedRecords()), table_.Entries());
        if (changes.IsEmpty()) {
            throw;
        }
        changes.file = place_.path;
        changes.when = QDateTime::currentDateTime();
        try {
            keptAt_ = KeepUnsavedChanges(changes, keptAt_);
        } catch (const TProgramError&) {
            throw error; // nowhere to keep them: the save's own error stands
        }
        throw TChangesKeptError(error, keptAt_);
    }
    if (!keptAt_.isEmpty()) {
        QFile::remove(keptAt_);
        keptAt_.clear();
    }
}

} // namespace brelvix
