// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "recipes/RecipeText.h"

#include "labcalc/LabNumber.h"
#include "qttext/QtText.h"

namespace brelvix {

namespace {

// Splits the recipe text into pieces, recipes and blocks, and joins them again with unchanged
// lines as they were read. The pieces hold the order of the file: each is a loose comment or blank
// line, or an index that is good for both recipes_ and blocks_, so these two must keep the same
// length and order. Parse fills all three, Put and Remove edit them, and Text walks the pieces. A
// block without lines is the signal that its recipe was changed or added and has to be written
// from its fields.
const QString kRecipeKey = QStringLiteral("recipe\t");

// The '#' counts only in the first column, while a line of nothing but blanks or TABs is kept as a
// blank one.
bool IsKept(const QString& line) {
    return line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'));
}

std::u16string LineErrorText(long lineNumber, const std::u16string& reason, const QString& path) {
    const std::u16string file = path.isEmpty() ? std::u16string(u"the recipe file")
                                               : u"recipe file " + path.toStdU16String();
    return file + u", line " + QString::number(lineNumber).toStdU16String() + u": " + reason;
}

} // namespace

// The base is built before the members, so LineErrorText still reads the whole reason before it is
// moved into reason_.
TRecipeLineError::TRecipeLineError(long lineNumber, std::u16string reason, const QString& path)
    : TProgramError(LineErrorText(lineNumber, reason, path)), lineNumber_(lineNumber),
      reason_(std::move(reason)) {}

bool SameRecipeName(std::u16string_view a, std::u16string_view b) {
    return ToQString(a).compare(ToQString(b), Qt::CaseInsensitive) == 0;
}

TRecipeDocument TRecipeDocument::Parse(const QString& text) {
    TRecipeDocument document;
    QStringList lines;
    qsizetype start = 0;
    bool lineEndSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            continue;
        }
        const bool crlf =
            c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        if (!lineEndSeen) {
            document.lineEnd_ = crlf ? QStringLiteral("\r\n") : QString(c);
            lineEndSeen = true;
        }
        lines.push_back(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise end an extra empty line: in
        // "a\r\nb" the CR at 1 moves i to 2 and start to 3.
        i += crlf ? 1 : 0;
        start = i + 1;
    }
    // A last line without a line end still counts; a text that ends with one gives no empty line
    // after it.
    if (start < text.size()) {
        lines.push_back(text.mid(start));
    }
    // Comments and blank lines after a recipe's last line belong to what follows.
    std::vector<QString> pending;
    auto flushPending = [&] {
        for (QString& kept : pending) {
            document.pieces_.push_back({std::move(kept), -1});
        }
        pending.clear();
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const long number = static_cast<long>(i + 1);
        if (IsKept(line)) {
            pending.push_back(line);
            continue;
        }
        if (line.startsWith(kRecipeKey)) {
            // A blank typed after the name by hand is not part of it, as in the editor.
            const std::u16string name(
                TrimBlanks(ToU16View(line).substr(static_cast<std::size_t>(kRecipeKey.size()))));
            if (document.IndexOf(name) >= 0) {
                throw TRecipeLineError(number, u"a second recipe named '" + name + u"'");
            }
            // Written ahead of the recipe's own piece, the waiting comments stay above it and
            // outside its block, so Remove leaves them.
            flushPending();
            TRecipe recipe;
            recipe.name = name;
            if (const std::u16string fault = RecipeFault(recipe); !fault.empty()) {
                throw TRecipeLineError(number, fault);
            }
            // The index is taken before recipes_ grows, so it is that of the recipe pushed next.
            document.pieces_.push_back({{}, static_cast<int>(document.recipes_.size())});
            document.recipes_.push_back(std::move(recipe));
            // The line goes in as read, with any blanks after the name, so an unchanged recipe is
            // written back exactly.
            document.blocks_.push_back({{line}, {}});
            continue;
        }
        if (document.recipes_.empty()) {
            throw TRecipeLineError(number, u"a line before the first 'recipe' line: '" +
                                               line.toStdU16String() + u"'");
        }
        // Adds the line's content to the recipe begun last; an empty result means that it was
        // read.
        const std::u16string fault =
            ReadRecipeLine(line.toStdU16String(), document.recipes_.back());
        if (!fault.empty()) {
            throw TRecipeLineError(number, fault);
        }
        // Comments between a recipe's lines are its own.
        TBlock& block = document.blocks_.back();
        // Each goes into both lists: lines gives it back in its place, comments saves it when Put
        // clears the lines. The copy has to come before the move.
        for (QString& kept : pending) {
            block.lines.push_back(kept);
            block.comments.push_back(std::move(kept));
        }
        pending.clear();
        block.lines.push_back(line);
    }
    flushPending();
    return document;
}

