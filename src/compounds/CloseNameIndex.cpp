// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "compounds/CloseNameIndex.h"

#include <algorithm>
#include <tuple>

namespace brelvix {

namespace {

// How many of the names sharing the most pieces are measured by edit distance.
constexpr std::size_t kMeasured = 64;
// Marks the ends of a name, so that its first and last letters make pieces too.
constexpr char16_t kEnd = u'\u0001';
// A name longer than this is offered as no one's close name, so that a planted line of a
// thousand million characters is neither copied, searched nor measured.
constexpr qsizetype kLongestOffered = 1024;

// An empty name says nothing, and a very long one is no typing slip.
bool Offered(QStringView name) {
    return !name.isEmpty() && name.size() <= kLongestOffered;
}

// Edit distance between the case-folded texts.
int EditDistance(QStringView a, QStringView b) {
    std::vector<int> previous(static_cast<std::size_t>(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        current[0] = static_cast<int>(i + 1);
        for (qsizetype j = 0; j < b.size(); ++j) {
            const int substitution = previous[j] + (a[i] == b[j] ? 0 : 1);
            current[j + 1] = std::min({previous[j + 1] + 1, current[j] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

} // namespace

TCloseNameIndex::TTrigram TCloseNameIndex::TrigramAt(QStringView text, qsizetype i) {
    return (TTrigram(text[i].unicode()) << 32) | (TTrigram(text[i + 1].unicode()) << 16) |
           TTrigram(text[i + 2].unicode());
}

void TCloseNameIndex::ForEachPaddedTrigram(QStringView folded, const auto& visit) const {
    QString padded;
    padded.reserve(folded.size() + 2);
    padded += QChar(kEnd);
    padded += folded;
    padded += QChar(kEnd);
    for (qsizetype i = 0; i + 3 <= padded.size(); ++i) {
        visit(TrigramAt(padded, i));
    }
}

TCloseNameIndex::TCloseNameIndex(const TCompoundTable& table) : table_(table) {
    folded_.reserve(static_cast<std::size_t>(table.Count()));
    for (int i = 0; i < table.Count(); ++i) {
        const QStringView name = table.NameAt(i);
        folded_.push_back(Offered(name) ? name.toString().toCaseFolded() : QString());
    }
    if (table.Count() <= kExactLimit) {
        return;
    }
    shared_.resize(folded_.size());
    for (int i = 0; i < table.Count(); ++i) {
        ForEachPaddedTrigram(folded_[static_cast<std::size_t>(i)], [&](TTrigram trigram) {
            std::vector<int>& names = postings_[trigram];
            if (names.empty() || names.back() != i) {
                names.push_back(i);
            }
        });
    }
}

// Every name that holds the text: those that hold each of its pieces, checked.
std::vector<int> TCloseNameIndex::Holders(const QString& folded) const {
    std::vector<int> holders;
    const auto holds = [&](int i) { return folded_[static_cast<std::size_t>(i)].contains(folded); };
    if (folded.size() < 3) {
        for (int i = 0; i < static_cast<int>(folded_.size()); ++i) {
            if (holds(i)) {
                holders.push_back(i);
            }
        }
        return holders;
    }
    const std::vector<int>* rarest = nullptr;
    for (qsizetype i = 0; i + 3 <= folded.size(); ++i) {
        const auto found = postings_.find(TrigramAt(folded, i));
        if (found == postings_.end()) {
            return holders;
        }
        if (!rarest || found->second.size() < rarest->size()) {
            rarest = &found->second;
        }
    }
    for (const int i : *rarest) {
        if (holds(i)) {
            holders.push_back(i);
        }
    }
    return holders;
}

// The names, other than the holders, that share the most pieces with the text.
std::vector<int> TCloseNameIndex::SharingMost(const QString& folded,
                                              const std::vector<int>& holders) const {
    // Counted in one array over the table, reset where it was touched.
    std::vector<int> touched;
    ForEachPaddedTrigram(folded, [&](TTrigram trigram) {
        if (const auto found = postings_.find(trigram); found != postings_.end()) {
            for (const int i : found->second) {
                if (shared_[static_cast<std::size_t>(i)]++ == 0) {
                    touched.push_back(i);
                }
            }
        }
    });
    for (const int holder : holders) {
        shared_[static_cast<std::size_t>(holder)] = 0;
    }
    std::vector<std::pair<int, int>> ranked; // minus the pieces shared, position
    ranked.reserve(touched.size());
    for (const int i : touched) {
        if (const int count = shared_[static_cast<std::size_t>(i)]; count > 0) {
            ranked.emplace_back(-count, i);
        }
        shared_[static_cast<std::size_t>(i)] = 0;
    }
    const std::size_t kept = std::min(kMeasured, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<long>(kept), ranked.end());
    std::vector<int> names;
    for (std::size_t k = 0; k < kept; ++k) {
        names.push_back(ranked[k].second);
    }
    return names;
}

QStringList TCloseNameIndex::CloseNames(QStringView name, int count) const {
    const QString wanted = name.toString().toCaseFolded();
    // Holding the text first, each by its edit distance, then by position.
    std::vector<std::tuple<bool, int, int>> ranked;
    const auto rank = [&](int i, bool holds) {
        if (!Offered(table_.NameAt(i))) {
            return;
        }
        const QString& candidate = folded_[static_cast<std::size_t>(i)];
        // A name that holds the text is as far from it as it is longer.
        const int distance = holds ? static_cast<int>(candidate.size() - wanted.size())
                                   : EditDistance(wanted, candidate);
        ranked.emplace_back(!holds, distance, i);
    };
    if (static_cast<int>(folded_.size()) <= kExactLimit) {
        for (int i = 0; i < static_cast<int>(folded_.size()); ++i) {
            rank(i, folded_[static_cast<std::size_t>(i)].contains(wanted));
        }
    } else {
        const std::vector<int> holders = Holders(wanted);
        for (const int i : holders) {
            rank(i, true);
        }
        if (static_cast<int>(holders.size()) < count) {
            for (const int i : SharingMost(wanted, holders)) {
                rank(i, false);
            }
        }
    }
    const auto kept = std::min<std::size_t>(static_cast<std::size_t>(count), ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<long>(kept), ranked.end());
    QStringList names;
    for (std::size_t k = 0; k < kept; ++k) {
        names << table_.NameAt(std::get<2>(ranked[k])).toString();
    }
    return names;
}

} // namespace brelvix
