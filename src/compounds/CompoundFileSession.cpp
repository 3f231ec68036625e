// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CompoundFileSession.h"

#include "compounds/CompoundFile.h"
#include "compounds/SharedCompoundSave.h"

namespace brelvix {

TCompoundFileSession::TCompoundFileSession() : TCompoundFileSession(FindCompoundFilePlace()) {}

TCompoundFileSession::TCompoundFileSession(TCompoundFilePlace place, TLocaleCodec codec)
    : place_(std::move(place)), codec_(std::move(codec)) {}

void TCompoundFileSession::Prepare() {
    PrepareCompoundFilePlace(place_);
}

void TCompoundFileSession::Load() {
    LoadCompoundFile(place_.path, table_, codec_, &loadedFingerprint_);
    loadedRecords_ = table_.Records().Copy();
    loaded_ = true;
}

void TCompoundFileSession::Save() const {
    // After a failed load the table holds nothing of the file, which stays as it is for the
    // user to mend.
    if (loaded_) {
        SaveCompoundChanges(place_.path, loadedRecords_, loadedFingerprint_, table_, codec_);
    }
}

} // namespace brelvix
