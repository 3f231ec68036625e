// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFileSession.h"

#include "compounds/CompoundFile.h"
#include "compounds/CompoundText.h"
#include "compounds/SharedCompoundSave.h"
#include "compounds/UserDataFolder.h"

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
    if (!place_.dataFolder.isEmpty()) {
        MakeUserDataFolder(place_.dataFolder, place_.path);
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
    SaveCompoundChangesLazily(place_.path, loadedRecords, loadedFingerprint_, table_, codec_);
}

} // namespace brelvix
