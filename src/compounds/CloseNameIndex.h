// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/CompoundTable.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brelvix {

// The names close to a name the compound file does not hold, for the message that says so:
// the names that hold the typed text (letter case aside), shortest first, then the others
// nearest by edit distance, each tie in table order. Built once per table; a batch asks it
// on every line with an unknown name.
//
// A table of up to kExactLimit names is searched whole. In a larger one, the names holding
// the text are found from an index of three-letter pieces and are exact as well; the others
// are the nearest among the names that share the most pieces with the typed text, since
// walking a hundred thousand names for each unknown one would make such a line cost a
// thousand times a known one.
class TCloseNameIndex {
public:
    static constexpr int kExactLimit = 2000;

    // The table must outlive this and stay unchanged.
    explicit TCloseNameIndex(const TCompoundTable& table);

    QStringList CloseNames(QStringView name, int count) const;

private:
    using TTrigram = std::uint64_t;
    static TTrigram TrigramAt(QStringView text, qsizetype i);
    void ForEachPaddedTrigram(QStringView folded, const auto& visit) const;
    std::vector<int> Holders(const QString& folded) const;
    std::vector<int> SharingMost(const QString& folded, const std::vector<int>& holders) const;

    const TCompoundTable& table_;
    std::vector<QString> folded_;                             // the names, case-folded
    std::unordered_map<TTrigram, std::vector<int>> postings_; // piece -> names, in order
    mutable std::vector<std::uint32_t> shared_; // pieces shared with the text asked, per name
};

} // namespace brelvix
