// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "labcalc/Recipe.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace brelvix::cli {

// The recipe file the tool reads: the one named with --recipes, else this user's own where
// the rule finds it beside the compound file. Read once, at the first question.
class TRecipeSource {
public:
    explicit TRecipeSource(std::optional<std::u16string> named);

    QString Path() const;
    // Why the file cannot be read, in English; empty when it can.
    const std::u16string& ReadError();
    const std::vector<TRecipe>& Recipes();
    // The recipe of this name, in any case, or nullptr.
    const TRecipe* Find(std::u16string_view name);

private:
    void Read();

    std::optional<std::u16string> named_;
    bool read_ = false;
    std::u16string error_;
    std::vector<TRecipe> recipes_;
};

} // namespace brelvix::cli
