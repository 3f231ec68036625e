// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#include "benchwindow/HistoryModel.h"

namespace brelvix {

void THistoryModel::SetEntries(std::vector<THistoryEntry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    searchTexts_.assign(entries_.size(), QString());
    endResetModel();
}

void THistoryModel::Add(THistoryEntry entry) {
    beginInsertRows({}, 0, 0);
    entries_.push_back(std::move(entry));
    searchTexts_.emplace_back();
    endInsertRows();
}

void THistoryModel::Clear() {
    beginResetModel();
    entries_.clear();
    searchTexts_.clear();
    endResetModel();
}

const THistoryEntry& THistoryModel::EntryAt(int row) const {
    return entries_[entries_.size() - 1 - static_cast<std::size_t>(row)];
}

const QString& THistoryModel::SearchText(int row, const QTimeZone& zone) const {
    QString& text = searchTexts_[entries_.size() - 1 - static_cast<std::size_t>(row)];
    if (text.isEmpty()) {
        const THistoryEntry& entry = EntryAt(row);
        // The line as the table shows it, so that "= 4.383 g" is found.
        QString line = entry.line;
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text = (entry.time.toTimeZone(zone).toString(kShownTimeFormat) + QLatin1Char('\n') +
                entry.page + QLatin1Char('\n') + line + QLatin1Char('\n') + entry.inputs)
                   .toCaseFolded();
    }
    return text;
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
    search_ = text.trimmed().toCaseFolded();
    // Taken once for the search, not asked of the C library for every row (see SetDates).
    zone_ = QTimeZone::systemTimeZone();
    invalidateFilter();
}

void THistoryFilter::SetDates(QDate first, QDate last) {
    // The local days as a span of UTC times, worked out once: a conversion to local time for
    // every row would ask the C library for the zone each time, a file's status with it.
    from_ = first.isValid() ? first.startOfDay().toUTC() : QDateTime();
    until_ = last.isValid() ? last.addDays(1).startOfDay().toUTC() : QDateTime();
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
    if ((from_.isValid() && entry.time < from_) || (until_.isValid() && entry.time >= until_)) {
        return false;
    }
    // A search typed on one line never spans two of the fields.
    return search_.isEmpty() || model_->SearchText(row, zone_).contains(search_);
}

} // namespace brelvix
