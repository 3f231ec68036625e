// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "conversion/NumberErrors.h"
#include "labcalc/Recipe.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace brelvix {

// The text of the recipe file, recipes.txt, in the compound file's style: one field per TAB.
//
//   # a comment; a blank line is kept as it is
//   recipe<TAB>PBS
//   note<TAB>Adjust to pH 7.4 with HCl.
//   <TAB>Sodium chloride<TAB>137 mM
//   <TAB>Tris base<TAB>242 g/l<TAB>purity 99.8 %
//
// A recipe is its "recipe" line and the lines up to the next one (labcalc/Recipe.h reads
// them). A person edits the file by hand, so what the program did not change stays as it
// was: every comment and blank line, the order of the recipes and the lines of each recipe
// that did not change, line for line.

// A line that cannot be read: the whole file is refused, never a recipe lost in silence.
// "recipe file PATH, line N: REASON" ("the recipe file" where the text has no path yet).
class TRecipeLineError : public TProgramError {
public:
    TRecipeLineError(long lineNumber, std::u16string reason, const QString& path = {});
    long LineNumber() const { return lineNumber_; }
    const std::u16string& Reason() const { return reason_; }

private:
    long lineNumber_;
    std::u16string reason_;
};

class TRecipeDocument {
public:
    // Reads the text (its line ends CR LF, CR or LF). Throws TRecipeLineError for the first
    // line that cannot be read, and for a second recipe of a name already used (in any case).
    static TRecipeDocument Parse(const QString& text);

    const std::vector<TRecipe>& Recipes() const { return recipes_; }
    // The recipe of this name, in any case; nullptr when there is none.
    const TRecipe* Find(std::u16string_view name) const;

    // Puts the recipe in the place of the one named `replacing` (its own name where none is
    // given; its lines written anew), or after the last one when there is none.
    void Put(const TRecipe& recipe, std::u16string_view replacing = {});
    // Removes the recipe of this name (its lines, and a blank line before it that would
    // otherwise stand doubled or last; the comments before it stay).
    void Remove(std::u16string_view name);

    // The text to save: unchanged lines as they were read, each line ended by the file's own
    // line end (the first one it had; CR LF for a new file).
    QString Text() const;

private:
    struct TPiece {
        QString text;    // a comment or a blank line
        int recipe = -1; // or: the recipe of this index stands here
    };
    struct TBlock {
        QStringList lines;    // as read; empty: written anew from the recipe
        QStringList comments; // comments and blank lines inside it, kept when it is rewritten
    };
    int IndexOf(std::u16string_view name) const;

    std::vector<TPiece> pieces_;
    std::vector<TRecipe> recipes_;
    std::vector<TBlock> blocks_;
    QString lineEnd_ = QStringLiteral("\r\n");
};

// Whether two names are one recipe's: the same text in any letter case.
bool SameRecipeName(std::u16string_view a, std::u16string_view b);

} // namespace brelvix