int TRecipeDocument::IndexOf(std::u16string_view name) const {
    for (std::size_t i = 0; i < recipes_.size(); ++i) {
        if (SameRecipeName(recipes_[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const TRecipe* TRecipeDocument::Find(std::u16string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &recipes_[static_cast<std::size_t>(index)];
}

void TRecipeDocument::Put(const TRecipe& recipe, std::u16string_view replacing) {
    const int index = IndexOf(replacing.empty() ? std::u16string_view(recipe.name) : replacing);
    if (index >= 0) {
        const auto i = static_cast<std::size_t>(index);
        // An equal recipe keeps its lines as read, so saving without a change does not reformat
        // what was typed by hand.
        if (recipes_[i] == recipe) {
            return;
        }
        recipes_[i] = recipe;
        // Only the lines go; the comments stay for Text to write again.
        blocks_[i].lines.clear();
        return;
    }
    // A new recipe after the last, a blank line between.
    if (!pieces_.empty()) {
        pieces_.push_back({QString(), -1});
    }
    pieces_.push_back({{}, static_cast<int>(recipes_.size())});
    recipes_.push_back(recipe);
    blocks_.push_back({});
}

void TRecipeDocument::Remove(std::u16string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        return;
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].recipe == index) {
            pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
            // The blank line before it goes too where another blank line or the end of the
            // file now follows: a recipe added and deleted again leaves no blank line behind.
            auto isBlank = [&](std::size_t at) {
                return at < pieces_.size() && pieces_[at].recipe < 0 &&
                       pieces_[at].text.trimmed().isEmpty();
            };
            // After the erase, i is the place of what followed. With A, blank, B, removing B
            // leaves i at the end and the blank goes too; with A, blank, B, blank, C one of the
            // two blanks stays.
            if (i > 0 && isBlank(i - 1) && (i == pieces_.size() || isBlank(i))) {
                pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
            break;
        }
    }
    // Later recipes move down by one in recipes_ and blocks_, so their pieces must follow: after
    // removing 1, index 2 becomes 1.
    for (TPiece& piece : pieces_) {
        if (piece.recipe > index) {
            --piece.recipe;
        }
    }
    recipes_.erase(recipes_.begin() + index);
    blocks_.erase(blocks_.begin() + index);
}

QString TRecipeDocument::Text() const {
    QString text;
    auto add = [&](const QString& line) {
        text += line;
        text += lineEnd_;
    };
    for (const TPiece& piece : pieces_) {
        if (piece.recipe < 0) {
            add(piece.text);
            continue;
        }
        const auto i = static_cast<std::size_t>(piece.recipe);
        const TBlock& block = blocks_[i];
        // A block that was read holds at least its "recipe" line, so it cannot be mistaken for one
        // to write anew.
        if (!block.lines.isEmpty()) {
            for (const QString& line : block.lines) {
                add(line);
            }
            continue;
        }
        add(kRecipeKey + ToQString(recipes_[i].name));
        // Their places among the old lines are gone, so they gather right below the name.
        for (const QString& comment : block.comments) {
            add(comment);
        }
        for (const std::u16string& line : RecipeLines(recipes_[i])) {
            add(ToQString(line));
        }
    }
    return text;
}

} // namespace brelvix
