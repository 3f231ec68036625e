// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "compounds/PrefixIndex.h"
#include "compounds/TextComparison.h"

#include <QAbstractListModel>
#include <QString>
#include <optional>
#include <vector>

namespace brelvix {

// One compound: its name exactly as typed or read, and its molecular weight.
struct TCompound {
    QString name;
    double mw = 0;

    friend bool operator==(const TCompound&, const TCompound&) = default;
};

// The compound table, always in name order under the text comparison; entries whose names
// compare equal stay in the order they came in. It is also the list model that the
// compound list shows, so list position i and entry i always name the same compound.
// The names live in one text, so that a million of them cost one allocation, not a
// million; a name becomes a QString only when it is asked for.
class TCompoundTable : public QAbstractListModel {
    Q_OBJECT

public:
    explicit TCompoundTable(QObject* parent = nullptr);

    const TTextComparison& Comparison() const { return comparison_; }

    int Count() const { return static_cast<int>(records_.Count()); }
    TCompound At(int position) const;
    QStringView NameAt(int position) const { return records_.Name(Index(position)); }
    double WeightAt(int position) const { return records_.records[Index(position)].mw; }
    std::vector<TCompound> Entries() const;
    const TCompoundRecords& Records() const { return records_; }

    // Replaces the whole table; the entries are brought into name order by a stable sort.
    void Assign(std::vector<TCompound> entries);
    void AssignRecords(TCompoundRecords records);
    // Inserts behind every entry whose name compares less than or equal; returns its place.
    int Insert(TCompound compound);
    void SetWeight(int position, double mw);
    void Remove(int position);
    // Tells the views that the whole list is to be read again.
    void Refresh();

    // The first entry whose name equals the text character for character.
    std::optional<int> FindExact(QStringView name) const;
    // The first entry whose name begins with the text, letter case aside.
    std::optional<int> FindBeginning(QStringView text) const {
        return prefixIndex_.FindFirst(records_, text);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    static std::size_t Index(int position) { return static_cast<std::size_t>(position); }

    TTextComparison comparison_;
    TCompoundRecords records_;
    TPrefixIndex prefixIndex_;
};

// Sorts stably by name under the comparison.
void SortByName(std::vector<TCompound>& entries, const TTextComparison& comparison);
void SortByName(TCompoundRecords& records, const TTextComparison& comparison);

} // namespace brelvix
