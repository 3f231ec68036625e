// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundFilePlace.h"
#include "compounds/FileFingerprint.h"
#include "compounds/WholeFileWrite.h"
#include "recipes/RecipeText.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace brelvix {

// The recipe file as it stands on disk: read whole (never opening what is not a regular
// file, never through another user's link), and saved as the compound file is saved: under
// its lock, through a temporary file, checked just before it takes the old one's place.

struct TRecipeFileRead {
    TRecipeDocument document;
    std::optional<TFileFingerprint> fingerprint; // none: no file was there
};

// The file at path; no file is an empty document. Throws TFileOpenError when it cannot be
// read, TRecipeLineError (with the path in its message) for a line that cannot be read.
TRecipeFileRead ReadRecipeFile(const QString& path);

// This user's recipes.txt, beside the compound file by the same rule, seeded from a
// read-only recipes.txt beside the program or the starter set installed with it.
TCompoundFilePlace FindRecipeFilePlace();

// One recipe file as a window or the tool has it open.
class TRecipeFileSession {
public:
    TRecipeFileSession();
    explicit TRecipeFileSession(TCompoundFilePlace place);

    const QString& Path() const { return place_.path; }

    // Makes the folder and a new file from the seed, then reads it. Throws their errors; the
    // session then holds no recipe and saves nothing.
    void Open();
    bool IsLoaded() const { return loaded_; }

    const std::vector<TRecipe>& Recipes() const { return document_.Recipes(); }
    const TRecipe* Find(std::u16string_view name) const { return document_.Find(name); }
    // Adds the recipe, or changes the one named `replacing` (a copy or a new recipe: empty).
    // Throws TUsageError for a name another recipe has, and for a recipe that cannot be kept
    // (RecipeFault).
    void Put(const TRecipe& recipe, std::u16string_view replacing = {});
    void Remove(std::u16string_view name);

    // Writes the recipes with what another program saved since the load kept, merged per
    // recipe: a recipe changed there and here is kept twice, this session's as "NAME (2)".
    // Gives one sentence per such recipe, for the user. Throws TFileCreateError or
    // TFileLockedError, the file then as it was; after a failed load TUnreadFileError.
    QStringList Save();
    // The name this session's recipe `name` has in the file after the last save: "NAME (2)"
    // where that save kept it beside another window's change, else `name` itself.
    std::u16string SavedName(std::u16string_view name) const;

private:
    TCompoundFilePlace place_;
    bool loaded_ = false;
    TRecipeDocument loadedDocument_;
    TRecipeDocument document_;
    std::optional<TFileFingerprint> loadedFingerprint_;
    std::vector<std::pair<std::u16string, std::u16string>> keptAs_; // name, name in the file
};

// The merge of a save: `theirs` (the file as it is now) with the changes this session made
// since `loaded` applied. Gives the sentences for the recipes kept twice, and adds to
// `keptAs` each such recipe's name with the one it was kept as.
QStringList
MergeRecipeChanges(const TRecipeDocument& loaded, const TRecipeDocument& mine,
                   TRecipeDocument& theirs,
                   std::vector<std::pair<std::u16string, std::u16string>>* keptAs = nullptr);

} // namespace brelvix
