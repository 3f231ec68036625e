// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "recipes/RecipeFile.h"

#include "compounds/CompoundFileLock.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/CompoundText.h"
#include "compounds/FileAccess.h"
#include "compounds/FileErrors.h"
#include "compounds/LocaleCodec.h"
#include "compounds/SharedFileSave.h"
#include "compounds/UserDataFolder.h"
#include "labcalc/CalculationErrors.h"
#include "platform/FileHandle.h"
#include "qttext/QtText.h"

#include <QFile>
#include <cerrno>

namespace brelvix {

namespace {

// Keeps the recipes in memory between Open and Save and brings them together with what another
// window wrote meanwhile. Open stores the document twice, as a working copy and as the base it was
// read from, along with the fingerprint of its bytes. Put and Remove change the working copy
// alone. Save reads the file again, and when its fingerprint differs from the stored one merges
// base, working copy and current file; what was written then becomes the new base.
const QString kRecipeFileName = QStringLiteral("recipes.txt");

// The recipe file is UTF-8 whatever the locale: it is shared between computers and holds µ
// and × in its units. A file with a UTF-16 mark reads as well.
const TLocaleCodec& RecipeCodec() {
    static const TLocaleCodec codec(QByteArrayLiteral("UTF-8"));
    return codec;
}

// A missing file is no error: `exists` turns false and the result is empty, so callers must look
// at `exists` to tell it from an empty file. Failures throw TFileOpenError.
QByteArray ReadBytes(const QString& path, bool& exists) {
    const TFileEntry entry = LookUpFile(path);
    if (!entry.refusal.isEmpty()) {
        throw TFileOpenError(path, entry.refusal);
    }
    exists = entry.exists;
    if (!entry.exists) {
        return {};
    }
    QString refusal;
    const int handle = OpenForReading(entry, refusal);
    if (handle < 0) {
        throw TFileOpenError(path, refusal);
    }
    QFile file;
    // QFile closes the handle only once it has taken it over, so a failed open leaves that to us.
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        platform::Close(handle);
        throw TFileOpenError(path, file.errorString());
    }
    // readAll() returns no status of its own; errno is cleared so that an older error is not
    // reported as the reason.
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw TFileOpenError(path, SystemErrorDescription(errno, file.errorString()));
    }
    return bytes;
}

TFileFingerprint FingerprintOf(const QByteArray& bytes) {
    TFingerprintBuilder builder;
    builder.Add(bytes);
    return builder.Result();
}

// "PBS (2)", "PBS (3)", ...: the first name no recipe of `document` has.
std::u16string FreeName(const std::u16string& name, const TRecipeDocument& document) {
    for (int n = 2;; ++n) {
        std::u16string candidate = name + u" (" + QString::number(n).toStdU16String() + u")";
        if (document.Find(candidate) == nullptr) {
            return candidate;
        }
    }
}

} // namespace

// A missing file gives an empty document and a default fingerprint.
TRecipeFileRead ReadRecipeFile(const QString& path) {
    bool exists = false;
    const QByteArray bytes = ReadBytes(path, exists);
    TRecipeFileRead read;
    if (!exists) {
        return read;
    }
    read.fingerprint = FingerprintOf(bytes);
    try {
        read.document = TRecipeDocument::Parse(DecodeCompoundText(bytes, RecipeCodec()));
    } catch (const TRecipeLineError& error) {
        // The parser sees only text; the path is added here for the message.
        throw TRecipeLineError(error.LineNumber(), error.Reason(), path);
    }
    return read;
}

TCompoundFilePlace FindRecipeFilePlace() {
    return FindDataFilePlace(kRecipeFileName);
}

TRecipeFileSession::TRecipeFileSession() : TRecipeFileSession(FindRecipeFilePlace()) {}

TRecipeFileSession::TRecipeFileSession(TCompoundFilePlace place) : place_(std::move(place)) {}

// The members change only after the read succeeded, so a throw leaves the session as it was, and
// one never opened still refuses to save.
void TRecipeFileSession::Open() {
    PrepareCompoundFilePlace(place_);
    TRecipeFileRead read = ReadRecipeFile(place_.path);
    loadedDocument_ = read.document;
    document_ = std::move(read.document);
    loadedFingerprint_ = read.fingerprint;
    loaded_ = true;
}

// Both checks come before the document changes, so a refused recipe leaves it untouched.
void TRecipeFileSession::Put(const TRecipe& recipe, std::u16string_view replacing) {
    if (const std::u16string fault = RecipeFault(recipe); !fault.empty()) {
        throw TUsageError(fault);
    }
    const TRecipe* other = document_.Find(recipe.name);
    // With `replacing` empty any namesake is refused. With "PBS" replaced, the name "PBS" may
    // stay, but renaming it to an existing "Tris" is refused.
    if (other != nullptr && (replacing.empty() || !SameRecipeName(other->name, replacing))) {
        throw TUsageError(u"a recipe named '" + other->name + u"' is already there");
    }
    document_.Put(recipe, replacing);
}

