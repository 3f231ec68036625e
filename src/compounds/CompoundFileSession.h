// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFilePlace.h"
#include "compounds/CompoundRecords.h"
#include "compounds/CompoundTable.h"
#include "compounds/FileFingerprint.h"
#include "compounds/LocaleCodec.h"
#include "conversion/NumberErrors.h"

#include <QString>
#include <optional>

namespace brelvix {

// Why a session whose load failed saves nothing: the file stays as it is, for the user to mend.
class TUnreadFileError : public TProgramError {
public:
    TUnreadFileError();
    static const QString& Text();
};

// One compound file as a program has it open: where it lives, the table loaded from it, and
// what the load found there, so that the save keeps what another program saved meanwhile.
// The window (its start and close, and the ends of a desktop session) and brelvix-cli all go
// through one of these; a second window may share the first one's.
class TCompoundFileSession {
public:
    // This user's compound file, where the rule of FindCompoundFilePlace puts it. Nothing is
    // made or read yet.
    TCompoundFileSession();
    // The file at a place found by the rule (with the folder to make and the seed of a new
    // file), or a file the user named (a place of the path alone: nothing made or seeded).
    explicit TCompoundFileSession(TCompoundFilePlace place, TLocaleCodec codec = TLocaleCodec());

    const QString& Path() const { return place_.path; }

    // Makes the place ready: the user's data folder, and a new file as a copy of the seed
    // (PrepareCompoundFilePlace). Throws its errors.
    void Prepare();
    // Fills the table from the file and keeps what was there. Throws the load's errors; the
    // table then stays as it was, and nothing is saved later.
    void Load();
    // Both: the load step of the window's start.
    void Open() {
        Prepare();
        Load();
    }
    bool IsLoaded() const { return loaded_; }

    TCompoundTable& Table() { return table_; }
    const TCompoundTable& Table() const { return table_; }

    // Writes the table, with the changes another program saved since the load kept
    // (SaveCompoundChanges); a data folder of the user's own that was removed meanwhile is
    // made again first. Throws TFileCreateError; the file is then as it was, and the next
    // save tries again. After a failed load (or none) nothing is written and
    // TUnreadFileError is thrown, so that no edit is dropped without a word.
    void Save() const;

private:
    TCompoundFilePlace place_;
    TLocaleCodec codec_;
    TCompoundTable table_;
    bool loaded_ = false;
    // The text the table was loaded from and the file's fingerprint then: a save applies
    // only the changes made since. The table shares the text; the loaded entries are read
    // from it again only when another program saved the file meanwhile.
    QString loadedText_;
    std::optional<TFileFingerprint> loadedFingerprint_;
};

} // namespace brelvix
