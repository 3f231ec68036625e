// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/HugePages.h"

#include <QString>
#include <QStringView>
#include <limits>
#include <vector>

namespace brelvix {

// One compound: its name exactly as typed or read, and its molecular weight.
struct TCompound {
    QString name;
    double mw = 0;

    friend bool operator==(const TCompound&, const TCompound&) = default;
};

// Compounds whose names are views into one shared text, in the order of the records: the
// text they were read from, or the text of the names stored since, which grows apart so
// that an Add never copies the whole table's names.
struct TCompoundRecords {
    // Room kept for records added after a load or an assignment: the nucleic-acid lines of
    // a load and the user's Adds, which would otherwise copy every record at the first.
    static constexpr std::size_t kSpare = 4096;

    struct TRecord {
        qsizetype offset = 0;
        qint32 length = 0;
        // Where the record's line stood among the loaded lines in line order, or kNoRank for
        // a record that came in later. The save keeps that order for lines it writes as
        // they were loaded, so that it compares only the lines that changed.
        qint32 lineRank = kNoRank;
        double mw = 0;
    };
    static constexpr qint32 kNoRank = -1;
    // The longest name a record holds; a longer line cannot be loaded.
    static constexpr qsizetype kMaxLength = std::numeric_limits<qint32>::max();

    QString text;
    QString added;
    std::vector<TRecord> records;

    std::size_t Count() const { return records.size(); }
    // Offsets from the end of text on lie in added.
    QStringView View(const TRecord& record) const {
        return record.offset < text.size()
                   ? QStringView(text).sliced(record.offset, record.length)
                   : QStringView(added).sliced(record.offset - text.size(), record.length);
    }
    QStringView Name(std::size_t i) const { return View(records[i]); }
    // A copy that shares both texts; its records go into memory asked for in huge pages,
    // so that a million of them are copied with a few page faults.
    TCompoundRecords Copy() const {
        TCompoundRecords copy;
        copy.text = text;
        copy.added = added;
        copy.records.reserve(records.size());
        platform::AdviseHugePages(copy.records.data(), copy.records.capacity() * sizeof(TRecord));
        copy.records.assign(records.begin(), records.end());
        return copy;
    }
    // Same names, character for character, and same weights, in the same order.
    friend bool operator==(const TCompoundRecords& a, const TCompoundRecords& b) {
        if (a.Count() != b.Count()) {
            return false;
        }
        for (std::size_t i = 0; i < a.Count(); ++i) {
            if (a.records[i].mw != b.records[i].mw || a.Name(i) != b.Name(i)) {
                return false;
            }
        }
        return true;
    }
    // Appends the name to the added text; the caller places the record.
    TRecord Store(QStringView name, double mw) {
        const TRecord record{text.size() + added.size(), static_cast<qint32>(name.size()), kNoRank,
                             mw};
        added += name;
        return record;
    }
};

// The records of these compounds, in this order, their names in one new text.
inline TCompoundRecords RecordsOf(const std::vector<TCompound>& compounds) {
    TCompoundRecords records;
    qsizetype length = 0;
    for (const TCompound& compound : compounds) {
        length += compound.name.size();
    }
    records.added.reserve(length);
    records.records.reserve(compounds.size() + TCompoundRecords::kSpare);
    for (const TCompound& compound : compounds) {
        records.records.push_back(records.Store(compound.name, compound.mw));
    }
    return records;
}

// The compounds of the records, in their order, each name a string of its own.
inline std::vector<TCompound> EntriesOf(const TCompoundRecords& records) {
    std::vector<TCompound> entries;
    entries.reserve(records.Count());
    for (std::size_t i = 0; i < records.Count(); ++i) {
        entries.push_back({records.Name(i).toString(), records.records[i].mw});
    }
    return entries;
}

} // namespace brelvix
