// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "cli/RecipeSource.h"

#include "compounds/FileErrors.h"
#include "qttext/QtText.h"
#include "recipes/RecipeFile.h"

#include <cerrno>

namespace brelvix::cli {

TRecipeSource::TRecipeSource(std::optional<std::u16string> named) : named_(std::move(named)) {}

QString TRecipeSource::Path() const {
    return named_ ? ToQString(*named_) : FindRecipeFilePlace().path;
}

void TRecipeSource::Read() {
    if (read_) {
        return;
    }
    read_ = true;
    try {
        if (named_) {
            // A file the user named is read as it is: nothing made, nothing seeded; one that
            // is not there is a mistyped name, never a file without recipes.
            const QString path = ToQString(*named_);
            TRecipeFileRead read = ReadRecipeFile(path);
            if (!read.fingerprint) {
                throw TFileOpenError(path, SystemErrorDescription(ENOENT));
            }
            recipes_ = read.document.Recipes();
            return;
        }
        TRecipeFileSession session;
        session.Open();
        recipes_ = session.Recipes();
    } catch (const TProgramError& error) {
        error_ = error.Message();
    }
}

const std::u16string& TRecipeSource::ReadError() {
    Read();
    return error_;
}

const std::vector<TRecipe>& TRecipeSource::Recipes() {
    Read();
    return recipes_;
}

const TRecipe* TRecipeSource::Find(std::u16string_view name) {
    Read();
    for (const TRecipe& recipe : recipes_) {
        if (SameRecipeName(recipe.name, name)) {
            return &recipe;
        }
    }
    return nullptr;
}

} // namespace brelvix::cli
