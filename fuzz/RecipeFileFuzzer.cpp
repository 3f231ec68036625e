// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

// Any text as a recipe file: it is read or refused with one of the reader's errors; a file
// read is written back to a text that reads as the same recipes and writes the same text
// again; every recipe written anew from its own lines reads back as itself; and each can be
// made at a volume without an error escaping the calculation.
#include "conversion/NumberErrors.h"
#include "labcalc/RecipeScaling.h"
#include "recipes/RecipeText.h"

#include "FuzzText.h"

#include <QString>

using namespace brelvix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TRecipeDocument document;
    try {
        document = TRecipeDocument::Parse(text);
    } catch (const TProgramError&) {
        return 0; // a refused file: the error names its line
    }
    const QString written = document.Text();
    const TRecipeDocument again = TRecipeDocument::Parse(written);
    if (again.Recipes() != document.Recipes()) {
        fuzz::Fail("a file written back reads as other recipes");
    }
    if (again.Text() != written) {
        fuzz::Fail("a file written back writes another text");
    }
    // Every recipe changed and changed back: written from its own lines.
    TRecipeDocument rewritten = document;
    for (const TRecipe& recipe : document.Recipes()) {
        TRecipe changed = recipe;
        changed.note += u"!";
        rewritten.Put(changed);
        rewritten.Put(recipe);
    }
    if (TRecipeDocument::Parse(rewritten.Text()).Recipes() != document.Recipes()) {
        fuzz::Fail("a recipe written from its own lines reads as another");
    }
    const TVolume volume = ReadVolume(u"1 l");
    for (const TRecipe& recipe : document.Recipes()) {
        try {
            ScaleRecipe(recipe, volume, 1, {});
        } catch (const TProgramError&) {
            // a recipe that cannot be made at this volume: said, never a crash
        }
    }
    return 0;
}
