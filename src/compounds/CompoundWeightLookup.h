// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CloseNameIndex.h"
#include "compounds/CompoundFileSession.h"
#include "compounds/CompoundTable.h"
#include "labcalc/CompoundWeights.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <unordered_map>

namespace brelvix {

struct TWeightLookup {
    std::optional<double> mw;
    QStringList closeNames; // when the name was not found: up to five, nearest first
    // Found more than once with different weights: each entry's line in the file (0 for
    // one that is in no line) and weight.
    std::vector<std::pair<long, double>> conflicting;
};

// The weight of a compound by exact name first, then by the case-insensitive comparison.
// Entries that the lookup cannot tell apart (the same name, or, where no name is the same,
// names equal but for letter case) are one compound when their weights agree, and a
// conflict when not: the lookup would otherwise take the first of them, silently.
TWeightLookup LookUpWeight(const TCompoundTable& table, QStringView name,
                           const TCloseNameIndex& closeNames);

// The compound file of a session asked for weights by name, as the tool asks it and a
// lab-calculation window would: read once, at the first question (unless the session is
// loaded already), and answered in English.
class TCompoundWeightFile {
public:
    // The session must outlive this.
    explicit TCompoundWeightFile(TCompoundFileSession& session);

    // Why the file cannot be read, in English with the system's reason ("cannot read the
    // compound file x.txt: No such file or directory"); empty when it can.
    std::u16string ReadError();

    // The answer stays valid until the next question.
    const TCompoundWeight& WeightOf(std::u16string_view name);

    // This file as the calculations ask it; it must outlive the source.
    TCompoundWeightSource Source() {
        return
            [this](std::u16string_view name) -> const TCompoundWeight& { return WeightOf(name); };
    }

private:
    void Load();

    TCompoundFileSession& session_;
    std::optional<TCloseNameIndex> closeNames_; // made at the first unknown name
    bool asked_ = false;
    std::u16string error_;
    // Names asked before, for batches; looked up by a view, without a copy of the name.
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view name) const {
            return std::hash<std::u16string_view>()(name);
        }
    };
    std::unordered_map<std::u16string, TCompoundWeight, TNameHash, std::equal_to<>> found_;
    TCompoundWeight notFound_; // the last answer without a weight
};

} // namespace brelvix
