// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "benchwindow/BenchHistory.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QTimeZone>

namespace brelvix {

// The history as its table shows it: newest first, the time in local time, the line's tabs
// as blanks (a cell shows no tab); the line's tooltip holds its inputs.
class THistoryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { Time, Page, Line, ColumnCount };

    explicit THistoryModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Entries oldest first, as the history file holds them.
    void SetEntries(std::vector<THistoryEntry> entries);
    void Add(THistoryEntry entry);
    void Clear();
    const THistoryEntry& EntryAt(int row) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    // What a search looks in: the time as shown in `zone`, the page, the line as shown and
    // the inputs, one a line, case-folded. Made at the first search that needs it and kept:
    // a search goes through every line at each key.
    const QString& SearchText(int row, const QTimeZone& zone) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<THistoryEntry> entries_;       // oldest first
    mutable std::vector<QString> searchTexts_; // as entries_; empty: not made yet
};

// The rows a search and a span of days leave: a text found in the time, page, line or
// inputs (letter case aside), and a local date from `first` to `last` (null: no bound).
class THistoryFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit THistoryFilter(THistoryModel* model, QObject* parent = nullptr);

    void SetSearch(const QString& text);
    void SetDates(QDate first, QDate last);
    // The entries shown, in the order shown.
    std::vector<THistoryEntry> Shown() const;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    THistoryModel* model_;
    QString search_;
    QTimeZone zone_;
    // From the start of the first day shown to the start of the day after the last, in UTC.
    QDateTime from_;
    QDateTime until_;
};

} // namespace brelvix
