/*
 * Finds a compound's weight by name, trying an exact match, then the table's own comparison. If
 * both fail, it ranks the names by edit distance and returns the closest ones instead of a weight.
 */
#include "cli/WeightLookup.h"

#include <algorithm>
#include <vector>

namespace brelvix::cli {

namespace {

constexpr int kCloseNameCount = 5;

// Edit distance between the case-folded texts.
int EditDistance(const QString& a, const QString& b) {
    // Two rows of the distance table are enough: previous holds the distances from the part of a
    // read so far to each prefix of b. "nacl" to "kcl" gives 2, one replaced and one dropped
    // letter.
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

QStringList CloseNames(const TCompoundTable& table, QStringView name) {
    const QString wanted = name.toString().toCaseFolded();
    std::vector<std::pair<int, int>> distances; // distance, position
    for (int i = 0; i < table.Count(); ++i) {
        distances.emplace_back(EditDistance(wanted, table.At(i).name.toCaseFolded()), i);
    }
    // A table with fewer entries gives fewer names.
    const auto count = std::min<std::size_t>(kCloseNameCount, distances.size());
    // Pairs compare by distance, then position, so equal distances keep the table's order.
    std::partial_sort(distances.begin(), distances.begin() + static_cast<long>(count),
                      distances.end());
    QStringList names;
    for (std::size_t i = 0; i < count; ++i) {
        names << table.At(distances[i].second).name;
    }
    return names;
}

} // namespace

TWeightLookup LookUpWeight(const TCompoundTable& table, QStringView name) {
    if (const auto position = table.FindExact(name)) {
        return {table.At(*position).mw, {}};
    }
    for (const TCompound& compound : table.Entries()) {
        // The first match in table order wins.
        if (table.Comparison().Equal(compound.name, name)) {
            return {compound.mw, {}};
        }
    }
    return {std::nullopt, CloseNames(table, name)};
}

} // namespace brelvix::cli
