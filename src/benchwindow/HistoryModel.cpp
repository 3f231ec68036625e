// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/HistoryModel.h"

namespace brelvix {

void THistoryModel::SetEntries(std::vector<THistoryEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

void THistoryModel::Add(THistoryEntry entry) {
    beginInsertRows({}, 0, 0);
    entries_.push_back(std::move(entry));
    endInsertRows();
}

void THistoryModel::Clear() {
    beginResetModel();
    entries_.clear();
    endResetModel();
}

const THistoryEntry& THistoryModel::EntryAt(int row) const {
    return entries_[entries_.size() - 1 - static_cast<std::size_t>(row)];
}

int THistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int THistoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) {
        return {};
    }
    const THistoryEntry& entry = EntryAt(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Time:
            return ShownTime(entry.time);
        case Page:
            return entry.page;
        case Line: {
            QString shown = entry.line;
            return shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        default:
            break;
        }
    } else if (role == Qt::ToolTipRole && index.column() == Line) {
        return entry.inputs;
    }
    return {};
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Time:
        return QStringLiteral("Time");
    case Page:
        return QStringLiteral("Page");
    case Line:
        return QStringLiteral("Line");
    default:
        return {};
    }
}

THistoryFilter::THistoryFilter(THistoryModel* model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
    setSourceModel(model);
}

void THistoryFilter::SetSearch(const QString& text) {
    search_ = text.trimmed();
    invalidateFilter();
}

void THistoryFilter::SetDates(QDate first, QDate last) {
    first_ = first;
    last_ = last;
    invalidateFilter();
}

std::vector<THistoryEntry> THistoryFilter::Shown() const {
    std::vector<THistoryEntry> shown;
    shown.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        shown.push_back(model_->EntryAt(mapToSource(index(row, 0)).row()));
    }
    return shown;
}

bool THistoryFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    const THistoryEntry& entry = model_->EntryAt(row);
    const QDate date = entry.time.toLocalTime().date();
    if ((first_.isValid() && date < first_) || (last_.isValid() && date > last_)) {
        return false;
    }
    if (search_.isEmpty()) {
        return true;
    }
    // The line as the table shows it, so that "= 4.383 g" is found.
    const QString line = QString(entry.line).replace(QLatin1Char('\t'), QLatin1Char(' '));
    for (const QString& text : {ShownTime(entry.time), entry.page, line, entry.inputs}) {
        if (text.contains(search_, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace brelvix