void TRecipeFileSession::Remove(std::u16string_view name) {
    document_.Remove(name);
}

// Three-way merge into `theirs`, which is both the file's current state and the result. Recipes
// are matched by name, so a rename here counts as a deletion and a new recipe. `keptAs` may be
// null.
QStringList MergeRecipeChanges(const TRecipeDocument& loaded, const TRecipeDocument& mine,
                               TRecipeDocument& theirs,
                               std::vector<std::pair<std::u16string, std::u16string>>* keptAs) {
    QStringList keptTwice;
    for (const TRecipe& recipe : mine.Recipes()) {
        const TRecipe* before = loaded.Find(recipe.name);
        if (before != nullptr && *before == recipe) {
            continue; // not changed here
        }
        const TRecipe* now = theirs.Find(recipe.name);
        // Also true when both sides added the name separately; false when it was deleted there, so
        // a recipe changed here comes back.
        const bool changedThere = now != nullptr && (before == nullptr || !(*now == *before));
        if (now != nullptr && *now == recipe) {
            continue; // the same change on both sides
        }
        if (changedThere) {
            TRecipe second = recipe;
            // Free in `theirs`, not in `mine`: if "PBS" takes "PBS (2)" and `mine` has its own,
            // different new "PBS (2)", that one later becomes "PBS (2) (2)".
            second.name = FreeName(recipe.name, theirs);
            keptTwice.push_back(
                QStringLiteral(
                    "The recipe \"%1\" was changed in another window too; both are kept, "
                    "this one as \"%2\".")
                    .arg(ToQString(now->name), ToQString(second.name)));
            if (keptAs != nullptr) {
                keptAs->emplace_back(recipe.name, second.name);
            }
            theirs.Put(second);
            continue;
        }
        theirs.Put(recipe);
    }
    for (const TRecipe& recipe : loaded.Recipes()) {
        if (mine.Find(recipe.name) != nullptr) {
            continue;
        }
        // Deleted here: gone, unless it was changed there meanwhile.
        const TRecipe* now = theirs.Find(recipe.name);
        // Here `recipe` is the loaded version, so equality means nobody changed it there.
        if (now != nullptr && *now == recipe) {
            theirs.Remove(recipe.name);
        }
    }
    return keptTwice;
}

QStringList TRecipeFileSession::Save() {
    // Without a loaded base, a merge could not tell a deletion here from an addition there.
    if (!loaded_) {
        throw TUnreadFileError();
    }
    if (!place_.dataFolder.isEmpty()) {
        MakeUserDataFolder(place_.dataFolder, place_.path);
    }
    QStringList keptTwice;
    QByteArray bytes;
    TRecipeDocument toWrite;
    SaveSharedFile(place_.path, kCompoundLockTimeout, TFileWriteCalls(), [&] {
        TSharedFileWrite round;
        // Results of an earlier round are dropped, so running the callback again does not repeat
        // notices or names.
        keptTwice.clear();
        keptAs_.clear();
        TRecipeDocument written = document_;
        bool exists = false;
        QByteArray now;
        try {
            now = ReadBytes(place_.path, exists);
        } catch (const TFileOpenError& error) {
            // Reading is part of saving here, so its failure is reported as a failed save.
            throw TFileCreateError(place_.path, error.Reason());
        }
        if (exists) {
            round.restsOn = FingerprintOf(now);
            // An equal fingerprint means the file is still the one loaded, and the working copy is
            // written as it stands.
            if (round.restsOn != loadedFingerprint_) {
                try {
                    written = TRecipeDocument::Parse(DecodeCompoundText(now, RecipeCodec()));
                } catch (const TProgramError& error) {
                    // A file that no longer parses stops the save, since writing over it would
                    // lose its content.
                    throw TFileCreateError(place_.path, QString::fromStdU16String(error.Message()));
                }
                keptTwice = MergeRecipeChanges(loadedDocument_, document_, written, &keptAs_);
            }
        }
        bytes = written.Text().toUtf8();
        toWrite = std::move(written);
        // `bytes` lives in Save because this function outlives the callback that makes it.
        round.write = [this, &bytes](const TFileWriteCalls& calls) {
            WriteFileWhole(LookUpFile(place_.path), bytes, place_.path, calls);
        };
        return round;
    });
    // Reached only when the save did not throw. The session now also holds the other window's
    // changes, and the new fingerprint lets the next save skip the merge if the file stays the
    // same.
    document_ = std::move(toWrite);
    loadedDocument_ = document_;
    loadedFingerprint_ = FingerprintOf(bytes);
    return keptTwice;
}

// Answers for the latest save: after "PBS" was kept as "PBS (2)", asking for "PBS" gives "PBS
// (2)"; other names come back unchanged.
std::u16string TRecipeFileSession::SavedName(std::u16string_view name) const {
    for (const auto& [before, after] : keptAs_) {
        if (SameRecipeName(before, name)) {
            return after;
        }
    }
    return std::u16string(name);
}

} // namespace brelvix
